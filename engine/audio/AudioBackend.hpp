#pragma once
// Where the mixed sound goes. The mixing itself is shared (AudioSystem); a backend
// only asks for blocks of interleaved stereo float samples at kAudioSampleRate.
//
//   SdlAudioBackend   the sound device; SDL's audio thread asks for blocks.
//   NullAudioBackend  no device; the frame loop (headless runs) plays each frame's
//                     sound without mixing it, or a test pulls blocks and may read them.
#include <functional>
#include <string>

#include "engine/platform/Result.hpp"

namespace engine {

class AudioBackend {
 public:
  // Fills `frames` stereo frames (2 × frames floats) with the mix.
  using RenderFn = std::function<void(float* interleaved, int frames)>;

  virtual ~AudioBackend() = default;
  // Starts the output. From now on the backend may call `render` at any time, from
  // any thread, until Close() returns. On failure the error says why.
  virtual Status Open(RenderFn render) = 0;
  virtual void Close() = 0;
  // True when nobody asks for sound by itself, so the mix has to be pulled.
  virtual bool Pulled() const = 0;
  // True when the frame loop should pull as much sound as each frame's real time.
  virtual bool FollowsFrames() const { return false; }
  virtual std::string Describe() const = 0;
};

// No device. With followFrames the frame loop plays each frame's sound without mixing it
// (so sounds end and loops advance in headless runs); otherwise only AudioSystem::Mix
// moves the voices on, and mixes.
class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(bool followFrames = false) : followFrames_(followFrames) {}
  Status Open(RenderFn) override { return Status::Ok(); }
  void Close() override {}
  bool Pulled() const override { return true; }
  bool FollowsFrames() const override { return followFrames_; }
  std::string Describe() const override { return followFrames_ ? "silent (paced by frames)" : "silent"; }

 private:
  bool followFrames_;
};

// The default sound device through SDL: 48 kHz, stereo, 32-bit float, with SDL
// converting for devices that want something else.
class SdlAudioBackend final : public AudioBackend {
 public:
  // `bufferFrames`: frames per device block (latency), a power of two.
  explicit SdlAudioBackend(int bufferFrames = 512) : bufferFrames_(bufferFrames) {}
  ~SdlAudioBackend() override { Close(); }
  Status Open(RenderFn render) override;
  void Close() override;
  bool Pulled() const override { return false; }
  std::string Describe() const override;

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  int bufferFrames_;
  unsigned device_ = 0;
  bool subsystemStarted_ = false;
  std::string driver_;
  RenderFn render_;
};

}  // namespace engine
