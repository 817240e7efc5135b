/*
 * Converts between a Material and its JSON text. Read fills a fresh material from the members
 * present, so absent ones keep Material's defaults; the first failed check puts a message in error
 * and returns null, and the partly filled material is discarded. Reader carries the source name
 * and the error string through those checks. Write puts out the full set of members, naming
 * textures by resource path, so that Read can load them again.
 */
#include "engine/render/MaterialFile.h"

#include <initializer_list>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/services/JsonDocument.h"
#include "engine/services/JsonWriter.h"

namespace engine {

namespace {

// Holds references to Read's arguments, so it must not outlive that call.
struct Reader {
  const std::string& where;
  std::string& error;

  // Returns false in every case, so a check can be written as "passed || Fail(...)" and handed
  // straight back to the caller.
  bool Fail(const std::string& member, const std::string& message) {
    error = where + ": " + member + ": " + message;
    return false;
  }
  bool OnlyKnown(JsonView object, const std::string& member, std::initializer_list<std::string_view> known) {
    const auto key = object.UnknownKey(known);
    return !key || Fail(member, "unknown member \"" + std::string(*key) + "\"");
  }
  // The size is checked before anything is stored, so out needs room for maxCount floats and no
  // more. Only the elements present are written: entries past a shorter list keep what the caller
  // put there. A wrong element halfway leaves the earlier ones already stored.
  bool Floats(JsonView j, const std::string& member, float* out, size_t minCount, size_t maxCount) {
    if (!j.IsArray() || j.Size() < minCount || j.Size() > maxCount) {
      return Fail(member, "expected a list of " + std::to_string(minCount) +
                              (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers, found " +
                              j.Describe());
    }
    for (size_t i = 0; i < j.Size(); ++i) {
      double d;
      if (!j[i].GetDouble(d)) return Fail(member, "expected numbers, found " + j[i].Describe());
      out[i] = static_cast<float>(d);
    }
    return true;
  }
  // Leaves value alone when the member is absent.
  bool Flag(JsonView object, const char* name, bool& value) {
    const JsonView j = object.Member(name);
    if (j.IsMissing()) return true;
    return j.GetBool(value) || Fail(name, "expected true or false, found " + j.Describe());
  }
  // Reads into a local pair first, so value changes only when both numbers are good. The member
  // prefix makes messages point at the entry, as in "textures[0].offset".
  bool Vec2(JsonView object, const char* name, const std::string& member, Vector2& value) {
    const JsonView j = object.Member(name);
    if (j.IsMissing()) return true;
    float f[2];
    if (!Floats(j, member + "." + name, f, 2, 2)) return false;
    value = {f[0], f[1]};
    return true;
  }
};

// Writes exactly two numbers, the only count that Reader::Vec2 accepts.
void WriteVector2(JsonWriter& w, Vector2 v) {
  w.BeginArray();
  w.Float(v.x);
  w.Float(v.y);
  w.EndArray();
}

}  // namespace

std::shared_ptr<Material> MaterialFile::Read(std::string_view text, const std::string& where, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) {
    // The parser's own message is kept and the source name put in front of it.
    error = where + ": " + error;
    return nullptr;
  }
  Reader r{where, error};
  const JsonView root = document.Root();
  if (!root.IsObject()) {
    r.Fail("material", "expected an object, found " + root.Describe());
    return nullptr;
  }
  if (!r.OnlyKnown(root, "material",
                   {"color", "transparent", "unlit", "flatShading", "castShadows", "doubleSided", "waves", "variation",
                    "textures"})) {
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  if (const JsonView c = root.Member("color"); !c.IsMissing()) {
    // Alpha starts at 1, so a colour of three numbers comes out opaque.
    float f[4] = {0, 0, 0, 1};
    if (!r.Floats(c, "color", f, 3, 4)) return nullptr;
    material->_color = {f[0], f[1], f[2], f[3]};
  }
  // Evaluation stops at the first flag that fails, so error names that one.
  if (!r.Flag(root, "transparent", material->_transparent) || !r.Flag(root, "unlit", material->_unlit) ||
      !r.Flag(root, "flatShading", material->_flatShading) || !r.Flag(root, "castShadows", material->_castShadows) ||
      !r.Flag(root, "doubleSided", material->_doubleSided) || !r.Flag(root, "waves", material->_waves)) {
    return nullptr;
  }
  if (const JsonView v = root.Member("variation"); !v.IsMissing()) {
    double d;
    // GetDouble comes first, so the range is tested only on a value that was read.
    if (!v.GetDouble(d) || d < 0.0 || d > 1.0) {
      r.Fail("variation", "expected a number from 0 to 1, found " + v.Describe());
      return nullptr;
    }
    material->_variation = static_cast<float>(d);
  }
  const JsonView textures = root.Member("textures");
  if (!textures.IsMissing() && !textures.IsArray()) {
    r.Fail("textures", "expected a list, found " + textures.Describe());
    return nullptr;
  }
  // With no "textures" member the loop makes no passes and the material stays plain colour.
  for (size_t i = 0; !textures.IsMissing() && i < textures.Size(); ++i) {
    const JsonView t = textures[i];
    const std::string member = "textures[" + std::to_string(i) + "]";
    if (!t.IsObject()) {
      r.Fail(member, "expected an object, found " + t.Describe());
      return nullptr;
    }
    if (!r.OnlyKnown(t, member, {"property", "texture", "offset", "scale"})) return nullptr;
    std::string property;
    if (!t.Member("property").GetString(property) || property.empty()) {
      r.Fail(member, "needs a \"property\" name such as \"_MainTex\"");
      return nullptr;
    }
    // The slot is made even when no texture follows, so an entry with a null or absent texture
    // still keeps its name, offset and scale.
    Material::TextureSlot& slot = material->FindOrAdd(property);
    if (const JsonView path = t.Member("texture"); !path.IsMissing() && !path.IsNull()) {
      const std::string* p = path.StringPtr();
      if (!p) {
        r.Fail(member + ".texture", "expected null or a resource path, found " + path.Describe());
        return nullptr;
      }
      slot.texture = Resources::Load<Texture>(*p);
      if (!slot.texture) {
        r.Fail(member + ".texture", "no texture at \"" + *p + "\"");
        return nullptr;
      }
    }
    if (!r.Vec2(t, "offset", member, slot.offset) || !r.Vec2(t, "scale", member, slot.scale)) return nullptr;
  }
  return material;
}

// text is assigned only at the very end, so a failure partway leaves the caller's string as it
// was. error is touched only on failure.
bool MaterialFile::Write(const Material& material, std::string& text, std::string& error) {
  JsonWriter w(2);
  w.BeginObject();
  w.Key("color");
  w.BeginArray();
  // All four numbers are written, alpha included, although Read also takes three.
  for (float f : {material._color.r, material._color.g, material._color.b, material._color.a}) w.Float(f);
  w.EndArray();
  w.Key("transparent");
  w.Bool(material._transparent);
  w.Key("unlit");
  w.Bool(material._unlit);
  w.Key("flatShading");
  w.Bool(material._flatShading);
  w.Key("castShadows");
  w.Bool(material._castShadows);
  w.Key("doubleSided");
  w.Bool(material._doubleSided);
  w.Key("waves");
  w.Bool(material._waves);
  w.Key("variation");
  w.Float(material._variation);
  w.Key("textures");
  w.BeginArray();
  for (const Material::TextureSlot& slot : material._textures) {
    w.BeginObject();
    w.Key("property");
    w.String(slot.name);
    w.Key("texture");
    // An empty slot is written as null, which Read accepts, so its placement survives a save and
    // load.
    if (!slot.texture) {
      w.Null();
    } else {
      const std::string path = Resources::PathOf(slot.texture.get());
      if (path.empty()) {
        error = "material texture \"" + slot.name + "\" was not loaded by path, so a file cannot name it";
        return false;
      }
      w.String(path);
    }
    w.Key("offset");
    WriteVector2(w, slot.offset);
    w.Key("scale");
    WriteVector2(w, slot.scale);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  text = w.Take();
  return true;
}

}  // namespace engine
