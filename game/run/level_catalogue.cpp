/*
 * Turns the JSON text of the level table into LevelInfo rows and finds them again by level number
 * or build index. Load reads the file and passes its text to Parse, which checks each row field by
 * field, then the rules between fields, then the rules between rows. Parsing stops at the first
 * fault and reports it in one message. Rows gather in a local list that replaces the catalogue's
 * own only after the last check, so a failed load leaves the earlier contents as they were.
 */
#include "game/run/level_catalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "game/run/json_row_reader.h"
#include "engine/platform/text_file.h"

namespace zz {

using nlohmann::json;

namespace {

// The level scenes of the game: story levels 1-31 at 2-32, the opening tutorial at 38, levels 37-42 at
// 39-44. Each has exactly one row; the credits (33) and the hub and buffet scenes have none.
constexpr std::pair<int, int> kLevelScenes[] = {{2, 32}, {38, 44}};

// Both ends of a range count as inside: 32 and 38 pass, while 33 and 37 fall in the gap and give
// false.
bool IsLevelScene(int buildIndex) {
  for (auto [first, last] : kLevelScenes)
    if (buildIndex >= first && buildIndex <= last) return true;
  return false;
}

}  // namespace

bool LevelCatalogue::Load(const std::string& path, LevelCatalogue& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(*text, path, out, error);
}

bool LevelCatalogue::Parse(const std::string& text, const std::string& fileName, LevelCatalogue& out,
                           std::string& error) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value and has
  // to be tested before the document is used.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = fileName + ": expected an object with a \"levels\" array";
    return false;
  }
  std::vector<LevelInfo> levels;
  std::set<int> levelIndices, buildIndices;
  int rowNumber = 0;
  for (const json& row : doc["levels"]) {
    ++rowNumber;
    // The row reader and the fail lambda share these two strings by reference: whichever check
    // fails fills both, then fail builds the message from them.
    std::string field, problem;
    auto fail = [&](const LevelInfo* l) {
      error = fileName + ": row " + std::to_string(rowNumber);
      if (l && l->levelIndex >= 0) error += " (level " + std::to_string(l->levelIndex) + ")";
      error += ": field '" + field + "' " + problem;
      return false;
    };
    if (!row.is_object()) {
      field = "(row)";
      problem = "must be an object";
      return fail(nullptr);
    }
    LevelInfo l;
    l.levelIndex = -1;
    JsonRowReader r(row, field, problem);
    // The level number is read first and alone, so that faults in the later fields can name the
    // level.
    if (!r.Int("level", l.levelIndex, 0, 99)) return fail(nullptr);
    // The chain stops at the first reader that fails, which leaves that field's name in the
    // message. The extra true for hardSpeed makes its lower bound exclusive: 0 is refused, 40
    // accepted. A row without "tutorial" keeps false.
    if (!r.Int("build", l.buildIndex, 2, 99) || !r.Int("zone", l.zone, 0, 7) || !r.Int("node", l.node, 0, 37) ||
        !r.Text("name", l.name, false) || !r.Text("faction", l.faction, false) || !r.Text("look", l.look, false) ||
        !r.Int("levelType", l.levelType, 0, 3) || !r.Int("waterLevelType", l.waterLevelType, -1, 3) ||
        !r.Text("boss", l.boss, true) || !r.Int("bossIndex", l.bossIndex, -1, 7) ||
        // Times a level can be played with: seconds of play, spawn intervals and end-screen delays.
        !r.Float("playTime", l.playTime, 5.0f, 600.0f) || !r.Float("hardSpeed", l.hardSpeed, 0.0f, 40.0f, true) ||
        !r.Float("hardEnemySpawn", l.hardEnemySpawn, 0.1f, 60.0f) ||
        !r.Float("hardDonutSpawn", l.hardDonutSpawn, 0.1f, 60.0f) ||
        !r.Float("jutsuMult", l.jutsuMult, 1.0f, 10.0f) || !r.Float("nextTime", l.nextTime, 0.1f, 30.0f) ||
        !r.Float("gameOverTime", l.gameOverTime, 0.1f, 30.0f) || !r.Bool("tutorial", l.tutorial))
      return fail(&l);
    // IsLevelScene would refuse 33 too; testing it first gives the credits scene its own message.
    if (l.buildIndex == 33) {
      field = "build";
      problem = "33 is the credits scene";
      return fail(&l);
    }
    if (!IsLevelScene(l.buildIndex)) {
      field = "build";
      problem = std::to_string(l.buildIndex) + " is not a level scene (2-32, 38-44)";
      return fail(&l);
    }
    // The two signs of "no boss" must agree. An empty name with index 2 compares true with false
    // and fails; an empty name with -1 passes.
    if (l.boss.empty() != (l.bossIndex < 0)) {
      field = "bossIndex";
      problem = "must be -1 exactly when \"boss\" is empty";
      return fail(&l);
    }
    // The lookups return the first match, so a second row with the same number could never be
    // found.
    if (!levelIndices.insert(l.levelIndex).second) {
      field = "level";
      problem = "repeats level " + std::to_string(l.levelIndex);
      return fail(&l);
    }
    if (!buildIndices.insert(l.buildIndex).second) {
      field = "build";
      problem = "repeats build index " + std::to_string(l.buildIndex);
      return fail(&l);
    }
    levels.push_back(std::move(l));
  }
  if (levels.empty()) {
    error = fileName + ": the \"levels\" array is empty";
    return false;
  }
  // Repeats and other scenes are already refused, so this last check makes rows and scenes match
  // one to one: 31 + 7 = 38 rows.
  for (auto [first, last] : kLevelScenes)
    for (int build = first; build <= last; ++build)
      if (!buildIndices.count(build)) {
        error = fileName + ": no row has build index " + std::to_string(build) +
                "; every level scene (2-32, 38-44) needs one";
        return false;
      }
  // Pointers handed out earlier by ByLevel or ByBuild no longer belong to the catalogue after
  // this.
  out.levels_ = std::move(levels);
  return true;
}

// The result points into levels_, so it must not be kept across a reload; null means that no row
// has the number.
const LevelInfo* LevelCatalogue::ByLevel(int levelIndex) const {
  for (const auto& l : levels_)
    if (l.levelIndex == levelIndex) return &l;
  return nullptr;
}

const LevelInfo* LevelCatalogue::ByBuild(int buildIndex) const {
  for (const auto& l : levels_)
    if (l.buildIndex == buildIndex) return &l;
  return nullptr;
}

}  // namespace zz
