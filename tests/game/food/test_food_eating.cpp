// Eating on the player's side: the meter arithmetic, the eat flash, the eat sound's rising pitch,
// special foods' sounds, counting each food once, the meter bar and its flashing.
#include <algorithm>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/player/raz_eveza.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/meter_flash.h"
#include "game/effects/white_flash.h"
#include "scenes/food_builder.h"
#include "scenes/player_builder.h"
#include "tests/game/player_run_fixture.h"

namespace zz::test {
namespace {

// Builds a small run with the player in it and checks what eating does to his meter, the food
// count, the sounds and the flashes. EatingFixture sets up the world and lets him come to rest
// before each test body starts. Most tests feed him directly through Eat or EatJunk, while two
// place a food from DonutTemplate in the world and let the simulation bring about the contact. The
// parameterised suites share this fixture, so each row starts again with an empty meter and a zero
// count. MeterFlashColours needs no player and reads an image's colour back as time passes.
constexpr float kItem = 4.0f / 15.0f;

class EatingFixture : public PlayerRunFixture {
 protected:
  void SetUp() override {
    BuildPlayerRun(LevelInfo{}, [&] {
      ObjectRef canvas = world.CreateObject("Run Canvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<RectTransform>();
      BuildMeterBar(world, canvas);
    });
    // Real sources for the eating slots, so one-shot copies can play and pitch.
    options->sounds.resize(135);
    // The slots used here are 8, 133 and 134, as the sound table further down shows. The list
    // therefore needs 135 entries for index 134 to be valid.
    for (int slot : {RazEveza::kEatSound, RazEveza::kMagnetFoodSound, RazEveza::kShieldFoodSound}) {
      auto src = world.CreateObject("Slot " + std::to_string(slot))->AddComponent<AudioSource>();
      // The clip's half second matters: the pitch test needs six sounds to overlap, then waits
      // just long enough for them to end.
      src->clip = std::make_shared<AudioClip>("assets/sound/test/eat.wav", 0.5);
      options->sounds[static_cast<size_t>(slot)] = src;
    }
    // The reach test measures his standing height straight after SetUp, so without this wait it
    // could measure him in mid-fall.
    Seconds(0.5f);  // he settles on the floor
  }
  // Searches the world anew on each call, so a list fetched before time passes says nothing about
  // which sounds are alive afterwards.
  std::vector<Ref<AutoDestroySound>> SoundObjects() const { return world.FindObjectsOfType<AutoDestroySound>(); }

};

// ---- the meter ------------------------------------------------------------------------------------

struct MeterCase {
  const char* name;
  int items;
  bool thenJutsuFood;
  float meter;
  bool full;  // at or over 95 %
  // GoogleTest finds this friend through its argument type and prints the row's name in a failure
  // instead of the struct's bytes.
  friend void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.name; }
};

// EatingFixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class MeterArithmetic : public EatingFixture, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(MeterArithmetic, EachFoodAddsAFifteenthOfTheMaximumUpToIt) {
  const MeterCase& c = GetParam();
  Eat(c.items);
  if (c.thenJutsuFood) raz->EatJunk(MakeFood({.jutsu = true}), false);
  EXPECT_NEAR(raz->GetMeter(), c.meter, 1e-4f);
  // Checked without a tolerance, so the rounding of fifteen additions of 4/15 must not carry the
  // meter even slightly over its maximum.
  EXPECT_LE(raz->GetMeter(), raz->GetMeterMax());
  EXPECT_EQ(raz->GetMeter() / raz->GetMeterMax() >= RazEveza::kJutsuShare, c.full);
  // The count has no cap: after twenty items the meter stands at 4 but the count is 20. A jutsu
  // food counts as one, however much it fills.
  EXPECT_EQ(stats->donutCount, c.items + (c.thenJutsuFood ? 1 : 0));
}

// With a maximum of 4, fourteen items give 14 * 4/15 = 3.733, or 93.3 %, just under the 95 % line,
// and the fifteenth reaches 4. Twenty would give 5.33 and are cut to 4.
INSTANTIATE_TEST_SUITE_P(Eating, MeterArithmetic,
                         ::testing::Values(MeterCase{"OneItem", 1, false, kItem, false},
                                           MeterCase{"FourteenStayBelowFull", 14, false, 14 * kItem, false},
                                           MeterCase{"FifteenFill", 15, false, 4.0f, true},
                                           MeterCase{"CappedAtTheMaximum", 20, false, 4.0f, true},
                                           MeterCase{"DoughjutsuFoodFillsFromEmpty", 0, true, 4.0f, true},
                                           MeterCase{"DoughjutsuFoodFillsFromTwo", 2, true, 4.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The low food line is met by one jump and not while running; the high one only by a double jump; and
// at the top of its bob a high food stays under the controls at the top of the screen.
TEST_F(EatingFixture, TheFoodLinesSitWithinTheJumpsReachAndUnderTheControls) {
  const float halfBody = raz->normalModeSize.y * 0.5f;
  // Returns the highest point his upper edge reaches with the given number of jumps. It first
  // waits for the floor, because the previous call may have left him in the air.
  auto apex = [&](int jumps) {
    for (int i = 0; i < 240 && !raz->GetOnFloor(); ++i) Frames(1);
    float top = raz->gameObject().position().y;
    for (int j = 0; j < jumps; ++j) {
      raz->Jump(raz->jumpForce, {100.0f, 100.0f}, false);
      for (int i = 0; i < 120; ++i) {
        Frames(1);
        top = std::max(top, raz->gameObject().position().y);
        // Leaves the loop when he stops rising, so the next jump starts from the top of the last
        // one. The height is recorded before the break and the peak frame is not lost.
        if (raz->rb->velocity().y <= 0.0f) break;
      }
    }
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      top = std::max(top, raz->gameObject().position().y);
    }
    return top + halfBody;
  };
  // Must be taken before the two apex calls, while he still stands where SetUp left him.
  const float standing = raz->gameObject().position().y + halfBody;
  const float oneJump = apex(1);
  const float twoJumps = apex(2);
  // The farthest a food's edge gets from its line: its radius plus its bob. Line minus reach is
  // the lowest edge, line plus reach the highest.
  const float reach = FoodRadius() + FoodBob();
  EXPECT_GT(LowFoodLine() - reach, standing) << "not while running";
  EXPECT_LT(LowFoodLine() - reach, oneJump);
  EXPECT_GT(HighFoodLine() - reach, oneJump) << "one jump is not enough for the high line";
  EXPECT_LT(HighFoodLine() + reach, twoJumps) << "a double jump reaches all of it";
  EXPECT_LE(HighFoodLine() + FoodBob() + 0.6f, kControlsBandBottomY) << "its picture stays under the controls";
}

TEST_F(EatingFixture, SetMeterKeepsTheMeterInRange) {
  struct Case {
    float in, out;
  };
  // NaN compares false with every number, so a clamp built on comparisons can let it through. The
  // last row requires it to end as 0, not to stay in the meter.
  for (Case c : {Case{2.5f, 2.5f}, Case{-1.0f, 0.0f}, Case{9.0f, 4.0f}, Case{std::nanf(""), 0.0f}}) {
    raz->SetMeter(c.in);
    EXPECT_FLOAT_EQ(raz->GetMeter(), c.out) << c.in;
  }
}

TEST_F(EatingFixture, TheBarShowsTheMeter) {
  Eat(3);
  Frames(1);
  ASSERT_TRUE(raz->donutSlider);
  // The slider runs up to the meter's own maximum and not to 1, so three items show as 3 * 4/15 =
  // 0.8.
  EXPECT_FLOAT_EQ(raz->donutSlider->maxValue(), 4.0f);
  EXPECT_NEAR(raz->donutSlider->value(), 3 * kItem, 1e-4f);
  EXPECT_TRUE(raz->subIcon->activeSelf());
}

// ---- counting each food once ----------------------------------------------------------------------

TEST_F(EatingFixture, AFoodTouchedTwiceInOneStepIsEatenOnce) {
  ObjectRef food = MakeFood();
  raz->EatJunk(food, false);
  // No frame runs between the two calls, so the second must be refused by something other than the
  // food's removal in a later frame.
  raz->EatJunk(food, false);
  EXPECT_EQ(stats->donutCount, 1);
  EXPECT_NEAR(raz->GetMeter(), kItem, 1e-4f);
}

TEST_F(EatingFixture, TouchingAFoodEatsItAndLeavesCrumbs) {
  ObjectRef food = world.Spawn(DonutTemplate());
  Vec2 at = raz->gameObject().position();
  food->SetPosition(at);
  auto f = food->GetComponent<Food>();
  f->ogYPos = f->minFloatY = f->maxFloatY = at.y;  // hover on him instead of a flight line
  Frames(3);
  // The reference turns false once the object is destroyed, which shows the food was removed and
  // not merely hidden.
  EXPECT_FALSE(food);
  EXPECT_EQ(stats->donutCount, 1);
  EXPECT_NEAR(raz->GetMeter(), kItem, 1e-4f);
  EXPECT_TRUE(world.Find("Crumbs"));
}

TEST_F(EatingFixture, NotCountedAfterTheLevelIsOver) {
  run->levelComplete = true;
  Eat(1);
  EXPECT_EQ(stats->donutCount, 0);
  EXPECT_NEAR(raz->GetMeter(), kItem, 1e-4f) << "the meter still fills";
}

// ---- the flight lines against his jumps -------------------------------------------------------------

struct ReachCase {
  const char* name;
  bool highLine;
  int jumps;
  bool eaten;
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class FlightLines : public EatingFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(FlightLines, LowNeedsOneJumpHighNeedsTwoAndRunningReachesNeither) {
  const ReachCase& c = GetParam();
  ObjectRef food = world.Spawn(DonutTemplate());
  auto f = food->GetComponent<Food>();
  const float line = c.highLine ? f->high : f->low;
  // All three heights are set to the same value, leaving the bob no range, so the result depends
  // on the line and the jumps alone.
  f->ogYPos = f->minFloatY = f->maxFloatY = line;  // held on its line, right over him
  food->SetPosition({raz->gameObject().position().x, line});
  Frames(2);
  for (int i = 0; i < c.jumps; ++i) {
    Tap({300.0f, 540.0f});
    // The pause puts the second tap in the air, where it counts as the second jump. The longer
    // wait after the loop lets him finish his flight before the result is read.
    Seconds(0.3f);
  }
  Seconds(1.5f);
  EXPECT_EQ(stats->donutCount, c.eaten ? 1 : 0);
  EXPECT_EQ(static_cast<bool>(food), !c.eaten);
}

// The two rows that expect no food matter as much as the others: they fail if a line sinks so low
// that running, or a single jump, already reaches it.
INSTANTIATE_TEST_SUITE_P(Eating, FlightLines,
                         ::testing::Values(ReachCase{"LowWhileRunning", false, 0, false},
                                           ReachCase{"LowOneJump", false, 1, true},
                                           ReachCase{"HighOneJump", true, 1, false},
                                           ReachCase{"HighTwoJumps", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- flash and sound ------------------------------------------------------------------------------

TEST_F(EatingFixture, EatingFlashesHimWhiteForAnEighthOfASecondUnlessInvincible) {
  Eat(1);
  EXPECT_EQ(raz->sr->material, SpriteMaterial::White);
  Seconds(0.1f);
  EXPECT_EQ(raz->sr->material, SpriteMaterial::White);
  // White after 0.1 s and normal after 0.2 s brackets the eighth of a second (0.125 s) without
  // depending on the exact frame.
  Seconds(0.1f);
  EXPECT_EQ(raz->sr->material, SpriteMaterial::Default);
  EXPECT_FALSE(raz->eatFlash);

  raz->invincible = true;
  Eat(1);
  EXPECT_EQ(raz->sr->material, SpriteMaterial::Default);
}

TEST_F(EatingFixture, EachEatSoundStillPlayingRaisesTheNextOnesPitchUpToTheTopTier) {
  Eat(6);
  std::vector<int> tiers;
  for (const auto& s : SoundObjects()) tiers.push_back(s->pitchTier);
  // Sorted because the order in which the world returns the sounds is not part of the check. Six
  // foods give tiers 0 to 4, and the sixth stays at 4.
  std::sort(tiers.begin(), tiers.end());
  EXPECT_EQ(tiers, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  for (const auto& s : SoundObjects()) EXPECT_EQ(s->audioIndex, RazEveza::kEatSound);
  Seconds(0.7f);  // half a second of sound and the tenth of a second after it
  EXPECT_TRUE(SoundObjects().empty());
  Eat(1);
  ASSERT_EQ(SoundObjects().size(), 1u);
  EXPECT_EQ(SoundObjects()[0]->pitchTier, 0);
}

struct SpecialSoundCase {
  const char* name;
  FoodFlags flags;
  int slot;
  bool pitched;
  friend void PrintTo(const SpecialSoundCase& c, std::ostream* os) { *os << c.name; }
};

class SpecialFoodSound : public EatingFixture, public ::testing::WithParamInterface<SpecialSoundCase> {};

TEST_P(SpecialFoodSound, PlaysItsSlotAndCountsAsFood) {
  const SpecialSoundCase& c = GetParam();
  raz->EatJunk(MakeFood(c.flags), false);
  auto sounds = SoundObjects();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]->audioIndex, c.slot);
  EXPECT_EQ(sounds[0]->gameObject().CompareTag("Donut Sound"), c.pitched);
  EXPECT_EQ(stats->donutCount, 1);
}

// The slots are written as plain numbers, so changing a constant in RazEveza shows up here. A
// jutsu food shares the plain food's slot and its tag.
INSTANTIATE_TEST_SUITE_P(Eating, SpecialFoodSound,
                         ::testing::Values(SpecialSoundCase{"Shield", {.shield = true}, 134, false},
                                           SpecialSoundCase{"Magnet", {.magnet = true}, 133, false},
                                           SpecialSoundCase{"Doughjutsu", {.jutsu = true}, 8, true},
                                           SpecialSoundCase{"Plain", {}, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- flashing -------------------------------------------------------------------------------------

struct FlashCase {
  const char* name;
  float meter;
  bool slowMo;
  bool flashing;
  bool fastRhythm;
  friend void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }
};

class MeterFlashing : public EatingFixture, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(MeterFlashing, PulsesOverTheLastThreeItemsOrWhileTheMeterIsSpent) {
  const FlashCase& c = GetParam();
  raz->SetMeter(c.meter);
  raz->slowMo = c.slowMo;
  // Called directly after slowMo is set, with no frame in between, so the result reflects exactly
  // the meter and flag of this row.
  raz->CheckMeter();
  ASSERT_TRUE(raz->meterFlash);
  EXPECT_EQ(raz->meterFlash->fullFlashing, c.flashing);
  EXPECT_FLOAT_EQ(raz->meterFlash->fullTime,
                  c.fastRhythm ? raz->meterFlash->secondaryFullTime : raz->meterFlash->ogFullTime);
}

// Twelve items are 12 * 4/15 = 3.2, and the limit itself does not flash, while 3.21 does. Slow
// motion flashes at any level in the table, but the fast rhythm needs the meter above the limit.
INSTANTIATE_TEST_SUITE_P(Eating, MeterFlashing,
                         ::testing::Values(FlashCase{"Empty", 0.0f, false, false, false},
                                           FlashCase{"AtTwelveItems", 3.2f, false, false, false},
                                           FlashCase{"OverTwelveItems", 3.21f, false, true, true},
                                           FlashCase{"Full", 4.0f, false, true, true},
                                           FlashCase{"SlowMotion", 1.0f, true, true, false},
                                           FlashCase{"SlowMotionNearlyFull", 3.5f, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatingFixture, EachFoodQuickFlashesTheFillAndTheIcon) {
  Frames(1);
  Eat(1);
  EXPECT_TRUE(raz->meterFlash->quickFlashing);
  EXPECT_TRUE(raz->subFlash->flashing);
  Seconds(0.5f);
  EXPECT_FALSE(raz->meterFlash->quickFlashing);
}

// ---- MeterFlash on its own -------------------------------------------------------------------------

class MeterFlashColours : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      ObjectRef o = world.CreateObject("Fill");
      image = o->AddComponent<UiImage>();
      // Set before the flash component is added, so kRest is already there when the flash takes
      // the image's colour as its ogColor.
      image->color = kRest;
      flash = o->AddComponent<MeterFlash>();
      flash->fullTime = 0.5f;
      flash->secondaryFullTime = 0.25f;
      flash->quickTime = 0.5f;
    });
    Frames(1);
  }
  // Rest and flash are both greys here, so the red channel alone tells how far the blend has gone,
  // from 0.5 up to 1.
  float Grey() const { return image->color.r; }

  static constexpr Color kRest{0.5f, 0.5f, 0.5f, 1.0f};
  Ref<UiImage> image;
  Ref<MeterFlash> flash;
};

TEST_F(MeterFlashColours, TheFullPulsePingPongsBetweenRestAndFlash) {
  EXPECT_EQ(flash->ogColor, kRest);
  flash->SetFlashing(true, false);
  struct Point {
    float at, grey;
  };
  float elapsed = 0.0f;
  // A fullTime of 0.5 s is one way, so a whole cycle takes 1 s: 0.75 halfway up, 1 at the top,
  // 0.75 on the way down, 0.5 at rest. The grey changes by 1 a second, so the tolerance allows 25
  // ms of frame error.
  for (Point p : {Point{0.25f, 0.75f}, Point{0.5f, 1.0f}, Point{0.75f, 0.75f}, Point{1.0f, 0.5f}}) {
    // The points are times since the start, so only the difference to the last one is run.
    Seconds(p.at - elapsed);
    elapsed = p.at;
    EXPECT_NEAR(Grey(), p.grey, 0.025f) << "at " << p.at;
  }
  flash->SetFlashing(true, true);
  EXPECT_FLOAT_EQ(flash->fullTime, 0.25f);
  flash->SetFlashing(false, false);
  EXPECT_FLOAT_EQ(flash->fullTime, 0.5f) << "back to the original rhythm";
  Frames(1);
  EXPECT_EQ(image->color, kRest);
}

TEST_F(MeterFlashColours, AQuickFlashFadesFromTheFlashColourBackToRest) {
  flash->QuickFlash();
  Frames(1);
  EXPECT_GT(Grey(), 0.95f);
  Seconds(0.25f);
  // Halfway through the 0.5 s fade the grey is midway between 1 and 0.5. Another 0.3 s brings the
  // total past 0.5 s and the flash must be over.
  EXPECT_NEAR(Grey(), 0.75f, 0.03f);
  Seconds(0.3f);
  EXPECT_FALSE(flash->quickFlashing);
  Frames(1);
  EXPECT_EQ(image->color, kRest);
}

}  // namespace
}  // namespace zz::test
