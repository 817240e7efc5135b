// What the page (and its browser tests) can ask the running game; the browser build only.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "src/player/Character.h"

// "x y z" of the beaver, or "" before the game has one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* damworks_beaver_position() {
  static char text[64];
  text[0] = '\0';
  if (!engine::Engine::Running()) return text;
  const Vantor::Character* beaver = engine::World::Current().FindFirst<Vantor::Character>(false);
  if (!beaver) return text;
  const engine::Vector3 at = beaver->transform()->position();
  std::snprintf(text, sizeof text, "%.3f %.3f %.3f", at.x, at.y, at.z);
  return text;
}

// A saved whole number, or -1 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int damworks_saved_int(const char* key) {
  if (!engine::Engine::Running()) return -1;
  auto* saved = engine::Engine::Current().GetSystem<engine::KeyValueStoreSystem>();
  return saved ? saved->Store().GetInt(key, -1) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE double damworks_game_seconds() { return engine::Time::GameTimeDouble(); }

#endif  // __EMSCRIPTEN__
