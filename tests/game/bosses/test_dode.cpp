// Dode: when his grill can be hit, when ordinary enemies come, his bombs, the smash's shake and a revive.
#include <string>
#include <vector>

#include "game/enemies/bomb.h"
#include "game/bosses/boss_catalogue.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/bosses/dode.h"
#include "game/bosses/dode_falling.h"
#include "game/camera/camera_shake.h"
#include "game/enemies/enemy_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "scenes/boss_builder.h"
#include "tests/game/recording_options.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// Steps Dode's fight frame by frame and checks what his state allows: when the grill can be hit,
// when ordinary enemies spawn, how a smash shakes the camera and where a revive puts him. The
// DodeFight tests call Start first, because it builds the camera, spawns the boss and fills the
// references they read. They then loop until a phase, flag or named object turns up, with a cap on
// the frames so that a stuck fight cannot hang the run. The last test stands apart: it builds the
// falling body by hand and calls its contact handlers directly.
class DodeFight : public BossFixture {
 protected:
  void Start(const char* name) {
    world.Build([&] {
      ObjectRef cam = world.CreateObject("Camera Rig");
      cam->SetTag("MainCamera");
      ObjectRef lens = world.CreateObject("Lens", cam);
      shake = lens->AddComponent<CameraShake>();
    });
    dodeObject = SpawnBoss(name, true);
    ASSERT_TRUE(dodeObject);
    dode = dodeObject->GetComponent<Dode>();
  }
  // What the grill was like over the frames of each phase: shown at least once / hidden at least once.
  struct GrillSeen {
    // The flags are only ever set, so both being true means the grill changed at some point while
    // he was in that phase.
    bool shown = false, hidden = false;
  };
  // The five slots are indexed by phase, so phases must stay within 0 to 4. A phase he never
  // reaches keeps both flags false. Forty seconds make 2400 frames, fewer if he is gone before
  // that.
  std::vector<GrillSeen> WatchGrill(float seconds) {
    std::vector<GrillSeen> seen(5);
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && dode; ++i) {
      Frames(1);
      // The phase is read after the frame has run, so the sample belongs to the phase that frame
      // ended in.
      GrillSeen& s = seen[static_cast<size_t>(dode->phase)];
      (dode->GrillShown() ? s.shown : s.hidden) = true;
      // The grill never shows while an attack animation plays, he is away or he charges.
      bool attacking = dode->anim && (dode->anim->IsPlaying("Dode Throw") || dode->anim->IsPlaying("Dode Smash"));
      // This works one way only: a grill hidden outside these states passes here, and the
      // collected flags show whether it was ever seen.
      EXPECT_FALSE(dode->GrillShown() && (attacking || dode->charging || dode->bgRan))
          << "phase " << dode->phase << ", " << (dode->anim ? dode->anim->CurrentState() : "");
      // Ordinary enemies only while he runs in the background.
      EXPECT_EQ(em->enabled() && em->spawning, dode->phase == 3 && dode->bgRan) << "phase " << dode->phase;
    }
    return seen;
  }

  Ref<CameraShake> shake;
  ObjectRef dodeObject;
  Ref<Dode> dode;
};

// The run must be long enough to pass through phases 1 to 4, since an unvisited phase fails its
// expectation. For 3 and 4 only a hidden frame is asked for, so a grill shown during part of them
// also passes.
TEST_F(DodeFight, TheGrillShowsOnlyBetweenHisAttacksAndEnemiesComeOnlyWhileHeIsAway) {
  Start("Dode");
  std::vector<GrillSeen> seen = WatchGrill(40.0f);
  EXPECT_TRUE(seen[1].shown && seen[1].hidden) << "throw: shown before and after, hidden during";
  EXPECT_TRUE(seen[2].shown && seen[2].hidden) << "smash: likewise";
  EXPECT_TRUE(seen[3].hidden) << "the background run hides it";
  EXPECT_TRUE(seen[4].hidden) << "the charge hides it";
}

// The hit and the throw are called directly with no frame between, so the lost hit point and the
// hidden grill are checked as immediate effects.
TEST_F(DodeFight, OnlyTheGrillHurtsHimAndOnlyWhileShown) {
  Start("Dode");
  for (int i = 0; i < 600 && dode->phase == 0; ++i) Frames(1);
  auto health = dodeObject->GetComponent<BossHealth>();
  auto grill = dode->grill->GetComponent<BossHurtbox>();
  ObjectRef kunai = Hitter("Kunai");
  ASSERT_TRUE(dode->GrillShown());
  grill->OnTriggerEnter(From(kunai));
  EXPECT_EQ(health->currHealth, health->maxHealth - 1);
  dode->ThrowItem();
  EXPECT_FALSE(dode->GrillShown());
  EXPECT_FALSE(grill->enabled()) << "a hidden grill takes no hits";
}

// The spikes mark the moment of the smash. The duration gets a lower bound instead of an equality,
// which leaves room for a little of the two seconds to have run off before the loop sees them.
TEST_F(DodeFight, TheSmashShakesTheCameraTwoOneOne) {
  Start("Dode");
  for (int i = 0; i < 60 * 20 && !world.Find("Rock Spikes"); ++i) Frames(1);
  ASSERT_TRUE(world.Find("Rock Spikes"));
  EXPECT_FLOAT_EQ(shake->shakeAmount, 1.0f);
  EXPECT_FLOAT_EQ(shake->decreaseFactor, 1.0f);
  EXPECT_GT(shake->shakeDuration, 1.9f);
}

// hitsToBurst includes the bursting hit: 3 means two hits survived and a third that ends the bomb.
struct BombCase {
  const char* boss;
  int hitsToBurst;
};

class DodeBombs : public DodeFight, public ::testing::WithParamInterface<BombCase> {};

TEST_P(DodeBombs, TakeOneKunaiHitOrThreeInTheGreyRematch) {
  Start(GetParam().boss);
  for (int i = 0; i < 60 * 20 && !world.Find("Dode Bomb"); ++i) Frames(1);
  ObjectRef bomb = world.Find("Dode Bomb");
  ASSERT_TRUE(bomb);
  auto b = bomb->GetComponent<Bomb>();
  ObjectRef kunai = Hitter("Kunai");
  // With 3 this runs for hits 1 and 2; with 1 it does not run at all, and the hit below is the
  // first.
  for (int k = 1; k < GetParam().hitsToBurst; ++k) {
    b->OnTriggerEnter(From(kunai));
    Frames(1);
    EXPECT_TRUE(bomb) << "survives hit " << k;
  }
  b->OnTriggerEnter(From(kunai));
  Frames(1);
  EXPECT_FALSE(bomb);
  EXPECT_FALSE(world.Find("Explosion")) << "a shot bomb goes off harmlessly";
}

// Test names may hold only letters, digits and underscores, so "Grey Dode" cannot serve as it is;
// the first letter picks the suffix.
INSTANTIATE_TEST_SUITE_P(Variants, DodeBombs,
                         ::testing::Values(BombCase{"Dode", 1}, BombCase{"Grey Dode", 3}),
                         [](const auto& info) { return std::string(info.param.boss[0] == 'G' ? "Grey" : "Story"); });

// The revive comes in the middle of a charge, when the grill is hidden, so showing it again is a
// real change. The checks up to the next loop run without a frame, so Revive itself must have set
// all of it.
TEST_F(DodeFight, AReviveSendsHimBackInFromTheRightWithTheGrillShownAndEnemiesOff) {
  Start("Dode");
  for (int i = 0; i < 60 * 30 && dode->phase != 4; ++i) Frames(1);
  for (int i = 0; i < 60 * 5 && !dode->charging; ++i) Frames(1);
  ASSERT_TRUE(dode->charging);
  em->ClearScreen();
  em->Revive();
  EXPECT_EQ(dode->phase, 0);
  EXPECT_EQ(dodeObject->position(), info->Point("leaveRight"));
  EXPECT_TRUE(dode->GrillShown());
  EXPECT_FALSE(dode->chargeHB->activeSelf());
  EXPECT_FALSE(em->enabled());
  for (int i = 0; i < 600 && dode->phase == 0; ++i) Frames(1);
  EXPECT_EQ(dode->phase, 1) << "he starts again with a throw";
  EXPECT_EQ(dodeObject->position(), info->Point("rightPos"));
}

// His body in the defeat lands once: the thud and the stop come with the first touch of the floor, and a
// bounce after it is not a second landing.
TEST_F(BossFixture, DodesFallingBodyLandsOnItsFirstFloorContactOnly) {
  Ref<RecordingOptions> options;
  Ref<Rigidbody2D> body;
  Ref<DodeFalling> falling;
  ObjectRef floor;
  world.Build([&] {
    options = world.CreateObject("Options")->AddComponent<RecordingOptions>();
    run->optionsManager = options;
    ObjectRef o = world.CreateObject("Dode Falling");
    body = o->AddComponent<Rigidbody2D>();
    body->SetGravityScale(1.0f);
    o->AddComponent<Animator>()->SetSet("bosses/dode");
    falling = o->AddComponent<DodeFalling>();
    floor = Hitter("Floor");
  });
  // A frame passes before the contact, so the components have run once by then.
  Frames(1);
  body->SetVelocity({-2.0f, -6.0f});
  falling->OnCollisionEnter(From(floor));
  EXPECT_EQ(options->Count(DodeFalling::kThudSound), 1);
  EXPECT_EQ(body->velocity(), Vec2(0.0f, 0.0f)) << "he stops where he lands";
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
  EXPECT_TRUE(falling->gameObject().GetComponent<Animator>()->IsPlaying(falling->animPassout));
  body->SetVelocity({1.0f, 3.0f});  // knocked up again
  // The second contact arrives through the trigger handler, not the collision one, so both must
  // share the same landed state.
  falling->OnTriggerEnter(From(floor));
  EXPECT_EQ(options->Count(DodeFalling::kThudSound), 1) << "one thud";
  EXPECT_EQ(body->velocity(), Vec2(1.0f, 3.0f)) << "a bounce is not a second landing";
}

}  // namespace
}  // namespace zz::test
