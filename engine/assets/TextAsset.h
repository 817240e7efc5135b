#pragma once

#include <string>

namespace engine {

// The text of a .json or .txt asset.
struct TextAsset {
  std::string text;
};

}  // namespace engine
