// The game's sound effects. One style throughout: short, bouncy cartoon sounds
// made of pitch-swept sines, FM bells and chimes, plucked strings and filtered
// noise, finished with a touch of room where a sound should sparkle.
#include "tools/synth/Sounds.hpp"

#include <map>

#include "tools/synth/Voice.hpp"

namespace synth {

namespace {

// --- the rope ---

// A quick rising "zwip" as the finger grabs the rope, with a small pluck.
Buf RopeStart(Rng& rng) {
  Buf b = NoiseSweep(700, 3800, 4.0, 0.14, 0.03, rng);
  AddAt(b, Pluck(392, 0.3, 0.22, 0.6, rng), 0.01, 0.55f);
  AddAt(b, Chirp(900, 520, 0.03, 0.001, 0.02), 0.0, 0.4f);
  return b;
}

// The creak of a stretched rope: stick-slip pulses whose rate rises and falls,
// ringing fibre and wood resonances. Loops; sounds right at any pitch, backwards too.
Buf RopeStretchLoop(Rng& rng) {
  const double loop = 1.6, fade = 0.12;
  Buf pulses(static_cast<size_t>(Frames(loop + fade)), 0.0f);
  double t = 0;
  while (t < loop + fade) {
    double swell = 0.5 + 0.5 * std::sin(kTwoPi * t / 0.8 + 0.6);
    double rate = 70.0 + 170.0 * swell * swell;  // pulses per second: the creak's pitch
    size_t i = static_cast<size_t>(Frames(t));
    if (i < pulses.size()) pulses[i] += static_cast<float>((0.25 + 0.75 * swell) * rng.Range(0.6, 1.0));
    t += (1.0 / rate) * rng.Range(0.85, 1.15);
  }
  Svf wood, fibre, squeak, body;
  OnePole hiss;
  Buf b(pulses.size());
  for (size_t i = 0; i < b.size(); ++i) {
    double tt = Time(static_cast<int>(i));
    float x = pulses[i];
    float grit = hiss.Hp(rng.Bi(), 2500.0) * 0.03f * static_cast<float>(0.6 + 0.4 * std::sin(kTwoPi * tt / 0.8));
    b[i] = wood.Bp(x, 680, 9) * 1.0f + fibre.Bp(x, 1320, 8) * 0.7f + squeak.Bp(x, 2480, 10) * 0.35f +
           body.Bp(x, 190, 4) * 0.5f + grit;
  }
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

// Released without hooking: a falling whoosh with a sad little slide whistle.
Buf RopeThrow(Rng& rng) {
  Buf b = NoiseSweep(2600, 320, 2.0, 0.55, 0.06, rng);
  Osc whistle, vibrato;
  Buf w = Render(0.45, [&](double t) {
    double hz = Glide(1100, 420, t / 0.45) * (1.0 + 0.015 * vibrato.Sine(7));
    return whistle.Sine(hz) * Swell(t, 0.05, 0.45);
  });
  AddAt(b, w, 0.03, 0.22f);
  return b;
}

// Anchored: a solid thunk, a metal clink and the twang of a rope pulled taut.
Buf RopeHook(Rng& rng) {
  Buf b = Chirp(190, 65, 0.25, 0.002, 0.16);
  AddAt(b, Bell(2100, 1.4, 3.0, 0.35, 0.22), 0.004, 0.3f);
  AddAt(b, Pluck(196, 0.5, 0.35, 0.9, rng), 0.012, 0.6f);
  AddAt(b, NoiseBurst(3000, 0.02, 0.01, rng), 0.0, 0.35f);
  return b;
}

// The rope bends round a new corner: a tiny damped twang.
Buf RopeTouch(Rng& rng) {
  Buf b = Pluck(587, 0.16, 0.08, 0.7, rng);
  AddAt(b, NoiseBurst(4000, 0.01, 0.004, rng, true), 0.0, 0.5f);
  return b;
}

// --- robbers ---

// A robber jumps on the rope: "bwip!".
Buf RobberRelease(Rng& rng) {
  Osc o, h;
  Buf b = Render(0.3, [&](double t) {
    double hz = t < 0.11 ? Glide(260, 800, t / 0.11) : 800.0 * (1.0 + 0.03 * std::sin(kTwoPi * 14 * t));
    return (o.Tri(hz) * 0.8f + h.Sine(hz * 2.0) * 0.25f) * Perc(t, 0.004, 0.25);
  });
  AddAt(b, NoiseBurst(2500, 0.015, 0.006, rng), 0.0, 0.3f);
  return b;
}

// Sliding down the rope on a pulley: a whirring hum with fluttering wind. Loops.
// Every frequency fits a whole number of times into the loop.
Buf RobberSlideLoop(Rng& rng) {
  const double loop = 1.2, fade = 0.1;
  Osc hum, whine, flutter, drift;
  Svf wind;
  OnePole soft;
  Buf b = Render(loop + fade, [&](double t) {
    double f = 0.75 + 0.25 * flutter.Sine(15.0);
    float body = soft.Lp(hum.Saw(110.0), 900.0) * 0.6f;
    float air = wind.Bp(rng.Bi(), 1800.0 + 400.0 * drift.Sine(2.5), 1.5) * 0.9f;
    float ring = whine.Sine(1320.0 * (1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t))) * 0.07f;
    return (body + air) * f + ring;
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

// A robber lands on the finish platform: a soft, short "plip" (they come quickly).
Buf RobberFinish(Rng& rng) {
  Osc o;
  Buf b = Render(0.16, [&](double t) {
    double hz = Glide(620, 940, std::min(1.0, t / 0.02));
    return o.Sine(hz) * Perc(t, 0.002, 0.11);
  });
  Svf block;
  Buf knock = Render(0.05, [&](double t) { return block.Bp(t < 0.002 ? rng.Bi() : 0.0f, 1800, 12) * 2.0; });
  Add(b, knock, 0, 0.5f);
  return b;
}

constexpr double kRobberFormants = 1.3;  // small cartoon people

Buf Happy1(Rng& rng) {  // "yay!"
  return Voice({{0.0, 0.34, kVowelI, kVowelA, 480, 820, 620, 0.0}}, kRobberFormants, 6.5, 0.025, rng);
}
Buf Happy2(Rng& rng) {  // "woo-hoo!"
  return Voice({{0.0, 0.15, kVowelU, kVowelU, 430, 540, 520, 0.0}, {0.19, 0.27, kVowelU, kVowelO, 600, 880, 700, 0.9}},
               kRobberFormants, 6.0, 0.03, rng);
}
Buf Happy3(Rng& rng) {  // "hehe!"
  return Voice({{0.0, 0.1, kVowelE, kVowelE, 560, 640, 560, 1.0}, {0.15, 0.13, kVowelE, kVowelI, 640, 740, 600, 1.0}},
               kRobberFormants, 7.0, 0.02, rng);
}
Buf Happy4(Rng& rng) {  // "yippee!"
  return Voice({{0.0, 0.09, kVowelI, kVowelI, 520, 560, 540, 0.0}, {0.14, 0.32, kVowelI, kVowelI, 680, 960, 800, 0.3}},
               kRobberFormants, 7.5, 0.035, rng);
}
Buf Scream1(Rng& rng) {  // "aaaah!", falling away
  return Voice({{0.0, 0.75, kVowelA, kVowelO, 760, 820, 470, 0.2, 0.6}}, kRobberFormants, 8.0, 0.045, rng);
}
Buf Scream2(Rng& rng) {  // "waaah!"
  return Voice({{0.0, 0.82, kVowelU, kVowelA, 620, 840, 520, 0.0, 0.5}}, kRobberFormants, 7.0, 0.05, rng);
}
Buf Scream3(Rng& rng) {  // "eeeek!"
  return Voice({{0.0, 0.48, kVowelI, kVowelE, 900, 1120, 980, 0.0, 0.4}}, kRobberFormants, 9.0, 0.04, rng);
}

// --- deaths ---

// The wet part every juicy death shares: a squelch with a falling bloop and droplets.
Buf Splat(Rng& rng, double size) {
  Svf wet;
  Buf b = Render(0.3 * size, [&](double t) {
    double cutoff = Glide(2600, 260, t / (0.3 * size));
    return wet.Lp(rng.Bi(), cutoff, 2.5) * Perc(t, 0.003, 0.18 * size);
  });
  AddAt(b, Chirp(280 / size, 85 / size, 0.16 * size, 0.002, 0.12 * size), 0.0, 0.9f);
  for (int d = 0; d < 5; ++d) {
    double from = rng.Range(800, 1700);
    AddAt(b, Chirp(from, from * 1.8, 0.035, 0.001, 0.03), rng.Range(0.06, 0.32) * size, 0.22f);
  }
  return b;
}

Buf DeathCut(Rng& rng) {  // a blade swish, then the splat
  Buf b = NoiseSweep(3500, 8000, 2.5, 0.07, 0.05, rng);
  AddAt(b, Bell(3400, 2.7, 1.5, 0.12, 0.08), 0.0, 0.12f);
  AddAt(b, Splat(rng, 1.0), 0.045, 1.0f);
  return b;
}

Buf DeathFire(Rng& rng) {  // whoomp, crackle and sizzle, and a splat in the flames
  Svf flame;
  Buf b = Render(0.7, [&](double t) {
    double cutoff = t < 0.06 ? Glide(300, 1400, t / 0.06) : Glide(1400, 350, (t - 0.06) / 0.64);
    return flame.Lp(rng.Bi(), cutoff, 1.2) * Perc(t, 0.03, 0.45) * 1.2;
  });
  AddAt(b, Chirp(95, 50, 0.25, 0.01, 0.2), 0.0, 0.7f);
  for (int c = 0; c < 30; ++c)
    AddAt(b, NoiseBurst(2500, 0.006, 0.003, rng, true), rng.Range(0.05, 0.75) * rng.Range(0.3, 1.0),
          static_cast<float>(rng.Range(0.2, 0.6)));
  Svf sizzle;
  Buf s = Render(0.8, [&](double t) { return sizzle.Hp(rng.Bi(), 5000) * Swell(t, 0.15, 0.8) * 0.12; });
  Add(b, s);
  AddAt(b, Splat(rng, 0.8), 0.03, 0.6f);
  return b;
}

Buf DeathCrush(Rng& rng) {  // a heavy thud, a crunch, a squish
  Buf b = Chirp(115, 42, 0.35, 0.002, 0.25);
  for (int g = 0; g < 14; ++g) {
    Svf f;
    double hz = rng.Range(1400, 3600);
    Buf grain = Render(rng.Range(0.002, 0.007), [&](double) { return f.Bp(rng.Bi(), hz, 2.0) * 2.0; });
    AddAt(b, grain, rng.Range(0.0, 0.13), static_cast<float>(rng.Range(0.3, 0.8)));
  }
  Osc gut;
  Svf squelch;
  Buf sq = Render(0.28, [&](double t) {
    return squelch.Lp(gut.Saw(Glide(95, 60, t / 0.28)), Glide(1600, 220, t / 0.28), 6.0) * Perc(t, 0.01, 0.2);
  });
  AddAt(b, sq, 0.03, 0.7f);
  AddAt(b, Splat(rng, 0.9), 0.05, 0.5f);
  return b;
}

Buf DeathLaser(Rng& rng) {  // "tzzeeew" as the beam vaporises, then a puff
  Fm fm;
  Osc ring;
  Buf b = Render(0.45, [&](double t) {
    double hz = Glide(2400, 170, t / 0.38);
    float v = fm.Next(hz, 0.5, 4.0 * (1.0 - t / 0.45) + 0.5);
    return v * (0.7f + 0.3f * ring.Sine(60)) * Perc(t, 0.004, 0.4);
  });
  AddAt(b, NoiseSweep(1800, 300, 0.8, 0.35, 0.04, rng), 0.22, 0.8f);
  return b;
}

Buf DeathElectric(Rng& rng) {  // a stuttering buzz with crackles, then a pop
  Osc buzz;
  Svf body;
  Buf b = Render(0.6, [&](double t) {
    float gate = (std::fmod(t * 26.0, 1.0) < 0.7) ? 1.0f : 0.25f;
    return body.Bp(buzz.Square(92 + 8 * std::sin(kTwoPi * 11 * t), 0.3), 1300, 1.8) * gate * Perc(t, 0.005, 0.7) * 2.0;
  });
  for (int c = 0; c < 22; ++c)
    AddAt(b, NoiseBurst(3000, 0.008, 0.004, rng, true), rng.Range(0.0, 0.5), static_cast<float>(rng.Range(0.3, 0.9)));
  AddAt(b, Chirp(420, 140, 0.08, 0.001, 0.06), 0.55, 0.8f);
  return b;
}

Buf DeathFreeze(Rng& rng) {  // tinkling ice closes in, a cold hiss, a glassy chord
  Buf b;
  for (int k = 0; k < 7; ++k)
    AddAt(b, Bell(rng.Range(2200, 5000), 3.5, 2.0, 0.35, 0.28), 0.05 * k + rng.Range(0.0, 0.03),
          static_cast<float>(0.25 + 0.05 * k));
  Svf cold;
  Buf hiss = Render(0.6, [&](double t) { return cold.Hp(rng.Bi(), 5500) * Swell(t, 0.3, 0.6) * 0.2; });
  Add(b, hiss);
  for (double hz : {1568.0, 2093.0, 2637.0}) AddAt(b, Bell(hz, 2.0, 1.2, 0.9, 0.7), 0.36, 0.3f);
  Reverb(b, 0.25f, 0.7, 0.5);
  return b;
}

// One rising bubble.
Buf Bubble(Rng& rng) {
  double from = rng.Range(280, 720);
  double length = rng.Range(0.025, 0.05);
  return Chirp(from, from * 2.2, length, 0.002, length);
}

Buf DeathToxic(Rng& rng) {  // a gulp, a fizz of bubbles
  Buf b = Chirp(150, 300, 0.12, 0.005, 0.1);
  for (int k = 0; k < 16; ++k) AddAt(b, Bubble(rng), rng.Range(0.03, 0.65), static_cast<float>(rng.Range(0.3, 0.7)));
  Svf fizz;
  Buf f = Render(0.9, [&](double t) { return fizz.Hp(rng.Bi(), 4500) * Perc(t, 0.02, 0.8) * 0.18; });
  Add(b, f);
  return b;
}

Buf DeathCactus(Rng& rng) {  // "tink!" on the spines, then air escaping
  Buf b = Bell(3200, 1.5, 1.0, 0.06, 0.04);
  AddAt(b, NoiseSweep(2600, 500, 6.0, 0.38, 0.03, rng), 0.04, 1.0f);
  Osc squeak, vib;
  Buf s = Render(0.3, [&](double t) {
    return squeak.Sine(Glide(1400, 700, t / 0.3) * (1.0 + 0.03 * vib.Sine(16))) * Swell(t, 0.04, 0.3);
  });
  AddAt(b, s, 0.06, 0.3f);
  return b;
}

Buf DeathSpike(Rng& rng) {  // a metallic "shhk" into a thud
  Buf b = Bell(900, 2.76, 5.0, 0.35, 0.25, 0.001);
  AddAt(b, Chirp(135, 60, 0.2, 0.002, 0.15), 0.0, 0.9f);
  AddAt(b, NoiseBurst(6000, 0.04, 0.03, rng, true), 0.0, 0.4f);
  AddAt(b, Splat(rng, 0.7), 0.03, 0.5f);
  return b;
}

Buf DeathFall(Rng&) {  // the classic falling slide whistle
  Osc o, h, vib;
  return Render(1.05, [&](double t) {
    double hz = Glide(1500, 280, t / 1.0) * (1.0 + 0.02 * vib.Sine(6));
    return (o.Sine(hz) + h.Sine(hz * 2) * 0.12f) * Swell(t, 0.04, 1.05);
  });
}

Buf DeathDefault(Rng& rng) {  // a soft "poof"
  Svf f;
  Buf b = Render(0.35, [&](double t) { return f.Lp(rng.Bi(), Glide(2200, 200, t / 0.35), 1.0) * Perc(t, 0.01, 0.25); });
  AddAt(b, Chirp(500, 250, 0.05, 0.002, 0.04), 0.0, 0.5f);
  return b;
}

// --- finish platform, stars, crown ---

// A star lights up: a bright chime and a quick upward sparkle. Higher for each star.
Buf Star(double hz, int sparkles) {
  Buf b = Bell(hz, 2.0, 2.5, 1.2, 0.9);
  AddAt(b, Bell(hz * 2.0, 3.5, 1.0, 0.6, 0.4), 0.0, 0.2f);
  const double steps[] = {1.5, 2.0, 2.5, 3.0, 4.0};
  for (int k = 0; k < sparkles; ++k) AddAt(b, Bell(hz * steps[k], 2.0, 0.6, 0.3, 0.2), 0.05 + 0.035 * k, 0.28f);
  Reverb(b, 0.22f, 0.75, 0.7);
  return b;
}
Buf Star1(Rng&) { return Star(1046.5, 2); }
Buf Star2(Rng&) { return Star(1318.5, 3); }
Buf Star3(Rng&) { return Star(1568.0, 5); }

// The star bar grows: a soft marimba tick.
Buf Progress(Rng&) {
  Osc a, b2;
  return Render(0.12, [&](double t) { return (a.Sine(1400) + b2.Sine(5600) * 0.15f) * Perc(t, 0.001, 0.07); });
}

Buf CrownCollect(Rng&) {  // a shimmering run up the major chord
  Buf b;
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int k = 0; k < 4; ++k) AddAt(b, Bell(notes[k], 2.0, 1.8, 0.6, 0.45), 0.055 * k, 0.7f + 0.1f * k);
  Osc s1, s2, trem;
  Buf shimmer = Render(0.7, [&](double t) {
    return (s1.Sine(4186) + s2.Sine(5274) * 0.7f) * (0.5f + 0.5f * trem.Sine(22)) * Swell(t, 0.2, 0.7) * 0.06;
  });
  AddAt(b, shimmer, 0.1);
  Reverb(b, 0.25f, 0.8, 0.8);
  return b;
}

Buf CrownRespawn(Rng& rng) {  // a magic rising whoosh into a soft chime
  Buf b = NoiseSweep(400, 4200, 3.0, 0.4, 0.32, rng);
  Osc g;
  Buf gliss = Render(0.38, [&](double t) { return g.Sine(Glide(600, 1800, t / 0.38)) * Swell(t, 0.3, 0.38) * 0.3; });
  Add(b, gliss);
  AddAt(b, Bell(2093, 2.0, 1.2, 0.5, 0.4), 0.36, 0.45f);
  Reverb(b, 0.2f, 0.7, 0.5);
  return b;
}

// --- hazards ---

Buf SawLoop(Rng& rng) {  // a spinning blade grinding: whining teeth, sparks of noise
  const double loop = 1.0, fade = 0.1;
  Osc blade, teeth, motor, wobble;
  Svf whine, grind;
  OnePole chatter;
  Buf b = Render(loop + fade, [&](double) {
    double hz = 220.0 * (1.0 + 0.015 * wobble.Sine(2.0));
    float tooth = 0.7f + 0.3f * teeth.Sine(60.0);
    float w = whine.Bp(blade.Saw(hz), 2000, 1.5) * tooth * 1.4f;
    float bite = std::clamp(0.6f + chatter.Lp(rng.Bi() * 6.0f, 40.0), 0.1f, 1.2f);
    float g = grind.Bp(rng.Bi(), 3200, 2.0) * bite * 0.8f;
    return w + g + motor.Sine(110.0) * 0.25f;
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf LaserHumLoop(Rng& rng) {  // a steady beam: a slowly beating hum, a buzz and a thin whine
  const double loop = 2.0, fade = 0.15;
  Osc h1, h1b, h2, h3, buzz, whine, trem;
  OnePole hissFilter;
  Svf buzzTone;
  Buf b = Render(loop + fade, [&](double) {
    float hum = h1.Sine(110) + h1b.Sine(110.5) * 0.35f + h2.Sine(220) * 0.5f + h3.Sine(330) * 0.25f;
    float edge = buzzTone.Lp(buzz.Saw(220), 1400, 0.9) * 0.25f;  // what small speakers can play
    float top = whine.Sine(1760) * 0.05f * (0.6f + 0.4f * trem.Sine(4));
    return hum * 0.4f + edge + top + hissFilter.Hp(rng.Bi(), 6000) * 0.01f;
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf LaserBurnLoop(Rng& rng) {  // the beam hits something: sizzle and crackle over a buzz
  const double loop = 1.0, fade = 0.1;
  Osc buzz, hum;
  Svf tone;
  OnePole sizzle;
  Buf b = Render(loop + fade, [&](double) {
    float crackle = rng.Uni() > 0.985 ? rng.Bi() * 2.5f : 0.0f;
    float s = sizzle.Hp(rng.Bi() * 0.35f + crackle, 3000);
    return s + tone.Bp(buzz.Square(150, 0.4), 900, 2.0) * 0.35f + hum.Sine(110) * 0.2f;
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf Switch(Rng& rng) {  // a lever: click, clack, a little spring
  Svf c1;
  Buf b = Render(0.006, [&](double) { return c1.Bp(rng.Bi(), 3500, 3.0) * 2.0; });
  AddAt(b, Chirp(900, 600, 0.03, 0.001, 0.02), 0.025, 0.8f);
  AddAt(b, NoiseBurst(1200, 0.02, 0.012, rng), 0.025, 0.5f);
  Osc spring, vib;
  Buf s = Render(0.25, [&](double t) { return spring.Sine(520 * (1.0 + 0.04 * vib.Sine(18))) * Perc(t, 0.003, 0.2); });
  AddAt(b, s, 0.03, 0.25f);
  return b;
}

Buf TaserZap(Rng& rng) {  // a taser bites: a snapping "bzzrt" of crackles over a falling buzz
  Osc buzz;
  Svf f;
  Buf b = Render(0.22, [&](double t) {
    return f.Bp(buzz.Saw(Glide(180, 90, t / 0.22)), Glide(3000, 1200, t / 0.22), 2.5) * Perc(t, 0.002, 0.12) * 1.6;
  });
  for (int c = 0; c < 10; ++c) AddAt(b, NoiseBurst(4200, 0.005, 0.002, rng, true), rng.Range(0.0, 0.16), 0.7f);
  AddAt(b, NoiseBurst(2500, 0.02, 0.01, rng, true), 0.0, 0.9f);
  return b;
}

Buf CrusherSlam(Rng& rng) {  // a heavy steel head meets its stop
  Buf b = Chirp(78, 36, 0.6, 0.001, 0.5);
  AddAt(b, Bell(180, 1.41, 6.0, 0.8, 0.6, 0.001), 0.0, 0.45f);
  AddAt(b, Bell(530, 2.3, 3.0, 0.5, 0.35, 0.001), 0.0, 0.2f);
  AddAt(b, NoiseBurst(3000, 0.05, 0.03, rng), 0.0, 0.6f);
  Drive(b, 1.6f);
  Reverb(b, 0.15f, 0.6, 0.4);
  return b;
}

Buf CrusherMove(Rng& rng) {  // the piston's hydraulic push: a hiss over a rising whirr
  Buf b = NoiseSweep(900, 2600, 1.5, 0.32, 0.04, rng);
  Osc whirr;
  Svf f;
  Buf w = Render(0.32,
                 [&](double t) { return f.Lp(whirr.Saw(Glide(90, 150, t / 0.32)), 900, 1.0) * Swell(t, 0.03, 0.32); });
  AddAt(b, w, 0.0, 0.5f);
  AddAt(b, Chirp(300, 180, 0.04, 0.002, 0.03), 0.0, 0.25f);
  return b;
}

Buf ElectricBuzzLoop(Rng& rng) {  // a live wall: mains buzz with a jittery flicker
  const double loop = 1.0, fade = 0.1;
  Osc buzz;
  Svf body;
  OnePole jitter, crackleFilter;
  Buf b = Render(loop + fade, [&](double) {
    float flicker = 0.75f + 0.25f * jitter.Lp(rng.Bi() * 4.0f, 8.0);
    float crack = rng.Uni() > 0.997 ? rng.Bi() * 3.0f : 0.0f;
    return body.Bp(buzz.Square(100, 0.35), 1500, 1.2) * flicker + crackleFilter.Hp(crack, 3000);
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf ElectricOn(Rng& rng) {  // "bzzt-k": the wall switches on
  Osc buzz;
  Svf f;
  Buf b = Render(0.28, [&](double t) {
    return f.Bp(buzz.Saw(Glide(60, 120, t / 0.28)), Glide(800, 2500, t / 0.28), 2.0) * Swell(t, 0.02, 0.28) * 2.0;
  });
  for (int c = 0; c < 8; ++c) AddAt(b, NoiseBurst(3500, 0.006, 0.003, rng, true), rng.Range(0.0, 0.25), 0.6f);
  AddAt(b, Chirp(1500, 900, 0.015, 0.0005, 0.01), 0.27, 0.6f);
  return b;
}

Buf AcidStart(Rng& rng) {  // a pressurised "pssht" and a bloop
  Buf b = NoiseSweep(1500, 4200, 1.0, 0.45, 0.03, rng);
  AddAt(b, Chirp(210, 120, 0.14, 0.003, 0.12), 0.0, 0.6f);
  for (int k = 0; k < 3; ++k) AddAt(b, Bubble(rng), 0.1 + 0.08 * k, 0.4f);
  return b;
}

Buf AcidLoop(Rng& rng) {  // the flowing spray: hiss, gurgle, bubbles
  const double loop = 2.0, fade = 0.15;
  Svf hiss, gurgle;
  Osc swell;
  Buf b = Render(loop + fade, [&](double) {
    float s = 0.8f + 0.2f * swell.Sine(1.5);
    return hiss.Bp(rng.Bi(), 2500, 0.8) * s * 0.8f + gurgle.Lp(rng.Bi(), 300, 1.5) * 0.5f;
  });
  for (int k = 0; k < 20; ++k) AddAt(b, Bubble(rng), rng.Range(0.0, loop), static_cast<float>(rng.Range(0.15, 0.35)));
  b.resize(static_cast<size_t>(Frames(loop + fade)));
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf CannonShot(Rng& rng) {  // BOOM with a cartoon pop on top
  Buf b = Chirp(140, 42, 0.6, 0.002, 0.4);
  Svf blast;
  Buf n =
      Render(0.5, [&](double t) { return blast.Lp(rng.Bi(), Glide(1400, 200, t / 0.5), 1.0) * Perc(t, 0.002, 0.35); });
  Add(b, n, 0, 0.9f);
  AddAt(b, NoiseBurst(6000, 0.006, 0.004, rng, true), 0.0, 0.7f);
  AddAt(b, Chirp(720, 340, 0.03, 0.001, 0.025), 0.0, 0.5f);
  Drive(b, 1.8f);
  Reverb(b, 0.18f, 0.6, 0.5);
  return b;
}

Buf BlasterShot(Rng&) {  // "pew!"
  Osc sq, sub;
  OnePole soft;
  return Render(0.22, [&](double t) {
    double hz = Glide(1900, 280, t / 0.18);
    return (soft.Lp(sq.Square(hz, 0.5), 5000) * 0.6f + sub.Sine(hz * 0.5) * 0.4f) * Perc(t, 0.002, 0.2);
  });
}

Buf ProjectileHit(Rng& rng) {  // "bonk"
  Osc a, b2;
  Buf b = Render(0.2, [&](double t) {
    double hz = Glide(420, 210, t / 0.2);
    return (a.Sine(hz) + b2.Sine(hz * 1.6) * 0.35f) * Perc(t, 0.001, 0.12);
  });
  AddAt(b, NoiseBurst(2500, 0.01, 0.005, rng), 0.0, 0.4f);
  return b;
}

// The countdown tick; the bomb plays it at pitch 1, 2 and 3, so it starts low.
Buf BombTick(Rng& rng) {
  Osc o;
  Svf block;
  return Render(0.12, [&](double t) {
    float strike = t < 0.0015 ? rng.Bi() : 0.0f;
    return o.Sine(700) * Perc(t, 0.001, 0.06) * 0.6 + block.Bp(strike, 700, 12) * 3.0;
  });
}

Buf BombFuseLoop(Rng& rng) {  // a burning fuse: spitting sparks
  const double loop = 1.0, fade = 0.1;
  OnePole hiss, pops;
  Buf b = Render(loop + fade, [&](double) {
    float pop = rng.Uni() > 0.992 ? rng.Bi() * 2.5f : 0.0f;
    return hiss.Hp(rng.Bi(), 4000) * (0.3f + 0.2f * static_cast<float>(rng.Uni())) + pops.Hp(pop, 1500);
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf BombExplosion(Rng& rng) {  // a big cartoon boom with rumble and debris
  Buf b = Chirp(92, 28, 1.4, 0.002, 1.2);
  Svf blast, rumble;
  Buf n =
      Render(1.2, [&](double t) { return blast.Lp(rng.Bi(), Glide(3200, 150, t / 1.2), 0.9) * Perc(t, 0.002, 1.0); });
  Add(b, n, 0, 1.0f);
  Buf r = Render(1.6, [&](double t) { return rumble.Lp(rng.Bi(), 120, 1.0) * Perc(t, 0.03, 1.4) * 2.5; });
  Add(b, r, 0, 0.8f);
  for (int k = 0; k < 22; ++k) {
    double at = rng.Range(0.15, 1.1);
    AddAt(b, NoiseBurst(rng.Range(1500, 4000), 0.01, 0.005, rng), at, static_cast<float>(0.5 * (1.2 - at)));
  }
  Drive(b, 2.2f);
  Reverb(b, 0.2f, 0.7, 0.6);
  return b;
}

Buf FreezerBlast(Rng& rng) {  // an icy gust with glassy shimmer
  Svf gust, low;
  Buf b = Render(1.3, [&](double t) {
    double hz = t < 0.35 ? Glide(1500, 6000, t / 0.35) : Glide(6000, 2800, (t - 0.35) / 0.95);
    return gust.Bp(rng.Bi(), hz, 1.2) * Swell(t, 0.15, 1.3) + low.Lp(rng.Bi(), 400, 0.8) * Swell(t, 0.1, 0.9) * 0.4;
  });
  Osc s1, s2, s3, trem;
  Buf shimmer = Render(1.1, [&](double t) {
    return (s1.Sine(3520) + s2.Sine(4186) * 0.8f + s3.Sine(5274) * 0.6f) * (0.5f + 0.5f * trem.Sine(13)) *
           Swell(t, 0.3, 1.1) * 0.05;
  });
  AddAt(b, shimmer, 0.1);
  return b;
}

Buf GlassShatter(Rng& rng) {  // a crack, then shards tinkling down
  Buf b = NoiseBurst(5000, 0.02, 0.008, rng, true);
  AddAt(b, Bell(2800, 2.3, 2.0, 0.2, 0.12), 0.0, 0.5f);
  for (int k = 0; k < 26; ++k) {
    double at = std::min(0.55, -0.12 * std::log(1.0 - rng.Uni() * 0.98));
    AddAt(b, Bell(rng.Range(2500, 7500), rng.Range(2.3, 3.7), 1.5, 0.3, rng.Range(0.08, 0.25)), at,
          static_cast<float>(rng.Range(0.15, 0.4)));
  }
  Svf tail;
  Buf t = Render(0.35, [&](double tt) { return tail.Hp(rng.Bi(), 6000) * Perc(tt, 0.002, 0.3) * 0.25; });
  Add(b, t);
  Reverb(b, 0.15f, 0.6, 0.4);
  return b;
}

Buf CrateBreak(Rng& rng) {  // a wooden crate bursts: a crack, a hollow thunk, planks clattering down
  Buf b = NoiseBurst(1800, 0.03, 0.02, rng);
  AddAt(b, Chirp(190, 85, 0.18, 0.002, 0.14), 0.0, 0.8f);
  for (int k = 0; k < 9; ++k) {
    double at = rng.Range(0.05, 0.4);
    AddAt(b, NoiseBurst(rng.Range(700, 1600), 0.015, 0.01, rng), at, static_cast<float>(0.6 * (0.5 - at)));
    AddAt(b, Chirp(rng.Range(260, 420), rng.Range(180, 240), 0.05, 0.001, 0.035), at, 0.25f);
  }
  Drive(b, 1.4f);
  Reverb(b, 0.12f, 0.4, 0.4);
  return b;
}

// A robber squelches into jelly: "blorp". Three shapes of the same wobble.
Buf Jelly(Rng& rng, double base, double wobbles, double length) {
  Osc body, sub;
  Svf f;
  Buf b = Render(length, [&](double t) {
    double x = t / length;
    double cutoff = 350.0 + 1300.0 * std::fabs(std::sin(kPi * wobbles * x)) * (1.0 - x);
    double hz = base * (1.0 + 0.25 * std::sin(kTwoPi * wobbles * x) * (1.0 - x));
    return (f.Lp(body.Saw(hz), cutoff, 7.0) + sub.Sine(hz * 0.5) * 0.5f) * Perc(t, 0.008, length * 0.8);
  });
  Svf wet;
  Buf n = Render(0.08, [&](double t) { return wet.Lp(rng.Bi(), 1500, 1.0) * Perc(t, 0.002, 0.06); });
  Add(b, n, 0, 0.3f);
  return b;
}
Buf Jelly1(Rng& rng) { return Jelly(rng, 95, 2.0, 0.32); }
Buf Jelly2(Rng& rng) { return Jelly(rng, 120, 2.5, 0.28); }
Buf Jelly3(Rng& rng) { return Jelly(rng, 78, 1.5, 0.38); }

Buf Bump(Rng& rng) {  // a plain knock of a prop: a wooden "bonk"
  Osc a, b2;
  Buf b = Render(0.2, [&](double t) {
    double hz = 240.0 * (1.0 - 0.1 * std::min(1.0, t / 0.05));
    return (a.Sine(hz) + b2.Sine(hz * 1.5) * 0.4f) * Perc(t, 0.001, 0.12);
  });
  AddAt(b, NoiseBurst(1000, 0.01, 0.006, rng), 0.0, 0.5f);
  return b;
}

Buf FreezerHissLoop(Rng& rng) {  // the jet blowing steadily: cold hiss with a slow sway and faint crackle
  const double loop = 2.0, fade = 0.2;
  Svf hiss, air;
  Osc sway;
  Buf b = Render(loop + fade, [&](double) {
    float s = 0.85f + 0.15f * sway.Sine(0.5);
    float crackle = rng.Uni() > 0.996 ? rng.Bi() * 0.6f : 0.0f;
    return hiss.Bp(rng.Bi(), 3800, 0.9) * s * 0.7f + air.Lp(rng.Bi(), 600, 0.7) * 0.3f + crackle;
  });
  MakeLoop(b, Frames(fade));
  RemoveMean(b);
  return b;
}

Buf WreckingBallThud(Rng& rng) {  // a heavy iron ball meets a robber: a deep "dunk" and a chain rattle
  Buf b = Chirp(110, 55, 0.45, 0.002, 0.35);
  Svf body;
  Buf n = Render(0.3, [&](double t) { return body.Lp(rng.Bi(), Glide(900, 150, t / 0.3), 1.0) * Perc(t, 0.002, 0.2); });
  Add(b, n, 0, 0.8f);
  for (int k = 0; k < 5; ++k) AddAt(b, NoiseBurst(rng.Range(2500, 4500), 0.008, 0.004, rng), 0.08 + 0.05 * k, 0.25f);
  Drive(b, 1.5f);
  return b;
}

// --- menus and panels ---

Buf ButtonClick(Rng&) {  // a crisp "tck-pip"
  Osc sq, tick;
  OnePole soft;
  return Render(0.07, [&](double t) {
    double hz = Glide(1500, 1100, std::min(1.0, t / 0.025));
    float pip = soft.Lp(sq.Square(hz, 0.5), 6000) * Perc(t, 0.001, 0.04) * 0.5f;
    float tk = tick.Sine(3000) * Perc(t, 0.0005, 0.006) * 0.6f;
    return pip + tk;
  });
}

Buf PanelWhoosh(Rng& rng) {  // a panel slides in: soft air
  Svf f;
  return Render(0.45, [&](double t) {
    double hz = t < 0.18 ? Glide(350, 2200, t / 0.18) : Glide(2200, 900, (t - 0.18) / 0.27);
    return f.Bp(rng.Bi(), hz, 1.5) * Swell(t, 0.16, 0.45);
  });
}

Buf BadgePop(Rng&) {  // a star badge pops in on the win panel
  Buf b = Chirp(300, 900, 0.04, 0.001, 0.035);
  AddAt(b, Bell(1760, 2.0, 1.5, 0.6, 0.45), 0.02, 0.6f);
  Reverb(b, 0.15f, 0.6, 0.4);
  return b;
}

}  // namespace

const std::map<std::string_view, Recipe>& EffectRecipes() {
  static const std::map<std::string_view, Recipe> recipes = {
      {"rope/start", RopeStart},
      {"rope/stretch_loop", RopeStretchLoop},
      {"rope/throw", RopeThrow},
      {"rope/hook", RopeHook},
      {"rope/touch", RopeTouch},
      {"robber/release", RobberRelease},
      {"robber/slide_loop", RobberSlideLoop},
      {"robber/finish", RobberFinish},
      {"robber/happy_1", Happy1},
      {"robber/happy_2", Happy2},
      {"robber/happy_3", Happy3},
      {"robber/happy_4", Happy4},
      {"robber/scream_1", Scream1},
      {"robber/scream_2", Scream2},
      {"robber/scream_3", Scream3},
      {"death/cut", DeathCut},
      {"death/fire", DeathFire},
      {"death/crush", DeathCrush},
      {"death/laser", DeathLaser},
      {"death/electric", DeathElectric},
      {"death/freeze", DeathFreeze},
      {"death/toxic", DeathToxic},
      {"death/cactus", DeathCactus},
      {"death/spike", DeathSpike},
      {"death/fall", DeathFall},
      {"death/default", DeathDefault},
      {"finish/star_1", Star1},
      {"finish/star_2", Star2},
      {"finish/star_3", Star3},
      {"finish/progress", Progress},
      {"crown/collect", CrownCollect},
      {"crown/respawn", CrownRespawn},
      {"hazard/saw_loop", SawLoop},
      {"hazard/laser_hum_loop", LaserHumLoop},
      {"hazard/laser_burn_loop", LaserBurnLoop},
      {"hazard/switch", Switch},
      {"hazard/crusher_slam", CrusherSlam},
      {"hazard/crusher_move", CrusherMove},
      {"hazard/electric_buzz_loop", ElectricBuzzLoop},
      {"hazard/electric_on", ElectricOn},
      {"hazard/acid_start", AcidStart},
      {"hazard/acid_loop", AcidLoop},
      {"hazard/cannon_shot", CannonShot},
      {"hazard/blaster_shot", BlasterShot},
      {"hazard/projectile_hit", ProjectileHit},
      {"hazard/bomb_tick", BombTick},
      {"hazard/bomb_fuse_loop", BombFuseLoop},
      {"hazard/bomb_explosion", BombExplosion},
      {"hazard/freezer_blast", FreezerBlast},
      {"hazard/glass_shatter", GlassShatter},
      {"hazard/taser_zap", TaserZap},
      {"hazard/crate_break", CrateBreak},
      {"props/jelly_splash_1", Jelly1},
      {"props/jelly_splash_2", Jelly2},
      {"props/jelly_splash_3", Jelly3},
      {"props/bump", Bump},
      {"hazard/freezer_hiss_loop", FreezerHissLoop},
      {"hazard/wrecking_ball_thud", WreckingBallThud},
      {"ui/button_click", ButtonClick},
      {"ui/panel_whoosh", PanelWhoosh},
      {"ui/badge_pop", BadgePop},
  };
  return recipes;
}

}  // namespace synth
