/*
 * Sets up the kit's root object, counts launches and games, and passes game starts and finishes on
 * to the analytics and data managers. Awake claims the single instance and reads the
 * configuration; counting waits for Start because it needs dataManager, which that manager fills
 * in from its own Awake.
 */
#include "src/core/VtManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Json.h"
#include "src/core/VtDataManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/MmpManager.h"

namespace Vantor::Quillon {

namespace {
engine::Ref<VtManager>& Instance() {
  // Built on the first call, so it does not depend on the order in which source files initialise
  // their statics.
  static engine::Ref<VtManager> instance;
  return instance;
}
#ifdef DAMWORKS_STORE_BUILD
bool g_testBuild = false;
#else
bool g_testBuild = true;
#endif
}  // namespace

VtManager* VtManager::instance() { return Instance().Get(); }
bool VtManager::IsTestBuild() { return g_testBuild; }
void VtManager::SetTestBuild(bool testBuild) { g_testBuild = testBuild; }
void VtManager::ResetInstance() { Instance() = nullptr; }

void VtManager::Describe(engine::ComponentFields<VtManager>& f) { f.Field("configAsset", &VtManager::configAsset); }

void VtManager::Awake() {
  if (Instance()) {
    // This component goes with its object, so nothing after this may touch a member.
    engine::DestroyImmediate(gameObject());
    return;
  }
  if (configAsset) {
    std::string error;
    // A failed read is only logged, and start-up goes on.
    if (!engine::Json::Read(configAsset->text, vtConfig, error)) {
      engine::Log::Error("kit", "[Quillon][CONFIG] unreadable kit configuration: " + error);
    }
  }
  Instance() = this;
  SetVtManager(this);
  engine::DontDestroyOnLoad(gameObject());
  // Has to follow the configuration read, which could otherwise switch the logs back on.
  if (!IsTestBuild()) {
    vtConfig.activeLogs = 0;
    vtConfig.ABDebugLog = false;
  }
  engine::Log::Info("kit", "[Quillon] VtManager : Initialize !");
}

namespace {
// One more, stopping at the largest count: a damaged store's count must not wrap around.
int CountedOnce(int count) { return count < std::numeric_limits<int>::max() ? std::max(count, 0) + 1 : count; }
}  // namespace

void VtManager::Start() {
  // A stored -5 counts as 0 and becomes 1; the largest int stays as it is.
  dataManager->SetPlayerLaunchCount(CountedOnce(dataManager->GetPlayerLaunchCount()));
  CheckMmpLaunchCountEvent();
}

void VtManager::CheckMmpLaunchCountEvent() {
  // Tested after Start has added this launch, so only the twentieth one subscribes.
  if (dataManager->GetPlayerLaunchCount() != 20) return;
  MmpManager* mmp = mmpManager.Get();
  if (!mmp) return;
  // The handler holds a Ref, which reads as empty if the manager is destroyed before the event is
  // raised.
  engine::Ref<MmpManager> target(mmp);
  mmp->OnMmpsInit.Subscribe(GetLifetime(), [target] {
    if (target) target->SendEvent("20_game_launch");
  });
}

// Holds for the first run only once Start has counted it.
bool VtManager::IsFirstTimeAppLaunched() const { return dataManager->GetPlayerLaunchCount() == 1; }

int VtManager::GetPlayerLaunchCount() const { return dataManager->GetPlayerLaunchCount(); }

void VtManager::OnGameStarted(int level) {
  if (_hasGameStarted) return;
  _hasGameStarted = true;
  if (analyticsManager) analyticsManager->OnGameStarted(level);
  dataManager->SetPlayerGameCount(CountedOnce(dataManager->GetPlayerGameCount()));
}

void VtManager::OnGameFinished(bool levelComplete, float score) {
  if (!_hasGameStarted) return;
  _hasGameStarted = false;
  if (analyticsManager) analyticsManager->OnGameFinished(levelComplete, score);
  dataManager->IncrementLevelPlayed(levelComplete);
}

}  // namespace Vantor::Quillon
