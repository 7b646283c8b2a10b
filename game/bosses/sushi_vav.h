#pragma once
// Sushi Vav at the truck's door: picks up a barrel, holds it aloft, throws it down so it rolls at the
// player with the ground, patternMax times per turn, then tells the truck his turn is over.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class SushiVav : public Component {
 public:
  bool tutorial = false;  // never ends his turn
  int patternCounter = 0;
  float patternMax = 3.0f;
  Ref<Animator> anim;
  Ref<GameManager> gameManager;
  std::vector<Prefab> possibleProjectiles;  // entry 1 is the barrel
  float attackCounter = 0.0f;
  float attackTime = 1.0f;
  bool attacked = false;
  float throwCounter = 0.0f;
  float throwTime = 0.6f;
  ObjectRef heldObject;
  Vec2 heldOffset{0.0f, 1.4f};
  Vec2 throwUpOffset{0.0f, 1.8f};
  Vec2 throwDownOffset{-0.8f, -0.6f};
  float anticipationCounter = 0.0f;
  float anticipationTime = 0.2f;
  float transitionCounter = 0.0f;
  float transitionTime = 0.0f;
  bool transition = false;
  bool phaseDone = false;

  bool CheckPhase();
  void Attack();
  void TossObject();
  void PhaseOver();
  void Leave();  // the held barrel goes off harmlessly

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Play(const char* state);
};

}  // namespace zz
