#pragma once

#include <string>
#include <string_view>

namespace engine::Url {

// Whether a request may go to url: https anywhere, plain http only to this machine (tests and
// the development server). Every other scheme (file, ftp, ...) is refused.
bool IsAllowed(std::string_view url);
// The address without its query and fragment: what logs may show, since queries carry identifiers.
std::string WithoutQuery(std::string_view url);
// Every byte but the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX, so that a
// value cannot change the query it is put into.
std::string PercentEncode(std::string_view text);

}  // namespace engine::Url
