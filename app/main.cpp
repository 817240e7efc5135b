#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "app/PrefsCommand.h"

int main(int argc, char** argv) {
  CLI::App cli{"Damworks: build the dams, island after island."};
  damworks::AppOptions options;
  cli.add_flag("--headless", options.headless, "Run with no window, GL context or sound device");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the random source");
  cli.add_option("--data-dir", options.dataDir, "Where the saved progress lives");
  damworks::PrefsCommand prefs(cli);
  CLI11_PARSE(cli, argc, argv);
  if (prefs.Chosen()) return prefs.Run(std::cin, std::cout, std::cerr);

  return damworks::RunHeadless(options);
}
