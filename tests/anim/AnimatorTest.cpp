/*
 * Tests the Animator on small trees of named parts, stepping the engine by fixed frames and
 * reading back state names, event counts and local poses. The fixture builds a model with a body,
 * two front legs and a wing, and puts the event counter on the same object as the animator. Its
 * tests set bools or triggers, step time, then check. Two further tests build their own models,
 * one by hand and one from scene text, to cover parts that are missing, nested or copied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Counts the events reaching a component beside the animator.
class EventCounter : public Component {
 public:
  std::map<std::string, int> counts;
  void OnAnimationEvent(std::string_view name) override { ++counts[std::string(name)]; }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // At this length 25 frames make one half-second walk cycle and 50 make a second.
  static constexpr float FRAME = 0.02f;

  // Members are built in the order written, so the engine exists before the objects below and each
  // parent exists before its parts.
  Engine engine;
  GameObject* model = GameObject::Create("BeaverModel");
  Transform* body = Part("Body", model->transform());
  Transform* legFL = Part("LegFL", body);
  Transform* legFR = Part("LegFR", body);
  Transform* wingL = Part("WingL", body);
  EventCounter* events = model->AddComponent<EventCounter>();
  Animator* animator = model->AddComponent<Animator>();

  static Transform* Part(const char* name, Transform* parent) {
    Transform* t = GameObject::Create(name, parent)->transform();
    // A resting height of 0.5 gives the tests a known base for the body's bob and for its return
    // to rest.
    t->SetLocalPosition({0.0f, 0.5f, 0.0f});
    return t;
  }
  // Brings an angle above 180 down to its negative equal, so a backward swing read as 340 becomes
  // -20 and can be compared with a forward one.
  static float SignedPitch(const Transform* t) {
    const float pitch = t->localEulerAngles().x;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
  }
  // Looking up a name that was not raised adds it with a count of zero, so a missing event reads
  // as 0.
  int Count(std::string_view name) { return events->counts[std::string(name)]; }
  // Adding a half rounds to the nearest frame count, since the division can land just under a
  // whole number: 3 seconds become 150 frames.
  void Seconds(float s) { engine.StepFrames(static_cast<int>(s / FRAME + 0.5f), FRAME); }
};

}  // namespace

TEST_F(AnimatorTest, TriggerPlaysItsStateOnceAndIsConsumed) {
  engine.StepFrames(5, FRAME);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetTrigger("Mine");
  engine.StepFrames(1, FRAME);
  EXPECT_EQ(animator->currentState(), "Mine");
  EXPECT_FALSE(animator->IsTriggerSet("Mine"));

  // The chop plays through once, then the animator idles.
  std::vector<std::string> seen;
  // Fifty frames cover one second. Only changes of state are recorded, so a chop that played twice
  // with idling between would leave more than two entries.
  for (int i = 0; i < 50; ++i) {
    engine.StepFrames(1, FRAME);
    if (seen.empty() || seen.back() != animator->currentState()) seen.push_back(animator->currentState());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Mine", "Idle"}));

  // A trigger no state listens to stays set until it is reset.
  animator->SetTrigger("Wave");
  engine.StepFrames(3, FRAME);
  EXPECT_TRUE(animator->IsTriggerSet("Wave"));
  animator->ResetTrigger("Wave");
  EXPECT_FALSE(animator->IsTriggerSet("Wave"));
}

TEST_F(AnimatorTest, WalkTrueKeepsTheWalkCycleRunningAndMovesTheLegs) {
  animator->SetBool("Walk", true);
  float minAngle = 0.0f, maxAngle = 0.0f;
  // Both start beyond the body's reach, so the first frame replaces them with a real height.
  float minY = 10.0f, maxY = -10.0f;
  for (int i = 0; i < 150; ++i) {  // six cycles
    engine.StepFrames(1, FRAME);
    ASSERT_EQ(animator->currentState(), "Walk") << "frame " << i;
    const float signedPitch = SignedPitch(legFL);
    minAngle = std::min(minAngle, signedPitch);
    maxAngle = std::max(maxAngle, signedPitch);
    minY = std::min(minY, body->localPosition().y);
    maxY = std::max(maxY, body->localPosition().y);
  }
  EXPECT_GT(maxAngle, 20.0f);
  EXPECT_LT(minAngle, -20.0f);
  EXPECT_GT(maxY - minY, 0.03f) << "the body bobs";
  // Left and right front legs swing opposite ways (looked at a quarter into a cycle).
  engine.StepFrames(6, FRAME);
  // The 150 frames above end on a whole cycle, so six more land 0.12 s into the next one. The legs
  // must be clearly off centre first, because two legs hanging still would also pass the mirror
  // check below.
  EXPECT_GT(std::abs(SignedPitch(legFL)), 5.0f);
  EXPECT_NEAR(SignedPitch(legFL), -SignedPitch(legFR), 0.1f);

  // A one-shot plays over the walk and the walk comes back while the bool holds.
  animator->SetTrigger("Mine");
  Seconds(1.0f);
  EXPECT_EQ(animator->currentState(), "Walk");

  animator->SetBool("Walk", false);
  engine.StepFrames(1, FRAME);
  EXPECT_EQ(animator->currentState(), "Idle");
  // The state changes within one frame, but the pose gets half a second to settle before it is
  // measured.
  Seconds(0.5f);
  EXPECT_NEAR(body->localPosition().y, 0.5f, 0.03f) << "back near the rest pose";
}

TEST_F(AnimatorTest, WalkRaisesOneFootstepPerStepWhateverTheFrameLength) {
  // Two steps per walk cycle of half a second: four footsteps a second.
  for (float frame : {0.02f, 0.05f, 0.3f}) {
    events->counts.clear();
    animator->SetBool("Walk", true);
    // Three seconds take 150, 60 and 10 frames. With only 10 frames for 12 footsteps, some frames
    // have to raise more than one event, so this catches an animator that reports just one per
    // frame.
    const int frames = static_cast<int>(3.0f / frame + 0.5f);
    engine.StepFrames(frames, frame);
    EXPECT_EQ(Count("Footstep"), 12) << "frames of " << frame << " s";
    EXPECT_EQ(Count("Wing"), 0);
    animator->SetBool("Walk", false);
    engine.StepFrames(1, FRAME);  // back to idle: a new walk starts its cycle afresh
    EXPECT_EQ(animator->currentState(), "Idle");
  }
}

TEST_F(AnimatorTest, SpeedTwoDoublesTheEventRateAndZeroFreezes) {
  animator->SetBool("Walk", true);
  Seconds(3.0f);
  EXPECT_EQ(Count("Footstep"), 12);

  animator->SetSpeed(2.0f);
  Seconds(3.0f);
  // Counts add up over the whole test: three seconds at double speed are 12 cycles, thus 24 more
  // footsteps.
  EXPECT_EQ(Count("Footstep"), 12 + 24);

  animator->SetSpeed(0.0f);
  // Taken after the speed is set to zero and before another frame runs, so the pose must match
  // exactly, not just nearly.
  const Quaternion held = legFL->localRotation();
  Seconds(1.0f);
  EXPECT_EQ(Count("Footstep"), 36);
  EXPECT_EQ(legFL->localRotation(), held);
}

TEST_F(AnimatorTest, FlyingBeatsTheWingsSwimmingStrokesAndDeathHolds) {
  const struct {
    const char* flag;
    const char* state;
    std::string_view event;
    int perThreeSeconds;
  } cases[] = {{"Fly", "Fly", AnimationEvents::WING, 10}, {"Swim", "Swim", AnimationEvents::SWIM, 3}};
  for (const auto& c : cases) {
    events->counts.clear();
    animator->SetBool(c.flag, true);
    engine.StepFrames(1, FRAME);
    EXPECT_EQ(animator->currentState(), c.state);
    // One frame was already spent on the state check, so this brings the total to three seconds,
    // the span the expected counts are for.
    Seconds(3.0f - FRAME);
    EXPECT_EQ(Count(c.event), c.perThreeSeconds) << c.state;
    EXPECT_EQ(Count(AnimationEvents::FOOTSTEP), 0) << c.state;
    // Cleared before the next case, otherwise two flags would hold at once and the state would
    // depend on which one wins.
    animator->SetBool(c.flag, false);
  }
  animator->SetBool("Fly", true);
  engine.StepFrames(10, FRAME);
  EXPECT_GT(Quaternion::Angle(wingL->localRotation(), Quaternion::Identity()), 10.0f) << "the wings flap";

  // Death wins over everything set in the same frame and stays down until a trigger.
  animator->SetTrigger("Die");
  animator->SetTrigger("Mine");
  engine.StepFrames(1, FRAME);
  EXPECT_EQ(animator->currentState(), "Die");
  // With the losing trigger and the fly flag both cleared, nothing else asks for a state, so the
  // next two seconds show that Die holds by itself.
  animator->ResetTrigger("Mine");
  animator->SetBool("Fly", false);
  Seconds(2.0f);
  EXPECT_EQ(animator->currentState(), "Die");
  EXPECT_NEAR(body->localEulerAngles().z, 90.0f, 1.0f) << "lying on its side";
  animator->SetTrigger("Idle");
  engine.StepFrames(1, FRAME);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, CulledPoseHoldsOutOfViewWhileClipsAndEventsRunOn) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->transform()->SetPosition({0, 0.5f, -10});  // looking along +z at the model
  eye->AddComponent<Camera>();
  animator->SetCullingRadius(1.0f);
  animator->SetBool("Walk", true);
  // Six frames bring the leg well into its swing, so the held pose differs from the rest pose and
  // a reset to rest would be noticed.
  engine.StepFrames(6, FRAME);
  const Quaternion seen = legFL->localRotation();
  EXPECT_GT(std::abs(SignedPitch(legFL)), 5.0f) << "animates in view";

  eye->transform()->SetEulerAngles({0, 180, 0});  // looks away
  Seconds(3.0f);
  EXPECT_EQ(legFL->localRotation(), seen) << "the pose holds unseen";
  // Six frames in view and 150 out of view make 3.12 s, enough for 12 footsteps but not yet for a
  // thirteenth.
  EXPECT_EQ(Count("Footstep"), 12) << "four a second, seen or not";

  eye->transform()->SetEulerAngles({0, 0, 0});
  engine.StepFrames(1, FRAME);
  // After 157 frames the walk stands 0.14 s into its cycle, against 0.12 s when the pose was held,
  // so the two differ although nearly whole cycles have passed.
  EXPECT_NE(legFL->localRotation(), seen) << "back in view, the pose is the clip's of now";
  EXPECT_EQ(animator->currentState(), "Walk");
}

TEST(AnimatorModelTest, MissingPartsAreSkippedAndTriggeredLoopsHold) {
  Engine engine;
  // A creature with a body only, and parts nested deeper than the animator's own children.
  GameObject* croc = GameObject::Create("Croc");
  Transform* mesh = GameObject::Create("Mesh", croc->transform())->transform();
  Transform* body = GameObject::Create("Body", mesh)->transform();
  Animator* animator = croc->AddComponent<Animator>();
  animator->SetTrigger("Run");
  engine.StepFrames(10, 0.02f);
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_NE(body->localRotation(), Quaternion::Identity()) << "Body found below Mesh and leaning into the run";
  // Triggering the playing loop again every frame (as animals do) does not restart it.
  float before = animator->normalizedTime();
  animator->SetTrigger("Run");
  engine.StepFrames(1, 0.02f);
  // A restart would put the time back near zero, below the value read before the trigger.
  EXPECT_GT(animator->normalizedTime(), before);
  // Run holds without any bool until another trigger moves it.
  engine.StepFrames(100, 0.02f);
  EXPECT_EQ(animator->currentState(), "Run");
  animator->SetTrigger("Attack");
  engine.StepFrames(1, 0.02f);
  EXPECT_EQ(animator->currentState(), "Attack");
  // These 0.6 s outlast the attack, which ends in Idle without a further trigger, unlike Run.
  engine.StepFrames(30, 0.02f);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST(AnimatorSceneFileTest, SettingsComeFromSceneFilesAndCopiesFindTheirOwnParts) {
  Engine engine;
  engine.AddSystem(std::make_unique<Resources>());
  // Registered before the text is read, so that the reader can match the type name "Animator" to
  // the class.
  ComponentRegistry::Register<Animator>();
  const std::string text = R"({"objects": [{"name": "Moose", "components": [
      {"type": "Animator", "fields": {"speed": 2, "motionScale": 3, "cullingRadius": 1.5}}],
      "children": [{"name": "Body"}]}]})";
  std::string error;
  auto prefab = SceneReader::Read(text, "Prefabs/Moose", error);
  ASSERT_TRUE(prefab) << error;
  // The copy is animated while its template is kept, so a part looked up in the wrong tree would
  // show as a moved template.
  GameObject* moose = Instantiate(*prefab->Root());
  auto* animator = moose->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->speed(), 2.0f);
  EXPECT_EQ(animator->motionScale(), 3.0f);
  EXPECT_EQ(animator->cullingRadius(), 1.5f);
  animator->SetTrigger("Jump");
  engine.StepFrames(8, 0.02f);  // near the top of the leap, twice as fast
  // The text gives Body no position, so it rests at height 0 and all of this height comes from the
  // jump. Eight frames at speed 2 are 0.32 s of clip time.
  EXPECT_GT(moose->transform()->Find("Body")->localPosition().y, 1.0f) << "the copy's own body, scaled up";
  EXPECT_EQ(prefab->Root()->transform()->Find("Body")->localPosition().y, 0.0f) << "the template stays put";
}
