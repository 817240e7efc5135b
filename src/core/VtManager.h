#pragma once

#include <memory>
#include <string>

#include "src/core/BaseManager.h"
#include "src/core/VtConfig.h"

namespace engine {
template <class C>
class ComponentFields;
struct TextAsset;
}  // namespace engine

namespace Vantor::Quillon {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class VtDataManager;

// The kit's root manager: lives for the whole run, holds the kit managers (each stores itself
// here when created), counts launches and games, and hears when games start and finish.
class VtManager : public BaseManager {
 public:
  static constexpr int EXECUTION_ORDER = -20;
  static constexpr const char* VERSION = "0.1.0";

  static VtManager* instance();
  // Editor and development builds log and may force an A/B sample; store builds do neither.
  static bool IsTestBuild();
  static void SetTestBuild(bool testBuild);

  // The kit configuration asset ("Config/VtConfig"), read into vtConfig when created.
  std::shared_ptr<engine::TextAsset> configAsset;
  VtConfig vtConfig;

  static void Describe(engine::ComponentFields<VtManager>& f);

  // The kit managers; each sets its own entry when created.
  engine::Ref<ABTestingManager> abTestingManager;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<AnalyticsManager> analyticsManager;
  engine::Ref<FBManager> fbManager;
  engine::Ref<GdprManager> gdprManager;
  engine::Ref<I18nManager> i18nManager;
  engine::Ref<MmpManager> mmpManager;
  engine::Ref<NoInternetManager> noInternetManager;
  engine::Ref<PushNotificationManager> pushNotificationManager;
  engine::Ref<RequestManager> requestManager;
  engine::Ref<SettingManager> settingManager;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<VibrationManager> vibrationManager;
  engine::Ref<VtDataManager> dataManager;

  bool HasGameStarted() const { return _hasGameStarted; }
  bool IsFirstTimeAppLaunched() const;
  int GetPlayerLaunchCount() const;
  // Start and finish strictly alternate; a call out of turn is ignored.
  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);

  // Forgets the live root manager (a new engine in tests starts without one).
  static void ResetInstance();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CheckMmpLaunchCountEvent();

  bool _hasGameStarted = false;
};

}  // namespace Vantor::Quillon
