// The boss framework: the defeat record, hit points and their bar, vulnerability, kill credit, hurt
// boxes and the death sequence that ends the level.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/memory_preference_store.h"
#include "engine/render/sprite.h"
#include "game/bosses/boss_death.h"
#include "game/bosses/boss_defeat.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/run/preference_keys.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// ---- the defeat record ------------------------------------------------------------------------

struct DefeatCase {
  // Becomes the test's name, so it has to be unique in the list and hold no spaces.
  const char* name;
  int bossIndex;
  // Selects which zone opens: for boss 0, false expects Zone2Unlocked and true expects
  // Zone5Unlocked.
  bool grey;
  // Keys already in the store when the defeat is recorded, to stand for an earlier win.
  std::map<std::string, int> before;
  std::map<std::string, int> after;  // keys that must hold these values afterwards
  std::vector<std::string> unset;    // keys that must still be absent
  // Compared as a whole list, so an extra, missing or reordered entry fails.
  std::vector<int> achievements;
};

// Needs no world: RecordBossDefeat works on a preference store alone.
class DefeatRecord : public ::testing::TestWithParam<DefeatCase> {};

TEST_P(DefeatRecord, WritesTheBossAndZoneKeysAndSaves) {
  const DefeatCase& c = GetParam();
  MemoryPreferenceStore store;
  for (const auto& [k, v] : c.before) store.SetInt(k, v);
  BossDefeatRecord r = RecordBossDefeat(store, c.bossIndex, c.grey);
  // The default of -99 matches none of the expected values, so a key that was never written fails
  // here too.
  for (const auto& [k, v] : c.after) EXPECT_EQ(store.GetInt(k, -99), v) << k;
  for (const auto& k : c.unset) EXPECT_FALSE(store.HasKey(k)) << k;
  EXPECT_EQ(r.achievements, c.achievements);
  // One save per defeat, even when no key was written, as the unknown boss index 7 shows.
  EXPECT_EQ(store.saveCount(), 1);
}

// A first defeat writes 1, but a later state is kept: VavDefeat 2 stays 2 while Zone2Unlocked is
// still written. Bosses 3 and 4 differ, for their zone key is written only if the defeat key was
// absent, so a second Vuvi win leaves Zone8Unlocked unset. ViriTeaser likewise keeps its 2. The
// achievement is returned on repeat wins too.
INSTANTIATE_TEST_SUITE_P(
    Bosses, DefeatRecord,
    ::testing::Values(
        DefeatCase{"VavFirst", 0, false, {}, {{"VavDefeat", 1}, {"Zone2Unlocked", 1}}, {"Zone5Unlocked"}, {2}},
        DefeatCase{"VavKeepsFollowUpState", 0, false, {{"VavDefeat", 2}}, {{"VavDefeat", 2}, {"Zone2Unlocked", 1}}, {}, {2}},
        DefeatCase{"VavGrey", 0, true, {{"VavDefeat", 2}}, {{"VavDefeat", 2}, {"Zone5Unlocked", 1}}, {"Zone2Unlocked"}, {5}},
        DefeatCase{"DodaFirst", 1, false, {}, {{"DodaDefeat", 1}, {"Zone3Unlocked", 1}}, {}, {3}},
        DefeatCase{"DodaGrey", 1, true, {}, {{"DodaDefeat", 1}, {"Zone6Unlocked", 1}}, {"Zone3Unlocked"}, {6}},
        DefeatCase{"DodeFirst", 2, false, {}, {{"DodeDefeat", 1}, {"Zone4Unlocked", 1}}, {}, {4}},
        DefeatCase{"DodeGrey", 2, true, {}, {{"Zone7Unlocked", 1}}, {}, {7}},
        DefeatCase{"VuviFirst", 3, false, {}, {{"VuviDefeat", 1}, {"Zone8Unlocked", 1}}, {}, {8}},
        DefeatCase{"VuviAgainWritesNoKey", 3, false, {{"VuviDefeat", 1}}, {{"VuviDefeat", 1}}, {"Zone8Unlocked"}, {8}},
        DefeatCase{"KingFirst", 4, false, {}, {{"KingDefeat", 1}, {"Zone9Unlocked", 1}, {"ViriTeaser", 1}}, {}, {18}},
        DefeatCase{"KingKeepsTeaserShown", 4, false, {{"KingDefeat", 1}, {"ViriTeaser", 2}},
                   {{"KingDefeat", 1}, {"ViriTeaser", 2}}, {"Zone9Unlocked"}, {18}},
        DefeatCase{"UnknownOnlySaves", 7, false, {}, {}, {"VavDefeat", "Zone2Unlocked"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- hit points ---------------------------------------------------------------------------------

class BossHealthTest : public BossFixture {
 protected:
  // Adds a boss with the given hit points and kill credit, sets its fields before it first runs,
  // then steps one frame so that it has registered with the level. Without a `death` prefab the
  // boss has no sequence to leave behind. The result is also kept in `health` for the tests.
  Ref<BossHealth> MakeBoss(int maxHealth, int killValue, Prefab death = {}) {
    world.Build([&] {
      ObjectRef b = world.CreateObject("Boss");
      b->AddComponent<Sprite>();
      b->AddComponent<WhiteFlash>();
      health = b->AddComponent<BossHealth>();
      health->maxHealth = maxHealth;
      health->killValue = killValue;
      health->vulnerableTime = 0.5f;
      health->fillTime = 1.0f;
      health->bossName = "Tester";
      health->death = std::move(death);
    });
    Frames(1);
    return health;
  }
  Ref<BossHealth> health;
};

TEST_F(BossHealthTest, ShowsItsSegmentFillsItAndTakesOverTheProgressBar) {
  MakeBoss(10, 0);
  // The fixture builds this segment inactive, so finding it active shows that the boss switched it
  // on.
  ObjectRef segment = run->bossHealth->child(0);
  EXPECT_TRUE(run->bossHealth->activeSelf());
  EXPECT_TRUE(segment->activeSelf());
  EXPECT_TRUE(run->BossArrived());
  // The run must point at the very slider the boss drives, not at another one with the same
  // values.
  EXPECT_TRUE(run->bossSlider == health->bossHealth);
  auto slider = segment->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
  EXPECT_LT(slider->value(), 10.0f) << "the bar fills from empty";
  // The fill takes 1.0 second, so 1.1 seconds is past its end. After that damage shows directly:
  // 10 - 3 = 7.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  health->TakeDamage(3);
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

// Credit is paid per hit in whole numbers. With 7 over 3 hit points, 7 / 3 rounds down to 2, so
// the first two hits give 2 each and the last gives the remaining 3. Paying 2 each time would lose
// one kill.
TEST_F(BossHealthTest, KillCreditOverAWholeFightAddsUpToTheKillValue) {
  MakeBoss(3, 7);
  std::vector<int> credits;
  for (int i = 0; i < 3; ++i) {
    int before = stats->killCount;
    health->TakeDamage(1);
    credits.push_back(stats->killCount - before);
  }
  EXPECT_EQ(credits, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(stats->killCount, 7);
  health->TakeDamage(1);  // overkill credits nothing more
  EXPECT_EQ(stats->killCount, 7);
}

// Hits are delivered by calling OnTriggerEnter directly, so no collision setup is involved. The
// count runs 20, 18 after two kunai, 17 after the ball, still 17 during the rest, and 16 after one
// more kunai.
TEST_F(BossHealthTest, BallHitsStartInvulnerabilityKunaiHitsDoNot) {
  MakeBoss(20, 0);
  ObjectRef kunai = Hitter("Kunai");
  ObjectRef ball = player->object();
  player->ballMode = true;
  health->OnTriggerEnter(From(kunai));
  health->OnTriggerEnter(From(kunai));
  EXPECT_EQ(health->currHealth, 18) << "kunai hits land back to back";
  health->OnTriggerEnter(From(ball));
  EXPECT_EQ(health->currHealth, 17);
  health->OnTriggerEnter(From(kunai));
  health->OnTriggerEnter(From(ball));
  EXPECT_EQ(health->currHealth, 17) << "nothing lands while invulnerable";
  // The rest set in MakeBoss is 0.5 seconds, so 0.6 is just past it.
  Seconds(0.6f);
  health->OnTriggerEnter(From(kunai));
  EXPECT_EQ(health->currHealth, 16);
  // The boss took only a kunai hit since its last rest, so these two hits are refused for what
  // they are and not because of invulnerability.
  player->ballMode = false;
  health->OnTriggerEnter(From(ball));
  health->OnTriggerEnter(From(Hitter("EnemyThreat")));
  EXPECT_EQ(health->currHealth, 16) << "the player outside ball mode and other tags do nothing";
}

// An inactive player object is what counts as dead here. The hit must change neither the hit
// points nor the kill count.
TEST_F(BossHealthTest, DamageIsIgnoredWhileThePlayerIsDead) {
  MakeBoss(5, 5);
  player->gameObject().SetActive(false);
  health->TakeDamage(1);
  EXPECT_EQ(health->currHealth, 5);
  EXPECT_EQ(stats->killCount, 0);
}

TEST_F(BossHealthTest, DeathClearsAttacksRecordsTheDefeatAndSpawnsTheSequence) {
  Prefab death;
  death.name = "Death Sequence";
  // The long exploding time keeps the sequence alive, so its fields can still be read after the
  // boss has gone.
  death.build = [](GameObject& o) { o.AddComponent<BossDeath>()->explodingTime = 100.0f; };
  MakeBoss(2, 0, death);
  // Set after the boss has started, so it must be read at the moment of defeat. It decides the key
  // that is written and is handed on to the death sequence.
  health->grey = true;
  ObjectRef shell = Hitter("EnemyExplosive");
  health->TakeDamage(2);
  Frames(1);
  EXPECT_FALSE(health) << "the boss is removed";
  EXPECT_FALSE(shell) << "its attacks go without exploding";
  // The boss index is left at its default, which gives the same key as the grey case of boss 0 in
  // the table above.
  EXPECT_EQ(world.prefs().GetInt("Zone5Unlocked", 0), 1);
  ObjectRef seq = world.Find("Death Sequence");
  ASSERT_TRUE(seq);
  EXPECT_TRUE(seq->GetComponent<BossDeath>()->grey);
}

TEST_F(BossHealthTest, ABuffetDefeatWritesNoKey) {
  // The mere presence of an object with this tag marks the round as a buffet. The two keys checked
  // below are the ones a story win over boss 0 would write.
  world.Build([&] { Hitter("Buffet Manager"); });
  MakeBoss(1, 0);
  health->TakeDamage(1);
  Frames(1);
  EXPECT_FALSE(world.prefs().HasKey("VavDefeat"));
  EXPECT_FALSE(world.prefs().HasKey("Zone2Unlocked"));
}

// ---- hurt boxes ---------------------------------------------------------------------------------

TEST_F(BossHealthTest, AHurtBoxPassesHitsOnAndRestsAfterEachKunaiOrBallHit) {
  MakeBoss(20, 0);
  Ref<BossHurtbox> box;
  world.Build([&] {
    // The hurt box is a child of the boss and has no hit points of its own, so its hits are read
    // from the boss's health.
    ObjectRef grill = world.CreateObject("Grill", health->object());
    grill->AddComponent<Sprite>();
    grill->AddComponent<WhiteFlash>();
    box = grill->AddComponent<BossHurtbox>();
    box->vulnerableTime = 0.5f;
  });
  Frames(1);
  ObjectRef kunai = Hitter("Kunai");
  box->OnTriggerEnter(From(kunai));
  // Lands within the hurt box's rest and is lost, so 20 drops only to 19. Straight on the boss,
  // two kunai in a row both count.
  box->OnTriggerEnter(From(kunai));
  EXPECT_EQ(health->currHealth, 19) << "a kunai hit starts the hurt box's rest too";
  Seconds(0.6f);
  player->ballMode = true;
  box->OnTriggerEnter(From(player->object()));
  EXPECT_EQ(health->currHealth, 18);
  // The rest after the ball hit has to be over, or the next two hits would be refused for the
  // wrong reason.
  Seconds(0.6f);
  box->OnTriggerEnter(From(Hitter("PlayerExplosion")));
  player->ballMode = false;
  box->OnTriggerEnter(From(player->object()));
  EXPECT_EQ(health->currHealth, 18) << "only kunai and the ball hurt through a hurt box";
}

// ---- the death sequence -------------------------------------------------------------------------

class FakeScenery : public SceneryControl {
 public:
  // SetSpeed writes this value directly, so the tests can follow the slowdown. It starts at 8,
  // which makes half speed 4.
  float current = 8.0f;
  // Counted rather than flagged, so a second StopAll would show.
  int stops = 0;
  void SetSpeed(float s) override { current = s; }
  float speed() const override { return current; }
  void StopAll() override { ++stops; }
};

struct EndingCase {
  const char* name;
  bool grey;
  // Tells whether a grey ending is supplied, not whether it is expected: the first story case
  // supplies one that must not be chosen.
  bool greyDeath;
  bool cutscene;
  // Whether the sequence itself sets `complete`. It stays false when a cutscene takes over the
  // ending.
  bool completes;
  const char* spawned;  // what the ending leaves, or ""
};

class DeathEnding : public BossFixture, public ::testing::WithParamInterface<EndingCase> {};

// A prefab with an empty body, so that finding an object of this name proves it was spawned.
Prefab Named(const char* name) {
  Prefab p;
  p.name = name;
  p.build = [](GameObject&) {};
  return p;
}

// The level's setting, whose speed a death sequence winds down, and the sequence itself.
Ref<BossDeath> SettingAndDeath(World& world, Ref<FakeScenery>& scenery) {
  // Called from within a Build, which lets the caller set the sequence's fields before its first
  // frame.
  ObjectRef s = world.CreateObject("Setting");
  s->SetTag("Setting");
  scenery = s->AddComponent<FakeScenery>();
  return world.CreateObject("Death")->AddComponent<BossDeath>();
}

// Everything moves evenly over the 2 seconds of `explodingTime`. After 1 second the speed is 8 / 2
// = 4, the wreck is midway from x = 4 to 8 at 6, and the player is midway to -3 at -1.5. The
// tolerances cover the extra frame run at the start.
TEST_P(DeathEnding, SlowsTheWorldToAStopThenEndsTheLevelOrHandsOver) {
  const EndingCase& c = GetParam();
  Ref<FakeScenery> scenery;
  Ref<BossDeath> death;
  world.Build([&] {
    death = SettingAndDeath(world, scenery);
    death->gameObject().SetPosition({4.0f, 0.0f});
    death->explodingTime = 2.0f;
    death->targetPosition = {8.0f, 0.0f};
    death->playerTargetX = -3.0f;
    death->explosions = {Named("Blast")};
    death->grey = c.grey;
    if (c.greyDeath) death->greyDeath = Named("Grey Ending");
    if (c.cutscene) death->cutscene = Named("Cutscene");
  });
  Frames(1);
  Seconds(1.0f);
  EXPECT_NEAR(scenery->current, 4.0f, 0.3f) << "half way, half speed";
  EXPECT_NEAR(death->gameObject().position().x, 6.0f, 0.2f);
  EXPECT_NEAR(player->gameObject().localPosition().x, -1.5f, 0.2f);
  EXPECT_TRUE(world.Find("Blast")) << "blasts go off while it lasts";
  // Brings the total to 2.1 seconds, just past the end of the sequence.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(scenery->current, 0.0f);
  EXPECT_EQ(scenery->stops, 1);
  EXPECT_FALSE(death) << "the sequence removes itself";
  EXPECT_EQ(run->complete, c.completes);
  if (*c.spawned) {
    EXPECT_TRUE(world.Find(c.spawned)) << c.spawned;
  }
}

// No blast templates and a first frame at t = 0 (where the blast interval would divide by zero).
TEST_F(BossFixture, ASequenceWithoutBlastsStillRunsItsCourse) {
  Ref<FakeScenery> scenery;
  Ref<BossDeath> death;
  world.Build([&] {
    death = SettingAndDeath(world, scenery);
    death->explodingTime = 1.0f;
    death->ogBoomTime = 0.1f;
  });
  // Taken after the scene is built, so any later difference comes from something the sequence
  // spawned.
  const size_t objects = world.objectCount();
  Frames(1);
  EXPECT_TRUE(death);
  Seconds(0.7f);
  EXPECT_EQ(world.objectCount(), objects) << "nothing to spawn, nothing spawned";
  // 0.7 + 0.5 = 1.2 seconds, past the exploding time of 1.0. With neither ending prefab set, the
  // sequence completes the level itself.
  Seconds(0.5f);
  EXPECT_FALSE(death);
  EXPECT_FLOAT_EQ(scenery->current, 0.0f);
  EXPECT_TRUE(run->complete);
}

// The first and last cases supply both prefabs and differ only in `grey`, so that flag alone
// decides: true takes the grey ending and completes, false leaves the cutscene to go on.
INSTANTIATE_TEST_SUITE_P(
    Endings, DeathEnding,
    ::testing::Values(EndingCase{"StoryWithCutsceneHandsOver", false, true, true, false, "Cutscene"},
                      EndingCase{"StoryWithoutCutsceneClears", false, false, false, true, ""},
                      EndingCase{"GreyClearsAtOnce", true, true, true, true, "Grey Ending"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::test
