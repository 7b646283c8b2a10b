/*
 * Checks the level catalogue from two sides: the shipped data file must load and fit the scene
 * layout, and damaged text must be refused with an error that a person editing the file can act
 * on. The damaged inputs are made from one valid row by changing a single field, so each error can
 * be traced to one cause. The last test removes one row from the shipped file to show that
 * completeness is checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/text_file.h"
#include "game/run/level_catalogue.h"

namespace zz {
namespace {

TEST(LevelCatalogue, TheShippedFileLoadsAndFollowsTheSceneLayout) {
  LevelCatalogue c;
  std::string error;
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", c, error)) << error;
  std::map<int, std::pair<float, int>> zoneSpeed;  // zone -> (sum, count)
  for (const LevelInfo& l : c.levels()) {
    // Level 0 sits at build index 38. Levels 1 to 31 are one above their number, and later ones
    // two above, because index 33 is not a level: level 31 is at 32 and level 32 at 34.
    int expectedBuild = l.levelIndex == 0 ? 38 : l.levelIndex <= 31 ? l.levelIndex + 1 : l.levelIndex + 2;
    EXPECT_EQ(l.buildIndex, expectedBuild) << l.name;
    // Boss levels are left out of the play time limits.
    if (!l.bossLevel()) {
      EXPECT_GE(l.playTime, 45.0f) << l.name;
      EXPECT_LE(l.playTime, 90.0f) << l.name;
    }
    zoneSpeed[l.zone].first += l.hardSpeed;
    zoneSpeed[l.zone].second += 1;
  }
  EXPECT_EQ(c.levels().size(), 38u);
  // The map runs through the zones in ascending order, so each mean is compared with that of the
  // zone before it.
  float previous = 0;
  for (auto& [zone, s] : zoneSpeed) {
    float mean = s.first / static_cast<float>(s.second);
    EXPECT_GT(mean, previous) << "zone " << zone << " should be faster than the one before";
    previous = mean;
  }
  ASSERT_NE(c.ByBuild(2), nullptr);
  EXPECT_EQ(c.ByBuild(2)->levelIndex, 1);
  EXPECT_EQ(c.ByLevel(42)->boss, "King Veradade");
  EXPECT_EQ(c.ByBuild(33), nullptr);
}

// Accepted field by field as it stands, so a complaint about a changed copy comes from the change.
constexpr const char* kGoodRow =
    R"({"level": 1, "build": 2, "zone": 0, "node": 1, "name": "A", "faction": "Darorov", "look": "street",
        "levelType": 0, "waterLevelType": -1, "boss": "", "bossIndex": -1, "playTime": 50, "hardSpeed": 6,
        "hardEnemySpawn": 3, "hardDonutSpawn": 2, "jutsuMult": 2, "nextTime": 2.5, "gameOverTime": 2})";

// Replaces one field's value with raw JSON text, so a string has to bring its own quotes. The
// field must be in the row and its old value free of commas and braces. An empty value removes the
// field through its comma, which the last field does not have.
std::string WithChange(const std::string& key, const std::string& value) {
  std::string row = kGoodRow;
  auto at = row.find("\"" + key + "\": ");
  // Skips the two quotes, the colon and the space. Searching with the closing quote and colon also
  // keeps "level" from matching "levelType".
  auto start = at + key.size() + 4;
  auto end = row.find_first_of(",}", start);
  if (value.empty()) {  // remove the field
    auto comma = row.find(',', at);
    return row.erase(at, comma - at + 1);
  }
  return row.replace(start, end - start, value);
}

TEST(LevelCatalogue, MalformedRowsNameTheFileTheRowAndTheField) {
  // The text to parse, and a part of the error it must produce.
  struct Case { std::string text; std::string mentions; };
  const std::string good = kGoodRow;
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"({"levels": {}})", "\"levels\" array"},
      {R"({"levels": []})", "empty"},
      {"{\"levels\": [" + good + ", 3]}", "row 2"},
      {"{\"levels\": [" + WithChange("playTime", "-5") + "]}", "row 1 (level 1): field 'playTime'"},
      {"{\"levels\": [" + WithChange("playTime", "\"long\"") + "]}", "field 'playTime' must be a number"},
      {"{\"levels\": [" + WithChange("zone", "9") + "]}", "field 'zone' must be from 0 to 7"},
      {"{\"levels\": [" + WithChange("name", "") + "]}", "field 'name' is missing"},
      // Unsigned numbers past the signed range must not wrap round into an allowed -1.
      {"{\"levels\": [" + WithChange("waterLevelType", "18446744073709551615") + "]}",
       "field 'waterLevelType' must be from -1"},
      {"{\"levels\": [" + WithChange("bossIndex", "9223372036854775808") + "]}", "field 'bossIndex' must be from -1"},
      {"{\"levels\": [" + WithChange("level", "1.5") + "]}", "field 'level' must be a whole number"},
      {"{\"levels\": [" + WithChange("build", "33") + "]}", "credits"},
      {"{\"levels\": [" + WithChange("bossIndex", "2") + "]}", "field 'bossIndex'"},
      {"{\"levels\": [" + good + ", " + good + "]}", "row 2 (level 1): field 'level' repeats"},
      {"{\"levels\": [" + good + ", " + WithChange("level", "2") + "]}", "field 'build' repeats"},
      {"{\"levels\": [" + WithChange("build", "35") + "]}", "field 'build' 35 is not a level scene"},
      // Times a level could not be played with: the end screens would flash by, food would pour in.
      {"{\"levels\": [" + WithChange("gameOverTime", "2e-06") + "]}", "field 'gameOverTime'"},
      {"{\"levels\": [" + WithChange("nextTime", "0") + "]}", "field 'nextTime'"},
      {"{\"levels\": [" + WithChange("hardDonutSpawn", "0.00001") + "]}", "field 'hardDonutSpawn'"},
      {"{\"levels\": [" + WithChange("playTime", "0.5") + "]}", "field 'playTime'"},
  };
  for (const Case& c : cases) {
    LevelCatalogue cat;
    std::string error;
    EXPECT_FALSE(LevelCatalogue::Parse(c.text, "levels.json", cat, error)) << c.text;
    EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
    // One row alone is refused anyway because other level scenes lack theirs, so only the wording
    // shows that the intended check spoke. Rows are counted from 1.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "got: " << error;
  }
}

// Every level scene the game builds needs its row: without it the scene is missing and the level
// before it leads nowhere.
TEST(LevelCatalogue, AMissingRowIsReportedByItsBuildIndex) {
  nlohmann::json doc = nlohmann::json::parse(ReadTextFile(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json").value());
  auto& levels = doc["levels"];
  // The row must exist, since erase needs a real element and not the end iterator.
  levels.erase(std::find_if(levels.begin(), levels.end(), [](const auto& row) { return row["build"] == 7; }));
  LevelCatalogue cat;
  std::string error;
  EXPECT_FALSE(LevelCatalogue::Parse(doc.dump(), "levels.json", cat, error));
  EXPECT_NE(error.find("levels.json: no row has build index 7"), std::string::npos) << error;
}

}  // namespace
}  // namespace zz
