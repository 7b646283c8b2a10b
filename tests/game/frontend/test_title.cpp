// The title: where a tap leads, the pan's arrival, and the grid of the panels' page organizer.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/frontend/page_organizer.h"
#include "game/frontend/splash_screen_camera.h"
#include "game/frontend/title.h"
#include "game/frontend/title_shuriken.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

using TitleTest = WorldFixture;

// A missing key and a stored 0 both lead to scene 38, while 1 and 2 lead to scene 1, so a value
// above one also counts as done.
TEST_F(TitleTest, TapToStartLeadsToTheOpeningLevelUntilTheTutorialIsDone) {
  struct Case {
    int stored;  // -1: no key
    int scene;
  };
  for (Case c : {Case{-1, 38}, Case{0, 38}, Case{1, 1}, Case{2, 1}}) {
    SCOPED_TRACE(c.stored);
    // The cases share one preference store, so the case without a key has to delete it and cannot
    // rely on its place in the list.
    if (c.stored >= 0)
      world.prefs().SetInt("Tutorial1Done", c.stored);
    else
      world.prefs().DeleteKey("Tutorial1Done");
    EXPECT_EQ(Title::StartScene(world.prefs()), c.scene);
  }
}

// Taps twice before a frame has run, so the second tap comes while the first load is still
// pending; a single load shows that it was ignored. The button has to be checked before that
// frame, because the load takes it away.
TEST_F(TitleTest, TheStartButtonLoadsItsSceneOnceAndGoesDead) {
  int loads = 0;
  world.RegisterScene(38, "First Steps", [&](World&) { ++loads; });
  ObjectRef o = world.CreateObject("Title");
  auto start = world.CreateObject("Start")->AddComponent<Button>();
  auto title = o->AddComponent<Title>();
  title->startButton = start;
  Frames(1);
  title->TapToStart();
  EXPECT_FALSE(start->interactable);
  title->TapToStart();
  Frames(1);  // the load replaces the scene, title and button with it
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(world.currentScene(), 38);
}

// Zero and negative pan times must end in the same place as a normal one. Each pass builds its own
// camera, layer and prompt, so nothing carries over from the pass before. The layer starts at -2
// and is raised by 1.5 to -0.5, then has to be back at -2 when the pan is over.
TEST_F(TitleTest, TheTitleCameraMeetsItsEndPointExactlyAndOnlyThenShowsThePrompt) {
  for (float panTime : {0.0f, -1.0f, 0.7f}) {
    SCOPED_TRACE(panTime);
    ObjectRef camObject = world.CreateObject("Camera");
    ObjectRef layer = world.CreateObject("Layer");
    layer->SetLocalPosition({0.0f, -2.0f});
    ObjectRef prompt = world.CreateObject("Tap");
    prompt->SetActive(false);
    auto cam = camObject->AddComponent<SplashScreenCamera>();
    cam->startPos = {0.0f, 3.3f};
    cam->endPos = {0.1f, 0.7f};
    cam->panTime = panTime;
    cam->waitTime = 0.2f;
    cam->tapStart = prompt;
    cam->background = layer;
    cam->yChanges = {0.0f, 0.0f, 1.5f};
    Frames(2);
    EXPECT_FLOAT_EQ(layer->localPosition().y, -0.5f);  // raised to its start
    EXPECT_FALSE(prompt->activeSelf());
    // The wait of 0.2 s and the longest pan of 0.7 s make 0.9 s, which leaves a margin within
    // these 1.2 s.
    Seconds(1.2f);
    EXPECT_TRUE(cam->finalLoc);
    EXPECT_TRUE(prompt->activeSelf());
    // Compared without a tolerance on purpose: the camera has to land on the end point itself, not
    // close to it.
    EXPECT_EQ(camObject->localPosition(), cam->endPos);
    EXPECT_FLOAT_EQ(layer->localPosition().y, -2.0f);
  }
}

// Counts live objects after 60 frames with both rates at -3. At 20 spawns a lane the bound is 3 +
// 3 * 20 + 3 = 66, whereas one spawn a frame in each of three lanes would reach 180.
TEST_F(TitleTest, SpawnRatesAtOrBelowZeroAreClampedSoTheLanesDoNotFloodTheScreen) {
  auto title = world.CreateObject("Title")->AddComponent<Title>();
  Prefab snack;
  snack.name = "Snack";
  snack.build = [](GameObject&) {};
  title->flyObjects = title->leftTitleObjects = title->rightTitleObjects = {snack};
  title->ogSpawnRate = title->ogFlySpawnRate = -3.0f;
  title->spawnRateRange = 0.0f;
  title->velocity = {0.0f, 0.0f};
  Seconds(1.0f);
  // Three lanes at the smallest rate: about 20 each per second, never one a frame per lane.
  EXPECT_LE(title->liveObjects(), 3 + 3 * static_cast<int>(1.0f / Title::kMinSpawnRate) + 3);
  EXPECT_GE(title->flySpawnRate, Title::kMinSpawnRate);
}

TEST(PageOrganizerTest, CellsFollowTheModeAndTheCount) {
  struct Case {
    int i;
    bool vertical;
    int rows, columns;
    Vec2 cell;
  };
  // With a count of n the item's column and row are the remainder and quotient of i by n when
  // vertical, and the other way round when horizontal. Item 5 in two rows gives 5 / 2 = 2 and 5 %
  // 2 = 1, so {2, 1}; item 5 with -3 columns is divided by 3 and gives {2, 1} as well.
  const Case cases[] = {
      {4, true, 0, 2, {0, 2}},    // five items, two columns: the last in column 0, row 2
      {3, true, 0, 2, {1, 1}},
      {3, true, 0, 0, {3, 0}},    // one row
      {3, true, 0, -1, {0, -3}},  // one column running the other way
      {5, false, 2, 0, {2, 1}},
      {5, false, 0, 0, {0, 5}},
      {5, false, -1, 0, {-5, 0}},
      {5, true, 0, -3, {2, 1}},   // another negative count reads as its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << (c.vertical ? " vertical " : " horizontal ") << c.rows << "x" << c.columns);
    EXPECT_EQ(PageOrganizer::Cell(c.i, c.vertical, c.rows, c.columns), c.cell);
  }
}

// The 96 frames make 1.6 s, so a pause of 0.5 s fits three times and one of 2 s not at all. For
// zero and negative pauses 32 shines are expected, one every three frames instead of one a frame.
// The tolerance of one allows for a shine falling just past either end.
TEST_F(TitleTest, TheShurikenShinesOncePerPauseAndABadPauseCannotFloodIt) {
  struct Case {
    float pauseTime;
    int shines;  // in 1.6 s of game
  };
  for (Case c : {Case{0.5f, 3}, Case{2.0f, 0}, Case{0.0f, 32}, Case{-1.0f, 32}}) {
    SCOPED_TRACE(c.pauseTime);
    // A world of its own gives each case an empty trace, so shines from the case before are not
    // counted.
    World w;
    w.trace().CaptureInMemory();
    auto shuriken = w.CreateObject("Title Shuriken")->AddComponent<TitleShuriken>();
    shuriken->pauseTime = c.pauseTime;
    for (int i = 0; i < 96; ++i) w.Frame(kFrame);
    const std::string& t = w.trace().captured();
    int n = 0;
    for (size_t at = t.find("\"title-shine\""); at != std::string::npos; at = t.find("\"title-shine\"", at + 1)) ++n;
    EXPECT_NEAR(n, c.shines, 1);
  }
}

TEST_F(TitleTest, PageOrganizerPlacesItsItemsWhenItFirstRuns) {
  auto page = world.CreateObject("Page")->AddComponent<PageOrganizer>();
  for (int i = 0; i < 5; ++i) page->items.push_back(world.CreateObject("Item"));
  page->vertical = true;
  page->columns = 2;
  page->startX = 10.0f;
  page->startY = 5.0f;
  page->xOffset = 100.0f;
  page->yOffset = -50.0f;
  Frames(1);
  // Item 4 sits in column 0, row 2, so x is 10 + 0 * 100 and y is 5 + 2 * -50 = -95. Item 1 sits
  // in column 1, row 0, which gives 110 and 5.
  EXPECT_EQ(page->items[4]->localPosition(), (Vec2{10.0f, -95.0f}));
  EXPECT_EQ(page->items[1]->localPosition(), (Vec2{110.0f, 5.0f}));
}

}  // namespace
}  // namespace zz::test
