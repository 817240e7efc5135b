#pragma once

#include <string>

#include "app/AppOptions.h"

namespace CLI {
class App;
}

namespace damworks {

// The game's command line: every option and every check on what it was given, in one place.
class CommandLine {
 public:
  // The longest run asked for: beyond a month of game time a number is a mistake.
  static constexpr double MAXIMUM_SECONDS = 3'000'000.0;

  CommandLine(CLI::App& cli, AppOptions& options);

  // What the options together do not allow (checked after parsing, before anything runs);
  // empty when they can run.
  std::string Problem() const;

 private:
  const AppOptions& _options;
};

}  // namespace damworks
