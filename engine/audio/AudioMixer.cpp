/*
 * Reads a tree of volume groups from JSON text and works out each group's linear gain from decibel
 * parameters, which can be set at once or moved over time. Groups, parameters and snapshots refer
 * to each other by index into flat vectors, so their order must not change once parsed.
 * SetParameter and StartTransition change values or queue moves, Advance carries the queued moves
 * on, and ComputeGains reads the values as they stand at that moment. Nothing here locks;
 * AudioCore holds its own mutex around changes and advances.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentReader.hpp"

namespace engine {

namespace {
float ClampDb(float db) { return std::clamp(db, kSilentDecibels, kLoudestDecibels); }

// A value out of range fails here, whereas SetParameter clamps it.
float ReadDb(const ContentReader& in) {
  const float v = in.Float();
  if (v < kSilentDecibels - 1e-6f || v > kLoudestDecibels + 1e-6f) in.Fail(in.Shown() + " dB is outside -80 ... +20");
  return v;
}
}  // namespace

// 20 dB gives 10 and -20 dB gives 0.1. The bottom of the range gives exact zero instead of a tiny
// remainder.
float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN
  return std::pow(10.0f, std::min(decibels, kLoudestDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
  // 20·log10(0.0001) is -80. The negated test also catches zero, negative and NaN gains before
  // log10 sees them.
  if (!(gain > 0.0001f)) return kSilentDecibels;
  return ClampDb(20.0f * std::log10(gain));
}

// AudioCore sends group numbers out of range to index 0, so even the plainest mixer needs one
// group.
AudioMixer AudioMixer::Default() {
  AudioMixer m;
  Group master;
  master.name = "Master";
  m.AddGroup(std::move(master));
  return m;
}

AudioMixer AudioMixer::Parse(std::string_view text, const std::string& file) {
  const Json j = ParseContent(text, file, /*comments=*/true);
  const ContentReader root(j, file, ContentNotation::QuotedNames);
  root.ExpectObject("an object with \"parameters\", \"groups\" and \"snapshots\"");
  root.AllowOnly({"parameters", "groups", "snapshots"}, "entry");

  AudioMixer m;
  // Parameters come first, wherever they stand in the text, because groups and snapshots look
  // their names up in m.
  if (auto ps = root.Optional("parameters")) {
    for (const ContentReader& p : ps->Members("an object of names and decibels")) {
      if (p.key().empty()) p.Fail("a parameter needs a name");
      const float db = ReadDb(p.At("parameter '" + p.key() + "'"));
      m.parameters_.push_back({p.key(), db, db});
    }
  }

  const ContentReader groups = root.Member("groups");
  constexpr const char* kGroups = "a list of groups, the first one the root (\"Master\")";
  std::vector<ContentReader> items = groups.Items(kGroups);
  if (items.empty()) groups.Expected(kGroups);
  for (size_t i = 0; i < items.size(); ++i) {
    const ContentReader g = items[i].At("group " + std::to_string(i));
    g.ExpectObject("an object with \"name\"");
    g.AllowOnly({"name", "parent", "trim", "parameters"}, "entry");
    Group group;
    group.name = g.Member("name").Name();
    const ContentReader named = g.At("group '" + group.name + "'");
    // The group joins m only at the end of its turn, so this finds earlier groups only.
    if (m.FindGroup(group.name) >= 0) named.Fail("listed twice");
    if (auto p = named.Optional("parent")) {
      const std::string parent = p->Name();
      // A parent must already be in m, so its index is always below the child's, which
      // ComputeGains relies on. It also rules out cycles, and any parent on the first group.
      group.parent = m.FindGroup(parent);
      if (group.parent < 0) named.Fail("parent '" + parent + "' is not listed before it");
    } else if (i > 0) {
      named.Fail("needs a \"parent\" (only the first group is the root)");
    }
    if (auto trim = named.Optional("trim")) group.trim = ReadDb(*trim);
    if (auto ps = named.Optional("parameters")) {
      for (const ContentReader& p : ps->Items("a list of parameter names")) {
        const std::string name = p.Name();
        int index = m.FindParameter(name);
        if (index < 0) named.Fail("parameter '" + name + "' is not in \"parameters\"");
        group.parameters.push_back(index);
      }
    }
    m.AddGroup(std::move(group));
  }

  if (auto ss = root.Optional("snapshots")) {
    std::vector<ContentReader> snapshots = ss->Items();
    for (size_t i = 0; i < snapshots.size(); ++i) {
      const ContentReader s = snapshots[i].At("snapshot " + std::to_string(i));
      s.ExpectObject("an object with \"name\" and \"values\"");
      s.AllowOnly({"name", "transitionTime", "values"}, "entry");
      Snapshot snap;
      snap.name = s.Member("name").Name();
      const ContentReader named = s.At("snapshot '" + snap.name + "'");
      if (m.FindSnapshot(snap.name) >= 0) named.Fail("listed twice");
      if (auto t = named.Optional("transitionTime")) {
        snap.transitionTime = t->Float();
        if (snap.transitionTime < 0) t->Expected("seconds (0 or more)");
      }
      // A snapshot may list only some parameters; starting it leaves the others as they are.
      for (const ContentReader& v : named.Member("values").Members("an object of parameter names and decibels")) {
        int index = m.FindParameter(v.key());
        if (index < 0) named.Fail("parameter '" + v.key() + "' is not in \"parameters\"");
        snap.values.emplace_back(index, ReadDb(v));
      }
      m.snapshots_.push_back(std::move(snap));
    }
  }
  return m;
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AudioMixer::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AudioMixer::FindSnapshot(std::string_view name) const {
  for (size_t i = 0; i < snapshots_.size(); ++i)
    if (snapshots_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::SetParameter(int index, float decibels) {
  // An index of -1 from FindParameter is turned away here, so callers can pass it straight on. NaN
  // needs its own test because clamping would let it through.
  if (index < 0 || index >= static_cast<int>(parameters_.size()) || std::isnan(decibels)) return false;
  parameters_[static_cast<size_t>(index)].value = ClampDb(decibels);
  // A transition left running would overwrite the new value at the next Advance.
  std::erase_if(transitions_, [index](const Transition& t) { return t.parameter == index; });
  return true;
}

void AudioMixer::StartTransition(int snapshot, float seconds) {
  if (snapshot < 0 || snapshot >= static_cast<int>(snapshots_.size())) return;
  const Snapshot& s = snapshots_[static_cast<size_t>(snapshot)];
  // Negative seconds mean the snapshot's own time; 0 means at once.
  double duration = seconds < 0 ? s.transitionTime : seconds;
  for (auto& [index, target] : s.values) {
    // Each parameter has at most one transition. The new one starts from the present value, so
    // interrupting a move causes no jump.
    std::erase_if(transitions_, [i = index](const Transition& t) { return t.parameter == i; });
    Parameter& p = parameters_[static_cast<size_t>(index)];
    // Also true for NaN, and keeps a zero duration out of the division in Advance.
    if (!(duration > 0)) {
      p.value = target;
      continue;
    }
    transitions_.push_back({index, p.value, target, 0.0, duration});
  }
}

void AudioMixer::Advance(double seconds) {
  if (transitions_.empty() || !(seconds > 0)) return;
  for (Transition& t : transitions_) {
    t.elapsed += seconds;
    // The move is linear in decibels: from 0 to -20 over 2 s, 0.5 s in gives f = 0.25 and -5 dB.
    double f = std::min(1.0, t.elapsed / t.duration);
    parameters_[static_cast<size_t>(t.parameter)].value =
        f >= 1.0 ? t.to : static_cast<float>(t.from + (t.to - t.from) * f);
  }
  // Dropped only after the loop above has stored the exact target.
  std::erase_if(transitions_, [](const Transition& t) { return t.elapsed >= t.duration; });
}

void AudioMixer::ComputeGains(std::vector<float>& out) const {
  out.resize(groups_.size());
  // Parents come before their children, so one pass is enough.
  for (size_t i = 0; i < groups_.size(); ++i) {
    const Group& g = groups_[i];
    float gain = DecibelsToGain(g.trim);
    // Multiplying gains adds decibels: a trim of -6 and a parameter at -14 make -20 dB, a gain of
    // 0.1. Under a parent at 0.5 that becomes 0.05, and a silent parent silences everything below
    // it.
    for (int p : g.parameters) gain *= DecibelsToGain(parameters_[static_cast<size_t>(p)].value);
    if (g.parent >= 0) gain *= out[static_cast<size_t>(g.parent)];
    out[i] = gain;
  }
}

// A gain depends on the group's ancestors, so the whole set is computed afresh from the current
// values.
float AudioMixer::GroupGain(int group) const {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return 0.0f;
  std::vector<float> gains;
  ComputeGains(gains);
  return gains[static_cast<size_t>(group)];
}

}  // namespace engine
