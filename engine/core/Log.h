#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Logging in categories ("scene", "physics", "game", ...). A category can be muted; errors always show.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;

  static void Info(std::string_view category, std::string_view message);
  static void Warning(std::string_view category, std::string_view message);
  static void Error(std::string_view category, std::string_view message);

  static void SetCategoryEnabled(std::string_view category, bool enabled);
  static bool IsCategoryEnabled(std::string_view category);
  // Below this level nothing is printed (sinks still receive every line).
  static void SetConsoleLevel(LogLevel level);
  // An extra receiver of every line (tests read the game's log lines through it). Returns an id.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
