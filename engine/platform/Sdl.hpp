#pragma once
// SDL, SDL_image and SDL_ttf, opened only when the game first calls one of their functions.
//
// A headless run draws nothing and plays no sound, so it must not pay for a window system it
// never opens: linking SDL would load about seventy shared libraries (X11, Wayland, the
// sound servers, image codecs, FreeType ...) before main(). Instead the program is not linked
// with SDL at all. A file that calls SDL includes this header in place of <SDL.h>,
// <SDL_image.h> and <SDL_ttf.h>, and calls SDL as usual: each SDL function it names is looked
// up in its library (opened on the first call, with everything that library needs) the first
// time it is called, then called directly.
//
//   #include "engine/platform/Sdl.hpp"
//   SDL_Surface* s = IMG_Load(path);   // the first picture opens SDL_image (and SDL)
//
// Every SDL function the engine calls is listed below, once, with its library. A function
// that is not listed still compiles, and the link fails on its name: add it to the list.
// Where opening a library may fail (no SDL installed), code that can go on without it asks
// Sdl::Available first and says why it goes on without it.
//
// With MARROWBY_SDL_LINKED (a build that links everything into one library, such as Android's)
// the list is left out and the calls are plain SDL calls.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/platform/Result.hpp"

namespace engine::Sdl {

enum class Library { Core, Image, Fonts };

// Whether the library (and SDL itself) could be opened; false with `why` set when it cannot.
// Opens it when it is not open yet.
bool Available(Library library, std::string* why = nullptr);
// Whether the library has been opened in this process (tests: a headless run opens none).
bool Opened(Library library);

// Opens a web page in the system's browser (SDL_OpenURL). Only an address that
// CheckWebAddress (WebAddress.hpp) accepts is handed on; any other is refused, and so is any
// address when SDL cannot be opened or the system has no way to show it.
Status OpenUrl(const std::string& address);

#ifndef MARROWBY_SDL_LINKED

// The address of `name` in `library`, opening the library on first use. A library or a
// function that is missing ends the program with a message that names it: the game's SDL
// libraries are part of its installation.
void* Resolve(Library library, const char* name);

// A string as a template argument: one cached address per SDL function.
template <std::size_t N>
struct Name {
  constexpr Name(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  char text[N];
};

// The SDL function `name` of type F, looked up on its first call.
template <class F, Library L, Name N>
F Function() {
  static const F f = reinterpret_cast<F>(Resolve(L, N.text));
  return f;
}

#endif

}  // namespace engine::Sdl

#ifndef MARROWBY_SDL_LINKED

// `SDL_Foo(...)` becomes a call through the address looked up for SDL_Foo. Inside its own
// expansion the name is not expanded again, so decltype sees SDL's own declaration (without
// using its address).
#define MARROWBY_SDL_FN(library, name) \
  (::engine::Sdl::Function<decltype(&::name), ::engine::Sdl::Library::library, #name>())

// SDL
#define SDL_AudioStreamAvailable MARROWBY_SDL_FN(Core, SDL_AudioStreamAvailable)
#define SDL_AudioStreamFlush MARROWBY_SDL_FN(Core, SDL_AudioStreamFlush)
#define SDL_AudioStreamGet MARROWBY_SDL_FN(Core, SDL_AudioStreamGet)
#define SDL_AudioStreamPut MARROWBY_SDL_FN(Core, SDL_AudioStreamPut)
#define SDL_CloseAudioDevice MARROWBY_SDL_FN(Core, SDL_CloseAudioDevice)
#define SDL_ConvertSurfaceFormat MARROWBY_SDL_FN(Core, SDL_ConvertSurfaceFormat)
#define SDL_CreateRGBSurfaceWithFormat MARROWBY_SDL_FN(Core, SDL_CreateRGBSurfaceWithFormat)
#define SDL_CreateRenderer MARROWBY_SDL_FN(Core, SDL_CreateRenderer)
#define SDL_CreateSoftwareRenderer MARROWBY_SDL_FN(Core, SDL_CreateSoftwareRenderer)
#define SDL_CreateTexture MARROWBY_SDL_FN(Core, SDL_CreateTexture)
#define SDL_CreateTextureFromSurface MARROWBY_SDL_FN(Core, SDL_CreateTextureFromSurface)
#define SDL_CreateWindow MARROWBY_SDL_FN(Core, SDL_CreateWindow)
#define SDL_DestroyRenderer MARROWBY_SDL_FN(Core, SDL_DestroyRenderer)
#define SDL_DestroyTexture MARROWBY_SDL_FN(Core, SDL_DestroyTexture)
#define SDL_DestroyWindow MARROWBY_SDL_FN(Core, SDL_DestroyWindow)
#define SDL_DisableScreenSaver MARROWBY_SDL_FN(Core, SDL_DisableScreenSaver)
#define SDL_DuplicateSurface MARROWBY_SDL_FN(Core, SDL_DuplicateSurface)
#define SDL_EnableScreenSaver MARROWBY_SDL_FN(Core, SDL_EnableScreenSaver)
#define SDL_FillRect MARROWBY_SDL_FN(Core, SDL_FillRect)
#define SDL_FreeAudioStream MARROWBY_SDL_FN(Core, SDL_FreeAudioStream)
#define SDL_FreeSurface MARROWBY_SDL_FN(Core, SDL_FreeSurface)
#define SDL_FreeWAV MARROWBY_SDL_FN(Core, SDL_FreeWAV)
#define SDL_GL_GetProcAddress MARROWBY_SDL_FN(Core, SDL_GL_GetProcAddress)
#define SDL_GL_ResetAttributes MARROWBY_SDL_FN(Core, SDL_GL_ResetAttributes)
#define SDL_GL_SetAttribute MARROWBY_SDL_FN(Core, SDL_GL_SetAttribute)
#define SDL_GetCurrentAudioDriver MARROWBY_SDL_FN(Core, SDL_GetCurrentAudioDriver)
#define SDL_GetDisplayUsableBounds MARROWBY_SDL_FN(Core, SDL_GetDisplayUsableBounds)
#define SDL_GetError MARROWBY_SDL_FN(Core, SDL_GetError)
#define SDL_GetMouseState MARROWBY_SDL_FN(Core, SDL_GetMouseState)
#define SDL_GetNumRenderDrivers MARROWBY_SDL_FN(Core, SDL_GetNumRenderDrivers)
#define SDL_GetRGBA MARROWBY_SDL_FN(Core, SDL_GetRGBA)
#define SDL_GetRenderDriverInfo MARROWBY_SDL_FN(Core, SDL_GetRenderDriverInfo)
#define SDL_GetRenderTarget MARROWBY_SDL_FN(Core, SDL_GetRenderTarget)
#define SDL_GetRenderer MARROWBY_SDL_FN(Core, SDL_GetRenderer)
#define SDL_GetRendererInfo MARROWBY_SDL_FN(Core, SDL_GetRendererInfo)
#define SDL_GetRendererOutputSize MARROWBY_SDL_FN(Core, SDL_GetRendererOutputSize)
#define SDL_GetWindowDisplayIndex MARROWBY_SDL_FN(Core, SDL_GetWindowDisplayIndex)
#define SDL_GetWindowFlags MARROWBY_SDL_FN(Core, SDL_GetWindowFlags)
#define SDL_GetWindowPosition MARROWBY_SDL_FN(Core, SDL_GetWindowPosition)
#define SDL_GetWindowSize MARROWBY_SDL_FN(Core, SDL_GetWindowSize)
#define SDL_InitSubSystem MARROWBY_SDL_FN(Core, SDL_InitSubSystem)
#define SDL_LoadWAV_RW MARROWBY_SDL_FN(Core, SDL_LoadWAV_RW)
#define SDL_MapRGBA MARROWBY_SDL_FN(Core, SDL_MapRGBA)
#define SDL_NewAudioStream MARROWBY_SDL_FN(Core, SDL_NewAudioStream)
#define SDL_OpenAudioDevice MARROWBY_SDL_FN(Core, SDL_OpenAudioDevice)
#define SDL_OpenURL MARROWBY_SDL_FN(Core, SDL_OpenURL)
#define SDL_PauseAudioDevice MARROWBY_SDL_FN(Core, SDL_PauseAudioDevice)
#define SDL_PollEvent MARROWBY_SDL_FN(Core, SDL_PollEvent)
#define SDL_QuitSubSystem MARROWBY_SDL_FN(Core, SDL_QuitSubSystem)
#define SDL_RWFromConstMem MARROWBY_SDL_FN(Core, SDL_RWFromConstMem)
#define SDL_RWFromFile MARROWBY_SDL_FN(Core, SDL_RWFromFile)
#define SDL_RWclose MARROWBY_SDL_FN(Core, SDL_RWclose)
#define SDL_RenderClear MARROWBY_SDL_FN(Core, SDL_RenderClear)
#define SDL_RenderCopyExF MARROWBY_SDL_FN(Core, SDL_RenderCopyExF)
#define SDL_RenderFillRectF MARROWBY_SDL_FN(Core, SDL_RenderFillRectF)
#define SDL_RenderFlush MARROWBY_SDL_FN(Core, SDL_RenderFlush)
#define SDL_RenderGeometry MARROWBY_SDL_FN(Core, SDL_RenderGeometry)
#define SDL_RenderPresent MARROWBY_SDL_FN(Core, SDL_RenderPresent)
#define SDL_RenderReadPixels MARROWBY_SDL_FN(Core, SDL_RenderReadPixels)
#define SDL_RenderSetClipRect MARROWBY_SDL_FN(Core, SDL_RenderSetClipRect)
#define SDL_ResetHint MARROWBY_SDL_FN(Core, SDL_ResetHint)
#define SDL_SetHint MARROWBY_SDL_FN(Core, SDL_SetHint)
#define SDL_SetHintWithPriority MARROWBY_SDL_FN(Core, SDL_SetHintWithPriority)
#define SDL_SetRenderDrawBlendMode MARROWBY_SDL_FN(Core, SDL_SetRenderDrawBlendMode)
#define SDL_SetRenderDrawColor MARROWBY_SDL_FN(Core, SDL_SetRenderDrawColor)
#define SDL_SetRenderTarget MARROWBY_SDL_FN(Core, SDL_SetRenderTarget)
#define SDL_SetSurfaceBlendMode MARROWBY_SDL_FN(Core, SDL_SetSurfaceBlendMode)
#define SDL_SetTextureAlphaMod MARROWBY_SDL_FN(Core, SDL_SetTextureAlphaMod)
#define SDL_SetTextureBlendMode MARROWBY_SDL_FN(Core, SDL_SetTextureBlendMode)
#define SDL_SetTextureColorMod MARROWBY_SDL_FN(Core, SDL_SetTextureColorMod)
#define SDL_SetTextureScaleMode MARROWBY_SDL_FN(Core, SDL_SetTextureScaleMode)
#define SDL_SetWindowFullscreen MARROWBY_SDL_FN(Core, SDL_SetWindowFullscreen)
#define SDL_UpperBlit MARROWBY_SDL_FN(Core, SDL_UpperBlit)
#define SDL_UpperBlitScaled MARROWBY_SDL_FN(Core, SDL_UpperBlitScaled)
#define SDL_WasInit MARROWBY_SDL_FN(Core, SDL_WasInit)
#define SDL_memset MARROWBY_SDL_FN(Core, SDL_memset)
// SDL_image
#define IMG_Load MARROWBY_SDL_FN(Image, IMG_Load)
#define IMG_LoadSizedSVG_RW MARROWBY_SDL_FN(Image, IMG_LoadSizedSVG_RW)
#define IMG_SavePNG MARROWBY_SDL_FN(Image, IMG_SavePNG)
// SDL_ttf
#define TTF_CloseFont MARROWBY_SDL_FN(Fonts, TTF_CloseFont)
#define TTF_FontAscent MARROWBY_SDL_FN(Fonts, TTF_FontAscent)
#define TTF_FontLineSkip MARROWBY_SDL_FN(Fonts, TTF_FontLineSkip)
#define TTF_GlyphIsProvided32 MARROWBY_SDL_FN(Fonts, TTF_GlyphIsProvided32)
#define TTF_Init MARROWBY_SDL_FN(Fonts, TTF_Init)
#define TTF_OpenFont MARROWBY_SDL_FN(Fonts, TTF_OpenFont)
#define TTF_RenderUTF8_Blended MARROWBY_SDL_FN(Fonts, TTF_RenderUTF8_Blended)
#define TTF_SetFontOutline MARROWBY_SDL_FN(Fonts, TTF_SetFontOutline)
#define TTF_SizeUTF8 MARROWBY_SDL_FN(Fonts, TTF_SizeUTF8)
#define TTF_WasInit MARROWBY_SDL_FN(Fonts, TTF_WasInit)

#endif
