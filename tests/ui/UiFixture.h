#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// An engine with input, gestures, tweens and the interface, and an overlay canvas on the
// default 624 x 1344 screen scaled from the reference by width.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    Input::ReleaseAll();
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<GestureSystem>());
    engine.AddSystem(std::make_unique<TweenSystem>());
    ui = engine.AddSystem(std::make_unique<UiSystem>());
    GameObject* root = GameObject::Create("Canvas");
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    ui->Layout();
  }
  ~UiTest() override { Input::ReleaseAll(); }

  // A child element anchored at one point of its parent.
  template <class T = RectTransform>
  T* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvas->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredRect(anchor, position, size);
    if constexpr (std::is_same_v<T, RectTransform>) {
      return rt;
    } else {
      return go->AddComponent<T>();
    }
  }

  Vector2 CentreOf(const Component& c) {
    ui->Layout();
    Vector2 p;
    EXPECT_TRUE(UiSystem::ScreenCentre(*c.GetComponent<RectTransform>(), p));
    return p;
  }

  // A finger down at from, moved to to in steps, held still for holdFrames, lifted there; one
  // frame per event.
  void Drag(int finger, Vector2 from, Vector2 to, int steps = 4, int holdFrames = 0) {
    Input::InjectTouch(finger, TouchPhase::Began, from);
    engine.Frame(0.02f);
    for (int i = 1; i <= steps; ++i) {
      Input::InjectTouch(finger, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
      engine.Frame(0.02f);
    }
    engine.StepFrames(holdFrames, 0.02f);
    Input::InjectTouch(finger, TouchPhase::Ended, to);
    engine.Frame(0.02f);
  }
  void Tap(Vector2 at, int finger = 0) {
    Input::InjectTouch(finger, TouchPhase::Began, at);
    engine.Frame(0.02f);
    Input::InjectTouch(finger, TouchPhase::Ended, at);
    engine.Frame(0.02f);
  }

  Engine engine;
  UiSystem* ui;
  Canvas* canvas;
};

}  // namespace engine::testing
