#include <gtest/gtest.h>

#include "engine/services/SystemBrowser.h"

namespace {

// Only plain web pages may reach the system's opener: no files, scripts or other handlers.
TEST(SystemBrowser, OnlyWebAddressesWithAHostOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/damworks/privacy", true},
      {"http://example.com", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"steam://run/1", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SystemBrowser::IsWebAddress(c.url), c.opens) << c.url;
  EXPECT_FALSE(engine::SystemBrowser::Open("file:///etc/passwd"));
}

}  // namespace
