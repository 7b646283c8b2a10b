#pragma once
// The level catalogue (data/levels.json): every story level with its place on the map and the values
// its scene is built from. The map, the scene builders and the tests all read it.
#include <string>
#include <vector>

namespace zz {

struct LevelInfo {
  int levelIndex = 0;   // number in the "Cleared:" / "Rank:" keys
  int buildIndex = 0;   // scene build index
  int zone = 0;         // map zone 0-7
  int node = 0;         // node on the map 0-37
  std::string name;
  std::string faction;  // enemy faction; picks the level music
  std::string look;     // which scenery the level uses
  int levelType = 0;    // 0 ground, 1 water surface, 2 under water, 3 clouds
  int waterLevelType = -1;
  std::string boss;     // empty for a level without a boss
  int bossIndex = -1;
  float playTime = 60.0f;
  float hardSpeed = 6.0f;
  float hardEnemySpawn = 3.0f;
  float hardDonutSpawn = 2.0f;
  float jutsuMult = 2.0f;
  float nextTime = 2.5f;
  float gameOverTime = 2.0f;
  bool tutorial = false;

  bool bossLevel() const { return bossIndex >= 0; }
};

class LevelCatalogue {
 public:
  // False with a message naming the file, the row and the field.
  static bool Load(const std::string& path, LevelCatalogue& out, std::string& error);
  static bool Parse(const std::string& text, const std::string& fileName, LevelCatalogue& out, std::string& error);

  const std::vector<LevelInfo>& levels() const { return levels_; }
  const LevelInfo* ByLevel(int levelIndex) const;
  const LevelInfo* ByBuild(int buildIndex) const;

 private:
  std::vector<LevelInfo> levels_;
};

}  // namespace zz
