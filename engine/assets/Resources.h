#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

// The file behind an asset: its resource path ("Maps/Default/Map0"), its name ("Map0") and the
// file on disk.
struct AssetFile {
  std::string path;
  std::string name;
  std::string file;
};

template <class T>
struct LoadedAsset {
  std::string name;
  std::string path;
  std::shared_ptr<T> asset;
};

// Assets by resource path under the assets folder, without extension. Each type is read by the
// loader registered for it; loaded assets are cached and shared, and UnloadUnusedAssets frees
// those nobody holds any more. A missing asset gives an empty result.
//
// The cache belongs to the running engine: add it with engine.AddSystem(std::make_unique<Resources>()).
// Loaders are global: a subsystem registers its types once (from its system's constructor, say):
//   Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const AssetFile& f) { ... });
class Resources : public EngineSystem {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const AssetFile&)>;

  // The assets folder of the source tree unless told otherwise.
  explicit Resources(std::string root = DefaultRoot());
  ~Resources() override;
  static std::string DefaultRoot();
  const std::string& root() const { return _root; }

  // The Resources of the running engine, or null (logged) when none was added.
  static Resources* Current();

  // Extensions are tried in order. A loader that fails logs why and returns null.
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    RegisterErased(typeid(T), std::move(extensions),
                   [loader = std::move(loader)](const AssetFile& f) -> std::shared_ptr<void> { return loader(f); });
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }
  // Every asset of the type under the folder and its subfolders, ordered by path.
  template <class T>
  static std::vector<LoadedAsset<T>> LoadAll(std::string_view folder) {
    std::vector<LoadedAsset<T>> out;
    for (auto& [path, asset] : LoadAllErased(typeid(T), folder)) {
      out.push_back({NameOf(path), path, std::static_pointer_cast<T>(std::move(asset))});
    }
    return out;
  }
  // The resource path a loaded asset came from; empty for one that was not loaded here.
  static std::string PathOf(const void* asset);

  // Frees every cached asset that nothing else holds (also those held only by freed assets).
  // Returns how many were freed.
  static int UnloadUnusedAssets();
  int CachedCount() const { return static_cast<int>(_cache.size()); }

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const AssetFile&)>;
  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };

  static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  static std::vector<std::pair<std::string, std::shared_ptr<void>>> LoadAllErased(std::type_index type,
                                                                                  std::string_view folder);
  static std::string NameOf(const std::string& path);
  int UnloadUnused();
  std::shared_ptr<void> LoadFile(std::type_index type, const std::string& path, const std::string& file);

  std::string _root;
  std::map<Key, std::shared_ptr<void>> _cache;
  std::vector<std::string> _loading;  // paths being loaded, to catch a template that contains itself
};

}  // namespace engine
