#pragma once
// The enemy catalogue (data/enemies.json): every enemy template with its kind, art and numbers, and
// each zone's casts (which templates a level of that zone and look draws from). Read at start-up;
// a broken file is refused with the file, the row and the field named.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace zz {

struct EnemyTemplateInfo {
  std::string name;  // unique; what the trace reports
  std::string kind;  // the behaviour: SkyRat, Bomb, MopedEnemy, ...
  std::string art;   // picture and animation prefix under enemies/
  Vec2 at;           // where copies enter
  Color tint = Color::White();
  float scale = 1.0f;
  std::map<std::string, float> numbers;
  std::map<std::string, Vec2> points;
  std::map<std::string, std::string> texts;

  // The kind's declared default stands in for a field the row leaves out.
  float Num(const std::string& key) const;
  int Int(const std::string& key) const { return static_cast<int>(Num(key)); }
  bool Flag(const std::string& key) const { return Num(key) != 0.0f; }
  Vec2 Point(const std::string& key) const;
  const std::string& Text(const std::string& key) const;
};

struct EnemyCast {
  int zone = 0;
  std::vector<std::string> looks;
  std::vector<std::string> enemies;
  bool nonRepeating = false;
};

class EnemyCatalogue {
 public:
  // The enemy kinds a row may name.
  static const std::vector<std::string>& Kinds();

  static bool Load(const std::string& path, EnemyCatalogue& out, std::string& error);
  static bool Parse(const std::string& text, const std::string& fileName, EnemyCatalogue& out, std::string& error);

  const std::vector<EnemyTemplateInfo>& templates() const { return templates_; }
  const std::vector<EnemyCast>& casts() const { return casts_; }
  const EnemyTemplateInfo* ByName(const std::string& name) const;
  // The cast of a level of this zone and look; null when the catalogue has none.
  const EnemyCast* CastFor(int zone, const std::string& look) const;
  // Every template the zone's casts name, in the order first named.
  std::vector<std::string> ZoneTemplates(int zone) const;

 private:
  std::vector<EnemyTemplateInfo> templates_;
  std::vector<EnemyCast> casts_;
};

}  // namespace zz
