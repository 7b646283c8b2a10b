#pragma once
// The armoured food truck: drives in, creeps towards the player while its crew fights one at a time
// (bomber, then archer, then the big samurai), and once all three are down it burns dark, drives off
// in a string of explosions and is gone. One truck fights at a time: a second one waits off screen
// until the first is done. Once the play time is over a living truck drives off. Kunai bounce off the truck itself.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Collider2D;

class FoodTruck : public Component {
 public:
  static constexpr float kShadowY = -4.15f;
  static constexpr int kExplosionChoices = 3;

  ObjectRef archer, bomber, bigSamurai, door;
  bool archerTurn = false;
  float refreshCounter = 0.0f, refreshTime = 0.0f;
  float postDeathCounter = 0.0f, postDeathTime = 2.5f;
  bool dead = false;
  std::vector<Prefab> explosions;
  float explosionCounter = 0.0f, explosionTime = 0.3f;
  Color deadColor{0.35f, 0.3f, 0.3f, 1.0f};
  int currHealth = 0, maxHealth = 3;
  Vec2 targetDestination1, targetDestination2, deathDestination, gameOverDestination;
  bool move1 = false, move2 = false;
  float moveSpeed = 2.0f;
  Color startColor = Color::White(), endColor{1.0f, 0.55f, 0.55f, 1.0f};
  float takingDamageCounter = 0.0f, takingDamageTime = 0.2f;
  bool takingDamage = false;
  Prefab shadow;
  ObjectRef player, tmpShadow;
  bool deathMoment = false;
  bool leaving = false;  // the play time is over: it drives off so the level can end

  // The per-frame dying step.
  void death();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  int CrewLeft() const;
  bool AnotherTruckFighting() const;
  static bool Earlier(const FoodTruck& a, const FoodTruck& b);
  void Tint(Color c);
  void DriveTo(Vec2 target, float speed);
  RosterLinks links_;
  int crewSeen_ = 0;
  double startedAt_ = 0.0;  // the earlier of two waiting trucks goes first
  static constexpr size_t kColliderRoom = 16;
  std::vector<Ref<Collider2D>> colliders_;  // kept for the crew's colliders, switched on each frame
};

}  // namespace zz
