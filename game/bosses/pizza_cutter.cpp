/*
 * Enabling the component is what sends the blade: it moves right by xChange over the pull-back,
 * then rolls left until it passes the edge.
 */
#include "game/bosses/pizza_cutter.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/run/run_ports.h"

namespace zz {

void PizzaCutter::OnEnable() {
  if (auto a = gameObject().GetComponent<Animator>()) pullBackTime = a->StateLength();
  pullBackCounter = 0.0f;
  pullBackDone = false;
  // Taken at each enabling, since the arm has carried the blade about since it was spawned.
  ogPos = gameObject().position();
}

void PizzaCutter::Start() {
  if (auto s = world().FindComponentWithTag<SceneryControl>("Setting")) xSpeed = s->speed();
}

void PizzaCutter::Update() {
  if (!boss) {
    world().Destroy(object());
    return;
  }
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  o.SetRotation(o.rotation() + spinSpeed * dt);
  if (!pullBackDone) {
    pullBackCounter += dt;
    float t = Progress(pullBackCounter, pullBackTime);
    // Only x follows the pull-back; y stays with the moving arm. From x 4, half the time gives
    // 4.5.
    float y = arm ? arm->position().y : o.position().y;
    o.SetPosition({Lerp(ogPos.x, ogPos.x + xChange, t), y});
    if (t >= 1.0f) pullBackDone = true;
    return;
  }
  o.Translate({-xSpeed * dt, 0.0f});
  if (o.position().x < -25.0f) world().Destroy(object());
}

}  // namespace zz
