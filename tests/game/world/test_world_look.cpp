// The look of every level (data/looks.json and its builder) and the small scenery pieces on it:
// time-of-day tints, the background dragon, the hub floor and looping parallax pieces.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "game/world/bg_parallax.h"
#include "game/world/bg_scroller.h"
#include "game/world/day_color_setter.h"
#include "game/world/dragon_bg.h"
#include "game/world/floor.h"
#include "game/world/foreground_spawner.h"
#include "game/run/level_catalogue.h"
#include "game/world/setting.h"
#include "engine/render/picture_library.h"
#include "scenes/food_builder.h"
#include "scenes/level_look.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

namespace fs = std::filesystem;

// Half a view height of 6 units at 16:9 gives about 10.67 units on either side of the camera's
// centre. Anything meant to be off-screen has to lie beyond that, and any strip meant to fill the
// screen has to reach it.
constexpr float kHalfViewZoomedOut = 6.0f * 16.0f / 9.0f;  // the widest the run camera shows

// ---- time of day --------------------------------------------------------------------------------

TEST_F(WorldFixture, DayTimeZeroNineAndStrayValuesUseTheFirstColourSet) {
  struct Case {
    int dayTime;
    int set;  // 1-based
  };
  // Values 1 to 8 pick the set of that number. The neighbours of that range, 0 and 9, and strays
  // such as -3 and 100 all fall back to set 1.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {8, 8}, {9, 1}, {-3, 1}, {100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayTime);
    // Each case has its own world, so a Game Manager left by one case can't be found by tag in the
    // next.
    World w;
    ObjectRef g = w.CreateObject("Game Manager");
    g->SetTag("Game Manager");
    auto gm = g->AddComponent<GameManager>();
    // The manager is there only to carry dayTime. Disabled, it does no work of its own in this
    // bare world, and the colour setter must still be able to read it.
    gm->SetEnabled(false);
    gm->dayTime = c.dayTime;
    ObjectRef o = w.CreateObject("Setting");
    auto a = w.CreateObject("a", o)->AddComponent<Sprite>();
    auto b = w.CreateObject("b", o)->AddComponent<Sprite>();
    auto days = o->AddComponent<DayColorSetter>();
    days->sprites = {a, b};
    // The eight sets are separate fields, so their addresses are gathered in order to let one loop
    // fill them by index.
    std::vector<Color>* sets[] = {&days->day1ColorSet, &days->day2ColorSet, &days->day3ColorSet,
                                  &days->day4ColorSet, &days->day5ColorSet, &days->day6ColorSet,
                                  &days->day7ColorSet, &days->day8ColorSet};
    // Each set gets a strength of its own, so the colour read back tells which set was used:
    // dayTime 5 must give 0.5. Red goes in the first entry and green in the second, which also
    // shows that entry i colours sprite i.
    for (int s = 0; s < 8; ++s) *sets[s] = {Color{0.1f * (s + 1), 0, 0, 1}, Color{0, 0.1f * (s + 1), 0, 1}};
    w.Frame(kFrame);
    EXPECT_EQ(days->dayTime, c.dayTime) << "taken from the level run";
    EXPECT_FLOAT_EQ(a->color.r, 0.1f * c.set);
    EXPECT_FLOAT_EQ(b->color.g, 0.1f * c.set);
  }
}

TEST_F(WorldFixture, AShortColourSetOrAMissingPictureIsSkipped) {
  ObjectRef o = world.CreateObject("Setting");
  auto a = world.CreateObject("a", o)->AddComponent<Sprite>();
  auto b = world.CreateObject("b", o)->AddComponent<Sprite>();
  ObjectRef gone = world.CreateObject("gone");
  auto c = gone->AddComponent<Sprite>();
  auto days = o->AddComponent<DayColorSetter>();
  // The destroyed sprite comes first on purpose. It must still use up entry 0, so a gets entry 1
  // and b, third in the list, has none. If dead pictures were dropped before the pairing, b would
  // wrongly turn black.
  days->sprites = {c, a, b};
  days->day1ColorSet = {Color::Black(), Color::Black()};
  world.Destroy(gone);
  Frames(1);
  EXPECT_EQ(a->color, Color::Black());
  EXPECT_EQ(b->color, Color::White()) << "no entry for it: left as drawn";
}

// ---- looks.json ---------------------------------------------------------------------------------

TEST(LookBookTest, MalformedTextIsRefusedNamingTheFieldAndKeepsTheBook) {
  struct Case {
    const char* text;
    const char* mention;
  };
  // Each row pairs a bad text with the path its error must name, with dots between keys and an
  // index for list items. The rows cover broken syntax, wrong types, out-of-range numbers, an
  // unknown layer, a missing size and a reversed wait range. The list of eight days has the full
  // count, so the error there must come from its bad sky colour and not from its length.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {"[1, 2]", "must hold an object"},
      {R"({"looks": []})", "looks must be an object"},
      {R"({"defaults": {"copies": 0}})", "defaults.copies"},
      {R"({"defaults": {"tileWidth": -24}})", "defaults.tileWidth"},
      {R"({"defaults": {"layers": {"sky2": {}}}})", "defaults.layers.sky2"},
      {R"({"defaults": {"layers": {"midground": {"factor": "fast"}}}})", "defaults.layers.midground.factor"},
      {R"({"defaults": {"days": [{"name": "one"}]}})", "defaults.days"},
      {R"({"defaults": {"days": [{"name": "a", "sky": "#12"}, {"name": "b"}, {"name": "c"}, {"name": "d"},
          {"name": "e"}, {"name": "f"}, {"name": "g"}, {"name": "h"}]}})", "defaults.days[0].sky"},
      {R"({"looks": {"street": {"props": [{"picture": "fg_cart"}]}}})", "looks.street.props[0].size"},
      {R"({"looks": {"street": {"props": [{"picture": "fg_cart", "size": [0, 10]}]}}})", "looks.street.props[0].size"},
      {R"({"looks": {"street": {"dragon": {"wait": [9, 2]}}}})", "looks.street.dragon.wait"},
      {R"({"looks": {"street": {"dragon": {"speedFrom": "sky"}}}})", "looks.street.dragon.speedFrom"},
      {R"({"looks": {"street": {"dragon": {"frames": []}}}})", "looks.street.dragon.frames"},
      {R"({"looks": {"water": {"spawn": {"interval": 0}}}})", "looks.water.spawn.interval"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh book for each row keeps one failed parse from affecting the next.
    LookBook book = LookBook::BuiltIn();
    std::string error;
    EXPECT_FALSE(LookBook::Parse(c.text, "looks.json", book, error));
    EXPECT_NE(error.find("looks.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    // The built-in book describes no street, while several of the texts do. Finding one here would
    // mean that a refused text had been partly taken over.
    EXPECT_FALSE(book.Has("street"));
  }
}

TEST(LookBookTest, ALookOverridesOnlyWhatItNames) {
  LookBook book;
  std::string error;
  // Three levels meet here: what the look itself names wins, then the file's defaults, then the
  // built-in ones. The look called deep sets no midground factor, so it gets the file's 0.4, and
  // nothing in the text sets the foreground factor, so that stays at 1.0.
  ASSERT_TRUE(LookBook::Parse(R"({
      "defaults": {"layers": {"midground": {"factor": 0.4}}, "spawn": {"interval": 3}},
      "looks": {"deep": {"underwater": true, "folder": "underwater", "layers": {"stars": {"shown": false}}}}
    })", "looks.json", book, error)) << error;
  LookInfo deep = book.For("deep");
  EXPECT_TRUE(deep.underwater);
  EXPECT_EQ(deep.folder, "underwater");
  EXPECT_FALSE(deep.layers[kStarsLayer].shown);
  EXPECT_FLOAT_EQ(deep.layers[kMidgroundLayer].factor, 0.4f) << "from the file's defaults";
  EXPECT_FLOAT_EQ(deep.spawnInterval, 3.0f);
  EXPECT_FLOAT_EQ(deep.layers[kForegroundLayer].factor, 1.0f) << "from the built-in defaults";
  // A name the book doesn't hold still yields a complete look: the defaults, with the name itself
  // as the folder.
  LookInfo unknown = book.For("moon");
  EXPECT_EQ(unknown.folder, "moon");
  EXPECT_EQ(unknown.days.size(), 8u);
}

// Every picture the shipped looks name exists, and every look a level uses is described.
TEST(LookBookTest, TheShippedLooksCoverEveryLevelWithPicturesThatExist) {
  std::ifstream f(std::string(ZZ_SOURCE_ROOT) + "/data/looks.json");
  std::stringstream text;
  text << f.rdbuf();
  LookBook book;
  std::string error;
  ASSERT_TRUE(LookBook::Parse(text.str(), "data/looks.json", book, error)) << error;
  LevelCatalogue levels;
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) << error;
  // Picture names are paths below assets/sprites without their extension.
  auto exists = [](const std::string& picture) {
    return fs::exists(std::string(ZZ_SOURCE_ROOT) + "/assets/sprites/" + picture + ".svg");
  };
  // Levels can share a look, and the set makes sure that each one is checked once.
  std::set<std::string> looks;
  for (const LevelInfo& l : levels.levels()) looks.insert(l.look);
  for (const std::string& name : looks) {
    SCOPED_TRACE(name);
    // This needs its own check, because For also answers for names the book doesn't hold.
    EXPECT_TRUE(book.Has(name));
    LookInfo look = book.For(name);
    for (const LayerLook& layer : look.layers) EXPECT_TRUE(exists("world/" + look.folder + "/" + layer.picture)) << layer.picture;
    EXPECT_FALSE(look.props.empty());
    for (const PropLook& p : look.props) EXPECT_TRUE(exists("world/" + look.folder + "/" + p.picture)) << p.picture;
    if (look.dragon.shown) {
      // Dragon frames are full picture names, unlike the layers and props above, which are looked
      // up in the look's own folder.
      for (const std::string& frame : look.dragon.frames) {
        EXPECT_TRUE(exists(frame)) << frame;
        // Flying behind, the dragon stays under the controls at the top of the screen.
        std::ifstream svg(std::string(ZZ_SOURCE_ROOT) + "/assets/sprites/" + frame + ".svg");
        std::stringstream art;
        art << svg.rdbuf();
        int w = 0, h = 0;
        // This must stop the test on failure, since a height left at 0 would let the check below
        // pass on the dragon's centre alone.
        ASSERT_TRUE(ParseSvgSize(art.str(), w, h)) << frame;
        // Half the drawn height is added to the centre to get the top edge, at 100 picture pixels
        // to a unit. A picture 200 pixels high at scale 1 reaches 1 unit above y.
        EXPECT_LE(look.dragon.y + 0.5f * look.dragon.scale * static_cast<float>(h) / 100.0f, kControlsBandBottomY)
            << frame;
      }
    }
    EXPECT_EQ(look.days.size(), 8u);
  }
}

// A content root of its own with a broken looks.json.
class BrokenLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    root = fs::temp_directory_path() / ("zz_looks_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the test body reads it. The text is valid JSON, and only the type of
    // copies is wrong.
    std::ofstream(root / "data/looks.json") << R"({"defaults": {"copies": "three"}})";
  }
  void TearDown() override {
    std::error_code ec;
    // Given an error code, remove_all reports a failed removal there and doesn't throw out of the
    // teardown.
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(BrokenLooksTest, TheLevelIsBuiltFromTheBuiltInLooksWithAClearMessage) {
  Services s;
  // The root has to be set before the services are moved into the world on the next line.
  s.contentRoot = root.string();
  World world(std::move(s));
  LogCapture log;
  // The sink goes in before the build, because the messages checked below are logged while the
  // look is being built.
  world.log().SetSink(log.Sink());
  LevelInfo level;
  level.look = "street";
  LevelLook look;
  world.Build([&] { look = BuildLevelLook(world, level); });
  EXPECT_TRUE(log.Contains("looks.json")) << "names the file";
  EXPECT_TRUE(log.Contains("defaults.copies")) << "and the field";
  EXPECT_TRUE(log.Contains("built-in"));
  ASSERT_TRUE(look.setting);
  EXPECT_TRUE(look.setting->foreground);
  EXPECT_TRUE(look.spawner->possibleObjects.empty()) << "no pieces without the file";
  look.setting->SetSpeed(6.0f);
  // Two seconds at speed 6 check that the layers and a spawner without any pieces can run, not
  // just be built.
  for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
}

// ---- the built look -----------------------------------------------------------------------------

class BuiltLookTest : public WorldFixture {
 protected:
  // Builds a look by name in the fixture's own world. The tests find the result by tag, so build
  // only one look in each world.
  LevelLook Build(const std::string& lookName) {
    LevelInfo level;
    level.look = lookName;
    LevelLook look;
    world.Build([&] { look = BuildLevelLook(world, level); });
    return look;
  }
};

TEST_F(BuiltLookTest, EveryLookRunsOnTheGroundLineAndCoversTheWidestView) {
  const LookBook book = LookBook::Load(world);
  for (const char* name : {"street", "water", "underwater", "canyon", "clouds", "grey-street", "grey-water",
                           "grey-canyon", "tower", "noodle"}) {
    SCOPED_TRACE(name);
    // With a world for each look, the searches by tag below can only find the objects of the look
    // under test.
    World w(MakeServices());
    LevelInfo level;
    level.look = name;
    LevelLook look;
    w.Build([&] { look = BuildLevelLook(w, level); });
    // The same look is read straight from the book, so the built objects are measured against the
    // data and not against themselves.
    const LookInfo info = book.For(name);
    Setting& s = *look.setting;
    EXPECT_TRUE(s.gameObject().CompareTag("Setting"));
    EXPECT_EQ(s.underwater, std::string(name) == "underwater");
    ObjectRef layers[] = {s.stars, s.bigClouds, s.smallClouds, s.background, s.midground, s.foreground};
    for (ObjectRef layer : layers) {
      ASSERT_TRUE(layer);
      auto scroller = layer->GetComponent<BG_Scroller>();
      ASSERT_TRUE(scroller);
      // The copies cover the view wherever the layer is within its tile.
      float lo = 1e9f, hi = -1e9f;
      for (ObjectRef copy : layer->children()) {
        float half = 0.5f * info.tileWidth * copy->localScale().x;
        lo = std::min(lo, copy->localPosition().x - half);
        hi = std::max(hi, copy->localPosition().x + half);
      }
      EXPECT_LE(lo, -kHalfViewZoomedOut) << layer->name();
      // A layer slides left by up to one tile before it jumps back, so its right edge must reach
      // the view's edge even after that shift. With a tile of 24 units, a right edge at 36 leaves
      // 12, which covers 10.67. The left edge needs checking only at rest, as sliding left moves
      // it further out.
      EXPECT_GE(hi - scroller->tileSizeZ, kHalfViewZoomedOut) << layer->name();
    }
    EXPECT_EQ(w.FindWithTag("Runspace"), s.foreground);
    w.Frame(kFrame);
    // The ray starts above the ground line and reports everything it passes through, so the loop
    // below picks out the Floor by its tag.
    std::vector<RayHit> hits = PhysicsWorld::Get(w).RayCastDown({-5.0f, 2.0f}, 20.0f);
    bool floor = false;
    for (const RayHit& h : hits)
      if (h.object->CompareTag("Floor")) {
        floor = true;
        EXPECT_NEAR(h.point.y, -3.1f, 1e-4f);
      }
    EXPECT_TRUE(floor);
    ASSERT_FALSE(look.spawner->possibleObjects.empty());
    for (size_t i = 0; i < look.spawner->possibleObjects.size(); ++i) {
      const Prefab& p = look.spawner->possibleObjects[i];
      // Pieces and props are matched by index, so the builder has to keep the order of the file. A
      // sink of 0.1 puts a piece at -3.2, a little below the ground line.
      EXPECT_NEAR(p.pose.position.y, -3.1f - info.props[i].sink, 1e-5f) << p.name;
      // Dividing by 200 turns a width in pixels into half a width in units. A piece 300 pixels
      // wide has its centre 1.5 to the right of spawnX, which puts its left edge exactly on
      // spawnX.
      EXPECT_NEAR(p.pose.position.x - info.props[i].size.x / 200.0f, info.spawnX, 1e-4f) << "starts off-screen";
      EXPECT_GT(info.spawnX, kHalfViewZoomedOut);
    }
    EXPECT_EQ(static_cast<bool>(w.FindWithTag("Setting")->FindChild("Dragon")), info.dragon.shown);
    // Nothing but ground below the strip, however far the camera zooms out at rest.
    ObjectRef fill = w.FindWithTag("Setting")->FindChild("Below Ground");
    ASSERT_TRUE(fill);
    EXPECT_GE(fill->position().y, -5.4f) << "tucked under the strip's bottom edge";
    // The scaled 0.08 is taken as half the fill's height, so this is its bottom edge. It must lie
    // at least half a unit below the -6 that the widest view reaches.
    EXPECT_LE(fill->position().y - 0.08f * fill->localScale().y, -6.0f - 0.5f);
    // The right side comes to about 24.5 units, the whole widest view plus 1.6 on each side.
    EXPECT_GE(0.08f * fill->localScale().x, 2.0f * kHalfViewZoomedOut + 2.0f * 1.6f) << "the view and its pan-in";
    // The fill overlaps the strip's lower edge, so it has to be drawn behind it.
    EXPECT_LT(fill->GetComponent<Sprite>()->sortingOrder, info.layers[kForegroundLayer].order);
  }
}

TEST_F(BuiltLookTest, AnUnknownLookIsBuiltAsTheStreetWithAWarning) {
  LogCapture log;
  world.log().SetSink(log.Sink());
  LevelLook look = Build("");
  EXPECT_TRUE(log.Contains("no look ''"));
  // The picture path proves the fallback, since For alone would have kept the unknown name as the
  // folder.
  Ref<Sprite> sky = world.FindWithTag("Setting")->FindChild("Sky 1")->GetComponent<Sprite>();
  EXPECT_EQ(sky->picture, "world/street/sky");
  EXPECT_FALSE(look.spawner->possibleObjects.empty());
}

TEST_F(BuiltLookTest, PiecesCrossTheScreenAndAreGoneOncePastItsLeftEdge) {
  AddRun();
  LevelLook look = Build("street");
  look.setting->SetSpeed(9.5f);
  // A short interval without random spread makes the number of pieces on screen predictable.
  look.spawner->ogSpawnTimer = 0.6f;
  look.spawner->spawnRange = 0.0f;
  float leftmost = 0.0f;
  int most = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    world.Frame(kFrame);
    std::vector<ObjectRef> pieces = world.FindAllWithTag("Foreground");
    most = std::max(most, static_cast<int>(pieces.size()));
    for (ObjectRef p : pieces) leftmost = std::min(leftmost, p->position().x);
  }
  EXPECT_LT(leftmost, -kHalfViewZoomedOut - 2.2f) << "wholly off-screen before it goes";
  EXPECT_GT(leftmost, -20.5f);
  // A piece every 0.6 seconds at a speed of 9.5 leaves 5.7 units between neighbours. Seven pieces
  // then span about 34 units, enough for the view and its margins. A higher count would mean that
  // old pieces pile up.
  EXPECT_LE(most, 7) << "only what is on or near the screen is kept";
}

TEST_F(BuiltLookTest, ABuffetRoundsTimeOfDayTintsTheWholeLook) {
  // Day times count from 1, so 7 is entry 6 in the list of days.
  AddRun()->dayTime = 7;
  LevelLook look = Build("canyon");
  Frames(1);
  const LookInfo info = LookBook::Load(world).For("canyon");
  Ref<Sprite> sky = world.FindWithTag("Setting")->FindChild("Sky 1")->GetComponent<Sprite>();
  EXPECT_EQ(sky->color, info.days[6].tints[kSkyLayer]);
  for (ObjectRef copy : look.setting->foreground->children())
    EXPECT_EQ(copy->GetComponent<Sprite>()->color, info.days[6].tints[kForegroundLayer]);
  Color night = info.days[6].tints[kForegroundLayer];
  Color fill = world.FindWithTag("Setting")->FindChild("Below Ground")->GetComponent<Sprite>()->color;
  // The fill has no tint of its own. Its colour is multiplied channel by channel by the strip's,
  // so 0.5 under a tint of 0.4 becomes 0.2.
  EXPECT_FLOAT_EQ(fill.r, info.groundFill.r * night.r) << "the plain ground darkens with the strip";
  EXPECT_FLOAT_EQ(fill.b, info.groundFill.b * night.b);
}

// ---- the dragon ---------------------------------------------------------------------------------

class DragonTest : public WorldFixture {
 protected:
  void SetUp() override {
    AddRun();
    ObjectRef l = world.CreateObject("Midground");
    layer = l->AddComponent<BG_Scroller>();
    layer->SetSpeed(5.0f);
    ObjectRef d = world.CreateObject("Dragon");
    d->SetPosition({0.0f, 2.5f});
    sprite = d->AddComponent<Sprite>();
    dragon = d->AddComponent<DragonBG>();
    // With a wait of 1 to 2 seconds and 20 units to cross at speed 5, the dragon is hidden for at
    // least a second and then flies for 4 seconds. The times in the tests below rest on these
    // numbers.
    dragon->timeSpawnRange = {1.0f, 2.0f};
    dragon->xRange = {-10.0f, 10.0f};
    dragon->bgScroller = layer;
  }
  // Frames until it shows, in seconds; -1 if it never does within the limit.
  float UntilVisible(float limit) {
    // This steps the shared world, so a test carries on from the very frame in which the dragon
    // appeared. A limit of 3 allows 180 frames, well beyond the longest wait of 2 seconds.
    for (int f = 1; f <= static_cast<int>(limit * 60.0f); ++f) {
      world.Frame(kFrame);
      if (dragon->visible) return static_cast<float>(f) * kFrame;
    }
    return -1.0f;
  }

  Ref<BG_Scroller> layer;
  Ref<Sprite> sprite;
  Ref<DragonBG> dragon;
};

TEST_F(DragonTest, WaitsHiddenThenCrossesAtItsLayersSpeedAndComesAgain) {
  float first = UntilVisible(3.0f);
  EXPECT_GE(first, 1.0f);
  EXPECT_LE(first, 2.0f + 2 * kFrame);
  EXPECT_TRUE(sprite->visible);
  // The dragon may already have moved by one frame's step when it is first seen, about 0.08 units.
  EXPECT_NEAR(dragon->gameObject().position().x, 10.0f, 5.0f * kFrame + 1e-4f);
  EXPECT_FLOAT_EQ(dragon->gameObject().position().y, 2.5f);
  Seconds(1.0f);
  EXPECT_NEAR(dragon->gameObject().position().x, 10.0f - 5.0f, 0.2f);
  // Together with the second above this makes 4.1 seconds, just over the 4 the crossing takes. The
  // next wait lasts at least 1 second, so the dragon can't be back yet.
  Seconds(3.1f);  // past x = -10
  EXPECT_FALSE(dragon->visible);
  EXPECT_FALSE(sprite->visible);
  EXPECT_FLOAT_EQ(dragon->gameObject().position().x, 10.0f);
  EXPECT_GT(UntilVisible(3.0f), 0.0f) << "and it comes again";
}

TEST_F(DragonTest, SwitchedOffWhileWaitingItStillComesBack) {
  // Ten frames are about 0.17 seconds, well inside the shortest wait, so the dragon is switched
  // off before it has ever shown. A wait lost at that point and not begun again would leave it
  // hidden for good.
  Frames(10);
  dragon->gameObject().SetActive(false);
  Frames(10);
  dragon->gameObject().SetActive(true);
  EXPECT_GT(UntilVisible(3.0f), 0.0f);
}

TEST_F(DragonTest, GoesAwayWhenTheRunIsOver) {
  // The run ends in the middle of a crossing, so the dragon has to go at once and not at the end
  // of its flight.
  UntilVisible(3.0f);
  run->gameOver = true;
  Frames(1);
  EXPECT_FALSE(dragon->gameObject().activeSelf());
}

// ---- hub floor and parallax pieces --------------------------------------------------------------

TEST_F(WorldFixture, HubFloorGlidesToTheOtherHeightTurnsBackAndWaitsForTheWalker) {
  ObjectRef o = world.CreateObject("Floor");
  auto floor = o->AddComponent<Floor>();
  floor->topY = 0.0f;
  floor->bottomY = -3.0f;
  floor->moveSpeed = 3.0f;
  bool walking = true;
  // The variable is captured by reference, so changing it below changes what the floor is told.
  floor->playerWalking = [&walking] { return walking; };
  floor->TogglePosition();
  Seconds(0.5f);
  EXPECT_EQ(o->localPosition().y, 0.0f) << "not while the hub character walks";
  walking = false;
  // The refused toggle must not be remembered. Had it already flipped the target, this one would
  // flip it back and the floor would end at 0, not -3. The way down takes 1 second, and the extra
  // 0.1 is slack.
  floor->TogglePosition();
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(o->localPosition().y, -3.0f);
  EXPECT_TRUE(floor->moveDone);
  EXPECT_FALSE(floor->atTop);
  floor->TogglePosition();
  Seconds(0.5f);
  // After half a second at speed 3 the floor stands near -1.5. Toggling in mid-glide turns it
  // round from there without first finishing the move.
  floor->TogglePosition();  // half way up: back down
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(o->localPosition().y, -3.0f);
  EXPECT_FALSE(floor->atTop);
}

TEST_F(WorldFixture, ParallaxPiecesLoopFromStartToEnd) {
  ObjectRef o = world.CreateObject("Piece");
  auto p = o->AddComponent<BGParallax>();
  p->startPos = {5.0f, 1.0f};
  p->endPos = {-5.0f, 1.0f};
  p->moveSpeed = 4.0f;
  o->SetLocalPosition(p->startPos);
  float lowest = 10.0f;
  // One pass of 10 units at speed 4 takes 2.5 seconds, so 6 seconds include two jumps back to the
  // start.
  for (int f = 0; f < 60 * 6; ++f) {
    world.Frame(kFrame);
    lowest = std::min(lowest, o->localPosition().x);
    ASSERT_GE(o->localPosition().x, -5.0f);
    ASSERT_LE(o->localPosition().x, 5.0f);
  }
  // A step is about 0.07 units, so the piece must be seen close to the end before it jumps.
  // Turning back too early would fail here.
  EXPECT_LT(lowest, -4.8f);
  p->moveSpeed = -4.0f;  // a bad speed stands still rather than running away
  Vec2 at = o->localPosition();
  Frames(10);
  EXPECT_EQ(o->localPosition(), at);
}

}  // namespace
}  // namespace zz::test
