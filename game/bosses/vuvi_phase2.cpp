/*
 * Runs a boss on foot: Phase0 walks him to targetX and gives the fight back to the player, while
 * Update schedules throws and jumps as delayed sequences. The attacking and jumping flags mark a
 * sequence in waiting, so a second of the same kind is not started. onFloor follows the collision
 * callbacks and gates the jumps. Throws and jumps need active to be set from outside, and they do
 * not wait for Phase0 to finish.
 */
#include "game/bosses/vuvi_phase2.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/bosses/boss_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"

namespace zz {

void VuviPhase2::Start() {
  if (entersFrom) gameObject().SetPosition(entryPos);
  if (!player) player = world().FindWithTag("Player");
  // He shares the rooftop with the player without shoving him.
  if (player)
    for (auto theirs : player->GetComponentsInChildren<Collider2D>())
      for (auto mine : gameObject().GetComponents<Collider2D>()) PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!rb) rb = gameObject().GetComponent<Rigidbody2D>();
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (!bossHealth) bossHealth = gameObject().GetComponent<BossHealth>();
  // Revives and boss checks now address this object.
  Ref<EnemyManager> em = gameManager ? gameManager->enemyManager.As<EnemyManager>() : Ref<EnemyManager>{};
  // The game manager's own reference may be empty or of another type, hence the look-up by tag.
  if (!em) em = world().FindComponentWithTag<EnemyManager>("Enemy Manager");
  if (em) em->SetTmpBoss(object());
}

void VuviPhase2::Update() {
  if (gameManager && gameManager->GetGameOver()) {
    gameOverCheck = true;
    return;
  }
  if (active) {
    // With attackTime 1.2 and attackOffset 0.6 the wait is 1.2 to 1.8 s, drawn anew for each
    // throw.
    if (!attacking) StartSequence(StartAttack(attackTime + random().Range(0.0f, attackOffset)));
    if (onFloor && !jumping) StartSequence(JumpAfter(jumpTime + random().Range(0.0f, jumpOffset)));
    CheckPhase();
  }
  if (!onFloor && anim && rb) anim->SetBool("Rising", rb->velocity().y >= 0.0f);
}

void VuviPhase2::CheckPhase() {
  // A later phase stays until SetPhase or PlayerRevive changes it.
  if (phase == 0 && Phase0()) SetPhase(random().Range(1, 3));
}

bool VuviPhase2::Phase0() {
  Vec2 p = gameObject().position();
  // Walks along x only: the target takes his own height, so a jump or fall on the way is not
  // undone.
  Vec2 next = MoveTowards(p, {targetX, p.y}, moveSpeed * time().deltaTime());
  gameObject().SetPosition(next);
  if (next.x != targetX) return false;
  // He is in place: the fight is the player's again.
  // The fall before this phase hid the run's controls, and look-ups by tag skip hidden objects.
  ObjectRef controls = world().FindWithTag("GameControls");
  for (ObjectRef r : world().roots())
    if (!controls && r && r->CompareTag("GameControls")) controls = r;
  if (controls) controls->SetActive(true);
  if (player)
    if (auto raz = player->GetComponent<RazEveza>()) {
      raz->active = true;
      raz->testing = keys::Get(prefs(), keys::kInvincible) == 1;  // the developer's cheat stays on
      raz->SetJogging(true);
    }
  if (bossHealth) bossHealth->SetEnabled(true);
  return true;
}

void VuviPhase2::SetPhase(int newPhase) {
  phase = newPhase;
  // Reads the new phase, so it must follow the assignment.
  ResetAttack();
}

void VuviPhase2::ResetAttack() {
  attackCount = 0;
  attackSpeedCounter = 0.0f;
  Vec2 range = phase == 2 ? possibleBig : possibleSmall;
  attackSpeedTime = phase == 2 ? bigAtkSpd : smallAtkSpd;
  attackMax = random().Range(static_cast<int>(range.x), static_cast<int>(range.y));
}

Sequence VuviPhase2::StartAttack(float delay) {
  attacking = true;
  co_await WaitSeconds{delay};
  ThrowAnim();
  // ThrowStack waits on its own, so attacking is cleared right after and the next countdown
  // overlaps the 0.25 s before this stack appears.
  StartSequence(ThrowStack(throwDelayTime));
  attacking = false;
}

void VuviPhase2::ThrowAnim() {
  if (anim) anim->Play(leftThrow ? "Vuvi Left Throw" : "Vuvi Right Throw", true);
  leftThrow = !leftThrow;
}

Sequence VuviPhase2::ThrowStack(float delay) {
  co_await WaitSeconds{delay};
  if (gameManager) gameManager->PlaySound(kThrowSound, true);
  if (!smallMoney || !player) co_return;
  // Aimed after the delay, at where the player is by then.
  Vec2 d = player->position() - gameObject().position();
  float len = d.Length();
  // Standing on the same point would divide by zero, so he throws left instead.
  d = len > 0.0f ? d / len : Vec2{-1.0f, 0.0f};
  // A throw straight left gives 180 + 180 = 360, which is no turn; one up and left at 135 gives
  // 315.
  float angle = std::atan2(d.y, d.x) * kRadToDeg + 180.0f;
  if (ObjectRef stack = world().Spawn(smallMoney, gameObject().position(), angle)) {
    ++stacksThrown;
    if (auto body = stack->GetComponent<Rigidbody2D>()) body->AddForce(d * throwForce);
  }
}

Sequence VuviPhase2::JumpAfter(float delay) {
  jumping = true;
  co_await WaitSeconds{delay};
  Jump();
  jumping = false;
}

void VuviPhase2::Jump() {
  if (rb) rb->AddForce(jumpForce);
}

void VuviPhase2::OnCollisionEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Floor")) return;
  if (anim && anim->GetBool("Explosion") && gameManager) gameManager->PlaySound(kLandSound, true);
  if (anim) anim->SetBool("OnFloor", true);
  onFloor = true;
}

void VuviPhase2::OnCollisionExit(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Floor")) return;
  if (anim) anim->SetBool("OnFloor", false);
  onFloor = false;
}

void VuviPhase2::PlayerRevive() {
  phase = 0;
  StopAllSequences();
  // The stopped sequences never reach the lines that clear these flags; left true, they would
  // block every later throw and jump. Phase 0 then walks him to targetX and hands over to the
  // player again.
  attacking = false;
  jumping = false;
}

}  // namespace zz
