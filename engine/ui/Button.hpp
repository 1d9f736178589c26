#pragma once
// Buttons: a press-and-release on the button calls onClick. The look follows the state
// (normal, pressed, disabled) by tinting its target graphic or swapping its sprite.
//
// In templates the click can call registered actions of components in the same template:
//   {"type": "Button", "onClick": [{"target": "Panel", "component": "UI_OptionsPanel",
//                                   "method": "CloseOptionsPanel"}]}
// Components make their methods callable so with UiActions::Register (before templates load):
//   engine::UiActions::Register("UI_OptionsPanel", "CloseOptionsPanel", &UI_OptionsPanel::CloseOptionsPanel);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

class Graphic;

// Methods that UI events in templates may call, by component type name and method name.
namespace UiActions {
using Action = std::function<void(Component& target, const std::string& argument)>;
void Register(std::string component, std::string method, Action action);
const Action* Find(std::string_view component, std::string_view method);
std::string MethodList(std::string_view component);  // "a, b" for messages

template <class C>
void Register(std::string component, std::string method, void (C::*fn)()) {
  Register(std::move(component), std::move(method),
           [fn](Component& c, const std::string&) { (static_cast<C&>(c).*fn)(); });
}
// The entry's "argument" text is passed on.
template <class C>
void Register(std::string component, std::string method, void (C::*fn)(const std::string&)) {
  Register(std::move(component), std::move(method),
           [fn](Component& c, const std::string& a) { (static_cast<C&>(c).*fn)(a); });
}
}  // namespace UiActions

// One call of a UI event set in a template.
struct UiCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::string argument;
  // Calls it; a target that is gone or lacks the component is logged and skipped.
  void Invoke() const;
};

template <>
struct FieldTraits<UiCall> {
  static std::string TypeName() {
    return "{\"target\": path, \"component\": name, \"method\": name, \"argument\": text (optional)}";
  }
  static void Read(UiCall& out, const Json& j, ReadContext& ctx);
  static void Copy(UiCall& dst, const UiCall& src, CopyContext& ctx);
};

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
};
struct SpriteState {
  SpriteRef highlightedSprite;
  SpriteRef pressedSprite;
  SpriteRef disabledSprite;
};
template <>
struct FieldTraits<ColorBlock> {
  static std::string TypeName() {
    return "{\"normalColor\", \"highlightedColor\", \"pressedColor\", \"disabledColor\", \"colorMultiplier\"}";
  }
  static void Read(ColorBlock& out, const Json& j, ReadContext& ctx);
  static void Copy(ColorBlock& dst, const ColorBlock& src, CopyContext&) { dst = src; }
};
template <>
struct FieldTraits<SpriteState> {
  static std::string TypeName() { return "{\"highlightedSprite\", \"pressedSprite\", \"disabledSprite\"}"; }
  static void Read(SpriteState& out, const Json& j, ReadContext& ctx);
  static void Copy(SpriteState& dst, const SpriteState& src, CopyContext&) { dst = src; }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition : std::uint8_t { None, ColorTint, SpriteSwap };
  enum class State : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
  ColorBlock colors;
  SpriteState spriteState;

  // interactable, enabled on an active object, and every canvas group above allows it.
  bool IsInteractable() const;
  State currentState() const;
  // Shows the current state on the target graphic (done every frame and on each event).
  void ApplyTransition();
  Graphic* target() const;

  void Awake() override;
  void OnEnable() override { ApplyTransition(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyTransition(); }
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  std::vector<UiCall> onClickCalls;  // the "onClick" setting of templates, called after onClick

  // A click: does nothing unless interactable.
  void OnPointerClick(PointerEventData& data) override;
  // Clicks it from code (as a click would), when interactable.
  void Press();
};

}  // namespace engine
