#pragma once
// A soft shadow on the floor under its parent: follows the parent's x, sits on the nearest floor
// below and shrinks as the parent rises. Where two shadows overlap, the narrower one hides.
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Shadow : public Component {
 public:
  ObjectRef parentTrans;
  Ref<Shadow> overLappingShadow;
  float xMin = 0.0f;
  float xMax = 0.0f;
  float yMin = 1.0f;
  float yMax = 0.5f;
  float xOffset = 0.0f;
  float yOffset = 0.5f;
  float floorPosY = 0.0f;
  float yPos = 0.0f;
  float maxHeight = 1.0f;
  Ref<Sprite> sr;

  void setScale(float newXMax, float newXMin, float newYMax, float newYMin, float newXOffset, float newYOffset);
  // Each argument is a (min, max) range.
  void ChangeScale(Vec2 xScale, Vec2 yScale);

  // Whether a floor was under the parent at the last update.
  bool overFloor() const { return overFloor_; }
  bool hiddenByOverlap() const { return hiddenByOverlap_; }
  // Shown when over a floor and not covered by a wider shadow.
  void SetHiddenByOverlap(bool hidden);

  void Awake() override;
  void LateUpdate() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerStay(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;
  void OnDestroy(RemoveReason reason) override;

 private:
  void Follow();
  void RefreshVisible();
  void CheckOverlap(const Contact& contact);
  bool overFloor_ = false;
  std::vector<RayHit> hits_;  // kept between frames
  bool hiddenByOverlap_ = false;
};

}  // namespace zz
