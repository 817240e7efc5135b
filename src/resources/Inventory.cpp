/*
 * Pulls nearby pickups in, counts them by kind and spends them on build sites. Each frame Update
 * searches around the carrier; a grabbed token flies in, and a delayed callback adds it to the
 * count when the flight ends. Counts live in _resourceDic, where an entry and its counter are
 * created on a kind's first arrival and stay even at zero. DropResource takes a piece out again
 * and credits the site. Start loads the saved counts before it subscribes to saving, and that
 * order has to stay.
 */
#include "src/resources/Inventory.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "src/construction/Construction.h"
#include "src/core/GameSaver.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/resources/Pickup.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"

namespace Vantor {

namespace {
// Pulled tokens fly to this offset over the carrier, and delivered pieces start from it.
constexpr engine::Vector3 ABOVE{0.0f, 1.0f, 0.0f};
// Also passed to the vibration call in DropResource, so a change here affects both.
constexpr float SOUND_DELTA = 0.03f;
}  // namespace

void Inventory::Describe(engine::ComponentFields<Inventory>& f) {
  f.Field("_resources", &Inventory::_resources).Field("_backpackPivot", &Inventory::_backpackPivot);
}

// The carried entries are left out because they were built with counter objects made for the
// original.
Inventory::Inventory(const Inventory& other)
    : VtBehaviour(other), _resources(other._resources), _backpackPivot(other._backpackPivot) {}

void Inventory::Awake() {
  VtBehaviour::Awake();
  _overlap.reserve(64);
}

void Inventory::Start() {
  LoadData();
  // Only once loaded: the start-up save would otherwise write an empty stack over the saved one.
  GameSaver::OnBeforeSave.Subscribe(GetLifetime(), [this] { SaveData(); });
}

void Inventory::Update() { AttractInRadius(MAGNET_RADIUS); }

void Inventory::AttractInRadius(float radius) {
  const engine::Vector3 position = transform()->position();
  // The buffer is a member so its storage can be reused from frame to frame.
  engine::Physics::OverlapSphere(position, radius, _overlap);
  for (engine::Collider* collider : _overlap) {
    if (!collider->CompareTag("Pickup")) continue;
    Pickup* pickup = collider->GetComponent<Pickup>();
    if (!pickup || !pickup->CanGrab()) continue;
    if (auto* vt = vtManager(); vt && vt->soundManager) {
      vt->soundManager->PlayEffect("Pop3", 1.0f, engine::Random::Range(0.8f, 1.2f), "", SOUND_DELTA);
    }
    // Grab switches the token's collider off, so the next frame's search does not find it and
    // count it twice. The target is fixed here and does not follow the carrier.
    pickup->Grab(GRAB_DURATION, position + ABOVE);
    // Copied out now because the token is destroyed at the end of the same flight time after which
    // the callback runs.
    const ItemType type = pickup->InventoryPrefab();
    InvokeCallback(
        GRAB_DURATION, [this, type] { GrabResource(type); }, false);
  }
}

// The pointer leads into a vector, so it must not be kept across a CreateResource call, which may
// move the entries.
Resource* Inventory::Find(ItemType type) {
  for (Resource& r : _resourceDic) {
    if (r._BlockType() == type) return &r;
  }
  return nullptr;
}

int Inventory::GetResources(ItemType type) const {
  for (const Resource& r : _resourceDic) {
    if (r._BlockType() == type) return r.Resources();
  }
  return 0;
}

Resource& Inventory::FindOrCreate(ItemType type) {
  if (Resource* r = Find(type)) return *r;
  CreateResource(type);
  // CreateResource appends an entry even when the counter model is missing, so back() is the new
  // one.
  return _resourceDic.back();
}

void Inventory::GrabResource(ItemType type) { FindOrCreate(type).AddResource(); }

void Inventory::SetResource(ItemType type, int count) { FindOrCreate(type).SetResource(count); }

// Call it only for a kind not yet present, as FindOrCreate does. It does not check for duplicates,
// and lookups stop at the first match.
void Inventory::CreateResource(ItemType type) {
  const ResourceData* data = GetResourceData(type);
  engine::GameObject* counter = nullptr;
  if (!data || !data->prefab || !data->prefab->Root()) {
    // A scene set-up error; the count still works, only its counter is missing.
    engine::Log::Error("Inventory", "no counter model for resource kind " + std::to_string(static_cast<int>(type)));
  } else {
    engine::Transform* pivot = _backpackPivot ? _backpackPivot.Get() : transform();
    counter = engine::Instantiate(*data->prefab->Root(), pivot->position(), pivot->rotation(), pivot);
    // Each kind keeps the slot of its first arrival, one unit above the previous kind.
    counter->transform()->SetLocalPosition(counter->transform()->localPosition() +
                                           engine::Vector3{0.0f, static_cast<float>(_resourceDic.size()), 0.0f});
  }
  // Without data the entry still gets its kind but no pickup template, so a delivery from it shows
  // no flying piece.
  _resourceDic.emplace_back(type, counter, data ? *data : ResourceData{type, nullptr, nullptr});
}

const ResourceData* Inventory::GetResourceData(ItemType type) const {
  for (const ResourceData& r : _resources) {
    if (r.itemType == type) return &r;
  }
  return nullptr;
}

void Inventory::DropResource(Construction& construction) {
  engine::Transform* point = construction.ResourcePoint();
  if (!construction.IsActive()) return;
  Resource* resource = Find(construction.CurrentResource());
  // A used-up kind keeps its entry, so finding one does not mean there is anything left to send.
  if (!resource || resource->Resources() <= 0) return;
  resource->RemoveResource();

  const auto& token = resource->_ResourceData().pickup;
  if (token && token->Root()) {
    Game* g = game();
    engine::GameObject* piece = engine::Instantiate(*token->Root(), transform()->position() + ABOVE,
                                                    engine::Quaternion::Identity(), g ? g->transform() : nullptr);
    const engine::Vector3 target = point ? point->position() : construction.transform()->position();
    engine::Tweens::Move(*piece->transform(), target, DROP_DURATION).OnComplete([piece] { engine::Destroy(piece); });
  }
  if (auto* vt = vtManager(); vt && vt->vibrationManager) vt->vibrationManager->LightImpact(SOUND_DELTA, "");
  // The site is credited at once, not when the piece lands; the flight is only for show, and a
  // kind without a token model still delivers.
  construction.DropResource(1);
}

void Inventory::GetAllResourcesCheatCode() {
  for (int kind = 0; kind < ITEM_TYPE_COUNT; ++kind) {
    for (int i = 0; i < 1000; ++i) GrabResource(static_cast<ItemType>(kind));
  }
}

// Replaces the whole saved record, zero counts included. Entries are written in order of first
// arrival, so loading them in turn rebuilds the same counter slots.
void Inventory::SaveData() {
  InventoryData data;
  data.items.reserve(_resourceDic.size());
  for (const Resource& r : _resourceDic) data.items.push_back({r._BlockType(), r.Resources()});
  GameSaver::data.inventory = std::move(data);
}

void Inventory::LoadData() {
  if (!GameSaver::data.inventory) return;
  for (const ItemData& item : GameSaver::data.inventory->items) {
    const int kind = static_cast<int>(item.itemType);
    if (kind < 0 || kind >= ITEM_TYPE_COUNT) {
      engine::Log::Error("Inventory", "the saved stack holds an unknown kind " + std::to_string(kind) + "; left out");
      continue;
    }
    // A damaged record never makes a count negative, nor one that overflows at the next pickup.
    const int count = std::clamp(item.Count, 0, MAX_CARRIED);
    SetResource(item.itemType, count);
    // Find cannot return null here, since SetResource has just made sure the entry exists. A kind
    // saved at zero keeps its slot but is not enabled.
    Find(item.itemType)->Enable(count > 0);
  }
}

}  // namespace Vantor
