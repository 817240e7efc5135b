#pragma once

namespace Vantor {

// Makes every game and kit component known to scene files. Call once at start-up.
void RegisterGameComponents();

}  // namespace Vantor
