// A panel's fade-in: the blend, what waits for its end, and a fresh fade each time it opens.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "game/frontend/zone.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

class ZoneTest : public WorldFixture {
 protected:
  ZoneTest() {
    panel = world.CreateObject("Level Selection");
    cover = world.CreateObject("Fade", panel);
    img = cover->AddComponent<UiImage>();
    close = world.CreateObject("Close", panel);
    arrow = world.CreateObject("Right Arrow", panel);
    zone = panel->AddComponent<Zone>();
    zone->fadeObjects = {cover, ObjectRef{}};  // a missing entry is skipped
    zone->turnOnObjects = {arrow};
    zone->close = close;
    zone->startColor = {0.0f, 0.0f, 0.0f, 1.0f};
    zone->endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    panel->SetActive(false);
    Frames(1);
  }
  ObjectRef panel, cover, close, arrow;
  Ref<UiImage> img;
  Ref<Zone> zone;
};

TEST_F(ZoneTest, TheFadeBlendsThenShowsTheFinishedPanel) {
  struct Case {
    float fadeTime;
    float halfway;  // cover alpha after half a second; -1: done at once
  };
  for (Case c : {Case{1.0f, 0.5f}, Case{0.0f, -1.0f}, Case{-2.0f, -1.0f}}) {
    SCOPED_TRACE(c.fadeTime);
    zone->fadeTime = c.fadeTime;
    panel->SetActive(true);
    if (c.halfway >= 0.0f) {
      Seconds(0.5f);
      EXPECT_NEAR(img->color.a, c.halfway, 0.03f);
      EXPECT_FALSE(zone->fadeDone);
      EXPECT_FALSE(close->activeSelf());
      EXPECT_FALSE(arrow->activeSelf());
      Seconds(0.6f);
    } else {
      Frames(1);
    }
    EXPECT_TRUE(zone->fadeDone);
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
    // Closing puts it back: the next opening fades again from the start.
    panel->SetActive(false);
    EXPECT_FALSE(zone->fadeDone);
    EXPECT_FLOAT_EQ(zone->fadeCounter, 0.0f);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(arrow->activeSelf());
  }
}

}  // namespace
}  // namespace zz::test
