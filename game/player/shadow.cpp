/*
 * Keeps a sprite on the floor beneath a parent object and sizes it by the parent's height. Follow
 * casts a ray down after the frame's movement, while the trigger callbacks compare this shadow
 * with others it touches. Their results meet in RefreshVisible, so neither side can show a sprite
 * that the other wants hidden.
 */
#include "game/player/shadow.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace zz {

namespace {
constexpr float kRayLength = 100.0f;
}

// Takes each maximum before its minimum, unlike the (min, max) pairs of ChangeScale; swapped
// arguments would make the shadow grow as the parent rises.
void Shadow::setScale(float newXMax, float newXMin, float newYMax, float newYMin, float newXOffset,
                      float newYOffset) {
  xMax = newXMax;
  xMin = newXMin;
  yMax = newYMax;
  yMin = newYMin;
  xOffset = newXOffset;
  yOffset = newYOffset;
}

void Shadow::ChangeScale(Vec2 xScale, Vec2 yScale) {
  xMin = xScale.x;
  xMax = xScale.y;
  yMin = yScale.x;
  yMax = yScale.y;
}

void Shadow::Awake() {
  if (!sr) sr = gameObject().GetComponent<Sprite>();
  if (!parentTrans) parentTrans = gameObject().parent();
  hits_.reserve(PhysicsWorld::kRayRoom);  // the first cast with hits happens in play
}

// After every Update and the physics write-back, so it sits under where the parent ended up.
void Shadow::LateUpdate() { Follow(); }

void Shadow::Follow() {
  if (!parentTrans) {
    overFloor_ = false;
    RefreshVisible();
    return;
  }
  Vec2 from = parentTrans->position();
  overFloor_ = false;
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
    physics->RayCastDown(from, kRayLength, hits_);
    for (const RayHit& hit : hits_) {
      if (!hit.object || !hit.object->CompareTag("Floor")) continue;
      floorPosY = hit.point.y;
      yPos = hit.point.y + yOffset;
      overFloor_ = true;
    }
  }
  RefreshVisible();

  GameObject& o = gameObject();
  // With no floor hit, yPos keeps its last value; the sprite is already hidden by then.
  o.SetPosition({from.x + xOffset, yPos});
  // At y 0 the shadow has its maximum size, at maxHeight or above its minimum. With widths 0.2 to
  // 0.8 and maxHeight 1, a parent at y 0.5 gives 0.5. A maxHeight of zero or less gives the
  // minimum and avoids the division.
  float t = maxHeight > 0.0f ? Clamp01(from.y / maxHeight) : 1.0f;
  Vec2 wanted{Lerp(xMax, xMin, t), Lerp(yMax, yMin, t)};
  // The wanted size is in world terms; undo whatever scale the parent carries.
  Vec2 parentScale{1.0f, 1.0f};
  if (ObjectRef p = o.parent()) parentScale = p->lossyScale();
  if (parentScale.x != 0.0f) wanted.x /= parentScale.x;
  if (parentScale.y != 0.0f) wanted.y /= parentScale.y;
  o.SetLocalScale(wanted);
  o.SetRotation(0.0f);
}

void Shadow::SetHiddenByOverlap(bool hidden) {
  hiddenByOverlap_ = hidden;
  RefreshVisible();
}

void Shadow::RefreshVisible() {
  if (sr) sr->visible = overFloor_ && !hiddenByOverlap_;
}

void Shadow::CheckOverlap(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Shadow")) return;
  Ref<Shadow> other = contact.other->GetComponent<Shadow>();
  if (!other || other.id() == id()) return;
  overLappingShadow = other;
  // Each shadow judges only itself, and the comparison is strict: at widths 0.8 and 0.5 the second
  // hides, at equal widths neither does.
  SetHiddenByOverlap(other->gameObject().lossyScale().x > gameObject().lossyScale().x);
}

void Shadow::OnTriggerEnter(const Contact& contact) { CheckOverlap(contact); }
void Shadow::OnTriggerStay(const Contact& contact) { CheckOverlap(contact); }

void Shadow::OnTriggerExit(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Shadow")) return;
  Ref<Shadow> other = contact.other->GetComponent<Shadow>();
  // Only the remembered partner lifts the hiding; another shadow leaving changes nothing.
  if (overLappingShadow && other && other.id() == overLappingShadow.id()) {
    overLappingShadow = {};
    SetHiddenByOverlap(false);
  }
}

void Shadow::OnDestroy(RemoveReason reason) {
  if (reason != RemoveReason::Play) return;
  // The shadow this one covered has nothing over it any more.
  if (overLappingShadow && overLappingShadow->overLappingShadow == SelfAs<Shadow>()) {
    overLappingShadow->overLappingShadow = {};
    overLappingShadow->SetHiddenByOverlap(false);
  }
}

}  // namespace zz
