/*
 * Fills the registries that let scene files refer to interface components, enum values and assets
 * by name. A single function makes all the calls, behind a flag that lets them run once. The
 * strings are the spellings used in scene files, tied here to the C++ types and enumerators.
 */
#include "engine/ui/UiSceneTypes.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiSceneTypes() {
  // The flag is set before any registration, so a call made while the work is under way returns at
  // once too.
  static bool done = false;
  if (done) return;
  done = true;
  // A new component class needs its own line here, besides the static Describe that lists its
  // fields, as Text and Toggle have.
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasScaler>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<Slider>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<LayoutGroup>();
  ComponentRegistry::Register<RectMask2D>();
  ComponentRegistry::Register<EventTrigger>();
  ComponentRegistry::Register<SpriteRenderer>();

  // Names and enumerators are paired by hand. Renaming an enumerator in C++ need not touch the
  // string, but changing a string cuts off scene files that already use it.
  EnumNames<RenderMode>::Register(
      {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
  EnumNames<ImageType>::Register({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  EnumNames<FillMethod>::Register({{"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}});
  // All nine anchors are listed; a value added to TextAnchor needs a pair here as well.
  EnumNames<TextAnchor>::Register({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
  EnumNames<Transition>::Register(
      {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"Scale", Transition::Scale}});
  EnumNames<SliderDirection>::Register({{"LeftToRight", SliderDirection::LeftToRight},
                                        {"RightToLeft", SliderDirection::RightToLeft},
                                        {"BottomToTop", SliderDirection::BottomToTop},
                                        {"TopToBottom", SliderDirection::TopToBottom}});
  EnumNames<LayoutAxis>::Register({{"Horizontal", LayoutAxis::Horizontal}, {"Vertical", LayoutAxis::Vertical}});

  // The texture is loaded first and then handed over to the sprite. If loading gives null, the
  // result is a null sprite, so Sprite::Create is never called without a texture.
  Resources::RegisterLoader<Sprite>({".png"}, [](const AssetFile& file) -> std::shared_ptr<Sprite> {
    std::shared_ptr<Texture> texture = Texture::Load(file.file);
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
  });
  Resources::RegisterLoader<Font>({".ttf"}, [](const AssetFile& file) { return Font::Load(file.file); });
}

}  // namespace engine
