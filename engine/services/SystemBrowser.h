#pragma once

#include <string_view>

namespace engine {

// Opens web pages in the system's browser.
namespace SystemBrowser {

// Whether url is an http(s) address with a host and no spaces or control characters.
bool IsWebAddress(std::string_view url);
// Opens url when it is a web address; false when refused or the system cannot open it. Other
// schemes (files, custom handlers) never reach the system.
bool Open(std::string_view url);

}  // namespace SystemBrowser

}  // namespace engine
