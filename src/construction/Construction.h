#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/GameData.h"
#include "src/core/ItemType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Vantor {

class Builder;
struct StackData;

// A build site: it accepts one kind of resource until the required count is reached, shows the
// count (7/20), raises its model layer by layer, and announces its completion to its owner.
// Its delivery zone is a trigger tagged "Construction" on its object or below.
class Construction : public VtBehaviour {
 public:
  static const float Y_OFFSET_PER_STACK;
  static const float Y_OFFSET_PER_LAYER;
  static const float UI_DEFAULT_Y;
  // The unlock offer appears only when at least this many are still missing.
  static constexpr int UNLOCK_SHORTFALL = 20;
  static constexpr float INTERSTITIAL_DELAY = 0.5f;

  // Scene values.
  std::string constructionName;
  ItemType _itemType = ItemType::Wood;
  int _requiredResources = 10;
  bool _autoComplete = false;
  engine::Ref<engine::Transform> _resourcePoint;
  engine::Ref<engine::Text> _resourcesText;
  engine::Ref<engine::Image> _circleZone;
  engine::Ref<engine::Image> _resourceImage;
  // The dark disc behind the icon, shown and hidden with it.
  engine::Ref<engine::Image> _resourceBadge;
  // A ring round the site that fills as its resources arrive.
  engine::Ref<engine::Image> _progressRing;
  engine::Ref<engine::Transform> _parentStack;
  engine::Ref<engine::GameObject> _unlockCanvas;
  bool _freezeText = false;

  // Raised once, with the stack's world position one unit up.
  engine::Event<engine::Vector3> OnComplete;
  // Raised on every accepted delivery, live or restored.
  engine::Event<> OnAddResource;

  static void Describe(engine::ComponentFields<Construction>& f);

  Construction();
  // A copy keeps the settings; it has not been switched on.
  Construction(const Construction& other);
  ~Construction() override;

  std::shared_ptr<engine::Sprite> resourceSprite() const;
  bool IsActive() const { return _is_active; }
  engine::Transform* ResourcePoint() const { return _resourcePoint.Get(); }
  // The accepted kind.
  ItemType CurrentResource() const { return _itemType; }
  int CurrentResources() const { return _currentResources; }
  int RequiredResources() const { return _requiredResources; }
  int CurrentLayer() const { return _currentLayer; }
  engine::Transform* StackTransform() const { return _stackTransform.Get(); }

  // Switches the site on; the argument is not used.
  void SetConstruction(bool isRendered);
  void InstantiateStack(ItemType itemType, bool isActive);
  void CreateBuilder();
  void EnableUI(bool value);
  void UpdateUI();
  // Fills the progress ring with delivered over required.
  void ShowProgress();
  // A feedback pulse and colour for the circle zone: 0 none of the kind, 1 some, 2 enough.
  void OnTriggerUI(bool enable, int goodResources);
  bool IsCompleted() const { return _currentResources >= _requiredResources; }
  void DropResource(int nb);
  void DropLoadResource(int nb);
  // The beaver holds none of the kind: offer to finish the site when much is missing.
  void EmptyPlayer();
  void CompleteNow();
  int GetLayer() const;
  void SetLayer();
  void Complete();
  void CompleteOnLoad();
  ConstructionData SaveData() const;
  void LoadData(const ConstructionData& data);
  void LoadCompleted();

  virtual const StackData* GetStackData(ItemType itemType) const = 0;

 protected:
  void Awake() override;

 private:
  // The shared part of live and restoring deliveries; true when the count reached the requirement.
  bool Deliver(int nb);
  engine::Vector3 CompletionPoint() const;

  std::unique_ptr<Builder> _builder;
  engine::Ref<engine::Transform> _stackTransform;
  int _currentLayer = 0;
  int _currentResources = 0;
  bool _is_active = false;
};

}  // namespace Vantor
