/*
 * Turns the boss catalogue's JSON into BossInfo rows and rejects the whole text at the first field
 * that breaks a rule. Load reads the file and hands its text to Parse, which looks up each row's
 * fight in Rules and then checks the shared and fight-specific numbers and the points. Rows
 * collect in a local list that replaces the catalogue's content only after the last one passes.
 * Values are then read by key through Num, Int and Point.
 */
#include "game/bosses/boss_catalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/text_file.h"

namespace zz {

using nlohmann::json;

namespace {

// A number a fight needs, with the range it must lie in.
struct NumberRule {
  const char* key;
  float lo, hi;
};

// What one kind of fight demands on top of kShared. Every entry is required, so adding one here
// makes each catalogue row of that fight need the new field.
struct FightRules {
  std::vector<NumberRule> numbers;
  std::vector<const char*> points;
};

// Every fight shares its health and death sequence numbers.
const std::vector<NumberRule> kShared = {
    {"maxHealth", 1, 1000},       {"killValue", 0, 1000},      {"vulnerableTime", 0, 10},
    {"fillTime", 0.01f, 10},      {"explodingTime", 0.1f, 20}, {"ogBoomTime", 0.01f, 5},
    {"explosionsOffset", 0, 10},
};

// Built on the first call and kept from then on, so the iterator Parse holds stays valid and can
// be compared with end() from a second call.
const std::map<std::string, FightRules, std::less<>>& Rules() {
  static const std::map<std::string, FightRules, std::less<>> rules = {
      {"truck",
       {{{"moveSpeed", 0.1f, 50},       {"vavBarrels", 1, 20},          {"vavAttackTime", 0.05f, 10},
         {"vavThrowTime", 0.05f, 10},   {"vavAnticipationTime", 0, 10}, {"archerArrows", 1, 20},
         {"archerAimTime", 0.05f, 10},  {"archerWindUpTime", 0, 10},    {"arrowSpeed", 1, 60},
         {"missileBursts", 1, 20},      {"missileShootTime", 0.05f, 10}, {"missileBurstTime", 0.02f, 5},
         {"missilesPerBurst", 1, 20},   {"missileMinForce", 0.1f, 2000}, {"missileMaxForce", 0.1f, 2000},
         {"missileMinTurn", 0, 50},     {"missileMaxTurn", 0, 50}},
        {"startPos", "targetPos", "gameOverPos", "missileTarget", "archerTarget", "deathTarget"}}},
      {"submarine",
       {{{"moveSpeed", 0.1f, 50},     {"mineTime", 0.1f, 10},      {"mineYOffset", -5, 5},
         {"mineFuseDelay", 0, 5},     {"bgTravelTime", 1, 20},     {"bgShootTime", 0.2f, 10},
         {"greyBgShootTime", 0.2f, 10}, {"shellTravelTime", 0.5f, 10}, {"bladeShootMin", 0, 10},
         {"bladeShootMax", 0, 10},    {"bladePullBack", 0, 10}},
        {"rightMinePosition", "rightCutterPosition", "leftIdlePosition", "leftMostPosition", "rightMostPosition",
         "bgStart", "bgEnd", "shellTarget", "deathTarget"}}},
      {"dode",
       {{{"entranceSpeed", 0.1f, 50}, {"normSpeed", 0.1f, 50}, {"chargeSpeed", 0.1f, 80}, {"bgTime", 0.5f, 30},
         {"throwDelay", 0, 5}, {"smashDelay", 0, 5}},
        {"rightPos", "leftPos", "leaveLeft", "leaveRight", "rockLoc", "throwForce", "bgStart", "bgEnd",
         "deathTarget"}}},
      {"king",
       {{{"knightHealth", 1, 500}, {"knightSpawnDelay", 0, 20}, {"knightStartAttackDelay", 0, 20}, {"attackTime", 0.3f, 20},
         {"moverSpeed", 0.1f, 50}, {"anticipationTime", 0, 5}, {"holdTime", 0.05f, 5}},
        {"carriageStart", "carriagePos", "cannonKnightPos", "horseStart", "horsePos", "chickenStart", "chickenPos",
         "cannonballForce", "deathTarget"}}},
      {"vuvi",
       {{{"shootTime", 0.1f, 10}, {"shootMax", 0, 10}, {"dropTime", 0.1f, 10}, {"dropDelay", 0, 5},
         {"missileDelay", 0, 5}, {"enterSpeed", 0.1f, 50}, {"normalSpeed", 0.1f, 50}, {"attackSpeed", 0.1f, 50},
         {"leaveSpeed", 0.1f, 50}, {"footHealth", 1, 1000}, {"footMoveSpeed", 0.1f, 50}, {"throwForce", 1, 5000},
         {"attackTime", 0.1f, 10}, {"attackOffset", 0, 10}, {"jumpTime", 0.1f, 10}, {"jumpOffset", 0, 10},
         {"throwDelayTime", 0, 5}, {"strikeTime", 0.2f, 20}, {"jumpPercent", 0, 1}, {"floorPercent", 0, 1}},
        {"ogPosition", "topAttackPosition", "topLeftPosition", "rightPosition", "minBombForce", "maxBombForce",
         "dropBombForce", "upperMissileForce", "middleMissileForce", "lowerMissileForce", "footStart", "footTarget",
         "jumpForce", "buildingStart", "buildingTarget", "deathTarget", "finalForce"}}},
  };
  return rules;
}

// Accepts exactly two numbers, each from -1000 to 1000, and leaves out untouched on failure. The
// checks run on doubles, before narrowing to float: [3, -2.5] passes, [1, 2, 3] and [1001, 0] do
// not.
bool ReadPoint(const json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1000 || std::fabs(y) > 1000) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

}  // namespace

float BossInfo::Num(std::string_view key) const {
  // The map's std::less<> lets find take the string_view directly, without building a std::string.
  auto it = numbers.find(key);
  return it == numbers.end() ? 0.0f : it->second;
}

Vec2 BossInfo::Point(std::string_view key) const {
  auto it = points.find(key);
  return it == points.end() ? Vec2{} : it->second;
}

// The pointer leads into bosses_, so it dangles once another successful Load or Parse replaces
// this catalogue's list. Parse refuses duplicate names, so the first match is the only one.
const BossInfo* BossCatalogue::ByName(std::string_view name) const {
  for (const BossInfo& b : bosses_)
    if (b.name == name) return &b;
  return nullptr;
}

bool BossCatalogue::Load(const std::string& path, BossCatalogue& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(*text, path, out, error);
}

// On failure, error says why and out keeps what it held before. On success error is not touched,
// so callers must go by the return value.
bool BossCatalogue::Parse(const std::string& text, const std::string& fileName, BossCatalogue& out,
                          std::string& error) {
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("bosses") || !doc["bosses"].is_array()) {
    error = fileName + ": expected an object with a \"bosses\" array";
    return false;
  }
  std::vector<BossInfo> bosses;
  std::set<std::string> names;
  int rowNumber = 0;
  for (const json& row : doc["bosses"]) {
    ++rowNumber;
    BossInfo b;
    // Always returns false, so a check can report and leave Parse in one statement. It captures b
    // by reference, so the boss's name joins the message as soon as it has been read; before that
    // only the row number, counted from 1, identifies the row.
    auto fail = [&](const std::string& field, const std::string& why) {
      std::ostringstream s;
      s << fileName << ": boss " << rowNumber;
      if (!b.name.empty()) s << " (" << b.name << ")";
      s << ": field '" << field << "' " << why;
      error = s.str();
      return false;
    };
    if (!row.is_object()) return fail("(row)", "must be an object");
    // The row is const, and nlohmann's const operator[] must not be given a missing key, so each
    // field is tested with contains before it is read.
    if (!row.contains("name") || !row["name"].is_string() || row["name"].get<std::string>().empty())
      return fail("name", "must be a text that is not empty");
    b.name = row["name"].get<std::string>();
    if (!names.insert(b.name).second) return fail("name", "is given twice");
    if (!row.contains("fight") || !row["fight"].is_string()) return fail("fight", "must be a text");
    b.fight = row["fight"].get<std::string>();
    auto rules = Rules().find(b.fight);
    if (rules == Rules().end()) return fail("fight", "names no known fight");
    if (!row.contains("bossIndex") || !row["bossIndex"].is_number_integer()) return fail("bossIndex", "must be a whole number");
    b.bossIndex = row["bossIndex"].get<int>();
    if (b.bossIndex < 0 || b.bossIndex > 4) return fail("bossIndex", "must be from 0 to 4");
    // grey and music may be left out, and then keep the BossInfo defaults of false and -1.
    if (row.contains("grey")) {
      if (!row["grey"].is_boolean()) return fail("grey", "must be true or false");
      b.grey = row["grey"].get<bool>();
    }
    if (row.contains("music")) {
      if (!row["music"].is_number_integer() || row["music"].get<int>() < -1 || row["music"].get<int>() > 13)
        return fail("music", "must be a track from -1 to 13");
      b.music = row["music"].get<int>();
    }
    // A copy, so that appending the fight's own rules leaves kShared as it was for the next row.
    std::vector<NumberRule> wanted = kShared;
    wanted.insert(wanted.end(), rules->second.numbers.begin(), rules->second.numbers.end());
    for (const NumberRule& r : wanted) {
      if (!row.contains(r.key)) return fail(r.key, "is missing");
      const json& v = row[r.key];
      if (!v.is_number()) return fail(r.key, "must be a number");
      double d = v.get<double>();
      if (!std::isfinite(d) || d < r.lo || d > r.hi) {
        // The allowed range goes into the message: a maxHealth of 0 gives "must be a number from 1
        // to 1000".
        std::ostringstream s;
        s << "must be a number from " << r.lo << " to " << r.hi;
        return fail(r.key, s.str());
      }
      b.numbers[r.key] = static_cast<float>(d);
    }
    for (const char* key : rules->second.points) {
      if (!row.contains(key)) return fail(key, "is missing");
      Vec2 p;
      if (!ReadPoint(row[key], p)) return fail(key, "must be a point [x, y] of numbers within 1000");
      b.points[key] = p;
    }
    bosses.push_back(std::move(b));
  }
  out.bosses_ = std::move(bosses);
  return true;
}

}  // namespace zz
