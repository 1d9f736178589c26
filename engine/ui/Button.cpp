/*
 * Connects pointer input on UI objects to visual states and to actions named in content.
 * Components register actions under a component and method name; content entries are checked
 * against that table when read and looked up again when invoked. Selectable keeps two pointer
 * flags, derives one state from them and from its interactability, and shows it on its graphic.
 * Button adds the click, which runs the code callbacks first and then the calls from content.
 */
#include "engine/ui/Button.hpp"

#include <map>
#include <typeindex>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// ------------------------------------------------------------------ actions

namespace UiActions {
namespace {
// Built on first use, so Register also works from static initialisers in other source files.
std::map<std::string, std::map<std::string, Action, std::less<>>, std::less<>>& Table() {
  static std::map<std::string, std::map<std::string, Action, std::less<>>, std::less<>> table;
  return table;
}
}  // namespace

// Registering the same component and method again replaces the earlier action.
void Register(std::string component, std::string method, Action action) {
  Table()[std::move(component)][std::move(method)] = std::move(action);
}

// The pointer leads into the table. Map nodes do not move, so it stays valid as more actions are
// registered.
const Action* Find(std::string_view component, std::string_view method) {
  auto& t = Table();
  auto c = t.find(component);
  if (c == t.end()) return nullptr;
  auto m = c->second.find(method);
  return m == c->second.end() ? nullptr : &m->second;
}

std::string MethodList(std::string_view component) {
  auto& t = Table();
  auto c = t.find(component);
  if (c == t.end()) return "none";
  std::string s;
  for (auto& [name, a] : c->second) s += (s.empty() ? "" : ", ") + name;
  return s;
}
}  // namespace UiActions

void UiCall::Invoke() const {
  GameObject* go = target.get();
  if (!go) {
    Log::Warning("UI event: the target of " + component + "." + method + " is gone");
    return;
  }
  // Both lookups are needed: the registry gives the runtime type to search for on the target, the
  // action table gives the function to run on it.
  const ComponentType* type = Registry::Find(component);
  const UiActions::Action* action = UiActions::Find(component, method);
  if (!type || !action) {
    Log::Error("UI event: " + component + "." + method + " is not a registered action");
    return;
  }
  for (auto& c : go->Components()) {
    Component& candidate = *c;
    // Compares the exact runtime type, so a component of a derived class is not accepted for its
    // base's name. The first match is used.
    if (std::type_index(typeid(candidate)) == type->type) {
      (*action)(candidate, argument);
      // The loop ends with the call, so an action that changes the object's component list does
      // not disturb the iteration.
      return;
    }
  }
  Log::Warning("UI event: '" + go->name() + "' has no " + component + " for " + method);
}

void FieldTraits<UiCall>::Read(UiCall& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  for (const ContentReader& m : in.Members())
    if (m.key() != "target" && m.key() != "component" && m.key() != "method" && m.key() != "argument")
      in.Fail("a UI event entry has no setting '" + m.key() + "' (known: target, component, method, argument)");
  // Filled in apart from `out`, which is assigned last; an error thrown on the way leaves the old
  // value alone.
  UiCall call;
  const ContentReader component = in.Member("component");
  const ContentReader method = in.Member("method");
  call.component = component.String();
  call.method = method.String();
  if (auto argument = in.Optional("argument")) call.argument = argument->String();
  if (!Registry::Find(call.component)) component.Fail("no component type named '" + call.component + "'");
  if (!UiActions::Find(call.component, call.method))
    method.Fail("'" + call.component + "' has no UI action '" + call.method +
                "' (it has: " + UiActions::MethodList(call.component) + ")");
  auto target = in.Optional("target");
  call.target.Reset(ctx.Resolve(target ? target->String() : ""));
  out = std::move(call);
}

void FieldTraits<UiCall>::Copy(UiCall& dst, const UiCall& src, CopyContext& ctx) {
  dst = src;
  // The plain copy still points at the source's target; the context supplies the object that
  // stands for it in the copy.
  dst.target.Reset(ctx.Map(src.target.get()));
}

void FieldTraits<ColorBlock>::Read(ColorBlock& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier"}, "setting");
  // Starts from the current block and is written back only after all members were read, so an
  // error part-way cannot leave a mix of old and new colours.
  ColorBlock b = out;
  ReadMember(b.normalColor, in, "normalColor", ctx);
  ReadMember(b.highlightedColor, in, "highlightedColor", ctx);
  ReadMember(b.pressedColor, in, "pressedColor", ctx);
  ReadMember(b.disabledColor, in, "disabledColor", ctx);
  ReadMember(b.colorMultiplier, in, "colorMultiplier", ctx);
  out = b;
}

void FieldTraits<SpriteState>::Read(SpriteState& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"highlightedSprite", "pressedSprite", "disabledSprite"}, "setting");
  SpriteState s = out;
  ReadMember(s.highlightedSprite, in, "highlightedSprite", ctx);
  ReadMember(s.pressedSprite, in, "pressedSprite", ctx);
  ReadMember(s.disabledSprite, in, "disabledSprite", ctx);
  out = s;
}

// ------------------------------------------------------------------ Selectable

void Selectable::Awake() {
  // Fills in the graphic on the same object only when none was assigned.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // Pressed needs both flags. Dragging off a held button shows Normal, and coming back with the
  // pointer still down shows Pressed again.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

// Recomputes the whole state on each call rather than tracking changes, so repeated calls do no
// harm.
void Selectable::ApplyTransition() {
  Graphic* g = target();
  if (!g) return;
  State s = currentState();
  switch (transition) {
    case Transition::None:
      return;
    case Transition::ColorTint: {
      Color c = s == State::Disabled      ? colors.disabledColor
                : s == State::Pressed     ? colors.pressedColor
                : s == State::Highlighted ? colors.highlightedColor
                                          : colors.normalColor;
      float m = colors.colorMultiplier;
      // The multiplier also scales alpha, and each channel is held to 0..1: 0.6 with a multiplier
      // of 2 gives 1, not 1.2.
      g->stateTint = {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                      Mathf::Clamp01(c.a * m)};
      return;
    }
    case Transition::SpriteSwap: {
      auto* image = g->As<Image>();
      if (!image) return;
      // Normal assigns an empty SpriteRef, which takes away the override left by an earlier state.
      image->overrideSprite = s == State::Disabled      ? spriteState.disabledSprite
                              : s == State::Pressed     ? spriteState.pressedSprite
                              : s == State::Highlighted ? spriteState.highlightedSprite
                                                        : SpriteRef{};
      return;
    }
  }
}

void Selectable::OnDisable() {
  // Clears the flags so that a button disabled while held does not return as pressed or
  // highlighted.
  pointerDown_ = pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

// ------------------------------------------------------------------ Button

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  // Clicks and direct calls from code pass the same check. It is made once, so an action that
  // turns the button off does not stop the calls after it.
  if (!IsInteractable()) return;
  onClick.Invoke();
  // A call may destroy this button's object; the calls are copied first.
  std::vector<UiCall> calls = onClickCalls;
  for (const UiCall& c : calls) c.Invoke();
}

}  // namespace engine
