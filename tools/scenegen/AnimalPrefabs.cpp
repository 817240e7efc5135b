/*
 * Generates the creature templates and writes each as a prefab: enemies, friends, the companion
 * and two particle bursts. The bursts are written first and loaded back, because the creatures
 * refer to them. Each creature then goes through the same path in one shared scene: the common
 * body, the component for its kind with its fighting values, the coloured shapes of its model, and
 * last the write to disk. A look function supplies the shapes for enemies and friends, while the
 * companion builds its own along with its extra tools and effects.
 */
#include "tools/scenegen/AnimalPrefabs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/creatures/BeaverAnimal.h"
#include "src/creatures/EnemyAnimal.h"
#include "src/creatures/FriendAnimal.h"
#include "src/creatures/Health.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/levels/MinimapUiElement.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
#include "tools/scenegen/HealthBars.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/WorldMapUi.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::EnemyAnimal;

namespace {

// What makes one kind of creature: its size, its side and its fighting values.
struct Build {
  // Names both the root object and the file under Prefabs/Animals, so two creatures with the same
  // name would share one path.
  const char* name;
  // Besides the collider, this places the health bar and the hit and angry effects, and sets the
  // culling radius.
  Vector3 size;  // of its collider, feet at the origin
  // Goes to the Health component, while the four values after it go to the animal component. The
  // builds are filled by position and these last five are all floats, so a swapped pair still
  // compiles. The duck's 10, 6.5, 1, 1.2, 2 reads as hit points, speed, damage, attack rate and
  // attack distance.
  float hitPoints;
  float speed;
  float damage;
  float attackRate;
  float attackDistance;
};

// Holds what the creatures share while they are built. The burst prefabs and the scene start out
// null and are filled at the top of WriteAll, so no creature may be built before that. The kit is
// kept by reference and must outlive the writer.
class AnimalWriter {
 public:
  explicit AnimalWriter(Kit& kit) : _kit(kit), _out(kit.out), _ui(kit.ui) {}

  void WriteAll();

 private:
  // The name is what identifies a paint, so a name used twice needs the same colour in both
  // places. "Eye" is requested by WriteAll and by Companion, both with 33, 33, 33.
  std::shared_ptr<engine::Material> Paint(const std::string& name, Color colour) {
    return _kit.paints.Make("Animals/" + name, colour);
  }
  // Four legs named for the animator, each a pivot at the hip with its shape hanging below.
  void Legs(GameObject* model, const std::shared_ptr<engine::Material>& paint, float halfWidth, float front, float back,
            float hip, Vector3 legSize) {
    // Left is negative x and front is the larger z, matching the heads, which sit at positive z.
    const struct {
      const char* name;
      Vector3 at;
    } legs[] = {{"LegFL", {-halfWidth, hip, front}},
                {"LegFR", {halfWidth, hip, front}},
                {"LegBL", {-halfWidth, hip, back}},
                {"LegBR", {halfWidth, hip, back}}};
    for (const auto& leg : legs) {
      // The shape's centre lies half the hip height below the pivot, so a leg as tall as the hip
      // just reaches the ground. For the moose, hip 0.95 puts the centre at -0.475 and a 0.95 box
      // ends at y 0. Callers keep the y of legSize equal to hip for this reason.
      Part(Node(model, leg.name, leg.at), "Leg", "Box", paint, {0, -hip * 0.5f, 0}, legSize);
    }
  }

  engine::ParticleSystem* Effect(const char* name, GameObject* parent, Vector3 at, Color colour, int count, float size,
                                 float speed, float gravity);
  std::shared_ptr<engine::Prefab> Burst(const char* name, Color colour, int count, float size, float speed);
  GameObject* Body(const Build& b, GameObject*& model);
  template <class Kind>
  Kind* Creature(const Build& b, GameObject*& model);
  void Enemy(const Build& b, EnemyAnimal::TypeAnimal call, const std::function<void(GameObject*)>& look);
  void Friend(const Build& b, const std::function<void(GameObject*)>& look);
  void Companion();

  Kit& _kit;
  SceneOutput& _out;
  const UiBuilder& _ui;
  std::shared_ptr<engine::Prefab> _poof, _spawn;
  std::unique_ptr<engine::Scene> _scene;
};

// Makes a one-shot puff: the emission rate is zero, and the whole count comes from a single burst
// at time 0. It stays idle until something plays it, since waking does not start it and it does
// not loop.
engine::ParticleSystem* AnimalWriter::Effect(const char* name, GameObject* parent, Vector3 at, Color colour, int count,
                                             float size, float speed, float gravity) {
  auto* p = Node(parent, name, at)->AddComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->loop = false;
  p->duration = 0.5f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, count}};
  p->startColor = colour;
  // The given size and speed are upper limits, with some spread below them. The hit effect's size
  // 0.3 and speed 4 become 0.21 to 0.3 and 2.4 to 4.
  p->startSize = engine::MinMax(size * 0.7f, size);
  p->startSpeed = engine::MinMax(speed * 0.6f, speed);
  p->startLifetime = engine::MinMax(0.4f, 0.7f);
  p->shape = engine::ParticleShape::Sphere;
  p->radius = 0.3f;
  p->gravityModifier = gravity;
  p->sizeOverLifetimeEnd = 0.3f;
  // White leaves the start colour as it is, so only the alpha changes and the particles fade out
  // in their own tint.
  p->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  // Particles already in the air stay where they are when the creature moves on.
  p->simulationSpace = engine::ParticleSpace::World;
  return p;
}

// Writes a burst as a prefab of its own and returns the loaded asset, so that creatures can refer
// to the saved file and not to an object in a temporary scene.
std::shared_ptr<engine::Prefab> AnimalWriter::Burst(const char* name, Color colour, int count, float size,
                                                    float speed) {
  auto scene = _out.NewScene(name);
  GameObject* root = GameObject::CreateIn(*scene, name);
  engine::ParticleSystem* p = Effect("Burst", root, {0, 0.8f, 0}, colour, count, size, speed, -0.2f);
  // Reverses the default from Effect: nobody holds a pointer to this particle system, so a spawned
  // copy has to start by itself.
  p->playOnAwake = true;
  const std::string path = std::string("Prefabs/Effects/") + name;
  _out.Write(path, {root});
  // Must follow the write, as it reads back the same path.
  return engine::Resources::Load<engine::Prefab>(path);
}

// The parts every creature shares: a body that the physics moves, hit points, swimming, the
// model the animator plays, the bar and the effects.
GameObject* AnimalWriter::Body(const Build& b, GameObject*& model) {
  GameObject* root = GameObject::CreateIn(*_scene, b.name);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  // Keeps collisions from tipping the creature over.
  rb->SetConstraints(engine::FREEZE_ROTATION);
  rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  rb->SetDrag(2.0f);  // damps bobbing in water; the kinds set the horizontal velocity themselves
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize(b.size);
  // Raises the box by half its height so the feet stay at the origin. The moose's 2.2 gives a
  // centre at 1.1 and a box from 0 to 2.2.
  box->SetCenter({0, b.size.y * 0.5f, 0});
  auto* health = root->AddComponent<Vantor::Health>();
  health->_health = b.hitPoints;
  // All visible shapes go below this node, apart from the root that carries the collider and
  // rigidbody, so animating them leaves the physics body alone. The caller gets it back through
  // the reference to add the look.
  model = Node(root, "Model", {});
  auto* animator = model->AddComponent<engine::Animator>();
  // Every kind uses this one controller, so the looks should keep to the same node names, such as
  // Body, Head, Tail and the four legs.
  animator->SetController(engine::AnimatorController::Creature());
  // Creatures out of sight (on the other maps, mostly) keep still.
  animator->SetCullingRadius(b.size.Magnitude());
  auto* swim = root->AddComponent<Vantor::SwimBehaviour>();
  swim->yOffset = -0.4f;
  swim->upForce = 28.0f;
  // Swimming is handed the model's transform and not the root's.
  swim->_render = model->transform();
  // Needs the Health component made above. The bar floats 0.6 over the collider, so at 1.5 for the
  // 0.9 tall duck.
  AddHealthBar(*root, *health, b.size.y + 0.6f, _ui);
  return root;
}

// Adds the component for one kind on top of the shared body and copies the build's values into it.
// Kind must offer all the fields set here, as the enemy, friend and beaver classes do.
template <class Kind>
Kind* AnimalWriter::Creature(const Build& b, GameObject*& model) {
  GameObject* root = Body(b, model);
  auto* animal = root->AddComponent<Kind>();
  // Compares the exact type, so a class derived from EnemyAnimal would count as a friend here.
  animal->_isEnemy = std::is_same_v<Kind, EnemyAnimal>;
  animal->_speed = b.speed;
  animal->_damage = b.damage;
  animal->_attackRate = b.attackRate;
  animal->_attackDistance = b.attackDistance;
  // The death and spawn effects are shared prefabs, while the hit effect below is a child of this
  // creature and goes into its file.
  animal->_fxDie = _poof;
  animal->_fxSpawn = _spawn;
  // Sits at 60% of the height and 0.3 in front of the collider, where a blow lands. For the duck
  // that is y 0.54 and z 0.5 + 0.3 = 0.8.
  animal->_fxHit = Effect("Hit", root, {0, b.size.y * 0.6f, b.size.z * 0.5f + 0.3f}, Color::FromBytes(255, 241, 118),
                          10, 0.3f, 4.0f, 0.5f);
  return animal;
}

// Builds and writes one hostile creature. The look runs before the write, because anything added
// afterwards would not be in the file.
void AnimalWriter::Enemy(const Build& b, EnemyAnimal::TypeAnimal call, const std::function<void(GameObject*)>& look) {
  GameObject* model = nullptr;
  auto* enemy = Creature<EnemyAnimal>(b, model);
  enemy->_animal = call;
  // Placed 0.3 above the collider. The negative gravity makes these particles rise, where the hit
  // effect's positive value lets them fall.
  enemy->_fxAngry = Effect("Angry", enemy->gameObject(), {0, b.size.y + 0.3f, 0}, Color::FromBytes(244, 67, 54), 14,
                           0.35f, 2.5f, -0.5f);
  // Its mark on the world map shows while it lives; the live camera map only, as the fixed map's
  // picture covers the first maps alone and this template serves every map.
  GameObject* mark = Node(enemy->gameObject(), "MapMark");
  AddMapMarker(*mark, "Animal", Vantor::MenumapScript::EntityType::Moving, 1.0f, true);
  // Looks up the element on the mark, so the marker has to be added first.
  enemy->_minimapUiElement = mark->GetComponent<Vantor::MinimapUiElement>();
  look(model);
  _out.Write(std::string("Prefabs/Animals/") + b.name, {enemy->gameObject()});
}

// The same path as for an enemy, but without the angry effect, the call type or the map mark.
void AnimalWriter::Friend(const Build& b, const std::function<void(GameObject*)>& look) {
  GameObject* model = nullptr;
  auto* friendly = Creature<Vantor::FriendAnimal>(b, model);
  look(model);
  _out.Write(std::string("Prefabs/Animals/") + b.name, {friendly->gameObject()});
}

// The companion: a beaver in golden fur and a green scarf, with teeth that break what it walks
// into, hearts for greeting and a green beam that heals.
void AnimalWriter::Companion() {
  // With speed 8 it is the fastest creature here; the others range from 6 to 7.
  const Build b{"Companion", {1.0f, 1.2f, 1.3f}, 15.0f, 8.0f, 2.0f, 1.0f, 2.5f};
  GameObject* model = nullptr;
  auto* beaver = Creature<Vantor::BeaverAnimal>(b, model);
  GameObject* root = beaver->gameObject();
  const auto fur = Paint("CompanionFur", Color::FromBytes(214, 160, 62));
  const auto belly = Paint("CompanionBelly", Color::FromBytes(255, 224, 160));
  const auto tail = Paint("CompanionTail", Color::FromBytes(121, 85, 72));
  const auto scarf = Paint("CompanionScarf", Color::FromBytes(46, 125, 50));
  const auto eye = Paint("Eye", Color::FromBytes(33, 33, 33));
  const auto teeth = Paint("Teeth", Color::FromBytes(255, 253, 231));
  GameObject* torso = Node(model, "Body", {});
  Part(torso, "Fur", "Sphere", fur, {0, 0.6f, 0}, {0.95f, 0.8f, 1.2f});
  Part(torso, "Belly", "Sphere", belly, {0, 0.55f, 0.18f}, {0.75f, 0.6f, 0.95f});
  Part(torso, "Scarf", "Cylinder", scarf, {0, 0.9f, 0.42f}, {0.8f, 0.14f, 0.62f});
  Part(torso, "ScarfEnd", "Box", scarf, {0.25f, 0.75f, 0.7f}, {0.18f, 0.35f, 0.06f}, {0, 0, 12});
  // Shapes below are placed relative to this pivot, so the whole face turns with it. The nose at z
  // 0.42 ends up at 0.58 + 0.42 = 1.0 from the model's origin.
  GameObject* head = Node(model, "Head", {0, 1.0f, 0.58f});
  Part(head, "Skull", "Sphere", fur, {}, {0.7f, 0.64f, 0.68f});
  Part(head, "Muzzle", "Sphere", belly, {0, -0.1f, 0.28f}, {0.38f, 0.28f, 0.26f});
  Part(head, "Nose", "Sphere", eye, {0, -0.02f, 0.42f}, {0.13f, 0.1f, 0.1f});
  Part(head, "EyeL", "Sphere", eye, {-0.18f, 0.12f, 0.28f}, {0.1f, 0.12f, 0.08f});
  Part(head, "EyeR", "Sphere", eye, {0.18f, 0.12f, 0.28f}, {0.1f, 0.12f, 0.08f});
  Part(head, "Teeth", "Box", teeth, {0, -0.24f, 0.36f}, {0.15f, 0.13f, 0.04f});
  Part(head, "EarL", "Sphere", fur, {-0.26f, 0.28f, -0.05f}, {0.15f, 0.15f, 0.08f});
  Part(head, "EarR", "Sphere", fur, {0.26f, 0.28f, -0.05f}, {0.15f, 0.15f, 0.08f});
  // The pivot is where the tail meets the body, and the paddle is shifted back by about half its
  // 0.85 length, so it swings from its near end and not about its middle.
  Part(Node(model, "Tail", {0, 0.32f, -0.6f}), "Paddle", "Box", tail, {0, 0, -0.42f}, {0.55f, 0.12f, 0.85f},
       {-8, 0, 0});
  Legs(model, tail, 0.32f, 0.4f, -0.36f, 0.28f, {0.24f, 0.28f, 0.3f});

  auto* teethTool = root->AddComponent<Vantor::BreakBehaviour>();
  teethTool->_breakRate = 0.8f;
  // Gives the teeth an entry for each item type from 0 up to the count, so a type added within
  // that range is breakable without a change here.
  for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
    teethTool->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
  }
  // The collider ends at z 0.65, so this point lies 0.35 in front of it, at the height of the
  // body.
  teethTool->_breakPoint = Node(root, "BreakPoint", {0, 0.6f, 1.0f})->transform();
  // Hearts come as a steady stream of 8 a second and not as one puff, so they are set up by hand
  // and not through Effect.
  auto* hearts = Node(root, "Hearts", {0, 1.7f, 0.2f})->AddComponent<engine::ParticleSystem>();
  hearts->playOnAwake = false;
  hearts->rateOverTime = 8.0f;
  hearts->startColor = Color::FromBytes(240, 98, 146);
  hearts->startSize = engine::MinMax(0.25f, 0.4f);
  hearts->startSpeed = engine::MinMax(0.8f, 1.5f);
  hearts->startLifetime = engine::MinMax(0.8f, 1.2f);
  hearts->gravityModifier = -0.1f;
  hearts->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  beaver->_fxHeart = hearts;
  // The beam's pivot turns towards the player; its particles stream out along it.
  GameObject* beam = Node(root, "HealBeam", {0, 1.0f, 0.6f});
  auto* glow = Node(beam, "Glow", {})->AddComponent<engine::ParticleSystem>();
  glow->playOnAwake = false;
  glow->rateOverTime = 30.0f;
  glow->startColor = Color::FromBytes(118, 255, 3);
  glow->startSize = engine::MinMax(0.15f, 0.3f);
  glow->startSpeed = engine::MinMax(3.0f, 4.0f);
  // Together with the speed this sets the beam's reach: from 3 x 0.6 = 1.8 to 4 x 0.9 = 3.6 units.
  glow->startLifetime = engine::MinMax(0.6f, 0.9f);
  glow->shape = engine::ParticleShape::Cone;
  glow->angle = 6.0f;
  glow->radius = 0.1f;
  // Particles keep their course after they leave, even when the pivot turns or the beaver walks.
  glow->simulationSpace = engine::ParticleSpace::World;
  glow->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  beaver->currentParticle = glow;
  _out.Write("Prefabs/Animals/Companion", {root});
}

void AnimalWriter::WriteAll() {
  // Both bursts have to exist before the first creature, which copies these pointers; otherwise it
  // would be written with empty effects.
  _poof = Burst("AnimalPoof", Color::FromBytes(236, 239, 241), 30, 0.5f, 4.0f);
  _spawn = Burst("AnimalSpawn", Color::FromBytes(255, 235, 59), 24, 0.3f, 3.0f);
  // All creatures are built side by side in this scene. Each write names its own root, so a file
  // holds just that creature.
  _scene = _out.NewScene("AnimalPrefabs");
  const auto eye = Paint("Eye", Color::FromBytes(33, 33, 33));
  const auto white = Paint("Bone", Color::FromBytes(250, 245, 230));

  // The look captures local paints by reference. That holds because Enemy and Friend call it
  // before they return; a look stored for later would refer to paints that are gone.
  Enemy({"Duck", {0.8f, 0.9f, 1.0f}, 10.0f, 6.5f, 1.0f, 1.2f, 2.0f}, EnemyAnimal::TypeAnimal::Duck, [&](GameObject* m) {
    const auto feathers = Paint("DuckFeathers", Color::FromBytes(255, 238, 88));
    const auto beak = Paint("DuckBeak", Color::FromBytes(255, 143, 0));
    const auto green = Paint("DuckHead", Color::FromBytes(46, 125, 50));
    Part(Node(m, "Body", {}), "Breast", "Sphere", feathers, {0, 0.45f, 0}, {0.75f, 0.6f, 1.0f});
    GameObject* head = Node(m, "Head", {0, 0.9f, 0.35f});
    Part(head, "Skull", "Sphere", green, {}, {0.42f, 0.42f, 0.42f});
    Part(head, "Beak", "Box", beak, {0, -0.05f, 0.27f}, {0.22f, 0.07f, 0.26f});
    Part(head, "EyeL", "Sphere", eye, {-0.15f, 0.06f, 0.12f}, {0.07f, 0.08f, 0.07f});
    Part(head, "EyeR", "Sphere", eye, {0.15f, 0.06f, 0.12f}, {0.07f, 0.08f, 0.07f});
    // Left and right parts are mirror pairs with the sign of x flipped, so a change to one side
    // needs the same change on the other.
    Part(Node(m, "WingL", {-0.36f, 0.5f, 0}), "Feather", "Sphere", feathers, {-0.05f, 0, 0}, {0.12f, 0.35f, 0.7f});
    Part(Node(m, "WingR", {0.36f, 0.5f, 0}), "Feather", "Sphere", feathers, {0.05f, 0, 0}, {0.12f, 0.35f, 0.7f});
    Part(Node(m, "Tail", {0, 0.55f, -0.5f}), "Tuft", "Cone", feathers, {}, {0.3f, 0.3f, 0.2f}, {-110, 0, 0});
    Legs(m, beak, 0.16f, 0.05f, -0.05f, 0.2f, {0.08f, 0.2f, 0.18f});
  });
  Enemy({"Moose", {1.3f, 2.2f, 2.2f}, 20.0f, 6.0f, 2.0f, 1.5f, 2.8f}, EnemyAnimal::TypeAnimal::Moose,
        [&](GameObject* m) {
          const auto hide = Paint("MooseHide", Color::FromBytes(109, 76, 65));
          const auto dark = Paint("MooseLegs", Color::FromBytes(62, 39, 35));
          const auto antler = Paint("Antler", Color::FromBytes(215, 204, 160));
          Part(Node(m, "Body", {}), "Trunk", "Box", hide, {0, 1.35f, 0}, {1.1f, 0.9f, 1.9f});
          GameObject* head = Node(m, "Head", {0, 1.75f, 1.05f});
          Part(head, "Skull", "Box", hide, {0, 0, 0.2f}, {0.5f, 0.5f, 0.8f}, {20, 0, 0});
          Part(head, "Snout", "Box", dark, {0, -0.2f, 0.6f}, {0.42f, 0.36f, 0.3f}, {20, 0, 0});
          Part(head, "EyeL", "Sphere", eye, {-0.26f, 0.08f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Part(head, "EyeR", "Sphere", eye, {0.26f, 0.08f, 0.25f}, {0.08f, 0.1f, 0.08f});
          // For tilted pairs the turn about z changes sign along with x.
          Part(head, "AntlerL", "Box", antler, {-0.5f, 0.38f, 0.0f}, {0.6f, 0.08f, 0.38f}, {0, 0, 20});
          Part(head, "AntlerR", "Box", antler, {0.5f, 0.38f, 0.0f}, {0.6f, 0.08f, 0.38f}, {0, 0, -20});
          Part(Node(m, "Tail", {0, 1.5f, -0.95f}), "Stub", "Box", hide, {}, {0.2f, 0.25f, 0.15f});
          // The hips at 0.95 lie just above the trunk's underside at 1.35 - 0.45 = 0.9, so the
          // legs start inside the body and no gap shows.
          Legs(m, dark, 0.38f, 0.7f, -0.7f, 0.95f, {0.22f, 0.95f, 0.22f});
        });
  Enemy({"Crocodile", {1.1f, 0.7f, 2.8f}, 20.0f, 6.0f, 2.0f, 1.2f, 2.8f}, EnemyAnimal::TypeAnimal::Crocodile,
        [&](GameObject* m) {
          const auto scales = Paint("CrocScales", Color::FromBytes(85, 139, 47));
          const auto belly = Paint("CrocBelly", Color::FromBytes(197, 225, 165));
          Part(Node(m, "Body", {}), "Back", "Box", scales, {0, 0.42f, 0}, {0.95f, 0.45f, 1.6f});
          Part(Node(m, "Belly", {}), "Ridge", "Box", belly, {0, 0.22f, 0}, {0.85f, 0.1f, 1.5f});
          GameObject* head = Node(m, "Head", {0, 0.45f, 0.85f});
          Part(head, "Jaw", "Box", scales, {0, -0.05f, 0.45f}, {0.6f, 0.25f, 0.9f});
          // A single strip stands in for a row of teeth. It is 0.02 wider than the jaw and reaches
          // down to -0.23, below the jaw's edge at -0.175, so it shows on both sides.
          Part(head, "Teeth", "Box", white, {0, -0.2f, 0.45f}, {0.62f, 0.06f, 0.85f});
          Part(head, "EyeL", "Sphere", eye, {-0.2f, 0.15f, 0.15f}, {0.12f, 0.12f, 0.12f});
          Part(head, "EyeR", "Sphere", eye, {0.2f, 0.15f, 0.15f}, {0.12f, 0.12f, 0.12f});
          // Sizes apply before the turn: 1.3 is the cone's own height, and -90 about x lays that
          // backwards as the tail's length.
          Part(Node(m, "Tail", {0, 0.4f, -0.75f}), "Tip", "Cone", scales, {}, {0.5f, 1.3f, 0.3f}, {-90, 0, 0});
          Legs(m, scales, 0.5f, 0.5f, -0.5f, 0.25f, {0.22f, 0.25f, 0.3f});
        });
  Enemy({"Wildebeest", {1.1f, 1.8f, 1.9f}, 15.0f, 6.5f, 1.5f, 1.2f, 2.6f}, EnemyAnimal::TypeAnimal::Wildebeest,
        [&](GameObject* m) {
          const auto coat = Paint("WildebeestCoat", Color::FromBytes(92, 82, 78));
          const auto mane = Paint("WildebeestMane", Color::FromBytes(38, 33, 31));
          const auto horn = Paint("Horn", Color::FromBytes(230, 220, 200));
          GameObject* body = Node(m, "Body", {});
          Part(body, "Trunk", "Box", coat, {0, 1.1f, 0}, {0.9f, 0.8f, 1.6f});
          Part(body, "Hump", "Box", mane, {0, 1.5f, 0.5f}, {0.7f, 0.35f, 0.6f});
          GameObject* head = Node(m, "Head", {0, 1.35f, 0.9f});
          Part(head, "Skull", "Box", coat, {0, -0.05f, 0.25f}, {0.42f, 0.45f, 0.7f}, {35, 0, 0});
          Part(head, "Beard", "Box", mane, {0, -0.35f, 0.25f}, {0.2f, 0.35f, 0.2f});
          // The cones stand upright until turned, so 55 about z leans the left horn out towards
          // negative x and -55 leans the right one the other way.
          Part(head, "HornL", "Cone", horn, {-0.3f, 0.3f, 0.05f}, {0.1f, 0.35f, 0.1f}, {0, 0, 55});
          Part(head, "HornR", "Cone", horn, {0.3f, 0.3f, 0.05f}, {0.1f, 0.35f, 0.1f}, {0, 0, -55});
          Part(head, "EyeL", "Sphere", eye, {-0.22f, 0.05f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Part(head, "EyeR", "Sphere", eye, {0.22f, 0.05f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Part(Node(m, "Tail", {0, 1.2f, -0.82f}), "Tuft", "Box", mane, {0, -0.2f, 0}, {0.1f, 0.5f, 0.1f});
          Legs(m, mane, 0.3f, 0.6f, -0.6f, 0.75f, {0.18f, 0.75f, 0.18f});
        });

  Friend({"Rabbit", {0.6f, 0.8f, 0.8f}, 8.0f, 7.0f, 1.0f, 1.0f, 2.0f}, [&](GameObject* m) {
    const auto fluff = Paint("RabbitFur", Color::FromBytes(250, 250, 250));
    const auto pink = Paint("RabbitPink", Color::FromBytes(248, 187, 208));
    Part(Node(m, "Body", {}), "Fluff", "Sphere", fluff, {0, 0.35f, 0}, {0.55f, 0.5f, 0.75f});
    GameObject* head = Node(m, "Head", {0, 0.65f, 0.3f});
    Part(head, "Skull", "Sphere", fluff, {}, {0.38f, 0.36f, 0.38f});
    Part(head, "EarL", "Sphere", fluff, {-0.09f, 0.33f, -0.05f}, {0.1f, 0.45f, 0.08f}, {0, 0, 10});
    Part(head, "EarR", "Sphere", fluff, {0.09f, 0.33f, -0.05f}, {0.1f, 0.45f, 0.08f}, {0, 0, -10});
    Part(head, "Nose", "Sphere", pink, {0, 0, 0.19f}, {0.08f, 0.06f, 0.06f});
    Part(head, "EyeL", "Sphere", eye, {-0.12f, 0.06f, 0.13f}, {0.06f, 0.07f, 0.06f});
    Part(head, "EyeR", "Sphere", eye, {0.12f, 0.06f, 0.13f}, {0.06f, 0.07f, 0.06f});
    Part(Node(m, "Tail", {0, 0.35f, -0.4f}), "Puff", "Sphere", fluff, {}, {0.2f, 0.2f, 0.2f});
    Legs(m, fluff, 0.15f, 0.2f, -0.2f, 0.15f, {0.12f, 0.15f, 0.2f});
  });
  Friend({"Otter", {0.7f, 0.7f, 1.3f}, 8.0f, 7.0f, 1.0f, 1.0f, 2.0f}, [&](GameObject* m) {
    const auto fur = Paint("OtterFur", Color::FromBytes(93, 64, 55));
    const auto face = Paint("OtterFace", Color::FromBytes(215, 204, 200));
    // The quarter turn lays the capsule along z, so the second size value, 0.6, scales the body's
    // length and not its height.
    Part(Node(m, "Body", {}), "Fur", "Capsule", fur, {0, 0.35f, 0}, {0.5f, 0.6f, 0.5f}, {90, 0, 0});
    GameObject* head = Node(m, "Head", {0, 0.5f, 0.6f});
    Part(head, "Skull", "Sphere", fur, {}, {0.38f, 0.34f, 0.38f});
    Part(head, "Face", "Sphere", face, {0, -0.05f, 0.14f}, {0.26f, 0.2f, 0.16f});
    Part(head, "Nose", "Sphere", eye, {0, 0, 0.22f}, {0.08f, 0.06f, 0.06f});
    Part(head, "EyeL", "Sphere", eye, {-0.1f, 0.08f, 0.15f}, {0.06f, 0.06f, 0.06f});
    Part(head, "EyeR", "Sphere", eye, {0.1f, 0.08f, 0.15f}, {0.06f, 0.06f, 0.06f});
    Part(Node(m, "Tail", {0, 0.3f, -0.55f}), "Tip", "Cone", fur, {}, {0.22f, 0.7f, 0.15f}, {-90, 0, 0});
    Legs(m, fur, 0.2f, 0.35f, -0.35f, 0.15f, {0.14f, 0.15f, 0.2f});
  });
  // Uses the same bursts and scene, so it also has to come after the setup at the top.
  Companion();
}

}  // namespace

// The writer lives just for this call, and its scene and burst references are released when it
// ends. The kit stays with the caller.
void WriteAnimalPrefabs(Kit& kit) { AnimalWriter(kit).WriteAll(); }

}  // namespace scenegen
