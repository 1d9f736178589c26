#pragma once
// The game's audio mixer: a tree of groups every sound passes through, named
// volume parameters in decibels that the game sets (the player's switches, the
// in-game channels, the mute during ads), and snapshots that move several
// parameters at once over a transition time.
//
// Decibels: 0 dB is full volume, -80 dB or lower is exactly silent, and a gain
// is 10^(dB / 20). A group may carry several faders (parameters) in series and a
// fixed trim; its gain is the product of all of them and of its parent's gain.
//
// The game's layout comes from its content, content/audio/mixer.json:
//   {
//     "parameters": {"volume": 0, "MusicVolume": 0, ...},          // name: default dB
//     "groups": [
//       {"name": "Master", "parameters": ["volume"]},               // the first group is the root
//       {"name": "Music", "parent": "Master", "trim": -6, "parameters": ["MusicVolume"]},
//       ...
//     ],
//     "snapshots": [{"name": "Game", "transitionTime": 0.5, "values": {"MusicLevel": -3}}]
//   }
// A group's parent must be listed before it. This class is plain data and is not
// locked: AudioSystem owns the live mixer and guards it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kLoudestDecibels = 20.0f;

// 10^(dB/20); exactly 0 at -80 dB or below, and for NaN.
float DecibelsToGain(float decibels);
// The inverse, -80 for a gain of 0.0001 or less.
float GainToDecibels(float gain);

class AudioMixer {
 public:
  struct Group {
    std::string name;
    int parent = -1;              // index into groups(), -1 for the root
    float trim = 0;               // fixed dB
    std::vector<int> parameters;  // faders, indexes into parameters()
  };
  struct Parameter {
    std::string name;
    float value = 0;         // dB now
    float defaultValue = 0;  // dB at start
  };
  struct Snapshot {
    std::string name;
    float transitionTime = 0;                   // seconds used when none is given
    std::vector<std::pair<int, float>> values;  // parameter index, dB
  };

  // The engine's own layout, for when the game gives none: one group, "Master", without
  // faders, trim or snapshots, so every sound plays at its own volume. The game's groups
  // and channels come from its content (content/audio/mixer.json).
  static AudioMixer Default();
  // Reads a layout. Throws ContentError naming `file` and the fault.
  static AudioMixer Parse(std::string_view jsonText, const std::string& file);

  const std::vector<Group>& groups() const { return groups_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }
  int FindGroup(std::string_view name) const;      // -1 when unknown
  int FindParameter(std::string_view name) const;  // -1 when unknown
  int FindSnapshot(std::string_view name) const;   // -1 when unknown

  // Sets a parameter now (clamped to -80 ... +20 dB; NaN is refused and returns false).
  // A snapshot transition moving this parameter lets go of it.
  bool SetParameter(int index, float decibels);
  float ParameterValue(int index) const { return parameters_[static_cast<size_t>(index)].value; }

  // Moves every parameter of the snapshot from its current value to the snapshot's
  // value, linearly in decibels, over `seconds` (negative: the snapshot's own time;
  // 0: at once). A new transition replaces the old one for the parameters it moves.
  void StartTransition(int snapshot, float seconds = -1);
  bool InTransition() const { return !transitions_.empty(); }
  // Lets `seconds` of sound time pass for the running transitions.
  void Advance(double seconds);

  // The effective linear gain of every group, indexed like groups().
  void ComputeGains(std::vector<float>& out) const;
  float GroupGain(int group) const;

 private:
  struct Transition {
    int parameter;
    float from, to;
    double elapsed, duration;
  };
  void AddGroup(Group g) { groups_.push_back(std::move(g)); }
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  std::vector<Snapshot> snapshots_;
  std::vector<Transition> transitions_;
};

}  // namespace engine
