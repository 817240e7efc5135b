/*
 * Routes each log line through one shared state: the mute check first, then the extra sinks in the
 * order they were added, then a coloured spdlog logger on stderr. Muting works by category and
 * cuts off sinks as well as the console, while the console level affects the console alone.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <set>
#include <vector>

namespace engine {

namespace {

struct LogState {
  // The transparent comparator lets find and count take a string_view without building a string.
  std::set<std::string, std::less<>> muted;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextSinkId = 1;
  std::shared_ptr<spdlog::logger> console;

  LogState() {
    console = spdlog::stderr_color_st("damworks");
    console->set_pattern("[%l] %v");
    console->set_level(spdlog::level::info);
  }
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view category, std::string_view message) {
  LogState& s = State();
  if (level != LogLevel::Error && s.muted.count(category) != 0) return;
  // This walks the live vector, so a sink must not add or remove sinks while it is being called.
  for (auto& entry : s.sinks) entry.second(level, category, message);
  const auto spdLevel = level == LogLevel::Info      ? spdlog::level::info
                        : level == LogLevel::Warning ? spdlog::level::warn
                                                     : spdlog::level::err;
  // The message is passed as an argument, not as the format, so braces in it print unchanged.
  s.console->log(spdLevel, "{}: {}", category, message);
}

}  // namespace

void Log::Info(std::string_view category, std::string_view message) { Write(LogLevel::Info, category, message); }
void Log::Warning(std::string_view category, std::string_view message) { Write(LogLevel::Warning, category, message); }
void Log::Error(std::string_view category, std::string_view message) { Write(LogLevel::Error, category, message); }

void Log::SetCategoryEnabled(std::string_view category, bool enabled) {
  auto& muted = State().muted;
  if (enabled) {
    auto it = muted.find(category);
    if (it != muted.end()) muted.erase(it);
  } else {
    muted.emplace(category);
  }
}

bool Log::IsCategoryEnabled(std::string_view category) { return State().muted.count(category) == 0; }

void Log::SetConsoleLevel(LogLevel level) {
  State().console->set_level(level == LogLevel::Info      ? spdlog::level::info
                             : level == LogLevel::Warning ? spdlog::level::warn
                                                          : spdlog::level::err);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  const int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  // An unknown id matches nothing and is ignored.
  std::erase_if(sinks, [id](const auto& e) { return e.first == id; });
}

}  // namespace engine
