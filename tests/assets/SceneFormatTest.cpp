/*
 * Exercises the JSON scene format from end to end: text assets are loaded as prefabs, copied into
 * the world, written back out and loaded as the active scene. SetUp registers the enum names and
 * component types first, because the files refer to both by name. Holder points at Partner through
 * object paths, so a test can follow a reference and see which copy it reached. Ordered components
 * append to the shared g_awakes list, which shows the order in which a loaded scene wakes.
 */
#include <memory>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneReader.h"
#include "engine/assets/SceneWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The order of the names matters: TREE gives a drop's kind as the number 2 and expects Gold, so
// reordering them changes what that text means.
enum class Kind { Wood, Stone, Gold };

// A plain struct nested in a component field. JsonFields hands each key and member to the visitor
// by reference. Keys may be left out: the refusal test gives its first drop only an amount, and
// the error is expected at the second drop.
struct Drop {
  Kind kind = Kind::Wood;
  int amount = 1;
  Ref<GameObject> spawnAt;
  template <class F>
  void JsonFields(F& f) {
    f("kind", kind);
    f("amount", amount);
    f("spawnAt", spawnAt);
  }
};

// The target of references and events. Its two counters show whether a call arrived and on which
// copy.
class Partner : public Component {
 public:
  static void Describe(ComponentFields<Partner>& f) {
    // The strings are the names used in files, so they stay fixed even if the private member is
    // renamed. Methods listed here can be named by a persistent listener; one that is not listed,
    // such as Run, is refused.
    f.Field("strength", &Partner::_strength).Method("Hit", &Partner::Hit).Method("Ping", &Partner::Ping);
  }
  // The strength is read at the time of the call, so a strength overridden in a file shows in the
  // sum: with strength 3, Hit(1) adds 3.
  void Hit(int damage) { received += damage * _strength; }
  void Ping() { ++pings; }
  int received = 0;
  int pings = 0;

 private:
  int _strength = 1;
};

// Gathers references, numbers, text, an enum, vectors, lists, assets and an event in one
// component, so that a single object in a file exercises all these conversions.
class Holder : public Component {
 public:
  static void Describe(ComponentFields<Holder>& f) {
    f.Field("partner", &Holder::partner)
        .Field("speed", &Holder::_speed)
        .Field("label", &Holder::_label)
        .Field("kind", &Holder::kind)
        .Field("offset", &Holder::offset)
        .Field("turn", &Holder::turn)
        .Field("tint", &Holder::tint)
        .Field("targets", &Holder::targets)
        .Field("drops", &Holder::drops)
        .Field("config", &Holder::config)
        .Field("spawn", &Holder::spawn)
        .Field("onHit", &Holder::onHit);
  }
  Ref<Partner> partner;
  Kind kind = Kind::Wood;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  std::vector<Ref<GameObject>> targets;
  std::vector<Drop> drops;
  // Files name an asset by its path without the extension. The shared pointer keeps the loaded
  // asset alive for as long as this component holds it.
  std::shared_ptr<TextAsset> config;
  std::shared_ptr<Prefab> spawn;
  // Carries one int, yet can bind methods with and without a parameter: Invoke(2) calls Hit(2) and
  // Ping().
  PersistentEvent<int> onHit;
  float speed() const { return _speed; }
  const std::string& label() const { return _label; }

 private:
  float _speed = 1.0f;
  std::string _label;
};

class StrongPartner : public Partner {
 public:
  static void Describe(ComponentFields<StrongPartner>& f) {
    // Include brings in the base's names; strength and Hit can then be used on a StrongPartner in
    // a file, next to its own armour.
    f.Include<Partner>().Field("armour", &StrongPartner::armour);
  }
  int armour = 0;
};

// Lives at namespace scope and so outlasts a single test; SetUp empties it.
std::vector<std::string> g_awakes;

// Each ORDER makes a separate component type, which files name with its argument, as in
// "Ordered<-5>". Lower values are expected to wake first.
template <int ORDER>
class Ordered : public Component {
 public:
  static constexpr int EXECUTION_ORDER = ORDER;

 protected:
  // Records the object and the order together, for example "Root:-5", so one list shows both
  // sorting by order and the sequence within an order.
  void Awake() override { g_awakes.push_back(name() + ":" + std::to_string(ORDER)); }
};

class SceneFormatTest : public AssetsFixture {
 protected:
  void SetUp() override {
    AssetsFixture::SetUp();
    EnumNames<Kind>::Register({{"Wood", Kind::Wood}, {"Stone", Kind::Stone}, {"Gold", Kind::Gold}});
    ComponentRegistry::Register<Partner>();
    ComponentRegistry::Register<Holder>();
    ComponentRegistry::Register<StrongPartner>();
    ComponentRegistry::Register<Ordered<-5>>();
    ComponentRegistry::Register<Ordered<1>>();
    g_awakes.clear();
  }
};

// References are paths that start at the root's name, and null is an empty reference. The turn is
// given in degrees around the axes, the tint may leave out its alpha, and an enum may be a name
// ("Stone") or a number (2). Both listeners sit on Model, which is inactive.
const char* const TREE = R"({"objects": [{
  "name": "Tree", "tag": "Breakable", "layer": 3,
  "components": [{"type": "Holder", "fields": {
    "partner": "Tree/Model", "speed": 2.5, "label": "oak", "kind": "Stone", "offset": [1, 2, 3],
    "turn": [0, 90, 0], "tint": [1, 0.5, 0], "targets": ["Tree/Model", null, "Tree"],
    "drops": [{"kind": 2, "amount": 3, "spawnAt": "Tree/Model"}], "config": "Config/Tree",
    "onHit": [{"target": "Tree/Model", "component": "Partner", "method": "Hit"},
              {"target": "Tree/Model", "component": "Partner", "method": "Ping"}]}}],
  "children": [{"name": "Model", "active": false, "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
                "components": [{"type": "Partner", "fields": {"strength": 10}}]}]
}]})";

TEST_F(SceneFormatTest, APrefabWithInnerReferencesInstantiatesTwiceEachCopyPointingInsideItself) {
  WriteAsset("Prefabs/Tree.json", TREE);
  WriteAsset("Config/Tree.json", R"({"wood":3})");
  const auto prefab = Resources::Load<Prefab>("Prefabs/Tree");
  // Stops the test here on failure, since the lines below dereference the prefab; the collected
  // errors say why it failed.
  ASSERT_TRUE(prefab) << _errors;
  EXPECT_FALSE(prefab->scene().plays());
  const Holder& original = *prefab->GetComponent<Holder>();
  EXPECT_EQ(original.speed(), 2.5f);
  EXPECT_EQ(original.label(), "oak");
  EXPECT_EQ(original.kind, Kind::Stone);
  EXPECT_EQ(original.offset, Vector3(1, 2, 3));
  // Compared with a tolerance because the angle goes through a quaternion and back.
  EXPECT_NEAR(original.turn.EulerAngles().y, 90.0f, 1e-3f);
  // The file gives three numbers; alpha becomes 1.
  EXPECT_EQ(original.tint, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(original.config->text, R"({"wood":3})");
  ASSERT_EQ(original.drops.size(), 1u);
  EXPECT_EQ(original.drops[0].kind, Kind::Gold);
  EXPECT_EQ(prefab->Root()->tag(), "Breakable");
  EXPECT_EQ(prefab->Root()->layer(), 3);
  GameObject* model = prefab->Root()->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(model->transform()->localScale(), Vector3(2, 2, 2));

  // Two copies are needed: a reference left on the template or shared between the copies would
  // then fail in the loop below.
  GameObject* a = Instantiate(*prefab->Root(), Vector3(10, 0, 0), Quaternion::Identity());
  GameObject* b = Instantiate(*prefab->Root(), Vector3(20, 0, 0), Quaternion::Identity());
  for (GameObject* copy : {a, b}) {
    Holder* holder = copy->GetComponent<Holder>();
    Partner* partner = copy->transform()->GetChild(0)->gameObject()->GetComponent<Partner>();
    EXPECT_EQ(holder->partner.Get(), partner);
    EXPECT_EQ(holder->targets[0].Get(), partner->gameObject());
    // The null in the list keeps its place as an empty reference, so the entry after it is still
    // at index 2.
    EXPECT_FALSE(holder->targets[1]);
    EXPECT_EQ(holder->targets[2].Get(), copy);
    EXPECT_EQ(holder->drops[0].spawnAt.Get(), partner->gameObject());
    // With strength 10 this adds 2 * 10 = 20 and one ping. Had both copies been bound to the same
    // Partner, the second pass would find 40.
    holder->onHit.Invoke(2);
    EXPECT_EQ(partner->received, 20);
    EXPECT_EQ(partner->pings, 1);
  }
  EXPECT_EQ(original.partner->received, 0);  // the template never plays
}

// Each case puts one fault on Pile, while Site and its Partner stay valid. The error must name the
// file and the place, and nothing of the valid part may remain.
TEST_F(SceneFormatTest, ABadFileIsRefusedWholeWithItsNameAndTheObjectPath) {
  struct Case {
    const char* components;  // of the object Site/Pile, beside a good Partner on Site
    const char* message;
  };
  // Neighbouring cases separate similar faults: Site/Nowhere does not exist, while Site/Pile
  // exists but has no Partner. List positions in messages count from zero, so drops[1] is the
  // second drop. The onHit case targets the valid Partner on Site, which leaves the method name as
  // its only fault.
  const Case cases[] = {
      {R"([{"type": "Holder", "fields": {"sped": 2}}])", "Site/Pile: component Holder: unknown field \"sped\""},
      {R"([{"type": "Bolder"}])", "Site/Pile: unknown component type \"Bolder\""},
      {R"([{"type": "Holder", "fields": {"speed": "fast"}}])",
       "Site/Pile: component Holder: field speed: expected a number"},
      {R"([{"type": "Holder", "fields": {"kind": "Clay"}}])", "field kind: \"Clay\" is not a name of this enum"},
      {R"([{"type": "Holder", "fields": {"partner": "Site/Nowhere"}}])", "field partner: dangling reference"},
      {R"([{"type": "Holder", "fields": {"partner": "Site/Pile"}}])", "has no component of the field's type"},
      {R"([{"type": "Holder", "fields": {"drops": [{"amount": 1}, {"amount": "x"}]}}])", "field drops[1].amount"},
      {R"([{"type": "Holder", "fields": {"spawn": "Prefabs/None"}}])", "field spawn: no asset"},
      {R"([{"type": "Holder", "fields": {"onHit": [{"target": "Site", "component": "Partner", "method": "Run"}]}}])",
       "has no registered method Run"},
      {R"([{"type": "Holder", "colour": 1}])", "component Holder: unknown member \"colour\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new path for each case ensures that the file name found in the errors belongs to this
    // load.
    const std::string path = "Maps/Bad" + std::to_string(n++);
    // The tail closes, in order, Pile, the children list, Site, the objects list and the document,
    // so a case supplies just the component array.
    WriteAsset(path + ".json", std::string(R"({"objects": [{"name": "Site", "components": [{"type": "Partner"}],
        "children": [{"name": "Pile", "components": )") +
                                   c.components + "}]}]}");
    // Without this, a message from an earlier case could satisfy the searches below.
    _errors.clear();
    EXPECT_FALSE(Resources::Load<Prefab>(path)) << c.components;
    EXPECT_NE(_errors.find(path + ".json: "), std::string::npos) << _errors;
    EXPECT_NE(_errors.find(c.message), std::string::npos) << _errors;
  }
  // A refused file leaves neither a cached asset nor a half-built object behind.
  EXPECT_EQ(_engine->GetSystem<Resources>()->CachedCount(), 0);
  EXPECT_EQ(World::Current().ObjectCount(), 0);
}

TEST_F(SceneFormatTest, NestedTemplatesTakeOverridesAndCanBeReferencedInto) {
  WriteAsset("Prefabs/Tree.json", TREE);
  WriteAsset("Config/Tree.json", "{}");
  // An override without "object" applies to the root of the instance, and "Model" is a path below
  // that root. Keeper reaches into the instance through its new name, Big/Model. The nested Tree
  // under Keeper gives no name and so keeps the template's.
  WriteAsset("Maps/Grove.json", R"({"objects": [
    {"prefab": "Prefabs/Tree", "name": "Big", "transform": {"position": [5, 0, 0]},
     "overrides": [{"type": "Holder", "fields": {"speed": 9, "onHit": []}},
                   {"object": "Model", "type": "Partner", "fields": {"strength": 3}}]},
    {"name": "Keeper", "components": [{"type": "Holder", "fields": {"partner": "Big/Model", "spawn": "Prefabs/Tree"}}],
     "children": [{"prefab": "Prefabs/Tree"}]}]})");
  const auto grove = Resources::Load<Prefab>("Maps/Grove");
  ASSERT_TRUE(grove) << _errors;
  ASSERT_EQ(grove->scene().rootCount(), 2);
  GameObject* big = grove->Root();
  EXPECT_EQ(big->name(), "Big");
  EXPECT_EQ(big->transform()->localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(big->GetComponent<Holder>()->speed(), 9.0f);
  EXPECT_EQ(big->GetComponent<Holder>()->label(), "oak");  // not overridden
  // An empty list in an override replaces the template's two listeners rather than adding to them.
  EXPECT_EQ(big->GetComponent<Holder>()->onHit.ListenerCount(), 0);
  Partner* bigPartner = big->transform()->GetChild(0)->gameObject()->GetComponent<Partner>();
  EXPECT_EQ(big->GetComponent<Holder>()->partner.Get(), bigPartner);  // re-pointed into the instance
  GameObject* keeper = grove->scene().GetRoot(1);
  EXPECT_EQ(keeper->GetComponent<Holder>()->partner.Get(), bigPartner);
  // Comparing shared pointers compares addresses, so this holds only if both loads yield the same
  // Prefab object.
  EXPECT_EQ(keeper->GetComponent<Holder>()->spawn, Resources::Load<Prefab>("Prefabs/Tree"));
  EXPECT_EQ(keeper->transform()->GetChild(0)->gameObject()->name(), "Tree");

  Holder* held = keeper->GetComponent<Holder>();
  held->onHit.AddListener([](int) {});  // code listeners are not data
  bigPartner->Hit(1);
  EXPECT_EQ(bigPartner->received, 3);

  // A derived class keeps its base's fields and methods.
  WriteAsset("Prefabs/Strong.json", R"({"objects": [{"name": "S", "components": [
    {"type": "StrongPartner", "fields": {"strength": 4, "armour": 2}},
    {"type": "Holder", "fields": {"onHit": [{"target": "S", "component": "StrongPartner", "method": "Hit"}]}}]}]})");
  const auto strong = Resources::Load<Prefab>("Prefabs/Strong");
  ASSERT_TRUE(strong) << _errors;
  EXPECT_EQ(strong->GetComponent<StrongPartner>()->armour, 2);
  // Hit is declared in Partner but looked up under StrongPartner; 1 * strength 4 gives the 4
  // expected below.
  strong->GetComponent<Holder>()->onHit.Invoke(1);
  EXPECT_EQ(strong->GetComponent<StrongPartner>()->received, 4);

  // A template that contains itself is refused, not followed for ever.
  WriteAsset("Prefabs/Loop.json", R"({"objects": [{"name": "L", "children": [{"prefab": "Prefabs/Loop"}]}]})");
  EXPECT_FALSE(Resources::Load<Prefab>("Prefabs/Loop"));
  EXPECT_NE(_errors.find("contains itself"), std::string::npos) << _errors;
}

// Builds a map in code, writes it, loads the text and compares the result with the original, first
// field by field and then as text.
TEST_F(SceneFormatTest, WrittenObjectsReadBackToTheSameFile) {
  WriteAsset("Prefabs/Tree.json", TREE);
  WriteAsset("Config/Tree.json", "{}");
  const auto tree = Resources::Load<Prefab>("Prefabs/Tree");
  ASSERT_TRUE(tree) << _errors;

  // A generator builds a map in code.
  GameObject* map = GameObject::Create("Map");
  map->SetLayer(5);
  GameObject* site = GameObject::Create("Site", map->transform());
  // Two siblings share a name on purpose. A plain path would be ambiguous, so the second is
  // written as Map/Site[1], counted from zero.
  GameObject* twin = GameObject::Create("Site", map->transform());
  twin->SetActive(false);
  twin->transform()->SetLocalPosition({1.5f, 0.0f, -3.25f});
  Partner* partner = twin->AddComponent<Partner>();
  Holder* holder = site->AddComponent<Holder>();
  holder->partner = partner;
  holder->kind = Kind::Gold;
  holder->targets = {twin, nullptr};
  holder->drops = {Drop{Kind::Stone, 4, twin}};
  holder->spawn = tree;
  // The name is what goes into the file, while the function is what runs in this process. Its cast
  // relies on the target being a Partner.
  holder->onHit.AddPersistentListener(partner, "Hit", [](Component& c, int d) { static_cast<Partner&>(c).Hit(d); });
  holder->SetEnabled(false);
  GameObject* planted = Instantiate(*tree->Root(), map->transform());
  planted->transform()->SetLocalPosition({0, 0, 7});
  planted->GetComponent<Holder>()->kind = Kind::Gold;
  SceneWriter writer;
  // Tells the writer which template this object came from, so that it writes a prefab link and the
  // differences. Here kind is the one overridden field; the new position also has to survive.
  writer.MarkInstance(*planted, tree);

  std::string text, error;
  ASSERT_TRUE(writer.Write({map}, text, error)) << error;
  EXPECT_NE(text.find(R"("partner": "Map/Site[1]")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("prefab": "Prefabs/Tree")"), std::string::npos) << text;
  // An instance writes only what differs from its template; its inner references stay inner.
  EXPECT_NE(text.find(R"("overrides": [
            {
              "type": "Holder",
              "fields": {
                "kind": "Gold"
              }
            }
          ])"),
            std::string::npos)
      << text;

  WriteAsset("Maps/Generated.json", text);
  const auto back = Resources::Load<Prefab>("Maps/Generated");
  ASSERT_TRUE(back) << _errors << text;
  const Transform* copy = back->Root()->transform();
  ASSERT_EQ(copy->childCount(), 3);
  const Holder* readHolder = copy->GetChild(0)->gameObject()->GetComponent<Holder>();
  // The disabled state set on the component in code has to come back from the file.
  EXPECT_FALSE(readHolder->enabled());
  EXPECT_EQ(readHolder->partner.Get(), copy->GetChild(1)->gameObject()->GetComponent<Partner>());
  EXPECT_EQ(readHolder->drops[0].spawnAt.Get(), copy->GetChild(1)->gameObject());
  EXPECT_EQ(copy->GetChild(1)->localPosition(), Vector3(1.5f, 0.0f, -3.25f));
  EXPECT_EQ(copy->GetChild(2)->localPosition(), Vector3(0, 0, 7));
  const Holder* readPlanted = copy->GetChild(2)->gameObject()->GetComponent<Holder>();
  EXPECT_EQ(readPlanted->kind, Kind::Gold);
  EXPECT_EQ(readPlanted->label(), "oak");
  EXPECT_EQ(readPlanted->partner.Get(), copy->GetChild(2)->GetChild(0)->gameObject()->GetComponent<Partner>());
  EXPECT_EQ(back->Root()->layer(), 5);

  std::string again;
  // Neither this writer nor plainOriginal has a marked instance, so both write the planted tree
  // out in full. Equal texts mean that the loaded map and the original hold the same written data.
  SceneWriter plain;
  std::vector<const GameObject*> roots{back->Root()};
  ASSERT_TRUE(plain.Write(roots, again, error)) << error;
  std::string unpacked;
  SceneWriter plainOriginal;
  ASSERT_TRUE(plainOriginal.Write({map}, unpacked, error)) << error;
  EXPECT_EQ(again, unpacked);

  // A reference leaving what is written cannot be written.
  holder->partner = GameObject::Create("Elsewhere")->AddComponent<Partner>();
  EXPECT_FALSE(writer.Write({map}, text, error));
  EXPECT_NE(error.find("Map/Site: field partner: refers to Elsewhere"), std::string::npos) << error;
}

// Covers the order of waking, the replacement of the active scene and the release of templates
// afterwards.
TEST_F(SceneFormatTest, LoadingASceneRunsCreationStepsInExecutionOrder) {
  WriteAsset("Prefabs/Stump.json", R"({"objects": [{"name": "Stump"}]})");
  WriteAsset("Scenes/Main.json", R"({"objects": [
    {"name": "Loader", "components": [{"type": "Ordered<1>"}]},
    {"name": "Root", "components": [{"type": "Ordered<-5>"}], "children": [
      {"name": "Other", "components": [{"type": "Ordered<1>"}, {"type": "Ordered<-5>"}]},
      {"prefab": "Prefabs/Stump"}]}]})");
  // Stands in the scene before loading, to show that loading replaces what was there.
  GameObject::Create("Old");
  ASSERT_TRUE(SceneReader::LoadScene("Scenes/Main")) << _errors;
  // Order comes before position: Loader is first in the file but wakes third, after both -5
  // components. Other lists its 1 before its -5 and still wakes -5 first. Within one order, the
  // sequence follows the file.
  EXPECT_EQ(g_awakes, (std::vector<std::string>{"Root:-5", "Other:-5", "Loader:1", "Other:1"}));
  EXPECT_EQ(World::Current().ActiveScene().rootCount(), 2);
  EXPECT_FALSE(World::Current().ActiveScene().FindRoot("Old"));
  // Copied into the world, the scene's template and the one nested in it are freed.
  EXPECT_EQ(World::Current().ActiveScene().FindRoot("Root")->transform()->childCount(), 2);
  EXPECT_EQ(Engine::Current().GetSystem<Resources>()->CachedCount(), 0);

  // A scene that cannot be read leaves the world as it was.
  WriteAsset("Scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  EXPECT_FALSE(SceneReader::LoadScene("Scenes/Broken"));
  EXPECT_TRUE(World::Current().ActiveScene().FindRoot("Loader"));
}

}  // namespace
