#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/KitManager.h"

namespace engine {
class GameObject;
}

namespace Vantor::Quillon {

// The settings screen: toggles for effects, music and vibration, the version line, close.
class SettingManager : public KitManager<SettingManager, &VtManager::settingManager> {
 public:
  static constexpr int EXECUTION_ORDER = -10;
  static constexpr engine::Color COLOR_ON{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1.0f};
  static constexpr const char* SDK_VERSION = "1.47.1";
  // Two taps on the version closer than this open the advert debugger.
  static constexpr float VERSION_DOUBLE_TAP = 0.3f;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Button> bClose;
  engine::Ref<engine::Button> bCloseBlackBG;
  engine::Ref<engine::Button> bDataPrivacy;
  engine::Ref<engine::Button> bSoundEffect;
  engine::Ref<engine::Button> bSoundMusic;
  engine::Ref<engine::Button> bVibration;
  engine::Ref<engine::GameObject> panelBts;
  engine::Ref<engine::Button> bLang;
  engine::Ref<engine::Text> tVersion;
  engine::Ref<engine::Button> bVersion;

  static void Describe(engine::ComponentFields<SettingManager>& f);

  void Show();
  void UpdateIHM();
  void UpdateCanvasScaler();
  // Times the advert debugger was asked for (by a double tap on the version).
  int debuggerRequests() const { return _debuggerRequests; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnVersionTap();

  float _versionLastClick = -1000.0f;
  int _debuggerRequests = 0;
};

}  // namespace Vantor::Quillon
