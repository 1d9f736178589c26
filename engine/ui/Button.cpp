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
std::map<std::string, std::map<std::string, Action, std::less<>>, std::less<>>& Table() {
  static std::map<std::string, std::map<std::string, Action, std::less<>>, std::less<>> table;
  return table;
}
}  // namespace

void Register(std::string component, std::string method, Action action) {
  Table()[std::move(component)][std::move(method)] = std::move(action);
}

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
  const ComponentType* type = Registry::Find(component);
  const UiActions::Action* action = UiActions::Find(component, method);
  if (!type || !action) {
    Log::Error("UI event: " + component + "." + method + " is not a registered action");
    return;
  }
  for (auto& c : go->Components()) {
    if (std::type_index(typeid(*c)) == type->type) {
      (*action)(*c, argument);
      return;
    }
  }
  Log::Warning("UI event: '" + go->name() + "' has no " + component + " for " + method);
}

void FieldTraits<UiCall>::Read(UiCall& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  UiCall call;
  for (auto& [key, value] : j.items()) {
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      ctx.Fail("a UI event entry has no setting '" + key + "' (known: target, component, method, argument)");
    if (key != "target" && !value.is_string()) ctx.Fail("'" + key + "' must be a text", value);
  }
  if (!j.contains("component") || !j.contains("method")) ctx.Fail("a UI event entry needs 'component' and 'method'");
  call.component = j["component"].get<std::string>();
  call.method = j["method"].get<std::string>();
  if (j.contains("argument")) call.argument = j["argument"].get<std::string>();
  if (!Registry::Find(call.component)) ctx.Fail("no component type named '" + call.component + "'");
  if (!UiActions::Find(call.component, call.method))
    ctx.Fail("'" + call.component + "' has no UI action '" + call.method +
             "' (it has: " + UiActions::MethodList(call.component) + ")");
  const Json target = j.contains("target") ? j["target"] : Json("");
  if (!target.is_string()) ctx.Fail("'target' must be a path of object names", target);
  GameObject* go = ctx.Resolve(target.get<std::string>());
  call.target.Reset(go);
  out = std::move(call);
}

void FieldTraits<UiCall>::Copy(UiCall& dst, const UiCall& src, CopyContext& ctx) {
  dst = src;
  dst.target.Reset(ctx.Map(src.target.get()));
}

void FieldTraits<ColorBlock>::Read(ColorBlock& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  ColorBlock b = out;
  std::string place = ctx.place;
  for (auto& [key, value] : j.items()) {
    ctx.place = place + ", '" + key + "'";
    if (key == "normalColor")
      FieldTraits<Color>::Read(b.normalColor, value, ctx);
    else if (key == "highlightedColor")
      FieldTraits<Color>::Read(b.highlightedColor, value, ctx);
    else if (key == "pressedColor")
      FieldTraits<Color>::Read(b.pressedColor, value, ctx);
    else if (key == "disabledColor")
      FieldTraits<Color>::Read(b.disabledColor, value, ctx);
    else if (key == "colorMultiplier")
      FieldTraits<float>::Read(b.colorMultiplier, value, ctx);
    else
      ctx.Fail("one of normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier");
  }
  ctx.place = place;
  out = b;
}

void FieldTraits<SpriteState>::Read(SpriteState& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  SpriteState s = out;
  std::string place = ctx.place;
  for (auto& [key, value] : j.items()) {
    ctx.place = place + ", '" + key + "'";
    if (key == "highlightedSprite")
      FieldTraits<SpriteRef>::Read(s.highlightedSprite, value, ctx);
    else if (key == "pressedSprite")
      FieldTraits<SpriteRef>::Read(s.pressedSprite, value, ctx);
    else if (key == "disabledSprite")
      FieldTraits<SpriteRef>::Read(s.disabledSprite, value, ctx);
    else
      ctx.Fail("one of highlightedSprite, pressedSprite, disabledSprite");
  }
  ctx.place = place;
  out = s;
}

// ------------------------------------------------------------------ Selectable

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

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
      g->stateTint = {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                      Mathf::Clamp01(c.a * m)};
      return;
    }
    case Transition::SpriteSwap: {
      auto* image = dynamic_cast<Image*>(g);
      if (!image) return;
      image->overrideSprite = s == State::Disabled      ? spriteState.disabledSprite
                              : s == State::Pressed     ? spriteState.pressedSprite
                              : s == State::Highlighted ? spriteState.highlightedSprite
                                                        : SpriteRef{};
      return;
    }
  }
}

void Selectable::OnDisable() {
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
  if (!IsInteractable()) return;
  onClick.Invoke();
  // A call may destroy this button's object; the calls are copied first.
  std::vector<UiCall> calls = onClickCalls;
  for (const UiCall& c : calls) c.Invoke();
}

}  // namespace engine
