/*
 * Finds the nearest Rigidbody2D on the object or its ancestors and shifts the object's pose by
 * that body's interpolation offset.
 */
#include "engine/app/physics_draw_pose.h"

#include "engine/physics/rigidbody2d.h"

namespace zz {

bool PhysicsDrawPose(const GameObject& object, Pose& pose) {
  const GameObject* carrier = &object;
  Ref<Rigidbody2D> body;
  while (carrier) {
    body = carrier->GetComponent<Rigidbody2D>();
    if (body) break;
    carrier = carrier->parent().get();
  }
  if (!body || !body->isActiveAndEnabled() || !body->hasBody()) return false;
  pose = object.worldPose();
  pose.position += body->InterpolatedPosition() - carrier->position();
  // A child keeps its own world rotation; only its position is shifted.
  if (carrier == &object) pose.rotation = body->InterpolatedRotation();
  return true;
}

}  // namespace zz
