#pragma once
// Lets a clip's events call named actions: an event of the object's animation (or a call of
// TriggerAction) runs the first action whose name matches exactly (case counts); a name
// that matches none does nothing.
//
// Template settings: "actions": [{"triggerName": "Shake", "triggerAction": [UI calls, as a
// button's "onClick"]}, ...].
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/Animation.hpp"
#include "engine/ui/Button.hpp"

namespace game {

struct AnimationAction {
  std::string triggerName;
  // Listeners added by code run first, then the calls set in the layout.
  engine::Event<> onTrigger;
  std::vector<engine::UiCall> triggerAction;
};

class AnimationTrigger final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // --- settings ---
  std::vector<AnimationAction> actions;

  // Runs the first action named `actionName`; false when none is.
  bool TriggerAction(std::string_view actionName);
  void OnAnimationEvent(std::string_view name) override { TriggerAction(name); }
};

void RegisterAnimationTrigger();

}  // namespace game

template <>
struct engine::FieldTraits<game::AnimationAction> {
  static std::string TypeName() { return "an action {\"triggerName\", \"triggerAction\": [UI calls]}"; }
  static void Read(game::AnimationAction& out, const Json& j, ReadContext& ctx);
  static void Copy(game::AnimationAction& dst, const game::AnimationAction& src, CopyContext& ctx);
};
