/*
 * Plays the end of a boss fight over explodingTime seconds. Start has enemies and food cleared,
 * switches off their managers and the game controls, and stores the speed and positions the
 * sequence starts from. Each Update turns the elapsed time into one share t from 0 to 1 and hands
 * it to Explode, UpdateBG, UpdatePlayer and Move, which keeps blasts, scenery, player and boss in
 * step. Once the time is up, Nuke stops the scenery, picks what follows and destroys the object.
 */
#include "game/bosses/boss_death.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/bosses/lightning_spawner.h"
#include "game/effects/white_flash.h"
#include "game/enemies/explosion.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"
#include "game/run/run_ports.h"
#include "game/world/setting.h"

namespace zz {

namespace {
// Below this share of his speed the player's run turns into a jog.
constexpr float kJogBelow = 0.3f;
}  // namespace

Ref<RazEveza> BossDeath::Raz() const { return player ? player->GetComponent<RazEveza>() : Ref<RazEveza>{}; }

void BossDeath::Start() {
  World& w = world();
  // grey is read here, so SetGrey has to be called before Start; BossHealth does it right after
  // spawning.
  if (grey && bossZirovir) bossZirovir->SetActive(false);
  if (auto options = w.FindComponentWithTag<OptionsControl>("Options Manager")) options->SetFade(-1, false, false);
  if (ObjectRef em = w.FindWithTag("Enemy Manager")) {
    if (auto spawner = em->GetComponent<EnemySpawnControl>()) spawner->ClearScreen();
    em->SetActive(false);
  }
  if (ObjectRef fm = w.FindWithTag("Food Manager")) {
    if (auto food = fm->GetComponent<FoodSpawnControl>()) food->ClearFood();
    fm->SetActive(false);
  }
  if (ObjectRef controls = w.FindWithTag("GameControls")) controls->SetActive(false);
  if (!gameManager) gameManager = w.FindComponentWithTag<GameManager>("Game Manager");
  if (!setting) setting = w.FindComponentWithTag<SceneryControl>("Setting");
  ogSpeed = setting ? setting->speed() : 0.0f;
  if (!player) player = w.FindWithTag("Player");
  if (player) playerOgX = player->localPosition().x;
  if (auto raz = Raz()) raz->SetActive(false);
  ogPosition = gameObject().position();
  if (!whiteFlash) whiteFlash = gameObject().GetComponent<WhiteFlash>();
}

void BossDeath::Update() {
  if (nuked_) return;
  float dt = time().deltaTime();
  // A duration of zero or less counts as finished, which avoids dividing by zero and leads
  // straight to Nuke.
  float t = explodingTime > 0.0f ? std::clamp(explodingCounter / explodingTime, 0.0f, 1.0f) : 1.0f;
  if (explodingCounter >= explodingTime) {
    Nuke();
    return;
  }
  Explode(t, dt);
  UpdateBG(t);
  UpdatePlayer(t);
  Move(t);
}

void BossDeath::Explode(float t, float dt) {
  explodingCounter += dt;
  // No blast before the clock has moved: the interval shrinks as ogBoomTime / t.
  if (t <= 0.0f) return;
  // With ogBoomTime 0.1, blasts are 1 s apart at t = 0.1, 0.2 s at t = 0.5 and close to 0.1 s near
  // the end.
  boomTime = ogBoomTime / t;
  boomCounter += dt;
  if (boomCounter < boomTime) return;
  boomCounter = 0.0f;
  if (sushiVav)
    if (auto s = sushiVav->GetComponent<Sprite>()) s->flipX = !s->flipX;
  if (!explosions.empty()) {
    const Prefab& pick = explosions[static_cast<size_t>(random().Range(0, static_cast<int>(explosions.size())))];
    Vec2 at = gameObject().position() + Vec2{random().Range(-explosionsOffset, explosionsOffset),
                                             random().Range(-explosionsOffset, explosionsOffset)};
    if (ObjectRef boom = pick ? world().Spawn(pick, at, 0.0f) : ObjectRef{}) {
      if (auto e = boom->GetComponent<Explosion>()) e->soundIgnoreMax = true;
      boom->SetLocalScale(boom->localScale() * random().Range(1.0f, 2.0f));
    }
  }
  Ref<WhiteFlash> flash = flashObject ? flashObject->GetComponent<WhiteFlash>() : whiteFlash;
  if (flash) flash->AllFlashWhite();
}

void BossDeath::UpdateBG(float t) {
  if (changesBG) {
    if (auto s = world().FindComponentWithTag<Setting>("Setting")) {
      float in = std::lerp(0.0f, 1.0f, t);
      // Two opposite fades: at t = 0.25 the first stands at 0.25 and the second at 0.75.
      s->SetFade(1.0f, 1.0f, 1.0f, in, true);
      s->SetFade(1.0f, 1.0f, 1.0f, 1.0f - in, false);
      if (t >= 0.5f)
        if (auto lightning = s->gameObject().GetComponent<LightningSpawner>()) lightning->on = false;
    }
  }
  if (setting) setting->SetSpeed(std::lerp(ogSpeed, 0.0f, t));
}

void BossDeath::UpdatePlayer(float t) {
  if (!player) return;
  if (auto raz = Raz(); raz && raz->anim && !jogging_) {
    raz->anim->speed = std::lerp(1.0f, 0.0f, t);
    // The animation slows as 1 - t, so it falls under 0.3 just past t = 0.7, about 2.1 s into the
    // default 3 s. It then changes to the jog at full speed, and jogging_ stops later frames from
    // slowing it again.
    if (raz->anim->speed < kJogBelow) {
      jogging_ = true;
      raz->SetJogging(true);
      raz->anim->speed = 1.0f;
    }
  }
  Vec2 p = player->localPosition();
  player->SetLocalPosition({std::lerp(playerOgX, playerTargetX, t), p.y});
}

void BossDeath::Move(float t) {
  gameObject().SetPosition({std::lerp(ogPosition.x, targetPosition.x, t), std::lerp(ogPosition.y, targetPosition.y, t)});
}

void BossDeath::Nuke() {
  if (nuked_) return;
  nuked_ = true;
  World& w = world();
  if (auto raz = Raz()) {
    if (!jogging_) raz->SetJogging(true);
    if (raz->anim) raz->anim->speed = 1.0f;
  }
  // Set before the UpdatePlayer call so that it skips its animation part and does not start the
  // jog a second time.
  jogging_ = true;
  // The last frame of the glide stops just short of its end: finish it exactly.
  UpdatePlayer(1.0f);
  if (setting) {
    setting->SetSpeed(0.0f);
    setting->StopAll();
  }
  Vec2 at = gameObject().position();
  if (nuke) w.Spawn(nuke, at, 0.0f);
  bool continues = false;  // the fight goes on in what the death leaves (Vuvi on foot)
  // spawnOnDeath is used only with muteComplete set. If that spawn fails, continues stays false
  // and the level can still be cleared below.
  if (!muteComplete) {
    if (gameManager) gameManager->complete = false;
  } else if (spawnOnDeath) {
    continues = static_cast<bool>(w.Spawn(spawnOnDeath, at, 0.0f));
  }
  bool buffet = static_cast<bool>(w.FindWithTag("Buffet Manager"));
  // The order decides: a grey or buffet defeat with a greyDeath prefab does not play the cutscene,
  // while one without it falls through to the later branches.
  if ((buffet || grey) && greyDeath) {
    w.Spawn(greyDeath, at, 0.0f);
    if (gameManager) gameManager->complete = true;
  } else if (cutscene) {
    w.Spawn(cutscene, {0.0f, 0.0f}, 0.0f);
    if (zirovir) w.Spawn(zirovir, at, 0.0f);
    if (darorovDeath) w.Spawn(darorovDeath, at, 0.0f);
  } else if (!continues) {
    // No cutscene for this fight yet: the level clears here so the story can go on.
    if (darorovDeath) w.Spawn(darorovDeath, at, 0.0f);
    if (gameManager) gameManager->complete = true;
  }
  w.Destroy(object());
}

}  // namespace zz
