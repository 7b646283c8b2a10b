/*
 * Brings the knights out after one delay, enables them after a second, then runs a loop that hands
 * the next attack to one knight every attackTime seconds. PartDestroyed takes a fallen knight out
 * of the rotation by deactivating it, and that active state is what both the rotation and the
 * death check read. When no slot is active, CheckDeath ends the fight.
 */
#include "game/bosses/king_veradade.h"

#include "engine/scene/world.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/bosses/cannon_knight.h"
#include "game/bosses/chicken_knight.h"
#include "game/bosses/horse_knight_boss.h"
#include "game/effects/move_to_pos.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {
constexpr int kSlots = 3;
}

Ref<KnightAttack> KingVeradade::Knight(int slot) const {
  switch (slot) {
    case 0: return cannonKnight;
    case 1: return horseKnight;
    case 2: return chickenKnight;
    default: return {};
  }
}

bool KingVeradade::KnightActive(int slot) const {
  Ref<KnightAttack> k = Knight(slot);
  return k && k->gameObject().activeSelf();
}

void KingVeradade::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!bossHealth) bossHealth = gameObject().GetComponent<BossHealth>();
  StartSequence(KnightSpawn());
}

void KingVeradade::EnableKnight(int slot) {
  Ref<KnightAttack> k = Knight(slot);
  if (!k) return;
  k->SetEnabled(true);
  if (auto h = k->gameObject().GetComponent<BossHurtbox>()) h->SetEnabled(true);
  if (auto h = k->gameObject().GetComponent<BossHealth>()) h->SetEnabled(true);
}

Sequence KingVeradade::KnightSpawn() {
  co_await WaitSeconds{knightSpawnDelay};
  if (chickenKnight) chickenKnight->gameObject().SetActive(true);
  if (horseKnight) horseKnight->gameObject().SetActive(true);
  co_await WaitSeconds{knightStartAttackDelay};
  for (int slot = 0; slot < kSlots; ++slot) EnableKnight(slot);
  ChooseNextAttack();
}

void KingVeradade::ChooseNextAttack() {
  NextKnightAttacks();
  // Two loops running side by side would double the rate of attacks, so the old one is stopped
  // first.
  StopSequence(pattern_);
  pattern_ = StartSequence(AttackPattern());
}

void KingVeradade::NextKnightAttacks() {
  // The first standing knight from currAttack on, looking at each slot once.
  int from = currAttack >= 0 && currAttack < kSlots ? currAttack : 0;
  // With currAttack 1 and the horse knight down, slot 1 is passed over, slot 2 attacks and
  // currAttack becomes 3, which the range test above turns back into 0 next time.
  for (int i = 0; i < kSlots; ++i) {
    int slot = (from + i) % kSlots;
    if (!KnightActive(slot)) continue;
    // A knight still busy ignores this call, yet its turn is used up and counted.
    Knight(slot)->StartAttack();
    ++attacksStarted;
    currAttack = slot + 1;
    return;
  }
  // Nobody left: the king's death follows in the same step.
}

Sequence KingVeradade::AttackPattern() {
  while (true) {
    // Read anew in each round, so a shortened attackTime applies from the next wait on.
    co_await WaitSeconds{attackTime};
    NextKnightAttacks();
  }
}

void KingVeradade::PartDestroyed(ObjectRef part) {
  if (!part || dying_) return;
  auto fall = [&](Ref<KnightAttack> knight, const Prefab& death) {
    // From 3 seconds the first fall gives 2.25 and the second 1.6875.
    attackTime *= kFallenFactor;
    knight->StopAttack();
    knight->gameObject().SetActive(false);
    if (death) world().Spawn(death, part->position(), 0.0f);
  };
  if (chickenKnight && part == chickenKnight->object()) {
    fall(chickenKnight, chickenKnightDeath);
  } else if (horseKnight && part == horseKnight->object()) {
    // The chicken knight takes the horse knight's place.
    if (KnightActive(2) && chickenMoveToPos) {
      // The place is read in the carriage-local space of the knight, one unit higher, and only if
      // the chicken knight still stands.
      Vec2 at = horseKnight->gameObject().localPosition() + Vec2{0.0f, 1.0f};
      chickenMoveToPos->SetTargetLocalPos(at.x, at.y);
    }
    fall(horseKnight, horseKnightDeath);
  } else if (cannonKnight && part == cannonKnight->object()) {
    fall(cannonKnight, cannonKnightDeath);
  } else {
    return;
  }
  // Comes after the fall, so a cannon knight who has just been deactivated is not sped up.
  if (KnightActive(0)) cannonKnight->StartFastMode();
  CheckDeath();
}

void KingVeradade::CheckDeath() {
  if (KnightActive(0) || KnightActive(1) || KnightActive(2)) return;
  // Set before Die, so that a part reported during the death is ignored.
  dying_ = true;
  StopAllSequences();
  if (bossHealth) bossHealth->Die();
  world().Destroy(object());
}

void KingVeradade::Leave() {
  if (moveToPos) moveToPos->SetEnabled(true);
}

// Leave is repeated in every frame of a game over, so the game over must be cleared by the time
// PlayerRevive switches moveToPos off, or the king drives away again.
void KingVeradade::Update() {
  if (gameManager && gameManager->GetGameOver()) Leave();
}

// The loop waits before its first attack too, so with attackTime 3 the player gets about 4
// seconds.
Sequence KingVeradade::ReviveWait() {
  co_await WaitSeconds{1.0f};
  StopSequence(pattern_);
  pattern_ = StartSequence(AttackPattern());
}

void KingVeradade::PlayerRevive() {
  // Nothing from before the revive keeps running: no doubled rotation.
  StopAllSequences();
  for (int slot = 0; slot < kSlots; ++slot)
    if (Ref<KnightAttack> k = Knight(slot)) k->StopAttack();
  bool knightsOut = KnightActive(0) && Knight(0)->enabled();
  if (knightsOut)
    StartSequence(ReviveWait());
  else
    StartSequence(KnightSpawn());  // revived before the knights came out: they come as at the start
  if (moveToPos) moveToPos->SetEnabled(false);
  gameObject().SetPosition({0.0f, 0.0f});
}

}  // namespace zz
