/*
 * Moves the camera rig in LateUpdate by one of three rules: drifting to the body, panning in
 * during the first count, or following the player's height. The lower limit is applied last,
 * whichever rule ran. waitCounter holds back the death drift; the opening count and Revive zero
 * it, so the next death waits the full waitTime again.
 */
#include "game/camera/main_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/run/countdown.h"
#include "game/run/game_manager.h"

namespace zz {

void MainCamera::Awake() { startPos = gameObject().localPosition(); }

void MainCamera::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!player) player = world().FindComponentWithTag<RunPlayerControl>("Player");
  if (countdown && !countdownScript) countdownScript = countdown->GetComponent<Countdown>();
  maxYChange = GetMaxYChange();
  if (tutorial) StartSequence(ComputeMinYNextFrame());
}

Sequence MainCamera::ComputeMinYNextFrame() {
  co_await NextFrame{};
  ComputeMinY();
}

float MainCamera::OrthographicSize() const {
  if (auto cam = gameObject().GetComponentInChildren<Camera>()) return cam->orthographicSize;
  // Without a camera this matches the low end of the default cameraSizeRange, which makes minY
  // equal minYRange.x.
  return 5.4f;
}

void MainCamera::ComputeMinY() {
  float span = cameraSizeRange.y - cameraSizeRange.x;
  // With the default range of 5.4 to 6.0, a size of 5.7 gives t = 0.5 and a limit halfway through
  // minYRange. Equal ends would divide by zero, so they give 0.
  float t = span == 0.0f ? 0.0f : (OrthographicSize() - cameraSizeRange.x) / span;
  minY = Lerp(minYRange.x, minYRange.y, t);
}

void MainCamera::ApplyLowerLimit() {
  Vec2 p = gameObject().localPosition();
  if (p.y < minY) gameObject().SetLocalPosition({p.x, minY});
}

void MainCamera::DeathCamera(float dt) {
  if (waitCounter < waitTime) {
    waitCounter += dt;
    return;
  }
  if (!deadZadoziz) deadZadoziz = world().FindWithTag("DeadZadoziz");
  if (!deadZadoziz) return;
  GameObject& o = gameObject();
  // Behind the revive screen the rig goes to the body itself in world space at full speed.
  // Otherwise it works in local space, aims deadOffset.x past the body and moves at a third of the
  // speed, 4 / 3 or about 1.33 units per second by default.
  if (reviveScreen && reviveScreen->activeInHierarchy()) {
    o.SetPosition(MoveTowards(o.position(), Vec2{deadZadoziz->position().x, restHeight}, moveSpeed * dt));
  } else {
    Vec2 target{deadZadoziz->localPosition().x + deadOffset.x, restHeight};
    o.SetLocalPosition(MoveTowards(o.localPosition(), target, moveSpeed / 3.0f * dt));
  }
}

void MainCamera::LateUpdate() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  bool runOver = gameManager && gameManager->GetGameOver();
  bool reviveShowing = reviveScreen && reviveScreen->activeInHierarchy();
  bool firstCount = countdown && countdown->activeInHierarchy() && countdownScript && countdownScript->firstTime &&
                    !countdownScript->buffet;
  if (runOver || reviveShowing) {
    DeathCamera(dt);
  } else if (firstCount) {
    countdownCounter += dt;
    o.SetLocalPosition(Lerp(startPos, Vec2{ogPosition.x, restHeight}, Progress(countdownCounter, countdownTime)));
    waitCounter = 0.0f;
    ComputeMinY();
  } else {
    // In ball mode the rig stops following and holds its height, still under the cap below.
    if (player && !player->InBallMode()) {
      Vec2 target{ogPosition.x, player->gameObject().localPosition().y + offsetVector.y};
      o.SetLocalPosition(MoveTowards(o.localPosition(), target, moveSpeed * dt));
    }
    Vec2 p = o.localPosition();
    if (p.y > maxY) o.SetLocalPosition({p.x, maxY});
  }
  ApplyLowerLimit();
}

// Jumps instead of gliding, as the death drift may have carried the rig far sideways. The height
// limits are left to LateUpdate.
void MainCamera::Revive() {
  float y = player ? player->gameObject().localPosition().y + offsetVector.y : restHeight;
  gameObject().SetLocalPosition({ogPosition.x, y});
  waitCounter = 0.0f;
}

}  // namespace zz
