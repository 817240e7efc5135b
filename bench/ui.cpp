// Cost of a frame of the interface (layout, touches, drawing into the overlay) for a HUD-sized
// screen, headless; counts allocations so that steady frames are seen to allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCount.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// state.range(0) buttons, each an image with a label and a badge, a third of them pulsing.
void BM_HudFrame(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  UiSystem* ui = engine.AddSystem(std::make_unique<UiSystem>());
  GameObject* root = GameObject::Create("HUD");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Button", root->transform());
    go->AddComponent<RectTransform>()->SetAnchoredRect({(i % 4) / 4.0f + 0.125f, (i / 4) / 10.0f + 0.05f}, {},
                                                       {240.0f, 120.0f});
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label", go->transform());
    label->AddComponent<RectTransform>()->Stretch();
    Text* text = label->AddComponent<Text>();
    text->SetText("LEVEL " + std::to_string(i));
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    GameObject* badge = GameObject::Create("Badge", go->transform());
    badge->AddComponent<RectTransform>()->SetAnchoredRect({1.0f, 1.0f}, {}, {40.0f, 40.0f});
    badge->AddComponent<Image>()->SetColor(Color::Red());
    if (i % 3 == 0) Tweens::Scale(*go->transform(), 1.1f, 0.75f).SetLoops(-1, LoopType::Yoyo);
  }
  engine.StepFrames(3);
  const long before = g_allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  state.counters["vertices"] = static_cast<double>(ui->overlay().Vertices().size());
}
BENCHMARK(BM_HudFrame)->Arg(12)->Arg(40);

}  // namespace
