#include "engine/platform/sdl_addons.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace zz {

AddonLibrary::~AddonLibrary() {
  if (void* h = handle_.load()) SDL_UnloadObject(h);
}

void AddonLibrary::Open() {
  void* h = SDL_LoadObject(file_);
  if (!h) error_ = std::string("cannot load ") + file_ + ": " + SDL_GetError();
  handle_.store(h);
}

void* AddonLibrary::Function(const char* name) {
  std::call_once(once_, [this] { Open(); });
  void* h = handle_.load();
  if (!h) {
    SDL_SetError("%s", error_.c_str());
    return nullptr;
  }
  return SDL_LoadFunction(h, name);
}

bool AddonLibrary::loaded() const { return handle_.load() != nullptr; }

AddonLibrary& SdlAddonLibrary(SdlAddon addon) {
  // The sonames of SDL2's add-ons (the 2.x series keeps them).
  static AddonLibrary image("libSDL2_image-2.0.so.0");
  static AddonLibrary fonts("libSDL2_ttf-2.0.so.0");
  static AddonLibrary mixer("libSDL2_mixer-2.0.so.0");
  switch (addon) {
    case SdlAddon::Image: return image;
    case SdlAddon::Fonts: return fonts;
    case SdlAddon::Mixer: break;
  }
  return mixer;
}

namespace {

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

SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  ZZ_ADDON(Image, IMG_LoadSizedSVG_RW);
  return fn ? fn(src, width, height) : nullptr;
}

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
  if (!zz::Loaded(zz::SdlAddon::Fonts)) return;
  ZZ_ADDON(Fonts, TTF_Quit);
  if (fn) fn();
}

TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
  ZZ_ADDON(Fonts, TTF_OpenFontIndex);
  return fn ? fn(file, ptsize, index) : nullptr;
}

void TTF_CloseFont(TTF_Font* font) {
  ZZ_ADDON(Fonts, TTF_CloseFont);
  if (fn) fn(font);
}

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

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
  ZZ_ADDON(Fonts, TTF_SizeUTF8);
  return fn ? fn(font, text, w, h) : -1;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  ZZ_ADDON(Fonts, TTF_RenderUTF8_Blended);
  return fn ? fn(font, text, fg) : nullptr;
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

int Mix_AllocateChannels(int numchans) {
  ZZ_ADDON(Mixer, Mix_AllocateChannels);
  return fn ? fn(numchans) : 0;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  ZZ_ADDON(Mixer, Mix_LoadWAV_RW);
  if (fn) return fn(src, freesrc);
  if (src && freesrc) SDL_RWclose(src);
  return nullptr;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
  ZZ_ADDON(Mixer, Mix_QuickLoad_RAW);
  return fn ? fn(mem, len) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  ZZ_ADDON(Mixer, Mix_FreeChunk);
  if (fn) fn(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  ZZ_ADDON(Mixer, Mix_PlayChannel);
  return fn ? fn(channel, chunk, loops) : -1;
}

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

int Mix_Playing(int channel) {
  ZZ_ADDON(Mixer, Mix_Playing);
  return fn ? fn(channel) : 0;
}

int Mix_Paused(int channel) {
  ZZ_ADDON(Mixer, Mix_Paused);
  return fn ? fn(channel) : 0;
}

int Mix_Volume(int channel, int volume) {
  ZZ_ADDON(Mixer, Mix_Volume);
  return fn ? fn(channel, volume) : 0;
}

int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
  ZZ_ADDON(Mixer, Mix_RegisterEffect);
  return fn ? fn(chan, f, d, arg) : 0;
}

int Mix_UnregisterAllEffects(int channel) {
  ZZ_ADDON(Mixer, Mix_UnregisterAllEffects);
  return fn ? fn(channel) : 0;
}

void Mix_SetPostMix(void (*mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  ZZ_ADDON(Mixer, Mix_SetPostMix);
  if (fn) fn(mix_func, arg);
}

}  // extern "C"
