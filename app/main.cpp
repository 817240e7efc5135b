/*
 * Turns the command line into one exit code. Both helpers attach to the parser before it runs; a
 * chosen prefs command then goes ahead of the game, and rejected options return 2.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/PrefsCommand.h"

int main(int argc, char** argv) {
  CLI::App cli{"Damworks: build the dams, island after island."};
  damworks::AppOptions options;
  const damworks::CommandLine commandLine(cli, options);
  damworks::PrefsCommand prefs(cli);
  CLI11_PARSE(cli, argc, argv);
  if (prefs.Chosen()) return prefs.Run(std::cin, std::cout, std::cerr);
  if (const std::string problem = commandLine.Problem(); !problem.empty()) {
    std::cerr << "damworks: " << problem << "\n";
    return 2;
  }

  return damworks::RunGame(options);
}
