// Colour fades and flashes: white flashes, fades that end an object, text fades, screen and image flashes.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/effects/fade_away.h"
#include "game/effects/fade_in_out_text.h"
#include "game/effects/fade_sprite.h"
#include "game/effects/fade_text.h"
#include "game/effects/filter_flash.h"
#include "game/effects/flash_action.h"
#include "game/effects/flash_image.h"
#include "game/effects/quick_flash.h"
#include "game/effects/white_flash.h"
#include "test_effects_world.h"

namespace zz::test {
namespace {

// ---- WhiteFlash --------------------------------------------------------------------------------

class WhiteFlashTest : public EffectsTest {};

// The panel carries a UiImage, and then AllFlashWhite changes the panel's own material alone; the
// icon keeps Default although it is a direct child. With a Sprite on the owner, as in the next
// test, direct children flash too.
TEST_F(WhiteFlashTest, AnImageFlashesAloneNeverItsChildren) {
  ObjectRef panel = Make("Panel", [](GameObject& o) {
    o.AddComponent<UiImage>();
    o.AddComponent<WhiteFlash>()->flashTime = 0.1f;
  });
  ObjectRef icon = Make("Icon", [](GameObject& o) { o.AddComponent<Sprite>(); }, panel);
  panel->GetComponent<WhiteFlash>()->AllFlashWhite();
  EXPECT_EQ(panel->GetComponent<UiImage>()->material, SpriteMaterial::White);
  EXPECT_EQ(icon->GetComponent<Sprite>()->material, SpriteMaterial::Default);
  Seconds(0.2f);
  EXPECT_EQ(panel->GetComponent<UiImage>()->material, SpriteMaterial::Default);
  EXPECT_FALSE(panel->GetComponent<WhiteFlash>()->flashing);
}

// Arm is the plain case, a direct child that turns white. Hand is skipped for being a grandchild,
// cape for being the exception and shadow for its tag.
TEST_F(WhiteFlashTest, AFigureFlashesWithItsDirectChildrenButNotTheExceptionOrShadow) {
  ObjectRef figure = Make("Figure", [](GameObject& o) {
    o.AddComponent<Sprite>();
    o.AddComponent<WhiteFlash>()->flashTime = 0.1f;
  });
  auto withSprite = [](GameObject& o) { o.AddComponent<Sprite>(); };
  ObjectRef arm = Make("Arm", withSprite, figure);
  ObjectRef hand = Make("Hand", withSprite, arm);
  ObjectRef cape = Make("Cape", withSprite, figure);
  ObjectRef shadow = Make("Shadow", [](GameObject& o) {
    o.SetTag("Shadow");
    o.AddComponent<Sprite>();
  }, figure);
  auto flash = figure->GetComponent<WhiteFlash>();
  // Set after Make because cape needs the figure as its parent and so can't exist earlier.
  flash->exception = cape;
  flash->AllFlashWhite();
  auto mat = [](ObjectRef o) { return o->GetComponent<Sprite>()->material; };
  EXPECT_EQ(mat(figure), SpriteMaterial::White);
  EXPECT_EQ(mat(arm), SpriteMaterial::White);
  EXPECT_EQ(mat(hand), SpriteMaterial::Default) << "only direct children";
  EXPECT_EQ(mat(cape), SpriteMaterial::Default);
  EXPECT_EQ(mat(shadow), SpriteMaterial::Default);
  Seconds(0.2f);
  EXPECT_EQ(mat(figure), SpriteMaterial::Default);
  EXPECT_EQ(mat(arm), SpriteMaterial::Default);
}

// ---- FadeAway ----------------------------------------------------------------------------------

struct FadeAwayCase {
  // Becomes the suffix of the test name, so googletest needs it unique within the suite and made
  // of letters and digits.
  const char* name;
  bool dontDestroy;
  bool disableParent;
  // Expected results from here on: whether the fader still exists and whether its parent is still
  // active.
  bool objectKept;
  bool parentActive;
};

class FadeAwayEnd : public EffectsTest, public ::testing::WithParamInterface<FadeAwayCase> {};

// Delay 0.2 plus fade 0.5 ends at 0.7 s. The checks fall at 0.1 s, inside the delay, at 0.5 s,
// inside the fade, and at 1.0 s, past the end.
TEST_P(FadeAwayEnd, FadesInRealTimeAfterItsDelayThenEndsAsConfigured) {
  const FadeAwayCase& c = GetParam();
  ObjectRef parent = world.CreateObject("Holder");
  ObjectRef o = Make("Fader", [&](GameObject& g) {
    g.AddComponent<Sprite>()->color = kRed;
    auto f = g.AddComponent<FadeAway>();
    f->fadeDelayCounter = 0.2f;
    f->fadeTime = 0.5f;
    f->dontDestroy = c.dontDestroy;
    f->disableParent = c.disableParent;
  }, parent);
  world.time().SetTimeScale(0.0f);  // a paused game still fades
  o->GetComponent<FadeAway>()->Fade();
  Seconds(0.1f);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kRed)) << "waits its delay";
  Seconds(0.4f);
  EXPECT_TRUE(o) << "still fading";
  Seconds(0.5f);
  // The reference turns false once its object is destroyed, which makes it the check for removal.
  EXPECT_EQ(static_cast<bool>(o), c.objectKept);
  EXPECT_EQ(parent->activeSelf(), c.parentActive);
  // A removed fader must not be dereferenced. No end colour was set above, so kSeeThrough is the
  // one FadeAway brings itself.
  if (o) {
    EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kSeeThrough)) << "rests at the end colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, FadeAwayEnd,
                         ::testing::Values(FadeAwayCase{"Removed", false, false, false, true},
                                           FadeAwayCase{"KeptAtTheEndColour", true, false, true, true},
                                           FadeAwayCase{"HidesTheParentToo", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- FadeSprite --------------------------------------------------------------------------------

class FadeSpriteTest : public EffectsTest {
 protected:
  // Builds a fader that waits 0.25 s and fades for 0.5 s, so it ends at 0.75 s. It also fills
  // meter, a separate sprite that starts disabled, so a test can tell when the fader switches it
  // on.
  ObjectRef MakeFader(bool dontDestroy, bool resetsColor) {
    ObjectRef meterObj = world.CreateObject("Meter");
    meter = meterObj->AddComponent<Sprite>();
    meter->SetEnabled(false);
    return Make("Fader", [&](GameObject& g) {
      g.AddComponent<Sprite>();
      auto f = g.AddComponent<FadeSprite>();
      f->fadeDelayTime = 0.25f;
      f->fadeTime = 0.5f;
      f->ogColor = kRed;
      f->endColor = kBlue;
      f->dontDestroy = dontDestroy;
      f->resetsColor = resetsColor;
      f->meterFlash = meter;
    });
  }
  // Filled by MakeFader, so a test must call that before reading it.
  Ref<Sprite> meter;
};

// At 0.2 s the delay still runs. At 0.5 s the fade is 0.25 s in, half of its 0.5, hence the even
// blend of red and blue. At 0.85 s the end at 0.75 has passed and the object is gone.
TEST_F(FadeSpriteTest, WaitsThenFadesAndRemovesItself) {
  ObjectRef o = MakeFader(false, false);
  auto sprite = o->GetComponent<Sprite>();
  Seconds(0.2f);
  EXPECT_TRUE(ColorNear(sprite->color, kRed)) << "takes its own colour and waits";
  Seconds(0.3f);
  EXPECT_TRUE(ColorNear(sprite->color, Lerp(kRed, kBlue, 0.5f), 0.05f));
  EXPECT_FALSE(meter->enabled());
  Seconds(0.35f);
  EXPECT_FALSE(o);
}

TEST_F(FadeSpriteTest, KeptFaderSwitchesTheMeterOffWhenHiddenAndStartsOverWhenShown) {
  ObjectRef o = MakeFader(true, true);
  Seconds(1.0f);
  ASSERT_TRUE(o);
  auto sprite = o->GetComponent<Sprite>();
  EXPECT_TRUE(ColorNear(sprite->color, kBlue));
  EXPECT_TRUE(meter->enabled());
  // No frame runs between hiding and showing, so the meter, the colour and both counters must
  // change inside the SetActive calls themselves.
  o->SetActive(false);
  EXPECT_FALSE(meter->enabled());
  o->SetActive(true);
  EXPECT_TRUE(ColorNear(sprite->color, kRed));
  auto f = o->GetComponent<FadeSprite>();
  EXPECT_EQ(f->fadeCounter, 0.0f);
  EXPECT_EQ(f->fadeDelayCounter, 0.0f);
  Seconds(0.2f);
  EXPECT_FALSE(meter->enabled()) << "the new fade has not ended";
}

// Same path as the test before it but with resetsColor off: one frame into the new showing the
// sprite is still blue, not ogColor.
TEST_F(FadeSpriteTest, WithoutResetsColorAReshownFaderKeepsItsEndColour) {
  ObjectRef o = MakeFader(true, false);
  Seconds(1.0f);
  o->SetActive(false);
  o->SetActive(true);
  Frames(1);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kBlue));
}

TEST_F(FadeSpriteTest, PrefersTheSpriteAndFallsBackToTheImage) {
  auto setup = [](bool sprite) {
    // The inner lambda copies sprite because the parameter is gone once the outer call returns.
    return [sprite](GameObject& g) {
      g.AddComponent<UiImage>();
      if (sprite) g.AddComponent<Sprite>();
      auto f = g.AddComponent<FadeSprite>();
      // Start and end are both red, so the result is red wherever the fade has got to, and the
      // checks show just which component receives the colour.
      f->ogColor = kRed;
      f->endColor = kRed;
      f->fadeTime = 1.0f;
      f->dontDestroy = true;
    };
  };
  ObjectRef both = Make("Both", setup(true));
  ObjectRef imageOnly = Make("Image", setup(false));
  Frames(1);
  EXPECT_TRUE(ColorNear(both->GetComponent<Sprite>()->color, kRed));
  EXPECT_TRUE(ColorNear(both->GetComponent<UiImage>()->color, Color::White()));
  EXPECT_TRUE(ColorNear(imageOnly->GetComponent<UiImage>()->color, kRed));
}

TEST_F(FadeSpriteTest, NoFadeTimeGoesStraightToTheEndColour) {
  ObjectRef o = Make("Fader", [](GameObject& g) {
    g.AddComponent<Sprite>();
    auto f = g.AddComponent<FadeSprite>();
    f->ogColor = kRed;
    f->endColor = kBlue;
    f->dontDestroy = true;
  });
  // fadeTime was left at its default. dontDestroy keeps the object, so its colour can be read
  // after the fade has ended.
  Frames(2);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, kBlue));
}

// ---- FadeText ----------------------------------------------------------------------------------

class FadeTextTest : public EffectsTest {
 protected:
  ObjectRef MakeText(bool outline, float fadeTime) {
    return Make("Label", [=](GameObject& g) {
      g.AddComponent<UiText>()->outline = outline;
      auto f = g.AddComponent<FadeText>();
      f->startColor = kRed;
      f->endColor = kBlue;
      f->startOutlineColor = kGreen;
      f->endOutlineColor = kSeeThrough;
      f->fadeTime = fadeTime;
    });
  }
};

// Both labels get the same colours and the same call; the outline flag alone differs. The plain
// one must keep its black outline colour while its text still fades.
TEST_F(FadeTextTest, FadesOnlyWhenAskedAndTheOutlineOnlyWhenThereIsOne) {
  ObjectRef outlined = MakeText(true, 0.5f);
  ObjectRef plain = MakeText(false, 0.5f);
  Seconds(0.3f);
  EXPECT_TRUE(ColorNear(outlined->GetComponent<UiText>()->color, Color::White())) << "not fading yet";
  outlined->GetComponent<FadeText>()->Fade();
  plain->GetComponent<FadeText>()->Fade();
  Frames(1);
  EXPECT_TRUE(ColorNear(outlined->GetComponent<UiText>()->color, kRed));
  EXPECT_TRUE(ColorNear(outlined->GetComponent<UiText>()->outlineColor, kGreen));
  // Double the fade time. fading stays true even so, which means it does not tell a caller that
  // the fade has finished.
  Seconds(1.0f);
  EXPECT_TRUE(ColorNear(outlined->GetComponent<UiText>()->color, kBlue));
  EXPECT_TRUE(ColorNear(outlined->GetComponent<UiText>()->outlineColor, kSeeThrough));
  EXPECT_TRUE(ColorNear(plain->GetComponent<UiText>()->color, kBlue));
  EXPECT_TRUE(ColorNear(plain->GetComponent<UiText>()->outlineColor, Color::Black())) << "no outline to fade";
  EXPECT_TRUE(outlined->GetComponent<FadeText>()->fading) << "never stops by itself";
}

// With fadeTime 0 there is no blend: the first frame after Fade already shows the end colours of
// text and outline.
TEST_F(FadeTextTest, NoFadeTimeShowsTheEndColoursAtOnce) {
  ObjectRef o = MakeText(true, 0.0f);
  Frames(1);
  o->GetComponent<FadeText>()->Fade();
  Frames(1);
  EXPECT_TRUE(ColorNear(o->GetComponent<UiText>()->color, kBlue));
  EXPECT_TRUE(ColorNear(o->GetComponent<UiText>()->outlineColor, kSeeThrough));
}

// ---- FadeInOutText -----------------------------------------------------------------------------

class FadeInOutTextTest : public EffectsTest {
 protected:
  ObjectRef MakeText(bool onlyFadeIn) {
    return Make("Prompt", [=](GameObject& g) {
      g.AddComponent<UiText>();
      auto f = g.AddComponent<FadeInOutText>();
      f->onlyFadeIn = onlyFadeIn;
      f->startColor = kRed;
      f->endColor = kBlue;
      // Time for one direction, so a full pulse takes 1.0 s there and back.
      f->fadeIntervals = 0.5f;
    });
  }
};

TEST_F(FadeInOutTextTest, PulsesThereAndBackAndStartsOverWhenHidden) {
  ObjectRef o = MakeText(false);
  auto txt = o->GetComponent<UiText>();
  // Read before a frame has run, so the colour is applied while the object is being set up.
  EXPECT_TRUE(ColorNear(txt->color, kRed)) << "shown at the start colour";
  // Each turn may take a frame either way; the tolerance allows for it.
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(txt->color, kBlue, 0.1f));
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(txt->color, kRed, 0.1f));
  // 1.25 s in all: 0.25 s into the second rise, half of the 0.5 s interval.
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(txt->color, Lerp(kRed, kBlue, 0.5f), 0.1f)) << "on its way up again";
  // Hiding it half way resets colour, counter and direction at once, so the next showing starts
  // with a full rise.
  o->SetActive(false);
  EXPECT_TRUE(ColorNear(txt->color, kRed));
  auto f = o->GetComponent<FadeInOutText>();
  EXPECT_EQ(f->colorCounter, 0.0f);
  EXPECT_TRUE(f->inc);
}

TEST_F(FadeInOutTextTest, OnlyFadeInStopsFullyInAndKeepsItsColour) {
  ObjectRef o = MakeText(true);
  auto txt = o->GetComponent<UiText>();
  auto f = o->GetComponent<FadeInOutText>();
  // Past the 0.5 s rise, so the component has disabled itself. The counter is back at 0 while the
  // colour stays at its end value, held to a tight 1e-5 because it must land there and not merely
  // come near.
  Seconds(0.75f);
  EXPECT_FALSE(f->enabled());
  EXPECT_TRUE(ColorNear(txt->color, kBlue, 1e-5f));
  EXPECT_EQ(f->colorCounter, 0.0f);
  // Enabling alone, without a frame, puts the start colour back.
  f->SetEnabled(true);
  EXPECT_TRUE(ColorNear(txt->color, kRed)) << "fades in again from the start";
}

// ---- FilterFlash -------------------------------------------------------------------------------

struct OverlayCase {
  const char* name;
  bool left;
  float screenWidth;
  // Expected offsetMax.x: 0 reaches the right anchor, and a negative value pulls the edge in by
  // that many units.
  float rightEdge;
};

class FilterFlashLayout : public EffectsTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(FilterFlashLayout, CoversTheScreenOrItsLeftQuarter) {
  const OverlayCase& c = GetParam();
  world.screen().width = c.screenWidth;
  ObjectRef o = Make("Filter", [&](GameObject& g) {
    auto rt = g.AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // Gives the rectangle non-zero offsets to begin with, so the zeros checked below must have
    // been written by FilterFlash.
    rt->SetAnchoredPosition({30, -12});
    g.AddComponent<UiImage>();
    g.AddComponent<FilterFlash>()->left = c.left;
  });
  Frames(1);
  auto rt = o->GetComponent<RectTransform>();
  EXPECT_TRUE(VecNear(rt->offsetMin(), {0, 0}));
  EXPECT_TRUE(VecNear(rt->offsetMax(), {c.rightEdge, 0}));
}

// At width 1920 a quarter is 480, and 480 - 1920 gives -1440. At 2003 the result fits a quarter
// cut to a whole 500, taken three times: -1500. Three quarters of the exact width would be
// -1502.25.
INSTANTIATE_TEST_SUITE_P(Sides, FilterFlashLayout,
                         ::testing::Values(OverlayCase{"Full", false, 1920.0f, 0.0f},
                                           OverlayCase{"LeftQuarter", true, 1920.0f, -1440.0f},
                                           OverlayCase{"LeftQuarterOfAnOddWidth", true, 2003.0f, -1500.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class FilterFlashTest : public EffectsTest {
 protected:
  Ref<FilterFlash> MakeFilter(float flashTime) {
    ObjectRef o = Make("Filter", [=](GameObject& g) {
      g.AddComponent<RectTransform>();
      g.AddComponent<UiImage>();
      auto f = g.AddComponent<FilterFlash>();
      f->flashColor = kRed;
      f->noColor = kSeeThrough;
      f->flashTime = flashTime;
    });
    return o->GetComponent<FilterFlash>();
  }
};

// An idle filter shows noColor after its first frame. Once flashed it starts at red, and 0.25 s of
// the 0.5 s flash leaves an even blend.
TEST_F(FilterFlashTest, FlashesThenFadesBackToNoColour) {
  auto f = MakeFilter(0.5f);
  auto img = f->gameObject().GetComponent<UiImage>();
  Frames(1);
  EXPECT_TRUE(ColorNear(img->color, kSeeThrough));
  f->Flash();
  Frames(1);
  EXPECT_TRUE(ColorNear(img->color, kRed));
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(img->color, Lerp(kSeeThrough, kRed, 0.5f), 0.05f));
  Seconds(0.5f);
  EXPECT_TRUE(ColorNear(img->color, kSeeThrough));
  // The counter runs down and may pass 0 by at most one frame; had it gone on counting it would be
  // near -0.25 here.
  EXPECT_GT(f->flashCounter, -kFrame - 1e-4f) << "stops counting once at 0";
}

// A zero flashTime leaves nothing to blend over: after Flash and one frame the image shows
// noColor, not red.
TEST_F(FilterFlashTest, NoFlashTimeShowsNoColour) {
  auto f = MakeFilter(0.0f);
  f->Flash();
  Frames(1);
  EXPECT_TRUE(ColorNear(f->gameObject().GetComponent<UiImage>()->color, kSeeThrough));
}

// ---- FlashImage --------------------------------------------------------------------------------

class FlashImageTest : public EffectsTest {
 protected:
  Ref<FlashImage> MakeFlasher(bool withImage, float flashTime) {
    ObjectRef o = Make("Coin", [=](GameObject& g) {
      if (withImage) g.AddComponent<UiImage>();
      auto f = g.AddComponent<FlashImage>();
      f->startColor = kBlue;
      f->flashColor = kRed;
      f->flashTime = flashTime;
    });
    return o->GetComponent<FlashImage>();
  }
};

TEST_F(FlashImageTest, FlashesAndBlendsBackThenRests) {
  auto f = MakeFlasher(true, 0.5f);
  auto img = f->gameObject().GetComponent<UiImage>();
  f->Flash();
  // No frame has run, so Flash sets the colour itself.
  EXPECT_TRUE(ColorNear(img->color, kRed));
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(img->color, Lerp(kRed, kBlue, 0.5f), 0.05f));
  Seconds(0.35f);
  EXPECT_FALSE(f->flashing);
  EXPECT_TRUE(ColorNear(img->color, kBlue));
}

TEST_F(FlashImageTest, NoFlashTimeEndsOnTheFirstFrame) {
  auto f = MakeFlasher(true, 0.0f);
  f->Flash();
  Frames(1);
  EXPECT_FALSE(f->flashing);
  EXPECT_TRUE(ColorNear(f->gameObject().GetComponent<UiImage>()->color, kBlue));
}

TEST_F(FlashImageTest, WithoutAnImageFlashDoesNothing) {
  auto f = MakeFlasher(false, 0.5f);
  f->Flash();
  EXPECT_FALSE(f->flashing);
  // Runs on because the frame update has to cope with the absent image as well.
  Frames(2);
}

// ---- QuickFlash --------------------------------------------------------------------------------

TEST_F(EffectsTest, QuickFlashRunsInRealTimeHidesItsObjectAndRestartsWhenShown) {
  ObjectRef o = Make("Flash", [](GameObject& g) {
    g.AddComponent<UiImage>();
    auto q = g.AddComponent<QuickFlash>();
    q->flashTime = 0.5f;
    q->startColor = kRed;
    q->endColor = kSeeThrough;
  });
  auto img = o->GetComponent<UiImage>();
  EXPECT_TRUE(ColorNear(img->color, kRed));
  // Scale 0 stops scaled time, so the fade checked below can run on real time alone.
  world.time().SetTimeScale(0.0f);
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(img->color, Lerp(kRed, kSeeThrough, 0.5f), 0.05f));
  Seconds(0.3f);
  // 0.55 s is past flashTime: the object has hidden itself with its counter back at 0. Showing it
  // again gives the start colour with no frame in between.
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->GetComponent<QuickFlash>()->flashCounter, 0.0f);
  o->SetActive(true);
  EXPECT_TRUE(ColorNear(img->color, kRed));
}

// ---- FlashAction -------------------------------------------------------------------------------

TEST_F(EffectsTest, FlashActionBlinksUntilStoppedThenRestoresTheMaterialItWokeWith) {
  // Exists with its tag before the shell is made, because gameManager is checked right after
  // creation, before a frame has run.
  ObjectRef gm = world.CreateObject("Run");
  gm->SetTag("Game Manager");
  ObjectRef o = Make("Shell", [](GameObject& g) {
    g.AddComponent<Sprite>();
    g.AddComponent<FlashAction>();
  });
  auto f = o->GetComponent<FlashAction>();
  auto sprite = o->GetComponent<Sprite>();
  EXPECT_TRUE(f->gameManager == gm);
  EXPECT_EQ(f->defaultMaterial, SpriteMaterial::Default);
  f->StopFlash();
  EXPECT_EQ(sprite->material, SpriteMaterial::Default) << "not flashing: left alone";
  f->StartFlash();
  EXPECT_EQ(sprite->material, SpriteMaterial::White);
  bool sawDefault = false, sawWhite = false;
  // Thirty frames are half a second. A frame marks the bool of the material it finds, so both end
  // true only if both materials were seen.
  for (int i = 0; i < 30; ++i) {
    world.Frame(1.0f / 60.0f);
    (sprite->material == SpriteMaterial::White ? sawWhite : sawDefault) = true;
  }
  EXPECT_TRUE(sawDefault && sawWhite) << "a flash blinks between the two materials";
  f->StartFlash();  // a second start while flashing changes nothing
  f->StopFlash();
  EXPECT_FALSE(f->flashing);
  EXPECT_EQ(sprite->material, SpriteMaterial::Default);
  // One more frame, because a blink still pending could turn the sprite white here.
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(sprite->material, SpriteMaterial::Default) << "stopped for good";
}

}  // namespace
}  // namespace zz::test
