/*
 * Converts the save record to JSON text and back, and vector lists between the engine's type and
 * the one the record stores.
 */
#include "src/core/GameData.h"

#include "engine/services/Json.h"

namespace Vantor {

std::string GameData::ToJsonText() const { return engine::Json::Write(*this); }

std::optional<GameData> GameData::FromJsonText(const std::string& text, std::vector<std::string>* problems) {
  GameData data;
  std::vector<std::string> found;
  const bool read = engine::Json::ReadLenient(text, data, found);
  // Appended, so entries the caller already holds stay; they are handed over even when the read as
  // a whole failed.
  if (problems) problems->insert(problems->end(), found.begin(), found.end());
  if (!read) return std::nullopt;
  return data;
}

std::optional<std::vector<SerializableVector3>> SerializableVector3::GetSerializableList(
    const std::optional<std::vector<engine::Vector3>>& list) {
  // An absent list stays absent, while a present but empty one gives an empty list.
  if (!list) return std::nullopt;
  std::vector<SerializableVector3> out;
  out.reserve(list->size());
  for (const auto& v : *list) out.emplace_back(v);
  return out;
}

std::optional<std::vector<engine::Vector3>> SerializableVector3::GetSerializableList(
    const std::optional<std::vector<SerializableVector3>>& list) {
  if (!list) return std::nullopt;
  std::vector<engine::Vector3> out;
  out.reserve(list->size());
  for (const auto& v : *list) out.push_back(v.Vector3());
  return out;
}

}  // namespace Vantor
