/*
 * Gives behaviours access to the game's main objects through a registry, and adds quit-aware
 * destruction, delayed callbacks and screen scales. Awake fills the registry from the root objects
 * of the active scene, after which the getters just read the entries. An entry that was not found
 * stays null, and the next Awake searches again.
 */
#include "src/core/VtBehaviour.h"

#include <vector>

#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "src/core/DataManager.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/ResourcesManager.h"
#include "src/player/Cam.h"
#include "src/player/Player.h"

namespace Vantor {

Game* VtBehaviour::game() const { return GAME.Get(); }
MenumapScript* VtBehaviour::minimap() const { return MINIMAP.Get(); }
DataManager* VtBehaviour::dataManager() const { return DATAMANAGER.Get(); }
ResourcesManager* VtBehaviour::resourcesManager() const { return RESOURCESMANAGER.Get(); }
Quillon::VtManager* VtBehaviour::vtManager() const { return VTMANAGER.Get(); }
Player* VtBehaviour::player() const { return PLAYER.Get(); }
Cam* VtBehaviour::cam() const { return CAM.Get(); }

bool VtBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && MINIMAP && PLAYER && CAM; }

namespace {
template <class T>
void FillEntry(engine::Ref<T>& entry, engine::GameObject& root) {
  // A filled entry is kept, so the first match in root order wins.
  if (!entry) entry = root.GetComponentInChildren<T>(true);
}
}  // namespace

void VtBehaviour::FillRegistry() {
  // Set before the early return because IsInit does not check this entry.
  VTMANAGER = Quillon::VtManager::instance();
  if (IsInit()) return;
  engine::Scene& scene = engine::World::Current().ActiveScene();
  for (int i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = *scene.GetRoot(i);
    FillEntry(GAME, root);
    FillEntry(DATAMANAGER, root);
    FillEntry(MINIMAP, root);
    FillEntry(RESOURCESMANAGER, root);
    FillEntry(PLAYER, root);
    FillEntry(CAM, root);
    if (IsInit()) return;
  }
}

void VtBehaviour::ResetRegistry() {
  GAME = nullptr;
  MINIMAP = nullptr;
  DATAMANAGER = nullptr;
  RESOURCESMANAGER = nullptr;
  VTMANAGER = nullptr;
  PLAYER = nullptr;
  CAM = nullptr;
}

void VtBehaviour::Awake() { FillRegistry(); }

void VtBehaviour::OnApplicationQuit() { isQuitting = true; }

void VtBehaviour::OnDestroy() {
  // The flag is set in OnApplicationQuit, so an override that skips the base version would let the
  // hook run during shutdown as well.
  if (!isQuitting) OnDestroyNotQuitting();
}

namespace {
// The parameters are taken by value because the coroutine outlives its caller; a reference could
// dangle once the wait begins.
engine::Routine CallAfter(float delay, std::function<void()> lambda, bool unscaled) {
  if (unscaled) {
    co_await engine::WaitForSecondsRealtime{delay};
  } else {
    co_await engine::WaitForSeconds{delay};
  }
  lambda();
}
}  // namespace

void VtBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  StartRoutine(CallAfter(delay, std::move(lambda), unscaleTIme));
}

// A screen half as wide as REFERENCE_WIDTH gives 0.5.
float VtBehaviour::ScreenScaleW() { return static_cast<float>(engine::Screen::Width()) / REFERENCE_WIDTH; }
float VtBehaviour::ScreenScaleH() { return static_cast<float>(engine::Screen::Height()) / REFERENCE_HEIGHT; }

}  // namespace Vantor
