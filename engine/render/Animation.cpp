/*
 * Reads keyframe clips from JSON and plays them on a GameObject and its parts. AnimationSet::Load
 * parses a file once and caches the set, which Animator (states, parameters and transitions) and
 * SkeletonAnimation (numbered tracks) then share. Each frame their Advance moves an unwrapped time
 * forward, Run fires the events passed and returns the clip time to show, and AnimationClip::Apply
 * writes the pose sampled at that time. Events run before the pose is written and may destroy the
 * object, so both players check that it is still alive in between.
 */
#include "engine/render/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ContentReader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {
// Marks a value that a key leaves out. NaN survives the interpolation in Sample, so Pick can still
// recognise it and keep the current value: the position key [0, 1, 2] becomes {1, 2, NaN, NaN},
// and z stays as it is.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

// The keys of one property, each at its place ("key 3").
std::vector<ContentReader> Keys(const ContentReader& in, std::string_view what) {
  std::vector<ContentReader> keys = in.Items(what);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = keys[i].At(in.PlaceWith("key " + std::to_string(i)));
  return keys;
}

// [[time, a, b, ...], ...] with between `least` and `most` values after the time.
std::vector<AnimationClip::NumberKey> NumberKeys(const ContentReader& in, size_t least, size_t most,
                                                 float fill = kKeep) {
  std::vector<AnimationClip::NumberKey> keys;
  for (const ContentReader& k : Keys(in, "a list of keys [time, value, ...]")) {
    // Size() counts the time as well, hence the + 1: a position key (2 to 3 values) has 3 or 4
    // items.
    if (!k.IsArray() || k.Size() < least + 1 || k.Size() > most + 1)
      k.Expected("[time" + std::string(least >= 1 ? ", value" : "") + (most > 1 ? ", ..." : "") + "] with " +
                 std::to_string(least) + " to " + std::to_string(most) + " values");
    AnimationClip::NumberKey key{k.Item(0).Float(), {fill, fill, fill, fill}};
    for (size_t v = 1; v < k.Size(); ++v) key.v[v - 1] = k.Item(v).Float();
    keys.push_back(key);
  }
  // Sample needs keys in time order. The sort is stable, so two keys at the same time keep their
  // order in the file and make a jump: up to that time the value heads for the first, from it on
  // it starts at the second.
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return keys;
}

// [[time, value], ...], each value read by `read`.
template <class T, class F>
std::vector<AnimationClip::HeldKey<T>> HeldKeys(const ContentReader& in, F read) {
  std::vector<AnimationClip::HeldKey<T>> keys;
  for (const ContentReader& k : Keys(in, "a list of keys [time, value]")) {
    if (!k.IsArray() || k.Size() != 2) k.Expected("[time, value]");
    keys.push_back({k.Item(0).Float(), read(k.Item(1))});
  }
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return keys;
}

// Interpolates linearly between the two keys around `t` and holds the first or last value outside
// them. `keys` must be sorted and not empty. With 10 at time 1 and 20 at time 3, t = 1.5 gives f =
// 0.25 and the value 12.5.
std::array<float, 4> Sample(const std::vector<AnimationClip::NumberKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().v;
  if (t >= keys.back().time) return keys.back().v;
  // The returns above leave `t` strictly between the first and last times, so `hi` is neither
  // begin() nor end() and has a key before it.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float f = span > 0 ? (t - lo->time) / span : 1;
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = lo->v[i] + (hi->v[i] - lo->v[i]) * f;
  return out;
}

// The value of the last key at or before `t`, or the first value when `t` comes before every key.
// The small tolerance lets a time that rounding left just short of a key still reach it. `keys`
// must not be empty, and the result refers into it.
template <class T>
const T& Held(const std::vector<AnimationClip::HeldKey<T>>& keys, float t) {
  const T* v = &keys.front().value;
  for (auto& k : keys) {
    if (k.time <= t + 1e-6f)
      v = &k.value;
    else
      break;
  }
  return *v;
}

// Offers the values to every AnimationTarget on the object and tells whether at least one took
// them. The call stands before `|| taken` so that a component is still asked after an earlier one
// has accepted.
bool OfferTargets(GameObject& go, std::string_view property, std::span<const float> values) {
  bool taken = false;
  for (auto& c : go.Components())
    if (auto* t = c->As<AnimationTarget>()) taken = t->ApplyAnimated(property, values) || taken;
  return taken;
}

float Pick(float animated, float current) { return std::isnan(animated) ? current : animated; }
}  // namespace

AnimationClip AnimationClip::Parse(const ContentReader& in, const std::string& name) {
  in.ExpectObject("an object with \"parts\"");
  in.AllowOnly({"duration", "loop", "parts", "events"}, "clip setting");
  AnimationClip clip;
  clip.name = name;
  float last = 0;
  // Collects the latest time over all tracks and events for the default duration. back() is the
  // latest of a track only because the key readers have sorted it.
  auto lastOf = [&](const auto& keys) {
    if (!keys.empty()) last = std::max(last, keys.back().time);
  };
  if (auto d = in.Optional("duration")) {
    clip.duration = d->Float();
    if (clip.duration < 0) d->Fail("a duration cannot be negative");
  }
  if (auto l = in.Optional("loop")) clip.loop = l->Bool();
  if (auto parts = in.Optional("parts")) {
    for (const ContentReader& tracks : parts->Members("an object of part paths")) {
      const ContentReader at = tracks.At(in.PlaceWith("part '" + tracks.key() + "'"));
      at.AllowOnly({"position", "rotation", "scale", "alpha", "color", "sprite", "active"}, "property");
      Part part;
      part.path = tracks.key();
      for (const ContentReader& keys : at.Members("an object of properties")) {
        const std::string& prop = keys.key();
        if (prop == "position") {
          part.position = NumberKeys(keys, 2, 3);
        } else if (prop == "rotation") {
          part.rotation = NumberKeys(keys, 1, 1);
        } else if (prop == "scale") {
          part.scale = NumberKeys(keys, 2, 3);
        } else if (prop == "alpha") {
          part.alpha = NumberKeys(keys, 1, 1);
        } else if (prop == "color") {
          // Colours interpolate like numbers.
          for (const auto& k : HeldKeys<Color>(keys, [](const ContentReader& v) { return v.Colour(); }))
            part.color.push_back({k.time, {k.value.r, k.value.g, k.value.b, k.value.a}});
        } else if (prop == "sprite") {
          part.sprite = HeldKeys<std::string>(keys, [](const ContentReader& v) { return v.String(); });
        } else {
          // The names given to AllowOnly above leave only "active" for this branch.
          part.active = HeldKeys<bool>(keys, [](const ContentReader& v) { return v.Bool(); });
        }
      }
      lastOf(part.position);
      lastOf(part.rotation);
      lastOf(part.scale);
      lastOf(part.alpha);
      lastOf(part.color);
      lastOf(part.sprite);
      lastOf(part.active);
      clip.parts.push_back(std::move(part));
    }
  }
  if (auto events = in.Optional("events")) {
    clip.events = HeldKeys<std::string>(*events, [](const ContentReader& v) { return v.String(); });
    lastOf(clip.events);
  }
  // Tests for the key, not for a zero, so a stated duration of 0 stays 0. Without the key, a clip
  // whose last track ends at 0.5 and whose last event is at 0.8 lasts 0.8.
  if (!in.Has("duration")) clip.duration = last;
  return clip;
}

// Writes the pose at `time`, which the caller has already wrapped or limited to the clip. An empty
// path means the root itself, and a part that is not found is skipped while the others still move.
// Each property except "active" is offered to the AnimationTargets first; the transform or the
// sprite renderers get it only when no target takes it.
void AnimationClip::Apply(GameObject& root, float time) const {
  for (const Part& part : parts) {
    GameObject* go = &root;
    if (!part.path.empty()) {
      Transform* t = root.transform().FindPath(part.path);
      if (!t) continue;
      go = &t->gameObject();
    }
    Transform& tr = go->transform();
    if (!part.position.empty()) {
      auto v = Sample(part.position, time);
      Vec3 cur = tr.localPosition();
      // Values the keys left out are filled in before the offer, so targets receive three complete
      // numbers.
      Vec3 p{Pick(v[0], cur.x), Pick(v[1], cur.y), Pick(v[2], cur.z)};
      float vals[3] = {p.x, p.y, p.z};
      if (!OfferTargets(*go, "position", vals)) tr.SetLocalPosition(p);
    }
    if (!part.rotation.empty()) {
      auto v = Sample(part.rotation, time);
      if (!OfferTargets(*go, "rotation", std::span<const float>(v.data(), 1)))
        tr.SetLocalRotation(Quat::RotationZ(v[0]));
    }
    if (!part.scale.empty()) {
      auto v = Sample(part.scale, time);
      Vec3 cur = tr.localScale();
      Vec3 s{Pick(v[0], cur.x), Pick(v[1], cur.y), Pick(v[2], cur.z)};
      float vals[3] = {s.x, s.y, s.z};
      if (!OfferTargets(*go, "scale", vals)) tr.SetLocalScale(s);
    }
    if (!part.color.empty()) {
      auto v = Sample(part.color, time);
      if (!OfferTargets(*go, "color", v))
        for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>()) sr->color = {v[0], v[1], v[2], v[3]};
    }
    // Comes after the colour, so a part with both tracks ends up with the alpha of this one.
    if (!part.alpha.empty()) {
      auto v = Sample(part.alpha, time);
      if (!OfferTargets(*go, "alpha", std::span<const float>(v.data(), 1)))
        for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>()) sr->color.a = v[0];
    }
    if (!part.sprite.empty()) {
      const std::string& name = Held(part.sprite, time);
      bool taken = false;
      for (auto& c : go->Components())
        if (auto* t = c->As<AnimationTarget>()) taken = t->ApplyAnimatedSprite(name) || taken;
      // A new SpriteRef is made only when the name differs, not on every frame that a key is held.
      if (!taken)
        for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>())
          if (sr->sprite.name() != name) sr->sprite = SpriteRef(name);
    }
    if (!part.active.empty()) {
      bool on = Held(part.active, time);
      if (go->activeSelf() != on) go->SetActive(on);
    }
  }
}

// The start is excluded and the end included, so steps that follow on from each other fire an
// event once: with steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 belongs to the first. Only
// enabled receivers on the root hear it, not those on its parts.
void AnimationClip::FireEvents(GameObject& root, float from, float to) const {
  for (const auto& e : events) {
    if (e.time > from && e.time <= to) {
      for (auto& c : root.Components()) {
        // A receiver may have destroyed the object, so this is asked before each component; the
        // remaining events are then dropped.
        if (!root.Alive() || root.DestroyRequested()) return;
        if (auto* r = c->As<AnimationEventReceiver>(); r && c->isActiveAndEnabled()) r->OnAnimationEvent(e.value);
      }
    }
  }
}

namespace {
// Advances a clip from `from` to `to` seconds (raw, unwrapped): fires the events passed, in
// (from, to], or [from, to] when the clip has just started, and returns the clip time to show.
float Run(const AnimationClip& clip, GameObject& root, float from, float to, bool loop, bool justStarted) {
  const float d = clip.duration;
  // Moves the start slightly back, so that an event exactly at the starting time falls inside the
  // half-open range.
  const float startSlack = justStarted ? 1e-5f : 0.0f;
  // A clip without length fires its events once, when it starts, and then shows time 0 for good.
  // It also keeps the divisions below from dividing by zero.
  if (d <= 0) {
    if (justStarted) clip.FireEvents(root, -1, 0);
    return 0;
  }
  if (!loop) {
    // Once `from` has reached the end, nothing more fires. With d = 1, a step from 0.9 to 1.2
    // fires the events in (0.9, 1] and shows 1; the next step fires none.
    if (from < d || justStarted) clip.FireEvents(root, std::min(from, d) - startSlack, std::min(to, d));
    return std::min(to, d);
  }
  // With d = 1, a step from 0.8 to 2.3 gives a = 0.8, cycles = 2 and b = 0.3. It fires (0.8, 1],
  // then one whole cycle, then the events up to 0.3.
  const float a = std::fmod(std::max(0.0f, from), d) - startSlack;
  const float cycles = std::floor(to / d) - std::floor(std::max(0.0f, from) / d);
  const float b = std::fmod(to, d);
  if (cycles <= 0) {
    clip.FireEvents(root, a, b);
  } else {
    clip.FireEvents(root, a, d);
    // A long step crosses whole cycles: their events fire (a few times at most).
    for (int i = 1; i < std::min<int>(static_cast<int>(cycles), 4); ++i) clip.FireEvents(root, -1, d);
    // The lower bound -1 lets events at time 0 fire again on each new cycle; a bound of 0 would
    // exclude them.
    clip.FireEvents(root, -1, b);
  }
  return b;
}

// Loaded sets by name, with null for a name that failed to load. The transparent std::less<>
// allows a lookup by string_view without building a string.
struct SetCache {
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets;
};
SetCache& Sets() {
  static SetCache c;
  return c;
}
}  // namespace

// Builds a set in two passes: it reads everything, then checks that the transitions name existing
// states and parameters of the right type. Problems are reported through the reader with their
// place in the file, and Load turns the exceptions into log lines.
std::shared_ptr<AnimationSet> AnimationSet::Parse(std::string_view text, const std::string& name,
                                                  const std::string& file) {
  const Json j = ParseContent(text, file);
  const ContentReader in(j, file);
  in.ExpectObject();
  in.AllowOnly({"states", "animations", "parameters", "default", "transitions"}, "setting");
  auto set = std::make_shared<AnimationSet>();
  set->name = name;
  // Both keys fill the same container. emplace keeps an existing entry, so a name given under both
  // keeps the clip from "states".
  for (const char* clips : {"states", "animations"})
    if (auto list = in.Optional(clips))
      for (const ContentReader& clip : list->Members("an object of clips by name"))
        set->clips.emplace(clip.key(),
                           AnimationClip::Parse(clip.At(in.PlaceWith("clip '" + clip.key() + "'")), clip.key()));
  // The choice is cast straight to ParamType, so the order of the names here must match the order
  // of the enum.
  if (auto params = in.Optional("parameters"))
    for (const ContentReader& p : params->Members("an object of names to \"trigger\", \"bool\" or \"float\""))
      set->parameters[p.key()] = static_cast<ParamType>(p.OneOf({"trigger", "bool", "float"}));
  if (auto d = in.Optional("default")) set->defaultState = d->String();
  std::vector<ContentReader> transitions;
  if (auto list = in.Optional("transitions")) transitions = list->Items("a list of transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    // The reader that knows its place is also stored back into the list, so the checks below can
    // name the same transition.
    const ContentReader t = transitions[i] = transitions[i].At(in.PlaceWith("transition " + std::to_string(i)));
    t.AllowOnly({"from", "to", "trigger", "bool", "value", "exit"}, "transition setting");
    Transition tr;
    // Leaves `out` at its default when the key is absent.
    auto text = [&t](const char* key, std::string& out) {
      if (auto v = t.Optional(key)) out = v->String();
    };
    text("from", tr.from);
    text("to", tr.to);
    text("trigger", tr.trigger);
    text("bool", tr.boolName);
    if (auto v = t.Optional("value")) tr.boolValue = v->Bool();
    if (auto v = t.Optional("exit")) tr.exit = v->Bool();
    set->transitions.push_back(std::move(tr));
  }
  // Check the transitions against the states and parameters.
  for (size_t i = 0; i < set->transitions.size(); ++i) {
    const Transition& t = set->transitions[i];
    const ContentReader& at = transitions[i];
    // "*" stands for any state and so needs no clip of that name.
    if (t.from != "*" && !set->clips.count(t.from)) at.Fail("no state named '" + t.from + "'");
    if (!set->clips.count(t.to)) at.Fail("no state named '" + t.to + "'");
    if (!t.trigger.empty()) {
      auto it = set->parameters.find(t.trigger);
      if (it == set->parameters.end() || it->second != ParamType::Trigger)
        at.Fail("'" + t.trigger + "' is not a trigger parameter");
    }
    if (!t.boolName.empty()) {
      auto it = set->parameters.find(t.boolName);
      if (it == set->parameters.end() || it->second != ParamType::Bool)
        at.Fail("'" + t.boolName + "' is not a bool parameter");
    }
    // Advance would take a transition without a condition the moment its state is entered.
    if (t.trigger.empty() && t.boolName.empty() && !t.exit) at.Fail("has no condition (trigger, bool or exit)");
  }
  if (!set->defaultState.empty() && !set->clips.count(set->defaultState))
    in.Fail("the default state '" + set->defaultState + "' is not among the states");
  // Without a stated default, the clip that the container puts first is used.
  if (set->defaultState.empty() && !set->clips.empty()) set->defaultState = set->clips.begin()->first;
  return set;
}

// Returns the shared set, or null after logging why there is none. The null is cached too, so a
// missing or faulty file is reported once and not read again on each request until ClearCache.
std::shared_ptr<const AnimationSet> AnimationSet::Load(std::string_view name) {
  auto& sets = Sets().sets;
  if (auto it = sets.find(name); it != sets.end()) return it->second;
  std::string res = "animations/" + std::string(name);
  std::string path = Resources::PathOf(ResourceKind::Text, res);
  std::shared_ptr<const AnimationSet> set;
  if (path.empty()) {
    Log::Error("No animation named '" + std::string(name) + "' (looked for " +
               Resources::Describe(ResourceKind::Text, res) + ")");
  } else if (auto text = Files::ReadAll(path)) {
    try {
      set = Parse(*text, std::string(name), path);
    } catch (const std::exception& e) {
      Log::Error(std::string("Animation not used: ") + e.what());
    }
  } else {
    Log::Error("Animation " + path + " cannot be read");
  }
  sets.emplace(std::string(name), set);
  return set;
}

// Players keep the sets they hold through their shared_ptr. They ask Load again only when their
// own set name changes.
void AnimationSet::ClearCache() { Sets().sets.clear(); }

// --- Animator ---

void Animator::Awake() { EnsureLoaded(); }

// Loads the set when `controller` differs from the name last tried, so a change to it takes effect
// at the next call. The name is noted before loading, so a failed load is not repeated each frame.
// State and time start over, while triggers, bools and floats stay as they were.
void Animator::EnsureLoaded() {
  if (controller == loadedName_) return;
  loadedName_ = controller;
  set_ = controller.empty() ? nullptr : AnimationSet::Load(controller);
  state_.clear();
  time_ = 0;
  if (set_ && !set_->defaultState.empty()) Enter(set_->defaultState, 0);
}

// Null without a set or when the state has no clip. The pointer leads into the shared set, so it
// is good only while that set is held.
const AnimationClip* Animator::Clip() const {
  if (!set_) return nullptr;
  auto it = set_->clips.find(state_);
  return it == set_->clips.end() ? nullptr : &it->second;
}

bool Animator::HasState(std::string_view state) const { return set_ && set_->clips.count(state); }

// Only records the new state. `fresh_` tells the next Run to include events at the very start; the
// pose is shown by Play or Advance.
void Animator::Enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
}

// Time is not wrapped, so a loop goes past 1: 2.5 means two full cycles and a half. Without a
// clip, or with one of no length, the answer is 1, as if it had finished.
float Animator::normalizedTime() const {
  const AnimationClip* c = Clip();
  if (!c || c->duration <= 0) return 1;
  return time_ / c->duration;
}

// The trigger stays set until a transition uses it up. A name the set does not define is warned
// about but stored all the same.
void Animator::SetTrigger(std::string_view name) {
  EnsureLoaded();
  if (set_ && !set_->parameters.count(name))
    Log::Warning("Animator on " + gameObject().name() + ": no parameter '" + std::string(name) + "' in " + controller);
  triggers_[std::string(name)] = true;
}
// Stored without a check against the set's parameters; a bool that was never set reads as false.
void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
void Animator::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0 : it->second;
}

// Jumps to a state at once, without regard to transitions, and shows its pose in the same call.
// The layer is ignored. An unknown state is logged and leaves the current one playing.
void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
  EnsureLoaded();
  if (!HasState(state)) {
    Log::Warning("Animator on " + gameObject().name() + ": no state '" + std::string(state) + "' in '" + controller +
                 "'");
    return;
  }
  Enter(std::string(state), 0);
  if (const AnimationClip* c = Clip()) {
    // A fraction of the clip becomes seconds: 0.5 of a 2 second clip starts at 1. Negative
    // fractions start at 0.
    time_ = std::max(0.0f, normalizedTime) * c->duration;
    // Only a start at the very beginning fires the events lying there; a start further in fires
    // just those after it.
    fresh_ = time_ <= 0;
    c->Apply(gameObject(), c->loop && c->duration > 0 ? std::fmod(time_, c->duration) : std::min(time_, c->duration));
  }
}

void Animator::LateUpdate() { Advance(world().time().deltaTime * speed); }

// One step: move the time, fire the events passed, perhaps change state, then show the pose.
// Events belong to the state that was playing before any transition.
void Animator::Advance(float seconds) {
  EnsureLoaded();
  if (!set_ || state_.empty()) return;
  const AnimationClip* clip = Clip();
  if (!clip) return;
  float before = time_;
  // A negative step counts as 0, so a negative `speed` holds the clip still instead of running it
  // backwards.
  time_ += std::max(0.0f, seconds);
  float show = Run(*clip, gameObject(), before, time_, clip->loop, fresh_);
  fresh_ = false;
  if (!gameObject().Alive() || gameObject().DestroyRequested()) return;
  // One transition a frame, the first listed that applies.
  for (const auto& t : set_->transitions) {
    if (t.from != "*" && t.from != state_) continue;
    // A "*" transition does not re-enter its own target. Otherwise a bool that stays true would
    // restart that state every frame.
    if (t.from == "*" && t.to == state_) continue;
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      if (it == triggers_.end() || !it->second) continue;
    }
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
    // Waits until the clip has played through once. The time is unwrapped, so for a loop this
    // stays true after the first cycle.
    if (t.exit && !(clip->duration <= 0 || time_ >= clip->duration)) continue;
    // The trigger is used up only after all the other conditions have passed, so one set early
    // waits for the exit time.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(t.to, 0);  // its events at time 0 fire with the next update
    // Switches to the new clip, so its first pose is shown this frame and not the old state's last
    // one.
    clip = Clip();
    show = 0;
    break;
  }
  clip->Apply(gameObject(), show);
}

// --- SkeletonAnimation ---

void SkeletonAnimation::Awake() {
  EnsureLoaded();
  if (!startingAnimation.empty() && set_) SetAnimation(0, startingAnimation, startingLoop);
}

// Works like the Animator's, but drops all tracks, since their names belong to the old set.
void SkeletonAnimation::EnsureLoaded() {
  if (skeletonData == loadedName_) return;
  loadedName_ = skeletonData;
  set_ = skeletonData.empty() ? nullptr : AnimationSet::Load(skeletonData);
  tracks_.clear();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return set_ && set_->clips.count(name); }

// Replaces whatever the track was playing and restarts from 0, even for the same animation. The
// result points at the stored entry itself, or is null when the name is unknown, in which case the
// track is left alone.
SkeletonAnimation::TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  EnsureLoaded();
  if (!HasAnimation(name)) {
    Log::Warning("SkeletonAnimation on " + gameObject().name() + ": no animation '" + std::string(name) + "' in '" +
                 skeletonData + "'");
    return nullptr;
  }
  TrackEntry& e = tracks_[track];
  e = TrackEntry{std::string(name), loop, 0, false, true};
  // Show the first pose at once (the object may be drawn before the next update).
  set_->clips.find(name)->second.Apply(gameObject(), 0);
  return &e;
}

// Leaves an entry without a name: GetCurrent reports null for it and Advance skips it, so the
// parts keep the last pose they were given. The mix duration is ignored.
void SkeletonAnimation::SetEmptyAnimation(int track, float /*mixDuration*/) {
  tracks_[track] = TrackEntry{"", false, 0, true, false};
}
void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) {
  auto it = tracks_.find(track);
  return it == tracks_.end() || it->second.animation.empty() ? nullptr : &it->second;
}

// Reaches only the renderers present at the time of the call; one added later is not changed.
void SkeletonAnimation::SetVisible(bool visible) {
  visible_ = visible;
  for (SpriteRenderer* sr : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(visible);
}

void SkeletonAnimation::LateUpdate() { Advance(world().time().deltaTime * timeScale); }

// Moves each track forward and applies it in turn. Where two tracks drive the same property of a
// part, the one applied later wins.
void SkeletonAnimation::Advance(float seconds) {
  EnsureLoaded();
  if (!set_) return;
  // Copy: an animation event may change the tracks.
  std::vector<int> order;
  for (auto& [t, e] : tracks_) order.push_back(t);
  for (int t : order) {
    auto it = tracks_.find(t);
    // An event of an earlier track may have removed or emptied this one since the order was
    // copied.
    if (it == tracks_.end() || it->second.animation.empty()) continue;
    TrackEntry& e = it->second;
    auto clipIt = set_->clips.find(e.animation);
    if (clipIt == set_->clips.end()) continue;
    const AnimationClip& clip = clipIt->second;
    float before = e.trackTime;
    e.trackTime += std::max(0.0f, seconds);
    // Set before Run, so a receiver of an event in this step already sees the track as complete.
    // Looping tracks are not marked complete here.
    if (!e.loop && clip.duration >= 0 && e.trackTime >= clip.duration) e.complete = true;
    float show = Run(clip, gameObject(), before, e.trackTime, e.loop, e.fresh);
    e.fresh = false;
    // Stops the remaining tracks as well, since an event has ended the object they would move.
    if (!gameObject().Alive() || gameObject().DestroyRequested()) return;
    clip.Apply(gameObject(), show);
  }
}

}  // namespace engine
