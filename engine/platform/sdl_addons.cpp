/*
 * Defines functions of SDL2, SDL_image, SDL_ttf and SDL_mixer under their own names and passes
 * each call to the real library, which is loaded with dlopen when first needed. A forwarder's
 * first call runs through Resolve and AddonLibrary::Function to Open, which loads the library
 * once, the core before an add-on; the address found is then kept in the forwarder. Four shared
 * AddonLibrary objects hold the handles. Memory functions set before SDL is loaded wait in
 * PendingSdlMemory and are installed while it opens, so they must be set before the first call
 * that loads it.
 */
#include "engine/platform/sdl_addons.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace zz {

// Runs once for each library, inside the call_once in Open. The library named by first_ is opened
// beforehand, and its failure does not stop this attempt: dlopen then decides by itself whether
// this library can be had.
void AddonLibrary::OpenNow() {
  if (first_) first_->Open();
  // RTLD_NOW binds every symbol here, so a library with an unresolved dependency fails at this
  // line and not in the middle of a later call. RTLD_LOCAL keeps its names out of the global
  // scope, where the forwarders carry the same ones.
  void* h = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    // dlerror clears its message as it is read and may return null, so it is called once and the
    // result is tested.
    const char* why = dlerror();
    error_ = std::string("cannot load ") + file_ + ": " + (why ? why : "unknown reason");
  }
  // The hook runs before the handle is published. A thread that sees loaded() return true can
  // therefore rely on the hook's work being finished, which for the core means the memory
  // functions are in place.
  if (h && onOpen_) onOpen_(h);
  handle_.store(h);
}

// Threads that arrive together wait for the same attempt. A failed load also counts as done, so
// later calls return false without searching the disk again.
bool AddonLibrary::Open() {
  std::call_once(once_, [this] { OpenNow(); });
  return loaded();
}

// Loads the library if need be, then looks the name up. A null result means either that the
// library is absent or that it lacks this one function, and the SDL error text tells the two apart
// when reportsToSdl_ is set.
void* AddonLibrary::Function(const char* name) {
  Open();
  void* h = handle_.load();
  if (!h) {
    // Must stay off for the core: SDL_SetError is itself a forwarder that resolves through the
    // core, so reporting from here would enter the same static initialisation again while it is
    // still running.
    if (reportsToSdl_) SDL_SetError("%s", error_.c_str());
    return nullptr;
  }
  void* fn = dlsym(h, name);
  if (!fn && reportsToSdl_) SDL_SetError("%s has no %s", file_, name);
  return fn;
}

// Reads the handle without opening anything, which lets the quit and query functions ask first.
bool AddonLibrary::loaded() const { return handle_.load() != nullptr; }

namespace {

// Memory functions handed to SDL before SDL was opened: SDL gets them as it opens, before it can
// allocate anything (it frees with whatever functions are set).
struct SdlMemory {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
};
// A static inside the function is built on first use, so memory functions can be stored even while
// other globals are still being initialised.
SdlMemory& PendingSdlMemory() {
  static SdlMemory memory;
  return memory;
}

void HandOverSdlMemory(void* sdl) {
  const SdlMemory& m = PendingSdlMemory();
  // Testing malloc alone is enough, because SDL_SetMemoryFunctions below refuses a set with any of
  // the four missing. Null here means none were given and SDL keeps its own.
  if (!m.malloc) return;
  // Looks the function up on the raw handle. Going through the forwarder or Resolve would call
  // Open again from inside its own call_once and never return.
  if (auto set = reinterpret_cast<decltype(&::SDL_SetMemoryFunctions)>(dlsym(sdl, "SDL_SetMemoryFunctions")))
    set(m.malloc, m.calloc, m.realloc, m.free);
}

}  // namespace

// The libraries are built together on the first call, the core first because the other three keep
// a pointer to it as the one to open before themselves. Asking for the object loads nothing; that
// waits for Open or Function.
AddonLibrary& SdlAddonLibrary(SdlAddon addon) {
  // The sonames of SDL2 and its add-ons (the 2.x series keeps them). SDL itself cannot report its own
  // absence through SDL; its error() is what SDL_GetError answers then.
  static AddonLibrary core("libSDL2-2.0.so.0", false, &HandOverSdlMemory);
  static AddonLibrary image("libSDL2_image-2.0.so.0", true, nullptr, &core);
  static AddonLibrary fonts("libSDL2_ttf-2.0.so.0", true, nullptr, &core);
  static AddonLibrary mixer("libSDL2_mixer-2.0.so.0", true, nullptr, &core);
  switch (addon) {
    case SdlAddon::Core: return core;
    case SdlAddon::Image: return image;
    case SdlAddon::Fonts: return fonts;
    // Mixer leaves the switch and is returned below it, so the function returns a reference on
    // every path.
    case SdlAddon::Mixer: break;
  }
  return mixer;
}

namespace {

// Turns the looked-up address into the type of the declared function. A null address stays null,
// which is what the forwarders test. Calling this loads the library, so code that must not do so
// asks Loaded first.
template <class F>
F Resolve(SdlAddon addon, const char* name) {
  return reinterpret_cast<F>(SdlAddonLibrary(addon).Function(name));
}

bool Loaded(SdlAddon addon) { return SdlAddonLibrary(addon).loaded(); }

}  // namespace
}  // namespace zz

// Each forwarder resolves its function once; a missing one answers as that function fails.
#define ZZ_ADDON(addon, name) static const auto fn = zz::Resolve<decltype(&::name)>(zz::SdlAddon::addon, #name)

extern "C" {

// ---- pictures ----------------------------------------------------------------------------------

SDL_Surface* IMG_Load(const char* file) {
  ZZ_ADDON(Image, IMG_Load);
  return fn ? fn(file) : nullptr;
}

// The stream stays the caller's to close whether or not the call succeeds, since there is no
// freesrc argument to hand it over.
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  ZZ_ADDON(Image, IMG_LoadSizedSVG_RW);
  return fn ? fn(src, width, height) : nullptr;
}

// Zero means success for this function, so a missing library has to answer with a negative number.
int IMG_SavePNG(SDL_Surface* surface, const char* file) {
  ZZ_ADDON(Image, IMG_SavePNG);
  return fn ? fn(surface, file) : -1;
}

// ---- fonts -------------------------------------------------------------------------------------

int TTF_Init(void) {
  ZZ_ADDON(Fonts, TTF_Init);
  return fn ? fn() : -1;
}

void TTF_Quit(void) {
  // Checked before the static below: shutting down must not load a library just to close it, and
  // returning here leaves the lookup undone, so a quit after a later load still finds the
  // function.
  if (!zz::Loaded(zz::SdlAddon::Fonts)) return;
  ZZ_ADDON(Fonts, TTF_Quit);
  if (fn) fn();
}

TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
  ZZ_ADDON(Fonts, TTF_OpenFontIndex);
  return fn ? fn(file, ptsize, index) : nullptr;
}

// A font can only have come from the loaded library, so without the function there is nothing to
// release.
void TTF_CloseFont(TTF_Font* font) {
  ZZ_ADDON(Fonts, TTF_CloseFont);
  if (fn) fn(font);
}

// Zero is this family's answer for a missing measure, so text laid out with it takes no height.
int TTF_FontHeight(const TTF_Font* font) {
  ZZ_ADDON(Fonts, TTF_FontHeight);
  return fn ? fn(font) : 0;
}

int TTF_FontLineSkip(const TTF_Font* font) {
  ZZ_ADDON(Fonts, TTF_FontLineSkip);
  return fn ? fn(font) : 0;
}

void TTF_SetFontOutline(TTF_Font* font, int outline) {
  ZZ_ADDON(Fonts, TTF_SetFontOutline);
  if (fn) fn(font, outline);
}

// On -1 the values behind w and h are left untouched, so they may be read only after a result of
// 0.
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
  ZZ_ADDON(Fonts, TTF_SizeUTF8);
  return fn ? fn(font, text, w, h) : -1;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  ZZ_ADDON(Fonts, TTF_RenderUTF8_Blended);
  return fn ? fn(font, text, fg) : nullptr;
}

int TTF_FontAscent(const TTF_Font* font) {
  ZZ_ADDON(Fonts, TTF_FontAscent);
  return fn ? fn(font) : 0;
}

int TTF_SetFontSize(TTF_Font* font, int ptsize) {
  ZZ_ADDON(Fonts, TTF_SetFontSize);
  return fn ? fn(font, ptsize) : -1;
}

// As with TTF_SizeUTF8, none of the five outputs is written when the answer is -1.
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
  ZZ_ADDON(Fonts, TTF_GlyphMetrics32);
  return fn ? fn(font, ch, minx, maxx, miny, maxy, advance) : -1;
}

// ---- sound mixing ------------------------------------------------------------------------------

int Mix_Init(int flags) {
  ZZ_ADDON(Mixer, Mix_Init);
  return fn ? fn(flags) : 0;
}

void Mix_Quit(void) {
  if (!zz::Loaded(zz::SdlAddon::Mixer)) return;
  ZZ_ADDON(Mixer, Mix_Quit);
  if (fn) fn();
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  ZZ_ADDON(Mixer, Mix_OpenAudio);
  return fn ? fn(frequency, format, channels, chunksize) : -1;
}

// Audio cannot be open while the mixer is unloaded, so closing then has nothing to do and, like
// Mix_Quit, loads nothing.
void Mix_CloseAudio(void) {
  if (!zz::Loaded(zz::SdlAddon::Mixer)) return;
  ZZ_ADDON(Mixer, Mix_CloseAudio);
  if (fn) fn();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  // Closed until the library is there: asking must not load it.
  if (!zz::Loaded(zz::SdlAddon::Mixer)) return 0;
  ZZ_ADDON(Mixer, Mix_QuerySpec);
  return fn ? fn(frequency, format, channels) : 0;
}

// Reports how many channels there are, so 0 tells the caller that none can be played on.
int Mix_AllocateChannels(int numchans) {
  ZZ_ADDON(Mixer, Mix_AllocateChannels);
  return fn ? fn(numchans) : 0;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  ZZ_ADDON(Mixer, Mix_LoadWAV_RW);
  if (fn) return fn(src, freesrc);
  // With freesrc set the stream belongs to this call even when it fails. Without this close, a
  // caller that passed 1 and dropped its pointer would leak the stream; with 0 it stays the
  // caller's.
  if (src && freesrc) SDL_RWclose(src);
  return nullptr;
}

// The chunk points into mem and does not copy it, so the buffer must outlive the chunk.
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
  ZZ_ADDON(Mixer, Mix_QuickLoad_RAW);
  return fn ? fn(mem, len) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  ZZ_ADDON(Mixer, Mix_FreeChunk);
  if (fn) fn(chunk);
}

// A success returns the channel used, and channel 0 is a valid one, so failure has to be -1.
// Passing -1 as the channel asks for the first free one.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  ZZ_ADDON(Mixer, Mix_PlayChannel);
  return fn ? fn(channel, chunk, loops) : -1;
}

// Zero is success here: with no mixer nothing is playing, so the wish to stop it is already met.
int Mix_HaltChannel(int channel) {
  ZZ_ADDON(Mixer, Mix_HaltChannel);
  return fn ? fn(channel) : 0;
}

void Mix_Pause(int channel) {
  ZZ_ADDON(Mixer, Mix_Pause);
  if (fn) fn(channel);
}

void Mix_Resume(int channel) {
  ZZ_ADDON(Mixer, Mix_Resume);
  if (fn) fn(channel);
}

// Without a mixer no channel plays, so code that waits for a sound to end is released at once.
int Mix_Playing(int channel) {
  ZZ_ADDON(Mixer, Mix_Playing);
  return fn ? fn(channel) : 0;
}

int Mix_Paused(int channel) {
  ZZ_ADDON(Mixer, Mix_Paused);
  return fn ? fn(channel) : 0;
}

// Returns the volume from before the call, so a missing mixer reads as silence.
int Mix_Volume(int channel, int volume) {
  ZZ_ADDON(Mixer, Mix_Volume);
  return fn ? fn(channel, volume) : 0;
}

// Success is nonzero for the effect functions, the reverse of the 0 and -1 used by most SDL calls,
// so 0 reports the failure.
int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
  ZZ_ADDON(Mixer, Mix_RegisterEffect);
  return fn ? fn(chan, f, d, arg) : 0;
}

int Mix_UnregisterAllEffects(int channel) {
  ZZ_ADDON(Mixer, Mix_UnregisterAllEffects);
  return fn ? fn(channel) : 0;
}

// A null mix_func removes the hook that was set before.
void Mix_SetPostMix(void (*mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  ZZ_ADDON(Mixer, Mix_SetPostMix);
  if (fn) fn(mix_func, arg);
}

// ---- SDL itself --------------------------------------------------------------------------------

int SDL_SetMemoryFunctions(SDL_malloc_func malloc_func, SDL_calloc_func calloc_func, SDL_realloc_func realloc_func,
                           SDL_free_func free_func) {
  // Set before SDL is there (the program does so first thing): kept for the moment it opens, so setting
  // them does not open it.
  if (!zz::Loaded(zz::SdlAddon::Core)) {
    // All four or none: memory allocated by one set and freed by another would corrupt the heap.
    // HandOverSdlMemory also relies on this when it tests malloc alone.
    if (!malloc_func || !calloc_func || !realloc_func || !free_func) return -1;
    // A later call before SDL opens replaces the whole set, so the last one given is the one
    // installed.
    zz::PendingSdlMemory() = {malloc_func, calloc_func, realloc_func, free_func};
    return 0;
  }
  // SDL is open by now, so the functions go straight to it and the pending set is no longer read.
  ZZ_ADDON(Core, SDL_SetMemoryFunctions);
  return fn ? fn(malloc_func, calloc_func, realloc_func, free_func) : -1;
}

// Gives back a new surface and leaves src with the caller, so both need freeing.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface * src, Uint32 pixel_format, Uint32 flags) {
  ZZ_ADDON(Core, SDL_ConvertSurfaceFormat);
  return fn ? fn(src, pixel_format, flags) : nullptr;
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  ZZ_ADDON(Core, SDL_CreateRGBSurfaceWithFormat);
  return fn ? fn(flags, width, height, depth, format) : nullptr;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window * window, int index, Uint32 flags) {
  ZZ_ADDON(Core, SDL_CreateRenderer);
  return fn ? fn(window, index, flags) : nullptr;
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface * surface) {
  ZZ_ADDON(Core, SDL_CreateSoftwareRenderer);
  return fn ? fn(surface) : nullptr;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer * renderer, Uint32 format, int access, int w, int h) {
  ZZ_ADDON(Core, SDL_CreateTexture);
  return fn ? fn(renderer, format, access, w, h) : nullptr;
}

SDL_Window* SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
  ZZ_ADDON(Core, SDL_CreateWindow);
  return fn ? fn(title, x, y, w, h, flags) : nullptr;
}

// With SDL absent this returns at once, so a loop paced by it runs unpaced.
void SDL_Delay(Uint32 ms) {
  ZZ_ADDON(Core, SDL_Delay);
  if (fn) fn(ms);
}

void SDL_DestroyRenderer(SDL_Renderer * renderer) {
  ZZ_ADDON(Core, SDL_DestroyRenderer);
  if (fn) fn(renderer);
}

void SDL_DestroyTexture(SDL_Texture * texture) {
  ZZ_ADDON(Core, SDL_DestroyTexture);
  if (fn) fn(texture);
}

void SDL_DestroyWindow(SDL_Window * window) {
  ZZ_ADDON(Core, SDL_DestroyWindow);
  if (fn) fn(window);
}

// A null rect fills the whole surface.
int SDL_FillRect(SDL_Surface * dst, const SDL_Rect * rect, Uint32 color) {
  ZZ_ADDON(Core, SDL_FillRect);
  return fn ? fn(dst, rect, color) : -1;
}

void SDL_FreeSurface(SDL_Surface * surface) {
  ZZ_ADDON(Core, SDL_FreeSurface);
  if (fn) fn(surface);
}

// Releases the buffer that SDL_LoadWAV_RW allocated, which must not go to plain free.
void SDL_FreeWAV(Uint8 * audio_buf) {
  ZZ_ADDON(Core, SDL_FreeWAV);
  if (fn) fn(audio_buf);
}

void SDL_GameControllerClose(SDL_GameController *gamecontroller) {
  ZZ_ADDON(Core, SDL_GameControllerClose);
  if (fn) fn(gamecontroller);
}

// Takes the instance id that stays with a connected device, whereas SDL_GameControllerOpen takes
// its present index in the device list; the two numbers are not interchangeable.
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid) {
  ZZ_ADDON(Core, SDL_GameControllerFromInstanceID);
  return fn ? fn(joyid) : nullptr;
}

SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController *gamecontroller) {
  ZZ_ADDON(Core, SDL_GameControllerGetJoystick);
  return fn ? fn(gamecontroller) : nullptr;
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
  ZZ_ADDON(Core, SDL_GameControllerOpen);
  return fn ? fn(joystick_index) : nullptr;
}

int SDL_GameControllerRumble(SDL_GameController *gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms) {
  ZZ_ADDON(Core, SDL_GameControllerRumble);
  return fn ? fn(gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms) : -1;
}

int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect * rect) {
  ZZ_ADDON(Core, SDL_GetDisplayUsableBounds);
  return fn ? fn(displayIndex, rect) : -1;
}

const char* SDL_GetError(void) {
  ZZ_ADDON(Core, SDL_GetError);
  // Resolving fn has already tried the load, so the failure text is written before it is read
  // here.
  return fn ? fn() : zz::SdlAddonLibrary(zz::SdlAddon::Core).error().c_str();
}

Uint64 SDL_GetPerformanceCounter(void) {
  ZZ_ADDON(Core, SDL_GetPerformanceCounter);
  return fn ? fn() : 0;
}

// Ticks are divided by this to get seconds, so a caller has to rule out the 0 given without SDL
// before dividing.
Uint64 SDL_GetPerformanceFrequency(void) {
  ZZ_ADDON(Core, SDL_GetPerformanceFrequency);
  return fn ? fn() : 0;
}

// The returned path is allocated by SDL and is released with SDL_free.
char* SDL_GetPrefPath(const char *org, const char *app) {
  ZZ_ADDON(Core, SDL_GetPrefPath);
  return fn ? fn(org, app) : nullptr;
}

// There is no result to test, and without SDL the four outputs keep whatever the caller put in
// them.
void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat * format, Uint8 * r, Uint8 * g, Uint8 * b, Uint8 * a) {
  ZZ_ADDON(Core, SDL_GetRGBA);
  if (fn) fn(pixel, format, r, g, b, a);
}

int SDL_GetRendererInfo(SDL_Renderer * renderer, SDL_RendererInfo * info) {
  ZZ_ADDON(Core, SDL_GetRendererInfo);
  return fn ? fn(renderer, info) : -1;
}

int SDL_GetRendererOutputSize(SDL_Renderer * renderer, int *w, int *h) {
  ZZ_ADDON(Core, SDL_GetRendererOutputSize);
  return fn ? fn(renderer, w, h) : -1;
}

Uint32 SDL_GetWindowFlags(SDL_Window * window) {
  ZZ_ADDON(Core, SDL_GetWindowFlags);
  return fn ? fn(window) : 0;
}

void SDL_GetWindowSize(SDL_Window * window, int *w, int *h) {
  ZZ_ADDON(Core, SDL_GetWindowSize);
  if (fn) fn(window, w, h);
}

// SDL checks the version stored in info before filling it, so the caller sets that field first.
SDL_bool SDL_GetWindowWMInfo(SDL_Window * window, SDL_SysWMinfo * info) {
  ZZ_ADDON(Core, SDL_GetWindowWMInfo);
  return fn ? fn(window, info) : SDL_FALSE;
}

void SDL_HapticClose(SDL_Haptic * haptic) {
  ZZ_ADDON(Core, SDL_HapticClose);
  if (fn) fn(haptic);
}

SDL_Haptic* SDL_HapticOpen(int device_index) {
  ZZ_ADDON(Core, SDL_HapticOpen);
  return fn ? fn(device_index) : nullptr;
}

int SDL_HapticRumbleInit(SDL_Haptic * haptic) {
  ZZ_ADDON(Core, SDL_HapticRumbleInit);
  return fn ? fn(haptic) : -1;
}

int SDL_HapticRumblePlay(SDL_Haptic * haptic, float strength, Uint32 length) {
  ZZ_ADDON(Core, SDL_HapticRumblePlay);
  return fn ? fn(haptic, strength, length) : -1;
}

// Has three answers: 1 for yes, 0 for no and a negative number for an error. Test for a value
// above 0, as -1 would also pass a plain truth test.
int SDL_HapticRumbleSupported(SDL_Haptic * haptic) {
  ZZ_ADDON(Core, SDL_HapticRumbleSupported);
  return fn ? fn(haptic) : -1;
}

// Even this plain arithmetic is done by the library. Two 10 by 10 rectangles at (0,0) and (5,5)
// overlap, yet without SDL the answer is SDL_FALSE.
SDL_bool SDL_HasIntersection(const SDL_Rect * A, const SDL_Rect * B) {
  ZZ_ADDON(Core, SDL_HasIntersection);
  return fn ? fn(A, B) : SDL_FALSE;
}

void SDL_HideWindow(SDL_Window * window) {
  ZZ_ADDON(Core, SDL_HideWindow);
  if (fn) fn(window);
}

int SDL_InitSubSystem(Uint32 flags) {
  ZZ_ADDON(Core, SDL_InitSubSystem);
  return fn ? fn(flags) : -1;
}

SDL_bool SDL_IntersectRect(const SDL_Rect * A, const SDL_Rect * B, SDL_Rect * result) {
  ZZ_ADDON(Core, SDL_IntersectRect);
  return fn ? fn(A, B, result) : SDL_FALSE;
}

SDL_bool SDL_IsGameController(int joystick_index) {
  ZZ_ADDON(Core, SDL_IsGameController);
  return fn ? fn(joystick_index) : SDL_FALSE;
}

// -1 is never the id of a real device, so it can be stored as "none".
SDL_JoystickID SDL_JoystickGetDeviceInstanceID(int device_index) {
  ZZ_ADDON(Core, SDL_JoystickGetDeviceInstanceID);
  return fn ? fn(device_index) : -1;
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick *joystick) {
  ZZ_ADDON(Core, SDL_JoystickInstanceID);
  return fn ? fn(joystick) : -1;
}

void* SDL_LoadFunction(void *handle, const char *name) {
  ZZ_ADDON(Core, SDL_LoadFunction);
  return fn ? fn(handle, name) : nullptr;
}

void* SDL_LoadObject(const char *sofile) {
  ZZ_ADDON(Core, SDL_LoadObject);
  return fn ? fn(sofile) : nullptr;
}

SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops * src, int freesrc, SDL_AudioSpec * format, Uint8 ** audio_buf, Uint32 * audio_len) {
  ZZ_ADDON(Core, SDL_LoadWAV_RW);
  return fn ? fn(src, freesrc, format, audio_buf, audio_len) : nullptr;
}

int SDL_LockSurface(SDL_Surface * surface) {
  ZZ_ADDON(Core, SDL_LockSurface);
  return fn ? fn(surface) : -1;
}

// After -1 neither pixels nor pitch is set, so nothing may be written and no unlock is due.
int SDL_LockTexture(SDL_Texture * texture, const SDL_Rect * rect, void **pixels, int *pitch) {
  ZZ_ADDON(Core, SDL_LockTexture);
  return fn ? fn(texture, rect, pixels, pitch) : -1;
}

int SDL_NumHaptics(void) {
  ZZ_ADDON(Core, SDL_NumHaptics);
  return fn ? fn() : -1;
}

// A loop such as i = 0; i < n runs no rounds when n is -1, so listing devices needs no separate
// check.
int SDL_NumJoysticks(void) {
  ZZ_ADDON(Core, SDL_NumJoysticks);
  return fn ? fn() : -1;
}

int SDL_OpenURL(const char *url) {
  ZZ_ADDON(Core, SDL_OpenURL);
  return fn ? fn(url) : -1;
}

// Zero means the queue is empty. Any other answer without SDL would keep a loop of the form while
// (SDL_PollEvent(&e)) running for ever on events that were never filled in.
int SDL_PollEvent(SDL_Event * event) {
  ZZ_ADDON(Core, SDL_PollEvent);
  return fn ? fn(event) : 0;
}

void SDL_QuitSubSystem(Uint32 flags) {
  ZZ_ADDON(Core, SDL_QuitSubSystem);
  if (fn) fn(flags);
}

// The stream reads straight from mem without copying, so the memory must stay valid until the
// stream is closed.
SDL_RWops* SDL_RWFromConstMem(const void *mem, int size) {
  ZZ_ADDON(Core, SDL_RWFromConstMem);
  return fn ? fn(mem, size) : nullptr;
}

SDL_RWops* SDL_RWFromFile(const char *file, const char *mode) {
  ZZ_ADDON(Core, SDL_RWFromFile);
  return fn ? fn(file, mode) : nullptr;
}

// Also called by Mix_LoadWAV_RW above when the mixer is missing but the caller gave its stream
// away.
int SDL_RWclose(SDL_RWops *context) {
  ZZ_ADDON(Core, SDL_RWclose);
  return fn ? fn(context) : -1;
}

int SDL_RenderClear(SDL_Renderer * renderer) {
  ZZ_ADDON(Core, SDL_RenderClear);
  return fn ? fn(renderer) : -1;
}

int SDL_RenderCopyExF(SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect, const double angle, const SDL_FPoint *center, const SDL_RendererFlip flip) {
  ZZ_ADDON(Core, SDL_RenderCopyExF);
  return fn ? fn(renderer, texture, srcrect, dstrect, angle, center, flip) : -1;
}

int SDL_RenderCopyF(SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect) {
  ZZ_ADDON(Core, SDL_RenderCopyF);
  return fn ? fn(renderer, texture, srcrect, dstrect) : -1;
}

int SDL_RenderFillRectF(SDL_Renderer * renderer, const SDL_FRect * rect) {
  ZZ_ADDON(Core, SDL_RenderFillRectF);
  return fn ? fn(renderer, rect) : -1;
}

int SDL_RenderFlush(SDL_Renderer * renderer) {
  ZZ_ADDON(Core, SDL_RenderFlush);
  return fn ? fn(renderer) : -1;
}

int SDL_RenderGeometry(SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices) {
  ZZ_ADDON(Core, SDL_RenderGeometry);
  return fn ? fn(renderer, texture, vertices, num_vertices, indices, num_indices) : -1;
}

// Shows what was drawn since the last call; the back buffer's contents are not to be relied on
// afterwards, so each frame is drawn in full.
void SDL_RenderPresent(SDL_Renderer * renderer) {
  ZZ_ADDON(Core, SDL_RenderPresent);
  if (fn) fn(renderer);
}

int SDL_RenderSetClipRect(SDL_Renderer * renderer, const SDL_Rect * rect) {
  ZZ_ADDON(Core, SDL_RenderSetClipRect);
  return fn ? fn(renderer, rect) : -1;
}

// Variable arguments cannot be passed on to another variadic function, so the text is formatted
// here first and handed over as one string.
int SDL_SetError(const char* fmt, ...) {
  char text[1024];
  va_list args;
  va_start(args, fmt);
  // Cuts long text to fit and always ends it: a message of 1500 characters keeps its first 1023
  // and the closing null.
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  ZZ_ADDON(Core, SDL_SetError);
  // The finished text goes in as an argument, not as the format, so a percent sign in it, as in
  // "50% done", is not read as a conversion. SDL's own function returns -1 too, so callers can
  // return this result as their failure.
  return fn ? fn("%s", text) : -1;
}

SDL_bool SDL_SetHint(const char *name, const char *value) {
  ZZ_ADDON(Core, SDL_SetHint);
  return fn ? fn(name, value) : SDL_FALSE;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer * renderer, SDL_BlendMode blendMode) {
  ZZ_ADDON(Core, SDL_SetRenderDrawBlendMode);
  return fn ? fn(renderer, blendMode) : -1;
}

int SDL_SetRenderDrawColor(SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  ZZ_ADDON(Core, SDL_SetRenderDrawColor);
  return fn ? fn(renderer, r, g, b, a) : -1;
}

int SDL_SetTextureAlphaMod(SDL_Texture * texture, Uint8 alpha) {
  ZZ_ADDON(Core, SDL_SetTextureAlphaMod);
  return fn ? fn(texture, alpha) : -1;
}

int SDL_SetTextureBlendMode(SDL_Texture * texture, SDL_BlendMode blendMode) {
  ZZ_ADDON(Core, SDL_SetTextureBlendMode);
  return fn ? fn(texture, blendMode) : -1;
}

int SDL_SetTextureColorMod(SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b) {
  ZZ_ADDON(Core, SDL_SetTextureColorMod);
  return fn ? fn(texture, r, g, b) : -1;
}

int SDL_SetTextureScaleMode(SDL_Texture * texture, SDL_ScaleMode scaleMode) {
  ZZ_ADDON(Core, SDL_SetTextureScaleMode);
  return fn ? fn(texture, scaleMode) : -1;
}

int SDL_SetWindowFullscreen(SDL_Window * window, Uint32 flags) {
  ZZ_ADDON(Core, SDL_SetWindowFullscreen);
  return fn ? fn(window, flags) : -1;
}

void SDL_SetWindowMinimumSize(SDL_Window * window, int min_w, int min_h) {
  ZZ_ADDON(Core, SDL_SetWindowMinimumSize);
  if (fn) fn(window, min_w, min_h);
}

void SDL_SetWindowSize(SDL_Window * window, int w, int h) {
  ZZ_ADDON(Core, SDL_SetWindowSize);
  if (fn) fn(window, w, h);
}

// Looked up by itself like the others, so an SDL library without this function still serves all
// the rest and only this call fails.
int SDL_SoftStretchLinear(SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, const SDL_Rect * dstrect) {
  ZZ_ADDON(Core, SDL_SoftStretchLinear);
  return fn ? fn(src, srcrect, dst, dstrect) : -1;
}

void SDL_UnloadObject(void *handle) {
  ZZ_ADDON(Core, SDL_UnloadObject);
  if (fn) fn(handle);
}

void SDL_UnlockSurface(SDL_Surface * surface) {
  ZZ_ADDON(Core, SDL_UnlockSurface);
  if (fn) fn(surface);
}

void SDL_UnlockTexture(SDL_Texture * texture) {
  ZZ_ADDON(Core, SDL_UnlockTexture);
  if (fn) fn(texture);
}

// pitch is the length of a source row in bytes, not pixels: a row of 64 pixels at 4 bytes each has
// a pitch of 256.
int SDL_UpdateTexture(SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch) {
  ZZ_ADDON(Core, SDL_UpdateTexture);
  return fn ? fn(texture, rect, pixels, pitch) : -1;
}

// Zero means no subsystem is running. Unlike Mix_QuerySpec, asking does load the library.
Uint32 SDL_WasInit(Uint32 flags) {
  ZZ_ADDON(Core, SDL_WasInit);
  return fn ? fn(flags) : 0;
}

// For memory that SDL handed out, which may come from the functions installed through
// SDL_SetMemoryFunctions and so must return through the same set.
void SDL_free(void *mem) {
  ZZ_ADDON(Core, SDL_free);
  if (fn) fn(mem);
}

// If this is the first SDL call, resolving it opens SDL and installs the pending memory functions,
// so even this first block comes from them.
void* SDL_malloc(size_t size) {
  ZZ_ADDON(Core, SDL_malloc);
  return fn ? fn(size) : nullptr;
}

}  // extern "C"
