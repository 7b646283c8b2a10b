#pragma once
// Fonts and text rasterising on SDL_ttf. A text is laid out in lines (wrapped at spaces, and between
// CJK characters, which have none), drawn white so any colour is a modulation of the same texture,
// with its outline as a second white surface. A text holding CJK characters uses a CJK face.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl_handles.h"

namespace zz {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
  bool operator==(const FontFace&) const = default;
};

enum class CjkScript : uint8_t { None, Japanese, Korean, Han };

// Script of the CJK characters in a UTF-8 text: Korean for any Hangul, Japanese for any kana, Han for
// ideographs alone, None without CJK.
CjkScript DetectCjk(std::string_view utf8);

// One of the CJK collections (their layout needs the whole-string render).
bool IsCjkFace(const FontFace& face);

struct RenderedText {
  SurfacePtr fill;     // white glyphs, block-sized
  SurfacePtr outline;  // white outline, block plus outlinePx on every side; empty without outline
  int outlinePx = 0;
  int lineCount = 0;
  int width = 0;  // block size in output pixels
  int height = 0;
};

class TextEngine {
 public:
  explicit TextEngine(Log& log);
  ~TextEngine();
  // An engine for another thread, with fonts of its own: SDL_ttf has one FreeType library, whose
  // faces may be used on several threads at once as long as opening and closing them is not, so
  // the two engines open and close under one lock. It may be made on any thread; from then on
  // one other thread uses it.
  std::unique_ptr<TextEngine> ForAnotherThread(Log& log) const;
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  bool ready() const { return ready_; }

  // The face for a font name (see UiText::font) and the text it will show.
  FontFace ResolveFont(std::string_view name, std::string_view text) const;
  // The same into `out`, whose room it reuses: a frame that resolves a face allocates nothing.
  void ResolveFont(std::string_view name, std::string_view text, FontFace& out) const;
  // An open font at a pixel size and outline, cached; null (logged once) when it cannot be opened.
  TTF_Font* Font(const FontFace& face, int pixelSize, int outlinePx = 0);

  // The face's one font that is set to whatever size and outline is asked for: glyphs are made with
  // it one size after another without opening a font per size. Good until the next call; null when
  // the face cannot be opened (Font then gives its replacement).
  TTF_Font* ResizedFont(const FontFace& face, int pixelSize, int outlinePx);

  // Lines of a text broken to fit maxWidth pixels (0 or less: only at line breaks).
  std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int maxWidth);

  // Rasterises a text item at pixelScale output pixels per logical pixel.
  RenderedText Render(const TextItem& item, float pixelScale);

  // Font files installed on this device (system and user font folders), sorted.
  static std::vector<std::string> InstalledFontFiles();

 private:
  TextEngine(Log& log, std::shared_ptr<std::mutex> faceLock);
  FontPtr Open(const FontFace& face, int pixelSize);
  void Close(FontPtr& font);

  struct OpenFont {
    std::string key;
    FontPtr font;
  };
  Log& log_;
  std::shared_ptr<std::mutex> faceLock_;  // shared with the engines of other threads
  bool ready_ = false;
  std::list<OpenFont> fonts_;  // most recently used first
  std::unordered_map<std::string, std::list<OpenFont>::iterator> byKey_;
  std::vector<std::string> failed_;
  struct ResizedFace {
    FontFace face;
    FontPtr font;
    int px = 0, outlinePx = 0;
  };
  std::vector<ResizedFace> resized_;
};

}  // namespace zz
