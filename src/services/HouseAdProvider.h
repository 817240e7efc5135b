#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/services/AdProvider.h"
#include "src/core/BaseManager.h"

namespace engine {
template <class C>
class ComponentFields;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Vantor::Quillon {

struct HouseAdSettings;

// The game's own advert network, drawn by our interface: full-screen promotion cards with a
// countdown and a banner strip. Loads take time and can fail, shows can fail, and each
// impression pays the price of its format, all as the settings say, with a random source of its
// own. Runs in real time, since the game stands still while an advert shows.
class HouseAdProvider : public BaseManager, public engine::AdProvider {
 public:
  static constexpr int EXECUTION_ORDER = -10;
  static constexpr const char* NETWORK_NAME = "House";

  // The full-screen advert and its parts.
  engine::Ref<engine::GameObject> _screen;
  engine::Ref<engine::Image> _card;
  engine::Ref<engine::Transform> _icon;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _line;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Button> _cardButton;
  engine::Ref<engine::Button> _closeButton;
  // The banner strip's content.
  engine::Ref<engine::GameObject> _banner;
  engine::Ref<engine::Text> _bannerText;
  engine::Ref<engine::Button> _bannerButton;

  static void Describe(engine::ComponentFields<HouseAdProvider>& f);

  void Initialize(const Settings& settings, Listener& listener) override;
  void Load(Format format, const std::string& adUnitId) override;
  bool IsReady(Format format, const std::string& adUnitId) const override;
  void Show(Format format, const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId, const std::string& placement) override;
  void SetBannerShown(const std::string& adUnitId, bool shown) override;
  void ShowConsentFlow() override;

  bool IsShowing() const { return _showing >= 0; }
  // Closes the advert on screen, as its close button does.
  void Close();

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Slot {
    std::string adUnitId;
    bool ready = false;
    float loadLeft = -1.0f;  // real seconds until the pending load answers; < 0: none pending
  };

  const HouseAdSettings& settings() const;
  float NextUniform();
  Slot& SlotOf(Format format) { return _slots[static_cast<int>(format)]; }
  AdInfo Info(Format format) const;
  void FinishLoad(Format format);
  void ShowCard(int card);
  void UpdateShowing(float dt);
  void RefreshBanner();

  Listener* _listener = nullptr;
  float _initLeft = -1.0f;
  uint64_t _random = 0;
  std::array<Slot, 3> _slots;
  int _showing = -1;  // the format on screen, or -1
  int _cardIndex = 0;
  float _elapsed = 0.0f;
  int _shownSeconds = -1;
  bool _rewardGiven = false;
  std::string _bannerPlacement;
  bool _bannerShown = false;
  float _bannerLeft = -1.0f;
};

}  // namespace Vantor::Quillon
