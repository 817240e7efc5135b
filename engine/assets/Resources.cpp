/*
 * Finds, loads and caches assets by type and resource path. The table of loaders is global, while
 * the cache belongs to the Resources system of the running engine, which the static functions look
 * up on each call. A load checks the path, then the cache, then tries the loader's extensions
 * against the disk; LoadAllErased gathers paths and sends each through the same route. Loaders may
 * load further assets, so LoadFile can be entered again before it returns. Cached assets stay
 * until UnloadUnused finds that only the cache holds them.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* LOG = "assets";

// A loader with its asset type erased. The type_index key in the table is what makes the cast back
// in Load and LoadAll valid.
struct LoaderEntry {
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<void>(const AssetFile&)> load;
};

// A function-local static is built on first use, so types can be registered from any static
// initializer, whatever the order.
std::unordered_map<std::type_index, LoaderEntry>& Loaders() {
  static std::unordered_map<std::type_index, LoaderEntry> loaders;
  return loaders;
}

// Resource paths come from data files: they must stay inside the assets folder.
bool IsSafePath(std::string_view path) {
  // Backslashes are refused outright, so the check below has to split on '/' only.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // Compares whole segments: "Maps/../x" is refused at its second segment, while "a..b" passes.
  // For the last segment find gives npos, min turns that into the path's size, and start then
  // moves past the end and stops the loop.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Binary mode keeps the bytes as they are on disk, line endings included.
std::shared_ptr<TextAsset> LoadText(const AssetFile& file) {
  std::ifstream in(file.file, std::ios::binary);
  if (!in) {
    Log::Error(LOG, "cannot read " + file.file);
    return nullptr;
  }
  auto asset = std::make_shared<TextAsset>();
  asset->text.assign(std::istreambuf_iterator<char>(in), {});
  return asset;
}

}  // namespace

// Both types read ".json". They do not collide because the cache key holds the type as well as the
// path.
Resources::Resources(std::string root) : _root(std::move(root)) {
  RegisterLoader<TextAsset>({".json", ".txt"}, LoadText);
  RegisterLoader<Prefab>({".json"}, [](const AssetFile& f) { return Prefab::LoadFile(f); });
}

Resources::~Resources() = default;

// Computed once per process. For a program at /opt/game/bin/app the folder tried is
// /opt/game/share/damworks/assets, and it counts only if it contains "Scenes". If the link cannot
// be read or the folder is absent, the path compiled into the build is used.
std::string Resources::DefaultRoot() {
  // An installed game keeps its assets in share/damworks beside bin/; a build reads the source tree's.
  static const std::string root = [] {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "damworks" / "assets";
    if (!error && std::filesystem::is_directory(installed / "Scenes", error)) return installed.string();
    return std::string(DAMWORKS_ASSETS_DIR);
  }();
  return root;
}

Resources* Resources::Current() {
  Resources* resources = Engine::Running() ? Engine::Current().GetSystem<Resources>() : nullptr;
  if (!resources) Log::Error(LOG, "no Resources system in the running engine");
  return resources;
}

// Registering a type again replaces its extensions and loader. Assets already cached stay as they
// are.
void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
  Loaders()[type] = {std::move(extensions), std::move(loader)};
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  Resources* self = Current();
  if (!self) return nullptr;
  if (!IsSafePath(path)) {
    Log::Error(LOG, "refusing the resource path \"" + std::string(path) + "\": it must stay inside the assets folder");
    return nullptr;
  }
  const Key key{type, std::string(path)};
  // A cached asset is returned without looking at the disk, so later changes to the file are not
  // seen while it stays cached.
  if (auto it = self->_cache.find(key); it != self->_cache.end()) return it->second;
  auto loader = Loaders().find(type);
  if (loader == Loaders().end()) {
    Log::Error(LOG, "no loader for the type of " + key.path);
    return nullptr;
  }
  // The first extension with a file decides. If its loader fails the result is null, and later
  // extensions are not tried.
  for (const std::string& extension : loader->second.extensions) {
    const fs::path file = fs::path(self->_root) / (key.path + extension);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return self->LoadFile(type, key.path, file.string());
  }
  return nullptr;
}

std::shared_ptr<void> Resources::LoadFile(std::type_index type, const std::string& path, const std::string& file) {
  // _loading is the stack of loads in progress. If A contains B and B contains A, it holds [A, B]
  // when A is asked for again, and that request gets null. The cache cannot catch this because an
  // asset enters it only once its load has finished.
  if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) {
    Log::Error(LOG, file + ": the asset contains itself");
    return nullptr;
  }
  _loading.push_back(path);
  std::shared_ptr<void> asset = Loaders().at(type).load(AssetFile{path, NameOf(path), file});
  _loading.pop_back();
  // Failures are not cached, so the next request tries the file again.
  if (asset) _cache[Key{type, path}] = asset;
  return asset;
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Resources::LoadAllErased(std::type_index type,
                                                                                    std::string_view folder) {
  std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
  Resources* self = Current();
  if (!self) return out;
  if (!folder.empty() && !IsSafePath(folder)) {
    Log::Error(LOG,
               "refusing the resource folder \"" + std::string(folder) + "\": it must stay inside the assets folder");
    return out;
  }
  auto loader = Loaders().find(type);
  if (loader == Loaders().end()) return out;
  const fs::path base = fs::path(self->_root) / std::string(folder);
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;

  std::vector<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // Taken relative to the root and not to the folder, so the paths match those given to Load and
    // share its cache entries.
    const std::string relative = fs::relative(it->path(), self->_root).generic_string();
    for (const std::string& extension : loader->second.extensions) {
      if (relative.size() > extension.size() && relative.ends_with(extension)) {
        // "Maps/Map0.json" loses the five characters of ".json" and becomes "Maps/Map0".
        paths.push_back(relative.substr(0, relative.size() - extension.size()));
        break;
      }
    }
  }
  std::sort(paths.begin(), paths.end());
  // Files that differ only in extension, such as a.json and a.txt, give the same path twice.
  // unique removes only neighbours, so the sort must come first.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& path : paths) {
    // Assets that fail to load are left out, and the rest are still returned.
    if (auto asset = LoadErased(type, path)) out.emplace_back(path, std::move(asset));
  }
  return out;
}

std::string Resources::NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Searches the whole cache by address. It does not go through Current, so asking without a running
// engine gives an empty path and logs nothing.
std::string Resources::PathOf(const void* asset) {
  Resources* self = Engine::Running() ? Engine::Current().GetSystem<Resources>() : nullptr;
  if (!self || !asset) return "";
  for (const auto& [key, cached] : self->_cache) {
    if (cached.get() == asset) return key.path;
  }
  return "";
}

int Resources::UnloadUnusedAssets() {
  Resources* self = Current();
  return self ? self->UnloadUnused() : 0;
}

// Repeats until a pass frees nothing, because an asset may be held by one that comes later in the
// map. If B holds A, the first pass skips A and frees B, the second frees A, the third finds
// nothing, and the result is 2.
int Resources::UnloadUnused() {
  int freed = 0;
  for (bool again = true; again;) {
    again = false;
    for (auto it = _cache.begin(); it != _cache.end();) {
      // A count of 1 means the cache is the only owner.
      if (it->second.use_count() == 1) {
        // Moved out first: freeing may release others held by this one.
        std::shared_ptr<void> dying = std::move(it->second);
        it = _cache.erase(it);
        dying.reset();
        ++freed;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return freed;
}

}  // namespace engine
