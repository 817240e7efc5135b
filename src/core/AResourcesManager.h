#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/services/Json.h"
#include "src/core/VtBehaviour.h"

namespace Vantor::Quillon {

// Loads assets by resource path; the base of the map chooser and of the kit's sound manager.
// Unloading is asked for with UnloadUnusedAssets and happens once, on the next frame.
class AResourcesManager : public VtBehaviour {
 public:
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) const {
    return engine::Resources::Load<T>(path);
  }
  // Every asset of type T in the folder, by name (a later one of the same name wins).
  template <class T>
  std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path) const {
    std::map<std::string, std::shared_ptr<T>> assets;
    for (auto& loaded : engine::Resources::LoadAll<T>(path)) assets[loaded.name] = std::move(loaded.asset);
    DebugLog("[" + path + "] : " + std::to_string(assets.size()) + " " + TypeName<T>() + " load !");
    return assets;
  }
  // path0, path1, ... from startIndex up to the first that does not exist.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int startIndex) const {
    std::vector<std::shared_ptr<T>> assets;
    for (int i = startIndex;; ++i) {
      std::shared_ptr<T> asset = engine::Resources::Load<T>(path + std::to_string(i));
      if (!asset) break;
      assets.push_back(std::move(asset));
    }
    DebugLog("[" + path + "] : " + std::to_string(assets.size()) + " " + TypeName<T>() + " load !");
    return assets;
  }
  // The text asset at file read as JSON into a T; T's empty value when missing or unreadable.
  template <class T>
  T LoadJson(const std::string& file) const {
    T value{};
    std::shared_ptr<engine::TextAsset> text = engine::Resources::Load<engine::TextAsset>(file);
    if (!text) {
      DebugLog("[JSON]: " + file + " not found !");
      return value;
    }
    std::string error;
    if (!engine::Json::Read(text->text, value, error)) engine::Log::Error("resources", file + ": " + error);
    return value;
  }

  void UnloadUnusedAssets() { _needUnload = true; }

 protected:
  void Update() override;
  void DebugLog(const std::string& message) const;

 private:
  template <class T>
  static std::string TypeName() {
    return engine::ComponentTypeNameFromMangled(typeid(T).name());
  }

  bool _needUnload = false;
};

}  // namespace Vantor::Quillon
