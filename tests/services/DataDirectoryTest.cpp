/*
 * Checks the order in which DataDirectory::Resolve picks a directory: an explicit path is used as
 * given, then an absolute XDG_DATA_HOME, then a fixed path below HOME. The environment belongs to
 * the whole process, so the test saves both variables and puts them back.
 */
#include "engine/services/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

namespace {

void SetOrUnset(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST(DataDirectoryTest, TheCommandLineWinsThenXdgThenHome) {
  const char* savedHome = std::getenv("HOME");
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied into strings because the pointers from getenv may no longer be valid once setenv
  // changes the variables.
  const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  struct Case {
    const char* given;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/saves", "/x", "/h", "/srv/saves"},
      {"", "/x/data", "/h", "/x/data/damworks"},
      {"", nullptr, "/home/bea", "/home/bea/.local/share/damworks"},
      {"", "relative/data", "/home/bea", "/home/bea/.local/share/damworks"},  // XDG ignores relative paths
  };
  for (const Case& c : cases) {
    SetOrUnset("XDG_DATA_HOME", c.xdg);
    SetOrUnset("HOME", c.home);
    EXPECT_EQ(DataDirectory::Resolve(c.given), c.expected);
  }
  // The loop uses EXPECT rather than ASSERT, so a failed case still gets here.
  SetOrUnset("HOME", home ? home->c_str() : nullptr);
  SetOrUnset("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
}

}  // namespace
