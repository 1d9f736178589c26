/*
 * Plays sound through an SDL device: Open starts SDL's audio subsystem and a device, whose thread
 * then calls Callback to fill each buffer through the given render function. Close undoes whatever
 * Open got done, so it also serves as the cleanup for a half-finished Open.
 */
#include "engine/platform/Sdl.hpp"

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"

namespace engine {

Status SdlAudioBackend::Open(RenderFn render) {
  Close();
  if (std::string why; !Sdl::Available(Sdl::Library::Core, &why)) return Fail("no SDL for sound: " + why);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(std::string("SDL audio did not start: ") + SDL_GetError());
  subsystemStarted_ = true;
  // Set before the device exists, because the callback reads it from another thread once playback
  // starts.
  render_ = std::move(render);
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kAudioOutputChannels;
  want.samples = static_cast<Uint16>(bufferFrames_);
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // The message is built before Close, whose SDL calls could replace the error text.
    Error failed = Fail(std::string("no sound device could be opened: ") + SDL_GetError());
    Close();
    return failed;
  }
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  SDL_PauseAudioDevice(device_, 0);
  return Status::Ok();
}

// The device goes first: until its thread has stopped, render_ must stay intact. Repeated calls
// are harmless, since each step checks its own flag.
void SdlAudioBackend::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
  render_ = nullptr;
}

std::string SdlAudioBackend::Describe() const {
  return "SDL sound device" + (driver_.empty() ? std::string() : " (" + driver_ + ")");
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // 4096 bytes of stereo floats are 512 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * kAudioOutputChannels);
  if (backend->render_)
    backend->render_(reinterpret_cast<float*>(stream), frames);
  else
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace engine
