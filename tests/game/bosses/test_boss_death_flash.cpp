// The boss's final blast starts the shared death flash in its boss form: the blast itself (not its
// parent) is the second figure, and "ReduceFlashing" turns the strobe into a dim here too.
#include "engine/render/sprite.h"
#include "game/bosses/boss_death_flash.h"
#include "game/run/death_flash.h"
#include "tests/game/run_fixture.h"

namespace zz::test {
namespace {

// Builds a run with a DeathFlash object, then spawns a blast carrying BossDeathFlash and watches
// sprites, screen colour and time scale. BuildAndBlast works in two steps with a frame between
// them, so the flash is already in the scene when the blast arrives. The tests then read the
// shared references it filled in, and any preference has to be set before it is called.
class BossFlashFixture : public RunFixture {
 protected:
  void BuildAndBlast(bool withPlayer = true) {
    Build(false);
    world.Build([&] {
      ObjectRef o = world.CreateObject("Death Flash");
      o->SetTag(DeathFlash::kTag);
      flash = o->AddComponent<DeathFlash>();
      flash->flashScreen = world.CreateObject("Screen", o)->AddComponent<Sprite>();
      body = player->object();
      playerSprite = body->AddComponent<Sprite>();
      if (!withPlayer) body->SetActive(false);  // dead
    });
    Frames(1);
    world.Build([&] {
      // The blast hangs under a parent so that the check on `flashObj2` can tell the two objects
      // apart.
      ObjectRef wreck = world.CreateObject("Wreck");
      blast = world.CreateObject("Nuke", wreck);
      blastSprite = blast->AddComponent<Sprite>();
      blast->AddComponent<BossDeathFlash>();
    });
    Frames(1);
  }
  Ref<DeathFlash> flash;
  ObjectRef body, blast;
  Ref<Sprite> playerSprite, blastSprite;
};

TEST_F(BossFlashFixture, TheFinalBlastFlashesThePlayerAndItselfAndRunsItsCourse) {
  BuildAndBlast();
  ASSERT_TRUE(flash->Flashing());
  EXPECT_TRUE(flash->bossFlash);
  // The world stands still during the flash, so its stages can only reach their end if they do not
  // depend on scaled time.
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_EQ(flash->flashObj2, blast) << "the blast itself, not the object it hangs under";
  EXPECT_EQ(blastSprite->material, SpriteMaterial::White);
  EXPECT_EQ(playerSprite->material, SpriteMaterial::White);
  // The three stages back to back, with 0.2 seconds to spare.
  Seconds(flash->stage1Time + flash->stage2Time + flash->stage3Time + 0.2f);
  EXPECT_FALSE(flash->Flashing());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(playerSprite->material, SpriteMaterial::Default);
}

TEST_F(BossFlashFixture, ReducedFlashingDimsTheBossFlashToo) {
  world.prefs().SetInt("ReduceFlashing", 1);
  BuildAndBlast();
  ASSERT_TRUE(flash->Flashing());
  // Checked on every frame, since a single white frame would already be a strobe. The limit of 120
  // frames stops the loop if the flash never ends, and the check after it then fails.
  for (int i = 0; i < 120 && flash->Flashing(); ++i) {
    EXPECT_NE(blastSprite->material, SpriteMaterial::White);
    EXPECT_NE(playerSprite->color, Color::Black());
    // The small margin absorbs float rounding when the screen reaches its full dim.
    EXPECT_LE(flash->flashScreen->color.a, DeathFlash::kDim.a + 0.001f);
    Frames(1);
  }
  EXPECT_FALSE(flash->Flashing());
}

TEST_F(BossFlashFixture, ADeadPlayerMeansNoFreeze) {
  // The player's object is switched off before the blast spawns, so the flash must not start and
  // time must keep running.
  BuildAndBlast(false);
  EXPECT_FALSE(flash->Flashing());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace zz::test
