// Every UI component with its template settings.
#include "engine/core/FieldTraits.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiFields.hpp"

namespace engine {

void FieldTraits<UiRect>::Read(UiRect& out, const Json& j, ReadContext& ctx) {
  if (!j.is_array() || j.size() != 4) ctx.Fail(TypeName(), j);
  for (auto& v : j)
    if (!v.is_number()) ctx.Fail(TypeName(), j);
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

void FieldTraits<RectOffset>::Read(RectOffset& out, const Json& j, ReadContext& ctx) {
  RectOffset r;
  auto whole = [&](const Json& v) {
    if (!v.is_number_integer()) ctx.Fail(TypeName(), j);
    return v.get<int>();
  };
  if (j.is_array()) {
    if (j.size() != 4) ctx.Fail(TypeName(), j);
    r = {whole(j[0]), whole(j[1]), whole(j[2]), whole(j[3])};
  } else if (j.is_object()) {
    for (auto& [key, v] : j.items()) {
      if (key == "left")
        r.left = whole(v);
      else if (key == "right")
        r.right = whole(v);
      else if (key == "top")
        r.top = whole(v);
      else if (key == "bottom")
        r.bottom = whole(v);
      else
        ctx.Fail("a padding has left, right, top and bottom, not '" + key + "'");
    }
  } else {
    ctx.Fail(TypeName(), j);
  }
  out = r;
}

void RegisterUiComponents() {
  Registry::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  Registry::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleFactor", &Canvas::scaleFactorSetting);
  Registry::Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
  Registry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  Registry::Register<SafeAreaFitter>("SafeAreaFitter");

  Registry::Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  Registry::Register<Image>("Image")
      .Inherit<Graphic>("Graphic")
      .Field("sprite", &Image::sprite)
      // "type" names the component in a template, so the image kind goes by "imageType".
      .Field("imageType", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  Registry::Register<RawImage>("RawImage")
      .Inherit<Graphic>("Graphic")
      .Field("file", &RawImage::file)
      .Field("uvRect", &RawImage::uvRect);
  Registry::Register<Text>("Text")
      .Inherit<Graphic>("Graphic")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor);

  Registry::Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("transition", &Button::transition)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("colors", &Button::colors)
      .Field("spriteState", &Button::spriteState)
      .Field("onClick", &Button::onClickCalls);

  Registry::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
  Registry::Register<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
  Registry::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Inherit<LayoutGroup>("LayoutGroup")
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  Registry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  Registry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  Registry::Register<GridLayoutGroup>("GridLayoutGroup")
      .Inherit<LayoutGroup>("LayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  Registry::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);

  Registry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
  Registry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  Registry::Register<RectMask2D>("RectMask2D");
}

}  // namespace engine
