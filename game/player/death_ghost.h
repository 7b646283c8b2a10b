#pragma once
// The dead player's body: thrown back and up, it lands with a thud and lies on the floor (bobbing on
// water) while his soul rises from it. Tagged "DeadZadoziz" once it has landed, for the camera, the
// progress runner and the revive. Explosions that touch it throw it again.
#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class DeathGhost : public Component {
 public:
  static constexpr const char* kTag = "DeadZadoziz";
  static constexpr int kThudSound = 14;
  static constexpr float kDustDrop = 0.65f;

  Prefab cloudLand, dust, waterSplash;
  bool cloudLevel = false, waterLevel = false;
  ObjectRef controlsUI;
  std::vector<ObjectRef> foregoundObjs;
  ObjectRef deathFlash;
  ObjectRef continueScreen;
  Ref<GameManager> gameManager;
  int currentOutfit = 201;
  int outfitIndex = 0;
  bool touchedFloor = false;
  Vec2 floorPos;
  float yDiff = 0.25f;
  std::vector<std::string> knockBackSprite;  // per outfit
  std::vector<std::string> onFloor;          // per outfit
  std::vector<std::string> soulPicture;      // per outfit; empty keeps the template's
  Prefab ghostPre;
  ObjectRef tmpGhost;
  Vec2 ogGhostScale{1.0f, 1.0f};
  float ghostMovespeed = 1.2f, ghostYPositionOffset = 1.6f, ghostGrowthSpd = 1.5f;
  Color startColor{1.0f, 1.0f, 1.0f, 0.0f}, endColor{1.0f, 1.0f, 1.0f, 0.85f};
  float colorCounter = 0.0f, colorTime = 0.8f;
  float belowFloorY = -5.5f;
  Vec2 knockForce{-125.0f, 125.0f};
  Vec2 hitForce{-200.0f, 200.0f};
  bool flipX = false;

  void GetHit();
  void Caught();
  void UpdateOutfit();
  bool Landed() const { return landed_; }
  ObjectRef Soul() const { return tmpGhost; }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnCollisionStay(const Contact& contact) override;
  void OnDestroy(RemoveReason reason) override;

 private:
  void Land();
  void ShowPicture();
  void MoveSoul(float real);
  const std::string& PictureAt(const std::vector<std::string>& list) const;

  Ref<Rigidbody2D> rb_;
  Ref<Sprite> sr_;
  bool landed_ = false;   // the first landing happened
  bool stopped_ = false;  // fell below the floor line
  float bobTime_ = 0.0f;
};

}  // namespace zz
