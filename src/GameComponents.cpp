/*
 * Tells the engine which component classes and enum names scene files can refer to.
 * RegisterGameComponents is the single entry point: it registers the engine's animation types
 * first, then the game's classes in groups, handing three of the groups to helpers. Two of those
 * helpers also register the names of enums. The result lives in the engine's registries,
 * ComponentRegistry and EnumNames, and nothing is kept here. A new component needs its header
 * included above and its class added to one of the lists.
 */
#include "src/GameComponents.h"

#include "engine/anim/AnimSceneTypes.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "src/construction/Building.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/ConstructionFree.h"
#include "src/construction/ConstructionSpawner.h"
#include "src/construction/DamController.h"
#include "src/construction/House.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/RemoveAtStep.h"
#include "src/construction/StackDatas.h"
#include "src/construction/Step.h"
#include "src/core/ABTestingManager.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/creatures/AgentController.h"
#include "src/creatures/AttackBehaviour.h"
#include "src/creatures/BeaverAnimal.h"
#include "src/creatures/CustomGravity.h"
#include "src/creatures/DisableLaveWalls.h"
#include "src/creatures/EnemyAnimal.h"
#include "src/creatures/FloatBehaviour.h"
#include "src/creatures/FriendAnimal.h"
#include "src/creatures/Health.h"
#include "src/creatures/HealthBar.h"
#include "src/creatures/PlayerAnimal.h"
#include "src/creatures/River.h"
#include "src/creatures/RiverFlow.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/game/ButtonCooldown.h"
#include "src/game/Clock.h"
#include "src/game/ClockFill.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/game/MenuLose.h"
#include "src/game/MenuWin.h"
#include "src/game/TitleView.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Map.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/MinimapUiElement.h"
#include "src/levels/ResourcesManager.h"
#include "src/levels/Teleporter.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/CharacterAnimationSound.h"
#include "src/player/DistanceCulling.h"
#include "src/player/EnableCameraDepthInForward.h"
#include "src/player/GetWorldSpaceCamera.h"
#include "src/player/GrottoView.h"
#include "src/player/IdleController.h"
#include "src/player/JoystickWalker.h"
#include "src/player/LookAtCamera.h"
#include "src/player/LookAtPlayer.h"
#include "src/player/LookTowardCamera.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/player/PowerHeld.h"
#include "src/player/SkinController.h"
#include "src/player/UiGear.h"
#include "src/player/UiJoystick.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
#include "src/resources/Collapse.h"
#include "src/resources/Inventory.h"
#include "src/resources/Pickup.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/FBManager.h"
#include "src/services/GdprManager.h"
#include "src/services/HouseAdProvider.h"
#include "src/services/I18nManager.h"
#include "src/services/MmpManager.h"
#include "src/services/NoInternetManager.h"
#include "src/services/PushNotificationManager.h"
#include "src/services/RequestManager.h"
#include "src/services/SettingManager.h"
#include "src/services/SoundElement.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"
#include "src/shop/MenuShop.h"
#include "src/shop/Shop.h"
#include "src/shop/SkinPreview.h"
#include "src/ui/ABDisEnable.h"
#include "src/ui/AutoDestroy.h"
#include "src/ui/AutoFill.h"
#include "src/ui/AutoRotate.h"
#include "src/ui/AutoScale.h"
#include "src/ui/AutoTrigger.h"
#include "src/ui/BounceScale.h"
#include "src/ui/ColorBlink.h"
#include "src/ui/ColorChanger.h"
#include "src/ui/CountLabel.h"
#include "src/ui/DestroyIfNotAB.h"
#include "src/ui/FreezeRotation.h"
#include "src/ui/HudProgress.h"
#include "src/ui/ImageSwitch.h"
#include "src/ui/LookAtDirection.h"
#include "src/ui/MoveHint.h"
#include "src/ui/PointGizmo.h"
#include "src/ui/ResourceCTA.h"
#include "src/ui/Rotate.h"
#include "src/ui/RotationFreeze.h"
#include "src/ui/ScaleOnSpawn.h"
#include "src/ui/StepBanner.h"
#include "src/ui/TargetIndicator.h"
#include "src/ui/TemporaryInstantiate.h"
#include "src/ui/TextureTiler.h"
#include "src/ui/Tutorial.h"
#include "src/ui/UnlockCanvas.h"

namespace Vantor {

namespace {
// Expands to one registry call per listed type, run from left to right because the fold uses the
// comma operator. A list can therefore be extended by adding a name, with no other code to touch.
template <class... T>
void Register() {
  (engine::ComponentRegistry::Register<T>(), ...);
}

// Breakables, pickups, the carried stack, build sites and what they build.
void RegisterEconomyComponents() {
  // Pairs each item name with the enum value of the same index: ITEM_TYPE_NAMES[0] goes with the
  // ItemType whose value is 0, and so on up to ITEM_TYPE_COUNT - 1. The name table must therefore
  // stay in the order of the enum values, and those values must run from 0 without gaps.
  std::vector<std::pair<std::string, ItemType>> kinds;
  // An ItemType inserted in the middle of the enum without its name at the same place in the table
  // would shift the later names onto the wrong values, and the code would still compile.
  for (int k = 0; k < ITEM_TYPE_COUNT; ++k) kinds.emplace_back(ITEM_TYPE_NAMES[k], static_cast<ItemType>(k));
  // Covers fields such as Construction's _itemType, which hold an ItemType. The names are
  // registered before the components of this group.
  engine::EnumNames<ItemType>::Register(kinds);
  // Built by index like the item names, so COLLAPSE_STYLE_NAMES must follow the values of
  // CollapseStyle in the same way.
  std::vector<std::pair<std::string, CollapseStyle>> styles;
  for (int k = 0; k < COLLAPSE_STYLE_COUNT; ++k)
    styles.emplace_back(COLLAPSE_STYLE_NAMES[k], static_cast<CollapseStyle>(k));
  engine::EnumNames<CollapseStyle>::Register(styles);
  // Construction is not in this list under its own name; ConstructionDam and ConstructionFree are
  // the build sites registered here.
  Register<Breakable, BreakBehaviour, Pickup, Inventory, StackDatas, ConstructionDam, ConstructionFree, Step, Building,
           DamController, MultiConstruction, ConstructionSpawner, RemoveAtStep, House, UnlockCanvas, AutoTrigger>();
}

// Effects scene objects carry, and the A/B sample's scene switches.
void RegisterEffectComponents() {
  // These classes need no enum names of their own from this helper, so it is a plain list.
  Register<AutoDestroy, AutoFill, AutoRotate, AutoScale, BounceScale, ColorBlink, ColorChanger, CountLabel, ImageSwitch,
           ScaleOnSpawn, Rotate, LookAtDirection, FreezeRotation, RotationFreeze, TextureTiler, PointGizmo, ABDisEnable,
           DestroyIfNotAB>();
}

// What leads the player to the next goal, the world map's markers among it.
void RegisterGuidanceComponents() {
  using Entity = MenumapScript::EntityType;
  // Each name is tied to its enumerator by hand, so reordering EntityType does no harm here,
  // unlike the index-built tables for ItemType and CollapseStyle. A new enumerator stays without a
  // name until a pair is added.
  engine::EnumNames<Entity>::Register(
      {{"Moving", Entity::Moving}, {"Player", Entity::Player}, {"Static", Entity::Static}});
  // MinimapUiElement belongs to this group, while MenumapScript, which declares EntityType, is
  // registered earlier by RegisterGameComponents, before the names above exist.
  Register<TargetIndicator, Tutorial, ResourceCTA, MoveHint, MinimapUiElement>();
}

}  // namespace

// Has no guard of its own against a second call, so the caller has to keep to one. The scene file
// fuzzer does so by calling it from the initializer of a function static, which runs once however
// many inputs follow.
void RegisterGameComponents() {
  using namespace Quillon;
  // The engine's animation types are registered through their own function, so they do not appear
  // in the lists below.
  engine::RegisterAnimSceneTypes();
  // Managers and services come first: data, ads, analytics, consent, language, sound and
  // vibration.
  Register<VtManager, ABTestingManager, VtDataManager, AnalyticsManager, RequestManager, MmpManager, GdprManager,
           FBManager, I18nManager, NoInternetManager, PushNotificationManager, AdsManager, HouseAdProvider,
           SettingManager, SoundManager, SoundElement, VibrationManager>();
  // Game state, menus, shop and the widgets that show progress or time.
  Register<DataManager, GameSaver, ResourcesManager, Game, MenuHome, TitleView, MenuGame, MenuLose, MenuWin, MenuShop,
           Shop, SkinPreview, MenumapScript, ButtonCooldown, Clock, ClockFill, HudProgress, StepBanner>();
  // The player with its controls and camera, then the creatures with their health, movement and
  // water behaviour.
  Register<UiJoystick, JoystickWalker, IdleController, UiGear, Character, CharacterAnimationSound, Player, PlayerDatas,
           SkinController, PowerHeld, Cam, GrottoView, LookAtCamera, LookTowardCamera, LookAtPlayer,
           GetWorldSpaceCamera, DistanceCulling, EnableCameraDepthInForward, Health, HealthBar, AttackBehaviour,
           PlayerAnimal, EnemyAnimal, FriendAnimal, BeaverAnimal, AgentController, FloatBehaviour, SwimBehaviour,
           CustomGravity, River, RiverFlow, DisableLaveWalls, TemporaryInstantiate>();
  // This helper also registers the names of ItemType and CollapseStyle, so dropping the call would
  // lose those as well as the components.
  RegisterEconomyComponents();
  RegisterEffectComponents();
  // Brings in the names of MenumapScript::EntityType along with the guidance components.
  RegisterGuidanceComponents();
  Register<LevelLoader, Map, Teleporter, LevelTeleporter, LevelsTrigger>();
}

}  // namespace Vantor
