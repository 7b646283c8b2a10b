// The travel map and the dojo television's sequence.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/effects/move_to_pos.h"
#include "game/frontend/map.h"
#include "game/frontend/open_level_selection.h"
#include "game/frontend/start_menu.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Builds a complete map for one level, with its areas 1000 apart and its spots 100 apart, so that
// an expected position can be worked out from the level number alone.
class TravelTest : public WorldFixture {
 protected:
  Ref<Map> Build(int level) {
    ObjectRef o = world.CreateObject("Map");
    // Kept inactive until the fields and the next level are set, so the map's first frame already
    // knows where it is going.
    o->SetActive(false);
    // This matches none of the four area positions, so a map found on its area after one frame
    // must have been moved there.
    o->SetLocalPosition({500.0f, 0.0f});  // away from every area
    ObjectRef spots = world.CreateObject("Spots", o);
    for (int i = 0; i < 31; ++i) world.CreateObject("Spot", spots)->SetLocalPosition({100.0f * static_cast<float>(i), 0.0f});
    auto map = o->AddComponent<Map>();
    map->levelSpots = spots;
    map->darorov = {0, 0};
    map->rovavov = {-1000, 0};
    map->ravuzerurar = {-2000, 0};
    map->vuviPos = {-3000, 0};
    map->zadoziz = world.CreateObject("Figure", o);
    map->truck = world.CreateObject("Truck", o);
    map->sub = world.CreateObject("Sub", o);
    map->barb = world.CreateObject("Barb", o);
    map->vuvi = world.CreateObject("Vuvi", o);
    // Skip and Continue are created without the map as parent, so destroying the map does not
    // remove them.
    map->skipButton = world.CreateObject("Skip");
    map->continueText = world.CreateObject("Continue");
    map->delayTime = 0.1f;
    map->moveSpeed = 600.0f;
    map->mapSpeed = 100.0f;
    map->SetNextLevel(level);
    o->SetActive(true);
    return map;
  }
};

TEST_F(TravelTest, TheMapSnapsToItsAreaExceptOnTheThreeLevelsThatPan) {
  for (int level : {3, 4, 9, 14, 15}) {
    SCOPED_TRACE(level);
    auto map = Build(level);
    Frames(1);
    const bool pans = level == 4 || level == 9 || level == 14;
    EXPECT_EQ(Map::MapPans(level), pans);
    // Compares two truth values: after one frame a level that does not pan must already be on its
    // area, and one that pans must not be there yet. After the long run below both kinds have to
    // be on it.
    EXPECT_EQ(map->gameObject().localPosition() == map->AreaOf(level), !pans);
    Seconds(30.0f);
    EXPECT_EQ(map->gameObject().localPosition(), map->AreaOf(level));
    world.Destroy(map->object());
    Frames(1);
  }
}

// Every expected x is 100 * (level + 1), for example 400 for level 3 and 2500 for level 24. The
// run-off is set to 100, the same as the distance between two spots, so one formula serves the
// markers that wait and those that run off.
TEST_F(TravelTest, TheMarkerWaitsAheadOrRunsOffAndTheFigureArrives) {
  struct Case {
    int level;
    Vec2 marker;
  };
  for (Case c : {Case{3, {400, 0}}, Case{4, {500, 0}}, Case{10, {1100, 0}}, Case{16, {1700, 0}}, Case{24, {2500, 0}},
                 Case{12, {1300, 0}}}) {
    SCOPED_TRACE(c.level);
    auto map = Build(c.level);
    map->runOff = 100.0f;
    Frames(1);
    EXPECT_FALSE(map->skipButton->activeSelf());
    Seconds(2.0f);
    EXPECT_TRUE(map->arrived());
    EXPECT_TRUE(map->skipButton->activeSelf());
    EXPECT_TRUE(map->continueText->activeSelf());
    Vec2 marker = map->currEnemy->localPosition();
    // The submarine is placed with an extra offset, which is taken off here so that its case can
    // use the same expected spot.
    if (map->currEnemy == map->sub) marker = marker - map->subOffset;
    EXPECT_EQ(marker, c.marker);
    world.Destroy(map->skipButton);
    world.Destroy(map->continueText);
    world.Destroy(map->object());
    Frames(1);
  }
}

// Level 7 has to load build index 7 + 2 = 9. The builder stores the current scene as it runs, so
// the initial -1 would remain if no load took place.
TEST_F(TravelTest, MoveOnPlaysTheLevelTwoBuildIndicesOn) {
  int loaded = -1;
  world.RegisterScene(9, "Level 8", [&](World& w) { loaded = w.currentScene(); });
  auto map = Build(7);
  Frames(1);
  map->MoveOn();
  Frames(1);
  EXPECT_EQ(loaded, 9);
}

// The checks follow the order of the sequence: two frames in, the music is fading, the slide has
// been reversed and sounded once, and the map is still hidden. The further half second outlasts
// the 0.3 s delay, after which the map is open and the sequence has switched itself off.
TEST_F(TravelTest, TheTelevisionSwitchesOffSlidesAwayAndOpensTheMap) {
  ObjectRef opt = world.CreateObject("Options");
  opt->SetTag("Options Manager");
  auto options = opt->AddComponent<RecordingOptions>();
  auto menu = world.CreateObject("Menu")->AddComponent<StartMenu>();
  menu->levelSelection = world.CreateObject("Level Selection");
  menu->levelSelection->SetActive(false);
  ObjectRef tv = world.CreateObject("TV");
  tv->SetLocalPosition({0.0f, 9.0f});
  auto move = tv->AddComponent<MoveToPos>();
  move->targetLocalPos = {0.0f, 0.0f};
  move->moveSpeed = 100.0f;
  ObjectRef seq = world.CreateObject("Sequence");
  seq->SetActive(false);
  auto opener = seq->AddComponent<OpenLevelSelection>();
  opener->tvMove = move;
  opener->startMenu = menu;
  opener->delay = 0.3f;
  // Ten frames pass with the sequence inactive, so the television's own move runs first and the
  // opener has something to reverse.
  Frames(10);
  seq->SetActive(true);
  Frames(2);
  ASSERT_FALSE(options->fades.empty());
  EXPECT_EQ(options->fades.back().track, -1);  // the music fades out first
  EXPECT_TRUE(move->reverse);
  EXPECT_EQ(options->Count(OpenLevelSelection::kSlideSound), 1);
  EXPECT_FALSE(menu->levelSelection->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(menu->levelSelection->activeSelf());
  EXPECT_FALSE(seq->activeSelf());
}

}  // namespace
}  // namespace zz::test
