#pragma once
// Little cartoon voices: a buzzy source through three moving formants, sung in
// syllables that glide between vowels. Robbers cheer and scream with it.
#include <vector>

#include "tools/synth/Dsp.hpp"

namespace synth {

struct Vowel {
  double f1, f2, f3;
};
inline constexpr Vowel kVowelA{850, 1400, 2800};
inline constexpr Vowel kVowelE{500, 2000, 2850};
inline constexpr Vowel kVowelI{320, 2650, 3300};
inline constexpr Vowel kVowelO{560, 950, 2600};
inline constexpr Vowel kVowelU{360, 820, 2450};

struct Syllable {
  double start, length;         // seconds
  Vowel from, to;               // glides from one vowel to the other
  double f0From, f0Peak, f0To;  // pitch contour: start, at 40 %, end
  double breath = 0.0;          // an "h" before the vowel, 0 ... 1
  double rough = 0.0;           // a hoarse edge (screams), 0 ... 1
};

inline Buf Voice(const std::vector<Syllable>& syllables, double formantScale, double vibratoHz, double vibratoDepth,
                 Rng& rng) {
  double end = 0;
  for (auto& s : syllables) end = std::max(end, s.start + s.length);
  Buf out(static_cast<size_t>(Frames(end + 0.05)), 0.0f);
  for (const Syllable& s : syllables) {
    Osc source, vibrato;
    Svf f1, f2, f3;
    OnePole tilt;
    int first = Frames(s.start);
    int n = Frames(s.length);
    double vibratoPhase = rng.Uni();
    vibrato.phase = vibratoPhase;
    for (int i = 0; i < n; ++i) {
      double t = Time(i);
      double x = t / s.length;
      double f0 = x < 0.4 ? Glide(s.f0From, s.f0Peak, x / 0.4) : Glide(s.f0Peak, s.f0To, (x - 0.4) / 0.6);
      // Vibrato grows in after the attack, like a real voice.
      double vib = 1.0 + vibratoDepth * std::min(1.0, t / 0.12) * vibrato.Sine(vibratoHz);
      if (s.rough > 0) vib *= 1.0 + s.rough * 0.02 * rng.Bi();
      float buzz = tilt.Lp(source.Saw(f0 * vib), 5000.0);
      float hiss = rng.Bi();
      double h = s.breath * std::exp(-t / 0.035);
      float excite = static_cast<float>(buzz * (1.0 - h) + hiss * (0.35 * h + 0.04 + 0.25 * s.rough));
      double k = x < 0.15 ? 0.0 : std::min(1.0, (x - 0.15) / 0.7);
      double v1 = Lerp(s.from.f1, s.to.f1, k) * formantScale;
      double v2 = Lerp(s.from.f2, s.to.f2, k) * formantScale;
      double v3 = Lerp(s.from.f3, s.to.f3, k) * formantScale;
      float y = f1.Bp(excite, v1, v1 / 90.0) * 1.0f + f2.Bp(excite, v2, v2 / 130.0) * 0.75f +
                f3.Bp(excite, v3, v3 / 200.0) * 0.35f;
      float env = Adsr(t, 0.018, 0.06, 0.85, 0.06, s.length - 0.06);
      out[static_cast<size_t>(first + i)] += y * env;
    }
  }
  return out;
}

}  // namespace synth
