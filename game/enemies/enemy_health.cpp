/*
 * Decides which contacts kill the enemy and carries the death out. OnTriggerEnter turns the other
 * object's tag into a death type and a traced cause, then calls Die, which counts the kill, spawns
 * the effects and destroys the root. Update and OnTriggerExit remove an enemy that has left the
 * area, without kill or effects. These paths share dead_, which is set before the destroy so that
 * later callbacks do nothing.
 */
#include "game/enemies/enemy_health.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/run/game_manager.h"
#include "game/player/kunai.h"
#include "game/run/run_ports.h"

namespace zz {

// The hurt box is normally a child, so the whole enemy is its parent; without a parent the object
// stands for itself.
ObjectRef EnemyHealth::Root() const {
  ObjectRef p = gameObject().parent();
  return p ? p : object();
}

void EnemyHealth::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void EnemyHealth::Update() {
  if (dead_) return;
  float x = gameObject().position().x;
  if (x < kMinX || x > kMaxX) {
    dead_ = true;
    world().Destroy(Root());
  }
}

void EnemyHealth::OnTriggerExit(const Contact& contact) {
  if (dead_ || !contact.other || !contact.other->CompareTag("Game Manager")) return;
  dead_ = true;
  world().Destroy(Root());
}

void EnemyHealth::OnTriggerEnter(const Contact& contact) {
  if (dead_ || !contact.other) return;
  GameObject& other = *contact.other;
  int type = -1;
  if (other.CompareTag("Kunai")) {
    auto kunai = other.GetComponent<Kunai>();
    // An armoured enemy leaves before the hit stop and before Die, so the kunai costs it nothing.
    if (deflects) {
      if (kunai) kunai->Deflect(false);
      return;
    }
    if (gameManager) gameManager->Stall(kHitStop, 0.0f);
    type = 0;
    if (kunai) {
      kunai->HitSomething();
      // The kunai's smoke and dummy must be copied over before Die(2), which spawns them from this
      // component's fields.
      if (kunai->GetDummyScroll()) {
        transformSmoke = kunai->dummyScrollSmoke;
        dummy = kunai->dummy;
        type = 2;
      }
    }
  } else if (other.CompareTag("Player")) {
    auto player = other.GetComponent<RunPlayerControl>();
    // Outside ball mode, touching the player does not harm the enemy here.
    if (!player || !player->InBallMode()) return;
    player->DoughjutsuHit();
    type = 1;
  } else if (other.CompareTag("SubObject")) {
    type = deathType;
  } else if (other.CompareTag("PlayerExplosion")) {
    type = 1;
  } else {
    return;
  }
  cause_ = other.CompareTag("Kunai") ? "kunai" : other.CompareTag("Player") ? "ball" : other.CompareTag("SubObject") ? "decoy" : "explosion";
  Die(type);
}

// takeFlip makes the effect face the enemy's way; a pictureless effect also gets the enemy's
// position and scale, which replaces the scale argument.
void EnemyHealth::SpawnEffect(const Prefab& effect, Vec2 at, float scale, bool takeFlip) {
  if (!effect) return;
  ObjectRef copy = world().Spawn(effect, at, 0.0f);
  if (!copy) return;
  if (scale != 1.0f) copy->SetLocalScale({scale, scale});
  if (!takeFlip) return;
  auto mine = Root()->GetComponent<Sprite>();
  auto theirs = copy->GetComponent<Sprite>();
  if (!mine || !theirs) return;
  theirs->flipX = mine->flipX;
  // An effect without a picture of its own takes the enemy's (its silhouette flashing as it goes).
  if (theirs->picture.empty()) {
    theirs->picture = mine->picture;
    theirs->pivot = mine->pivot;
    copy->SetPosition(Root()->position());
    copy->SetLocalScale(Root()->lossyScale());
  }
}

void EnemyHealth::Die(int type) {
  // A second hit in the same frame finds it already dying.
  if (dead_) return;
  dead_ = true;
  ObjectRef root = Root();
  world().trace().Emit("kill", {{"template", root ? root->name() : std::string{}}, {"how", cause_ ? cause_ : "clear"}});
  cause_ = nullptr;
  if (gameManager) gameManager->AddKill();
  Vec2 at = gameObject().position();
  if (tutorial && tutorialDonut) world().Spawn(tutorialDonut, at, 0.0f);
  switch (type) {
    case 1:
      if (!explosions.empty())
        SpawnEffect(explosions[static_cast<size_t>(random().Range(0, static_cast<int>(explosions.size())))], at,
                    1.0f, false);
      break;
    case 2:
      SpawnEffect(dummy, at, kDummyScale, false);
      SpawnEffect(transformSmoke, at, kDummyScale, false);
      break;
    default:
      SpawnEffect(deathAnim, at, 1.0f, true);
      SpawnEffect(deathAnim2, at, 1.0f, true);
      break;
  }
  // Kept last, because SpawnEffect reads the root's sprite, position and scale.
  world().Destroy(Root());
}

}  // namespace zz
