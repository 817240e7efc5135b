#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/PrefsCommand.h"
#include "app/RenderDemo.h"
#include "app/UiDemo.h"
#include "engine/services/Url.h"

int main(int argc, char** argv) {
  CLI::App cli{"Damworks: build the dams, island after island."};
  damworks::AppOptions options;
  cli.add_flag("--headless", options.headless, "Run with no window, GL context or sound device");
  cli.add_flag("--autoplay", options.autoplay, "Let the bot play, through the joystick and the HUD's buttons");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the random source");
  cli.add_option("--data-dir", options.dataDir, "Where the saved progress lives");
  cli.add_option("--scene", options.scene, "Resource path of the first scene (default Scenes/Start)");
  cli.add_option("--screenshot", options.screenshot,
                 "Draw offscreen and write the frame after --seconds of game time (default 1) to this PNG");
  cli.add_option("--analytics-url", options.analyticsUrl,
                 "Base address of the games server for session reports (https, or http to this machine; \"\" sends none)")
      ->check(CLI::Validator(
          [](const std::string& url) {
            return url.empty() || engine::Url::IsAllowed(url) ? "" : "only https, or http to this machine, is allowed";
          },
          "URL"));
  cli.add_flag("--render-demo", options.renderDemo, "Show the 3D demo island (drawing, effects, joystick)");
  cli.add_flag("--ui-demo", options.uiDemo, "Show the interface demo screen");
  damworks::PrefsCommand prefs(cli);
  CLI11_PARSE(cli, argc, argv);
  if (prefs.Chosen()) return prefs.Run(std::cin, std::cout, std::cerr);

  if (options.uiDemo) return damworks::RunUiDemo(options);
  if (options.renderDemo) return damworks::RunRenderDemo(options);
  return damworks::RunGame(options);
}
