#pragma once
// The synthesiser's toolbox: oscillators, envelopes, filters, noise, plucked
// strings, FM bells, a small reverb and the finishing steps (levels, edges,
// seamless loops). Mono, 48 kHz, float.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace synth {

constexpr int kRate = 48000;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Buf = std::vector<float>;

inline int Frames(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
inline double Time(int i) { return static_cast<double>(i) / kRate; }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
// Exponential glide from a to b (both > 0) by t in 0 ... 1: even in pitch.
inline double Glide(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }
inline double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Deterministic noise (xorshift), one per sound so sounds do not depend on each other.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Uni() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uni(); }
  float Bi() { return static_cast<float>(Uni() * 2.0 - 1.0); }                      // [-1, 1)
  int Int(int lo, int hi) { return lo + static_cast<int>(Uni() * (hi - lo + 1)); }  // inclusive

 private:
  std::uint32_t s_;
};

inline std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// --- oscillators (phase in cycles) ---
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct Osc {
  double phase = 0;
  double Step(double hz) {
    double p = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return p;
  }
  float Sine(double hz) { return static_cast<float>(std::sin(kTwoPi * Step(hz))); }
  float Saw(double hz) {
    double dt = std::min(0.5, std::fabs(hz) / kRate);
    double p = Step(hz);
    return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
  }
  float Square(double hz, double duty = 0.5) {
    double dt = std::min(0.5, std::fabs(hz) / kRate);
    double p = Step(hz);
    double v = p < duty ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    double q = p + 1.0 - duty;
    v -= PolyBlep(q - std::floor(q), dt);
    return static_cast<float>(v - (2.0 * duty - 1.0));  // a narrow pulse leans to one side
  }
  float Tri(double hz) {
    double p = Step(hz);
    return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
  }
  // The stepped 16-level triangle of old game consoles: the chiptune bass.
  float SteppedTri(double hz) {
    double p = Step(hz);
    double v = 4.0 * std::fabs(p - 0.5) - 1.0;
    return static_cast<float>(std::round(v * 7.5) / 7.5);
  }
};

// Frequency modulation: one carrier, one modulator (ratio × carrier), index in radians.
struct Fm {
  Osc carrier, modulator;
  float Next(double hz, double ratio, double index) {
    double m = std::sin(kTwoPi * modulator.Step(hz * ratio)) * index;
    double p = carrier.Step(hz);
    return static_cast<float>(std::sin(kTwoPi * p + m));
  }
};

// --- envelopes (t in seconds) ---
// Reaches -60 dB after t60 seconds.
inline float Decay(double t, double t60) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-6.9078 * t / t60)); }
// A linear attack, then Decay.
inline float Perc(double t, double attack, double t60) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return Decay(t - attack, t60);
}
// Attack, decay to sustain, release after the gate closes.
inline float Adsr(double t, double a, double d, double s, double r, double gate) {
  auto held = [&](double x) {
    if (x < a) return x / a;
    if (x < a + d) return 1.0 - (1.0 - s) * (x - a) / d;
    return s;
  };
  if (t < 0) return 0.0f;
  if (t < gate) return static_cast<float>(held(t));
  double level = held(gate);
  double x = (t - gate) / r;
  return x >= 1.0 ? 0.0f : static_cast<float>(level * (1.0 - x) * (1.0 - x));
}
// Rises over `rise`, falls to nothing at `length` (a smooth hump).
inline float Swell(double t, double rise, double length) {
  if (t <= 0 || t >= length) return 0.0f;
  if (t < rise) return static_cast<float>(std::sin(0.5 * kPi * t / rise));
  double x = (t - rise) / (length - rise);
  return static_cast<float>(0.5 + 0.5 * std::cos(kPi * x));
}

// --- filters ---
struct OnePole {
  float z = 0;
  float Lp(float x, double hz) {
    float a = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate));
    z += a * (x - z);
    return z;
  }
  float Hp(float x, double hz) { return x - Lp(x, hz); }
};

// State-variable filter (trapezoidal), stable under fast cutoff changes.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double lp = 0, bp = 0, hp = 0;
  void Run(float x, double hz, double q) {
    double g = std::tan(kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate);
    double k = 1.0 / std::max(0.1, q);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    lp = v2;
    bp = v1;
    hp = x - k * v1 - v2;
  }
  float Lp(float x, double hz, double q = 0.707) {
    Run(x, hz, q);
    return static_cast<float>(lp);
  }
  float Bp(float x, double hz, double q = 1.0) {
    Run(x, hz, q);
    return static_cast<float>(bp);
  }
  float Hp(float x, double hz, double q = 0.707) {
    Run(x, hz, q);
    return static_cast<float>(hp);
  }
};

// --- building blocks ---
inline void Add(Buf& dst, const Buf& src, int offset = 0, float gain = 1.0f) {
  if (offset < 0) offset = 0;
  if (dst.size() < src.size() + static_cast<size_t>(offset)) dst.resize(src.size() + static_cast<size_t>(offset), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[i + static_cast<size_t>(offset)] += src[i] * gain;
}
inline void AddAt(Buf& dst, const Buf& src, double seconds, float gain = 1.0f) { Add(dst, src, Frames(seconds), gain); }

// A plucked string (Karplus-Strong): `brightness` 0 ... 1 colours the pluck, `t60` its ring.
inline Buf Pluck(double hz, double seconds, double t60, double brightness, Rng& rng) {
  int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
  Buf line(static_cast<size_t>(period));
  OnePole colour;
  for (auto& v : line) v = colour.Lp(rng.Bi(), 500.0 + brightness * 12000.0);
  // Loss per trip round the loop so that the ring falls 60 dB in t60.
  double loss = std::pow(10.0, -3.0 / (t60 * hz));
  Buf out(static_cast<size_t>(Frames(seconds)));
  int idx = 0;
  for (auto& o : out) {
    int next = (idx + 1) % period;
    float v = line[static_cast<size_t>(idx)];
    o = v;
    line[static_cast<size_t>(idx)] = static_cast<float>(loss * 0.5 * (v + line[static_cast<size_t>(next)]));
    idx = next;
  }
  return out;
}

// A struck bell or chime by FM; the index falls with the ring, so it mellows.
inline Buf Bell(double hz, double ratio, double index, double seconds, double t60, double attack = 0.002) {
  Buf out(static_cast<size_t>(Frames(seconds)));
  Fm fm;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    float env = Perc(t, attack, t60);
    out[i] = fm.Next(hz, ratio, index * (0.25 + 0.75 * env)) * env;
  }
  return out;
}

// A sine whose pitch glides from a to b over the sound, with a percussive envelope.
inline Buf Chirp(double fromHz, double toHz, double seconds, double attack, double t60) {
  Buf out(static_cast<size_t>(Frames(seconds)));
  Osc o;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    out[i] = o.Sine(Glide(fromHz, toHz, t / seconds)) * Perc(t, attack, t60);
  }
  return out;
}

// Noise through a band-pass whose centre glides from a to b.
inline Buf NoiseSweep(double fromHz, double toHz, double q, double seconds, double rise, Rng& rng) {
  Buf out(static_cast<size_t>(Frames(seconds)));
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    out[i] = f.Bp(rng.Bi(), Glide(fromHz, toHz, t / seconds), q) * Swell(t, rise, seconds);
  }
  return out;
}

// A short burst of filtered noise (clicks, impacts): low-passed at `hz`.
inline Buf NoiseBurst(double hz, double seconds, double t60, Rng& rng, bool highPass = false) {
  Buf out(static_cast<size_t>(Frames(seconds)));
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Time(static_cast<int>(i));
    float x = rng.Bi();
    out[i] = (highPass ? f.Hp(x, hz) : f.Lp(x, hz)) * Decay(t, t60);
  }
  return out;
}

// --- effects ---
inline float SoftClip(float x) { return std::tanh(x); }
inline void Drive(Buf& b, float amount) {
  for (auto& v : b) v = SoftClip(v * amount) / SoftClip(amount);
}

// A small room (four combs, two all-passes). Extends the sound by its tail.
inline void Reverb(Buf& b, float mix, double size = 0.8, double tailSeconds = 0.6, double damp = 0.3) {
  static constexpr int kCombs[] = {1557, 1617, 1491, 1422};
  static constexpr int kPasses[] = {556, 441};
  b.resize(b.size() + static_cast<size_t>(Frames(tailSeconds)), 0.0f);
  Buf wet(b.size(), 0.0f);
  double fb = 0.7 + 0.28 * size;
  for (int c : kCombs) {
    Buf line(static_cast<size_t>(c), 0.0f);
    float store = 0;
    size_t idx = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      float y = line[idx];
      store = static_cast<float>(y * (1.0 - damp) + store * damp);
      line[idx] = static_cast<float>(b[i] + store * fb);
      wet[i] += y * 0.25f;
      idx = (idx + 1) % line.size();
    }
  }
  for (int p : kPasses) {
    Buf line(static_cast<size_t>(p), 0.0f);
    size_t idx = 0;
    for (auto& w : wet) {
      float y = line[idx];
      line[idx] = w + y * 0.5f;
      w = y - w;
      idx = (idx + 1) % line.size();
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i] * mix;
}

// --- finishing ---
inline float PeakOf(const Buf& b) {
  float p = 0;
  for (float v : b) p = std::max(p, std::fabs(v));
  return p;
}
// RMS of the loudest 100 ms, the level the ear judges a short sound by.
inline float LoudnessDb(const Buf& b) {
  const size_t window = static_cast<size_t>(kRate / 10);
  double sum = 0, best = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    sum += static_cast<double>(b[i]) * b[i];
    if (i >= window) sum -= static_cast<double>(b[i - window]) * b[i - window];
    best = std::max(best, sum / static_cast<double>(std::min(window, i + 1)));
  }
  return best > 0 ? static_cast<float>(10.0 * std::log10(best)) : -200.0f;
}
// Brings a sound to a loudness; peaks that would pass `ceilingDb` are rounded off
// by a soft knee (never more than 6 dB of it: beyond that the whole sound is lowered).
inline void SetLoudness(Buf& b, float loudDb, float ceilingDb = -0.5f) {
  float now = LoudnessDb(b);
  if (now < -150.0f) return;
  float gain = DbToGain(loudDb - now);
  float ceiling = DbToGain(ceilingDb);
  float peak = PeakOf(b) * gain;
  if (peak > ceiling * 2.0f) gain *= ceiling * 2.0f / peak;
  const float knee = ceiling * 0.6f;
  for (auto& v : b) {
    float x = v * gain;
    float a = std::fabs(x);
    if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = std::copysign(a, x);
  }
}
// Cuts what is left below -54 dB of the peak at the end, and fades the edges.
inline void Trim(Buf& b, double fadeOutSeconds = 0.01) {
  float floor = PeakOf(b) * 0.002f;
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
  b.resize(std::max<size_t>(end, 1));
  size_t fadeIn = std::min<size_t>(b.size(), 48);
  for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<float>(i) / fadeIn;
  size_t fadeOut = std::min(b.size(), static_cast<size_t>(Frames(fadeOutSeconds)));
  for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
}
// Folds a sound made `crossfade` frames longer than the loop into a seamless loop:
// its tail blends into its head (equal power), so the end runs on into the start.
inline void MakeLoop(Buf& b, int crossfade) {
  int length = static_cast<int>(b.size()) - crossfade;
  for (int i = 0; i < crossfade; ++i) {
    double x = (i + 0.5) / crossfade;
    float in = static_cast<float>(std::sin(0.5 * kPi * x));
    float out = static_cast<float>(std::cos(0.5 * kPi * x));
    b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] * in + b[static_cast<size_t>(length + i)] * out;
  }
  b.resize(static_cast<size_t>(length));
}
// Removes a DC offset (some recipes lean to one side): a gentle high-pass for
// one-shots, the mean for loops (a filter would leave a seam).
inline void CentreDc(Buf& b) {
  OnePole hp;
  for (auto& v : b) v = hp.Hp(v, 20.0);
}
inline void RemoveMean(Buf& b) {
  double sum = 0;
  for (float v : b) sum += v;
  float mean = b.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(b.size()));
  for (auto& v : b) v -= mean;
}
// Fills `seconds` of sound from f(t).
template <class F>
Buf Render(double seconds, F&& f) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(Time(static_cast<int>(i))));
  return b;
}

}  // namespace synth
