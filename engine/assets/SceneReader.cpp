/*
 * Builds a template from the JSON text of a scene file and copies such templates into the world as
 * scenes. FileReader works in two passes: it first creates all objects, components and nested
 * template copies, queueing the components' fields, and then reads those fields, so a reference
 * may point to an object further down the file. The first error ends the read and is passed up as
 * text with the file and object it concerns. Prefab::LoadFile is what Resources calls for a
 * template; SceneReader::LoadScene goes through Resources, copies the result and lets the template
 * go.
 */
#include "engine/assets/SceneReader.h"

#include <fstream>
#include <initializer_list>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr const char* LOG = "assets";

// Splits "Name[2]" into its name and index among same-named siblings.
void ParseSegment(std::string_view segment, std::string_view& name, int& index) {
  // Set first, so each early return below leaves the whole segment as the name with index 0.
  // "Crate" and "Crate[x]" are therefore looked up exactly as written.
  name = segment;
  index = 0;
  if (segment.size() < 3 || segment.back() != ']') return;
  const auto open = segment.rfind('[');
  if (open == std::string_view::npos) return;
  int n = 0;
  // For "Crate[12]" the bracket is at 5, and the loop reads '1' and '2' and stops before ']',
  // giving the name "Crate" and index 12.
  for (size_t i = open + 1; i + 1 < segment.size(); ++i) {
    if (segment[i] < '0' || segment[i] > '9') return;
    n = n * 10 + (segment[i] - '0');
  }
  name = segment.substr(0, open);
  index = n;
}

// Finds the object a path segment names among the candidates; get turns a candidate into its
// GameObject. Null when there are fewer matches than the index asks for.
template <class Range, class Get>
GameObject* FindNamed(const Range& candidates, std::string_view segment, Get get) {
  std::string_view name;
  int index;
  ParseSegment(segment, name, index);
  for (const auto& candidate : candidates) {
    GameObject* object = get(candidate);
    // The index is counted down only on a name match, as && skips the decrement otherwise. For
    // "Log[1]" among Log, Rock, Log, the first Log lowers it from 1 to 0, Rock leaves it alone,
    // and the second Log is returned.
    if (object && object->name() == name && index-- == 0) return object;
  }
  return nullptr;
}

// Goes down one level of direct children per segment. An empty path gives the starting object, and
// a segment without a match gives null and ends the walk.
GameObject* FindBelow(GameObject* from, std::string_view path) {
  while (from && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    from = FindNamed(from->transform()->children(), segment, [](Transform* t) { return t->gameObject(); });
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return from;
}

// Reads one file into one template. Two error strings are in play: the inherited one holds the
// message for the current field and is cleared before each, while _error keeps the first failure
// with its file and place.
class FileReader : public SceneReadContext {
 public:
  FileReader(Prefab& prefab, std::string file) : _prefab(prefab), _file(std::move(file)) {}

  bool ReadFile(JsonView document) {
    if (!document.IsObject()) return Refuse("", "a scene file is an object with a list \"objects\"");
    if (!OnlyKnown(document, {"objects"}, "")) return false;
    const JsonView objects = document.Member("objects");
    if (!objects.IsArray()) return Refuse("", "expected a list \"objects\", found " + objects.Describe());
    for (size_t i = 0; i < objects.Size(); ++i) {
      if (!BuildObject(objects[i], nullptr, "")) return false;
    }
    // Each copy parked under the holder has already been moved out, so this destroys no object of
    // the file. It has to go before the template is finished, or it would remain as an extra root.
    if (_holder) World::Current().DestroyImmediate(*_holder);
    _holder = nullptr;
    // Starts only when the whole tree exists. Reading fields while building would reject
    // references to objects that come later in the file.
    for (const Pending& p : _pending) {
      if (!ReadFields(p)) return false;
    }
    return true;
  }

  // The first segment is matched among the scene's roots and the rest below it: "Dam/Step1" finds
  // the root Dam, then its child Step1. Objects that came from nested templates can be found too,
  // since their copies live in this scene.
  GameObject* FindObject(std::string_view path) override {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    std::vector<GameObject*> roots;
    _prefab.scene().GetRootGameObjects(roots);
    // Keeps the temporary holder from being found as if the file had declared it.
    std::erase(roots, _holder);
    GameObject* root = FindNamed(roots, path.substr(0, slash), [](GameObject* g) { return g; });
    return slash == std::string_view::npos ? root : FindBelow(root, path.substr(slash + 1));
  }

  const std::string& Error() const { return _error; }

 private:
  // A component whose fields wait for the second pass. The component pointer does not own; the
  // component belongs to its object.
  struct Pending {
    Component* component;
    const ComponentDescription* description;
    JsonView fields;
    std::string where;
  };

  // Always returns false, so callers can return it directly. Only the first message is kept, in
  // the form "Scenes/Dam.json: Dam/Step1: message", without the middle part when where is empty.
  bool Refuse(const std::string& where, const std::string& message) {
    if (_error.empty()) _error = _file + ": " + (where.empty() ? "" : where + ": ") + message;
    return false;
  }

  // Turns a misspelt member into an error; otherwise it would be ignored without notice.
  bool OnlyKnown(JsonView object, std::initializer_list<std::string_view> known, const std::string& where) {
    const auto key = object.UnknownKey(known);
    return !key || Refuse(where, "unknown member \"" + std::string(*key) + "\"");
  }

  bool BuildObject(JsonView entry, Transform* parent, const std::string& parentPath) {
    if (!entry.IsObject()) return Refuse(parentPath, "expected an object, found " + entry.Describe());
    std::string name = "GameObject";
    if (const JsonView n = entry.Member("name"); !n.IsMissing() && !n.GetString(name)) {
      return Refuse(parentPath, "an object's name must be a string, found " + n.Describe());
    }
    // Used in messages only. It carries no sibling index, so two siblings of the same name are
    // reported alike.
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    const JsonView prefabPath = entry.Member("prefab");
    GameObject* object = nullptr;
    if (prefabPath.IsMissing()) {
      // "overrides" is not in this list, so it is refused on an object without a template.
      if (!OnlyKnown(entry, {"name", "tag", "layer", "active", "transform", "components", "children"}, where)) {
        return false;
      }
      object = GameObject::CreateIn(_prefab.scene(), name, parent);
    } else {
      if (!OnlyKnown(entry,
                     {"prefab", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"},
                     where)) {
        return false;
      }
      object = BuildInstance(prefabPath, parent, where);
      if (!object) return false;
      // Set only when the entry gives a name; otherwise the default "GameObject" would replace the
      // name the copy already has.
      if (!entry.Member("name").IsMissing()) object->SetName(name);
    }
    if (!ReadHeader(entry, *object, where)) return false;
    if (!AddComponents(entry.Member("components"), *object, where)) return false;
    // Runs before the entry's children are added, so an override's path can reach only objects
    // that came with the template.
    if (!ReadOverrides(entry.Member("overrides"), *object, where)) return false;
    const JsonView children = entry.Member("children");
    if (!children.IsMissing() && !children.IsArray()) return Refuse(where, "\"children\" must be a list");
    for (size_t i = 0; i < children.Size(); ++i) {
      if (!BuildObject(children[i], object->transform(), where)) return false;
    }
    return true;
  }

  // Gives a copy of the template's first root, or null with the error already recorded.
  GameObject* BuildInstance(JsonView prefabPath, Transform* parent, const std::string& where) {
    std::string path;
    if (!prefabPath.GetString(path)) {
      Refuse(where, "\"prefab\" must be a resource path, found " + prefabPath.Describe());
      return nullptr;
    }
    // May start another FileReader for the nested file before returning. A file that contains
    // itself, directly or through others, gets null here because Resources refuses the inner load.
    const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
    if (!prefab || !prefab->Root()) {
      Refuse(where, "no template at \"" + path + "\"");
      return nullptr;
    }
    _used.push_back(prefab);
    if (parent) return Instantiate(*prefab->Root(), parent);
    // A copy lands in its parent's scene: park it under a holder in this one, then make it a root.
    if (!_holder) _holder = GameObject::CreateIn(_prefab.scene(), "holder");
    GameObject* copy = Instantiate(*prefab->Root(), _holder->transform());
    copy->transform()->SetParent(nullptr, false);
    return copy;
  }

  // Applies only the members that are present, so a template's copy keeps its own tag, layer,
  // transform and active state for the rest.
  bool ReadHeader(JsonView entry, GameObject& object, const std::string& where) {
    if (const JsonView tag = entry.Member("tag"); !tag.IsMissing()) {
      std::string text;
      if (!tag.GetString(text)) return Refuse(where, "\"tag\" must be a string, found " + tag.Describe());
      object.SetTag(text);
    }
    if (const JsonView layer = entry.Member("layer"); !layer.IsMissing()) {
      int64_t number = -1;
      if (const std::string* name = layer.StringPtr()) {
        // A negative result means the name is unknown. Layers given as numbers must lie in 0 to
        // 31.
        number = LayerMask::NameToLayer(*name);
        if (number < 0) return Refuse(where, "no layer is named \"" + *name + "\"");
      } else if (!layer.GetInt(number) || number < 0 || number > 31) {
        return Refuse(where, "\"layer\" must be a layer name or 0 to 31, found " + layer.Describe());
      }
      object.SetLayer(static_cast<int>(number));
    }
    if (const JsonView transform = entry.Member("transform"); !transform.IsMissing()) {
      if (!transform.IsObject()) return Refuse(where, "\"transform\" must be an object");
      if (!OnlyKnown(transform, {"position", "rotation", "scale"}, where + ": transform")) return false;
      // Starts from the current values, so an entry with only "position" leaves the rotation and
      // scale of a template's copy unchanged.
      Vector3 position = object.transform()->localPosition(), scale = object.transform()->localScale();
      Quaternion rotation = object.transform()->localRotation();
      if (!ReadPart(transform, "position", position, where) || !ReadPart(transform, "rotation", rotation, where) ||
          !ReadPart(transform, "scale", scale, where)) {
        return false;
      }
      object.transform()->SetLocalPosition(position);
      object.transform()->SetLocalRotation(rotation);
      object.transform()->SetLocalScale(scale);
    }
    if (const JsonView active = entry.Member("active"); !active.IsMissing()) {
      bool value = true;
      if (!active.GetBool(value)) return Refuse(where, "\"active\" must be true or false, found " + active.Describe());
      object.SetActive(value);
    }
    return true;
  }

  // A missing part succeeds and leaves value alone. fieldPath is set for the read so that a
  // message begins with, for example, "field transform.position:", and is cleared afterwards so
  // that it does not leak into later ones.
  template <class V>
  bool ReadPart(JsonView transform, const char* key, V& value, const std::string& where) {
    const JsonView j = transform.Member(key);
    if (j.IsMissing()) return true;
    fieldPath = std::string("transform.") + key;
    // Fail keeps the first message it gets, so an old one would hide the new.
    error.clear();
    const bool ok = scene_fields::Read(j, value, *this);
    fieldPath.clear();
    return ok || Refuse(where, error);
  }

  bool AddComponents(JsonView list, GameObject& object, const std::string& where) {
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return Refuse(where, "\"components\" must be a list");
    for (size_t i = 0; i < list.Size(); ++i) {
      const JsonView entry = list[i];
      std::string type;
      if (!entry.IsObject() || !entry.Member("type").GetString(type)) {
        return Refuse(where, "a component must be an object with a \"type\", found " + entry.Describe());
      }
      if (!OnlyKnown(entry, {"type", "enabled", "fields"}, where + ": component " + type)) return false;
      const ComponentDescription* description = ComponentRegistry::Find(type);
      if (!description) return Refuse(where, "unknown component type \"" + type + "\"");
      // create() returns a raw pointer that the unique_ptr takes over and hands to the object. The
      // type is passed separately because the pointer's static type is just Component.
      Component* component = object.AddComponent(std::unique_ptr<Component>(description->create()), *description->type);
      if (const JsonView enabled = entry.Member("enabled"); !enabled.IsMissing()) {
        bool value = true;
        if (!enabled.GetBool(value)) return Refuse(where + ": component " + type, "\"enabled\" must be true or false");
        component->SetEnabled(value);
      }
      // Queued even without "fields"; ReadFields skips those.
      _pending.push_back({component, description, entry.Member("fields"), where});
    }
    return true;
  }

  // Overrides create nothing: they find a component that already exists and queue its new field
  // values in the same list as added components. Fields they do not mention keep the value from
  // the template.
  bool ReadOverrides(JsonView list, GameObject& instance, const std::string& where) {
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return Refuse(where, "\"overrides\" must be a list");
    for (size_t i = 0; i < list.Size(); ++i) {
      const JsonView entry = list[i];
      std::string path, type;
      if (!entry.IsObject() || !entry.Member("type").GetString(type)) {
        return Refuse(where, "an override must be an object with a \"type\", found " + entry.Describe());
      }
      if (!OnlyKnown(entry, {"object", "type", "fields"}, where + ": override of " + type)) return false;
      if (const JsonView p = entry.Member("object"); !p.IsMissing() && !p.GetString(path)) {
        return Refuse(where, "an override's \"object\" must be a path, found " + p.Describe());
      }
      // The path starts below the instance and leaves out its own name: "Step1/Site" is a
      // grandchild, and no path means the instance itself.
      GameObject* target = path.empty() ? &instance : FindBelow(&instance, path);
      const std::string targetWhere = path.empty() ? where : where + "/" + path;
      if (!target) return Refuse(where, "the override's object \"" + path + "\" is not in the instance");
      Component* component = FindComponentOfType(*target, type);
      if (!component) return Refuse(targetWhere, "no component " + type + " to override");
      _pending.push_back({component, ComponentRegistry::Find(component->Type()), entry.Member("fields"), targetWhere});
    }
    return true;
  }

  // Writes the listed fields into the component, stopping at the first that is unknown or
  // unreadable. Fields that are not listed keep their present value.
  bool ReadFields(const Pending& p) {
    const std::string where = p.where + ": component " + p.description->type->name;
    if (p.fields.IsMissing()) return true;
    if (!p.fields.IsObject()) return Refuse(where, "\"fields\" must be an object, found " + p.fields.Describe());
    for (size_t i = 0; i < p.fields.Size(); ++i) {
      const std::string name(p.fields.KeyAt(i));
      const FieldDescription* field = p.description->FindField(name);
      if (!field) return Refuse(where, "unknown field \"" + name + "\"");
      // Both must be set up before each read: the path names the field in a message, and a
      // leftover error would block a new one.
      fieldPath = name;
      error.clear();
      if (!field->read(*p.component, p.fields.ValueAt(i), *this)) return Refuse(where, error);
    }
    fieldPath.clear();
    return true;
  }

  // Not owned. The caller's shared_ptr must outlive the reader.
  Prefab& _prefab;
  std::string _file;
  std::string _error;
  // Null until a template is first placed at the root of the file, then reused for further ones.
  GameObject* _holder = nullptr;
  std::vector<Pending> _pending;
  std::vector<std::shared_ptr<Prefab>> _used;  // nested templates stay loaded while this one is read
};

}  // namespace

// Works on text alone and leaves logging to the caller. The document stays in scope for the whole
// read, as the queued fields are views used in the second pass.
std::shared_ptr<Prefab> SceneReader::Read(std::string_view text, const std::string& path, std::string& error) {
  // Only labels messages; no file is opened under this name.
  const std::string fileName = path + ".json";
  JsonDocument document;
  if (!document.Parse(text, error)) {
    error = fileName + ": " + error;
    return nullptr;
  }
  auto prefab = std::make_shared<Prefab>(path);
  FileReader reader(*prefab, fileName);
  if (!reader.ReadFile(document.Root())) {
    error = reader.Error();
    return nullptr;  // the half-built template goes with it
  }
  return prefab;
}

// The one place where a refused file is logged. Null is not cached by Resources, so a corrected
// file can be loaded by asking again.
std::shared_ptr<Prefab> Prefab::LoadFile(const AssetFile& file) {
  std::ifstream in(file.file, std::ios::binary);
  if (!in) {
    Log::Error(LOG, "cannot read " + file.file);
    return nullptr;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  auto prefab = SceneReader::Read(text, file.path, error);
  if (!prefab) Log::Error(LOG, "refused " + error);
  return prefab;
}

bool SceneReader::LoadScene(std::string_view path) {
  std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  // Returns before World is touched, so a scene that cannot be read does not replace the current
  // one.
  if (!prefab) {
    Log::Error(LOG, "no scene at \"" + std::string(path) + "\"");
    return false;
  }
  // These pointers belong to the template, so prefab must be held until the copy is made.
  std::vector<GameObject*> roots;
  prefab->scene().GetRootGameObjects(roots);
  // One copy of all roots, so that references between them (a camera rig to its beaver, a
  // button to a component elsewhere) point into the loaded scene, not into the template.
  World::Current().LoadScene(std::string(path), [&](Scene&) { InstantiateRoots(roots); });
  // The scene now lives in its copy: the template, and whatever only it used, need not stay.
  roots.clear();
  // Must come before the unload. While this pointer exists the use count is at least 2, and
  // UnloadUnused frees only what the cache alone holds.
  prefab.reset();
  Resources::UnloadUnusedAssets();
  return true;
}

}  // namespace engine
