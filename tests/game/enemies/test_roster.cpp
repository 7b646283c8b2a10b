// The roster's behaviours on the shipped templates: speeds, bombs and carriers, the slash window, the
// falcon, the cannon, the jumpserker and the food truck.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "game/effects/white_flash.h"
#include "game/enemies/bomb.h"
#include "game/enemies/cannon.h"
#include "game/enemies/chew.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/explode.h"
#include "game/enemies/falcon.h"
#include "game/enemies/food_truck.h"
#include "game/enemies/jet_ski.h"
#include "game/enemies/jumpserker.h"
#include "game/enemies/moped_enemy.h"
#include "game/enemies/raft.h"
#include "game/enemies/sky_rat.h"
#include "game/enemies/sword_samurai.h"
#include "game/world/move_with_bg.h"
#include "game/enemies/zivur.h"
#include "tests/game/enemies/roster_fixture.h"

namespace zz::test {
namespace {

// A prefab that leaves a named marker, to see which effect was picked.
Prefab Named(const std::string& name) {
  Prefab p;
  p.name = name;
  // The empty build leaves an object with nothing to tell it by but its name, which is what the
  // truck's blast test searches the world's roots for.
  p.build = [](GameObject&) {};
  return p;
}

// ---- the ball-mode speed rule ---------------------------------------------------------------------

struct SpeedCase {
  // Used both as the template to spawn and as the test's name suffix, so it has to be a shipped
  // template name made of letters and digits.
  const char* name;
  // Each kind keeps its pace in a field of its own component, so every row brings its own reader.
  std::function<float(ObjectRef)> speed;
  float normal;  // at level speed 6
  float inBall;  // when the player is already the ball as it starts
};

class BallModeSpeed : public RosterFixture, public ::testing::WithParamInterface<SpeedCase> {};

// The pace is read in three situations: at the start, after the ball ends, and with the level
// speed doubled. The value from the start must survive both later changes, or enemies already on
// screen would change speed in the middle of their approach.
TEST_P(BallModeSpeed, IsReadOnceAtStartAndKeptAfterTheBall) {
  const SpeedCase& c = GetParam();
  for (bool ball : {false, true}) {
    // Set before the spawn, because the enemy takes its pace from this flag as it starts.
    player->ballMode = ball;
    ObjectRef e = Spawn(c.name);
    Frames(1);
    EXPECT_NEAR(c.speed(e), ball ? c.inBall : c.normal, 1e-4f) << (ball ? "in ball" : "normal");
    player->ballMode = false;
    setting->SetSpeed(kSpeed * 2.0f);  // the ball's speed-up ending or not: it keeps its own pace
    Frames(2);
    EXPECT_NEAR(c.speed(e), ball ? c.inBall : c.normal, 1e-4f) << "after the ball";
    // Put back so that the second pass, with the ball on, also starts from level speed 6.
    setting->SetSpeed(kSpeed);
    world.Destroy(e);
    Frames(1);
  }
}

// The ball halves the first three paces, for example 2.25 to 1.125. The jet ski only drops to two
// thirds, 12.6 to 8.4, so one shared factor would not fit every row. The pigeon's pace is negative
// because it flies the other way from the carrier.
INSTANTIATE_TEST_SUITE_P(
    Roster, BallModeSpeed,
    ::testing::Values(
        SpeedCase{"StreetCarrier", [](ObjectRef e) { return e->GetComponent<SkyRat>()->speed; }, 2.25f, 1.125f},
        SpeedCase{"StreetPigeon", [](ObjectRef e) { return e->GetComponent<SkyRat>()->speed; }, -3.6f, -1.8f},
        SpeedCase{"HarbourRaft", [](ObjectRef e) { return e->GetComponent<Raft>()->enterSpeed; }, 5.4f, 2.7f},
        SpeedCase{"HarbourJetSki", [](ObjectRef e) { return e->GetComponent<JetSki>()->attackSpeed; }, 12.6f, 8.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bombs ----------------------------------------------------------------------------------------

class BombFixture : public RosterFixture {
 protected:
  // Makes a bare object whose tag doubles as its name. It has no collider, so it can only touch
  // something through Touch below.
  ObjectRef Toucher(const char* tag) {
    ObjectRef o;
    world.Build([&] {
      o = world.CreateObject(tag);
      o->SetTag(tag);
    });
    return o;
  }
  // Calls the bomb's handler directly with only the other object filled in. The result depends on
  // that object's tag and not on positions or physics.
  static void Touch(ObjectRef target, ObjectRef other) {
    Contact c;
    c.other = other;
    target->GetComponent<Bomb>()->OnTriggerEnter(c);
  }
};

// totalHits is the number of hits survived, so the values 0, 1 and 2 take one, two and three
// kunai. With 0 the inner loop does not run and the first kunai sets the bomb off.
TEST_F(BombFixture, TakesTotalHitsPlusOneKunai) {
  for (int totalHits : {0, 1, 2}) {
    ObjectRef bomb = Spawn("StreetBomb", {0.0f, 0.0f});
    Frames(1);
    // Written after the first frame, so it replaces the template's own value once the bomb has
    // started.
    bomb->GetComponent<Bomb>()->totalHits = totalHits;
    // One kunai serves for every hit, because Touch reports a contact each time it is called.
    ObjectRef kunai = Toucher("Kunai");
    for (int hit = 1; hit <= totalHits; ++hit) {
      Touch(bomb, kunai);
      EXPECT_TRUE(bomb->GetComponent<WhiteFlash>()->flashing) << totalHits << " hit " << hit;
      Frames(1);
      ASSERT_TRUE(bomb) << totalHits << " survives hit " << hit;
      EXPECT_EQ(Live("Safe Explosion"), 0);
    }
    Touch(bomb, kunai);
    Frames(1);
    EXPECT_FALSE(bomb) << totalHits;
    EXPECT_EQ(Live("Safe Explosion"), 1) << totalHits;
    EXPECT_EQ(Live("Explosion"), 0) << "a kunai never sets off the harmful blast";
    // Leftover blasts are cleared between passes. Otherwise the next pass would find one at its
    // first hit, where it expects none, and would count too many at the end.
    for (ObjectRef o : world.roots())
      if (o && o->name() == "Safe Explosion") world.Destroy(o);
    world.Destroy(kunai);
    Frames(1);
  }
}

// The same contact has opposite results: the bomb is gone and leaves a harmless blast, while the
// mine survives and is marked as landed.
TEST_F(BombFixture, TheFloorSetsABombOffAndLandsAMine) {
  ObjectRef floor = Toucher("Floor");
  ObjectRef bomb = Spawn("StreetBomb", {0.0f, 0.0f});
  ObjectRef mine = Spawn("HarbourMine", {3.0f, 0.0f});
  Frames(2);
  Touch(bomb, floor);
  Touch(mine, floor);
  Frames(1);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(Live("Safe Explosion"), 1);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->GetComponent<Bomb>()->landed);
  EXPECT_TRUE(mine->GetComponent<MoveWithBG>()->enabled()) << "it stays as an obstacle on the moving ground";
  auto body = mine->GetComponent<Rigidbody2D>();
  // With neither gravity nor vertical speed the mine stays at the height where it landed, and only
  // the moving ground carries it. It keeps its explosive tag, so it can still hurt the player.
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
  EXPECT_EQ(body->velocity().y, 0.0f);
  EXPECT_TRUE(mine->CompareTag("EnemyExplosive"));
}

// ---- carriers and riders --------------------------------------------------------------------------

struct CarrierEnd {
  const char* name;
  std::function<void(ObjectRef carrier, World& world)> end;
};

class CarrierGoesWithItsBomb : public RosterFixture, public ::testing::WithParamInterface<CarrierEnd> {};

// However the carrier ends, its bomb must end with it and leave one blast. Two would mean that
// carrier and bomb each set one off, and none would mean that the bomb vanished silently.
TEST_P(CarrierGoesWithItsBomb, LeavingExactlyOneHarmlessExplosion) {
  ObjectRef carrier = Spawn("StreetCarrier");
  Frames(2);
  auto rat = carrier->GetComponent<SkyRat>();
  ASSERT_TRUE(rat->Carrying());
  // Kept before the ending runs, because the carrier that holds this link is gone by the time the
  // bomb is checked.
  ObjectRef bomb = rat->carryItem;
  GetParam().end(carrier, world);
  Frames(2);
  EXPECT_FALSE(carrier);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(Live("Safe Explosion"), 1);
  EXPECT_EQ(Live("Explosion"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, CarrierGoesWithItsBomb,
    ::testing::Values(
        CarrierEnd{"Killed", [](ObjectRef c, World&) { c->GetComponentInChildren<EnemyHealth>()->Die(0); }},
        CarrierEnd{"KunaiOnTheCarrierThenKilled",
                   [](ObjectRef c, World& w) {
                     ObjectRef k = w.CreateObject("Kunai");
                     k->SetTag("Kunai");
                     Contact hit;
                     hit.other = k;
                     // The kunai's contact and the kill arrive with no frame between them, so both
                     // paths reach the same bomb and must still add up to one blast.
                     c->GetComponent<SkyRat>()->OnTriggerEnter(hit);
                     c->GetComponentInChildren<EnemyHealth>()->Die(0);
                   }},
        CarrierEnd{"ScreenCleared",
                   [](ObjectRef, World& w) {
                     // This manager is new and spawned nothing itself, yet its ClearScreen has to
                     // find the carrier that the fixture made.
                     ObjectRef m = w.CreateObject("Enemy Manager");
                     m->AddComponent<EnemyManager>()->ClearScreen();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterFixture, ACarrierLeavingThePlayAreaTakesItsBombAlongQuietly) {
  ObjectRef carrier = Spawn("StreetCarrier");
  Frames(2);
  auto rat = carrier->GetComponent<SkyRat>();
  ObjectRef bomb = rat->carryItem;
  Contact out;
  out.other = run->object();
  // The exit is reported first and the carrier removed second, with no Die call between. That is
  // what separates this quiet end from the three above, which leave a blast.
  rat->OnTriggerExit(out);
  world.Destroy(carrier);
  Frames(2);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(Live("Safe Explosion"), 0);
}

TEST_F(RosterFixture, ACarrierDropsItsBombAtDropXWithItsPush) {
  ObjectRef carrier = Spawn("StreetCarrier", {-4.0f, 2.6f});  // half a unit short of dropX -3.5
  Frames(1);
  auto rat = carrier->GetComponent<SkyRat>();
  // Kept while the carrier still holds it, so that the bomb can be followed after the drop.
  ObjectRef bomb = rat->carryItem;
  // At 2.25 units a second the half unit to dropX takes about 0.22 s, so the drop falls inside
  // this wait.
  Seconds(0.3f);
  ASSERT_FALSE(rat->Carrying());
  ASSERT_TRUE(bomb);
  // A carried bomb has its Bomb component switched off, as the tutorial test below shows. The drop
  // has to switch on both that and its physics body, or it would hang in the air or fall without
  // ever going off.
  EXPECT_TRUE(bomb->GetComponent<Bomb>()->enabled());
  EXPECT_TRUE(bomb->GetComponent<Rigidbody2D>()->simulated());
  EXPECT_LT(bomb->GetComponent<Rigidbody2D>()->velocity().x, 0.0f) << "pushed back towards the player";
  EXPECT_EQ(options->Count(80), 1) << "its sound when it set off";
}

TEST_F(RosterFixture, TheTutorialCarrierStopsAtItsMarkAndNeverDrops) {
  ObjectRef carrier = Spawn("TutorialCarrier", {-3.0f, 2.6f});
  Frames(1);
  auto rat = carrier->GetComponent<SkyRat>();
  Seconds(4.0f);
  // The comparison is exact, so the carrier must come to rest on the mark itself and keep its
  // height, not just stop near it.
  EXPECT_EQ(carrier->position(), (Vec2{rat->tutorialX, 2.6f}));
  EXPECT_TRUE(rat->Carrying()) << "past dropX and still holding it";
  EXPECT_FALSE(rat->carryItem->GetComponent<Bomb>()->enabled());
}

// Unlike a sky carrier's bomb, this one outlives its rider. It becomes live and falls with no
// sideways speed, and the throw sound is not played because no throw took place.
TEST_F(RosterFixture, AMopedRemovedBeforeItsThrowDropsTheBombStraightDown) {
  ObjectRef rider = Spawn("StreetMoped");
  Frames(2);
  ObjectRef bomb = rider->GetComponent<MopedEnemy>()->bomb;
  world.Destroy(rider);
  Frames(3);
  ASSERT_TRUE(bomb);
  EXPECT_TRUE(bomb->GetComponent<Bomb>()->enabled());
  EXPECT_EQ(bomb->GetComponent<Rigidbody2D>()->velocity().x, 0.0f);
  EXPECT_LT(bomb->GetComponent<Rigidbody2D>()->velocity().y, 0.0f);
  EXPECT_EQ(options->Count(MopedEnemy::kThrowSound), 0);
}

TEST_F(RosterFixture, AMopedThrowsThreeTenthsIntoItsThrowAndRidesOff) {
  // Starting at the stop skips the ride in, so the throw begins in the first frame and the waits
  // below can be measured from there.
  ObjectRef rider = Spawn("StreetMoped", {5.5f, -2.45f});  // at its stop
  Frames(1);
  auto m = rider->GetComponent<MopedEnemy>();
  EXPECT_TRUE(rider->GetComponent<Animator>()->IsPlaying("MopedThrow"));
  Seconds(0.25f);
  EXPECT_FALSE(m->bombThrow);
  Seconds(0.1f);
  // About 0.35 s have passed since the throw began, and the previous check stood at about 0.25 s,
  // so the release is pinned between the two.
  EXPECT_TRUE(m->bombThrow);
  EXPECT_FALSE(m->enter);
  EXPECT_EQ(options->Count(MopedEnemy::kThrowSound), 1);
  float x = rider->position().x;
  Frames(5);
  EXPECT_LT(rider->position().x, x);
}

// ---- sword fighters -------------------------------------------------------------------------------

struct SlashCase {
  const char* name;
  // Compared as a whole list, so the order of the sounds counts as well as their number.
  std::vector<int> sounds;
};

class SlashWindow : public RosterFixture, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(SlashWindow, TheSwordIsLiveOnlyInsideTheSlashsOwnWindow) {
  ObjectRef e = Spawn(GetParam().name, {0.0f, -3.1f});
  Frames(3);  // the idle loop plays: a longer state than the slash
  auto sam = e->GetComponent<SwordSamurai>();
  // The length is asked for by the slash state's name. The idle loop is what is playing now, and
  // taking its longer length would stretch the window.
  const float length = e->GetComponent<Animator>()->ClipLength(SwordSamurai::kSlashState);
  sam->Slash();
  // Both ends of the window are fractions of the slash clip. A clip of 0.5 s with percents 0.4 and
  // 0.8 would have a live blade from 0.2 s to 0.4 s.
  EXPECT_FLOAT_EQ(sam->slashTime, length * sam->endPercent);
  EXPECT_FLOAT_EQ(sam->delaySlashTime, length * sam->startPercent);
  EXPECT_EQ(options->played, GetParam().sounds);
  bool everLive = false;
  for (int frame = 0; frame < 60; ++frame) {
    // Counter and flag are read before the step, so the blade seen after a frame is judged by the
    // values that frame began with. The start of the window is inclusive, with a small tolerance,
    // and its end is exclusive.
    float before = sam->slashCounter;
    bool wasSlashing = sam->slashing;
    Frames(1);
    bool live = sam->swordHit->activeSelf();
    everLive |= live;
    if (live) {
      EXPECT_GE(before, sam->delaySlashTime - 1e-4f) << "frame " << frame;
      EXPECT_LT(before, sam->slashTime) << "frame " << frame;
    }
    // This falls early in the first swing. If it restarted the slash, the sounds would be played
    // again and the count at the end would be too high.
    if (frame == 2) sam->Slash();  // a second swing while one is under way changes nothing
    if (!wasSlashing) {
      EXPECT_FALSE(live);
    }
  }
  // Without this a blade that never came out would pass every check in the loop.
  EXPECT_TRUE(everLive);
  EXPECT_TRUE(sam->slashed);
  EXPECT_FALSE(sam->slashing);
  EXPECT_FALSE(sam->swordHit->activeSelf());
  EXPECT_EQ(options->played.size(), GetParam().sounds.size()) << "one swing, one set of sounds";
}

// The barbarian plays an extra sound before the one both fighters share, so its list has two
// entries in that order.
INSTANTIATE_TEST_SUITE_P(Roster, SlashWindow,
                         ::testing::Values(SlashCase{"StreetSamurai", {35}}, SlashCase{"CanyonBarbarian", {76, 35}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterFixture, AKillLeavesItsFactionsRemainsAndItsOwnSilhouetteFlashingWhite) {
  ObjectRef e = Spawn("CanyonBarbarian", {1.0f, -3.1f});
  Frames(2);
  // Picture and position are copied before the kill, since the enemy may no longer be there to ask
  // afterwards.
  const std::string picture = e->GetComponent<Sprite>()->picture;
  const Vec2 stood = e->position();
  e->GetComponentInChildren<EnemyHealth>()->Die(0);
  Frames(1);
  ObjectRef flash = world.Find("Hit Flash");
  ASSERT_TRUE(flash);
  auto s = flash->GetComponent<Sprite>();
  EXPECT_EQ(s->picture, picture);
  EXPECT_EQ(s->material, SpriteMaterial::White);
  EXPECT_EQ(flash->position(), stood) << "where the figure stood, not at its hurt box";
  ObjectRef remains = world.Find("Enemy Remains");
  ASSERT_TRUE(remains);
  // The remains follow the enemy's faction, while the flash uses the very picture the figure was
  // showing when it died.
  EXPECT_EQ(remains->GetComponent<Sprite>()->picture, "enemies/canyon_dead");
  Seconds(0.4f);
  EXPECT_FALSE(world.Find("Hit Flash")) << "it fades and goes";
}

// ---- the jumpserker -------------------------------------------------------------------------------

TEST_F(RosterFixture, AJumpserkerScreamsOnceLandsAndThenStandsOnTheGround) {
  ObjectRef e = Spawn("CanyonJumpserker");
  Frames(1);
  auto j = e->GetComponent<Jumpserker>();
  Seconds(4.0f);
  // The behaviour switches itself off once it has landed, and MoveWithBG takes over to carry the
  // figure along with the ground.
  EXPECT_FALSE(j->enabled());
  // Checked as at or below the line, because a falling step may carry the figure a little past it.
  EXPECT_LE(e->position().y, j->landY);
  EXPECT_TRUE(e->GetComponent<Animator>()->GetBool("OnFloor"));
  EXPECT_TRUE(e->GetComponent<MoveWithBG>()->enabled());
  EXPECT_EQ(options->Count(Jumpserker::kScreamSound), 1);
  // The component is disabled by now, but a direct call to Slash must still start the swing.
  j->Slash();
  Frames(1);
  EXPECT_TRUE(e->GetComponent<Animator>()->IsPlaying("AxeSlash1"));
}

TEST_F(RosterFixture, AJumpserkerAimedAboveItsLandingLineStopsThereInsteadOfHanging) {
  ObjectRef e = Spawn("CanyonJumpserker", {0.0f, 2.0f});
  Frames(1);
  auto j = e->GetComponent<Jumpserker>();
  // The catalogue refuses a row whose landY lies below the player's spot, so the value is forced
  // here after the start. The jump then ends above its landing line, and reaching the target has
  // to count as landing or the figure would stay in the air.
  j->landY = -4.0f;  // the player's spot now lies above it
  Seconds(3.0f);
  EXPECT_FALSE(j->enabled());
  EXPECT_TRUE(e->GetComponent<MoveWithBG>()->enabled());
}

// ---- the falcon -----------------------------------------------------------------------------------

TEST_F(RosterFixture, AFalconWaitsDivesAtThePlayersSpotAndLeaves) {
  // Starting at the entry point makes the pause begin at once, so the two half waits below add up
  // to the full pauseTime plus a small margin.
  ObjectRef e = Spawn("CanyonFalcon", {6.0f, 3.6f});  // at its entry point
  Frames(1);
  auto f = e->GetComponent<Falcon>();
  auto anim = e->GetComponent<Animator>();
  Seconds(f->pauseTime * 0.5f);
  EXPECT_EQ(f->phase, 0) << "it waits first";
  Seconds(f->pauseTime * 0.5f + 0.05f);
  EXPECT_EQ(f->phase, 1);
  EXPECT_EQ(options->Count(Falcon::kDiveSound), 1);
  EXPECT_TRUE(anim->IsPlaying("FalconDive"));
  // The target is the player's home spot, taken as the dive begins. On reaching it the falcon
  // enters phase 2 and its target becomes the exit.
  EXPECT_EQ(f->targetPos, RosterLinks::kDefaultHome);
  // The limit keeps a falcon that never arrives from hanging the test; the phase check after the
  // loop then reports it.
  int frames = 0;
  while (f->phase == 1 && frames++ < 600) Frames(1);
  EXPECT_EQ(f->phase, 2);
  EXPECT_TRUE(anim->IsPlaying("FalconAttack"));
  EXPECT_EQ(f->targetPos, f->exitPos);
  Seconds(5.0f);
  EXPECT_FALSE(e) << "removed at its exit";
}

TEST_F(RosterFixture, AFalconInFlightAtGameOverTurnsToItsExitAndIsRemovedThere) {
  ObjectRef e = Spawn("CanyonFalcon");
  // Twenty frames leave the falcon still on its way in, before any dive. The absence of the dive
  // sound at the end confirms it.
  Frames(20);
  auto f = e->GetComponent<Falcon>();
  run->gameOver = true;
  Frames(1);
  // Game over changes both target and speed within one frame, so the falcon skips its pause and
  // its attack and goes straight out.
  EXPECT_EQ(f->targetPos, f->exitPos);
  EXPECT_FLOAT_EQ(f->moveSpeed, f->exitSpeed);
  Seconds(5.0f);
  EXPECT_FALSE(e);
  EXPECT_EQ(options->Count(Falcon::kDiveSound), 0);
}

// ---- the raft's cannon ----------------------------------------------------------------------------

TEST_F(RosterFixture, TheCannonFiresHalfASecondBeforeItsAnimationEnds) {
  // Placed at its stop, the raft does not have to sail in and the cannon's animation starts with
  // the first frame.
  ObjectRef raft = Spawn("HarbourRaft", {6.5f, -2.9f});  // at its stop
  Frames(1);
  auto cannon = raft->GetComponent<Raft>()->cannon;
  ASSERT_TRUE(cannon && cannon->animating);
  // The delay is added to the clip length, so it has to be negative for the shot to come before
  // the animation ends.
  const float expected = cannon->gameObject().GetComponent<Animator>()->ClipLength(Cannon::kShotState) + cannon->delay;
  // Guards the timing check below: if the expected time were near zero, a cannon that fired at
  // once would pass it.
  ASSERT_GT(expected, 0.1f);
  int frames = 0;
  while (Live("Cannon Ball") == 0 && frames < 300) {
    Frames(1);
    ++frames;
  }
  // Two frames of tolerance cover the frame already run before counting began and the rounding to
  // whole frames.
  EXPECT_NEAR(frames * kFrame, expected, 2.0f * kFrame);
  EXPECT_EQ(options->Count(Cannon::kShotSound), 1);
  EXPECT_FALSE(raft->GetComponent<Raft>()->enter) << "the raft leaves after the shot";
}

// ---- the armoured food truck ----------------------------------------------------------------------

class TruckFixture : public RosterFixture {
 protected:
  void SetUp() override {
    RosterFixture::SetUp();
    e = Spawn("StreetFoodTruck", {3.0f, -1.9f});
    // One frame lets the truck start before the tests use it.
    Frames(1);
    truck = e->GetComponent<FoodTruck>();
  }
  static void Kill(ObjectRef crew) { crew->GetComponentInChildren<EnemyHealth>(true)->Die(0); }
  ObjectRef e;
  Ref<FoodTruck> truck;
};

TEST_F(TruckFixture, ItsCrewFightsOneAtATimeAndItBurnsOutWhenAllAreDown) {
  // The links are taken up front so that each member can be checked while it waits its turn and
  // killed when it comes.
  ObjectRef archer = truck->archer, bomber = truck->bomber, big = truck->bigSamurai;
  EXPECT_TRUE(bomber->activeSelf());
  EXPECT_FALSE(archer->activeSelf());
  EXPECT_FALSE(big->activeSelf());
  // The order is bomber, archer, big samurai. Each death brings out the next one, and the truck is
  // dead only after the third.
  Kill(bomber);
  Frames(2);
  EXPECT_TRUE(archer->activeSelf());
  EXPECT_FALSE(big->activeSelf());
  EXPECT_TRUE(truck->takingDamage);
  Kill(archer);
  Frames(2);
  EXPECT_TRUE(big->activeSelf());
  EXPECT_FALSE(truck->dead);
  Kill(big);
  Frames(2);
  EXPECT_TRUE(truck->dead);
  EXPECT_FALSE(truck->door->activeSelf());
  // The burnt colour and the disabled colliders must reach every part, so that the wreck looks
  // dead all over and nothing on it can still be touched.
  for (auto s : e->GetComponentsInChildren<Sprite>()) {
    EXPECT_EQ(s->color, truck->deadColor) << s->gameObject().name();
  }
  for (auto c : e->GetComponentsInChildren<Collider2D>()) {
    EXPECT_FALSE(c->enabled()) << c->gameObject().name();
  }
  // One kill for each crew member; the truck's own end must not add a fourth.
  EXPECT_EQ(TraceCount("\"ev\":\"kill\""), 3);
  Seconds(truck->postDeathTime + 0.1f);
  // The wreck stays for postDeathTime after the last death and is then removed, and the extra 0.1
  // s allows for frame steps.
  EXPECT_FALSE(e);
}

struct TruckBlasts {
  const char* name;
  std::vector<std::string> explosions;
  std::vector<std::string> allowed;
};

class TruckDyingBlasts : public TruckFixture, public ::testing::WithParamInterface<TruckBlasts> {};

TEST_P(TruckDyingBlasts, ComeFromTheFirstThreeOnly) {
  // The template's own blasts are replaced with named markers, so that each one seen can be traced
  // back to its place in the list.
  truck->explosions.clear();
  for (const std::string& n : GetParam().explosions) truck->explosions.push_back(Named(n));
  // Setting the two flags by hand starts the dying phase without fighting the crew first.
  truck->dead = true;
  truck->deathMoment = true;
  std::vector<std::string> seen;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (ObjectRef o : world.roots()) {
      // A removed object can still be listed among the roots for a while, so those already marked
      // are skipped and no blast is counted twice.
      if (!o || o->pendingRemoval()) continue;
      const auto& names = GetParam().explosions;
      if (std::find(names.begin(), names.end(), o->name()) == names.end()) continue;
      seen.push_back(o->name());
      world.Destroy(o);
    }
  }
  for (const std::string& n : seen)
    EXPECT_NE(std::find(GetParam().allowed.begin(), GetParam().allowed.end(), n), GetParam().allowed.end()) << n;
  // An empty list must give no blast, and a filled one at least one. Not all of the first three
  // need to appear, since only the names allowed are fixed and not how often each is picked.
  EXPECT_EQ(seen.empty(), GetParam().allowed.empty());
}

INSTANTIATE_TEST_SUITE_P(Roster, TruckDyingBlasts,
                         ::testing::Values(TruckBlasts{"None", {}, {}},
                                           TruckBlasts{"Four", {"A", "B", "C", "D"}, {"A", "B", "C"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the minor members ---------------------------------------------------------------------------

TEST_F(RosterFixture, AChewerChewsOnceEachTimeItsTimeIsUp) {
  ObjectRef o;
  Ref<Chew> chew;
  world.Build([&] {
    o = world.CreateObject("Chewer");
    o->AddComponent<Sprite>();
    o->AddComponent<Animator>()->SetSet("enemies/street_chewer");
    chew = o->AddComponent<Chew>();
    // The checks fall at 0.9 s, 1.1 s and 1.7 s: before the first bite, during it, and after it
    // but ahead of the next one at about 2 s.
    chew->chewTime = 1.0f;
  });
  auto anim = o->GetComponent<Animator>();
  Seconds(0.9f);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  Seconds(0.2f);
  EXPECT_TRUE(anim->IsPlaying("Chew"));
  // The counter starts again when the bite begins, so at 1.1 s it holds about 0.1 s and not 1.1 s.
  EXPECT_LT(chew->chewCounter, 0.2f);
  Seconds(0.6f);
  EXPECT_TRUE(anim->IsPlaying("Idle")) << "one bite, then back to waiting";
}

TEST_F(RosterFixture, ZivurStandsStillOnceTheNoodleLandIsOpen) {
  for (int unlocked : {0, 1}) {
    // Stored before the object is built, so the value is already there when Zivur starts.
    world.prefs().SetInt("NoodleUnlock", unlocked);
    ObjectRef o;
    world.Build([&] {
      o = world.CreateObject("Zivur");
      o->AddComponent<Sprite>();
      o->AddComponent<Animator>()->SetSet("enemies/street_chewer");
      o->AddComponent<Zivur>();
    });
    Frames(1);
    // With 0 the animator keeps running and with 1 it is switched off. Testing both shows that the
    // stored value decides it.
    EXPECT_EQ(o->GetComponent<Animator>()->enabled(), unlocked == 0) << unlocked;
    world.Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace zz::test
