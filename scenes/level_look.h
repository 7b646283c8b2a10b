#pragma once
// The scrolling world of a level run, built for the level's look: the sky, six tiling layers on a
// Setting, the running ground with its floor, the foreground pieces and their spawner, the background
// dragon and the time-of-day tints. Every value comes from data/looks.json over built-in defaults.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "game/run/level_catalogue.h"

namespace zz {

class Setting;
class ForegroundSpawner;
class DayColorSetter;

// The pictures of a look, back to front.
enum LookLayer { kSkyLayer, kStarsLayer, kBigCloudsLayer, kSmallCloudsLayer, kBackgroundLayer, kMidgroundLayer,
                 kForegroundLayer, kLookLayerCount };

struct LayerLook {
  std::string picture;  // file in the look's folder, without extension
  float factor = 0.0f;  // share of the level speed
  float y = 0.0f;       // centre height
  int order = 0;        // drawing order
  float rise = 0.0f;    // height gained as the camera rises by its whole range
  float scale = 1.0f;
  bool shown = true;
};

struct PropLook {
  std::string picture;
  Vec2 size{100.0f, 100.0f};  // picture size in pixels
  float sink = 0.0f;          // how far its foot sits below the ground line
};

struct DragonLook {
  bool shown = true;
  LookLayer speedFrom = kMidgroundLayer;  // the layer whose speed it flies at
  float y = 2.4f;
  float scale = 0.5f;
  Vec2 xRange{-15.0f, 15.0f};
  Vec2 wait{5.0f, 12.0f};
  std::vector<std::string> frames;
  float rate = 8.0f;
  int order = -42;
};

struct DayLook {
  std::string name;
  std::array<Color, kLookLayerCount> tints{};  // per layer
};

struct LookInfo {
  std::string folder;  // under assets/sprites/world/
  bool underwater = false;
  float groundLine = -3.1f;
  float tileWidth = 24.0f;
  int copies = 3;  // tile copies side by side in each scrolling layer
  float maxCameraChange = 2.5f;
  int sortingLayer = -10;
  // Plain ground under the ground strip, so a zoomed-out camera never sees past its bottom (the
  // strip's bottom colour; clear for none), from this height down.
  Color groundFill = Color::Clear();
  float groundFillTop = -5.35f;
  std::array<LayerLook, kLookLayerCount> layers;
  std::vector<PropLook> props;
  float spawnInterval = 4.0f;
  float spawnRange = 2.0f;
  float spawnX = 12.0f;  // left edge of a new piece
  int propOrder = -15;
  DragonLook dragon;
  std::vector<DayLook> days;  // eight: the first is the level as drawn
};

// Every look: the defaults and the looks that differ from them.
class LookBook {
 public:
  static LookBook BuiltIn();
  // False with a message naming the file, the look and the field; `out` is left as it was.
  static bool Parse(const std::string& text, const std::string& fileName, LookBook& out, std::string& error);
  // data/looks.json of the world's content, or, with a clear message in the log, the built-in book.
  static LookBook Load(World& world);

  // A look by name; an unknown name gets the defaults with its own folder.
  LookInfo For(const std::string& look) const;
  const LookInfo& defaults() const { return defaults_; }
  bool Has(const std::string& look) const { return looks_.count(look) != 0; }
  bool empty() const { return looks_.empty(); }

 private:
  LookInfo defaults_;
  std::map<std::string, LookInfo> looks_;
};

struct LevelLook {
  Ref<Setting> setting;
  Ref<ForegroundSpawner> spawner;
  Ref<DayColorSetter> dayColors;
};

// The templates of a look's foreground pieces, each placed where its copies appear.
std::vector<Prefab> ForegroundTemplates(const LookInfo& look);
LevelLook BuildLook(World& world, const LookInfo& look);
// The look of a level; the level run takes the setting by its tag and gives it the level speed. A look
// the book does not describe is built as the street, with a warning.
LevelLook BuildLevelLook(World& world, const LevelInfo& level);

}  // namespace zz
