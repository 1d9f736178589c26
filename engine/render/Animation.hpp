#pragma once
// Key-framed motion of an object and its parts, described in JSON under content/animations/.
//
// A clip (used by both the Animator's states and the SkeletonAnimation's animations):
//   {
//     "duration": 1.0,              seconds (default: the last key's time)
//     "loop": true,                 Animator states: whether the state repeats (default true)
//     "parts": {                    path of child names from the animated object ("" itself)
//       "":     {"scale": [[0, 1, 1], [0.2, 1.2, 1.2], [0.4, 1, 1]]},
//       "Hand": {"position": [[0, 0, 0], [1, 2, 3]],  [time, x, y] or [time, x, y, z] (local)
//                "rotation": [[0, 0], [1, 90]],        [time, degrees about z] (local)
//                "alpha":    [[0, 1], [1, 0]],         [time, alpha] of its sprite renderer
//                "color":    [[0, "#ffffff"]],         [time, colour] of its sprite renderer
//                "sprite":   [[0, "robber"], [0.5, "robber_happy"]],  held until the next key
//                "active":   [[0, true], [0.8, false]]}           held until the next key
//     },
//     "events": [[0.5, "SpawnProjectile"]]   [time, name]: see AnimationEventReceiver
//   }
// Numbers are interpolated linearly between keys and held before the first and after the
// last. A property a clip names is set every frame the clip plays, so it wins over code.
//
// Animator file, content/animations/NAME.json (the Animator's `controller` is NAME):
//   {
//     "parameters": {"Fire": "trigger", "JelloEating": "bool"},
//     "default": "Idle",
//     "states": {"Idle": {clip}, "Fire": {clip, "loop": false}},
//     "transitions": [
//       {"from": "Idle", "to": "Fire", "trigger": "Fire"},
//       {"from": "Fire", "to": "Idle", "exit": true},                 when the clip ended
//       {"from": "*", "to": "Eating", "bool": "JelloEating", "value": true}  from any state
//     ]
//   }
// A transition's conditions (trigger, bool, exit) must all hold; a trigger stays set until a
// transition uses it. Changes of state are immediate (no blending). At most
// one transition is taken per frame, the first listed that applies.
//
// SkeletonAnimation file, content/animations/NAME.json (its `skeletonData` is NAME):
//   {"animations": {"tut_1": {clip}, "tut_2": {clip}}}
// Tracks play independently; a higher track's properties win over a lower one's.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class ContentReader;
class GameObject;

// Components on an animated part may take the animated values themselves (UI elements map
// "position" to their anchored position, canvas groups take "alpha"). Return true when the
// value was taken; otherwise the transform / sprite renderer gets it.
class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  // property: "position" (x, y, z), "rotation" (degrees), "scale" (x, y, z), "alpha" (a),
  // "color" (r, g, b, a).
  virtual bool ApplyAnimated(std::string_view property, std::span<const float> values) { return false; }
  virtual bool ApplyAnimatedSprite(std::string_view sprite) { return false; }
};

// Components on the animated object implementing this hear a clip's events by name.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

struct AnimationClip {
  struct NumberKey {
    float time;
    std::array<float, 4> v;
  };
  template <class T>
  struct HeldKey {
    float time;
    T value;
  };
  struct Part {
    std::string path;
    std::vector<NumberKey> position, rotation, scale, alpha, color;
    std::vector<HeldKey<std::string>> sprite;
    std::vector<HeldKey<bool>> active;
  };
  std::string name;
  float duration = 0;
  bool loop = true;
  std::vector<Part> parts;
  std::vector<HeldKey<std::string>> events;

  // Reads one clip; a fault is a ContentError naming the file and the place.
  static AnimationClip Parse(const ContentReader& in, const std::string& name);
  // Sets every named property of the parts under `root` to its value at `time` seconds.
  void Apply(GameObject& root, float time) const;
  // Raises the events with times in (from, to] on `root`'s receivers.
  void FireEvents(GameObject& root, float from, float to) const;
};

// A parsed animation file (cached by name; null and logged once when missing or broken).
struct AnimationSet {
  enum class ParamType { Trigger, Bool, Float };
  struct Transition {
    std::string from;  // "*" for any state
    std::string to;
    std::string trigger;   // "" for none
    std::string boolName;  // "" for none
    bool boolValue = true;
    bool exit = false;
  };
  std::string name;
  std::map<std::string, AnimationClip, std::less<>> clips;  // states or animations
  std::map<std::string, ParamType, std::less<>> parameters;
  std::vector<Transition> transitions;
  std::string defaultState;

  static std::shared_ptr<const AnimationSet> Load(std::string_view name);
  // Parses a file's text; a fault is a ContentError naming `file` and the place.
  static std::shared_ptr<AnimationSet> Parse(std::string_view text, const std::string& name, const std::string& file);
  static void ClearCache();
};

class Animator : public Component {
 public:
  std::string controller;  // content/animations/<controller>.json
  float speed = 1;

  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Jumps to a state at a normalised time (0..1 of its clip); layer is accepted for
  // compatibility and ignored (one layer).
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  const std::string& currentState() const { return state_; }
  // Time in the current state over its clip's duration (beyond 1 once a clip without loop ended).
  float normalizedTime() const;
  bool HasState(std::string_view state) const;

  void Awake() override;
  void LateUpdate() override;
  // Advances by `seconds` now (tests).
  void Advance(float seconds);

 private:
  const AnimationClip* Clip() const;
  void Enter(const std::string& state, float time);
  // Loads the controller when it was set or changed since.
  void EnsureLoaded();
  std::shared_ptr<const AnimationSet> set_;
  std::string loadedName_;
  std::string state_;
  float time_ = 0;
  bool fresh_ = false;  // the state has just been entered
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, float, std::less<>> floats_;
};

class SkeletonAnimation : public Component {
 public:
  std::string skeletonData;       // content/animations/<skeletonData>.json
  std::string startingAnimation;  // played on track 0 at creation when set
  bool startingLoop = true;
  float timeScale = 1;

  struct TrackEntry {
    std::string animation;  // "" for the empty animation
    bool loop = false;
    float trackTime = 0;
    bool complete = false;  // a non-looping animation reached its end
    bool fresh = true;      // its events at time 0 have not fired yet
  };
  // Plays an animation on a track (replacing what it played). Null (logged) for an unknown name.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // The track goes quiet: it keeps the pose it has and plays nothing.
  void SetEmptyAnimation(int track, float mixDuration = 0);
  void ClearTracks();
  TrackEntry* GetCurrent(int track);
  bool HasAnimation(std::string_view name) const;
  // Shows or hides every sprite renderer under the object (the skeleton's picture).
  void SetVisible(bool visible);
  bool visible() const { return visible_; }

  void Awake() override;
  void LateUpdate() override;
  void Advance(float seconds);

 private:
  void EnsureLoaded();
  std::shared_ptr<const AnimationSet> set_;
  std::string loadedName_;
  std::map<int, TrackEntry> tracks_;
  bool visible_ = true;
};

}  // namespace engine
