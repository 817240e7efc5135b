#include "src/player/Player.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/game/Game.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/SkinController.h"

namespace Vantor {

void Player::Describe(engine::ComponentFields<Player>& f) {
  f.Method("Fly", &Player::Fly).Method("Rage", &Player::Rage).Method("Quake", &Player::Quake);
}

void Player::Awake() {
  VtBehaviour::Awake();
  InitCharacter();
}

void Player::InitCharacter() { _character = engine::World::Current().FindFirst<Vantor::Character>(); }

void Player::Start() {
  LoadData();
  // Only once loaded: the start-up save would otherwise write no powers over the saved ones.
  GameSaver::OnBeforeSave.Subscribe(GetLifetime(), [this] { SaveData(); });
}

Vantor::Character* Player::Character() const { return _character.Get(); }

void Player::LoadData() {
  _character->transform()->SetPosition(_character->CurrentDamRespawn());
  if (GameSaver::data.player) {
    const LevelLoader* loader = LevelLoader::Current();
    const Map* map = loader ? loader->currentMap.Get() : nullptr;
    engine::Log::Info("game", "CURRENCE:   " + (map ? map->name() : std::string()));
  }
  _character->SetRespawnPoint(_character->transform()->position());
  _character->SetUpgrade(dataManager()->PlayerLevel());
  // Unlocking again in saved order re-equips each in turn: the equipped power is saved last.
  if (GameSaver::data.player) {
    for (PowerType power : GameSaver::data.player->powers) {
      // Extra looks are owned from the start: they are only worn again, never unlocked.
      if (power == PowerType::Empty || IsExtraLook(power)) {
        EquipPower(power);
      } else {
        UnlockPower(power);
      }
    }
  }
  _loaded = true;
}

void Player::SaveData() {
  if (!_loaded) return;
  PlayerData record;
  record.position = SerializableVector3(_character->CurrentDamRespawn());
  record.powers = _unlockedPowers;
  auto equipped = std::find(record.powers.begin(), record.powers.end(), _equipedPower);
  if (equipped != record.powers.end()) std::rotate(equipped, equipped + 1, record.powers.end());
  // A worn extra look is not in the unlocked set: it goes last, as the equipped one.
  if (_equipedPower != PowerType::Empty && equipped == record.powers.end()) record.powers.push_back(_equipedPower);
  // Nothing equipped is kept as a trailing Empty, else the last unlocked one would come back on.
  if (_equipedPower == PowerType::Empty && !record.powers.empty()) record.powers.push_back(PowerType::Empty);
  GameSaver::data.player = std::move(record);
}

void Player::Fly() { _character->Fly(); }
void Player::Rage() { _character->Rage(); }
void Player::Quake() { _character->Quake(); }

void Player::Win() { game()->SetState(Game::States::Win); }

bool Player::IsExtraLook(PowerType power) const {
  const SkinController* skins = _character->skinController();
  return !HasUnlocked(power) && skins && skins->GetExtraSkin(power);
}

bool Player::HasUnlocked(PowerType power) const {
  return std::find(_unlockedPowers.begin(), _unlockedPowers.end(), power) != _unlockedPowers.end();
}

void Player::UnlockPower(PowerType power) {
  // Keeps the list free of duplicates. A repeated unlock also leaves the equipped power alone.
  if (HasUnlocked(power)) return;
  _unlockedPowers.push_back(power);
  _character->UnlockPower(power);
  EquipPower(power);
}

void Player::EquipPower(PowerType power) {
  _equipedPower = power;
  _character->EquipPower(power);
}

}  // namespace Vantor
