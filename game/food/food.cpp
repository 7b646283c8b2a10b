#include "game/food/food.h"

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/player/raz_eveza.h"
#include "game/effects/effect_target.h"

namespace zz {

float Food::BobHeight(float sinceStart) const {
  if (!(floatSpeed > 0.0f)) return ogYPos;
  return minFloatY + (maxFloatY - minFloatY) * Triangle(sinceStart, floatSpeed) / floatSpeed;
}

void Food::OnEnable() {
  // A pigeon's donut always flies high; any other food takes either height.
  ogYPos = pigeonDonut || random().Range(0, 2) == 1 ? high : low;
  GameObject& o = gameObject();
  o.SetPosition({o.position().x, ogYPos});
  minFloatY = ogYPos - floatDistance;
  maxFloatY = ogYPos + floatDistance;
  startTime = static_cast<float>(time().time());
}

void Food::Start() {
  World& w = world();
  if (!player) player = w.FindWithTag("Player");
  if (!gameManager) gameManager = w.FindComponentWithTag<GameManager>("Game Manager");
  if (!buffet) buffet = w.FindComponentWithTag<BuffetControl>("Buffet Manager");
  if (!setting) {
    // In the buffet the level run holds the current round's setting; a story level has one setting.
    if (buffet && gameManager && gameManager->setting)
      setting = gameManager->setting;
    else
      setting = w.FindComponentWithTag<SceneryControl>("Setting");
  }
  speed = setting ? setting->speed() : 0.0f;
}

bool Food::PlayerMagnetOn() const {
  if (!player) return false;
  auto raz = player->GetComponent<RazEveza>();
  return raz && raz->magnet;
}

void Food::Update() {
  if (gone_) return;
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  Vec2 p = o.position();
  float y = BobHeight(static_cast<float>(time().time()) - startTime);
  if (gameManager && gameManager->GetGameOver()) {
    // The world stops moving on; the food keeps bobbing where it is.
    o.SetPosition({p.x, y});
  } else {
    if (magnetized && PlayerMagnetOn())
      p = MoveTowards(p, player->position(), magnetSpeed * dt);
    else
      p = {p.x - speed * dt, y};
    o.SetPosition(p);
    if (p.x <= leftBoundary) {
      Remove();
      return;
    }
  }
  // Follows speed changes such as the ball mode's speed-up.
  if (setting && setting->speed() != speed) speed = setting->speed();
  if (o.position().x <= kFarLeft) Remove();
}

void Food::OnTriggerEnter(const Contact& contact) {
  if (gone_ || !contact.other) return;
  if (contact.other->CompareTag("Player")) {
    Collect();
  } else if (contact.other->CompareTag("Magnet")) {
    magnetized = true;  // stays set: the pull resumes whenever the magnet is on again
  }
}

void Food::OnTriggerExit(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Game Manager")) Remove();
}

bool Food::TakeBite() {
  if (eaten_) return false;
  eaten_ = true;
  return true;
}

void Food::Collect() {
  if (gone_) return;
  // A food that carries every power-up at once leaves no crumbs.
  if (chunks && !(shield && magnet && jutsu)) world().Spawn(chunks, gameObject().position(), 0.0f);
  Remove();
}

void Food::Remove() {
  if (gone_) return;
  gone_ = true;
  world().Destroy(object());
}

}  // namespace zz
