/*
 * Turns the catalogue's JSON text into checked templates and casts. Schema() holds the keys,
 * ranges and defaults of each kind; ReadKindFields checks rows against it and Num() takes its
 * fallback from it. Parse goes through the templates first, then the items they carry, then the
 * casts, since the later steps look names up in what the earlier ones gathered. It stops at the
 * first problem and fills local lists that reach the result only at the end, so a refused file
 * leaves the caller's catalogue as it was.
 */
#include "game/enemies/enemy_catalogue.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/platform/text_file.h"
#include "game/enemies/roster_links.h"
#include "game/run/json_row_reader.h"

namespace zz {

using nlohmann::json;

namespace {

// Number, Whole and Flag values end up together as floats in the template's numbers map; Point and
// Text have maps of their own.
enum class FieldType { Number, Whole, Flag, Point, Text };

// For a point only hi counts: it is the limit on either side of zero for both axes. Flags and
// texts do not use the range.
struct FieldSpec {
  const char* name;
  FieldType type;
  float lo = 0.0f, hi = 0.0f;
  float fallback = 0.0f;  // numbers; points fall back to (0, 0)
  bool required = false;
};

FieldSpec Num(const char* n, float lo, float hi, float def) { return {n, FieldType::Number, lo, hi, def, false}; }
FieldSpec NumReq(const char* n, float lo, float hi) { return {n, FieldType::Number, lo, hi, 0.0f, true}; }
FieldSpec Whole(const char* n, int lo, int hi, int def) {
  return {n, FieldType::Whole, float(lo), float(hi), float(def), false};
}
FieldSpec Flag(const char* n) { return {n, FieldType::Flag}; }
FieldSpec Pt(const char* n, bool req = false) { return {n, FieldType::Point, -50.0f, 50.0f, 0.0f, req}; }
// A push rather than a place: forces run larger than the world is wide.
FieldSpec Force(const char* n) { return {n, FieldType::Point, -5000.0f, 5000.0f, 0.0f, false}; }
FieldSpec Txt(const char* n) { return {n, FieldType::Text, 0, 0, 0, true}; }

constexpr float kFactorMax = 10.0f;
constexpr int kSlotMax = 255;

// Each kind's own fields, with the ranges a row must keep to and the defaults for those it leaves out.
const std::map<std::string, std::vector<FieldSpec>>& Schema() {
  // Built on the first call and constant afterwards, so the pointers SpecOf hands out stay valid.
  // A new field needs an entry here before a row may use it.
  static const std::map<std::string, std::vector<FieldSpec>> schema = {
      {"SkyRat",
       {Num("speedModifier", 0.05f, kFactorMax, 0.375f), NumReq("dropX", -25.0f, 25.0f), Force("dropForce"),
        Num("gameOverSpeed", -40.0f, 40.0f, 4.0f), Flag("rightSide"), Flag("tutorial"), Num("tutorialX", -25, 25, 0),
        Flag("playSoundOnDrop"), Whole("sound", -1, kSlotMax, -1), Flag("pidgeon"), Txt("item")}},
      {"Bomb", {Flag("mine"), Flag("ignoresGround"), Whole("totalHits", 0, 9, 0), Flag("tutorial")}},
      {"MopedEnemy",
       {Pt("enterDestination", true), Pt("exitDestination", true), Num("enterFactor", 0.05f, kFactorMax, 1.0f),
        Num("exitFactor", 0.05f, kFactorMax, 1.0f), Force("bombForce"), Txt("item")}},
      {"SwordSamurai",
       {Flag("barb"), Num("startPercent", 0, 1, 0.3f), Num("endPercent", 0, 1, 0.7f),
        Num("detectWidth", 0.1f, 20.0f, 3.5f)}},
      {"Jumpserker",
       {Num("moveFactor", 0.05f, kFactorMax, 1.2f), Whole("screamDistance", 0, 50, 5), Pt("dustOffset"),
        Num("landY", -10.0f, 10.0f, -2.75f), Num("detectWidth", 0.1f, 20.0f, 3.0f)}},
      {"Barrel", {Flag("bouncing"), Num("bounceHeight", 0, 10, 1.5f), Num("bounceFactor", 0, kFactorMax, 0.5f)}},
      {"Wave",
       {Num("gameOverSpeed", -40, 40, -3.0f), Num("maxYChange", 0, 10, 2.4f), Num("timeToMax", 0.01f, 30, 1.5f),
        Num("maxYScaleMiddle", 0.1f, 20, 2.0f)}},
      {"Raft",
       {Pt("enterPos", true), Pt("exitPos", true), Num("enterFactor", 0.05f, kFactorMax, 1.0f),
        Num("exitFactor", 0.05f, kFactorMax, 1.0f), Num("cannonDelay", -10, 10, -0.5f), Num("ballSpeed", 0.1f, 50, 8),
        Num("ballRotation", -90, 90, 0)}},
      {"JetSki",
       {Pt("leftStop"), Pt("revStop"), Num("stopFactor", 0.05f, kFactorMax, 1.0f),
        Num("revFactor", 0.05f, kFactorMax, 0.3f), Num("attackFactor", 0.05f, kFactorMax, 2.0f), Flag("horse"),
        Flag("instant"), Whole("sound", -1, kSlotMax, -1)}},
      {"Falcon",
       {Pt("enterPos", true), Pt("exitPos", true), Num("pauseTime", 0, 10, 0.5f),
        Num("enterFactor", 0.05f, kFactorMax, 1.0f), Num("attackFactor", 0.05f, kFactorMax, 2.0f),
        Num("exitFactor", 0.05f, kFactorMax, 1.5f)}},
      {"FoodTruck",
       {Pt("targetDestination1", true), Pt("targetDestination2", true), Pt("deathDestination", true),
        Pt("gameOverDestination", true), Num("moveSpeed", 0.1f, 30, 2.0f), Num("postDeathTime", 0, 30, 2.5f),
        Num("explosionTime", 0.02f, 10, 0.3f), Num("shotTime", 0.2f, 20, 1.6f), Txt("item")}},
  };
  return schema;
}

// Null covers both an unknown kind and a key the kind does not have: ReadKindFields refuses the
// row for it, while Num() answers 0.
const FieldSpec* SpecOf(const std::string& kind, const std::string& key) {
  auto it = Schema().find(kind);
  if (it == Schema().end()) return nullptr;
  for (const FieldSpec& f : it->second)
    if (key == f.name) return &f;
  return nullptr;
}

// Accepts exactly '#' and six hex digits in either case; a short form such as "#fff" gives
// nothing.
std::optional<Color> ParseHex(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits, so "#ff8000" ends as 0xFF8000, with the
    // first pair on top.
    v = v * 16 + static_cast<unsigned>(d);
  }
  return Color::Hex(v);
}

bool ReadPoint(const json& row, const char* name, Vec2& out, std::string& field, std::string& problem,
               float limit = 50.0f) {
  // Set before the checks, so each failure below only has to supply the problem.
  field = name;
  const json& v = row[name];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    problem = "must be a pair of numbers [x, y]";
    return false;
  }
  double x = v[0].get<double>(), y = v[1].get<double>();
  // Compared as doubles, before narrowing to float, and written as a negated in-range test so that
  // a NaN would be refused too. The limit itself is allowed.
  if (!(std::abs(x) <= limit && std::abs(y) <= limit)) {
    problem = "must be within " + std::to_string(static_cast<int>(limit)) + " of 0 on both axes";
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// The kind's fields of one row; false with the field and the problem.
bool ReadKindFields(const json& row, EnemyTemplateInfo& t, std::string& field, std::string& problem) {
  // Parse reads these itself, except "comment", which is let through for notes and not stored. Any
  // other key must be in the kind's schema, so a misspelt optional field is refused instead of
  // quietly giving way to its default.
  static const std::set<std::string> common = {"name", "kind", "art", "at", "tint", "scale", "comment"};
  for (auto it = row.begin(); it != row.end(); ++it)
    if (!common.count(it.key()) && !SpecOf(t.kind, it.key())) {
      field = it.key();
      problem = "is not a field of " + t.kind;
      return false;
    }
  JsonRowReader r(row, field, problem);
  // at() throws for an unknown kind, so Parse must check the kind before coming here. The loop
  // follows the schema, not the row, which is how fields the row leaves out get their defaults
  // stored.
  for (const FieldSpec& f : Schema().at(t.kind)) {
    const bool present = row.contains(f.name);
    switch (f.type) {
      case FieldType::Number: {
        float v = f.fallback;
        // An optional number that is absent skips the reader and keeps its fallback: a SkyRat
        // without speedModifier stores 0.375. A required one goes to the reader either way.
        if ((present || f.required) && !r.Float(f.name, v, f.lo, f.hi)) return false;
        t.numbers[f.name] = v;
        break;
      }
      case FieldType::Whole: {
        int v = static_cast<int>(f.fallback);
        if (!r.Int(f.name, v, static_cast<int>(f.lo), static_cast<int>(f.hi), f.required)) return false;
        // The whole-number ranges in the schema reach 255 at most, which a float holds exactly, so
        // Int() gets the same number back.
        t.numbers[f.name] = static_cast<float>(v);
        break;
      }
      case FieldType::Flag: {
        bool v = false;
        if (!r.Bool(f.name, v)) return false;
        // Stored as 1 or 0 because EnemyTemplateInfo::Flag() tests the number against zero.
        t.numbers[f.name] = v ? 1.0f : 0.0f;
        break;
      }
      case FieldType::Point: {
        Vec2 v;
        if (!present && f.required) {
          field = f.name;
          problem = "is missing";
          return false;
        }
        // The spec's hi becomes the limit, 50 for places and 5000 for forces; the error text
        // quotes the same figure.
        if (present && !ReadPoint(row, f.name, v, field, problem, f.hi)) return false;
        t.points[f.name] = v;
        break;
      }
      case FieldType::Text: {
        std::string v;
        if (!r.Text(f.name, v, false)) return false;
        t.texts[f.name] = v;
        break;
      }
    }
  }
  return true;
}

// Rules that tie fields together.
bool CheckKindRules(const EnemyTemplateInfo& t, std::string& field, std::string& problem) {
  // Runs after the defaults are in, so a row that gives only startPercent 0.8 is refused against
  // the default endPercent 0.7. Equal values are refused as well.
  if (t.kind == "SwordSamurai" && t.Num("startPercent") >= t.Num("endPercent")) {
    field = "endPercent";
    problem = "must be above startPercent, or the sword never strikes";
    return false;
  }
  if (t.kind == "Jumpserker") {
    // He leaps at the player's spot and counts as landed once at or below landY.
    if (RosterLinks::kDefaultHome.y > t.Num("landY")) {
      field = "landY";
      problem = "lies below the player's spot he leaps at, so he would never land";
      return false;
    }
    // Equality is refused too, since he counts as landed at landY itself: with the default -2.75,
    // an entry height of -2.75 fails and -2 passes.
    if (t.at.y <= t.Num("landY")) {
      field = "at";
      problem = "must be above landY: he enters from the air";
      return false;
    }
  }
  return true;
}

}  // namespace

// A template from Parse already holds each numeric field of its kind, defaults included; the
// schema lookup serves templates filled in some other way. A key unknown to the kind gives 0.
float EnemyTemplateInfo::Num(const std::string& key) const {
  auto it = numbers.find(key);
  if (it != numbers.end()) return it->second;
  const FieldSpec* f = SpecOf(kind, key);
  return f ? f->fallback : 0.0f;
}

// Unlike Num(), this does not consult the schema: a point that was not stored reads as a default
// Vec2.
Vec2 EnemyTemplateInfo::Point(const std::string& key) const {
  auto it = points.find(key);
  return it != points.end() ? it->second : Vec2{};
}

const std::string& EnemyTemplateInfo::Text(const std::string& key) const {
  // Static because a reference to it is returned and must outlive the call. A found text is
  // returned by reference too, and lasts only as long as the template keeps it.
  static const std::string empty;
  auto it = texts.find(key);
  return it != texts.end() ? it->second : empty;
}

const std::vector<std::string>& EnemyCatalogue::Kinds() {
  // Filled once from the schema's keys, so a kind added there shows up here by itself, in the
  // map's alphabetical order.
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const auto& [name, fields] : Schema()) k.push_back(name);
    return k;
  }();
  return kinds;
}

// The path also serves as the file name in Parse's messages.
bool EnemyCatalogue::Load(const std::string& path, EnemyCatalogue& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(*text, path, out, error);
}

bool EnemyCatalogue::Parse(const std::string& text, const std::string& fileName, EnemyCatalogue& out,
                           std::string& error) {
  // The false turns exceptions off: bad JSON comes back as a discarded value, which has to be
  // tested before anything else is asked of the document.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array() || !doc.contains("casts") ||
      !doc["casts"].is_array()) {
    error = fileName + ": expected an object with \"templates\" and \"casts\" arrays";
    return false;
  }
  std::vector<EnemyTemplateInfo> templates;
  std::set<std::string> names;
  int rowNumber = 0;
  std::string field, problem;
  // Builds the message from the shared row number, field and problem, and returns false so that
  // callers can return its result directly. Rows count from 1, and the name in brackets is left
  // out when empty: "casts row 2: field 'zone' ...".
  auto fail = [&](const char* list, const std::string& what) {
    error = fileName + ": " + list + " row " + std::to_string(rowNumber);
    if (!what.empty()) error += " (" + what + ")";
    error += ": field '" + field + "' " + problem;
    return false;
  };
  for (const json& row : doc["templates"]) {
    ++rowNumber;
    if (!row.is_object()) {
      field = "(row)";
      problem = "must be an object";
      return fail("templates", "");
    }
    EnemyTemplateInfo t;
    JsonRowReader r(row, field, problem);
    if (!r.Text("name", t.name, false)) return fail("templates", "");
    if (!r.Text("kind", t.kind, false)) return fail("templates", t.name);
    if (!Schema().count(t.kind)) {
      problem = "names no enemy kind (" + t.kind + ")";
      return fail("templates", t.name);
    }
    if (!r.Text("art", t.art, false)) return fail("templates", t.name);
    if (!ReadPoint(row, "at", t.at, field, problem)) return fail("templates", t.name);
    if (row.contains("scale") && !r.Float("scale", t.scale, 0.1f, 5.0f)) return fail("templates", t.name);
    if (row.contains("tint")) {
      std::string hex;
      if (!r.Text("tint", hex, false)) return fail("templates", t.name);
      std::optional<Color> c = ParseHex(hex);
      if (!c) {
        problem = "must be a colour like \"#a0b0c0\"";
        return fail("templates", t.name);
      }
      t.tint = *c;
    }
    // The order matters: the cross-field rules read values and defaults that ReadKindFields has
    // just stored, and they are skipped if it fails.
    if (!ReadKindFields(row, t, field, problem) || !CheckKindRules(t, field, problem))
      return fail("templates", t.name);
    // The set keeps its own copy of the name, so it still serves the cast checks after the
    // template has been moved into the list.
    if (!names.insert(t.name).second) {
      field = "name";
      problem = "repeats " + t.name;
      return fail("templates", t.name);
    }
    templates.push_back(std::move(t));
  }
  // What a carrier, rider or bomber holds must be a bomb of the catalogue.
  rowNumber = 0;
  // A separate pass, so that an item may name a bomb listed further down. The row count starts
  // again, which makes an error point at the carrier's row, not the bomb's.
  for (const EnemyTemplateInfo& t : templates) {
    ++rowNumber;
    const std::string& item = t.Text("item");
    if (item.empty()) continue;
    auto hit = std::find_if(templates.begin(), templates.end(), [&](const auto& o) { return o.name == item; });
    if (hit == templates.end() || hit->kind != "Bomb") {
      field = "item";
      problem = "must name a Bomb template (" + item + ")";
      return fail("templates", t.name);
    }
  }

  std::vector<EnemyCast> casts;
  // Pairs of zone and look already claimed. A look may return in another zone, but within one zone
  // it must be unique, because CastFor returns the first match and a second would be out of reach.
  std::set<std::pair<int, std::string>> taken;
  rowNumber = 0;
  for (const json& row : doc["casts"]) {
    ++rowNumber;
    EnemyCast c;
    JsonRowReader r(row, field, problem);
    if (!row.is_object()) {
      field = "(row)";
      problem = "must be an object";
      return fail("casts", "");
    }
    if (!r.Int("zone", c.zone, 0, 7) || !r.Bool("nonRepeating", c.nonRepeating)) return fail("casts", "");
    for (const char* list : {"looks", "enemies"}) {
      // Names the list before its checks, so the failures for the list and for its entries both
      // report the right field.
      field = list;
      if (!row.contains(list) || !row[list].is_array() || row[list].empty()) {
        problem = "must be a list of names, not empty";
        return fail("casts", "");
      }
      for (const json& n : row[list]) {
        if (!n.is_string() || n.get<std::string>().empty()) {
          problem = "must hold names only";
          return fail("casts", "");
        }
        (std::string(list) == "looks" ? c.looks : c.enemies).push_back(n.get<std::string>());
      }
    }
    for (const std::string& e : c.enemies)
      if (!names.count(e)) {
        field = "enemies";
        problem = "names no template (" + e + ")";
        return fail("casts", "");
      }
    // Taking turns means EnemyManager::PickIndex steps over the index it drew last; with a single
    // entry nothing would be left to draw.
    if (c.nonRepeating && c.enemies.size() < 2) {
      field = "nonRepeating";
      problem = "needs at least two enemies to take turns";
      return fail("casts", "");
    }
    for (const std::string& look : c.looks)
      if (!taken.insert({c.zone, look}).second) {
        field = "looks";
        problem = "repeats zone " + std::to_string(c.zone) + " with look " + look;
        return fail("casts", "");
      }
    casts.push_back(std::move(c));
  }
  // Reached only when each row has passed. The old contents are replaced, not added to, so
  // pointers from earlier lookups in this catalogue must not be kept across a load.
  out.templates_ = std::move(templates);
  out.casts_ = std::move(casts);
  return true;
}

// The pointer leads into the catalogue's own list and is good only while that list stays
// unchanged; an unknown name gives null.
const EnemyTemplateInfo* EnemyCatalogue::ByName(const std::string& name) const {
  for (const auto& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

const EnemyCast* EnemyCatalogue::CastFor(int zone, const std::string& look) const {
  for (const auto& c : casts_)
    if (c.zone == zone && std::find(c.looks.begin(), c.looks.end(), look) != c.looks.end()) return &c;
  return nullptr;
}

// Looks through the result before adding, so casts of {a, b} and {b, c} give a, b, c. A zone
// without casts gives an empty list.
std::vector<std::string> EnemyCatalogue::ZoneTemplates(int zone) const {
  std::vector<std::string> out;
  for (const auto& c : casts_)
    if (c.zone == zone)
      for (const auto& e : c.enemies)
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  return out;
}

}  // namespace zz
