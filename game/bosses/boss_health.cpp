/*
 * Keeps a boss's health, shows it on the health bar and ends the fight at zero. OnTriggerEnter
 * turns kunai, ball-mode contact and player explosions into TakeDamage, which lowers the health
 * and credits kills but does not call Die itself. For a boss with a health bar, Update notices the
 * empty health through CheckHealth and calls Die, which records the defeat and spawns the death
 * object, or reports to kingVeradade when that is set.
 */
#include "game/bosses/boss_health.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/boss_death.h"
#include "game/bosses/boss_defeat.h"
#include "game/bosses/king_veradade.h"
#include "game/effects/white_flash.h"
#include "game/player/kunai.h"
#include "game/run/game_manager.h"
#include "game/run/run_ports.h"

namespace zz {

void BossHealth::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!player) player = world().FindWithTag("Player");
  // At least 1, since TakeDamage divides by maxHealth and a health of 0 would count as dead at
  // once.
  currHealth = maxHealth = std::max(1, maxHealth);
  if (!noHealthBar) {
    // The level run shows the bar object first: look-ups see active objects only.
    if (gameManager) gameManager->BossSpawned();
    ObjectRef bars = gameManager && gameManager->bossHealth ? gameManager->bossHealth : world().FindWithTag("BossHealth");
    if (bars) {
      if (ObjectRef segment = bars->child(static_cast<size_t>(std::max(0, bossHealthSegmentIndex)))) {
        segment->SetActive(true);
        bossHealth = segment->GetComponent<Slider>();
      }
    }
    if (bossHealth) {
      if (bossHealth->fillImage) fill = bossHealth->fillImage->object();
      bossHealth->SetMaxValue(static_cast<float>(maxHealth));
      bossHealth->SetValue(static_cast<float>(maxHealth));
    }
    if (gameManager && bossHealth) gameManager->bossSlider = bossHealth;
  }
  TraceHealth();
}

void BossHealth::Update() {
  if (noHealthBar || dead_) return;
  float dt = time().deltaTime();
  vulnerableCounter = std::max(0.0f, vulnerableCounter - dt);
  // CheckHealth writes the full value first and FillHealth overwrites it until the fill is done;
  // swapped, the bar would jump to full at once.
  CheckHealth();
  if (!filled) FillHealth(dt);
}

void BossHealth::CheckHealth() {
  if (currHealth <= 0) {
    Die();
    return;
  }
  ShowValue(static_cast<float>(currHealth));
}

void BossHealth::FillHealth(float dt) {
  fillCounter += dt;
  if (fillCounter >= fillTime) {
    filled = true;
    ShowValue(static_cast<float>(currHealth));
    return;
  }
  ShowValue(std::lerp(0.0f, static_cast<float>(currHealth), fillCounter / fillTime));
}

void BossHealth::ShowValue(float value) {
  if (bossHealth) bossHealth->SetValue(value);
}

void BossHealth::Flash() {
  GameObject& target = flashObject ? *flashObject : gameObject();
  if (auto flash = target.GetComponent<WhiteFlash>()) flash->AllFlashWhite();
}

// Ball hits and explosions start the vulnerableTime pause, during which kunai are ignored as well.
// Kunai start none, so several can count in quick succession.
void BossHealth::OnTriggerEnter(const Contact& contact) {
  if (dead_ || !contact.other || vulnerableCounter > 0.0f) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Kunai")) {
    auto kunai = other.GetComponent<Kunai>();
    if (kunai && kunai->GetRemoved()) return;  // already spent on something else this step
    Flash();
    if (kunai) kunai->HitSomething();
    TakeDamage(1);
    return;
  }
  bool ball = false;
  if (other.CompareTag("Player"))
    if (auto p = other.GetComponent<RunPlayerControl>()) ball = p->InBallMode();
  if (ball || other.CompareTag("PlayerExplosion")) {
    Flash();
    vulnerableCounter = vulnerableTime;
    TakeDamage(1);
  }
}

void BossHealth::TakeDamage(int damage) {
  // Attacks still in flight after the player's death do not count.
  if (dead_ || !player || !player->activeInHierarchy() || damage <= 0) return;
  currHealth -= damage;
  if (fill)
    if (auto flash = fill->GetComponent<WhiteFlash>()) flash->AllFlashWhite();
  ShowValue(static_cast<float>(std::max(currHealth, 0)));
  // Credit kills in proportion to the damage dealt, so a whole fight credits exactly killValue.
  dealt_ = std::min(dealt_ + damage, maxHealth);
  // With killValue 10 and maxHealth 3, single hits make due 3, 6 and 10, crediting 3, 3 and 4. The
  // long long keeps the product from overflowing an int.
  int due = static_cast<int>(static_cast<long long>(killValue) * dealt_ / maxHealth);
  int n = due - credited_;
  credited_ = due;
  if (gameManager) gameManager->AddKill(n);
  TraceHealth();
}

void BossHealth::TraceHealth() {
  world().trace().Emit("boss", {{"name", bossName.empty() ? gameObject().name() : bossName},
                                {"health", std::max(currHealth, 0)},
                                {"max", maxHealth}});
}

void BossHealth::ClearAttacks() {
  for (ObjectRef o : world().FindAllWithTag("EnemyExplosive"))
    if (o) world().Destroy(o);
}

void BossHealth::UpdateProgress() {
  BossDefeatRecord record = RecordBossDefeat(prefs(), bossIndex, grey);
  auto achievements = world().FindComponentWithTag<AchievementControl>("Achievements");
  for (int index : record.achievements) {
    world().trace().Emit("achievement", {{"index", index}, {"reported", static_cast<bool>(achievements)}});
    if (achievements) achievements->ReportAchievement(index);
  }
}

void BossHealth::Die() {
  // Only the first call counts, so the defeat cannot be recorded or the death object spawned
  // twice.
  if (dead_) return;
  dead_ = true;
  // A part of the king only reports itself; clearing attacks, saving progress and destroying the
  // object are skipped here.
  if (kingVeradade) {
    kingVeradade->PartDestroyed(object());
    return;
  }
  ClearAttacks();
  bool buffet = static_cast<bool>(world().FindWithTag("Buffet Manager"));
  // A defeat in a buffet run leaves the saved record and the achievements alone.
  if (!buffet) UpdateProgress();
  world().trace().Emit("boss-defeat", {{"name", bossName.empty() ? gameObject().name() : bossName}, {"grey", grey}});
  if (death) {
    ObjectRef d = world().Spawn(death, gameObject().position(), 0.0f);
    if (d)
      if (auto seq = d->GetComponent<BossDeath>()) seq->SetGrey(grey);
  }
  world().Destroy(object());
}

}  // namespace zz
