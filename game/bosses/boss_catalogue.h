#pragma once
// The boss catalogue (data/bosses.json): every boss fight of the story with its numbers (health,
// timings, positions, speeds). Each kind of fight names the numbers it needs; a file that lacks one or
// gives it out of range is refused at start-up with the boss and the field named.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace zz {

struct BossInfo {
  std::string name;   // as the level catalogue's "boss" field
  std::string fight;  // "truck", "submarine", "dode", "vuvi", "king"
  int bossIndex = 0;  // the defeat record: 0 Sushi Vav ... 4 King Veradade
  bool grey = false;
  int music = -1;     // the fight's music track, -1 keeps the level's
  std::map<std::string, float, std::less<>> numbers;
  std::map<std::string, Vec2, std::less<>> points;

  // Validated at load, so a missing name here is a programming slip: 0 and a zero point.
  float Num(std::string_view key) const;
  int Int(std::string_view key) const { return static_cast<int>(Num(key)); }
  Vec2 Point(std::string_view key) const;
};

class BossCatalogue {
 public:
  static bool Load(const std::string& path, BossCatalogue& out, std::string& error);
  static bool Parse(const std::string& text, const std::string& fileName, BossCatalogue& out, std::string& error);

  const std::vector<BossInfo>& bosses() const { return bosses_; }
  const BossInfo* ByName(std::string_view name) const;

 private:
  std::vector<BossInfo> bosses_;
};

}  // namespace zz
