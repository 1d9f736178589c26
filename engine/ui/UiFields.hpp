/*
 * Teaches the component registry to read the UI's value types and enumerations from templates. The
 * two FieldTraits specialisations give a rectangle and a padding their error text, their JSON
 * reader and a plain copy, with the readers defined in UiRegistry.cpp. The tables after the
 * namespace pair each accepted string with an enumerator. A source file that registers fields of
 * these types has to include this header before the registration calls, because C++ requires a
 * specialisation to be declared before its first use.
 */
#pragma once
// How UI settings are written in templates: the names of the UI enumerations, rectangles
// as [x, y, width, height] and paddings as [left, right, top, bottom] or
// {"left": 10, "top": 20, ...}.
#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

// Read checks the JSON and fills the rectangle, and Copy carries a finished value from one object
// to another.
template <>
struct FieldTraits<UiRect> {
  // Read passes this text to its error call, so it must go on describing exactly the form that
  // Read accepts.
  static std::string TypeName() { return "a rectangle [x, y, width, height]"; }
  static void Read(UiRect& out, const Json& j, ReadContext& ctx);
  // Four plain floats with no references to other objects, so assignment is a full copy and the
  // context is not needed.
  static void Copy(UiRect& dst, const UiRect& src, CopyContext&) { dst = src; }
};

// Unlike a rectangle, a padding has two written forms. Both end in the same four integers, so
// nothing after Read can tell which one the template used.
template <>
struct FieldTraits<RectOffset> {
  // Covers both forms in one text, since Read reports a wrong array length and a value that is
  // neither form with the same words.
  static std::string TypeName() {
    return "a padding [left, right, top, bottom] or {\"left\", \"right\", \"top\", \"bottom\"} of whole numbers";
  }
  // Sides left out of the object form become 0, whatever the padding held before. The array form
  // has no optional part and needs all four numbers.
  static void Read(RectOffset& out, const Json& j, ReadContext& ctx);
  static void Copy(RectOffset& dst, const RectOffset& src, CopyContext&) { dst = src; }
};

}  // namespace engine

// The tables stand outside the namespace, so each type is spelled in full. AnchorFraction derives
// positions from the enumerator's number: MiddleRight is 5, so 5 % 3 gives x = 1 and 5 / 3 gives y
// = 0.5. Reordering the enumeration would move content even though these names stayed the same.
ENGINE_ENUM_NAMES(engine::TextAnchor, {{"UpperLeft", engine::TextAnchor::UpperLeft},
                                       {"UpperCenter", engine::TextAnchor::UpperCenter},
                                       {"UpperRight", engine::TextAnchor::UpperRight},
                                       {"MiddleLeft", engine::TextAnchor::MiddleLeft},
                                       {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                                       {"MiddleRight", engine::TextAnchor::MiddleRight},
                                       {"LowerLeft", engine::TextAnchor::LowerLeft},
                                       {"LowerCenter", engine::TextAnchor::LowerCenter},
                                       {"LowerRight", engine::TextAnchor::LowerRight}});
// One mode is nameable, so a template can write this setting but has no other value to choose.
ENGINE_ENUM_NAMES(engine::RenderMode, {{"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay}});
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                  {{"ConstantPixelSize", engine::CanvasScaler::ScaleMode::ConstantPixelSize},
                   {"ScaleWithScreenSize", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize}});
// These are the values of the key "imageType", not of "type", which a template uses for the
// component's name.
ENGINE_ENUM_NAMES(engine::Image::Type, {{"Simple", engine::Image::Type::Simple},
                                        {"Sliced", engine::Image::Type::Sliced},
                                        {"Tiled", engine::Image::Type::Tiled},
                                        {"Filled", engine::Image::Type::Filled}});
// "Horizontal" and "Vertical" return in the grid's StartAxis table; each table belongs to its own
// type, so the shared words do not clash.
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {{"Horizontal", engine::Image::FillMethod::Horizontal},
                                              {"Vertical", engine::Image::FillMethod::Vertical},
                                              {"Radial360", engine::Image::FillMethod::Radial360}});
ENGINE_ENUM_NAMES(engine::Text::HorizontalWrapMode, {{"Wrap", engine::Text::HorizontalWrapMode::Wrap},
                                                     {"Overflow", engine::Text::HorizontalWrapMode::Overflow}});
// "Overflow" is the word shared with the horizontal table, while the other choice differs: "Wrap"
// across and "Truncate" down.
ENGINE_ENUM_NAMES(engine::Text::VerticalWrapMode, {{"Truncate", engine::Text::VerticalWrapMode::Truncate},
                                                   {"Overflow", engine::Text::VerticalWrapMode::Overflow}});
ENGINE_ENUM_NAMES(engine::Selectable::Transition, {{"None", engine::Selectable::Transition::None},
                                                   {"ColorTint", engine::Selectable::Transition::ColorTint},
                                                   {"SpriteSwap", engine::Selectable::Transition::SpriteSwap}});
// Only corners are listed, so the middle and centre names of TextAnchor are not valid here.
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, {{"UpperLeft", engine::GridLayoutGroup::Corner::UpperLeft},
                                                    {"UpperRight", engine::GridLayoutGroup::Corner::UpperRight},
                                                    {"LowerLeft", engine::GridLayoutGroup::Corner::LowerLeft},
                                                    {"LowerRight", engine::GridLayoutGroup::Corner::LowerRight}});
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::StartAxis, {{"Horizontal", engine::GridLayoutGroup::StartAxis::Horizontal},
                                                       {"Vertical", engine::GridLayoutGroup::StartAxis::Vertical}});
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint,
                  {{"Flexible", engine::GridLayoutGroup::Constraint::Flexible},
                   {"FixedColumnCount", engine::GridLayoutGroup::Constraint::FixedColumnCount},
                   {"FixedRowCount", engine::GridLayoutGroup::Constraint::FixedRowCount}});
ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode,
                  {{"Unconstrained", engine::ContentSizeFitter::FitMode::Unconstrained},
                   {"MinSize", engine::ContentSizeFitter::FitMode::MinSize},
                   {"PreferredSize", engine::ContentSizeFitter::FitMode::PreferredSize}});
ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {{"Unrestricted", engine::ScrollRect::MovementType::Unrestricted},
                                                     {"Elastic", engine::ScrollRect::MovementType::Elastic},
                                                     {"Clamped", engine::ScrollRect::MovementType::Clamped}});
