#include "engine/render/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {
using nlohmann::json;
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number, got " + j.dump());
  return j.get<float>();
}

// [[time, a, b, ...], ...] with between `least` and `most` values after the time.
std::vector<AnimationClip::NumberKey> NumberKeys(const json& j, size_t least, size_t most, const std::string& where,
                                                 float fill = kKeep) {
  if (!j.is_array()) Fail(where, "expected a list of keys [time, value, ...]");
  std::vector<AnimationClip::NumberKey> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = where + ", key " + std::to_string(i);
    const json& k = j[i];
    if (!k.is_array() || k.size() < least + 1 || k.size() > most + 1)
      Fail(at, "expected [time" + std::string(least >= 1 ? ", value" : "") + (most > 1 ? ", ..." : "") + "] with " +
                   std::to_string(least) + " to " + std::to_string(most) + " values, got " + k.dump());
    AnimationClip::NumberKey key{Number(k[0], at), {fill, fill, fill, fill}};
    for (size_t v = 1; v < k.size(); ++v) key.v[v - 1] = Number(k[v], at);
    keys.push_back(key);
  }
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return keys;
}

template <class T, class F>
std::vector<AnimationClip::HeldKey<T>> HeldKeys(const json& j, const std::string& where, F read) {
  if (!j.is_array()) Fail(where, "expected a list of keys [time, value]");
  std::vector<AnimationClip::HeldKey<T>> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = where + ", key " + std::to_string(i);
    const json& k = j[i];
    if (!k.is_array() || k.size() != 2) Fail(at, "expected [time, value], got " + k.dump());
    keys.push_back({Number(k[0], at), read(k[1], at)});
  }
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return keys;
}

std::array<float, 4> Sample(const std::vector<AnimationClip::NumberKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().v;
  if (t >= keys.back().time) return keys.back().v;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float f = span > 0 ? (t - lo->time) / span : 1;
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = lo->v[i] + (hi->v[i] - lo->v[i]) * f;
  return out;
}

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

bool OfferTargets(GameObject& go, std::string_view property, std::span<const float> values) {
  bool taken = false;
  for (auto& c : go.Components())
    if (auto* t = dynamic_cast<AnimationTarget*>(c.get())) taken = t->ApplyAnimated(property, values) || taken;
  return taken;
}

float Pick(float animated, float current) { return std::isnan(animated) ? current : animated; }
}  // namespace

AnimationClip AnimationClip::Parse(const json& j, const std::string& name, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object with \"parts\"");
  AnimationClip clip;
  clip.name = name;
  float last = 0;
  for (auto& [key, value] : j.items()) {
    std::string at = where + ", '" + key + "'";
    if (key == "duration") {
      clip.duration = Number(value, at);
      if (clip.duration < 0) Fail(at, "a duration cannot be negative");
    } else if (key == "loop") {
      if (!value.is_boolean()) Fail(at, "expected true or false");
      clip.loop = value.get<bool>();
    } else if (key == "parts") {
      if (!value.is_object()) Fail(at, "expected an object of part paths");
      for (auto& [path, tracks] : value.items()) {
        std::string pat = where + ", part '" + path + "'";
        if (!tracks.is_object()) Fail(pat, "expected an object of properties");
        Part part;
        part.path = path;
        for (auto& [prop, keys] : tracks.items()) {
          std::string kat = pat + ", '" + prop + "'";
          if (prop == "position")
            part.position = NumberKeys(keys, 2, 3, kat);
          else if (prop == "rotation")
            part.rotation = NumberKeys(keys, 1, 1, kat);
          else if (prop == "scale")
            part.scale = NumberKeys(keys, 2, 3, kat);
          else if (prop == "alpha")
            part.alpha = NumberKeys(keys, 1, 1, kat);
          else if (prop == "color") {
            // Colours interpolate like numbers.
            for (const auto& k : HeldKeys<std::string>(keys, kat, [](const json&v, const std::string&where) {
                   if (!v.is_string() || !Color::Parse(v.get<std::string>()))
                     Fail(where, "expected an HTML colour such as \"#ff8800\", got " + v.dump());
                   return v.get<std::string>();
                 })) {
              Color c = *Color::Parse(k.value);
              part.color.push_back({k.time, {c.r, c.g, c.b, c.a}});
            }
          } else if (prop == "sprite") {
            part.sprite = HeldKeys<std::string>(keys, kat, [](const json& v, const std::string& a) {
              if (!v.is_string()) Fail(a, "expected a sprite name, got " + v.dump());
              return v.get<std::string>();
            });
          } else if (prop == "active") {
            part.active = HeldKeys<bool>(keys, kat, [](const json& v, const std::string& a) {
              if (!v.is_boolean()) Fail(a, "expected true or false, got " + v.dump());
              return v.get<bool>();
            });
          } else {
            Fail(kat, "unknown property (position, rotation, scale, alpha, color, sprite, active)");
          }
        }
        auto lastOf = [&](const auto& ks) {
          if (!ks.empty()) last = std::max(last, ks.back().time);
        };
        lastOf(part.position);
        lastOf(part.rotation);
        lastOf(part.scale);
        lastOf(part.alpha);
        lastOf(part.color);
        lastOf(part.sprite);
        lastOf(part.active);
        clip.parts.push_back(std::move(part));
      }
    } else if (key == "events") {
      clip.events = HeldKeys<std::string>(value, at, [](const json& v, const std::string& a) {
        if (!v.is_string()) Fail(a, "expected an event name, got " + v.dump());
        return v.get<std::string>();
      });
      if (!clip.events.empty()) last = std::max(last, clip.events.back().time);
    } else {
      Fail(at, "unknown clip setting (duration, loop, parts, events)");
    }
  }
  if (!j.contains("duration")) clip.duration = last;
  return clip;
}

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
    if (!part.alpha.empty()) {
      auto v = Sample(part.alpha, time);
      if (!OfferTargets(*go, "alpha", std::span<const float>(v.data(), 1)))
        for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>()) sr->color.a = v[0];
    }
    if (!part.sprite.empty()) {
      const std::string& name = Held(part.sprite, time);
      bool taken = false;
      for (auto& c : go->Components())
        if (auto* t = dynamic_cast<AnimationTarget*>(c.get())) taken = t->ApplyAnimatedSprite(name) || taken;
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

void AnimationClip::FireEvents(GameObject& root, float from, float to) const {
  for (const auto& e : events) {
    if (e.time > from && e.time <= to) {
      for (auto& c : root.Components()) {
        if (!root.Alive() || root.DestroyRequested()) return;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()); r && c->isActiveAndEnabled())
          r->OnAnimationEvent(e.value);
      }
    }
  }
}

namespace {
// Advances a clip from `from` to `to` seconds (raw, unwrapped): fires the events passed, in
// (from, to], or [from, to] when the clip has just started, and returns the clip time to show.
float Run(const AnimationClip& clip, GameObject& root, float from, float to, bool loop, bool justStarted) {
  const float d = clip.duration;
  const float startSlack = justStarted ? 1e-5f : 0.0f;
  if (d <= 0) {
    if (justStarted) clip.FireEvents(root, -1, 0);
    return 0;
  }
  if (!loop) {
    if (from < d || justStarted) clip.FireEvents(root, std::min(from, d) - startSlack, std::min(to, d));
    return std::min(to, d);
  }
  const float a = std::fmod(std::max(0.0f, from), d) - startSlack;
  const float cycles = std::floor(to / d) - std::floor(std::max(0.0f, from) / d);
  const float b = std::fmod(to, d);
  if (cycles <= 0) {
    clip.FireEvents(root, a, b);
  } else {
    clip.FireEvents(root, a, d);
    // A long step crosses whole cycles: their events fire (a few times at most).
    for (int i = 1; i < std::min<int>(static_cast<int>(cycles), 4); ++i) clip.FireEvents(root, -1, d);
    clip.FireEvents(root, -1, b);
  }
  return b;
}

struct SetCache {
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets;
};
SetCache& Sets() {
  static SetCache c;
  return c;
}
}  // namespace

std::shared_ptr<AnimationSet> AnimationSet::Parse(std::string_view text, const std::string& name,
                                                  const std::string& file) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    Fail(file, std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) Fail(file, "expected an object");
  auto set = std::make_shared<AnimationSet>();
  set->name = name;
  for (auto& [key, value] : j.items()) {
    std::string at = file + ", '" + key + "'";
    if (key == "states" || key == "animations") {
      if (!value.is_object()) Fail(at, "expected an object of clips by name");
      for (auto& [clipName, clip] : value.items())
        set->clips.emplace(clipName, AnimationClip::Parse(clip, clipName, file + ", clip '" + clipName + "'"));
    } else if (key == "parameters") {
      if (!value.is_object()) Fail(at, "expected an object of names to \"trigger\", \"bool\" or \"float\"");
      for (auto& [p, type] : value.items()) {
        std::string t = type.is_string() ? type.get<std::string>() : "";
        if (t == "trigger")
          set->parameters[p] = ParamType::Trigger;
        else if (t == "bool")
          set->parameters[p] = ParamType::Bool;
        else if (t == "float")
          set->parameters[p] = ParamType::Float;
        else
          Fail(at + ", '" + p + "'", "expected \"trigger\", \"bool\" or \"float\", got " + type.dump());
      }
    } else if (key == "default") {
      if (!value.is_string()) Fail(at, "expected a state name");
      set->defaultState = value.get<std::string>();
    } else if (key == "transitions") {
      if (!value.is_array()) Fail(at, "expected a list of transitions");
      for (size_t i = 0; i < value.size(); ++i) {
        std::string tat = file + ", transition " + std::to_string(i);
        const json& t = value[i];
        if (!t.is_object()) Fail(tat, "expected an object");
        Transition tr;
        for (auto& [tk, tv] : t.items()) {
          auto str = [&]() {
            if (!tv.is_string()) Fail(tat + ", '" + tk + "'", "expected a name");
            return tv.get<std::string>();
          };
          if (tk == "from")
            tr.from = str();
          else if (tk == "to")
            tr.to = str();
          else if (tk == "trigger")
            tr.trigger = str();
          else if (tk == "bool")
            tr.boolName = str();
          else if (tk == "value") {
            if (!tv.is_boolean()) Fail(tat + ", 'value'", "expected true or false");
            tr.boolValue = tv.get<bool>();
          } else if (tk == "exit") {
            if (!tv.is_boolean()) Fail(tat + ", 'exit'", "expected true or false");
            tr.exit = tv.get<bool>();
          } else {
            Fail(tat, "unknown transition setting '" + tk + "' (from, to, trigger, bool, value, exit)");
          }
        }
        set->transitions.push_back(std::move(tr));
      }
    } else {
      Fail(at, "unknown setting (states, animations, parameters, default, transitions)");
    }
  }
  // Check the transitions against the states and parameters.
  for (size_t i = 0; i < set->transitions.size(); ++i) {
    const Transition& t = set->transitions[i];
    std::string tat = file + ", transition " + std::to_string(i);
    if (t.from != "*" && !set->clips.count(t.from)) Fail(tat, "no state named '" + t.from + "'");
    if (!set->clips.count(t.to)) Fail(tat, "no state named '" + t.to + "'");
    if (!t.trigger.empty()) {
      auto it = set->parameters.find(t.trigger);
      if (it == set->parameters.end() || it->second != ParamType::Trigger)
        Fail(tat, "'" + t.trigger + "' is not a trigger parameter");
    }
    if (!t.boolName.empty()) {
      auto it = set->parameters.find(t.boolName);
      if (it == set->parameters.end() || it->second != ParamType::Bool)
        Fail(tat, "'" + t.boolName + "' is not a bool parameter");
    }
    if (t.trigger.empty() && t.boolName.empty() && !t.exit) Fail(tat, "has no condition (trigger, bool or exit)");
  }
  if (!set->defaultState.empty() && !set->clips.count(set->defaultState))
    Fail(file, "the default state '" + set->defaultState + "' is not among the states");
  if (set->defaultState.empty() && !set->clips.empty()) set->defaultState = set->clips.begin()->first;
  return set;
}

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

void AnimationSet::ClearCache() { Sets().sets.clear(); }

// --- Animator ---

void Animator::Awake() { EnsureLoaded(); }

void Animator::EnsureLoaded() {
  if (controller == loadedName_) return;
  loadedName_ = controller;
  set_ = controller.empty() ? nullptr : AnimationSet::Load(controller);
  state_.clear();
  time_ = 0;
  if (set_ && !set_->defaultState.empty()) Enter(set_->defaultState, 0);
}

const AnimationClip* Animator::Clip() const {
  if (!set_) return nullptr;
  auto it = set_->clips.find(state_);
  return it == set_->clips.end() ? nullptr : &it->second;
}

bool Animator::HasState(std::string_view state) const { return set_ && set_->clips.count(state); }

void Animator::Enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
}

float Animator::normalizedTime() const {
  const AnimationClip* c = Clip();
  if (!c || c->duration <= 0) return 1;
  return time_ / c->duration;
}

void Animator::SetTrigger(std::string_view name) {
  EnsureLoaded();
  if (set_ && !set_->parameters.count(name))
    Log::Warning("Animator on " + gameObject().name() + ": no parameter '" + std::string(name) + "' in " + controller);
  triggers_[std::string(name)] = true;
}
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

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
  EnsureLoaded();
  if (!HasState(state)) {
    Log::Warning("Animator on " + gameObject().name() + ": no state '" + std::string(state) + "' in '" + controller +
                 "'");
    return;
  }
  Enter(std::string(state), 0);
  if (const AnimationClip* c = Clip()) {
    time_ = std::max(0.0f, normalizedTime) * c->duration;
    fresh_ = time_ <= 0;
    c->Apply(gameObject(), c->loop && c->duration > 0 ? std::fmod(time_, c->duration) : std::min(time_, c->duration));
  }
}

void Animator::LateUpdate() { Advance(world().time().deltaTime * speed); }

void Animator::Advance(float seconds) {
  EnsureLoaded();
  if (!set_ || state_.empty()) return;
  const AnimationClip* clip = Clip();
  if (!clip) return;
  float before = time_;
  time_ += std::max(0.0f, seconds);
  float show = Run(*clip, gameObject(), before, time_, clip->loop, fresh_);
  fresh_ = false;
  if (!gameObject().Alive() || gameObject().DestroyRequested()) return;
  // One transition a frame, the first listed that applies.
  for (const auto& t : set_->transitions) {
    if (t.from != "*" && t.from != state_) continue;
    if (t.from == "*" && t.to == state_) continue;
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      if (it == triggers_.end() || !it->second) continue;
    }
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
    if (t.exit && !(clip->duration <= 0 || time_ >= clip->duration)) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(t.to, 0);  // its events at time 0 fire with the next update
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

void SkeletonAnimation::EnsureLoaded() {
  if (skeletonData == loadedName_) return;
  loadedName_ = skeletonData;
  set_ = skeletonData.empty() ? nullptr : AnimationSet::Load(skeletonData);
  tracks_.clear();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return set_ && set_->clips.count(name); }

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

void SkeletonAnimation::SetEmptyAnimation(int track, float /*mixDuration*/) {
  tracks_[track] = TrackEntry{"", false, 0, true, false};
}
void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) {
  auto it = tracks_.find(track);
  return it == tracks_.end() || it->second.animation.empty() ? nullptr : &it->second;
}

void SkeletonAnimation::SetVisible(bool visible) {
  visible_ = visible;
  for (SpriteRenderer* sr : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(visible);
}

void SkeletonAnimation::LateUpdate() { Advance(world().time().deltaTime * timeScale); }

void SkeletonAnimation::Advance(float seconds) {
  EnsureLoaded();
  if (!set_) return;
  // Copy: an animation event may change the tracks.
  std::vector<int> order;
  for (auto& [t, e] : tracks_) order.push_back(t);
  for (int t : order) {
    auto it = tracks_.find(t);
    if (it == tracks_.end() || it->second.animation.empty()) continue;
    TrackEntry& e = it->second;
    auto clipIt = set_->clips.find(e.animation);
    if (clipIt == set_->clips.end()) continue;
    const AnimationClip& clip = clipIt->second;
    float before = e.trackTime;
    e.trackTime += std::max(0.0f, seconds);
    if (!e.loop && clip.duration >= 0 && e.trackTime >= clip.duration) e.complete = true;
    float show = Run(clip, gameObject(), before, e.trackTime, e.loop, e.fresh);
    e.fresh = false;
    if (!gameObject().Alive() || gameObject().DestroyRequested()) return;
    clip.Apply(gameObject(), show);
  }
}

}  // namespace engine
