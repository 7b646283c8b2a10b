#pragma once
// SDL and its add-on libraries (pictures, fonts, sound mixing) are loaded when the program first calls
// into one of them, not at process start: a headless run needs none of them, and mapping them with
// everything they pull in (the window systems, the sound servers) cost more than a whole minute of
// headless play. The engine calls their functions as usual (sdl_addons.cpp defines each one the game
// uses and forwards it to the library). When a library or one of its functions is missing, the call
// fails the way that function reports failure, with an SDL error that names the library.
#include <atomic>
#include <mutex>
#include <string>

namespace zz {

// One shared library opened on first use.
class AddonLibrary {
 public:
  // reportsToSdl: failures are set as the SDL error (not for SDL itself). onOpen runs once with the
  // handle, right after the library is opened and before any call into it.
  // first: a library to open before this one (SDL itself before an add-on, so SDL is set up before the
  // add-on can make it allocate).
  explicit AddonLibrary(const char* file, bool reportsToSdl = true, void (*onOpen)(void* handle) = nullptr,
                        AddonLibrary* first = nullptr)
      : file_(file), reportsToSdl_(reportsToSdl), onOpen_(onOpen), first_(first) {}
  AddonLibrary(const AddonLibrary&) = delete;
  AddonLibrary& operator=(const AddonLibrary&) = delete;
  // An opened library stays until the process ends: what it keeps in its own globals (and its exit
  // handlers) must not be unmapped under it.
  ~AddonLibrary() = default;

  // Opens the library the first time; whether it is open.
  bool Open();
  // The named function, opening the library the first time; null when either is missing (the SDL
  // error, or error(), then says why).
  void* Function(const char* name);
  // Whether the library has been opened (without opening it).
  bool loaded() const;
  const char* file() const { return file_; }
  // Why the library could not be opened; empty while it is open or not tried.
  const std::string& error() const { return error_; }

 private:
  void OpenNow();

  const char* file_;
  bool reportsToSdl_;
  void (*onOpen_)(void* handle);
  AddonLibrary* first_;
  std::once_flag once_;
  std::atomic<void*> handle_{nullptr};
  std::string error_;
};

enum class SdlAddon { Core, Image, Fonts, Mixer };
// The process's copy of SDL and of each add-on.
AddonLibrary& SdlAddonLibrary(SdlAddon addon);

// Whether SDL is in the process yet. Any call into SDL loads it (with the window systems and sound
// servers behind it), so code that only asks whether something of SDL's was started asks this first.
inline bool SdlLoaded() {
#if ZZ_OPEN_SDL_ON_FIRST_USE
  return SdlAddonLibrary(SdlAddon::Core).loaded();
#else
  return true;
#endif
}

}  // namespace zz
