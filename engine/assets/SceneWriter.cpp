/*
 * Writes a tree of objects as scene JSON, depth first and in sibling order. An object marked as an
 * instance becomes a template path plus the fields that differ, found by walking it and the
 * template side by side. A failure is recorded and the walk may go on, but the text is handed over
 * only if no error was recorded. Writing to disk starts after the text is complete and goes
 * through a temporary file.
 */
#include "engine/assets/SceneWriter.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"

namespace engine {

namespace {

class FileWriter : public SceneWriteContext {
 public:
  FileWriter(const std::vector<const GameObject*>& roots,
             const std::map<const GameObject*, std::shared_ptr<Prefab>>& instances)
      : _roots(roots), _instances(instances), _out(2) {}

  bool Write(std::string& text) {
    _out.BeginObject();
    _out.Key("objects");
    _out.BeginArray();
    for (const GameObject* root : _roots) WriteObject(*root);
    _out.EndArray();
    _out.EndObject();
    if (!error.empty()) return false;
    text = _out.Take();
    text += '\n';
    return true;
  }

  // Climbs from the object to its root and joins the segments in reverse, so Hand, Arm, Rig
  // becomes "Rig/Arm/Hand". It fails, leaving path as it was, if a name on the way cannot be a
  // segment or the top object is not in _roots.
  bool PathOf(const GameObject& object, std::string& path) override {
    std::vector<std::string> segments;
    for (const GameObject* o = &object; o; o = Parent(*o)) {
      // _compareRoot is null except inside Text, so this never matches while real output is
      // written.
      if (o == _compareRoot) {
        segments.push_back(".");  // compared inside an instance: relative to its root
        break;
      }
      std::string segment;
      if (!Segment(*o, Parent(*o), segment)) return false;
      segments.push_back(std::move(segment));
    }
    path.clear();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return true;
  }

 private:
  static const GameObject* Parent(const GameObject& o) {
    const Transform* parent = o.transform()->parent();
    return parent ? parent->gameObject() : nullptr;
  }

  // The name of an object among its siblings ("Site", or "Site[1]" for the second one so named).
  bool Segment(const GameObject& o, const GameObject* parent, std::string& segment) const {
    // A slash separates segments and a bracket opens an index in the reader, so a name holding
    // either could not be relied on to lead back to its object.
    if (o.name().find_first_of("/[") != std::string::npos) return false;
    int index = 0;
    bool found = false;
    // Counts the same-named siblings that come before the object: for the last of Site, Rock, Site
    // that is 1, giving "Site[1]". FindNamed in the reader counts down in the same order, so the
    // two must change together.
    auto visit = [&](const GameObject* sibling) {
      if (sibling == &o) {
        found = true;
      } else if (!found && sibling->name() == o.name()) {
        ++index;
      }
    };
    if (parent) {
      for (const Transform* t : parent->transform()->children()) visit(t->gameObject());
    } else {
      // Roots are counted in the list being written, because that is their order in the file; an
      // object outside the list is not found.
      for (const GameObject* root : _roots) visit(root);
    }
    if (!found) return false;
    segment = index == 0 ? o.name() : o.name() + "[" + std::to_string(index) + "]";
    return true;
  }

  void Fail(const GameObject& object, const std::string& message) {
    std::string path;
    if (!PathOf(object, path)) path = object.name();
    if (error.empty()) error = path + ": " + message;
  }

  void WriteHeader(const GameObject& object) {
    _out.Key("name");
    _out.String(object.name());
    if (object.tag() != "Untagged") {
      _out.Key("tag");
      _out.String(object.tag());
    }
    if (object.layer() != 0) {
      _out.Key("layer");
      const std::string& name = LayerMask::LayerToName(object.layer());
      if (name.empty()) {
        _out.Int(object.layer());
      } else {
        _out.String(name);
      }
    }
    if (!object.activeSelf()) {
      _out.Key("active");
      _out.Bool(false);
    }
    const Transform& t = *object.transform();
    const bool moved = !(t.localPosition() == Vector3::Zero());
    // For unit quaternions the dot product with identity is the cosine of half the angle, so this
    // tolerance ignores turns under roughly 0.05 degrees, such as rounding leaves behind.
    const bool turned = Quaternion::Dot(t.localRotation(), Quaternion::Identity()) < 1.0f - 1e-7f;
    const bool scaled = !(t.localScale() == Vector3::One());
    if (!moved && !turned && !scaled) return;
    _out.Key("transform");
    _out.BeginObject();
    if (moved) {
      _out.Key("position");
      scene_fields::Write(_out, t.localPosition(), *this);
    }
    if (turned) {
      _out.Key("rotation");
      scene_fields::Write(_out, t.localRotation(), *this);
    }
    if (scaled) {
      _out.Key("scale");
      scene_fields::Write(_out, t.localScale(), *this);
    }
    _out.EndObject();
  }

  // Null means the failure is already recorded, so callers just return and the write as a whole
  // fails.
  const ComponentDescription* Describe(const GameObject& object, const Component& c) {
    const ComponentDescription* d = ComponentRegistry::Find(c.Type());
    if (!d) Fail(object, "component " + c.Type().name + " is not registered");
    return d;
  }

  // With a template, only the fields that differ from it.
  void WriteFields(const Component& c, const ComponentDescription& d, const Component* templateOf = nullptr,
                   const GameObject* instanceRoot = nullptr, const GameObject* templateRoot = nullptr) {
    _out.Key("fields");
    _out.BeginObject();
    for (const FieldDescription& field : d.fields) {
      if (templateOf && Text(field, c, instanceRoot) == Text(field, *templateOf, templateRoot)) continue;
      fieldPath = field.name;
      _out.Key(field.name);
      // The object's path is put in front only if this very write raised the error; an earlier
      // message already has its path and would gain a second.
      const bool hadError = !error.empty();
      field.write(c, _out, *this);
      if (!hadError && !error.empty()) {
        std::string where;
        if (!PathOf(*c.gameObject(), where)) where = c.gameObject()->name();
        error = where + ": " + error;
      }
    }
    fieldPath.clear();
    _out.EndObject();
  }

  // A field's text for comparing an instance with its template, references taken relative to
  // the instance's (or the template's) root.
  std::string Text(const FieldDescription& field, const Component& c, const GameObject* root) {
    // A writer of its own keeps _out untouched. A reference to Model gives "./Model" on both
    // sides, though the instance and the template have different roots. _compareRoot must be reset
    // afterwards, or the real output would hold such relative paths.
    JsonWriter scratch;
    const std::string saved = error;
    _compareRoot = root;
    field.write(c, scratch, *this);
    _compareRoot = nullptr;
    error = saved;  // only comparing: a real failure is reported when the field is written
    return scratch.Take();
  }

  void WriteComponent(const GameObject& object, const Component& c) {
    const ComponentDescription* d = Describe(object, c);
    if (!d) return;
    _out.BeginObject();
    _out.Key("type");
    _out.String(d->type->name);
    if (!c.enabled()) {
      _out.Key("enabled");
      _out.Bool(false);
    }
    if (!d->fields.empty()) WriteFields(c, *d);
    _out.EndObject();
  }

  void WriteObject(const GameObject& object) {
    // Checked first, for roots and children alike, so a marked object inside a plain one is also
    // written as an instance, and its children are not listed.
    if (auto it = _instances.find(&object); it != _instances.end()) {
      WriteInstance(object, *it->second);
      return;
    }
    _out.BeginObject();
    WriteHeader(object);
    const auto& components = object.Components();
    // The loop skips component 0, so a size of 1 leaves nothing to list. WriteOverrides starts at
    // 1 too.
    if (components.size() > 1) {
      _out.Key("components");
      _out.BeginArray();
      for (size_t i = 1; i < components.size(); ++i) {
        if (!components[i]->IsDestroyed()) WriteComponent(object, *components[i]);
      }
      _out.EndArray();
    }
    WriteChildren(object.transform()->children());
    _out.EndObject();
  }

  void WriteChildren(const std::vector<Transform*>& children) {
    if (children.empty()) return;
    _out.Key("children");
    _out.BeginArray();
    for (const Transform* child : children) WriteObject(*child->gameObject());
    _out.EndArray();
  }

  void WriteInstance(const GameObject& object, const Prefab& prefab) {
    _out.BeginObject();
    _out.Key("prefab");
    _out.String(prefab.path());
    WriteHeader(object);
    _out.Key("overrides");
    _out.BeginArray();
    // object goes in twice: as the object being compared, which changes as the walk descends, and
    // as the fixed root for relative references.
    WriteOverrides(object, *prefab.Root(), "", object, prefab);
    _out.EndArray();
    _out.EndObject();
  }

  // Pairs the instance with its template by position, child by child and component by component.
  // An override entry carries only field values, so the other differences checked here are
  // failures.
  void WriteOverrides(const GameObject& object, const GameObject& original, const std::string& path,
                      const GameObject& instance, const Prefab& prefab) {
    const std::string shape = "differs in shape from its template " + prefab.path() + "; write it unpacked";
    const auto& mine = object.Components();
    const auto& theirs = original.Components();
    if (mine.size() != theirs.size() || object.transform()->childCount() != original.transform()->childCount()) {
      Fail(object, shape);
      return;
    }
    // The instance's own root, with an empty path, is exempt because WriteHeader has already dealt
    // with these values.
    if (!path.empty() && (object.name() != original.name() || object.activeSelf() != original.activeSelf() ||
                          object.tag() != original.tag() || object.layer() != original.layer() ||
                          !(object.transform()->localPosition() == original.transform()->localPosition()) ||
                          !(object.transform()->localScale() == original.transform()->localScale()) ||
                          !(object.transform()->localRotation() == original.transform()->localRotation()))) {
      Fail(object, shape);
      return;
    }
    for (size_t i = 1; i < mine.size(); ++i) {
      // Compares addresses, which relies on there being one type object for each component type.
      if (&mine[i]->Type() != &theirs[i]->Type()) {
        Fail(object, shape);
        return;
      }
      const ComponentDescription* d = Describe(object, *mine[i]);
      if (!d) return;
      // Looks before writing, so that a component without differences gets no entry; WriteFields
      // then compares again to pick the fields.
      bool differs = false;
      for (const FieldDescription& field : d->fields) {
        differs = differs || Text(field, *mine[i], &instance) != Text(field, *theirs[i], prefab.Root());
      }
      if (!differs) continue;
      _out.BeginObject();
      if (!path.empty()) {
        _out.Key("object");
        _out.String(path);
      }
      _out.Key("type");
      _out.String(d->type->name);
      WriteFields(*mine[i], *d, theirs[i], &instance, prefab.Root());
      _out.EndObject();
    }
    for (int i = 0; i < object.transform()->childCount(); ++i) {
      const GameObject& child = *object.transform()->GetChild(i)->gameObject();
      std::string segment;
      if (!Segment(child, &object, segment)) {
        Fail(child, "its name cannot be written as a path");
        return;
      }
      // path grows as the walk descends: empty for the root, then "Model", then "Model/Leaf[1]",
      // the form that FindBelow follows in the reader.
      WriteOverrides(child, *original.transform()->GetChild(i)->gameObject(),
                     path.empty() ? segment : path + "/" + segment, instance, prefab);
    }
  }

  const std::vector<const GameObject*>& _roots;
  const std::map<const GameObject*, std::shared_ptr<Prefab>>& _instances;
  JsonWriter _out;
  const GameObject* _compareRoot = nullptr;
};

}  // namespace

// The address is the key, so the object must stay alive until it is written, and marking it again
// replaces the template. The shared pointer keeps the template loaded as long as this writer holds
// it.
void SceneWriter::MarkInstance(const GameObject& object, std::shared_ptr<Prefab> prefab) {
  _instances[&object] = std::move(prefab);
}

bool SceneWriter::Write(const std::vector<const GameObject*>& roots, std::string& text, std::string& error) const {
  FileWriter writer(roots, _instances);
  if (writer.Write(text)) return true;
  error = writer.error;
  return false;
}

bool SceneWriter::WriteFile(const std::vector<const GameObject*>& roots, const std::string& file,
                            std::string& error) const {
  std::string text;
  if (!Write(roots, text, error)) return false;
  std::error_code ec;
  const auto dir = std::filesystem::path(file).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // Written beside and renamed, so that a failed write never leaves half a file.
  const std::string temporary = file + ".tmp";
  {
    // The enclosing block closes the stream before the rename, which on Windows can fail for an
    // open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings out errors still hidden by the buffer, such as a full disk. A failed open
    // shows up here too, as the stream stays in its failed state.
    if (!out.flush()) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot write " + file + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
