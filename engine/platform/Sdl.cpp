/*
 * Loads the SDL libraries at run time and finds their functions by name; in a linked build
 * Available just marks the library as opened and succeeds. Available and Resolve both go through
 * Open, which keeps each library's handle or error behind one lock. Resolve ends the program on
 * failure, while Available and OpenUrl report it to the caller.
 */
#include "engine/platform/Sdl.hpp"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/platform/Log.hpp"
#include "engine/platform/WebAddress.hpp"

#ifndef MARROWBY_SDL_LINKED
#include <dlfcn.h>
#endif

namespace engine::Sdl {

namespace {

// Has to equal the number of Library values, since Index turns the enum value straight into an
// array subscript.
constexpr int kLibraries = 3;
int Index(Library library) { return static_cast<int>(library); }

// Atomic because Opened reads it without taking the lock in Opening.
std::atomic<bool> g_opened[kLibraries];

#ifndef MARROWBY_SDL_LINKED

// The libraries by the names the system's loader knows them (their sonames).
const char* const kFiles[kLibraries] = {MARROWBY_SDL_CORE_LIBRARY, MARROWBY_SDL_IMAGE_LIBRARY,
                                        MARROWBY_SDL_FONTS_LIBRARY};

struct Opening {
  std::mutex lock;
  void* handle[kLibraries] = {};
  std::string error[kLibraries];  // why a library could not be opened; tried once
  bool tried[kLibraries] = {};
};
Opening& Libraries() {
  static Opening o;
  return o;
}

// The library's handle, or null with the reason kept.
void* Open(Library library) {
  Opening& o = Libraries();
  std::lock_guard<std::mutex> guard(o.lock);
  const int i = Index(library);
  if (!o.tried[i]) {
    // Set before the attempt, so a failure is final: later calls return the same null handle and
    // the first error stays.
    o.tried[i] = true;
    // RTLD_GLOBAL: SDL_image and SDL_ttf find SDL's own functions in the one SDL opened here.
    o.handle[i] = dlopen(kFiles[i], RTLD_NOW | RTLD_GLOBAL);
    if (o.handle[i])
      g_opened[i] = true;
    else
      o.error[i] = std::string("cannot open ") + kFiles[i] + ": " + dlerror();
  }
  return o.handle[i];
}

[[noreturn]] void Missing(const std::string& why) {
  Log::Error("The game cannot go on without SDL: " + why);
  std::_Exit(70);
}

#endif

}  // namespace

bool Opened(Library library) { return g_opened[Index(library)]; }

#ifdef MARROWBY_SDL_LINKED

bool Available(Library library, std::string*) {
  g_opened[Index(library)] = true;
  return true;
}

#else

bool Available(Library library, std::string* why) {
  if (Open(library)) return true;
  if (why) {
    // Open has released this non-recursive mutex by now, so it can be taken again.
    std::lock_guard<std::mutex> guard(Libraries().lock);
    *why = Libraries().error[Index(library)];
  }
  return false;
}

void* Resolve(Library library, const char* name) {
  void* handle = Open(library);
  if (!handle) {
    std::string why;
    // Does not try the library again; it only copies the error that Open kept.
    Available(library, &why);
    Missing(why);
  }
  void* f = dlsym(handle, name);
  if (!f) Missing(std::string(kFiles[Index(library)]) + " has no function " + name);
  return f;
}

#endif

Status OpenUrl(const std::string& address) {
  // Checked first, so a refused address never causes SDL to be opened.
  if (Status checked = CheckWebAddress(address); !checked) return checked;
  std::string why;
  if (!Available(Library::Core, &why)) return Fail("the browser cannot be asked: " + why);
  if (SDL_OpenURL(address.c_str()) != 0) return Fail(std::string("the system could not open it: ") + SDL_GetError());
  return {};
}

}  // namespace engine::Sdl
