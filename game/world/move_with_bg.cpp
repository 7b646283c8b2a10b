#include "game/world/move_with_bg.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/world/setting.h"

namespace zz {

namespace {
constexpr float kGroundProbe = 1000.0f;  // far enough to reach any floor of a scene
}

float MoveWithBG::CheckGround() {
  GameObject& o = gameObject();
  Vec2 p = o.position();
  bool found = false;
  PhysicsWorld::Get(world()).RayCastDown(p, kGroundProbe, hits_);
  for (const RayHit& hit : hits_) {
    if (!hit.object || !hit.object->CompareTag("Floor")) continue;
    floorPosY = hit.point.y + yOffset;
    found = true;
  }
  if (!found) return p.y;
  o.SetPosition({p.x, floorPosY});
  return floorPosY;
}

// Room for the ground ray's hits while the object is being made, not at its first look in play.
void MoveWithBG::Awake() { hits_.reserve(PhysicsWorld::kRayRoom); }

void MoveWithBG::Start() {
  ObjectRef gm = world().FindWithTag("Game Manager");
  if (!gm && !intro) {
    SetEnabled(false);
    return;
  }
  if (gm && !gameManager) gameManager = gm->GetComponent<GameManager>();
  if (!setting) setting = world().FindComponentWithTag<Setting>("Setting");
  if (setting) scrollSpeed = -setting->speed();
  if (grounded) CheckGround();
}

bool MoveWithBG::RunOver() const { return gameManager && gameManager->GetGameOver(); }

void MoveWithBG::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (!RunOver()) {
    o.Translate({scrollSpeed * dt, 0.0f});
    // A new level speed applies from the next frame on.
    if (setting && -setting->speed() != scrollSpeed) scrollSpeed = -setting->speed();
  } else if (movesGameOver) {
    o.Translate({postGameSpeed * dt, 0.0f});
  }
  float x = o.position().x;
  if (x < minX || x > maxX) world().Destroy(object());
}

void MoveWithBG::OnTriggerExit(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

}  // namespace zz
