/*
 * Binds each command-line option to a field of AppOptions and refuses bad values while CLI11
 * parses. The Check functions judge one option's raw text and return an empty string to accept it
 * or the message to show. What depends on several options or on the disk is left to Problem, which
 * reads the same AppOptions and so means something only after parsing.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/services/Url.h"

namespace damworks {

namespace {

// Seconds of game time: a finite number from 0 to the longest run. CLI11 alone lets "nan" and
// "1e39" (infinity as a float) through, and neither ever ends a run.
std::string CheckSeconds(const std::string& text) {
  double value = 0.0;
  // The finite test is needed because a NaN makes both range comparisons false and would pass
  // them. Both ends are allowed: 3000000 passes, 3000001 does not.
  if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0.0 ||
      value > CommandLine::MAXIMUM_SECONDS) {
    return "--seconds takes a number of seconds from 0 to " +
           std::to_string(static_cast<long>(CommandLine::MAXIMUM_SECONDS)) + ", not " + text;
  }
  return {};
}

// A whole number that fits 64 bits, without a sign (a negative one would wrap around).
std::string CheckSeed(const std::string& text) {
  uint64_t value = 0;
  // The empty test stands apart because a search for a non-digit finds none in an empty text.
  // Digits alone can still be too large: 18446744073709551616 passes the search and fails in the
  // conversion.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
      !CLI::detail::lexical_cast(text, value)) {
    return "--seed takes a whole number from 0 to 18446744073709551615, not " + text;
  }
  return {};
}

std::string CheckNotEmpty(const std::string& text) { return text.empty() ? "it cannot be empty" : std::string(); }

}  // namespace

// Only references to the options are kept, here and inside cli, so they must outlive both the
// parsing and this object.
CommandLine::CommandLine(CLI::App& cli, AppOptions& options) : _options(options) {
  cli.add_flag("--headless", options.headless, "Run with no window, GL context or sound device");
  cli.add_flag("--autoplay", options.autoplay, "Let the bot play, through the joystick and the HUD's buttons");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
      ->check(CLI::Validator(CheckSeconds, "SECONDS"));
  cli.add_option("--seed", options.seed, "Seed of the random source")->check(CLI::Validator(CheckSeed, "UINT64"));
  cli.add_option("--data-dir", options.dataDir, "Where the saved progress lives")
      ->check(CLI::Validator(CheckNotEmpty, "DIR"));
  CLI::Option* scene =
      cli.add_option("--scene", options.scene, "Resource path of the first scene (default Scenes/Start)")
          ->check(CLI::Validator(CheckNotEmpty, "PATH"));
  cli.add_option("--screenshot", options.screenshot,
                 "Draw offscreen and write the frame after --seconds of game time (default 1) to this PNG")
      ->check(CLI::Validator(CheckNotEmpty, "FILE"));
  cli.add_option(
         "--analytics-url", options.analyticsUrl,
         "Base address of the games server for session reports (https, or http to this machine; \"\" sends none)")
      ->check(CLI::Validator(
          [](const std::string& url) {
            return url.empty() || engine::Url::IsAllowed(url) ? "" : "only https, or http to this machine, is allowed";
          },
          "URL"));
  // Shorthands for the demo scenes.
  cli.add_flag_callback(
         "--render-demo", [&options] { options.scene = GameRun::RENDER_DEMO_SCENE; },
         "Show the 3D demo island (drawing, effects, a beaver to drag): --scene Scenes/RenderDemo")
      ->excludes(scene);
  // Both demo flags write the field that --scene fills, hence the exclusions. This one names
  // --render-demo by text, which CLI11 looks up at once, so that flag has to be registered first.
  cli.add_flag_callback(
         "--ui-demo", [&options] { options.scene = GameRun::UI_DEMO_SCENE; },
         "Show the interface demo screen: --scene Scenes/UiDemo")
      ->excludes(scene)
      ->excludes("--render-demo");
}

std::string CommandLine::Problem() const {
  if (!_options.screenshot.empty()) {
    if (_options.headless) return "--screenshot draws offscreen; it cannot be combined with --headless";
    // Found out now rather than after the whole run.
    namespace fs = std::filesystem;
    const fs::path file(_options.screenshot);
    // A bare "shot.png" has no parent path and is checked against the current folder;
    // "out/shot.png" is checked against "out".
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    // With an error code passed in, a failed lookup gives false instead of throwing, so a folder
    // that cannot be examined is also reported as absent.
    if (!fs::is_directory(folder, ec)) return "--screenshot: the folder " + folder.string() + " does not exist";
    if (fs::is_directory(file, ec)) return "--screenshot: " + file.string() + " is a folder, not a file";
    if (::access(folder.c_str(), W_OK) != 0)
      return "--screenshot: the folder " + folder.string() + " cannot be written";
  }
  return {};
}

}  // namespace damworks
