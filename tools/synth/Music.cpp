// The game's music: three little chiptune loops (stepped-triangle bass, pulse-wave
// chords or arpeggios, a pulse lead, noise drums), and the win and lose jingles.
// Loops are rendered round a circle: a note or echo that rings past the end of the
// loop sounds at its start, so each loop repeats without a seam.
#include <map>
#include <stdexcept>
#include <string>

#include "tools/synth/Sounds.hpp"

namespace synth {

namespace {

// "Eb5" → 75. Throws on a malformed note (the tunes below are checked at every run).
int Midi(std::string_view name) {
  static constexpr int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + std::string(name));
  int pc = kPitch[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    pc += 1, ++i;
  else if (name[i] == 'b')
    pc -= 1, ++i;
  if (i >= name.size()) throw std::invalid_argument("bad note " + std::string(name));
  int octave = std::stoi(std::string(name.substr(i)));
  return 12 * (octave + 1) + pc;
}

struct Note {
  double beat;   // start, in beats
  double beats;  // length
  int midi;
};

// "G4:2 r:2 C5:4" — note or rest, colon, length in sixteenths. `beats` gets the
// tune's whole length, rests included.
std::vector<Note> Tune(std::string_view text, double& beats) {
  std::vector<Note> notes;
  double at = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    size_t end = text.find(' ', i);
    std::string_view token = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    i = end == std::string_view::npos ? text.size() : end;
    size_t colon = token.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("bad token " + std::string(token));
    double sixteenths = std::stod(std::string(token.substr(colon + 1)));
    if (token.substr(0, colon) != "r") notes.push_back({at, sixteenths / 4.0, Midi(token.substr(0, colon))});
    at += sixteenths / 4.0;
  }
  beats = at;
  return notes;
}

struct Chord {
  int root;                // MIDI, octave 2 or 3
  std::vector<int> tones;  // semitones above the root
};

// A loop of whole beats; everything added wraps round.
class Loop {
 public:
  Loop(double bpm, int beats)
      : beat_(kRate * 60.0 / bpm), beats_(beats), buf_(static_cast<size_t>(std::lround(beat_ * beats)), 0.0f) {}
  double beatFrames() const { return beat_; }
  int beats() const { return beats_; }
  double Seconds(double beats) const { return beats * beat_ / kRate; }
  void Add(const Buf& sound, double beat, float gain) {
    size_t start = static_cast<size_t>(std::lround(beat * beat_));
    for (size_t i = 0; i < sound.size(); ++i) buf_[(start + i) % buf_.size()] += sound[i] * gain;
  }
  Buf& samples() { return buf_; }

 private:
  double beat_;
  int beats_;
  Buf buf_;
};

// Runs an effect over the loop twice and keeps the second pass: its tail then
// feeds the loop's own start, as it will when the loop repeats.
template <class F>
Buf Circular(const Buf& dry, F&& effect) {
  Buf twice(dry);
  twice.insert(twice.end(), dry.begin(), dry.end());
  effect(twice);
  return Buf(twice.begin() + static_cast<long>(dry.size()), twice.end());
}

void Echo(Buf& b, int delay, float feedback, float mix) {
  Buf line(static_cast<size_t>(delay), 0.0f);
  OnePole tone;
  size_t idx = 0;
  for (auto& v : b) {
    float echoed = line[idx];
    line[idx] = tone.Lp(v + echoed * feedback, 3500.0);
    v += echoed * mix;
    idx = (idx + 1) % line.size();
  }
}

// --- instruments ---
enum class LeadVoice { Pulse25, Pulse50, Soft };

Buf Lead(double hz, double seconds, LeadVoice voice) {
  Osc o, o2, vib;
  OnePole soft;
  return Render(seconds + 0.08, [&](double t) {
    double v = 1.0 + 0.012 * std::clamp((t - 0.18) / 0.15, 0.0, 1.0) * vib.Sine(5.5);
    float s;
    switch (voice) {
      case LeadVoice::Pulse25:
        s = o.Square(hz * v, 0.25);
        break;
      case LeadVoice::Pulse50:
        s = soft.Lp(o.Square(hz * v, 0.5), 6000.0);
        break;
      default:
        s = o.Tri(hz * v) * 0.8f + o2.Sine(hz * v * 2.0) * 0.25f;
        break;
    }
    return s * Adsr(t, 0.005, 0.09, 0.7, 0.07, seconds);
  });
}

Buf Bass(double hz, double seconds) {
  Osc o;
  OnePole soft;
  return Render(seconds + 0.03,
                [&](double t) { return soft.Lp(o.SteppedTri(hz), 7000.0) * Adsr(t, 0.003, 0.05, 0.9, 0.03, seconds); });
}

Buf Stab(double hz, double seconds, double duty) {
  Osc o;
  return Render(seconds + 0.03,
                [&](double t) { return o.Square(hz, duty) * Adsr(t, 0.002, 0.04, 0.5, 0.03, seconds); });
}

Buf Pad(double hz, double seconds) {
  Osc a, b;
  Svf f;
  return Render(seconds + 0.25, [&](double t) {
    float s = a.Square(hz, 0.5) * 0.6f + b.Square(hz * 1.004, 0.5) * 0.4f;
    return f.Lp(s, 1100.0, 0.8) * Adsr(t, 0.15, 0.3, 0.7, 0.25, seconds);
  });
}

Buf Kick(double soft = 1.0) { return Chirp(150 * soft, 45, 0.25, 0.001, 0.22); }

Buf Snare(Rng& rng, double tone = 190) {
  Svf f;
  Osc o;
  return Render(0.18, [&](double t) {
    return f.Hp(rng.Bi(), 1200.0) * Decay(t, 0.12) * 0.8f + o.Sine(tone) * Decay(t, 0.06) * 0.5f;
  });
}

Buf Hat(Rng& rng, double t60) {
  Svf f;
  return Render(t60 + 0.01, [&](double t) { return f.Hp(rng.Bi(), 7000.0) * Decay(t, t60); });
}

Buf Cymbal(Rng& rng) {
  Svf f;
  return Render(1.2, [&](double t) { return f.Hp(rng.Bi(), 5000.0) * Perc(t, 0.002, 1.0); });
}

// Places a chord's tones in the register from `low` up.
std::vector<int> Voicing(const Chord& c, int low) {
  std::vector<int> out;
  for (int tone : c.tones) {
    int m = c.root + tone;
    while (m < low) m += 12;
    while (m >= low + 12) m -= 12;
    out.push_back(m);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The bass plays a chord's root an octave down, but never below A1 (55 Hz).
int BassRoot(int root) { return root - 12 < 33 ? root : root - 12; }

void AddTune(Loop& loop, std::string_view tune, LeadVoice voice, float gain) {
  double beats = 0;
  std::vector<Note> notes = Tune(tune, beats);
  if (std::fabs(beats - loop.beats()) > 1e-9)
    throw std::invalid_argument("a tune of " + std::to_string(beats) + " beats in a loop of " +
                                std::to_string(loop.beats()));
  for (const Note& n : notes) loop.Add(Lead(NoteHz(n.midi), loop.Seconds(n.beats) * 0.92, voice), n.beat, gain);
}

// --- the loops ---

// Sneaky and bouncy, in C minor: staccato bass with chromatic steps, off-beat stabs.
Buf HeistGroove(Rng& rng) {
  const std::vector<Chord> chords = {
      {48, {0, 3, 7}}, {48, {0, 3, 7}}, {44, {0, 4, 7}}, {46, {0, 4, 7}},  // Cm Cm Ab Bb
      {48, {0, 3, 7}}, {48, {0, 3, 7}}, {44, {0, 4, 7}}, {43, {0, 4, 7}},  // Cm Cm Ab G
      {41, {0, 3, 7}}, {41, {0, 3, 7}}, {48, {0, 3, 7}}, {48, {0, 3, 7}},  // Fm Fm Cm Cm
      {44, {0, 4, 7}}, {46, {0, 4, 7}}, {43, {0, 4, 7}}, {43, {0, 4, 7}},  // Ab Bb G G
  };
  const int bars = static_cast<int>(chords.size());
  Loop loop(120, bars * 4);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar)];
    int root = BassRoot(c.root);
    int next = BassRoot(chords[static_cast<size_t>((bar + 1) % bars)].root);
    const int steps[] = {0, 0, 12, 0, 7, 0, 12, next - 1 - root};  // a chromatic step into the next bar
    for (int e = 0; e < 8; ++e)
      loop.Add(Bass(NoteHz(root + steps[e]), loop.Seconds(0.5) * 0.6), bar * 4 + e * 0.5, 0.5f);
    for (int beat = 0; beat < 4; ++beat)
      for (int m : Voicing(c, 60)) loop.Add(Stab(NoteHz(m), loop.Seconds(0.2), 0.125), bar * 4 + beat + 0.5, 0.05f);
    // Drums: kick on 1 and 3 (and a push before 3 every other bar), snare on 2 and 4.
    loop.Add(Kick(), bar * 4 + 0, 0.55f);
    loop.Add(Kick(), bar * 4 + 2, 0.55f);
    if (bar % 2 == 1) loop.Add(Kick(), bar * 4 + 1.5, 0.35f);
    loop.Add(Snare(rng), bar * 4 + 1, 0.28f);
    loop.Add(Snare(rng), bar * 4 + 3, 0.28f);
    for (int e = 0; e < 8; ++e) loop.Add(Hat(rng, 0.03), bar * 4 + e * 0.5, e % 2 ? 0.06f : 0.1f);
    if (bar % 4 == 3) loop.Add(Hat(rng, 0.18), bar * 4 + 3.5, 0.1f);
  }
  AddTune(loop,
          "G4:2 r:2 C5:2 Eb5:2 D5:2 C5:2 r:2 G4:2 "
          "Bb4:2 C5:4 r:2 G4:2 r:2 Eb4:2 F4:2 "
          "G4:4 r:2 Ab4:2 C5:4 Eb5:4 "
          "D5:6 C5:2 Bb4:4 r:4 "
          "G4:2 r:2 C5:2 Eb5:2 D5:2 C5:2 r:2 G4:2 "
          "Bb4:2 C5:4 r:2 Eb5:2 r:2 G5:2 F5:2 "
          "Eb5:4 C5:2 Ab4:2 C5:4 Eb5:4 "
          "D5:8 B4:4 r:4 "
          "F5:2 r:2 F5:2 Eb5:2 C5:4 Ab4:4 "
          "C5:2 Eb5:2 F5:4 Ab5:4 G5:4 "
          "Eb5:2 r:2 Eb5:2 D5:2 C5:4 G4:4 "
          "C5:2 D5:2 Eb5:4 G5:8 "
          "Ab5:4 G5:2 F5:2 Eb5:4 C5:4 "
          "D5:4 Eb5:2 F5:2 D5:4 Bb4:4 "
          "B4:2 D5:2 G5:4 F5:2 D5:2 B4:4 "
          "G4:4 r:4 D5:2 r:2 G4:2 r:2",
          LeadVoice::Pulse25, 0.22f);
  return loop.samples();
}

// Bright and running, in F major: octave-jumping bass, sixteenth arpeggios.
Buf RooftopRun(Rng& rng) {
  const std::vector<Chord> chords = {
      {41, {0, 4, 7}}, {38, {0, 3, 7}}, {46, {0, 4, 7}}, {48, {0, 4, 7}},  // F Dm Bb C
      {41, {0, 4, 7}}, {38, {0, 3, 7}}, {43, {0, 3, 7}}, {48, {0, 4, 7}},  // F Dm Gm C
      {46, {0, 4, 7}}, {48, {0, 4, 7}}, {45, {0, 3, 7}}, {38, {0, 3, 7}},  // Bb C Am Dm
      {43, {0, 3, 7}}, {46, {0, 4, 7}}, {48, {0, 4, 7}}, {48, {0, 4, 7}},  // Gm Bb C C
  };
  const int bars = static_cast<int>(chords.size());
  Loop loop(144, bars * 4);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar)];
    const int steps[] = {0, 12, 0, 12, 0, 12, 7, 12};
    for (int e = 0; e < 8; ++e)
      loop.Add(Bass(NoteHz(BassRoot(c.root) + steps[e]), loop.Seconds(0.5) * 0.8), bar * 4 + e * 0.5, 0.45f);
    std::vector<int> v = Voicing(c, 65);
    v.push_back(v.front() + 12);
    for (int s = 0; s < 16; ++s)
      loop.Add(Stab(NoteHz(v[static_cast<size_t>(s % 4)]), loop.Seconds(0.25) * 0.7, 0.125), bar * 4 + s * 0.25,
               0.045f);
    loop.Add(Kick(), bar * 4 + 0, 0.55f);
    loop.Add(Kick(), bar * 4 + 2, 0.55f);
    loop.Add(Kick(), bar * 4 + 2.5, 0.35f);
    loop.Add(Snare(rng, 210), bar * 4 + 1, 0.3f);
    loop.Add(Snare(rng, 210), bar * 4 + 3, 0.3f);
    if (bar % 4 == 3) loop.Add(Snare(rng, 230), bar * 4 + 3.75, 0.18f);
    for (int s = 0; s < 16; ++s) loop.Add(Hat(rng, 0.025), bar * 4 + s * 0.25, s % 2 ? 0.04f : 0.08f);
  }
  Loop lead(144, bars * 4);
  AddTune(lead,
          "A4:2 C5:2 F5:2 A5:2 G5:2 F5:2 C5:4 "
          "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 D5:2 "
          "F5:4 D5:2 Bb4:2 D5:2 F5:2 Bb5:4 "
          "A5:2 G5:2 E5:2 C5:2 G5:8 "
          "A4:2 C5:2 F5:2 A5:2 C6:4 A5:4 "
          "Bb5:2 A5:2 F5:2 D5:2 F5:4 A5:4 "
          "G5:2 Bb5:2 D6:4 C6:2 Bb5:2 A5:2 G5:2 "
          "E5:4 G5:4 C6:8 "
          "D6:2 C6:2 Bb5:2 F5:2 D5:4 F5:4 "
          "E5:2 G5:2 C6:4 Bb5:2 A5:2 G5:4 "
          "A5:4 E5:2 C5:2 E5:4 A5:4 "
          "F5:2 E5:2 D5:2 A4:2 D5:4 F5:4 "
          "G5:4 Bb5:4 A5:2 G5:2 F5:4 "
          "D5:2 F5:2 Bb5:4 A5:2 Bb5:2 C6:4 "
          "C6:6 Bb5:2 A5:4 G5:4 "
          "E5:2 r:2 G5:2 r:2 E5:2 D5:2 C5:4",
          LeadVoice::Pulse50, 0.2f);
  Buf wet = Circular(lead.samples(), [&](Buf& b) { Echo(b, static_cast<int>(lead.beatFrames() * 0.75), 0.3f, 0.3f); });
  Buf out = loop.samples();
  for (size_t i = 0; i < out.size(); ++i) out[i] += wet[i];
  return out;
}

// Laid back, in A minor: walking bass, soft pads, a gentle echoing lead.
Buf VaultLounge(Rng& rng) {
  const std::vector<Chord> chords = {
      {45, {0, 3, 7, 10}}, {38, {0, 3, 7, 10}}, {43, {0, 4, 7, 10}}, {48, {0, 4, 7, 11}},  // Am7 Dm7 G7 Cmaj7
      {41, {0, 4, 7, 11}}, {47, {0, 3, 6, 10}}, {40, {0, 4, 7, 10}}, {45, {0, 3, 7, 10}},  // Fmaj7 Bm7b5 E7 Am7
      {38, {0, 3, 7, 10}}, {40, {0, 4, 7, 10}}, {45, {0, 3, 7, 10}}, {40, {0, 4, 7, 10}},  // Dm7 E7 Am7 E7
  };
  const int bars = static_cast<int>(chords.size());
  Loop loop(96, bars * 4);
  const double swing = 1.0 / 6.0;  // off-beat eighths come late
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar)];
    int root = BassRoot(c.root);
    int next = BassRoot(chords[static_cast<size_t>((bar + 1) % bars)].root);
    // Root, third, fifth, then a half step into the next root from the side the line is on.
    const int walk[] = {root, root + c.tones[1], root + 7, next > root + 7 ? next - 1 : next + 1};
    for (int q = 0; q < 4; ++q) loop.Add(Bass(NoteHz(walk[q]), loop.Seconds(1.0) * 0.85), bar * 4 + q, 0.5f);
    for (int m : Voicing(c, 57)) loop.Add(Pad(NoteHz(m), loop.Seconds(4.0) * 0.95), bar * 4, 0.05f);
    loop.Add(Kick(0.8), bar * 4 + 0, 0.4f);
    loop.Add(Kick(0.8), bar * 4 + 2, 0.3f);
    loop.Add(Snare(rng, 330), bar * 4 + 1, 0.12f);
    loop.Add(Snare(rng, 330), bar * 4 + 3, 0.12f);
    for (int e = 0; e < 8; ++e)
      loop.Add(Hat(rng, e % 2 ? 0.04 : 0.09), bar * 4 + e * 0.5 + (e % 2 ? swing : 0.0), e % 2 ? 0.04f : 0.07f);
  }
  Loop lead(96, bars * 4);
  AddTune(lead,
          "E5:4 G5:2 A5:2 r:4 C6:2 B5:2 "
          "A5:6 F5:2 D5:4 r:4 "
          "B4:2 D5:2 F5:2 G5:2 F5:2 D5:2 B4:4 "
          "C5:8 E5:4 G5:4 "
          "A5:4 G5:2 F5:2 E5:4 C5:4 "
          "D5:4 F5:2 A5:2 B5:4 A5:4 "
          "G#5:4 B5:4 D6:4 B5:2 G#5:2 "
          "A5:8 r:4 E5:4 "
          "F5:4 A5:4 C6:4 A5:4 "
          "B5:4 G#5:4 E5:4 D5:4 "
          "C5:4 E5:4 A5:6 G5:2 "
          "G#5:4 E5:2 D5:2 B4:4 r:4",
          LeadVoice::Soft, 0.3f);
  Buf wet = Circular(lead.samples(), [&](Buf& b) { Echo(b, static_cast<int>(lead.beatFrames() * 1.5), 0.35f, 0.35f); });
  Buf out = loop.samples();
  for (size_t i = 0; i < out.size(); ++i) out[i] += wet[i];
  return out;
}

// --- jingles ---

// All stars won: "da-da-da-DAA da-DAAA!" with a cymbal.
Buf WinJingle(Rng& rng) {
  Buf b(static_cast<size_t>(Frames(1.5)), 0.0f);
  struct N {
    double at, length;
    const char* note;
  };
  for (N n : {N{0.0, 0.09, "C5"}, N{0.1, 0.09, "E5"}, N{0.2, 0.09, "G5"}, N{0.3, 0.18, "C6"}, N{0.5, 0.09, "G5"},
              N{0.6, 0.75, "C6"}})
    AddAt(b, Lead(NoteHz(Midi(n.note)), n.length, LeadVoice::Pulse25), n.at, 0.3f);
  for (N n : {N{0.6, 0.75, "G5"}, N{0.6, 0.75, "E5"}})
    AddAt(b, Stab(NoteHz(Midi(n.note)), n.length, 0.125), n.at, 0.1f);
  for (N n : {N{0.0, 0.28, "C3"}, N{0.3, 0.28, "G2"}, N{0.6, 0.75, "C3"}})
    AddAt(b, Bass(NoteHz(Midi(n.note)), n.length), n.at, 0.5f);
  AddAt(b, Snare(rng), 0.3, 0.2f);
  AddAt(b, Snare(rng), 0.5, 0.2f);
  AddAt(b, Kick(), 0.6, 0.5f);
  AddAt(b, Cymbal(rng), 0.6, 0.2f);
  Reverb(b, 0.2f, 0.75, 0.8);
  return b;
}

// The level is lost: the sad trombone, "wah, wah, wah, waaah".
Buf LoseJingle(Rng&) {
  Buf b;
  struct N {
    double at, length;
    int midi;
  };
  const N notes[] = {
      {0.0, 0.36, Midi("G4")}, {0.4, 0.36, Midi("F#4")}, {0.8, 0.36, Midi("F4")}, {1.2, 1.1, Midi("E4")}};
  for (const N& n : notes) {
    Osc o, vib;
    Svf wah;
    bool last = n.length > 0.5;
    Buf note = Render(n.length + 0.1, [&](double t) {
      double scoop = std::pow(2.0, -0.4 / 12.0 * std::max(0.0, 1.0 - t / 0.05));
      double depth = last ? 0.025 * std::min(1.0, t / 0.5) : 0.0;
      double hz = NoteHz(n.midi) * scoop * (1.0 + depth * vib.Sine(5.0));
      double x = t / n.length;
      double cutoff = last ? 500.0 + 1100.0 * (0.5 + 0.5 * std::sin(kTwoPi * 2.5 * t)) * (1.0 - 0.6 * x)
                           : (x < 0.3 ? Lerp(400, 1700, x / 0.3) : Lerp(1700, 600, (x - 0.3) / 0.7));
      return wah.Lp(o.Saw(hz), cutoff, 2.0) * Adsr(t, 0.02, 0.1, 0.8, 0.09, n.length);
    });
    AddAt(b, note, n.at, 1.0f);
  }
  AddAt(b, Kick(0.6), 1.2, 0.35f);
  Reverb(b, 0.15f, 0.6, 0.6);
  return b;
}

}  // namespace

const std::map<std::string_view, Recipe>& MusicRecipes() {
  static const std::map<std::string_view, Recipe> recipes = {
      {"music/heist_groove", HeistGroove}, {"music/rooftop_run", RooftopRun}, {"music/vault_lounge", VaultLounge},
      {"ui/win_jingle", WinJingle},        {"ui/lose_jingle", LoseJingle},
  };
  return recipes;
}

}  // namespace synth
