// Spawners of the scenery: the foreground pieces and the interface clouds.
#include <algorithm>
#include <map>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/world/cloud.h"
#include "game/world/cloud_spawning.h"
#include "game/world/foreground_object.h"
#include "game/world/foreground_spawner.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// The template's name and position carry over to the spawned object, which lets the tests tell the
// pieces apart and check their places. Counting goes by the tag that build sets, so a piece
// without it would not show up in Pieces().
Prefab Piece(const std::string& name, Vec2 at) {
  Prefab p;
  p.name = name;
  p.pose.position = at;
  p.build = [](GameObject& root) {
    root.SetTag("Foreground");
    root.AddComponent<ForegroundObject>();
  };
  return p;
}

class SpawnTest : public WorldFixture {
 protected:
  // Sets the fields before the first frame runs. The spawner is also kept in the fixture so that a
  // test can reach it later without holding the returned reference.
  Ref<ForegroundSpawner> AddSpawner(float interval, float range, std::vector<Prefab> set) {
    ObjectRef o = world.CreateObject("Foreground Spawner");
    spawner = o->AddComponent<ForegroundSpawner>();
    spawner->ogSpawnTimer = interval;
    spawner->spawnRange = range;
    spawner->possibleObjects = std::move(set);
    return spawner;
  }
  int Pieces() const { return world.CountWithTag("Foreground"); }

  Ref<ForegroundSpawner> spawner;
};

// An interval of 2 with a range of 1 allows waits from 1 to 3. The loop measures each wait in
// frames and counts how often each template is chosen.
TEST_F(SpawnTest, PiecesComeAtIntervalsWithinTheRangeAtTheirTemplatesPlace) {
  AddRun();
  const std::vector<Prefab> set = {Piece("cart", {12.0f, -3.1f}), Piece("crates", {13.0f, -3.2f}),
                                   Piece("lantern", {14.0f, -3.0f})};
  std::map<std::string, Vec2> places;
  for (const Prefab& p : set) places[p.name] = p.pose.position;
  AddSpawner(2.0f, 1.0f, set);

  std::map<std::string, int> picks;
  int seen = 0, framesSince = 0;
  // Start values beyond any real wait, so the first measured interval replaces both.
  float shortest = 1e9f, longest = 0.0f;
  for (int f = 0; f < 60 * 150; ++f) {
    world.Frame(kFrame);
    ++framesSince;
    std::vector<ObjectRef> all = world.FindAllWithTag("Foreground");
    // No new piece, so framesSince keeps running until one appears.
    if (static_cast<int>(all.size()) == seen) continue;
    ASSERT_EQ(static_cast<int>(all.size()), seen + 1) << "one piece at a time";
    // Relies on the search listing the newest object last.
    ObjectRef fresh = all.back();
    ++picks[fresh->name()];
    EXPECT_EQ(fresh->position(), places[fresh->name()]) << fresh->name();
    float interval = static_cast<float>(framesSince) * kFrame;
    // The first piece has no earlier one to measure from, so its wait is left out.
    if (seen > 0) {
      shortest = std::min(shortest, interval);
      longest = std::max(longest, interval);
    }
    seen = static_cast<int>(all.size());
    framesSince = 0;
  }
  // The lower bound is 2 - 1 and the upper one 2 + 1. A piece appears only when a frame runs, so a
  // wait may overshoot by one frame; 1e-3 covers rounding.
  EXPECT_GE(shortest, 1.0f - 1e-3f);
  EXPECT_LE(longest, 3.0f + kFrame + 1e-3f);
  // A fixed wait of 2 would pass the two bounds above, so waits near both ends must turn up as
  // well.
  EXPECT_LT(shortest, 1.3f) << "the whole range is used";
  EXPECT_GT(longest, 2.7f);
  for (const Prefab& p : set) EXPECT_GT(picks[p.name], 10) << "every template is picked, the last one too";
}

// Each row has one reason for nothing to spawn, so neither can hide a failure of the other.
TEST_F(SpawnTest, NothingComesWhileTheSetIsEmptyOrTheRunIsOver) {
  struct Case {
    const char* name;
    bool gameOver;
    bool emptySet;
  };
  for (Case c : {Case{"run over", true, false}, Case{"empty set", false, true}}) {
    SCOPED_TRACE(c.name);
    World w(MakeServices());
    ObjectRef g = w.CreateObject("Game Manager");
    g->SetTag("Game Manager");
    auto gm = g->AddComponent<GameManager>();
    // The manager is switched off and serves here as the holder of the gameOver flag set by hand.
    gm->SetEnabled(false);
    gm->gameOver = c.gameOver;
    auto s = w.CreateObject("Spawner")->AddComponent<ForegroundSpawner>();
    s->ogSpawnTimer = 0.5f;
    s->spawnRange = 0.0f;
    if (!c.emptySet) s->possibleObjects = {Piece("cart", {12.0f, -3.1f})};
    // Enough frames to outlast the 0.5 interval, so a spawner that ignored the condition would be
    // caught.
    for (int i = 0; i < 120; ++i) w.Frame(kFrame);
    EXPECT_EQ(w.CountWithTag("Foreground"), 0);
  }
}

// With a zero interval the timer has to be raised to kMinInterval, which caps the pieces of one
// second at 1 / kMinInterval, plus one for rounding. The second template has no build function,
// and picking it must not stop the other from spawning.
TEST_F(SpawnTest, BadIntervalsAndEmptyTemplatesNeitherFloodNorCrash) {
  AddRun();
  Prefab empty;
  empty.name = "nothing";
  AddSpawner(0.0f, 0.0f, {Piece("cart", {12.0f, -3.1f}), empty});
  Seconds(1.0f);
  EXPECT_GE(spawner->spawnTimer, ForegroundSpawner::kMinInterval);
  EXPECT_LE(Pieces(), static_cast<int>(1.0f / ForegroundSpawner::kMinInterval) + 1);
  EXPECT_GT(Pieces(), 0);
}

// At an interval of 0.5, pieces come at 0.5 and 1.0, so after 1.2 seconds the count is two pieces
// plus the sign. The new set removes the two carts but leaves the sign, which has the tag without
// a ForegroundObject.
TEST_F(SpawnTest, ANewSetClearsThePiecesOnTheGroundAndIsUsedFromThenOn) {
  AddRun();
  AddSpawner(0.5f, 0.0f, {Piece("cart", {12.0f, -3.1f})});
  ObjectRef sign = world.CreateObject("Sign");  // tagged like a piece but not one
  sign->SetTag("Foreground");
  Seconds(1.2f);
  ASSERT_EQ(Pieces(), 3);
  spawner->SetFGObjects({Piece("bowl", {11.0f, -3.1f})});
  Frames(1);
  EXPECT_EQ(Pieces(), 1);
  EXPECT_TRUE(sign);
  // Long enough for exactly one bowl, whether the timer ran on (due at 1.5) or started afresh (due
  // at about 1.7).
  Seconds(0.6f);
  std::vector<ObjectRef> all = world.FindAllWithTag("Foreground");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.back()->name(), "bowl");
}

class CloudTest : public WorldFixture {
 protected:
  // The colour starts as half-transparent grey so that a later change to white can be seen. Both
  // arguments are captured by value because build runs after this function has returned.
  static Prefab CloudTemplate(float targetX, float delay) {
    Prefab p;
    p.name = "Cloud";
    p.build = [targetX, delay](GameObject& root) {
      auto img = root.AddComponent<UiImage>();
      img->picture = "world/common/cloud_1";
      img->color = Color{0.2f, 0.2f, 0.2f, 0.5f};
      auto c = root.AddComponent<Cloud>();
      c->targetX = targetX;
      c->delay = delay;
      c->speed = 100.0f;
    };
    return p;
  }
};

TEST_F(CloudTest, CloudsComeUnderTheTopTenElementsWithinTheirOffsetRange) {
  struct Case {
    int siblings;  // other children of the menu besides the spawner
  };
  for (Case c : {Case{14}, Case{3}}) {
    SCOPED_TRACE(c.siblings);
    World w;
    ObjectRef menu = w.CreateObject("Menu");
    for (int i = 0; i < c.siblings; ++i) w.CreateObject("Element", menu);
    ObjectRef at = w.CreateObject("Cloud Spawner", menu);
    at->SetLocalPosition({100.0f, 500.0f});
    auto s = at->AddComponent<CloudSpawning>();
    s->cloud = CloudTemplate(-2000.0f, 100.0f);  // none goes during the test
    s->minX = -50.0f;
    s->maxX = 50.0f;
    s->minY = -200.0f;
    s->maxY = 100.0f;
    s->spawnMin = 1.0f;
    s->spawnMax = 2.0f;
    s->scale = {0.8f, 0.8f};
    int clouds = 0;
    float sinceLast = 0.0f;
    std::vector<ObjectRef> known;
    for (int f = 0; f < 60 * 20; ++f) {
      // Taken ahead of the frame, because the expected sibling index is worked out from the child
      // count without the new cloud.
      size_t before = menu->childCount();
      w.Frame(kFrame);
      sinceLast += kFrame;
      if (menu->childCount() <= before) continue;  // none new (an old one may have gone)
      ++clouds;
      EXPECT_GE(sinceLast, 1.0f - 1e-3f);
      EXPECT_LE(sinceLast, 2.0f + kFrame + 1e-3f);
      sinceLast = 0.0f;
      ObjectRef cloud;
      // A cloud is inserted among the other children, so the new one is found as the Cloud not yet
      // in known, not by its place in the list.
      for (ObjectRef ch : menu->children())
        if (ch->GetComponent<Cloud>() && std::find(known.begin(), known.end(), ch) == known.end()) cloud = ch;
      ASSERT_TRUE(cloud);
      known.push_back(cloud);
      // The index is clamped at 0 for a menu with fewer children than kElementsAbove. Earlier
      // clouds count as children too, so the expected index grows with them.
      EXPECT_EQ(cloud->siblingIndex(), std::max(0, static_cast<int>(before) - CloudSpawning::kElementsAbove));
      // Both are children of the menu, so the difference of their local positions is the random
      // offset itself.
      Vec2 off = cloud->localPosition() - at->localPosition();
      EXPECT_GE(off.x, -50.0f);
      EXPECT_LE(off.x, 50.0f);
      EXPECT_GE(off.y, -200.0f);
      EXPECT_LE(off.y, 100.0f);
      EXPECT_EQ(cloud->localScale(), (Vec2{0.8f, 0.8f}));
    }
    // 60 * 20 frames are 20 seconds at 60 a second, room for ten waits of 2; nine allows for waits
    // that run over by a frame.
    EXPECT_GE(clouds, 9);
  }
}

// The animated row lasts two pictures at 4 a second, 0.5 s, and then the delay of 1 s. Without an
// Animator the delay alone counts.
TEST_F(CloudTest, ACloudDriftsWhiteAndGoesAfterItsAnimationAndDelay) {
  struct Case {
    bool animated;
    float expectedLife;
  };
  for (Case c : {Case{true, 0.5f + 1.0f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.animated);
    World w;
    ObjectRef cloud = w.Spawn(CloudTemplate(300.0f, 1.0f), {10.0f, 20.0f});
    if (c.animated) {
      AnimationSet drift;
      drift.AddState("Drift", {"world/common/cloud_1", "world/common/cloud_2"}, 4.0f, false);  // 0.5 s
      cloud->AddComponent<Animator>()->SetSet(drift);
    }
    w.Frame(kFrame);
    EXPECT_EQ(cloud->GetComponent<UiImage>()->color, Color::White());
    // The target is relative to the spawn point in x, 10 + 300, and keeps its y.
    EXPECT_EQ(cloud->GetComponent<Cloud>()->targetDestination, (Vec2{310.0f, 20.0f}));
    int frames = 0;
    // The reference turns false once the cloud is destroyed; the cap of 600 ends the loop if it
    // never is.
    while (cloud && frames < 600) {
      w.Frame(kFrame);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, c.expectedLife, 2.5f * kFrame);
  }
}

}  // namespace
}  // namespace zz::test
