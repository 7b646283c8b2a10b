/*
 * Moves a wave at the level's speed while stretching its parts to match the crest. Each Update()
 * picks the horizontal speed first, then turns the wave's age into a factor t that drives both the
 * crest height and the middle's scale. Touching a player in ball mode switches off collisions
 * between the two, and leaving the play area destroys the wave.
 */
#include "game/enemies/wave.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/run/run_ports.h"
#include "game/world/setting.h"

namespace zz {

namespace {
// Folds a non-negative t into a back-and-forth between 0 and length: with length 0.1, 0.05 stays
// 0.05 and 0.15 comes back as 0.05.
float PingPong(float t, float length) {
  float m = std::fmod(t, 2.0f * length);
  return m <= length ? m : 2.0f * length - m;
}
}  // namespace

void Wave::Start() {
  links_ = RosterLinks::Find(world());
  waveSpeed = -links_.levelSpeed;
  liveTime = 0.0f;
  if (waveMiddle) ogYScaleMiddle = waveMiddle->localScale().y;
  body_ = gameObject().GetComponent<Rigidbody2D>();
  Move(waveSpeed);
  links_.PlaySound(kStartSound);
}

void Wave::Move(float vx) {
  // A body keeps the velocity it is given and physics moves it; without one the step for this
  // frame is applied directly.
  if (body_) {
    body_->SetVelocity({vx, 0.0f});
  } else {
    gameObject().Translate({vx * time().deltaTime(), 0.0f});
  }
}

void Wave::Update() {
  float dt = time().deltaTime();
  if (links_.RunOver()) {
    Move(gameOverSpeed);
  } else {
    // Read again each frame, so the wave follows speed changes during the run; negated because it
    // travels left.
    if (auto s = world().FindComponentWithTag<Setting>("Setting")) waveSpeed = -s->speed();
    Move(waveSpeed);
  }
  float t = 1.0f;
  if (liveTime < timeToMax) {
    liveTime += dt;
    t = timeToMax > 0.0f ? liveTime / timeToMax : 1.0f;
  } else {
    // After the rise t swings between 0.9 and 1.0, one full cycle taking 0.2 / 0.25 = 0.8 s.
    t = 0.9f + PingPong(static_cast<float>(time().time()) * 0.25f, 0.1f);
  }
  Vec2 here = gameObject().position();
  if (waveTop) {
    waveTop->SetLocalPosition({waveTop->localPosition().x, Lerp(kCrestStart, maxYChange, t)});
    // The height is set locally and x in world space, which keeps the part centred on the wave.
    waveTop->SetPosition({here.x, waveTop->position().y});
  }
  if (waveMiddle) {
    Vec2 s = waveMiddle->localScale();
    waveMiddle->SetLocalScale({s.x, Lerp(ogYScaleMiddle, maxYScaleMiddle, t)});
    float topY = waveTop ? waveTop->localPosition().y : kCrestStart;
    // Half the crest's height puts the middle between the wave's origin and the crest: a crest at
    // 2.4 gives 1.2.
    waveMiddle->SetLocalPosition({waveMiddle->localPosition().x, topY * 0.5f});
    waveMiddle->SetPosition({here.x, waveMiddle->position().y});
  }
}

void Wave::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Player")) return;
  auto player = contact.other->GetComponent<RunPlayerControl>();
  if (!player || !player->InBallMode()) return;
  // The ball rolls through: its shape and every part of the wave stop meeting.
  Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
  if (!theirs) return;
  // Child colliders are included, since a part left out could still touch the ball.
  for (auto mine : gameObject().GetComponentsInChildren<Collider2D>())
    PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
}

void Wave::OnTriggerExit(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

}  // namespace zz
