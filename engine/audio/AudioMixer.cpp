#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Registry.hpp"

namespace engine {

namespace {
// Keep in step with content/audio/mixer.json: this is what the game uses when that
// file is missing or broken.
constexpr const char* kDefaultLayout = R"json({
  "parameters": {
    "volume": 0, "EffectsVolume": 0, "MusicVolume": 0, "InGameObstaclesVolume": 0,
    "RopeVolume": 0, "MusicLevel": 0, "EffectsLevel": 0
  },
  "groups": [
    {"name": "Master", "parameters": ["volume"]},
    {"name": "Music", "parent": "Master", "trim": -5, "parameters": ["MusicVolume", "MusicLevel"]},
    {"name": "Effects", "parent": "Master", "parameters": ["EffectsVolume", "EffectsLevel"]},
    {"name": "InGameObstacles", "parent": "Effects", "trim": -4, "parameters": ["InGameObstaclesVolume"]},
    {"name": "Rope", "parent": "Effects", "trim": -3, "parameters": ["RopeVolume"]},
    {"name": "Robbers", "parent": "Effects", "trim": -1},
    {"name": "UI", "parent": "Effects", "trim": -2}
  ],
  "snapshots": [
    {"name": "Menu", "transitionTime": 0.5, "values": {"MusicLevel": 0, "EffectsLevel": 0}},
    {"name": "Game", "transitionTime": 0.5, "values": {"MusicLevel": 0, "EffectsLevel": 0}},
    {"name": "Silent", "transitionTime": 0.3, "values": {"MusicLevel": -80, "EffectsLevel": -80}}
  ]
})json";

float ClampDb(float db) { return std::clamp(db, kSilentDecibels, kLoudestDecibels); }

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

float ReadDb(const Json& j, const std::string& file, const std::string& place) {
  if (!j.is_number()) Fail(file, place + ": expected a number of decibels, got " + j.dump());
  double v = j.get<double>();
  if (!std::isfinite(v) || v < kSilentDecibels - 1e-6 || v > kLoudestDecibels + 1e-6)
    Fail(file, place + ": " + j.dump() + " dB is outside -80 ... +20");
  return static_cast<float>(v);
}

std::string ReadName(const Json& j, const std::string& file, const std::string& place) {
  if (!j.is_string() || j.get<std::string>().empty()) Fail(file, place + ": expected a name, got " + j.dump());
  return j.get<std::string>();
}
}  // namespace

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN
  return std::pow(10.0f, std::min(decibels, kLoudestDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
  if (!(gain > 0.0001f)) return kSilentDecibels;
  return ClampDb(20.0f * std::log10(gain));
}

AudioMixer AudioMixer::Default() { return Parse(kDefaultLayout, "the built-in mixer layout"); }

AudioMixer AudioMixer::Parse(std::string_view text, const std::string& file) {
  Json root;
  try {
    root = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    Fail(file, std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) Fail(file, "expected an object with \"parameters\", \"groups\" and \"snapshots\"");
  for (auto& [key, value] : root.items())
    if (key != "parameters" && key != "groups" && key != "snapshots")
      Fail(file, "unknown entry \"" + key + "\" (expected \"parameters\", \"groups\" or \"snapshots\")");

  AudioMixer m;
  if (root.contains("parameters")) {
    const Json& ps = root["parameters"];
    if (!ps.is_object()) Fail(file, "\"parameters\": expected an object of names and decibels");
    for (auto& [name, value] : ps.items()) {
      if (name.empty()) Fail(file, "\"parameters\": a parameter needs a name");
      float db = ReadDb(value, file, "parameter '" + name + "'");
      m.parameters_.push_back({name, db, db});
    }
  }

  if (!root.contains("groups") || !root["groups"].is_array() || root["groups"].empty())
    Fail(file, "\"groups\": expected a list of groups, the first one the root (\"Master\")");
  for (size_t i = 0; i < root["groups"].size(); ++i) {
    const Json& g = root["groups"][i];
    std::string place = "group " + std::to_string(i);
    if (!g.is_object()) Fail(file, place + ": expected an object with \"name\"");
    for (auto& [key, value] : g.items())
      if (key != "name" && key != "parent" && key != "trim" && key != "parameters")
        Fail(file, place + ": unknown entry \"" + key + "\" (expected name, parent, trim, parameters)");
    Group group;
    group.name = ReadName(g.value("name", Json()), file, place + ", \"name\"");
    place = "group '" + group.name + "'";
    if (m.FindGroup(group.name) >= 0) Fail(file, place + " is listed twice");
    if (g.contains("parent")) {
      std::string parent = ReadName(g["parent"], file, place + ", \"parent\"");
      group.parent = m.FindGroup(parent);
      if (group.parent < 0) Fail(file, place + ": parent '" + parent + "' is not listed before it");
    } else if (i > 0) {
      Fail(file, place + ": needs a \"parent\" (only the first group is the root)");
    }
    if (g.contains("trim")) group.trim = ReadDb(g["trim"], file, place + ", \"trim\"");
    if (g.contains("parameters")) {
      const Json& ps = g["parameters"];
      if (!ps.is_array()) Fail(file, place + ", \"parameters\": expected a list of parameter names");
      for (auto& p : ps) {
        std::string name = ReadName(p, file, place + ", \"parameters\"");
        int index = m.FindParameter(name);
        if (index < 0) Fail(file, place + ": parameter '" + name + "' is not in \"parameters\"");
        group.parameters.push_back(index);
      }
    }
    m.AddGroup(std::move(group));
  }

  if (root.contains("snapshots")) {
    const Json& ss = root["snapshots"];
    if (!ss.is_array()) Fail(file, "\"snapshots\": expected a list");
    for (size_t i = 0; i < ss.size(); ++i) {
      const Json& s = ss[i];
      std::string place = "snapshot " + std::to_string(i);
      if (!s.is_object()) Fail(file, place + ": expected an object with \"name\" and \"values\"");
      for (auto& [key, value] : s.items())
        if (key != "name" && key != "transitionTime" && key != "values")
          Fail(file, place + ": unknown entry \"" + key + "\" (expected name, transitionTime, values)");
      Snapshot snap;
      snap.name = ReadName(s.value("name", Json()), file, place + ", \"name\"");
      place = "snapshot '" + snap.name + "'";
      if (m.FindSnapshot(snap.name) >= 0) Fail(file, place + " is listed twice");
      if (s.contains("transitionTime")) {
        const Json& t = s["transitionTime"];
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
          Fail(file, place + ", \"transitionTime\": expected seconds (0 or more), got " + t.dump());
        snap.transitionTime = t.get<float>();
      }
      if (!s.contains("values") || !s["values"].is_object())
        Fail(file, place + ": \"values\" should be an object of parameter names and decibels");
      for (auto& [name, value] : s["values"].items()) {
        int index = m.FindParameter(name);
        if (index < 0) Fail(file, place + ": parameter '" + name + "' is not in \"parameters\"");
        snap.values.emplace_back(index, ReadDb(value, file, place + ", '" + name + "'"));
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
  if (index < 0 || index >= static_cast<int>(parameters_.size()) || std::isnan(decibels)) return false;
  parameters_[static_cast<size_t>(index)].value = ClampDb(decibels);
  std::erase_if(transitions_, [index](const Transition& t) { return t.parameter == index; });
  return true;
}

void AudioMixer::StartTransition(int snapshot, float seconds) {
  if (snapshot < 0 || snapshot >= static_cast<int>(snapshots_.size())) return;
  const Snapshot& s = snapshots_[static_cast<size_t>(snapshot)];
  double duration = seconds < 0 ? s.transitionTime : seconds;
  for (auto& [index, target] : s.values) {
    std::erase_if(transitions_, [i = index](const Transition& t) { return t.parameter == i; });
    Parameter& p = parameters_[static_cast<size_t>(index)];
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
    double f = std::min(1.0, t.elapsed / t.duration);
    parameters_[static_cast<size_t>(t.parameter)].value =
        f >= 1.0 ? t.to : static_cast<float>(t.from + (t.to - t.from) * f);
  }
  std::erase_if(transitions_, [](const Transition& t) { return t.elapsed >= t.duration; });
}

void AudioMixer::ComputeGains(std::vector<float>& out) const {
  out.resize(groups_.size());
  // Parents come before their children, so one pass is enough.
  for (size_t i = 0; i < groups_.size(); ++i) {
    const Group& g = groups_[i];
    float gain = DecibelsToGain(g.trim);
    for (int p : g.parameters) gain *= DecibelsToGain(parameters_[static_cast<size_t>(p)].value);
    if (g.parent >= 0) gain *= out[static_cast<size_t>(g.parent)];
    out[i] = gain;
  }
}

float AudioMixer::GroupGain(int group) const {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return 0.0f;
  std::vector<float> gains;
  ComputeGains(gains);
  return gains[static_cast<size_t>(group)];
}

}  // namespace engine
