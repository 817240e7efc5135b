/*
 * Logs each requested preset and plays it as a rumble on the first game controller SDL can open.
 * With no controller, or before SDL's events are up, the log entry is the call's only effect.
 */
#include "engine/input/Haptics.h"

#include <SDL2/SDL.h>

#include <array>

namespace engine {

namespace {
// Built on first use, so it exists even if Play runs during static initialisation.
std::vector<int>& PlayedList() {
  static std::vector<int> played;
  return played;
}

struct Rumble {
  // Strengths of the low and high frequency motors, from 0 to 0xFFFF, then the duration in
  // milliseconds.
  Uint16 low;
  Uint16 high;
  Uint32 ms;
};

// Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft.
constexpr std::array<Rumble, 9> PRESETS = {{{0x1000, 0x3000, 15},
                                            {0x3000, 0x6000, 60},
                                            {0x5000, 0x5000, 90},
                                            {0x8000, 0x4000, 140},
                                            {0x2000, 0x4000, 25},
                                            {0x5000, 0x6000, 40},
                                            {0x9000, 0x8000, 60},
                                            {0x2000, 0xA000, 20},
                                            {0x4000, 0x1000, 50}}};

SDL_GameController* OpenController() {
  // Only once the window has brought SDL up; headless runs never touch a device.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return nullptr;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  // Kept across calls, so devices are scanned only while no attached controller is held.
  static SDL_GameController* controller = nullptr;
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
    if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  }
  return controller;
}
}  // namespace

void Haptics::Play(int preset) {
  // Recorded before the range check, so numbers without a preset show up in Played as well.
  PlayedList().push_back(preset);
  if (preset < 0 || preset >= static_cast<int>(PRESETS.size())) return;
  if (SDL_GameController* controller = OpenController()) {
    const Rumble& r = PRESETS[static_cast<size_t>(preset)];
    SDL_GameControllerRumble(controller, r.low, r.high, r.ms);
  }
}

// A live reference: later Play and ClearPlayed calls change what the caller sees.
const std::vector<int>& Haptics::Played() { return PlayedList(); }

void Haptics::ClearPlayed() { PlayedList().clear(); }

}  // namespace engine
