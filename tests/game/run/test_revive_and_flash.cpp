// The revive offer (time-out, revive, the double clicks), the death flash's stages with and without
// reduced flashing, and the level-complete banner.
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/run/death_flash.h"
#include "game/run/level_complete_effects.h"
#include "game/run/revive_screen.h"
#include "tests/game/recording_options.h"
#include "tests/game/run_fixture.h"
#include "tests/game/trace_count.h"

namespace zz::test {
namespace {

// Kills the player, starts a death flash or shows a victory banner in a small hand-built world,
// then steps time and checks the objects, the statistics and the trace. The fixtures run the base
// Build first and add their own objects through world.Build afterwards, since the revive offer is
// wired to the game manager the base holds. Tests call the building method themselves, so a
// preference can be stored before it runs. Waits often add a small margin to a component's own
// duration, and later waits in a test count on the time already spent.
class ReviveFixture : public RunFixture {
 protected:
  void BuildOffer() {
    Build(false);
    // Capturing starts before the death, so Count sees the events of the whole offer.
    world.trace().CaptureInMemory();
    world.Build([&] {
      end = world.CreateObject("End");
      // Both screens start hidden; an active one later proves that the game manager opened it.
      end->SetActive(false);
      gm->gameOverScreen = end;
      ObjectRef o = world.CreateObject("Revive");
      o->SetActive(false);
      offer = o->AddComponent<ReviveScreen>();
      offer->gameManager = gm;
      offer->totalTime = 3.0f;
      offer->donutTime = 0.5f;
      offer->ghostReviveTime = 0.3f;
      gm->reviveScreen = offer;
    });
    Frames(1);
    stats->dist = 30;
    gm->SetGameOver(true);
    // The offer opens only after the game-over delay; the extra 0.05 s carries the world past it.
    Seconds(gm->gameOverTime + 0.05f);
    ASSERT_TRUE(offer->gameObject().activeSelf()) << "the first death offers the revive";
  }
  int Count(const char* text) { return TraceCount(world, text); }
  ObjectRef end;
  Ref<ReviveScreen> offer;
};

TEST_F(ReviveFixture, TheOfferTimesOutIntoTheEndScreen) {
  BuildOffer();
  EXPECT_EQ(offer->preReviveCoins, gm->currCoins);
  // The offer has been open for at most about 0.05 s here, so 2.9 s more stays under its 3.0 s
  // limit, and the next 0.2 s crosses it.
  Seconds(2.9f);
  EXPECT_FALSE(end->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_TRUE(end->activeSelf());
  EXPECT_EQ(Count("\"ev\":\"gameover\""), 1);
  EXPECT_EQ(Count("\"ev\":\"revive-offer-end\",\"revived\":false"), 1);
  EXPECT_EQ(stats->finished, 1) << "the level score goes to the coins";
  EXPECT_EQ(player->revives, 0);
}

TEST_F(ReviveFixture, ReviveRunsOnceEvenWhenClickedTwiceOrClosedInTheSameFrame) {
  BuildOffer();
  // No frame runs between these three calls, so they act like two clicks and a close landing in
  // one frame. Only the first may take effect.
  offer->AttemptRevive();
  offer->AttemptRevive();
  offer->EndReviveScreen();
  // One second outlasts the 0.3 s ghost revive, so the outcome below is final.
  Seconds(1.0f);
  EXPECT_EQ(stats->charged, 1);
  EXPECT_EQ(player->revives, 1);
  EXPECT_FALSE(gm->GetGameOver());
  EXPECT_FALSE(end->activeSelf()) << "the close in the same frame was ignored";
  EXPECT_EQ(Count("\"ev\":\"gameover\""), 0);
  // The closing quote belongs to the pattern; without it the revive-offer-end event would be
  // counted too.
  EXPECT_EQ(Count("\"ev\":\"revive\""), 1);
  EXPECT_EQ(Count("\"ev\":\"revive-offer-end\""), 1) << "the offer ends once, taken";
  EXPECT_EQ(Count("\"revived\":true"), 1);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  // A second death: no offer this time.
  gm->SetGameOver(true);
  // The same wait as for the first death, but the revive is spent, so the end screen comes up
  // directly.
  Seconds(gm->gameOverTime + 0.05f);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_TRUE(end->activeSelf());
}

// Sets up a victim, a killer and a foreground prop around the flash. The sorting orders 10 and 6
// differ, so a restore that mixes up the two sprites is noticed.
class FlashFixture : public RunFixture {
 protected:
  void BuildFlash() {
    Build(false);
    world.Build([&] {
      ObjectRef o = world.CreateObject("Death Flash");
      o->SetTag(DeathFlash::kTag);
      flash = o->AddComponent<DeathFlash>();
      ObjectRef s = world.CreateObject("Screen", o);
      flash->flashScreen = s->AddComponent<Sprite>();
      victim = world.CreateObject("Body");
      victimSprite = victim->AddComponent<Sprite>();
      victimSprite->sortingOrder = 10;
      ObjectRef enemy = world.CreateObject("Enemy");
      enemy->AddComponent<Sprite>()->sortingOrder = 6;
      // The killer is a child with no sprite of its own; the flash has to reach its parent to find
      // something to draw.
      killer = world.CreateObject("Threat", enemy);
      fg = world.CreateObject("Prop");
      fg->SetTag("Foreground");
      fg->AddComponent<Sprite>();
    });
    Frames(1);
  }
  Ref<Sprite> Enemy() { return killer->parent()->GetComponent<Sprite>(); }
  Ref<DeathFlash> flash;
  ObjectRef victim, killer, fg;
  Ref<Sprite> victimSprite;
};

TEST_F(FlashFixture, FreezesOnBlackThenWhiteInQuarterSpeedThenFadesBackInRealTime) {
  BuildFlash();
  flash->StartFlash(victim, killer, false);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_EQ(victimSprite->material, SpriteMaterial::White);
  EXPECT_EQ(victimSprite->sortingOrder, flash->topSortingOrder);
  EXPECT_EQ(Enemy()->material, SpriteMaterial::White) << "the killer's root is drawn, not its threat box";
  EXPECT_EQ(flash->flashScreen->color, Color::Black());
  EXPECT_FALSE(fg->activeSelf());

  // The time scale is 0 here, so this stage can only end if its clock ignores the scale.
  Seconds(flash->stage1Time + 0.02f);
  EXPECT_EQ(flash->stage, 1);
  EXPECT_EQ(world.time().timeScale(), 0.25f);
  EXPECT_EQ(victimSprite->color, Color::Black());
  EXPECT_EQ(flash->flashScreen->color, Color::White());

  // The 0.02 s left over from the previous wait puts this one just past the end of the second
  // stage.
  Seconds(flash->stage2Time);
  EXPECT_EQ(flash->stage, 2);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_TRUE(fg->activeSelf());

  Seconds(flash->stage3Time + 0.05f);
  EXPECT_FALSE(flash->Flashing());
  // The flash borrows the sprites' order and material, so both must come back to their former
  // values, 10 for the victim and 6 for the enemy.
  EXPECT_EQ(victimSprite->sortingOrder, 10);
  EXPECT_EQ(victimSprite->material, SpriteMaterial::Default);
  EXPECT_EQ(Enemy()->sortingOrder, 6);
  EXPECT_FALSE(flash->flashScreen->gameObject().activeSelf());
}

TEST_F(FlashFixture, ReducedFlashingDimsInsteadOfStrobing) {
  // Stored before the flash is built, so the setting holds from the component's first frame.
  world.prefs().SetInt("ReduceFlashing", 1);
  BuildFlash();
  flash->StartFlash(victim, killer, false);
  float brightest = 0.0f, darkest = 0.0f;
  // The limit of 120 frames turns a flash that never ends into a failed check below instead of an
  // endless loop. Checks come before the step, so the state right after StartFlash is sampled too.
  for (int i = 0; i < 120 && flash->Flashing(); ++i) {
    const Color c = flash->flashScreen->color;
    darkest = std::max(darkest, c.a);
    // Only a light colour counts towards brightest, by its opacity; it stays 0 if no visible light
    // screen ever appears.
    if (c.r > 0.5f) brightest = std::max(brightest, c.a);
    EXPECT_NE(victimSprite->material, SpriteMaterial::White);
    EXPECT_NE(victimSprite->color, Color::Black());
    EXPECT_TRUE(fg->activeSelf());
    Frames(1);
  }
  EXPECT_FALSE(flash->Flashing()) << "it still runs its course";
  EXPECT_EQ(brightest, 0.0f) << "never a white screen";
  EXPECT_LE(darkest, DeathFlash::kDim.a + 0.001f) << "never a black screen";
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace zz::test

namespace zz::test {
namespace {

TEST_F(RunFixture, TheBannerSoundsOnceShrinksItsTextAndIsReadyAgainWhenShownAgain) {
  Build(false);
  Ref<LevelCompleteEffects> fx;
  Ref<RecordingOptions> options;
  Ref<ParticleSystem> gold, pink;
  ObjectRef banner, text, echo;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Options");
    o->SetTag("Options Manager");
    options = o->AddComponent<RecordingOptions>();
    banner = world.CreateObject("Banner");
    // Hidden while it is wired, so the effects get their texts and particles before the banner is
    // first shown.
    banner->SetActive(false);
    text = world.CreateObject("Text", banner);
    echo = world.CreateObject("Echo", banner);
    fx = banner->AddComponent<LevelCompleteEffects>();
    fx->victoryText = text;
    fx->victoryAfterImage = echo;
    // The doughnut fountains live outside the banner (on the camera) and wait for it.
    for (auto* ps : {&gold, &pink}) {
      ObjectRef p = world.CreateObject("Donuts");
      *ps = p->AddComponent<ParticleSystem>();
      (*ps)->playOnAwake = false;
      (*ps)->startLifetime = {5.0f, 5.0f};  // still in the air when the banner goes
    }
    fx->goldDonutsParticles = gold->gameObject().self();
    fx->pinkDonutsParticles = pink->gameObject().self();
  });
  Frames(1);
  EXPECT_FALSE(gold->isPlaying());
  // The second round proves that hiding the banner resets it. The sound count runs on across
  // rounds: 0 then 1 in the first, 1 then 2 in the second.
  for (int round = 0; round < 2; ++round) {
    banner->SetActive(true);
    Frames(1);
    EXPECT_TRUE(gold->isPlaying() && pink->isPlaying()) << "the doughnuts fly while the banner shows";
    EXPECT_EQ(options->Count(LevelCompleteEffects::kClearedSound), round) << "not before the pause";
    Seconds(fx->pauseTime + 0.05f);
    EXPECT_EQ(options->Count(LevelCompleteEffects::kClearedSound), round + 1);
    Seconds(fx->victoryShrinkTime + fx->afterImageTime + 0.1f);
    EXPECT_EQ(text->localScale(), fx->endVictoryScale);
    EXPECT_FALSE(echo->activeSelf()) << "the echo swelled out and went";
    // No frame follows, so the scale, the echo and the particles must be reset by the deactivation
    // itself.
    banner->SetActive(false);
    EXPECT_EQ(text->localScale(), fx->ogVictoryScale);
    EXPECT_TRUE(echo->activeSelf());
    EXPECT_FALSE(gold->isPlaying() || pink->isPlaying()) << "and stop with it";
    // Stopping the emission would not be enough: particles live 5 s, so they have to be cleared as
    // well.
    EXPECT_EQ(gold->particleCount() + pink->particleCount(), 0) << "none left falling behind the end screen";
  }
  // Set while the banner is hidden, so it applies from the start of the next showing.
  fx->buffet = true;
  banner->SetActive(true);
  Frames(2);
  EXPECT_FALSE(gold->isPlaying()) << "no doughnuts over a buffet";
}

}  // namespace
}  // namespace zz::test
