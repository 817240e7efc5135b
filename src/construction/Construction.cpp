/*
 * Runs a build site: it opens, takes deliveries of one resource, shows them as layers of a model
 * and as a counter, and completes when the requirement is met. SetConstruction opens the site and
 * creates the builder that draws the layers, so it has to come before the first delivery. Play and
 * loading share Deliver, which counts, raises OnAddResource and updates the layers. They part at
 * the end: Complete adds an ad and a save, while CompleteOnLoad only hides the interface and
 * raises OnComplete.
 */
#include "src/construction/Construction.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/construction/BuilderRescale.h"
#include "src/construction/BuilderSetActive.h"
#include "src/construction/StackData.h"
#include "src/core/GameSaver.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/services/AdsManager.h"
#include "src/services/SoundManager.h"
#include "src/ui/UnlockCanvas.h"

namespace Vantor {

const float Construction::Y_OFFSET_PER_STACK = 0.75f;
const float Construction::Y_OFFSET_PER_LAYER = 0.9f;
// Used as the counter's local z, not its y, in EnableUI and UpdateUI.
const float Construction::UI_DEFAULT_Y = -0.35f;

namespace {
constexpr float PULSE_SECONDS = 0.1f;
constexpr float PULSE_SMALL = 0.03f;
constexpr float PULSE_NORMAL = 0.04f;
}  // namespace

// The strings are the names scene data uses for these members, so changing one cuts off the data
// that already uses it. CompleteNow is exposed as a method so that a scene can bind to it.
void Construction::Describe(engine::ComponentFields<Construction>& f) {
  f.Field("constructionName", &Construction::constructionName)
      .Field("_itemType", &Construction::_itemType)
      .Field("_requiredResources", &Construction::_requiredResources)
      .Field("_autoComplete", &Construction::_autoComplete)
      .Field("_resourcePoint", &Construction::_resourcePoint)
      .Field("_resourcesText", &Construction::_resourcesText)
      .Field("_circleZone", &Construction::_circleZone)
      .Field("_resourceImage", &Construction::_resourceImage)
      .Field("_resourceBadge", &Construction::_resourceBadge)
      .Field("_progressRing", &Construction::_progressRing)
      .Field("_parentStack", &Construction::_parentStack)
      .Field("_unlockCanvas", &Construction::_unlockCanvas)
      .Field("_freezeText", &Construction::_freezeText)
      .Method("CompleteNow", &Construction::CompleteNow);
}

Construction::Construction() = default;

// Copies the described fields only. The delivered count, the current layer, the stack found in
// Awake and the builder are left out, so a copy starts as an unopened site and sets up its own. A
// field added to Describe must be added here too, or copies lose it.
Construction::Construction(const Construction& other)
    : VtBehaviour(other),
      constructionName(other.constructionName),
      _itemType(other._itemType),
      _requiredResources(other._requiredResources),
      _autoComplete(other._autoComplete),
      _resourcePoint(other._resourcePoint),
      _resourcesText(other._resourcesText),
      _circleZone(other._circleZone),
      _resourceImage(other._resourceImage),
      _resourceBadge(other._resourceBadge),
      _progressRing(other._progressRing),
      _parentStack(other._parentStack),
      _unlockCanvas(other._unlockCanvas),
      _freezeText(other._freezeText) {}

Construction::~Construction() = default;

void Construction::Awake() {
  VtBehaviour::Awake();
  if (_parentStack && _parentStack->childCount() > 0) {
    // The layers are the children of the parent stack's first child, not of the parent stack
    // itself. They start hidden and the builder reveals them.
    _stackTransform = _parentStack->GetChild(0);
    for (engine::Transform* child : _stackTransform->children()) child->gameObject()->SetActive(false);
  } else {
    engine::Log::Error("Construction", "site " + gameObject()->name() + " has no stack to build");
  }
  EnableUI(false);
  if (_autoComplete) {
    SetConstruction(false);
    // Delivers one unit at a time, so OnAddResource is raised for each, and the last one runs the
    // full Complete, with its ad and save.
    for (int i = _currentResources; i < _requiredResources; ++i) DropResource(1);
  }
}

std::shared_ptr<engine::Sprite> Construction::resourceSprite() const {
  return _resourceImage ? _resourceImage->sprite() : nullptr;
}

void Construction::SetConstruction(bool /*isRendered*/) {
  // Only the first call creates a builder. A second BuilderRescale would measure the model after
  // it had been flattened or partly grown.
  if (!_is_active) InstantiateStack(_itemType, false);
  _is_active = true;
  EnableUI(_currentResources < _requiredResources);
}

void Construction::InstantiateStack(ItemType itemType, bool /*isActive*/) {
  const StackData* data = GetStackData(itemType);
  // A missing look costs only the icon: the builder is still created below, so the site can be
  // built.
  if (!data) {
    engine::Log::Error("Construction", "no look for the resource of site " + gameObject()->name());
  } else if (_resourceImage) {
    _resourceImage->SetSprite(data->sprite);
  }
  CreateBuilder();
}

void Construction::CreateBuilder() {
  // Without children there is no builder; SetLayer then does nothing, and deliveries still count
  // towards completion.
  if (!_stackTransform || _stackTransform->childCount() == 0) return;
  // Several children are taken as one layer each; a single child is grown in height instead.
  if (_stackTransform->childCount() > 1) {
    _builder = std::make_unique<BuilderSetActive>(*_stackTransform);
  } else {
    _builder = std::make_unique<BuilderRescale>(*_stackTransform);
  }
}

void Construction::EnableUI(bool value) {
  if (_resourcesText) {
    _resourcesText->gameObject()->SetActive(value);
    if (value) {
      if (!_freezeText) _resourcesText->transform()->SetLocalPosition({0.0f, 0.0f, UI_DEFAULT_Y});
      // An opened site shows what it needs from the start, before its first delivery.
      _resourcesText->SetText(std::to_string(_currentResources) + "/" + std::to_string(_requiredResources));
    }
  }
  if (_circleZone) _circleZone->gameObject()->SetActive(value);
  if (_resourceImage) _resourceImage->gameObject()->SetActive(value);
  if (_resourceBadge) _resourceBadge->gameObject()->SetActive(value);
  if (_progressRing) {
    _progressRing->gameObject()->SetActive(value);
    if (value) ShowProgress();
  }
}

void Construction::ShowProgress() {
  if (!_progressRing || _requiredResources <= 0) return;
  // The cast avoids integer division, which would give 0 until the site was full: 3 of 12 fills
  // 0.25 of the ring.
  _progressRing->SetFillAmount(static_cast<float>(_currentResources) / static_cast<float>(_requiredResources));
}

void Construction::UpdateUI() {
  ShowProgress();
  if (!_resourcesText) return;
  if (!_freezeText) {
    // Moves the counter 0.9 further along negative z for each layer: at layer 2 it stands at -0.35
    // - 1.8 = -2.15. Deliver updates the layer first, so the position matches the new height.
    _resourcesText->transform()->SetLocalPosition(
        {0.0f, 0.0f, UI_DEFAULT_Y - Y_OFFSET_PER_LAYER * static_cast<float>(_currentLayer)});
  }
  _resourcesText->SetText(std::to_string(_currentResources) + "/" + std::to_string(_requiredResources));
}

void Construction::OnTriggerUI(bool enable, int goodResources) {
  if (!_circleZone) return;
  engine::Transform* zone = _circleZone->transform();
  // Stops a pulse still running, so that quick entries and exits do not leave two tweens working
  // on the same scale. Each pulse ends at PULSE_NORMAL, whatever scale it began from.
  engine::Tweens::Kill(static_cast<engine::Object*>(zone));
  engine::Tweens::Scale(*zone, PULSE_SMALL, PULSE_SECONDS).OnComplete([zone] {
    engine::Tweens::Scale(*zone, PULSE_NORMAL, PULSE_SECONDS);
  });
  constexpr float ALPHA = 0.78f;
  // Grey when not enabled; otherwise 0 is red, 1 yellow and 2 green. Any other value keeps the
  // current colour.
  if (!enable) {
    _circleZone->SetColor({0.94f, 0.94f, 0.94f, ALPHA});
  } else if (goodResources == 0) {
    _circleZone->SetColor({1.0f, 0.29f, 0.29f, ALPHA});
  } else if (goodResources == 1) {
    _circleZone->SetColor({1.0f, 0.94f, 0.26f, ALPHA});
  } else if (goodResources == 2) {
    _circleZone->SetColor({0.3f, 1.0f, 0.3f, ALPHA});
  }
}

// Returns true once the requirement is reached, and leaves completion to the caller. The count is
// not capped here, so callers that hand over large amounts limit them first. A site at 8 of 10
// given 2 returns true and skips UpdateUI, since both ways of completing hide the interface.
bool Construction::Deliver(int nb) {
  _currentResources += nb;
  // Listeners run before the layers and the counter are updated: they see the new count but the
  // old layer.
  OnAddResource.Raise();
  SetLayer();
  if (_currentResources < _requiredResources) {
    UpdateUI();
    return false;
  }
  return true;
}

void Construction::DropResource(int nb) {
  if (IsCompleted()) return;
  if (!Deliver(nb)) return;
  if (auto* vt = vtManager(); vt && vt->soundManager) vt->soundManager->PlayEffect("SelectOk", 1.0f, "", 0.03f);
  Complete();
}

void Construction::DropLoadResource(int nb) {
  if (IsCompleted()) return;
  if (Deliver(nb)) CompleteOnLoad();
}

void Construction::EmptyPlayer() {
  // The offer is made only while at least UNLOCK_SHORTFALL units are still lacking.
  if (_requiredResources - _currentResources < UNLOCK_SHORTFALL) return;
  UnlockCanvas* offer = UnlockCanvas::Instance();
  if (!offer) return;
  const engine::Transform* zone = _circleZone ? _circleZone->transform() : transform();
  offer->DisplayUnlock(*this, zone->position());
}

void Construction::CompleteNow() {
  auto* vt = vtManager();
  if (!vt || !vt->adsManager) return;
  // The ad's answer comes through a callback, by which time the site may be gone, so the reference
  // is tested before use. The missing amount is worked out then too, so deliveries made in the
  // meantime are not counted twice.
  engine::Ref<Construction> self(this);
  vt->adsManager->ShowRewarded([self](bool rewarded) {
    if (rewarded && self) self->DropResource(self->_requiredResources - self->_currentResources);
  });
}

int Construction::GetLayer() const { return _builder ? _builder->GetLayer(_currentResources, _requiredResources) : 0; }

void Construction::SetLayer() {
  // The zero check must come before GetLayer, because BuilderRescale divides by the required
  // count.
  if (_requiredResources == 0 || !_builder) return;
  const int layer = GetLayer();
  // The builder gets the old and the new layer and shows the difference, so _currentLayer may
  // change only after this call.
  _builder->SetLayer(_currentLayer, layer);
  _currentLayer = layer;
}

engine::Vector3 Construction::CompletionPoint() const {
  const engine::Transform* stack = _stackTransform ? _stackTransform.Get() : transform();
  return stack->position() + engine::Vector3{0.0f, 1.0f, 0.0f};
}

void Construction::Complete() {
  EnableUI(false);
  if (Game* g = game(); g && g->menuGame) g->menuGame->ShowButton(false);
  if (UnlockCanvas* offer = UnlockCanvas::Instance()) offer->HideUnclock();
  // The ad is put off by INTERSTITIAL_DELAY, so the event and the save request below do not wait
  // for it. The ad manager is looked up when the delay ends, not now.
  InvokeCallback(
      INTERSTITIAL_DELAY,
      [this] {
        if (auto* vt = vtManager(); vt && vt->adsManager) vt->adsManager->ShowInterstitial([] {}, -1.0f, false);
      },
      false);
  OnComplete.Raise(CompletionPoint());
  GameSaver::SaveSoon();
}

void Construction::CompleteOnLoad() {
  EnableUI(false);
  OnComplete.Raise(CompletionPoint());
}

// The count alone is enough: loading passes it through Deliver again, which works out the layer
// and the counter from it.
ConstructionData Construction::SaveData() const { return ConstructionData{_currentResources}; }

void Construction::LoadData(const ConstructionData& data) {
  // A record with nothing delivered does not open the site.
  if (data.nbResources <= 0) return;
  // Opening comes first because the builder must exist before the loaded count can be shown as
  // layers.
  SetConstruction(false);
  // A damaged record may hold more than the site needs: it is then complete, no more.
  DropLoadResource(std::min(data.nbResources, _requiredResources));
}

void Construction::LoadCompleted() {
  SetConstruction(false);
  // Adds the whole requirement, enough to complete the site without the sound, ad or save of a
  // completion in play.
  DropLoadResource(_requiredResources);
}

}  // namespace Vantor
