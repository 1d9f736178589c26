// Every UI component with its template settings.
#include "engine/core/FieldTraits.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiFields.hpp"

namespace engine {

// Takes the array form alone; there is no object form with named sides as there is for a padding.
void FieldTraits<UiRect>::Read(UiRect& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  // The length is checked before the items are fetched by position, so a short or long array is
  // reported as a whole with the expected form.
  if (!in.IsArray() || in.Size() != 4) in.Expected(TypeName());
  // The last two numbers are a size, not a second corner: [10, 20, 300, 40] has its lower-left
  // corner at (10, 20) and its upper-right corner at (310, 60).
  out = {in.Item(0).Float(), in.Item(1).Float(), in.Item(2).Float(), in.Item(3).Float()};
}

// Builds the padding in a local value from whichever form the JSON has, then stores it in one
// step.
void FieldTraits<RectOffset>::Read(RectOffset& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  // Starts with all sides at 0, which is what a side missing from the object form keeps.
  RectOffset r;
  if (in.IsArray()) {
    if (in.Size() != 4) in.Expected(TypeName());
    // The order is left, right, top, bottom, not clockwise: [10, 20, 5, 0] gives horizontal() = 30
    // and vertical() = 5.
    r = {in.Item(0).Int(), in.Item(1).Int(), in.Item(2).Int(), in.Item(3).Int()};
  } else {
    in.ExpectObject(TypeName());
    // Names the permitted keys, so that a misspelt side is not mistaken for one left out and
    // quietly read as 0.
    in.AllowOnly({"left", "right", "top", "bottom"}, "side");
    // Each key is paired with a pointer into r, so one loop body serves all four sides. The first
    // pair spells out its type and the others take it from there. {"left": 10, "top": 20} sets
    // those two and leaves right and bottom at 0.
    for (auto [key, side] : {std::pair{"left", &r.left}, {"right", &r.right}, {"top", &r.top}, {"bottom", &r.bottom}})
      if (auto v = in.Optional(key)) *side = v->Int();
  }
  // Assigned last, so out never holds a half-read padding.
  out = r;
}

// Each chain ties a template name to a class and each key to a member. The keys are the template
// format: renaming a member is harmless if its key stays, while renaming a key breaks the
// templates that use it. A base is registered ahead of the components that inherit its settings by
// name.
void RegisterUiComponents() {
  // The members carry a trailing underscore that the keys leave out.
  Registry::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  // The key "scaleFactor" fills scaleFactorSetting, so look for that member when following the
  // value through the canvas code.
  Registry::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleFactor", &Canvas::scaleFactorSetting);
  // Its "scaleFactor" is a separate setting from the canvas key of the same name; which component
  // the key is written under decides which one is set.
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
  // Has no settings, but still needs registering so that templates can name it.
  Registry::Register<SafeAreaFitter>("SafeAreaFitter");

  // Image, RawImage and Text take these two settings through Inherit, so a key added here becomes
  // available to all three.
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
  // Adds its own keys to the two from Graphic, so the text's colour is written as "color" while
  // the outline has "outlineColor".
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

  // No Inherit here: the keys a template may give a button are exactly those in this chain.
  // "onClick" fills onClickCalls, the calls as written in the template.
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
  // The settings common to the row, column and grid groups, which reach the first two through
  // HorizontalOrVerticalLayoutGroup.
  Registry::Register<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
  // The middle step of the chain: its five keys join the two from LayoutGroup.
  Registry::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Inherit<LayoutGroup>("LayoutGroup")
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  // Adds no key of its own. Its settings come up the chain, "spacing" from the middle step and
  // "padding" from LayoutGroup.
  Registry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  Registry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  // Inherits straight from LayoutGroup, so the childControl and childForceExpand keys do not apply
  // to a grid, and "spacing" has to be registered again for the grid's own member.
  Registry::Register<GridLayoutGroup>("GridLayoutGroup")
      .Inherit<LayoutGroup>("LayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  // The two axes are set apart, so a template can fit the height to the content and leave the
  // width unconstrained.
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
  // RectMask2D on the next line is a component of its own and does not share this setting.
  Registry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  Registry::Register<RectMask2D>("RectMask2D");
}

}  // namespace engine
