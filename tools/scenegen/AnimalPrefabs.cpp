#include "tools/scenegen/AnimalPrefabs.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/creatures/BeaverAnimal.h"
#include "src/creatures/EnemyAnimal.h"
#include "src/creatures/FriendAnimal.h"
#include "src/creatures/Health.h"
#include "src/creatures/HealthBar.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::EnemyAnimal;

namespace {

constexpr int GROUND_LAYER = 14;

// What makes one kind of creature: its size, its side and its fighting values.
struct Build {
  const char* name;
  Vector3 size;  // of its collider, feet at the origin
  float hitPoints;
  float speed;
  float damage;
  float attackRate;
  float attackDistance;
};

using Instances = std::vector<std::pair<const GameObject*, std::shared_ptr<engine::Prefab>>>;

class AnimalWriter {
 public:
  AnimalWriter(SceneOutput& output, const UiBuilder& ui) : _out(output), _ui(ui) {}

  void WriteAll();

 private:
  std::shared_ptr<engine::Material> Paint(const std::string& name, Color colour) {
    auto& m = _paints[name];
    if (!m) {
      engine::Material material(colour);
      material.SetFlatShading(true);
      m = _out.Material("Animals/" + name, material);
    }
    return m;
  }
  static GameObject* Node(const char* name, GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
    go->transform()->SetLocalPosition(at);
    return go;
  }
  static GameObject* Shape(const char* name, const char* mesh, const std::shared_ptr<engine::Material>& paint,
                           GameObject* parent, Vector3 at, Vector3 scale, Vector3 euler = {}) {
    GameObject* go = Node(name, parent, at);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetMesh(SceneOutput::Mesh(mesh));
    r->SetSharedMaterial(paint);
    return go;
  }
  // Four legs named for the animator, each a pivot at the hip with its shape hanging below.
  void Legs(GameObject* model, const std::shared_ptr<engine::Material>& paint, float halfWidth, float front,
            float back, float hip, Vector3 legSize) {
    const struct {
      const char* name;
      Vector3 at;
    } legs[] = {{"LegFL", {-halfWidth, hip, front}}, {"LegFR", {halfWidth, hip, front}},
                {"LegBL", {-halfWidth, hip, back}}, {"LegBR", {halfWidth, hip, back}}};
    for (const auto& leg : legs) {
      Shape("Leg", "Box", paint, Node(leg.name, model, leg.at), {0, -hip * 0.5f, 0}, legSize);
    }
  }

  engine::ParticleSystem* Effect(const char* name, GameObject* parent, Vector3 at, Color colour, int count,
                                 float size, float speed, float gravity);
  std::shared_ptr<engine::Prefab> Burst(const char* name, Color colour, int count, float size, float speed);
  void HealthBarOn(GameObject& root, Vantor::Health& health, float height);
  GameObject* Body(const Build& b, GameObject*& model);
  template <class Kind>
  Kind* Creature(const Build& b, GameObject*& model);
  void Enemy(const Build& b, EnemyAnimal::TypeAnimal call, const std::function<void(GameObject*)>& look);
  void Friend(const Build& b, const std::function<void(GameObject*)>& look);
  void Companion();
  void WriteScene();

  SceneOutput& _out;
  const UiBuilder& _ui;
  std::map<std::string, std::shared_ptr<engine::Material>> _paints;
  std::shared_ptr<engine::Prefab> _poof, _spawn;
  std::unique_ptr<engine::Scene> _scene;
};

engine::ParticleSystem* AnimalWriter::Effect(const char* name, GameObject* parent, Vector3 at, Color colour,
                                             int count, float size, float speed, float gravity) {
  auto* p = Node(name, parent, at)->AddComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->loop = false;
  p->duration = 0.5f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, count}};
  p->startColor = colour;
  p->startSize = engine::MinMax(size * 0.7f, size);
  p->startSpeed = engine::MinMax(speed * 0.6f, speed);
  p->startLifetime = engine::MinMax(0.4f, 0.7f);
  p->shape = engine::ParticleShape::Sphere;
  p->radius = 0.3f;
  p->gravityModifier = gravity;
  p->sizeOverLifetimeEnd = 0.3f;
  p->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  p->simulationSpace = engine::ParticleSpace::World;
  return p;
}

std::shared_ptr<engine::Prefab> AnimalWriter::Burst(const char* name, Color colour, int count, float size, float speed) {
  auto scene = _out.NewScene(name);
  GameObject* root = GameObject::CreateIn(*scene, name);
  engine::ParticleSystem* p = Effect("Burst", root, {0, 0.8f, 0}, colour, count, size, speed, -0.2f);
  p->playOnAwake = true;
  const std::string path = std::string("Prefabs/Effects/") + name;
  _out.Write(path, {root});
  return engine::Resources::Load<engine::Prefab>(path);
}

// A small bar over the head that pops in at the first hit and shrinks away at death.
void AnimalWriter::HealthBarOn(GameObject& root, Vantor::Health& health, float height) {
  GameObject* holder = Node("HealthBar", &root, {0, height + 0.6f, 0});
  holder->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* canvas = holder->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetFaceCamera(true);
  holder->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 26});
  engine::Image* back = _ui.Panel("Back", holder->transform(), {0.5f, 0.5f}, {0, 0}, {150, 26},
                                  Color::FromBytes(38, 50, 56, 220), true);
  auto* slider = back->gameObject()->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  engine::RectTransform* area = _ui.Fill("FillArea", back->transform());
  area->SetOffsetMin({4, 4});
  area->SetOffsetMax({-4, -4});
  engine::Image* fill = _ui.Panel("Fill", area->transform(), {0.0f, 0.5f}, {0, 0}, {0, 0},
                                  Color::FromBytes(102, 187, 106), true);
  fill->GetComponent<engine::RectTransform>()->Stretch();
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetValue(1.0f);
  auto* bar = holder->AddComponent<Vantor::HealthBar>();
  bar->_health = &health;
  bar->_slider = slider;
  bar->_activeOnStart = false;
}

// The parts every creature shares: a body that the physics moves, hit points, swimming, the
// model the animator plays, the bar and the effects.
GameObject* AnimalWriter::Body(const Build& b, GameObject*& model) {
  GameObject* root = GameObject::CreateIn(*_scene, b.name);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetConstraints(engine::FREEZE_ROTATION);
  rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  rb->SetDrag(2.0f);  // damps bobbing in water; the kinds set the horizontal velocity themselves
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize(b.size);
  box->SetCenter({0, b.size.y * 0.5f, 0});
  auto* health = root->AddComponent<Vantor::Health>();
  health->_health = b.hitPoints;
  model = Node("Model", root, {});
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Creature());
  auto* swim = root->AddComponent<Vantor::SwimBehaviour>();
  swim->yOffset = -0.4f;
  swim->upForce = 28.0f;
  swim->_render = model->transform();
  HealthBarOn(*root, *health, b.size.y);
  return root;
}

template <class Kind>
Kind* AnimalWriter::Creature(const Build& b, GameObject*& model) {
  GameObject* root = Body(b, model);
  auto* animal = root->AddComponent<Kind>();
  animal->_isEnemy = std::is_same_v<Kind, EnemyAnimal>;
  animal->_speed = b.speed;
  animal->_damage = b.damage;
  animal->_attackRate = b.attackRate;
  animal->_attackDistance = b.attackDistance;
  animal->_fxDie = _poof;
  animal->_fxSpawn = _spawn;
  animal->_fxHit = Effect("Hit", root, {0, b.size.y * 0.6f, b.size.z * 0.5f + 0.3f}, Color::FromBytes(255, 241, 118),
                          10, 0.3f, 4.0f, 0.5f);
  return animal;
}

void AnimalWriter::Enemy(const Build& b, EnemyAnimal::TypeAnimal call, const std::function<void(GameObject*)>& look) {
  GameObject* model = nullptr;
  auto* enemy = Creature<EnemyAnimal>(b, model);
  enemy->_animal = call;
  enemy->_fxAngry = Effect("Angry", enemy->gameObject(), {0, b.size.y + 0.3f, 0}, Color::FromBytes(244, 67, 54), 14,
                           0.35f, 2.5f, -0.5f);
  // The world map's mark hangs here; it shows while the creature lives.
  enemy->_minimapUiElement = Node("MapMark", enemy->gameObject(), {0, b.size.y + 1.0f, 0});
  look(model);
  _out.Write(std::string("Prefabs/Animals/") + b.name, {enemy->gameObject()});
}

void AnimalWriter::Friend(const Build& b, const std::function<void(GameObject*)>& look) {
  GameObject* model = nullptr;
  auto* friendly = Creature<Vantor::FriendAnimal>(b, model);
  look(model);
  _out.Write(std::string("Prefabs/Animals/") + b.name, {friendly->gameObject()});
}

// The companion: a beaver in golden fur and a green scarf, with teeth that break what it walks
// into, hearts for greeting and a green beam that heals.
void AnimalWriter::Companion() {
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
  GameObject* torso = Node("Body", model, {});
  Shape("Fur", "Sphere", fur, torso, {0, 0.6f, 0}, {0.95f, 0.8f, 1.2f});
  Shape("Belly", "Sphere", belly, torso, {0, 0.55f, 0.18f}, {0.75f, 0.6f, 0.95f});
  Shape("Scarf", "Cylinder", scarf, torso, {0, 0.9f, 0.42f}, {0.8f, 0.14f, 0.62f});
  Shape("ScarfEnd", "Box", scarf, torso, {0.25f, 0.75f, 0.7f}, {0.18f, 0.35f, 0.06f}, {0, 0, 12});
  GameObject* head = Node("Head", model, {0, 1.0f, 0.58f});
  Shape("Skull", "Sphere", fur, head, {}, {0.7f, 0.64f, 0.68f});
  Shape("Muzzle", "Sphere", belly, head, {0, -0.1f, 0.28f}, {0.38f, 0.28f, 0.26f});
  Shape("Nose", "Sphere", eye, head, {0, -0.02f, 0.42f}, {0.13f, 0.1f, 0.1f});
  Shape("EyeL", "Sphere", eye, head, {-0.18f, 0.12f, 0.28f}, {0.1f, 0.12f, 0.08f});
  Shape("EyeR", "Sphere", eye, head, {0.18f, 0.12f, 0.28f}, {0.1f, 0.12f, 0.08f});
  Shape("Teeth", "Box", teeth, head, {0, -0.24f, 0.36f}, {0.15f, 0.13f, 0.04f});
  Shape("EarL", "Sphere", fur, head, {-0.26f, 0.28f, -0.05f}, {0.15f, 0.15f, 0.08f});
  Shape("EarR", "Sphere", fur, head, {0.26f, 0.28f, -0.05f}, {0.15f, 0.15f, 0.08f});
  Shape("Paddle", "Box", tail, Node("Tail", model, {0, 0.32f, -0.6f}), {0, 0, -0.42f}, {0.55f, 0.12f, 0.85f}, {-8, 0, 0});
  Legs(model, tail, 0.32f, 0.4f, -0.36f, 0.28f, {0.24f, 0.28f, 0.3f});

  auto* teethTool = root->AddComponent<Vantor::BreakBehaviour>();
  teethTool->_breakRate = 0.8f;
  for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
    teethTool->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
  }
  teethTool->_breakPoint = Node("BreakPoint", root, {0, 0.6f, 1.0f})->transform();
  auto* hearts = Node("Hearts", root, {0, 1.7f, 0.2f})->AddComponent<engine::ParticleSystem>();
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
  GameObject* beam = Node("HealBeam", root, {0, 1.0f, 0.6f});
  auto* glow = Node("Glow", beam, {})->AddComponent<engine::ParticleSystem>();
  glow->playOnAwake = false;
  glow->rateOverTime = 30.0f;
  glow->startColor = Color::FromBytes(118, 255, 3);
  glow->startSize = engine::MinMax(0.15f, 0.3f);
  glow->startSpeed = engine::MinMax(3.0f, 4.0f);
  glow->startLifetime = engine::MinMax(0.6f, 0.9f);
  glow->shape = engine::ParticleShape::Cone;
  glow->angle = 6.0f;
  glow->radius = 0.1f;
  glow->simulationSpace = engine::ParticleSpace::World;
  glow->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  beaver->currentParticle = glow;
  _out.Write("Prefabs/Animals/Companion", {root});
}

void AnimalWriter::WriteAll() {
  _poof = Burst("AnimalPoof", Color::FromBytes(236, 239, 241), 30, 0.5f, 4.0f);
  _spawn = Burst("AnimalSpawn", Color::FromBytes(255, 235, 59), 24, 0.3f, 3.0f);
  _scene = _out.NewScene("AnimalPrefabs");
  const auto eye = Paint("Eye", Color::FromBytes(33, 33, 33));
  const auto white = Paint("Bone", Color::FromBytes(250, 245, 230));

  Enemy({"Duck", {0.8f, 0.9f, 1.0f}, 10.0f, 6.5f, 1.0f, 1.2f, 2.0f}, EnemyAnimal::TypeAnimal::Duck,
        [&](GameObject* m) {
          const auto feathers = Paint("DuckFeathers", Color::FromBytes(255, 238, 88));
          const auto beak = Paint("DuckBeak", Color::FromBytes(255, 143, 0));
          const auto green = Paint("DuckHead", Color::FromBytes(46, 125, 50));
          Shape("Breast", "Sphere", feathers, Node("Body", m, {}), {0, 0.45f, 0}, {0.75f, 0.6f, 1.0f});
          GameObject* head = Node("Head", m, {0, 0.9f, 0.35f});
          Shape("Skull", "Sphere", green, head, {}, {0.42f, 0.42f, 0.42f});
          Shape("Beak", "Box", beak, head, {0, -0.05f, 0.27f}, {0.22f, 0.07f, 0.26f});
          Shape("EyeL", "Sphere", eye, head, {-0.15f, 0.06f, 0.12f}, {0.07f, 0.08f, 0.07f});
          Shape("EyeR", "Sphere", eye, head, {0.15f, 0.06f, 0.12f}, {0.07f, 0.08f, 0.07f});
          Shape("Feather", "Sphere", feathers, Node("WingL", m, {-0.36f, 0.5f, 0}), {-0.05f, 0, 0}, {0.12f, 0.35f, 0.7f});
          Shape("Feather", "Sphere", feathers, Node("WingR", m, {0.36f, 0.5f, 0}), {0.05f, 0, 0}, {0.12f, 0.35f, 0.7f});
          Shape("Tuft", "Cone", feathers, Node("Tail", m, {0, 0.55f, -0.5f}), {}, {0.3f, 0.3f, 0.2f}, {-110, 0, 0});
          Legs(m, beak, 0.16f, 0.05f, -0.05f, 0.2f, {0.08f, 0.2f, 0.18f});
        });
  Enemy({"Moose", {1.3f, 2.2f, 2.2f}, 20.0f, 6.0f, 2.0f, 1.5f, 2.8f}, EnemyAnimal::TypeAnimal::Moose,
        [&](GameObject* m) {
          const auto hide = Paint("MooseHide", Color::FromBytes(109, 76, 65));
          const auto dark = Paint("MooseLegs", Color::FromBytes(62, 39, 35));
          const auto antler = Paint("Antler", Color::FromBytes(215, 204, 160));
          Shape("Trunk", "Box", hide, Node("Body", m, {}), {0, 1.35f, 0}, {1.1f, 0.9f, 1.9f});
          GameObject* head = Node("Head", m, {0, 1.75f, 1.05f});
          Shape("Skull", "Box", hide, head, {0, 0, 0.2f}, {0.5f, 0.5f, 0.8f}, {20, 0, 0});
          Shape("Snout", "Box", dark, head, {0, -0.2f, 0.6f}, {0.42f, 0.36f, 0.3f}, {20, 0, 0});
          Shape("EyeL", "Sphere", eye, head, {-0.26f, 0.08f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Shape("EyeR", "Sphere", eye, head, {0.26f, 0.08f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Shape("AntlerL", "Box", antler, head, {-0.5f, 0.38f, 0.0f}, {0.6f, 0.08f, 0.38f}, {0, 0, 20});
          Shape("AntlerR", "Box", antler, head, {0.5f, 0.38f, 0.0f}, {0.6f, 0.08f, 0.38f}, {0, 0, -20});
          Shape("Stub", "Box", hide, Node("Tail", m, {0, 1.5f, -0.95f}), {}, {0.2f, 0.25f, 0.15f});
          Legs(m, dark, 0.38f, 0.7f, -0.7f, 0.95f, {0.22f, 0.95f, 0.22f});
        });
  Enemy({"Crocodile", {1.1f, 0.7f, 2.8f}, 20.0f, 6.0f, 2.0f, 1.2f, 2.8f}, EnemyAnimal::TypeAnimal::Crocodile,
        [&](GameObject* m) {
          const auto scales = Paint("CrocScales", Color::FromBytes(85, 139, 47));
          const auto belly = Paint("CrocBelly", Color::FromBytes(197, 225, 165));
          Shape("Back", "Box", scales, Node("Body", m, {}), {0, 0.42f, 0}, {0.95f, 0.45f, 1.6f});
          Shape("Ridge", "Box", belly, Node("Belly", m, {}), {0, 0.22f, 0}, {0.85f, 0.1f, 1.5f});
          GameObject* head = Node("Head", m, {0, 0.45f, 0.85f});
          Shape("Jaw", "Box", scales, head, {0, -0.05f, 0.45f}, {0.6f, 0.25f, 0.9f});
          Shape("Teeth", "Box", white, head, {0, -0.2f, 0.45f}, {0.62f, 0.06f, 0.85f});
          Shape("EyeL", "Sphere", eye, head, {-0.2f, 0.15f, 0.15f}, {0.12f, 0.12f, 0.12f});
          Shape("EyeR", "Sphere", eye, head, {0.2f, 0.15f, 0.15f}, {0.12f, 0.12f, 0.12f});
          Shape("Tip", "Cone", scales, Node("Tail", m, {0, 0.4f, -0.75f}), {}, {0.5f, 1.3f, 0.3f}, {-90, 0, 0});
          Legs(m, scales, 0.5f, 0.5f, -0.5f, 0.25f, {0.22f, 0.25f, 0.3f});
        });
  Enemy({"Wildebeest", {1.1f, 1.8f, 1.9f}, 15.0f, 6.5f, 1.5f, 1.2f, 2.6f}, EnemyAnimal::TypeAnimal::Wildebeest,
        [&](GameObject* m) {
          const auto coat = Paint("WildebeestCoat", Color::FromBytes(92, 82, 78));
          const auto mane = Paint("WildebeestMane", Color::FromBytes(38, 33, 31));
          const auto horn = Paint("Horn", Color::FromBytes(230, 220, 200));
          GameObject* body = Node("Body", m, {});
          Shape("Trunk", "Box", coat, body, {0, 1.1f, 0}, {0.9f, 0.8f, 1.6f});
          Shape("Hump", "Box", mane, body, {0, 1.5f, 0.5f}, {0.7f, 0.35f, 0.6f});
          GameObject* head = Node("Head", m, {0, 1.35f, 0.9f});
          Shape("Skull", "Box", coat, head, {0, -0.05f, 0.25f}, {0.42f, 0.45f, 0.7f}, {35, 0, 0});
          Shape("Beard", "Box", mane, head, {0, -0.35f, 0.25f}, {0.2f, 0.35f, 0.2f});
          Shape("HornL", "Cone", horn, head, {-0.3f, 0.3f, 0.05f}, {0.1f, 0.35f, 0.1f}, {0, 0, 55});
          Shape("HornR", "Cone", horn, head, {0.3f, 0.3f, 0.05f}, {0.1f, 0.35f, 0.1f}, {0, 0, -55});
          Shape("EyeL", "Sphere", eye, head, {-0.22f, 0.05f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Shape("EyeR", "Sphere", eye, head, {0.22f, 0.05f, 0.25f}, {0.08f, 0.1f, 0.08f});
          Shape("Tuft", "Box", mane, Node("Tail", m, {0, 1.2f, -0.82f}), {0, -0.2f, 0}, {0.1f, 0.5f, 0.1f});
          Legs(m, mane, 0.3f, 0.6f, -0.6f, 0.75f, {0.18f, 0.75f, 0.18f});
        });

  Friend({"Rabbit", {0.6f, 0.8f, 0.8f}, 8.0f, 7.0f, 1.0f, 1.0f, 2.0f}, [&](GameObject* m) {
    const auto fluff = Paint("RabbitFur", Color::FromBytes(250, 250, 250));
    const auto pink = Paint("RabbitPink", Color::FromBytes(248, 187, 208));
    Shape("Fluff", "Sphere", fluff, Node("Body", m, {}), {0, 0.35f, 0}, {0.55f, 0.5f, 0.75f});
    GameObject* head = Node("Head", m, {0, 0.65f, 0.3f});
    Shape("Skull", "Sphere", fluff, head, {}, {0.38f, 0.36f, 0.38f});
    Shape("EarL", "Sphere", fluff, head, {-0.09f, 0.33f, -0.05f}, {0.1f, 0.45f, 0.08f}, {0, 0, 10});
    Shape("EarR", "Sphere", fluff, head, {0.09f, 0.33f, -0.05f}, {0.1f, 0.45f, 0.08f}, {0, 0, -10});
    Shape("Nose", "Sphere", pink, head, {0, 0, 0.19f}, {0.08f, 0.06f, 0.06f});
    Shape("EyeL", "Sphere", eye, head, {-0.12f, 0.06f, 0.13f}, {0.06f, 0.07f, 0.06f});
    Shape("EyeR", "Sphere", eye, head, {0.12f, 0.06f, 0.13f}, {0.06f, 0.07f, 0.06f});
    Shape("Puff", "Sphere", fluff, Node("Tail", m, {0, 0.35f, -0.4f}), {}, {0.2f, 0.2f, 0.2f});
    Legs(m, fluff, 0.15f, 0.2f, -0.2f, 0.15f, {0.12f, 0.15f, 0.2f});
  });
  Friend({"Otter", {0.7f, 0.7f, 1.3f}, 8.0f, 7.0f, 1.0f, 1.0f, 2.0f}, [&](GameObject* m) {
    const auto fur = Paint("OtterFur", Color::FromBytes(93, 64, 55));
    const auto face = Paint("OtterFace", Color::FromBytes(215, 204, 200));
    Shape("Fur", "Capsule", fur, Node("Body", m, {}), {0, 0.35f, 0}, {0.5f, 0.6f, 0.5f}, {90, 0, 0});
    GameObject* head = Node("Head", m, {0, 0.5f, 0.6f});
    Shape("Skull", "Sphere", fur, head, {}, {0.38f, 0.34f, 0.38f});
    Shape("Face", "Sphere", face, head, {0, -0.05f, 0.14f}, {0.26f, 0.2f, 0.16f});
    Shape("Nose", "Sphere", eye, head, {0, 0, 0.22f}, {0.08f, 0.06f, 0.06f});
    Shape("EyeL", "Sphere", eye, head, {-0.1f, 0.08f, 0.15f}, {0.06f, 0.06f, 0.06f});
    Shape("EyeR", "Sphere", eye, head, {0.1f, 0.08f, 0.15f}, {0.06f, 0.06f, 0.06f});
    Shape("Tip", "Cone", fur, Node("Tail", m, {0, 0.3f, -0.55f}), {}, {0.22f, 0.7f, 0.15f}, {-90, 0, 0});
    Legs(m, fur, 0.2f, 0.35f, -0.35f, 0.15f, {0.14f, 0.15f, 0.2f});
  });
  Companion();
  WriteScene();
}

// A flat island where every kind meets the beaver, for looking at them and their fights.
void AnimalWriter::WriteScene() {
  auto beaverPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Beaver");
  auto tree = engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Breakables/Oak");
  if (!beaverPrefab || !tree) {
    std::fprintf(stderr, "scenegen: Scenes/AnimalIsland needs the beaver and the oak\n");
    return;
  }
  Instances instances;
  auto scene = _out.NewScene("AnimalIsland");
  BuildDaylight(*scene);
  BuildLevelTable(*scene);
  GameObject::CreateIn(*scene, "Effects")->AddComponent<Vantor::TemporaryInstantiate>();
  GameObject* land = GameObject::CreateIn(*scene, "Land");
  land->AddComponent<engine::NavMeshSurface>();
  GameObject* ground = Shape("Meadow", "Box", Paint("Meadow", Color::FromBytes(124, 179, 66)), land,
                             {0, -1.0f, 0}, {60, 2, 60});
  ground->SetTag("Grass");
  ground->SetLayer(GROUND_LAYER);
  ground->AddComponent<engine::BoxCollider>();
  auto place = [&](const std::shared_ptr<engine::Prefab>& prefab, GameObject* parent, Vector3 at) {
    GameObject* copy = engine::Instantiate(*prefab->Root(), parent->transform());
    copy->transform()->SetLocalPosition(at);
    instances.emplace_back(copy, prefab);
    return copy;
  };
  for (const Vector3 at : {Vector3{-9, 0, 6}, Vector3{-11, 0, 3}, Vector3{-8, 0, 9}}) place(tree, land, at);
  const struct {
    const char* name;
    Vector3 at;
  } animals[] = {{"Duck", {-3, 0, 4}},       {"Moose", {4, 0, 3}},    {"Crocodile", {-4, 0, -3}},
                 {"Wildebeest", {4, 0, -4}}, {"Rabbit", {-4, 0, -8}}, {"Otter", {5, 0, -9}},
                 {"Companion", {-7, 0, 0}}};
  for (const auto& a : animals) {
    auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Prefabs/Animals/") + a.name);
    if (prefab) place(prefab, land, a.at);
  }
  const Vector3 start{0, 0.05f, 0};
  Vantor::Cam* cam = AddCameraRig(*scene, start);
  GameObject* beaver = place(beaverPrefab, GameObject::CreateIn(*scene, "PlayerBeaver"), start);
  cam->chara = beaver->GetComponent<Vantor::Character>();
  AddPlayerControls(*scene, _ui);
  _out.WriteScene("Scenes/AnimalIsland", *scene, instances);
}

}  // namespace

void WriteAnimalPrefabs(SceneOutput& output, const UiBuilder& ui) { AnimalWriter(output, ui).WriteAll(); }

}  // namespace scenegen
