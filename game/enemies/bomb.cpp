/*
 * Release hands a carried bomb over to physics, and the trigger callbacks then decide its end. The
 * floor or one kunai too many calls SafeExplode, a mine lands instead, and leaving the Game
 * Manager's trigger removes the bomb. The blast itself is left to the Explode component on the
 * same object.
 */
#include "game/enemies/bomb.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/white_flash.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"
#include "game/player/shadow_spawner.h"
#include "game/world/move_with_bg.h"

namespace zz {

void Bomb::Release(Vec2 force) {
  GameObject& o = gameObject();
  o.SetParent({}, true);
  SetEnabled(true);
  if (auto body = o.GetComponent<Rigidbody2D>()) {
    // The body must be dynamic and simulated before the push, because a force has no effect on a
    // kinematic body.
    body->SetBodyType(BodyType::Dynamic);
    body->SetSimulated(true);
    body->SetGravityScale(1.0f);
    body->AddForce(force);
  }
  if (auto sprite = o.GetComponent<Sprite>()) sprite->color = Color::White();
  if (auto anim = o.GetComponent<Animator>()) anim->SetEnabled(true);
  if (auto shadow = o.GetComponent<ShadowSpawner>()) shadow->SetEnabled(true);
  if (auto coll = o.GetComponent<Collider2D>()) coll->SetEnabled(true);
}

void Bomb::SafeExplode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->SafeBoom();
}

void Bomb::Explode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->Boom();
}

void Bomb::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  GameObject& other = *contact.other;
  // With ignoresGround set, a floor contact falls through to the kunai test and ends there without
  // effect.
  if (other.CompareTag("Floor") && !ignoresGround) {
    if (mine) {
      Land();
    } else {
      SafeExplode();
    }
    return;
  }
  if (!other.CompareTag("Kunai")) return;
  if (auto kunai = other.GetComponent<Kunai>()) kunai->HitSomething();
  // Counted down below zero: with totalHits at 1, the first kunai leaves 0 and only flashes the
  // bomb, and the second leaves -1 and sets it off. At 0 the first hit is enough.
  --totalHits;
  if (totalHits >= 0) {
    if (auto flash = gameObject().GetComponent<WhiteFlash>()) flash->SelfFlashWhite();
  } else {
    SafeExplode();
  }
}

void Bomb::OnTriggerExit(const Contact& contact) {
  // Out of the play area the bomb is removed without an explosion.
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

void Bomb::Land() {
  // Later floor contacts stop here, so the landing effect spawns only once.
  if (landed) return;
  landed = true;
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) {
    body->SetGravityScale(0.0f);
    // A kinematic body keeps the velocity it has, so without this the mine would go on drifting.
    body->SetVelocity({0.0f, 0.0f});
    body->SetBodyType(BodyType::Kinematic);
  }
  if (auto anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(false);
  if (auto follow = gameObject().GetComponent<MoveWithBG>()) {
    // With physics stopped above, MoveWithBG takes over the mine's movement.
    follow->SetEnabled(true);
    follow->CheckGround();
  }
  if (landEffect) world().Spawn(landEffect, gameObject().position(), 0.0f);
}

}  // namespace zz
