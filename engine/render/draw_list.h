#pragma once
// What one frame draws, independent of any renderer: the world's draw pass fills it, and each
// renderer (the window's, the software one for screenshots) replays it with its own textures.
// Positions are logical screen pixels (1920x1080), origin top-left, y down, as renderers count.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/picture_library.h"
#include "engine/render/text_slots.h"
#include "engine/scene/math.h"

namespace zz {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextItem {
  std::string text;  // UTF-8
  std::string font;  // font name (see TextEngine); empty: the default
  float fontSize = 36.0f;  // logical pixels at scale 1
  float scale = 1.0f;      // the element's scale on screen
  Vec2 boxSize;            // layout box in logical pixels at scale 1
  HorizontalAlign alignH = HorizontalAlign::Left;
  VerticalAlign alignV = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // logical pixels
  TextSlot slot;  // its component's place in DrawList::textSlots; none: laid out afresh each frame
};

enum class DrawKind : uint8_t { Picture, Text };

struct DrawItem {
  DrawKind kind = DrawKind::Picture;
  PictureId picture = kNoPicture;
  bool white = false;  // silhouette of the picture in `color`
  // Drawn at a size that keeps changing, item by item (particles that grow, shrink or differ): a window
  // makes no raster of its size of the moment, it draws the first raster scaled.
  bool varies = false;
  // Picture's (or text box's) top-left, top-right, bottom-right, bottom-left on screen.
  std::array<Vec2, 4> corners{};
  // Part of the picture shown (0..1, y down); fills and flips move these.
  Vec2 uv0{0.0f, 0.0f};
  Vec2 uv1{1.0f, 1.0f};
  Color color = Color::White();
  int32_t text = -1;  // index into DrawList::texts
};

struct DrawList {
  Color background = Color::Black();
  std::vector<DrawItem> items;  // back to front
  std::vector<TextItem> texts;
  int worldItems = 0;  // items[0, worldItems) are camera-space, the rest screen-space UI
  int sceneFrame = 0;  // frames drawn since the scene loaded: 0 in its first
  TextSlots textSlots;  // kept from frame to frame, like the texts' components

  // Texts come with room for a screenful, so one shown for the first time mid-level takes no memory.
  DrawList() {
    texts.reserve(kRoomyTexts);
    spareTexts_.reserve(kRoomyTexts);
    for (size_t i = 0; i < kRoomyTexts; ++i) GiveRoom(spareTexts_.emplace_back());
  }

  void Clear() {
    items.clear();
    // Emptied texts keep their string buffers for the next frame's AddText, in the order they were
    // used: a frame that draws the same texts gives each the buffer it had, already long enough.
    for (auto t = texts.rbegin(); t != texts.rend(); ++t) spareTexts_.push_back(std::move(*t));
    texts.clear();
    worldItems = 0;
    background = Color::Black();
    textSlots.NextFrame();
  }
  // A text slot at the end of texts, reusing one from an earlier frame where it can; set every field.
  TextItem& AddText() {
    if (spareTexts_.empty()) return GiveRoom(texts.emplace_back());
    texts.push_back(std::move(spareTexts_.back()));
    spareTexts_.pop_back();
    return texts.back();
  }

 private:
  // Room for a sentence, so a text that shifts onto another's buffer (one shown or hidden before it)
  // seldom outgrows it.
  static TextItem& GiveRoom(TextItem& t) {
    t.text.reserve(256);
    t.font.reserve(32);
    return t;
  }
  static constexpr size_t kRoomyTexts = 64;
  std::vector<TextItem> spareTexts_;
};

// Axis-aligned corners of a rectangle, in DrawItem order.
inline std::array<Vec2, 4> RectCorners(float x, float y, float w, float h) {
  return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

}  // namespace zz
