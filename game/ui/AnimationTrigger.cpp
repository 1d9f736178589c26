/*
 * Looks up an action by name and runs it, and teaches the engine how to read and copy such
 * actions. An animation event arrives through OnAnimationEvent and ends in TriggerAction, which
 * runs code listeners before the configured UI calls. Only the name and the UI calls are read or
 * copied; the listeners belong to the live object.
 */
#include "game/ui/AnimationTrigger.hpp"

#include "engine/core/ContentReader.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"

namespace game {

bool AnimationTrigger::TriggerAction(std::string_view actionName) {
  for (AnimationAction& action : actions) {
    if (action.triggerName != actionName) continue;
    action.onTrigger.Invoke();
    // A call may change this list (or destroy the object): copy the calls first.
    const std::vector<engine::UiCall> calls = action.triggerAction;
    for (const engine::UiCall& call : calls) call.Invoke();
    // Leaving here means a second action of the same name is not run, and the loop does not touch
    // the list again after the calls.
    return true;
  }
  return false;
}

void RegisterAnimationTrigger() {
  engine::Registry::Register<AnimationTrigger>("AnimationTrigger").Field("actions", &AnimationTrigger::actions);
}

}  // namespace game

void engine::FieldTraits<game::AnimationAction>::Read(game::AnimationAction& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"triggerName", "triggerAction"}, "animation action setting");
  // Both members are read into a local first, so `out` is written only after the reads, and its
  // onTrigger keeps its listeners.
  game::AnimationAction action;
  ReadMember(action.triggerName, in, "triggerName", ctx);
  ReadMember(action.triggerAction, in, "triggerAction", ctx);
  out.triggerName = std::move(action.triggerName);
  out.triggerAction = std::move(action.triggerAction);
}

void engine::FieldTraits<game::AnimationAction>::Copy(game::AnimationAction& dst, const game::AnimationAction& src,
                                                      CopyContext& ctx) {
  dst.triggerName = src.triggerName;
  // Without this, the source's calls would be appended to the ones dst already holds. onTrigger is
  // not copied.
  dst.triggerAction.clear();
  for (const engine::UiCall& call : src.triggerAction) {
    engine::UiCall copy;
    FieldTraits<engine::UiCall>::Copy(copy, call, ctx);
    dst.triggerAction.push_back(std::move(copy));
  }
}
