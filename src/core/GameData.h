#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "src/core/ItemType.h"
#include "src/core/PowerType.h"

namespace Vantor {

// The save record and its parts. Members, their names and their order are the JSON text's.

struct ConstructionData {
  int nbResources = 0;

  template <class F>
  void JsonFields(F& f) {
    f("nbResources", nbResources);
  }
};

struct MultiConstructionData {
  int step = 0;
  std::vector<ConstructionData> constructions;

  template <class F>
  void JsonFields(F& f) {
    f("step", step);
    f("constructions", constructions);
  }
};

struct DamData {
  int curStep = 0;
  std::vector<ConstructionData> constructions;

  template <class F>
  void JsonFields(F& f) {
    f("curStep", curStep);
    f("constructions", constructions);
  }
};

struct MapData {
  // Has no value until something sets it, unlike constructions, which starts as an empty list.
  std::optional<DamData> dam;
  std::vector<MultiConstructionData> constructions;
  int currentMapIndex = 0;

  template <class F>
  void JsonFields(F& f) {
    f("dam", dam);
    f("constructions", constructions);
    f("currentMapIndex", currentMapIndex);
  }
};

struct ItemData {
  // Renumbering the enum would change what existing saves mean.
  ItemType itemType = ItemType::Wood;
  int Count = 0;

  template <class F>
  void JsonFields(F& f) {
    f("itemType", itemType);
    f("Count", Count);
  }
};

struct InventoryData {
  std::vector<ItemData> items;

  template <class F>
  void JsonFields(F& f) {
    f("items", items);
  }
};

struct SerializableVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  SerializableVector3() = default;
  // Explicit, so an engine vector does not turn into the stored form unnoticed;
  // GetSerializableList reaches it through emplace_back.
  explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  // The engine's vector; not part of the JSON text.
  engine::Vector3 Vector3() const { return {x, y, z}; }
  template <class F>
  void JsonFields(F& f) {
    f("x", x);
    f("y", y);
    f("z", z);
  }
  // The two overloads differ only in their argument, so a bare nullopt is ambiguous; pass a typed
  // optional.
  static std::optional<std::vector<SerializableVector3>> GetSerializableList(
      const std::optional<std::vector<engine::Vector3>>& list);
  static std::optional<std::vector<engine::Vector3>> GetSerializableList(
      const std::optional<std::vector<SerializableVector3>>& list);
};

struct PlayerData {
  std::optional<SerializableVector3> position;
  std::vector<PowerType> powers;

  template <class F>
  void JsonFields(F& f) {
    f("position", position);
    f("powers", powers);
  }
};

struct GameData {
  std::optional<MapData> map;
  std::optional<InventoryData> inventory;
  std::optional<PlayerData> player;
  // False in the fresh record that GameSaver falls back to when reading fails.
  bool dataSavedOnce = false;
  std::optional<MultiConstructionData> houseData;
  std::optional<std::vector<int>> levelsReached;

  template <class F>
  void JsonFields(F& f) {
    f("map", map);
    f("inventory", inventory);
    f("player", player);
    f("dataSavedOnce", dataSavedOnce);
    f("houseData", houseData);
    f("levelsReached", levelsReached);
  }

  std::string ToJsonText() const;
  // Empty when the text is not a record at all. A member that cannot be read keeps its
  // constructed value and is named in problems (when given); the rest is read on.
  static std::optional<GameData> FromJsonText(const std::string& text, std::vector<std::string>* problems = nullptr);
};

}  // namespace Vantor
