/*
 * Runs the settings panel: which buttons appear, what they switch and how they are coloured. Awake
 * shows the buttons that the configuration allows and writes the version text; Start settles the
 * language button, connects the remaining buttons and paints them. Each toggle changes a value in
 * the data manager, and UpdateIHM then reads it back for the colour, so the on and off states live
 * in that store and not in the panel. The data manager must exist by the time Start runs.
 */
#include "src/services/SettingManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtDataManager.h"
#include "src/services/AdsManager.h"
#include "src/services/I18nManager.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"

namespace Vantor::Quillon {

namespace {
// Reads the button's own active flag; a missing button counts as hidden.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeSelf(); }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void Bind(const engine::Ref<engine::Button>& button, engine::Lifetime* owner, std::function<void()> action) {
  if (button) button->onClick().AddListener(owner, std::move(action));
}

void Colour(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>()) {
    image->SetColor(on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
  }
}
}  // namespace

void SettingManager::Awake() {
  UpdateCanvasScaler();
  KitManager::Awake();
  const VtConfig& config = vtManager()->vtConfig;
  SetShown(bSoundEffect, config.SoundEffect);
  SetShown(bSoundMusic, config.SoundMusic);
  SetShown(bVibration, config.Vibration);
  // Hidden until Start knows how many languages there are.
  SetShown(bLang, false);
  if (tVersion) {
    std::string version = std::string("v") + DAMWORKS_VERSION + "  sdk" + SDK_VERSION;
    const std::string sample = vtManager()->abTestingManager ? vtManager()->abTestingManager->GetPlayerSample() : "";
    if (!sample.empty()) version += " (" + sample + ")";
    tVersion->SetText(version);
  }
  Bind(bVersion, GetLifetime(), [this] { OnVersionTap(); });
}

void SettingManager::Start() {
  I18nManager* i18n = vtManager()->i18nManager.Get();
  // With the one language "EN" that I18nManager lists by default, this block is skipped and the
  // button stays hidden; with two, each tap moves on to the other and sets its flag.
  if (i18n && i18n->LanguageCount() > 1 && bLang) {
    SetShown(bLang, true);
    auto* flag = bLang->GetComponent<engine::Image>();
    if (flag) flag->SetSprite(i18n->GetCurrentStrite());
    Bind(bLang, GetLifetime(), [i18n, flag] {
      i18n->NextLanguages();
      if (flag) flag->SetSprite(i18n->GetCurrentStrite());
    });
  }
  // Has to follow the language block: the panel stays up if at least one of the four buttons is
  // shown, and that may be the language button alone.
  if (panelBts) { panelBts->SetActive(Shown(bSoundEffect) || Shown(bSoundMusic) || Shown(bVibration) || Shown(bLang)); }
  engine::Lifetime* self = GetLifetime();
  auto close = [this] {
    if (content) content->SetActive(false);
  };
  Bind(bClose, self, close);
  Bind(bCloseBlackBG, self, close);
  Bind(bDataPrivacy, self, [] { vtManager()->adsManager->DisplayGDPR(); });
  Bind(bSoundEffect, self, [this] {
    vtManager()->dataManager->ToggleSoundEffect();
    UpdateIHM();
  });
  Bind(bSoundMusic, self, [this] {
    vtManager()->dataManager->ToggleSoundMusic();
    // Called after the toggle, so that it finds the new setting.
    vtManager()->soundManager->CheckStartStopMusic();
    UpdateIHM();
  });
  Bind(bVibration, self, [this] {
    vtManager()->dataManager->ToggleVibration();
    vtManager()->vibrationManager->LightImpact(0.03f, "");
    UpdateIHM();
  });
  UpdateIHM();
}

void SettingManager::Show() {
  if (content) content->SetActive(true);
}

void SettingManager::UpdateIHM() {
  const VtConfig& config = vtManager()->vtConfig;
  const VtDataManager& store = *vtManager()->dataManager;
  // A button the configuration turned off was hidden in Awake, so its colour is left alone.
  if (config.SoundEffect) Colour(bSoundEffect, store.GetSoundEffect());
  if (config.SoundMusic) Colour(bSoundMusic, store.GetSoundMusic());
  if (config.Vibration) Colour(bVibration, store.GetVibration());
}

void SettingManager::UpdateCanvasScaler() {
  auto* scaler = GetComponentInChildren<engine::CanvasScaler>(true);
  if (!scaler) return;
  // A 1920 x 1080 screen gets 0.69; a 1080 x 1920 one, or a square one, gets 0.
  scaler->SetMatchWidthOrHeight(engine::Screen::Width() > engine::Screen::Height() ? 0.69f : 0.0f);
}

// Counts a tap that follows another in less than VERSION_DOUBLE_TAP. The time is stored on every
// tap, so the third of three quick taps counts again, as a pair with the second.
void SettingManager::OnVersionTap() {
  const float now = engine::Time::GameTime();
  if (now - _versionLastClick < VERSION_DOUBLE_TAP) {
    ++_debuggerRequests;
    engine::Log::Info("ads", "[Ads] the advert debugger needs an advert provider; none is built in");
  }
  _versionLastClick = now;
}

void SettingManager::Describe(engine::ComponentFields<SettingManager>& f) {
  f.Field("content", &SettingManager::content)
      .Field("bClose", &SettingManager::bClose)
      .Field("bCloseBlackBG", &SettingManager::bCloseBlackBG)
      .Field("bDataPrivacy", &SettingManager::bDataPrivacy)
      .Field("bSoundEffect", &SettingManager::bSoundEffect)
      .Field("bSoundMusic", &SettingManager::bSoundMusic)
      .Field("bVibration", &SettingManager::bVibration)
      .Field("panelBts", &SettingManager::panelBts)
      .Field("bLang", &SettingManager::bLang)
      .Field("tVersion", &SettingManager::tVersion)
      .Field("bVersion", &SettingManager::bVersion);
}

}  // namespace Vantor::Quillon
