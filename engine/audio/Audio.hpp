#pragma once
// Everything game code needs for sound: the audio system of a world (mixer
// parameters and snapshots), audio sources, and clips.
//
//   engine::RegisterAudioComponents();                 // once, with the other components
//   engine::AudioSystem& audio = engine::AddAudio(world, headless);
//   audio.SetFloat("EffectsVolume", -80);
//   source->clip = engine::SoundRef("rope/hook");
//   source->Play();
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
