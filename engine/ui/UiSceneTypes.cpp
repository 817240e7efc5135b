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

void RectTransform::Describe(ComponentFields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::_anchorMin)
      .Field("anchorMax", &RectTransform::_anchorMax)
      .Field("pivot", &RectTransform::_pivot)
      .Field("anchoredPosition", &RectTransform::_anchoredPosition)
      .Field("sizeDelta", &RectTransform::_sizeDelta);
}

void Canvas::Describe(ComponentFields<Canvas>& f) {
  f.Field("renderMode", &Canvas::_renderMode)
      .Field("sortingOrder", &Canvas::_sortingOrder)
      .Field("worldCamera", &Canvas::_worldCamera)
      .Field("followTarget", &Canvas::_followTarget)
      .Field("followOffset", &Canvas::_followOffset)
      .Field("faceCamera", &Canvas::_faceCamera);
}

void CanvasScaler::Describe(ComponentFields<CanvasScaler>& f) {
  f.Field("referenceResolution", &CanvasScaler::_reference)
      .Field("matchWidthOrHeight", &CanvasScaler::_match)
      .Method("SetMatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);
}

void Graphic::Describe(ComponentFields<Graphic>& f) {
  f.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

void Image::Describe(ComponentFields<Image>& f) {
  f.Include<Graphic>()
      .Field("sprite", &Image::_sprite)
      .Field("type", &Image::_type)
      .Field("fillMethod", &Image::_fillMethod)
      .Field("fillAmount", &Image::_fillAmount)
      .Field("fillOrigin", &Image::_fillOrigin)
      .Field("fillClockwise", &Image::_fillClockwise)
      .Field("preserveAspect", &Image::_preserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

void Text::Describe(ComponentFields<Text>& f) {
  f.Include<Graphic>()
      .Field("text", &Text::_text)
      .Field("fontSize", &Text::_fontSize)
      .Field("alignment", &Text::_alignment)
      .Field("bold", &Text::_bold)
      .Field("lineSpacing", &Text::_lineSpacing)
      .Field("wrap", &Text::_wrap)
      .Field("font", &Text::_font)
      .Field("outlineColor", &Text::_outlineColor)
      .Field("outlineWidth", &Text::_outlineWidth);
}

void Selectable::Describe(ComponentFields<Selectable>& f) {
  f.Field("interactable", &Selectable::_interactable)
      .Field("transition", &Selectable::_transition)
      .Field("targetGraphic", &Selectable::_targetGraphic)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

void Button::Describe(ComponentFields<Button>& f) { f.Include<Selectable>().Field("onClick", &Button::_onClick); }

void Toggle::Describe(ComponentFields<Toggle>& f) {
  f.Include<Selectable>()
      .Field("isOn", &Toggle::_isOn)
      .Field("graphic", &Toggle::_graphic)
      .Field("onValueChanged", &Toggle::_onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Slider::Describe(ComponentFields<Slider>& f) {
  f.Include<Selectable>()
      .Field("value", &Slider::_value)
      .Field("minValue", &Slider::_min)
      .Field("maxValue", &Slider::_max)
      .Field("direction", &Slider::_direction)
      .Field("fillRect", &Slider::_fillRect)
      .Field("handleRect", &Slider::_handleRect)
      .Field("onValueChanged", &Slider::_onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void ScrollRect::Describe(ComponentFields<ScrollRect>& f) {
  f.Field("content", &ScrollRect::_content)
      .Field("viewport", &ScrollRect::_viewport)
      .Field("horizontal", &ScrollRect::_horizontal)
      .Field("vertical", &ScrollRect::_vertical)
      .Field("onValueChanged", &ScrollRect::_onValueChanged)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

void LayoutGroup::Describe(ComponentFields<LayoutGroup>& f) {
  f.Field("axis", &LayoutGroup::_axis)
      .Field("spacing", &LayoutGroup::_spacing)
      .Field("padding", &LayoutGroup::_padding)
      .Field("fitContent", &LayoutGroup::_fitContent);
}

void RectMask2D::Describe(ComponentFields<RectMask2D>&) {}

void EventTrigger::Describe(ComponentFields<EventTrigger>& f) {
  f.Field("onPointerDown", &EventTrigger::_onPointerDown)
      .Field("onPointerUp", &EventTrigger::_onPointerUp)
      .Field("onBeginDrag", &EventTrigger::_onBeginDrag)
      .Field("onDrag", &EventTrigger::_onDrag)
      .Field("onEndDrag", &EventTrigger::_onEndDrag);
}

void SpriteRenderer::Describe(ComponentFields<SpriteRenderer>& f) {
  f.Field("sprite", &SpriteRenderer::_sprite)
      .Field("color", &SpriteRenderer::_color)
      .Field("flipX", &SpriteRenderer::_flipX)
      .Field("flipY", &SpriteRenderer::_flipY)
      .Field("sortingOrder", &SpriteRenderer::_sortingOrder);
}

void RegisterUiSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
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

  EnumNames<RenderMode>::Register({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                   {"WorldSpace", RenderMode::WorldSpace}});
  EnumNames<ImageType>::Register({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  EnumNames<FillMethod>::Register({{"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}});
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

  Resources::RegisterLoader<Sprite>({".png"}, [](const AssetFile& file) -> std::shared_ptr<Sprite> {
    std::shared_ptr<Texture> texture = Texture::Load(file.file);
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
  });
  Resources::RegisterLoader<Font>({".ttf"}, [](const AssetFile& file) { return Font::Load(file.file); });
}

}  // namespace engine
