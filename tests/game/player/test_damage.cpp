// Hits, shields, death and the revive on the player's side, power-up bars, invincibility and the
// slow motion paid for from the meter.
#include <climits>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/explode.h"
#include "game/player/death_ghost.h"
#include "game/player/magnet.h"
#include "game/player/raz_eveza.h"
#include "game/player/shield.h"
#include "game/player/slow_mo_screen.h"
#include "game/run/preference_keys.h"
#include "tests/game/player_run_fixture.h"
#include "tests/game/trace_count.h"

namespace zz::test {
namespace {

// Tests call Build themselves instead of relying on SetUp, because some need to change the
// preferences before the player exists. Most then deliver hits through Touch, and read the results
// from the player's state, the event trace and the body left behind.
class DamageFixture : public PlayerRunFixture {
 protected:
  // The trace is captured before the run is built, so Count and the searches see events from the
  // build onwards. The one-second wait also uses up a second of any power-up that starts with the
  // run.
  void Build() {
    world.trace().CaptureInMemory();
    BuildPlayerRun(LevelInfo{});
    Seconds(1.0f);  // the run-in is over: he stands at his spot
  }
  ObjectRef Thing(const std::string& tag, const std::string& name = "Thing") {
    ObjectRef o = world.CreateObject(name);
    o->SetTag(tag);
    return o;
  }
  // Calls the trigger handler directly with a hand-made contact, so the object needs no collider
  // and the outcome can be checked before another frame runs.
  void Touch(ObjectRef o) { raz->OnTriggerEnter(Contact{o, {}, o, {}, {}}); }
  // The count covers the whole captured trace, so a test that causes an earlier event must compare
  // before and after.
  int Count(const std::string& text) { return TraceCount(world, text); }
  // Empty until a death has created a body, which is why the callers assert the result before
  // using it.
  Ref<DeathGhost> Body() const { return world.FindObjectOfType<DeathGhost>(); }
};

// The order matters: PrintTo uses the value as an index into its list of names, so a new state
// needs a name at the same position.
enum class State { Normal, Shielded, Invincible, Ball, Dead, Inactive, Cutscene };
enum class Outcome { Dies, ShieldBreaks, Nothing };

// One row of the table: an object with this tag touches the player while he is in this state, and
// this outcome must follow.
struct HitCase {
  const char* tag;
  State state;
  Outcome outcome;
  // Gives a failed case a readable name such as "Arrow while ball" instead of raw bytes.
  friend void PrintTo(const HitCase& c, std::ostream* os) {
    static const char* states[] = {"normal", "shielded", "invincible", "ball", "dead", "inactive", "cutscene"};
    *os << c.tag << " while " << states[static_cast<int>(c.state)];
  }
};

class HitRules : public DamageFixture, public ::testing::WithParamInterface<HitCase> {};

// Puts the player into the state, touches him once and checks the outcome in the same step. No
// frame runs in between, so timers cannot end a shield or an immunity first.
TEST_P(HitRules, TagAndStateDecideWhatATouchDoes) {
  Build();
  const HitCase& c = GetParam();
  switch (c.state) {
    case State::Normal: break;
    case State::Shielded: raz->ToggleShield(true, true, false); break;
    case State::Invincible: raz->SetInvincible(1.0f); break;
    case State::Ball: raz->doughjutsuMode = true; break;
    case State::Dead: raz->Die(); break;
    case State::Inactive: raz->SetActive(false); break;
    case State::Cutscene: raz->cutscene = true; break;
  }
  // The Dead state has already logged one death by this point, so only an increase over this
  // number counts as a death caused by the touch.
  const int deathsBefore = Count("\"ev\":\"death\"");
  Touch(Thing(c.tag));
  const bool died = Count("\"ev\":\"death\"") > deathsBefore;
  switch (c.outcome) {
    case Outcome::Dies:
      EXPECT_TRUE(died);
      EXPECT_TRUE(run->GetGameOver());
      EXPECT_FALSE(raz->gameObject().activeSelf());
      break;
    case Outcome::ShieldBreaks:
      EXPECT_FALSE(died);
      EXPECT_FALSE(raz->shield);
      EXPECT_TRUE(raz->invincible) << "a broken shield leaves him immune for a moment";
      EXPECT_EQ(options->Count(RazEveza::kShieldBreakSound), 1);
      break;
    case Outcome::Nothing:
      EXPECT_FALSE(died);
      // An ignored touch must not change the shield either: it is expected on only if the state
      // had switched it on.
      EXPECT_EQ(raz->shield, c.state == State::Shielded);
      break;
  }
}

// EnemyThreat is run through all seven states. The other tags cover selected states: five tags in
// total kill an unprotected player, while the last three rows are tags that do nothing to him.
INSTANTIATE_TEST_SUITE_P(
    Damage, HitRules,
    ::testing::Values(HitCase{"EnemyThreat", State::Normal, Outcome::Dies},
                      HitCase{"EnemyThreat", State::Shielded, Outcome::ShieldBreaks},
                      HitCase{"EnemyThreat", State::Invincible, Outcome::Nothing},
                      HitCase{"EnemyThreat", State::Ball, Outcome::Nothing},
                      HitCase{"EnemyThreat", State::Dead, Outcome::Nothing},
                      HitCase{"EnemyThreat", State::Inactive, Outcome::Nothing},
                      HitCase{"EnemyThreat", State::Cutscene, Outcome::Nothing},
                      HitCase{"EnemyExplosion", State::Normal, Outcome::Dies},
                      HitCase{"BossHitBox", State::Normal, Outcome::Dies},
                      HitCase{"BossHitBox", State::Shielded, Outcome::ShieldBreaks},
                      HitCase{"EnemyThreatIgnore", State::Normal, Outcome::Dies},
                      HitCase{"EnemyThreatIgnore", State::Ball, Outcome::Nothing},
                      HitCase{"Arrow", State::Normal, Outcome::Dies},
                      HitCase{"Arrow", State::Ball, Outcome::Nothing},
                      HitCase{"EnemyNonThreat", State::Normal, Outcome::Nothing},
                      HitCase{"EnemyHurtBox", State::Normal, Outcome::Nothing},
                      HitCase{"Runnable", State::Normal, Outcome::Nothing}));

// Both touches arrive before a frame runs, as when two colliders overlap in one physics step. The
// first one wins, so the trace names Runner as the killer and the second touch adds neither a
// death nor a body.
TEST_F(DamageFixture, TwoHarmfulTouchesInOneStepKillHimOnce) {
  Build();
  ObjectRef a = Thing("EnemyThreat", "Runner");
  ObjectRef b = Thing("EnemyExplosion", "Blast");
  Touch(a);
  Touch(b);
  EXPECT_EQ(Count("\"ev\":\"death\""), 1);
  EXPECT_EQ(world.FindObjectsOfType<DeathGhost>().size(), 1u) << "one body";
  EXPECT_NE(world.trace().captured().find("\"ev\":\"death\",\"killer\":\"Runner\""), std::string::npos);
}

// The bomb is a child of a holder, and the reference to the holder turns false once the holder is
// destroyed. The first bomb is touched during the one-second immunity and must survive; the second
// is touched after 1.1 more seconds, when the immunity has run out.
TEST_F(DamageFixture, AnExplosiveThatHitsHimIsRemovedButStaysWhileHeIsImmune) {
  Build();
  auto bomb = [&] {
    ObjectRef holder = world.CreateObject("Bomb Holder");
    ObjectRef o = Thing("EnemyExplosive", "Bomb");
    o->SetParent(holder);
    o->AddComponent<Explode>();
    return holder;
  };
  raz->SetInvincible(1.0f);
  ObjectRef spared = bomb();
  Touch(spared->child(0));
  Frames(1);
  EXPECT_TRUE(spared) << "nothing happens while he is immune";
  Seconds(1.1f);
  ObjectRef hit = bomb();
  Touch(hit->child(0));
  Frames(1);
  EXPECT_FALSE(hit) << "the bomb and its holder go";
  EXPECT_TRUE(raz->GetDying());
}

// The tag doubles as the landing signal: it is absent right after the hit and present once the
// body lies on the floor, when the soul also exists.
TEST_F(DamageFixture, TheBodyLandsAndTheSoulRisesFromIt) {
  Build();
  Touch(Thing("EnemyThreat"));
  Ref<DeathGhost> body = Body();
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->gameObject().CompareTag("DeadZadoziz")) << "thrown, not landed yet";
  Seconds(2.0f);
  EXPECT_TRUE(body->Landed());
  EXPECT_TRUE(body->gameObject().CompareTag("DeadZadoziz"));
  ASSERT_TRUE(body->Soul());
  EXPECT_GT(body->Soul()->position().y, body->gameObject().position().y + 0.5f) << "the soul rises above it";
  EXPECT_EQ(body->gameObject().GetComponent<Sprite>()->picture, "outfits/plain/dead");
}

TEST_F(DamageFixture, EveryOutfitFallsLiesAndRisesInItsOwnPictures) {
  Build();
  // The outfit is chosen before the hit. Number 210 is expected to select entry 9 of the shipped
  // list, counting from 0, as the soul's picture confirms below.
  keys::Set(world.prefs(), keys::kCurrentOutfit, 210);
  Touch(Thing("EnemyThreat"));
  Ref<DeathGhost> body = Body();
  ASSERT_TRUE(body);
  const size_t outfits = ShippedItems().outfits().size();
  // The three picture lists run parallel to the shipped outfits, one entry each, so an outfit
  // added without its pictures fails here or in the file check that follows.
  ASSERT_EQ(body->knockBackSprite.size(), outfits);
  ASSERT_EQ(body->onFloor.size(), outfits);
  ASSERT_EQ(body->soulPicture.size(), outfits);
  for (size_t i = 0; i < outfits; ++i)
    for (const std::string* p : {&body->knockBackSprite[i], &body->onFloor[i], &body->soulPicture[i]})
      EXPECT_TRUE(std::filesystem::exists(std::string(ZZ_SOURCE_ROOT) + "/assets/sprites/" + *p + ".svg")) << *p;
  Seconds(2.0f);
  ASSERT_TRUE(body->Soul());
  EXPECT_EQ(body->Soul()->GetComponent<Sprite>()->picture, ShippedItems().outfits()[9].Picture("ghost"));
}

// Subtracting the first outfit's number from the lowest int overflows; the body falls as the plain one.
TEST_F(DamageFixture, AnOutfitTheListsLackFallsInThePlainPictures) {
  Build();
  keys::Set(world.prefs(), keys::kCurrentOutfit, INT_MIN);
  Touch(Thing("EnemyThreat"));
  Ref<DeathGhost> body = Body();
  ASSERT_TRUE(body);
  // Checked after 0.1 seconds, early enough for the body to still show its knocked-back picture
  // and not the one for lying on the floor.
  Seconds(0.1f);
  EXPECT_EQ(body->gameObject().GetComponent<Sprite>()->picture, body->knockBackSprite.front());
}

// Without a floor no collision can end the fall, so the body has to stop at belowFloorY by itself.
// It must still get the tag and the soul, or a death over a pit would differ from one on the
// ground.
TEST_F(DamageFixture, ADeathIntoAPitCountsAsALanding) {
  Build();
  world.FindWithTag("Floor")->SetActive(false);  // nothing to land on
  Touch(Thing("EnemyThreat"));
  Seconds(3.0f);
  Ref<DeathGhost> body = Body();
  ASSERT_TRUE(body);
  EXPECT_NEAR(body->gameObject().position().y, body->belowFloorY, 0.01f) << "it stops at the floor line";
  EXPECT_TRUE(body->gameObject().CompareTag("DeadZadoziz")) << "so the revive finds it";
  EXPECT_TRUE(body->Soul());
}

// The controls follow the existence of the body: they hide within two frames of the death and
// return one frame after the body is destroyed, with no call to Revive.
TEST_F(DamageFixture, TheRunsControlsHideWhileTheBodyLiesAndComeBackWithTheRevive) {
  Build();
  ObjectRef controls = raz->playerUI;
  ASSERT_TRUE(controls);
  EXPECT_EQ(world.FindWithTag("GameControls"), controls) << "the touch areas carry the tag";
  EXPECT_TRUE(controls->activeSelf());
  Touch(Thing("EnemyThreat"));
  Frames(2);
  EXPECT_FALSE(controls->activeSelf()) << "no jumping or throwing from the grave";
  ASSERT_TRUE(Body());
  world.Destroy(Body()->gameObject().self());  // what the revive does with the body
  Frames(1);
  EXPECT_TRUE(controls->activeSelf());
}

TEST_F(DamageFixture, ReviveBringsHimBackImmuneForThreeSeconds) {
  Build();
  Touch(Thing("EnemyThreat"));
  Frames(2);
  // Death leaves the player's object inactive, so it is switched on again before Revive is called.
  raz->gameObject().SetActive(true);
  raz->Revive();
  EXPECT_FALSE(raz->GetDying());
  EXPECT_FALSE(run->GetGameOver());
  EXPECT_TRUE(raz->GetShadow()) << "a new shadow";
  // The immunity is checked from both sides of its end: at 2.9 seconds a threat does nothing, and
  // at 3.1 seconds the same touch kills him.
  Seconds(2.9f);
  EXPECT_TRUE(raz->invincible);
  Touch(Thing("EnemyThreat"));
  EXPECT_FALSE(raz->GetDying());
  Seconds(0.2f);
  EXPECT_FALSE(raz->invincible);
  Touch(Thing("EnemyThreat"));
  EXPECT_TRUE(raz->GetDying()) << "the second life can be lost too";
}

// The shield is never hit here. The half-second time is set before the toggle, so 0.6 seconds is
// enough for it to run out, and running out must end the same way as a hit: one break sound and a
// short immunity.
TEST_F(DamageFixture, AShieldThatTimesOutStillGivesTheBreakAndTheImmunity) {
  Build();
  raz->aura->shieldTime = {0.5f};
  raz->ToggleShield(true, true, false);
  Seconds(0.6f);
  EXPECT_FALSE(raz->shield);
  EXPECT_TRUE(raz->invincible);
  EXPECT_EQ(options->Count(RazEveza::kShieldBreakSound), 1);
}

// The second grant comes at 0.8 seconds. At 1.6 the first would have expired, yet he must still be
// immune; the second ends at 1.8, so at 1.9 the immunity is gone.
TEST_F(DamageFixture, ANewInvincibilityRunsItsFullLength) {
  Build();
  raz->SetInvincible(1.0f);
  Seconds(0.8f);
  raz->SetInvincible(1.0f);
  Seconds(0.8f);
  EXPECT_TRUE(raz->invincible) << "the second grant restarted the count";
  Seconds(0.3f);
  EXPECT_FALSE(raz->invincible);
  EXPECT_EQ(raz->sr->color, raz->ogColor) << "the blinking ends on his own colour";
}

// A tier of 7 is clamped to the last row and -2 to the first, while an empty list gives 0 instead
// of reading out of bounds.
TEST_F(DamageFixture, ATierPastTheListTakesTheNearestRow) {
  EXPECT_EQ(Shield::TierTime({4.0f, 6.0f}, 7), 6.0f);
  EXPECT_EQ(Shield::TierTime({4.0f, 6.0f}, -2), 4.0f);
  EXPECT_EQ(Shield::TierTime({}, 0), 0.0f);
}

// Which slot each bar takes as power-ups come and go.
struct SlotStep {
  // The two flags after it are compared only while the matching power-up is on, so a false beside
  // a switched-off power-up means nothing.
  const char* what;  // "shield+", "shield-", "magnet+", "magnet-"
  bool shieldBackUp, magnetBackUp;
};

// The first bar to appear takes the main slot and the second the backup. When the main one leaves,
// the other moves up: after magnet+, shield+ the shield is in the backup slot, and magnet- brings
// it to the main one. The last two steps check the same with the roles swapped.
TEST_F(DamageFixture, PowerUpBarsShareTheTwoSlots) {
  Build();
  // Each bar starts hidden, so Showing can become true only through the toggles. The two positions
  // are its two slots.
  auto bar = [&](const char* name) {
    ObjectRef o = world.CreateObject(name);
    o->AddComponent<RectTransform>();
    o->SetActive(false);
    return PowerUpMeter{o, o->AddComponent<Slider>(), {300.0f, -310.0f}, {300.0f, -390.0f}};
  };
  raz->aura->shieldMeter = bar("Shield Bar");
  raz->magnetAura->magnetMeter = bar("Magnet Bar");
  const SlotStep steps[] = {{"magnet+", false, false},
                            {"shield+", true, false},
                            {"magnet-", false, false},
                            {"magnet+", false, true},
                            {"shield-", false, false}};
  for (const SlotStep& s : steps) {
    const std::string w = s.what;
    if (w == "shield+") raz->ToggleShield(true, false, false);
    if (w == "shield-") raz->ToggleShield(false, false, false);
    if (w == "magnet+") raz->ToggleMagnet(true);
    if (w == "magnet-") raz->ToggleMagnet(false);
    if (raz->shield) {
      EXPECT_EQ(raz->aura->shieldMeter.InBackUpSlot(), s.shieldBackUp) << "after " << w;
    }
    if (raz->magnet) {
      EXPECT_EQ(raz->magnetAura->magnetMeter.InBackUpSlot(), s.magnetBackUp) << "after " << w;
    }
    EXPECT_EQ(raz->aura->shieldMeter.Showing(), raz->shield) << "after " << w;
    EXPECT_EQ(raz->magnetAura->magnetMeter.Showing(), raz->magnet) << "after " << w;
  }
}

// This one goes through real physics instead of Touch: the threat gets a trigger collider three
// units away, and a few frames let contacts arrive. If the magnet's area counted as his body, the
// overlap would kill him.
TEST_F(DamageFixture, TheMagnetsAreaIsNotPartOfHisBody) {
  Build();
  raz->ToggleMagnet(true);
  Frames(1);
  // A threat inside the magnet's area but far from him.
  ObjectRef threat = Thing("EnemyThreat");
  threat->SetPosition(raz->gameObject().position() + Vec2{3.0f, 0.0f});
  threat->AddComponent<BoxCollider2D>()->SetTrigger(true);
  Frames(3);
  EXPECT_TRUE(raz->magnetAura->Pulling());
  EXPECT_FALSE(raz->GetDying());
}

TEST_F(DamageFixture, PowerUpTimersStandStillDuringTheBallAndHeIsImmuneAfterIt) {
  Build();
  raz->ToggleShield(true, false, false);
  raz->ToggleMagnet(true);
  // Eating fifteen times fills the meter, and the ball then starts within the two frames that
  // follow.
  Eat(15);
  Frames(2);
  ASSERT_TRUE(raz->doughjutsuMode);
  // The counters are compared exactly after a full second, so even one frame of countdown during
  // the ball would fail.
  const float shieldLeft = raz->aura->shieldCounter, magnetLeft = raz->magnetAura->magnetCounter;
  Seconds(1.0f);
  EXPECT_EQ(raz->aura->shieldCounter, shieldLeft);
  EXPECT_EQ(raz->magnetAura->magnetCounter, magnetLeft);
  EXPECT_FALSE(raz->magnetAura->Pulling()) << "no food is pulled while the ball rolls";
  raz->DoughjutsuOff();
  EXPECT_TRUE(raz->invincible);
  EXPECT_TRUE(raz->magnetAura->Pulling());
}

TEST_F(DamageFixture, ThePowerUpGivesASuperShieldOnceAndIsSpent) {
  // Must be set before Build, because the run reads it while it starts.
  world.prefs().SetInt("PowerUp", 1);
  Build();
  EXPECT_TRUE(raz->shield);
  // Build has already let one second pass, so the counter should be one second short of the full
  // super shield.
  EXPECT_NEAR(raz->aura->shieldCounter, raz->aura->superShieldTime - 1.0f, 0.05f) << "a super shield's length";
  // The fallback of -1 tells a key that was reset to 0 from one that is absent.
  EXPECT_EQ(world.prefs().GetInt("PowerUp", -1), 0);
}

// A shield lost to a hit or to time plays the break sound; one switched off by death must stay
// silent, so the count is 0.
TEST_F(DamageFixture, DeathSwitchesThePowerUpsOffWithoutTheirEffects) {
  Build();
  raz->ToggleShield(true, false, false);
  raz->ToggleMagnet(true);
  raz->Die();
  EXPECT_FALSE(raz->shield);
  EXPECT_FALSE(raz->magnet);
  EXPECT_FALSE(raz->aura->shieldMeter.Showing());
  EXPECT_EQ(options->Count(RazEveza::kShieldBreakSound), 0);
}

// Slow motion while aiming, paid for from the meter in real time.
class SlowMotion : public DamageFixture {
 protected:
  // Presses a finger down and drags it 100 right and 60 up, with a frame after each so the press
  // is seen before the move. The finger stays down, so the aim goes on until something ends it; a
  // release must use the same id, 90.
  void Aim() {
    world.input().QueueTouchDown(90, {1500.0f, 500.0f});
    Frames(1);
    world.input().QueueTouchMove(90, {1600.0f, 560.0f});
    Frames(1);
  }
};

TEST_F(SlowMotion, EasesDownToAQuarterAndDrainsAQuarterOfTheMeterPerRealSecond) {
  Build();
  raz->SetMeter(3.0f);
  Aim();
  // Waits out the delay and the easing, plus a small margin, so the time scale has settled at its
  // final value.
  Seconds(raz->slowDelayTime + raz->slowTime + 0.05f);
  EXPECT_FLOAT_EQ(world.time().timeScale(), raz->slowFactor);
  const float before = raz->GetMeter();
  Seconds(2.0f);
  // Two real seconds cost 0.5, or 0.25 a second. Had the drain followed time slowed to a quarter,
  // it would have cost only about 0.125, far outside the tolerance.
  EXPECT_NEAR(before - raz->GetMeter(), 0.5f, 0.02f) << "real time, not the slowed time";
  // Together with the two seconds above this makes twelve, and 12 times 0.25 is the full 3.0. The
  // meter must stop at exactly 0, and time must return to normal although the finger is still
  // down.
  Seconds(10.0f);
  EXPECT_EQ(raz->GetMeter(), 0.0f);
  EXPECT_FALSE(raz->GetSlowMo()) << "an empty meter ends it";
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(SlowMotion, APauseEndsTheAimAndTheMeterKeepsWhatItHad) {
  Build();
  raz->SetMeter(3.0f);
  Aim();
  Seconds(0.5f);
  ASSERT_TRUE(raz->GetSlowMo());
  // Both the flag and the zero time scale are set, and one frame lets the player react before the
  // meter is read. Ending slow motion normally restores a scale of 1, which here would make the
  // game run on behind the pause.
  run->paused = true;
  world.time().SetTimeScale(0.0f);  // what the pause does
  Frames(1);
  const float meter = raz->GetMeter();
  Seconds(2.0f);
  EXPECT_FALSE(raz->throwing) << "the throw is cancelled";
  EXPECT_FALSE(raz->GetSlowMo());
  EXPECT_EQ(raz->GetMeter(), meter) << "no drain while paused";
  EXPECT_EQ(world.time().timeScale(), 0.0f) << "the pause keeps its time scale";
}

// Only the lantern carries the Foreground tag; its child does not, so the child's tint shows that
// the whole hierarchy is coloured.
TEST_F(SlowMotion, TheScreenAndTheForegroundTakeTheTintAndLoseItAtTheEnd) {
  Build();
  ObjectRef prop = Thing("Foreground", "Lantern");
  auto propSprite = prop->AddComponent<Sprite>();
  ObjectRef child = world.CreateObject("Glow", prop);
  auto childSprite = child->AddComponent<Sprite>();
  ObjectRef s = world.CreateObject("Slow Motion Screen");
  auto img = s->AddComponent<UiImage>();
  auto screen = s->AddComponent<SlowMoScreen>();
  screen->img = img;
  s->SetActive(false);
  raz->slowMoScreenScript = screen;
  raz->SetMeter(3.0f);
  Aim();
  Seconds(0.5f);
  // Colours that were eased towards their target are compared with a small tolerance. After the
  // release the sprites must hold the start colour exactly, so plain equality is used there.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
  };
  EXPECT_TRUE(s->activeSelf());
  EXPECT_TRUE(near(img->color, screen->screenEndColor));
  EXPECT_TRUE(near(propSprite->color, screen->foregroundEndColor));
  EXPECT_TRUE(near(childSprite->color, screen->foregroundEndColor)) << "children too";
  world.input().QueueTouchUp(90, {1600.0f, 560.0f});
  Frames(2);
  EXPECT_FALSE(s->activeSelf());
  EXPECT_EQ(propSprite->color, screen->foregroundStartColor);
  EXPECT_EQ(childSprite->color, screen->foregroundStartColor);
}

// The meter is never filled. Half a second of aiming is long enough to start slow motion with a
// filled meter, so here the throw must go ahead at normal speed.
TEST_F(SlowMotion, AnEmptyMeterDoesNotSlowTime) {
  Build();
  Aim();
  Seconds(0.5f);
  EXPECT_TRUE(raz->throwing);
  EXPECT_FALSE(raz->GetSlowMo());
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace zz::test
