/*
 * Turns data/looks.json into settings for how a level looks and builds the scenery from them.
 * LookBook::Load reads the text, Parse lays each named look over the defaults with LookReader, and
 * For hands out one finished LookInfo. BuildLook then creates the Setting object with its layers,
 * floor, dragon and day colours, plus a separate spawner for foreground pieces. While layers are
 * built, their sprites gather in one list, and the order of that list ties each sprite to its
 * colour in the eight day sets. A file that cannot be read or parsed is logged, and the built-in
 * defaults take its place.
 */
#include "scenes/level_look.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "game/world/bg_scroller.h"
#include "game/world/day_color_setter.h"
#include "game/world/dragon_bg.h"
#include "game/world/foreground_object.h"
#include "game/world/foreground_spawner.h"
#include "game/world/setting.h"
#include "engine/platform/text_file.h"

namespace zz {

namespace {

using nlohmann::json;

// Indexed by layer number, so the order must match the layer constants and kLayerNames. The same
// keys name the layers under "layers", the colours of a day and the dragon's "speedFrom".
constexpr const char* kLayerKeys[kLookLayerCount] = {"sky",        "stars",     "bigClouds", "smallClouds",
                                                     "background", "midground", "foreground"};
constexpr const char* kLayerNames[kLookLayerCount] = {"Sky",        "Stars",     "Big Clouds", "Small Clouds",
                                                      "Background", "Midground", "Foreground"};
// Ties three places together: the length a "days" list must have, the days in DefaultLook and the
// table of colour sets in BuildLook. Change them together.
constexpr int kDaySets = 8;
constexpr const char* kFallbackLook = "street";
constexpr float kPixelsPerUnit = 100.0f;
// The floor strip under the running ground: wide enough for anything between the removal edges.
constexpr Vec2 kFloorSize{80.0f, 2.5f};
// The plain ground under the strip, and the built-in picture it is made of.
constexpr Vec2 kGroundFillSize{26.0f, 1.5f};  // the widest view, and the deepest a zoom shows
constexpr const char* kWhitePicture = "<white>";
// Width and height of the white picture. At 100 pixels per unit it covers 0.08 units, so a scale
// of 12.5 makes it one unit wide.
constexpr float kWhitePixels = 8.0f;
// The spawner's area: pieces are cleared once wholly past its left edge.
constexpr Vec2 kSpawnAreaSize{36.0f, 10.0f};

// ---- built-in defaults ---------------------------------------------------------------------------

DayLook Day(std::string name, std::array<uint32_t, kLookLayerCount> rgb, float starAlpha) {
  // Only the stars take an alpha here, which is how they fade out by day and return at night.
  DayLook d;
  d.name = std::move(name);
  for (int i = 0; i < kLookLayerCount; ++i) d.tints[i] = Color::Hex(rgb[i]);
  d.tints[kStarsLayer].a = starAlpha;
  return d;
}

// The last value of each layer row is whether it is shown. Orders climb from -60 for the sky to
// -20 for the foreground, so later layers draw in front. A rise of 0 turns vertical parallax off
// in BuildLayer.
LookInfo DefaultLook() {
  LookInfo l;
  //            picture        factor  y      order  rise  scale
  l.layers[kSkyLayer] = {"sky", 0.0f, 0.0f, -60, 2.5f, 1.15f, true};
  l.layers[kStarsLayer] = {"stars", 0.03f, 2.4f, -55, 2.2f, 1.0f, true};
  l.layers[kBigCloudsLayer] = {"bigclouds", 0.08f, 2.5f, -50, 1.9f, 1.0f, true};
  l.layers[kSmallCloudsLayer] = {"smallclouds", 0.12f, 1.4f, -45, 1.6f, 1.0f, true};
  l.layers[kBackgroundLayer] = {"background", 0.25f, 0.4f, -40, 0.5f, 1.0f, true};
  l.layers[kMidgroundLayer] = {"midground", 0.5f, -0.6f, -30, 0.0f, 1.0f, true};
  l.layers[kForegroundLayer] = {"foreground", 1.0f, -3.75f, -20, 0.0f, 1.0f, true};
  // The middle frame comes twice, so the wings pass back through it and do not jump from the third
  // picture to the first.
  l.dragon.frames = {"world/common/dragon_1", "world/common/dragon_2", "world/common/dragon_3",
                     "world/common/dragon_2"};
  // Sky, stars, big clouds, small clouds, background, midground, foreground.
  l.days = {
      Day("as drawn", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, 1.0f),
      Day("morning", {0xFFE3C4, 0xFFFFFF, 0xFFE8D6, 0xFFEBDD, 0xF2E6DA, 0xFFF1E6, 0xFFF6EE}, 0.25f),
      Day("noon", {0xE4F3FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xF0F6FF, 0xFFFFFF, 0xFFFFFF}, 0.0f),
      Day("afternoon", {0xFFE9B0, 0xFFFFFF, 0xFFF0C8, 0xFFF0C8, 0xF5E7C4, 0xFFF3D6, 0xFFF7E0}, 0.0f),
      Day("dusk", {0xFFB08A, 0xFFFFFF, 0xFFB8A0, 0xFFB8A0, 0xE0A8A0, 0xF2C4B4, 0xF7D6C8}, 0.4f),
      Day("evening", {0xC58AD8, 0xFFFFFF, 0xD8A8E0, 0xD8A8E0, 0xA888B8, 0xC8A8CC, 0xD8C0D8}, 0.7f),
      Day("night", {0x5468B8, 0xFFFFFF, 0x8090C8, 0x8090C8, 0x6A78A8, 0x8C96C0, 0xA0A8CC}, 1.0f),
      Day("late night", {0x3A4890, 0xFFFFFF, 0x6070A8, 0x6070A8, 0x505C90, 0x7078A8, 0x8890B8}, 1.0f),
  };
  return l;
}

// ---- reading looks.json --------------------------------------------------------------------------

// Reads fields onto a look, naming the first that is wrong as "where.field".
class LookReader {
 public:
  // Keeps a reference to the caller's string, which must outlive the reader.
  explicit LookReader(std::string& problem) : problem_(problem) {}

  // Fields missing from the JSON leave l as it was, so the caller fills l with its defaults first.
  // The chain stops at the first wrong field, and l may then be partly changed; Parse drops the
  // whole book in that case.
  bool Look(const json& j, const std::string& where, LookInfo& l) {
    if (!j.is_object()) return Fail(where, "must be an object");
    return Text(j, where, "folder", l.folder) && Bool(j, where, "underwater", l.underwater) &&
           Number(j, where, "groundLine", l.groundLine, -100.0f, 100.0f) &&
           Number(j, where, "tileWidth", l.tileWidth, 0.01f, 1000.0f) && Int(j, where, "copies", l.copies, 1, 6) &&
           Number(j, where, "maxCameraChange", l.maxCameraChange, -100.0f, 100.0f) &&
           Int(j, where, "sortingLayer", l.sortingLayer, -1000, 1000) && GroundFill(j, where, l) &&
           Number(j, where, "groundFillTop", l.groundFillTop, -100.0f, 100.0f) && Layers(j, where, l) && Spawn(j, where, l) &&
           Props(j, where, l) && Dragon(j, where, l.dragon) && Days(j, where, l);
  }

 private:
  // Returns false in every case, so a check can record its message and leave in one statement.
  bool Fail(const std::string& where, const std::string& why) {
    problem_ = where + " " + why;
    return false;
  }
  static std::string At(const std::string& where, const char* key) { return where + "." + key; }

  bool Number(const json& j, const std::string& where, const char* key, float& out, float lo, float hi) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_number()) return Fail(At(where, key), "must be a number");
    double d = v.get<double>();
    // Tested as a double, before the value is narrowed to float. A field that is absent has
    // already passed, but one that is present as null fails the type check above.
    if (!std::isfinite(d) || d < lo || d > hi) {
      std::ostringstream s;
      s << "must be a number from " << lo << " to " << hi;
      return Fail(At(where, key), s.str());
    }
    out = static_cast<float>(d);
    return true;
  }
  bool Int(const json& j, const std::string& where, const char* key, int& out, int lo, int hi) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    // A number written as 3.0 is stored as a float and refused. The range is tested as long long,
    // so 5000000000 is reported and not squeezed into an int.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return Fail(At(where, key), "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<int>(v.get<long long>());
    return true;
  }
  bool Bool(const json& j, const std::string& where, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(At(where, key), "must be true or false");
    out = j[key].get<bool>();
    return true;
  }
  bool Text(const json& j, const std::string& where, const char* key, std::string& out) {
    if (!j.contains(key)) return true;
    // An empty text is an error, so a look cannot drop an inherited picture by blanking its name;
    // "shown" is the way to leave a layer out.
    if (!j[key].is_string() || j[key].get<std::string>().empty()) return Fail(At(where, key), "must be a text");
    out = j[key].get<std::string>();
    return true;
  }
  // [a, b], with a <= b when ordered.
  bool Range(const json& j, const std::string& where, const char* key, Vec2& out, float lo, float hi,
             bool ordered = true) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail(At(where, key), "must be two numbers [from, to]");
    double a = v[0].get<double>(), b = v[1].get<double>();
    // With ordered set, [5, 2] is refused. Prop sizes pass false, because width and height have no
    // order between them, and [300, 120] is fine there.
    if (!std::isfinite(a) || !std::isfinite(b) || (ordered && a > b) || std::min(a, b) < lo || std::max(a, b) > hi) {
      std::ostringstream s;
      s << "must be two numbers from " << lo << " to " << hi << (ordered ? ", the first no larger" : "");
      return Fail(At(where, key), s.str());
    }
    out = {static_cast<float>(a), static_cast<float>(b)};
    return true;
  }
  bool Colour(const json& v, const std::string& where, Color& out) {
    // "#RRGGBB" or "#RRGGBBAA".
    if (!v.is_string()) return Fail(where, "must be a colour text \"#RRGGBB\" or \"#RRGGBBAA\"");
    std::string s = v.get<std::string>();
    // Checks every character after the '#' before the conversion, since std::stoul throws on text
    // without digits and stops quietly at the first odd character. Eight hex digits at most also
    // keep the value within 32 bits.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) return Fail(where, "must be a colour text \"#RRGGBB\" or \"#RRGGBBAA\"");
    uint32_t n = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    // With nine characters the last two digits are alpha: "#FF800080" gives n >> 8 = 0xFF8000 as
    // the colour and 0x80 / 255, about 0.5, as the alpha.
    out = s.size() == 7 ? Color::Hex(n) : Color::Hex(n >> 8, static_cast<float>(n & 0xFF) / 255.0f);
    return true;
  }
  bool GroundFill(const json& j, const std::string& where, LookInfo& l) {
    return !j.contains("groundFill") || Colour(j["groundFill"], At(where, "groundFill"), l.groundFill);
  }
  // Merges field by field into the layers already in l, so a look that gives only "y" for its
  // stars keeps the inherited picture, factor and order.
  bool Layers(const json& j, const std::string& where, LookInfo& l) {
    if (!j.contains("layers")) return true;
    const json& ls = j["layers"];
    std::string at = At(where, "layers");
    if (!ls.is_object()) return Fail(at, "must be an object");
    for (auto it = ls.begin(); it != ls.end(); ++it) {
      int index = -1;
      for (int i = 0; i < kLookLayerCount; ++i)
        if (it.key() == kLayerKeys[i]) index = i;
      // A misspelt layer name stops the load, whereas an unknown field elsewhere in a look is
      // passed over without a message.
      if (index < 0) return Fail(at + "." + it.key(), "is not a layer (sky, stars, bigClouds, smallClouds, background, midground, foreground)");
      std::string lw = at + "." + it.key();
      const json& v = it.value();
      if (!v.is_object()) return Fail(lw, "must be an object");
      LayerLook& layer = l.layers[index];
      if (!(Text(v, lw, "picture", layer.picture) && Number(v, lw, "factor", layer.factor, -100.0f, 100.0f) &&
            Number(v, lw, "y", layer.y, -100.0f, 100.0f) && Int(v, lw, "order", layer.order, -1000, 1000) &&
            Number(v, lw, "rise", layer.rise, -100.0f, 100.0f) && Number(v, lw, "scale", layer.scale, 0.01f, 100.0f) &&
            Bool(v, lw, "shown", layer.shown)))
        return false;
    }
    return true;
  }
  bool Spawn(const json& j, const std::string& where, LookInfo& l) {
    if (!j.contains("spawn")) return true;
    const json& s = j["spawn"];
    std::string at = At(where, "spawn");
    if (!s.is_object()) return Fail(at, "must be an object");
    return Number(s, at, "interval", l.spawnInterval, 0.1f, 600.0f) &&
           Number(s, at, "range", l.spawnRange, 0.0f, 600.0f) && Number(s, at, "x", l.spawnX, -100.0f, 100.0f) &&
           Int(s, at, "order", l.propOrder, -1000, 1000);
  }
  // The list replaces the inherited props as a whole and is not merged with them. An empty list is
  // accepted and leaves the look without props.
  bool Props(const json& j, const std::string& where, LookInfo& l) {
    if (!j.contains("props")) return true;
    const json& ps = j["props"];
    std::string at = At(where, "props");
    if (!ps.is_array()) return Fail(at, "must be a list");
    std::vector<PropLook> props;
    for (size_t i = 0; i < ps.size(); ++i) {
      std::string pw = at + "[" + std::to_string(i) + "]";
      const json& p = ps[i];
      if (!p.is_object()) return Fail(pw, "must be an object");
      PropLook prop;
      // Text and Range accept an absent field because it normally has an inherited value. A new
      // prop inherits nothing, so these two fields are demanded here first.
      if (!p.contains("picture")) return Fail(pw + ".picture", "is missing");
      if (!p.contains("size")) return Fail(pw + ".size", "is missing");
      if (!(Text(p, pw, "picture", prop.picture) && Range(p, pw, "size", prop.size, 1.0f, 10000.0f, false) &&
            Number(p, pw, "sink", prop.sink, -10.0f, 10.0f)))
        return false;
      props.push_back(std::move(prop));
    }
    // Reached only when every entry was good, so a bad entry leaves the earlier list in place.
    l.props = std::move(props);
    return true;
  }
  bool Dragon(const json& j, const std::string& where, DragonLook& d) {
    if (!j.contains("dragon")) return true;
    const json& v = j["dragon"];
    std::string at = At(where, "dragon");
    if (!v.is_object()) return Fail(at, "must be an object");
    if (v.contains("speedFrom")) {
      const json& s = v["speedFrom"];
      int index = -1;
      // Starts at the stars and so leaves out the sky, which has a single tile and is not handed
      // to Setting. A value that is not a text never matches, so index stays -1 and the same
      // message covers it.
      for (int i = kStarsLayer; i < kLookLayerCount; ++i)
        if (s.is_string() && s.get<std::string>() == kLayerKeys[i]) index = i;
      if (index < 0) return Fail(at + ".speedFrom", "must name a scrolling layer");
      d.speedFrom = static_cast<LookLayer>(index);
    }
    // The frames replace the inherited ones as a whole, and the list may not be empty.
    if (v.contains("frames")) {
      const json& f = v["frames"];
      if (!f.is_array() || f.empty()) return Fail(at + ".frames", "must be a list of picture names");
      std::vector<std::string> frames;
      for (const json& name : f) {
        if (!name.is_string() || name.get<std::string>().empty())
          return Fail(at + ".frames", "must be a list of picture names");
        frames.push_back(name.get<std::string>());
      }
      d.frames = std::move(frames);
    }
    return Bool(v, at, "shown", d.shown) && Number(v, at, "y", d.y, -100.0f, 100.0f) &&
           Number(v, at, "scale", d.scale, 0.01f, 100.0f) && Range(v, at, "xRange", d.xRange, -1000.0f, 1000.0f) &&
           Range(v, at, "wait", d.wait, 0.0f, 3600.0f) && Number(v, at, "rate", d.rate, 0.1f, 120.0f) &&
           Int(v, at, "order", d.order, -1000, 1000);
  }
  // Needs all eight days and replaces the inherited ones. There is no way to change a single day
  // and keep the other seven.
  bool Days(const json& j, const std::string& where, LookInfo& l) {
    if (!j.contains("days")) return true;
    const json& ds = j["days"];
    std::string at = At(where, "days");
    if (!ds.is_array() || ds.size() != kDaySets) return Fail(at, "must be a list of " + std::to_string(kDaySets) + " days");
    std::vector<DayLook> days;
    for (size_t i = 0; i < ds.size(); ++i) {
      std::string dw = at + "[" + std::to_string(i) + "]";
      const json& d = ds[i];
      if (!d.is_object()) return Fail(dw, "must be an object");
      DayLook day;
      // A colour that a day leaves out is white, meaning no tint; it does not fall back to the
      // tint that the defaults had for that day.
      day.tints.fill(Color::White());
      if (!Text(d, dw, "name", day.name)) return false;
      for (int k = 0; k < kLookLayerCount; ++k)
        if (d.contains(kLayerKeys[k]) && !Colour(d[kLayerKeys[k]], dw + "." + kLayerKeys[k], day.tints[k])) return false;
      days.push_back(std::move(day));
    }
    l.days = std::move(days);
    return true;
  }

  std::string& problem_;
};

// ---- building ------------------------------------------------------------------------------------

std::string Picture(const LookInfo& look, const std::string& file) { return "world/" + look.folder + "/" + file; }

// Multiplies channel by channel, alpha included, so white changes nothing and an alpha of 0 on
// either side hides the result.
Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Ref<Sprite> AddSprite(ObjectRef o, std::string picture, int layer, int order) {
  auto s = o->AddComponent<Sprite>();
  s->picture = std::move(picture);
  s->sortingLayer = layer;
  s->sortingOrder = order;
  return s;
}

// A picture the time of day tints: its layer's tint times its own colour.
struct Tinted {
  Ref<Sprite> sprite;
  // Index into DayLook::tints. The fill below the ground has no layer of its own and uses the
  // foreground's.
  int layer;
  // White for layer tiles, so they take the day's tint as it is; the look's groundFill colour for
  // the fill.
  Color base;
};

// A layer object with its tile copies side by side, placed so that however far it has slid within a
// tile, the copies cover (copies - 1) / 2 tiles either side of the middle.
ObjectRef BuildLayer(World& world, ObjectRef parent, const LookInfo& look, int index, std::vector<Tinted>& tinted) {
  const LayerLook& l = look.layers[index];
  ObjectRef layer = world.CreateObject(kLayerNames[index], parent);
  layer->SetLocalPosition({0.0f, l.y});
  auto scroller = layer->AddComponent<BG_Scroller>();
  // Must equal the spacing of the tiles below, scale included, or the copies and the scroller
  // would disagree on where a tile ends.
  scroller->tileSizeZ = look.tileWidth * l.scale;
  scroller->verticalParallax = l.rise != 0.0f;
  scroller->verticalChange = l.rise;
  scroller->maxCameraChange = look.maxCameraChange;
  int copies = index == kSkyLayer ? 1 : look.copies;
  // Three copies give first = -0.5 and tiles at -0.5, 0.5 and 1.5 widths; two give 0 and 1. The
  // row sits half a tile to the right of centre, which leaves the spare part on that side. A
  // single copy stays in the middle.
  float first = copies >= 2 ? -0.5f * static_cast<float>(copies - 2) : 0.0f;
  for (int i = 0; i < copies; ++i) {
    ObjectRef tile = world.CreateObject(std::string(kLayerNames[index]) + " " + std::to_string(i + 1), layer);
    tile->SetLocalPosition({(first + static_cast<float>(i)) * look.tileWidth * l.scale, 0.0f});
    tile->SetLocalScale({l.scale, l.scale});
    // Each tile is listed on its own, so a layer with three copies takes three places in every day
    // set.
    tinted.push_back({AddSprite(tile, Picture(look, l.picture), look.sortingLayer, l.order), index, Color::White()});
  }
  return layer;
}

// speedLayer is null when the layer named by speedFrom is not shown; the dragon is still built,
// and its bgScroller is left unset.
void BuildDragon(World& world, ObjectRef parent, const LookInfo& look, ObjectRef speedLayer) {
  const DragonLook& d = look.dragon;
  ObjectRef dragon = world.CreateObject("Dragon", parent);
  // Starts at the upper end of xRange, the right-hand one, since Range refuses a pair whose first
  // number is larger.
  dragon->SetLocalPosition({d.xRange.y, d.y});
  dragon->SetLocalScale({d.scale, d.scale});
  // Frame names are used as they stand, without the look's folder in front, so looks can share the
  // pictures in world/common. The check for an empty list matters because front() on an empty
  // vector is undefined.
  auto sprite = AddSprite(dragon, d.frames.empty() ? "" : d.frames.front(), look.sortingLayer, d.order);
  sprite->visible = false;
  if (!d.frames.empty()) {
    AnimationSet flap;
    flap.name = "world/dragon";
    flap.AddState("Fly", d.frames, d.rate, true);
    dragon->AddComponent<Animator>()->SetSet(flap);
  }
  auto fly = dragon->AddComponent<DragonBG>();
  fly->timeSpawnRange = d.wait;
  fly->xRange = d.xRange;
  fly->sprite = sprite;
  if (speedLayer) fly->bgScroller = speedLayer->GetComponent<BG_Scroller>();
}

}  // namespace

// ---- the book ------------------------------------------------------------------------------------

LookBook LookBook::BuiltIn() {
  LookBook b;
  b.defaults_ = DefaultLook();
  return b;
}

// Writes out only after the whole file has been read without a problem, so on failure the caller's
// book is untouched and error names the file and the field. One bad look rejects the whole file.
bool LookBook::Parse(const std::string& text, const std::string& fileName, LookBook& out, std::string& error) {
  // The false turns exceptions off; broken text then comes back as a discarded value, which the
  // next check catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = fileName + ": must hold an object with \"defaults\" and \"looks\"";
    return false;
  }
  LookBook book = BuiltIn();
  std::string problem;
  LookReader reader(problem);
  // Has to run before the looks are read, because each of them starts as a copy of defaults_.
  if (root.contains("defaults") && !reader.Look(root["defaults"], "defaults", book.defaults_)) {
    error = fileName + ": " + problem;
    return false;
  }
  if (root.contains("looks")) {
    const json& looks = root["looks"];
    if (!looks.is_object()) {
      error = fileName + ": looks must be an object of looks by name";
      return false;
    }
    for (auto it = looks.begin(); it != looks.end(); ++it) {
      LookInfo l = book.defaults_;
      // Set before the fields are read, so the look's name is its folder unless it has a "folder"
      // field of its own. This also overrides any folder given in the defaults.
      l.folder = it.key();
      if (!reader.Look(it.value(), "looks." + it.key(), l)) {
        error = fileName + ": " + problem;
        return false;
      }
      book.looks_[it.key()] = std::move(l);
    }
  }
  out = std::move(book);
  return true;
}

// Gives a usable book in every case. A missing file and a bad one both end in a logged error and
// the built-in defaults.
LookBook LookBook::Load(World& world) {
  const std::string path = world.ContentPath("data/looks.json");
  LookBook book = BuiltIn();
  std::string error;
  if (std::optional<std::string> text = ReadTextFile(path); !text) {
    error = path + ": cannot be read";
  } else if (Parse(*text, path, book, error)) {
    return book;
  }
  world.log().Error(error + "; the levels use the built-in looks");
  return BuiltIn();
}

LookInfo LookBook::For(const std::string& look) const {
  auto it = looks_.find(look);
  if (it != looks_.end()) return it->second;
  // An unknown name is no error here: "forest" gives the defaults with pictures from world/forest.
  // BuildLook gets a copy, so changing it does not touch the book.
  LookInfo l = defaults_;
  l.folder = look;
  return l;
}

// ---- building ------------------------------------------------------------------------------------

std::vector<Prefab> ForegroundTemplates(const LookInfo& look) {
  std::vector<Prefab> out;
  for (const PropLook& p : look.props) {
    // Prop sizes are given in picture pixels: 250 by 120 becomes 2.5 by 1.2 units. With spawnX at
    // 14 the centre lands at 15.25 and the left edge at 14.
    Vec2 size = p.size / kPixelsPerUnit;
    Prefab t;
    t.name = p.picture;
    // Its left edge starts just past the spawn line, its foot on the ground.
    t.pose.position = {look.spawnX + size.x * 0.5f, look.groundLine - p.sink};
    // Captures copies of the picture name, size, layer and order, not the look, so a template can
    // still build pieces after the LookInfo is gone.
    t.build = [picture = Picture(look, p.picture), size, layer = look.sortingLayer,
               order = look.propOrder](GameObject& root) {
      root.SetTag("Foreground");
      auto s = AddSprite(root.self(), picture, layer, order);
      // The pivot is at the bottom centre, so the position is the foot of the piece and a positive
      // sink lowers it below the ground line.
      s->pivot = {0.5f, 0.0f};
      root.AddComponent<ForegroundObject>();
      auto box = root.AddComponent<BoxCollider2D>();
      box->SetTrigger(true);
      box->SetSize(size);
      // Lifts the box by half its height, so it covers the picture that stands up from the foot.
      box->SetOffset({0.0f, size.y * 0.5f});
      // The spawner's area in BuildLook uses the same bits for category and mask. Change both
      // places together, or the area and the pieces may stop meeting.
      box->SetCategoryBits(ForegroundSpawner::kPieceLayer);
      box->SetMaskBits(ForegroundSpawner::kPieceLayer);
    };
    out.push_back(std::move(t));
  }
  return out;
}

LevelLook BuildLook(World& world, const LookInfo& look) {
  LevelLook out;
  ObjectRef root = world.CreateObject("Setting");
  root->SetTag("Setting");
  auto setting = root->AddComponent<Setting>();
  setting->underwater = look.underwater;
  out.setting = setting;

  std::vector<Tinted> tinted;
  // A layer that is not shown stays a null reference here, and it is passed on as such to Setting
  // and to the dragon.
  ObjectRef layers[kLookLayerCount];
  for (int i = 0; i < kLookLayerCount; ++i)
    if (look.layers[i].shown) layers[i] = BuildLayer(world, root, look, i, tinted);

  setting->stars = layers[kStarsLayer];
  setting->bigClouds = layers[kBigCloudsLayer];
  setting->smallClouds = layers[kSmallCloudsLayer];
  setting->background = layers[kBackgroundLayer];
  setting->midground = layers[kMidgroundLayer];
  setting->foreground = layers[kForegroundLayer];
  setting->starModifier = look.layers[kStarsLayer].factor;
  setting->bigCloudModifier = look.layers[kBigCloudsLayer].factor;
  setting->smallCloudModifier = look.layers[kSmallCloudsLayer].factor;
  setting->backgroundModifier = look.layers[kBackgroundLayer].factor;
  setting->midgroundModifier = look.layers[kMidgroundLayer].factor;
  setting->foregroundModifier = look.layers[kForegroundLayer].factor;
  // The tag goes on the moving foreground layer, and is not set at all when that layer is hidden.
  // The floor below is built either way.
  if (ObjectRef ground = layers[kForegroundLayer]) ground->SetTag("Runspace");

  // The ground stands still for physics: the strip's top is the line everything runs on.
  ObjectRef floor = world.CreateObject("Floor", root);
  floor->SetTag("Floor");
  // The box is centred on its object, so it is lowered by half its height: a ground line of -3
  // puts the centre at -4.25 and the top at -3.
  floor->SetLocalPosition({0.0f, look.groundLine - kFloorSize.y * 0.5f});
  floor->AddComponent<BoxCollider2D>()->SetSize(kFloorSize);

  // An alpha of 0 means the look wants no fill, and no object is made.
  if (look.groundFill.a > 0.0f) {
    ObjectRef fill = world.CreateObject("Below Ground", root);
    fill->SetLocalPosition({0.0f, look.groundFillTop});
    // The factor 12.5 turns units into scale: 26 becomes 325, and 8 pixels times 325 at 100 pixels
    // per unit is 26 units again.
    fill->SetLocalScale(Vec2::Scale(kGroundFillSize, {kPixelsPerUnit / kWhitePixels, kPixelsPerUnit / kWhitePixels}));
    // One order below the foreground, so the ground strip covers the fill where they overlap. The
    // top-centre pivot makes the fill hang down from groundFillTop.
    auto s = AddSprite(fill, kWhitePicture, look.sortingLayer, look.layers[kForegroundLayer].order - 1);
    s->pivot = {0.5f, 1.0f};
    s->color = look.groundFill;
    // Tinted like the foreground, so the fill changes with the ground strip through the day.
    tinted.push_back({s, kForegroundLayer, look.groundFill});
  }

  if (look.dragon.shown) BuildDragon(world, root, look, layers[look.dragon.speedFrom]);

  auto days = root->AddComponent<DayColorSetter>();
  // Has to come after the last addition to tinted. The colour sets below are filled in the same
  // order, so entry i of every set belongs to sprite i. The dragon is not in the list and gets no
  // day colour.
  for (const Tinted& t : tinted) days->sprites.push_back(t.sprite);
  // Maps the position in look.days to the named members: the first day, "as drawn" in the
  // defaults, fills day1ColorSet.
  std::vector<Color>* sets[kDaySets] = {&days->day1ColorSet, &days->day2ColorSet, &days->day3ColorSet,
                                        &days->day4ColorSet, &days->day5ColorSet, &days->day6ColorSet,
                                        &days->day7ColorSet, &days->day8ColorSet};
  // The second bound covers a look with fewer than eight days; the sets left over then stay as
  // they are.
  for (int d = 0; d < kDaySets && d < static_cast<int>(look.days.size()); ++d)
    for (const Tinted& t : tinted)
      sets[d]->push_back(Tint(t.base, look.days[static_cast<size_t>(d)].tints[static_cast<size_t>(t.layer)]));
  out.dayColors = days;

  // Created without a parent, so unlike the layers, floor and dragon it does not hang under
  // Setting.
  ObjectRef spawnerObject = world.CreateObject("Foreground Spawner");
  // The area is 10 high and centred 2 above the ground line, so it reaches from 3 below the line
  // to 7 above it, and 18 to either side.
  spawnerObject->SetLocalPosition({0.0f, look.groundLine + 2.0f});
  auto area = spawnerObject->AddComponent<BoxCollider2D>();
  area->SetTrigger(true);
  area->SetSize(kSpawnAreaSize);
  area->SetCategoryBits(ForegroundSpawner::kPieceLayer);
  area->SetMaskBits(ForegroundSpawner::kPieceLayer);
  auto spawner = spawnerObject->AddComponent<ForegroundSpawner>();
  spawner->ogSpawnTimer = look.spawnInterval;
  spawner->spawnRange = look.spawnRange;
  spawner->possibleObjects = ForegroundTemplates(look);
  out.spawner = spawner;
  return out;
}

LevelLook BuildLevelLook(World& world, const LevelInfo& level) {
  // Read again for each level built, so an edited looks.json takes effect the next time a level is
  // built.
  const LookBook book = LookBook::Load(world);
  // With the built-in book every look is its own folder over the defaults.
  if (book.empty() || book.Has(level.look)) return BuildLook(world, book.For(level.look));
  // Reached only when the file holds looks but not this one. The fallback need not be listed
  // either, since For then builds it from the defaults with its own folder.
  world.log().Warning("level " + std::to_string(level.levelIndex) + ": no look '" + level.look + "' in data/looks.json; built as '" +
                      kFallbackLook + "'");
  return BuildLook(world, book.For(kFallbackLook));
}

}  // namespace zz
