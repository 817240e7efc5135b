/*
 * Checks the order in which the engine calls components, and what activation, destruction,
 * pausing, quitting and scene loads do to them. Recorder components append each call to one global
 * log, and tests compare that log with the exact sequence expected. Tests often clear the log
 * between steps, so an expected list covers just the calls made since then. Execution order comes
 * from a constant on the component type, with lower values running first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Shared by the recorders of every test here, so SetUp empties it before each one.
std::vector<std::string> g_log;

// Records every lifecycle call as "<label>.<step>".
class Recorder : public Component {
 public:
  std::string label = "?";

 protected:
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { g_log.push_back(label + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { g_log.push_back(label + ".Quit"); }
};

// With -20 it runs before a plain Recorder, which declares no order of its own.
class Early : public Recorder {
 public:
  static constexpr int EXECUTION_ORDER = -20;
};

// With 1 it runs after a plain Recorder.
class Late : public Recorder {
 public:
  static constexpr int EXECUTION_ORDER = 1;
};

// Overrides no lifecycle call, so it stands for a component that has nothing to update.
class Silent : public Component {};

// The label is set after AddComponent returns, so a call made while the component is being added
// is logged under the label "?".
template <class T>
T* Add(GameObject* go, const std::string& label) {
  T* c = go->AddComponent<T>();
  c->label = label;
  return c;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, SceneLoadRunsCreationStepsInExecutionOrderThenSceneOrder) {
  // Objects are created in the reverse of the expected order. Awake waits until the whole builder
  // has run, or the log would start with the object made first and show "?" as its label.
  engine.world().LoadScene("test", [](Scene& scene) {
    Add<Late>(GameObject::CreateIn(scene, "loader"), "late");
    Add<Recorder>(GameObject::CreateIn(scene, "plain"), "plain");
    Add<Early>(GameObject::CreateIn(scene, "root"), "early");
  });
  // Each component gets Awake and OnEnable as a pair before the next one is woken.
  EXPECT_EQ(g_log, (std::vector<std::string>{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                                             "late.Awake", "late.OnEnable"}));
  g_log.clear();
  engine.Frame(0.02f);
  // Resume and Start also come as a pair per component, whereas each update phase finishes for all
  // three components before the next phase begins.
  EXPECT_EQ(g_log, (std::vector<std::string>{"early.Resume", "early.Start", "plain.Resume", "plain.Start",
                                             "late.Resume", "late.Start", "early.FixedUpdate", "plain.FixedUpdate",
                                             "late.FixedUpdate", "early.Update", "plain.Update", "late.Update",
                                             "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  // The parent is switched off before the child exists, so the child is inactive through its
  // parent from the start.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  Add<Late>(child, "late");
  Add<Early>(child, "early");
  engine.StepFrames(2);
  EXPECT_TRUE(g_log.empty());

  parent->SetActive(true);
  // Early was added second but wakes first: execution order counts here too, not the order of
  // adding.
  EXPECT_EQ(g_log, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
  g_log.clear();
  engine.Frame(0.02f);
  EXPECT_EQ(g_log.front(), "early.Resume");
  EXPECT_EQ(g_log[1], "early.Start");

  g_log.clear();
  parent->SetActive(false);
  // Disabling goes the opposite way from enabling, with the last in execution order first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.OnDisable", "early.OnDisable"}));
  g_log.clear();
  parent->SetActive(true);  // starts are not repeated
  engine.Frame(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"early.OnEnable", "late.OnEnable", "early.FixedUpdate", "late.FixedUpdate",
                                             "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStart) {
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  Recorder* r = Add<Recorder>(go, "r");
  // Set while the object is inactive, so the component is already disabled when activation reaches
  // it.
  r->SetEnabled(false);
  go->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake"}));
  // The log is not cleared, so entry 0 is still the earlier Awake and the new calls begin at entry
  // 1.
  r->SetEnabled(true);
  engine.Frame(0.02f);
  EXPECT_EQ(g_log[1], "r.OnEnable");
  EXPECT_EQ(g_log[2], "r.Resume");
  EXPECT_EQ(g_log[3], "r.Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesTestEmpty) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", go->transform());
  Recorder* r = Add<Recorder>(child, "r");
  // The handles turn empty when their targets go. The raw pointers do not, and must not be used
  // after the frame below.
  Ref<GameObject> goRef(go);
  Ref<Recorder> rRef(r);
  engine.Frame(0.02f);
  g_log.clear();

  // Destroying the parent takes the child and its component along, which is why the log of the
  // child's recorder shows the end.
  Destroy(go);
  EXPECT_TRUE(goRef);  // still there until the frame ends
  EXPECT_TRUE(rRef);
  EXPECT_TRUE(g_log.empty());
  engine.Frame(0.02f);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(rRef);
  EXPECT_TRUE(rRef == nullptr);
  // It lives out the frame, then goes.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(engine.world().ActiveScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
  GameObject* go = GameObject::Create("go");
  Recorder* a = Add<Recorder>(go, "a");
  Recorder* b = Add<Recorder>(go, "b");
  Ref<Recorder> aRef(a), bRef(b);
  engine.Frame(0.02f);
  g_log.clear();
  // The cast makes the argument a plain Component pointer. The component goes, while its object
  // and the second recorder stay.
  Destroy(static_cast<Component*>(a));
  engine.Frame(0.02f);
  EXPECT_FALSE(aRef);
  EXPECT_TRUE(bRef);
  EXPECT_EQ(go->GetComponent<Recorder>(), b);
  // The handle is empty at once, without a frame in between. The frame that follows checks that
  // the engine still runs after such a removal.
  DestroyImmediate(go);
  EXPECT_FALSE(bRef);
  engine.Frame(0.02f);
}

TEST_F(LifecycleTest, ComponentsThatDoNotOverrideUpdatesAreDropped) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Silent>();
  Add<Recorder>(go, "r");
  engine.StepFrames(3);
  int updates = 0;
  // The comparison adds 1 for a match and 0 otherwise, which gives one update for each of the 3
  // frames.
  for (const auto& s : g_log) updates += s == "r.Update";
  EXPECT_EQ(updates, 3);
}

TEST_F(LifecycleTest, PauseAndQuitReachComponents) {
  Add<Recorder>(GameObject::Create("go"), "r");
  engine.Frame(0.02f);
  g_log.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  // Quitting also disables and destroys the component, after the quit call itself.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Pause", "r.Resume", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
  GameObject* kept = GameObject::Create("kept");
  Add<Recorder>(kept, "kept");
  DontDestroyOnLoad(kept);
  // Created in the active scene and not marked to be kept, so loading the next scene removes it.
  Ref<GameObject> lost(GameObject::Create("lost"));
  engine.world().LoadScene("next", [](Scene&) {});
  engine.Frame(0.02f);
  EXPECT_FALSE(lost);
  // The kept object is now a root of the persistent scene, and it is the same object, not a copy.
  EXPECT_EQ(engine.world().PersistentScene().FindRoot("kept"), kept);
}

TEST_F(LifecycleTest, FindFirstWalksRootsDepthFirstIncludingInactive) {
  GameObject* a = GameObject::Create("a");
  GameObject* a1 = GameObject::Create("a1", a->transform());
  a1->SetActive(false);
  Recorder* inA1 = Add<Recorder>(a1, "inA1");
  Add<Recorder>(GameObject::Create("b"), "inB");
  // The search finishes everything below a before it looks at b, so the inactive recorder wins
  // when inactive objects count.
  EXPECT_EQ(engine.world().FindFirst<Recorder>(true), inA1);
  EXPECT_EQ(engine.world().FindFirst<Recorder>(false)->label, "inB");
  // Without the argument, inactive objects are skipped.
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), inA1);
  // The search upwards starts at the object itself, not at its parent.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), inA1);
}
