#include "src/GameComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "src/core/ABTestingManager.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/game/ButtonCooldown.h"
#include "src/game/Clock.h"
#include "src/game/ClockFill.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/game/MenuLose.h"
#include "src/game/MenuWin.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/ResourcesManager.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/FBManager.h"
#include "src/services/GdprManager.h"
#include "src/services/I18nManager.h"
#include "src/services/MmpManager.h"
#include "src/services/NoInternetManager.h"
#include "src/services/PushNotificationManager.h"
#include "src/services/SettingManager.h"
#include "src/services/SoundElement.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"
#include "src/shop/MenuShop.h"

namespace Vantor {

namespace {
template <class... T>
void Register() {
  (engine::ComponentRegistry::Register<T>(), ...);
}
}  // namespace

void RegisterGameComponents() {
  using namespace Quillon;
  Register<engine::Animator>();
  Register<VtManager, ABTestingManager, VtDataManager, AnalyticsManager, MmpManager, GdprManager, FBManager,
           I18nManager, NoInternetManager, PushNotificationManager, AdsManager, SettingManager, SoundManager,
           SoundElement, VibrationManager>();
  Register<DataManager, GameSaver, ResourcesManager, Game, MenuHome, MenuGame, MenuLose, MenuWin, MenuShop,
           MenumapScript, ButtonCooldown, Clock, ClockFill>();
}

}  // namespace Vantor
