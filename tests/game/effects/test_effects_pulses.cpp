// Colours that pulse, breathe or step: Flash, the glows, NeonSign, ColorFade, EnableColorChange.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/effects/color_fade.h"
#include "game/effects/enable_color_change.h"
#include "game/effects/flash.h"
#include "game/effects/glow.h"
#include "game/effects/glow_image.h"
#include "game/effects/glow_text.h"
#include "game/effects/neon_sign.h"
#include "test_effects_world.h"

namespace zz::test {
namespace {

// ---- Flash -------------------------------------------------------------------------------------

struct FlashCase {
  const char* name;
  float flashTime;
  float seconds;
  float share;  // of the way from ogColor to flashColor
};

// Joins the effect fixture with a FlashCase parameter, so each case runs in a new world whose
// clock starts from the beginning.
class FlashWave : public EffectsTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashWave, FollowsTheUnnormalisedTriangleOfTheGameClock) {
  const FlashCase& c = GetParam();
  ObjectRef o = Make("Blinker", [&](GameObject& g) {
    g.AddComponent<Sprite>();
    auto f = g.AddComponent<Flash>();
    f->flashTime = c.flashTime;
    f->ogColor = kRed;
    f->flashColor = kBlue;
  });
  Seconds(c.seconds);
  // One frame moves a running wave by 1/60, about 0.017, so the tolerance of 0.01 catches a wave
  // that is a single frame off.
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, Lerp(kRed, kBlue, c.share), 0.01f));
}

// The last argument turns the case name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits or underscores, so no spaces or hyphens in new names.
INSTANTIATE_TEST_SUITE_P(Points, FlashWave,
                         ::testing::Values(FlashCase{"RisingHalfway", 1.0f, 0.5f, 0.5f},
                                           FlashCase{"FallingHalfway", 1.0f, 1.5f, 0.5f},
                                           FlashCase{"LongWaveRestsAtTheFlashColour", 2.0f, 1.5f, 1.0f},
                                           FlashCase{"ShortWaveNeverReachesIt", 0.25f, 0.25f, 0.25f},
                                           FlashCase{"NoFlashTimeKeepsTheOwnColour", 0.0f, 0.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Glow, GlowImage, GlowText -----------------------------------------------------------------

class GlowTest : public EffectsTest {
 protected:
  ObjectRef MakeGlow(float speed) {
    return Make("Glow", [=](GameObject& g) {
      g.AddComponent<Sprite>();
      auto glow = g.AddComponent<Glow>();
      glow->glowSpeed = speed;
      glow->startColor = kRed;
      glow->endColor = kBlue;
    });
  }
};

// Checks two things at once: the phase counts from the object's own appearance, and it runs on
// unscaled time. With glowSpeed 1 a full swing takes 2 s, one second each way.
TEST_F(GlowTest, StartsFromItsStartColourWhenItAppearsAndRunsInRealTime) {
  Seconds(0.7f);  // appears mid-run, off the clock's phase
  // Stopped before the glow is made, so whatever movement follows can't come from the game clock.
  world.time().SetTimeScale(0.0f);
  ObjectRef o = MakeGlow(1.0f);
  auto sprite = o->GetComponent<Sprite>();
  Frames(1);
  // The default tolerance of 0.002 is smaller than one frame's step of 1/60, so the first frame
  // has to show the start colour itself. A phase taken from the 0.7 s already run would fail here.
  EXPECT_TRUE(ColorNear(sprite->color, kRed));
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(sprite->color, Lerp(kRed, kBlue, 0.5f), 0.01f));
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(sprite->color, kBlue, 0.01f));
  Seconds(1.0f);
  EXPECT_TRUE(ColorNear(sprite->color, kRed, 0.01f)) << "and back";
}

// A glowSpeed of 0 must settle at endColor. A NaN from dividing by it would fail too, since
// ColorNear rejects NaN.
TEST_F(GlowTest, NoGlowSpeedStaysAtTheEndColour) {
  ObjectRef o = MakeGlow(0.0f);
  Seconds(0.3f);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kBlue));
}

TEST_F(EffectsTest, GlowImageAndGlowTextSwingWithTheGameClock) {
  ObjectRef img = Make("Badge", [](GameObject& g) {
    g.AddComponent<UiImage>();
    auto glow = g.AddComponent<GlowImage>();
    glow->glowSpeed = 1.0f;
    glow->startColor = kRed;
    glow->endColor = kBlue;
  });
  ObjectRef txt = Make("Title", [](GameObject& g) {
    g.AddComponent<UiText>()->outline = true;
    auto glow = g.AddComponent<GlowText>();
    // Works as the length of one sweep, not as a rate: at 2.0, half a second is 0.25 of the way.
    glow->colorFreq = 2.0f;
    glow->startColor = kGreen;
    glow->endColor = kSeeThrough;
    glow->minX = 1;
    glow->maxX = 5;
    glow->minY = 2;
    glow->maxY = 10;
  });
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(img->GetComponent<UiImage>()->color, Lerp(kRed, kBlue, 0.25f), 0.01f));
  Seconds(0.25f);
  auto text = txt->GetComponent<UiText>();
  EXPECT_TRUE(ColorNear(text->outlineColor, Lerp(kGreen, kSeeThrough, 0.25f), 0.01f));
  // The distance follows the same share as the colour: 1 + 0.25 * (5 - 1) = 2 across and 2 + 0.25
  // * (10 - 2) = 4 down.
  EXPECT_TRUE(VecNear(text->outlineDistance, {2, 4}, 0.02f));
  world.time().SetTimeScale(0.0f);
  // Read after the clock stops and before more frames run, so the comparison below covers the
  // paused frames alone.
  Color held = img->GetComponent<UiImage>()->color;
  Seconds(0.3f);
  EXPECT_TRUE(ColorNear(img->GetComponent<UiImage>()->color, held)) << "a paused game holds the glow";
}

// ---- NeonSign ----------------------------------------------------------------------------------

TEST_F(EffectsTest, NeonSignBreathesBetweenBothEndsAndNeverSticksAtOne) {
  ObjectRef o = Make("Sign", [](GameObject& g) {
    g.AddComponent<UiImage>();
    // Both an image and a sprite are present, so the test also settles which of the two gets the
    // colour.
    g.AddComponent<Sprite>();
    auto n = g.AddComponent<NeonSign>();
    n->inc = true;
    n->gradualTime = 0.5f;
    n->opaque = kRed;
    // Alpha is 1 at one end and 0 at the other, so alpha alone shows where the sign is in its
    // swing.
    n->transparent = kSeeThrough;
  });
  auto sprite = o->GetComponent<Sprite>();
  // Runs past the first sweeps, so a sign that reaches an end and stays there is caught by the
  // sampling below.
  Seconds(1.2f);
  // Over the next two cycles the sign must be seen near both ends.
  float lowest = 1.0f, highest = 0.0f;
  // 120 frames are 2 s. A linear sweep of 0.5 s moves alpha by 1/30 a frame, so sampling each
  // frame comes within 0.05 of both ends.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lowest = std::min(lowest, sprite->color.a);
    highest = std::max(highest, sprite->color.a);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f);
  EXPECT_TRUE(ColorNear(o->GetComponent<UiImage>()->color, Color::White())) << "the sprite wins";
}

// gradualTime is left at its default here. ColorNear fails on NaN, so a colour spoilt by a
// division by zero would not pass.
TEST_F(EffectsTest, NeonSignWithoutGradualTimeStaysFinite) {
  ObjectRef o = Make("Sign", [](GameObject& g) {
    g.AddComponent<UiImage>();
    auto n = g.AddComponent<NeonSign>();
    n->opaque = kRed;
    n->transparent = kBlue;
  });
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(o->GetComponent<UiImage>()->color, kBlue));
}

// ---- ColorFade ---------------------------------------------------------------------------------

class ColorFadeTest : public EffectsTest {
 protected:
  // Valid indices are 0 to 2, and one fade takes 0.5 s, or 30 frames.
  void SetUp() override {
    ObjectRef o = Make("Sky", [](GameObject& g) {
      g.AddComponent<Sprite>();
      auto c = g.AddComponent<ColorFade>();
      c->colors = {kRed, kGreen, kBlue};
      c->colorTime = 0.5f;
    });
    fade = o->GetComponent<ColorFade>();
    sprite = o->GetComponent<Sprite>();
  }
  Ref<ColorFade> fade;
  Ref<Sprite> sprite;
};

// A fade to entry n starts from entry n - 1, and entry 0 has none before it. The call must leave
// the green of entry 1 in place, even after 36 frames, longer than a whole fade.
TEST_F(ColorFadeTest, FadeColorZeroChangesNothing) {
  fade->InstantColor(1);
  fade->FadeColor(0);
  Seconds(0.6f);
  EXPECT_TRUE(ColorNear(sprite->color, kGreen));
}

TEST_F(ColorFadeTest, FadeColorBlendsFromThePreviousEntryWhateverIsShown) {
  fade->InstantColor(0);
  fade->FadeColor(2);
  Frames(1);
  // The first frame may already have moved 1/30 of the way, about 0.033, which the tolerance of
  // 0.05 allows.
  EXPECT_TRUE(ColorNear(sprite->color, kGreen, 0.05f)) << "from entry 1, not from the red on show";
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(sprite->color, Lerp(kGreen, kBlue, 0.5f), 0.05f));
  Seconds(0.3f);
  EXPECT_TRUE(ColorNear(sprite->color, kBlue));
  // A colour set from outside shows whether the component still writes after its fade has ended.
  sprite->color = kRed;
  Frames(1);
  EXPECT_TRUE(ColorNear(sprite->color, kRed)) << "done fading: leaves the colour alone";
}

TEST_F(ColorFadeTest, IndicesOutsideTheListAreIgnored) {
  // This colour is not in the list, so a write from any entry would show.
  sprite->color = kSeeThrough;
  fade->InstantColor(-1);
  fade->InstantColor(3);
  fade->FadeColor(3);
  Frames(3);
  fade->FadeColor(-2);
  Frames(3);
  EXPECT_TRUE(ColorNear(sprite->color, kSeeThrough));
}

// With colorTime 0 the target entry must be there after one frame, without dividing by the time.
TEST_F(ColorFadeTest, NoColorTimeShowsTheEntryAtOnce) {
  fade->colorTime = 0.0f;
  fade->FadeColor(1);
  Frames(1);
  EXPECT_TRUE(ColorNear(sprite->color, kGreen));
}

// ---- EnableColorChange -------------------------------------------------------------------------

TEST_F(EffectsTest, EnableColorChangeBlendsThenShowsTheOtherObjectAndResetsWhenHidden) {
  // Made before the banner because the setup below stores a reference to it.
  ObjectRef other = world.CreateObject("Next");
  other->SetActive(false);
  ObjectRef o = Make("Banner", [&](GameObject& g) {
    g.AddComponent<Sprite>();
    auto e = g.AddComponent<EnableColorChange>();
    e->enableOther = other;
    e->changeTime = 0.5f;
    e->startColor = kRed;
    e->endColor = kBlue;
  });
  auto sprite = o->GetComponent<Sprite>();
  // No frame has run yet, so startColor has to be applied while the object wakes.
  EXPECT_TRUE(ColorNear(sprite->color, kRed));
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(sprite->color, Lerp(kRed, kBlue, 0.5f), 0.05f));
  EXPECT_FALSE(other->activeSelf());
  // 15 + 18 = 33 frames make 0.55 s, just past changeTime.
  Seconds(0.3f);
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(ColorNear(sprite->color, kBlue));
  o->SetActive(false);
  // Checked without a frame in between: hiding must reset the colour and the counter within the
  // SetActive call, so the next show starts from the beginning.
  EXPECT_TRUE(ColorNear(sprite->color, kRed));
  EXPECT_EQ(o->GetComponent<EnableColorChange>()->changeCounter, 0.0f);
}

// enableOther stays empty and changeTime keeps its default. The blend must count as finished
// within two frames, and the empty reference must not be used.
TEST_F(EffectsTest, EnableColorChangeWithoutOtherOrTimeIsSafe) {
  ObjectRef o = Make("Banner", [](GameObject& g) {
    g.AddComponent<Sprite>();
    auto e = g.AddComponent<EnableColorChange>();
    e->startColor = kRed;
    e->endColor = kBlue;
  });
  Frames(2);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kBlue));
}

}  // namespace
}  // namespace zz::test
