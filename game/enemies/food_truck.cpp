/*
 * Runs the truck as a set of flags checked in a fixed order each frame: crew losses first, then
 * leaving, dying, crew turns, driving and the damage tint. Leaving and dying both return early, so
 * a truck in either state no longer fights. Trucks also look at each other through
 * AnotherTruckFighting, which keeps a later one parked until its turn.
 */
#include "game/enemies/food_truck.h"

#include "engine/scene/world.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "game/player/shadow.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {
// A member marked for removal already counts as gone, even while its ref still points to an
// object.
bool Here(ObjectRef o) { return o && !o->pendingRemoval(); }

void SetColliders(ObjectRef o, bool on, std::vector<Ref<Collider2D>>& found) {
  if (!Here(o)) return;
  o->GetComponentsInChildren<Collider2D>(found);
  for (const auto& c : found) c->SetEnabled(on);
}
}  // namespace

void FoodTruck::Start() {
  colliders_.reserve(kColliderRoom);
  links_ = RosterLinks::Find(world());
  GameObject& o = gameObject();
  if (shadow) {
    tmpShadow = world().Spawn(shadow, {o.position().x, kShadowY}, 0.0f, object());
    if (tmpShadow)
      if (auto s = tmpShadow->GetComponent<Shadow>()) {
        s->parentTrans = object();
        s->setScale(3.8f, 3.0f, 0.5f, 1.0f, 0.8f, 0.0f);
      }
  }
  player = world().FindWithTag("Player");
  currHealth = maxHealth;
  // Crew and door are found by child order, so reordering the prefab's children changes who fights
  // when.
  archer = o.child(0);
  bomber = o.child(1);
  bigSamurai = o.child(2);
  door = o.child(3);
  // Taken before the first Update, so a full crew does not read as a loss and set off a flinch.
  crewSeen_ = CrewLeft();
  startedAt_ = time().time();
  move1 = true;
}

int FoodTruck::CrewLeft() const { return Here(archer) + Here(bomber) + Here(bigSamurai); }

void FoodTruck::Tint(Color c) {
  for (auto s : gameObject().GetComponentsInChildren<Sprite>()) s->color = c;
}

void FoodTruck::DriveTo(Vec2 target, float speed) {
  GameObject& o = gameObject();
  o.SetPosition(MoveTowards(o.position(), target, speed * time().deltaTime()));
}

void FoodTruck::Update() {
  int crew = CrewLeft();
  // A crew member down: the truck flinches.
  if (crew < crewSeen_) {
    takingDamage = true;
    takingDamageCounter = 0.0f;
  }
  crewSeen_ = crew;
  // The dead flag stays set, so deathMoment is raised once. This comes before the leaving check,
  // which a truck with no crew left therefore skips.
  if (crew == 0 && !dead) {
    dead = true;
    deathMoment = true;
  }
  if (!dead && (links_.RunOver() || leaving || (links_.gameManager && links_.gameManager->TimeOver()))) {
    leaving = true;
    DriveTo(gameOverDestination, 2.0f * moveSpeed);
    // One that waited off screen never crossed the play area's edge: it goes once it is there.
    if (gameObject().position() == gameOverDestination) world().Destroy(object());
    return;
  }
  if (dead) {
    death();
    return;
  }
  // The archer is switched on once the bomber is gone, the big samurai once both are. Repeating
  // the call each frame means no separate turn state is needed.
  if (!Here(bomber) && Here(archer)) {
    archer->SetActive(true);
  } else if (!Here(bomber) && !Here(archer) && Here(bigSamurai)) {
    bigSamurai->SetActive(true);
  }
  if (move1) {
    // A waiting truck stays where it is and skips the rest of the frame.
    if (AnotherTruckFighting()) return;
    DriveTo(targetDestination1, moveSpeed);
    // Within half a unit is close enough: 0.4 away already switches to the creep, which at
    // moveSpeed 2 covers 1 unit per second.
    if (Vec2::Distance(gameObject().position(), targetDestination1) < 0.5f) {
      move1 = false;
      move2 = true;
    }
  } else if (move2) {
    // The bomber's and archer's colliders are switched on only from the creep onwards, and
    // colliders_ is reused so the per-frame search keeps its storage.
    SetColliders(archer, true, colliders_);
    SetColliders(bomber, true, colliders_);
    DriveTo(targetDestination2, 0.5f * moveSpeed);
  }
  if (takingDamage) {
    takingDamageCounter += time().deltaTime();
    if (takingDamageCounter < takingDamageTime) {
      Tint(endColor);
    } else {
      Tint(startColor);
      takingDamage = false;
    }
  }
}

// Gives waiting trucks a strict order. Without the index tie-break, two trucks started at the same
// time would each find nobody ahead and drive in together.
bool FoodTruck::Earlier(const FoodTruck& a, const FoodTruck& b) {
  return a.startedAt_ < b.startedAt_ || (a.startedAt_ == b.startedAt_ && a.id().index < b.id().index);
}

// A creeping truck blocks every other; one still driving in or waiting blocks only those that
// started later. Dead or leaving trucks block nobody, so the next may come while a wreck is still
// driving off.
bool FoodTruck::AnotherTruckFighting() const {
  bool fighting = false;
  world().ForEach<FoodTruck>([&](const FoodTruck& t) {
    if (&t != this && !t.gameObject().pendingRemoval() && !t.dead && !t.leaving &&
        (t.move2 || (t.move1 && Earlier(t, *this))))
      fighting = true;
  });
  return fighting;
}

void FoodTruck::death() {
  GameObject& o = gameObject();
  // One-off part of dying: colliders and physics go off, while the tint, drive and explosions
  // below repeat each frame until the timer runs out.
  if (deathMoment) {
    deathMoment = false;
    for (auto c : o.GetComponentsInChildren<Collider2D>()) c->SetEnabled(false);
    if (auto body = o.GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    if (Here(door)) door->SetActive(false);
  }
  Tint(deadColor);
  DriveTo(deathDestination, 3.5f * moveSpeed);
  float dt = time().deltaTime();
  explosionCounter += dt;
  if (explosionCounter >= explosionTime) {
    explosionCounter = 0.0f;
    // Picks among the first three prefabs at most, and an empty list simply gives no blasts. With
    // the default times, 0.3 s apart over 2.5 s, that makes roughly eight.
    int choices = std::min(static_cast<int>(explosions.size()), kExplosionChoices);
    if (choices > 0) {
      const Prefab& e = explosions[static_cast<size_t>(random().Range(0, choices))];
      Vec2 at = o.position() + Vec2{random().Range(-2.0f, 2.0f), random().Range(-2.0f, 2.0f)};
      if (e) world().Spawn(e, at, 0.0f);
    }
  }
  postDeathCounter += dt;
  if (postDeathCounter >= postDeathTime) world().Destroy(object());
}

// The usual end for a truck that has been on screen; one that never entered this trigger is
// removed by the position check in Update.
void FoodTruck::OnTriggerExit(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

// After the first touch, that one collider of the player's passes through the truck and its
// children. Other colliders on the same body stay solid until they touch too.
void FoodTruck::OnCollisionEnter(const Contact& contact) {
  ObjectRef other = contact.otherBody ? contact.otherBody : contact.other;
  if (!other || !(other->CompareTag("Player") || other->CompareTag("Darorov"))) return;
  Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
  if (!theirs) return;
  for (auto mine : gameObject().GetComponentsInChildren<Collider2D>())
    PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
}

}  // namespace zz
