// What moves with the ground: ground objects, foreground pieces, the run surface and the run dust.
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/world/bg_scroller.h"
#include "game/world/foreground_object.h"
#include "game/world/move_with_bg.h"
#include "game/world/run_particles.h"
#include "game/world/run_surface.h"
#include "game/world/setting.h"
#include "tests/game/run_fixture.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Adds builders for what ground objects deal with: the level speed, the objects themselves and
// boxes to stand on or leave. The level run is not added here but by each test through AddRun,
// because one test needs it to be absent.
class GroundTest : public WorldFixture {
 protected:
  // A Setting at the given level speed, with no layers: ground objects only read its speed.
  Ref<Setting> AddSetting(float speed) {
    ObjectRef s = world.CreateObject("Setting");
    s->SetTag("Setting");
    setting = s->AddComponent<Setting>();
    setting->SetSpeed(speed);
    return setting;
  }
  Ref<MoveWithBG> AddGroundObject(Vec2 at, bool movesGameOver = false) {
    ObjectRef o = world.CreateObject("Prop");
    o->SetPosition(at);
    auto m = o->AddComponent<MoveWithBG>();
    m->movesGameOver = movesGameOver;
    return m;
  }
  // A box is solid by default, as the floors need; with trigger set it only marks an area that
  // objects pass through.
  ObjectRef AddBox(const char* name, const char* tag, Vec2 at, Vec2 size, bool trigger = false) {
    ObjectRef o = world.CreateObject(name);
    o->SetTag(tag);
    o->SetPosition(at);
    auto b = o->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    b->SetTrigger(trigger);
    return o;
  }

  Ref<Setting> setting;
};

TEST_F(GroundTest, AfterTheGameOverOnlyObjectsThatMoveOnKeepDriftingLeft) {
  struct Case {
    bool movesGameOver;
    float expectedPerSecond;
  };
  for (Case c : {Case{false, 0.0f}, Case{true, -3.0f}}) {
    SCOPED_TRACE(c.movesGameOver);
    // Each case gets a world of its own, because the fixture's world would still hold the objects
    // and the ended run of the case before.
    World w(MakeServices());
    ObjectRef g = w.CreateObject("Game Manager");
    g->SetTag("Game Manager");
    auto gm = g->AddComponent<GameManager>();
    gm->SetEnabled(false);
    ObjectRef s = w.CreateObject("Setting");
    s->SetTag("Setting");
    s->AddComponent<Setting>()->SetSpeed(6.0f);
    ObjectRef o = w.CreateObject("Prop");
    o->SetPosition({5.0f, 0.0f});
    o->AddComponent<MoveWithBG>()->movesGameOver = c.movesGameOver;
    // 60 frames of 1/60 second are one second, so at speed 6 the object goes from 5 to -1.
    for (int i = 0; i < 60; ++i) w.Frame(kFrame);
    EXPECT_NEAR(o->position().x, 5.0f - 6.0f, 1e-3f) << "moves at the level speed during the run";
    gm->gameOver = true;
    float before = o->position().x;
    for (int i = 0; i < 60; ++i) w.Frame(kFrame);
    // After the game over, an object that moves on drifts at 3 a second, half the level speed of
    // 6; the other stands still.
    EXPECT_NEAR(o->position().x - before, c.expectedPerSecond, 1e-3f);
  }
}

TEST_F(GroundTest, ObjectsPastEitherEdgeAreRemovedAtOnce) {
  AddRun();
  AddSetting(6.0f);
  struct Case {
    float x;
    bool kept;
  };
  // -19.95 starts inside but is carried out: one frame moves it 6 / 60 = 0.1 to -20.05. It must be
  // gone after that same frame, so the edge is checked after the move. 19.9 moves inwards to 19.8
  // and stays.
  const Case cases[] = {{-20.5f, false}, {20.5f, false}, {-19.95f, false}, {19.9f, true}, {0.0f, true}};
  std::vector<ObjectRef> objects;
  for (const Case& c : cases) objects.push_back(AddGroundObject({c.x, 0.0f})->object());
  Frames(1);
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(static_cast<bool>(objects[i]), cases[i].kept) << "x = " << cases[i].x;
}

TEST_F(GroundTest, WithoutALevelRunOnlyIntroObjectsMove) {
  AddSetting(6.0f);
  auto plain = AddGroundObject({0.0f, 0.0f});
  auto intro = AddGroundObject({0.0f, 1.0f});
  // Has to be set before the first frame, since without a level run a plain object switches itself
  // off.
  intro->intro = true;
  Frames(30);
  EXPECT_FALSE(plain->enabled());
  EXPECT_EQ(plain->gameObject().position().x, 0.0f);
  // 30 frames are half a second, which at speed 6 makes 3 units to the left.
  EXPECT_NEAR(intro->gameObject().position().x, -3.0f, 1e-3f);
}

TEST_F(GroundTest, ANewLevelSpeedIsTakenUpFromTheNextFrame) {
  AddRun();
  AddSetting(6.0f);
  auto m = AddGroundObject({0.0f, 0.0f});
  // The object takes up speed 6 in this first frame, so the change below meets a value already in
  // use.
  Frames(1);
  setting->SetSpeed(12.0f);
  float x0 = m->gameObject().position().x;
  Frames(1);
  float x1 = m->gameObject().position().x;
  Frames(1);
  float x2 = m->gameObject().position().x;
  EXPECT_NEAR(x0 - x1, 6.0f * kFrame, 1e-5f) << "the frame of the change still moves at the old speed";
  EXPECT_NEAR(x1 - x2, 12.0f * kFrame, 1e-5f);
}

TEST_F(GroundTest, GroundedObjectsStandOnTheFarthestFloorBelowThem) {
  // The speed of 0 keeps the objects from sliding sideways, so that just their height changes.
  AddRun();
  AddSetting(0.0f);
  AddBox("Upper Floor", "Floor", {0.0f, -0.5f}, {4.0f, 1.0f});   // top at 0
  AddBox("Lower Floor", "Floor", {0.0f, -2.5f}, {4.0f, 1.0f});   // top at -2
  AddBox("Crate", "Untagged", {0.0f, -4.0f}, {4.0f, 1.0f});
  auto onFloor = AddGroundObject({0.5f, 3.0f});
  onFloor->grounded = true;
  onFloor->yOffset = 0.5f;
  // The floors reach from x = -2 to 2, so at x = 8 there is none below.
  auto noFloor = AddGroundObject({8.0f, 3.0f});
  noFloor->grounded = true;
  Frames(1);
  // The lower floor wins over the nearer one: its top at -2 plus the yOffset of 0.5 gives -1.5.
  // The crate lies deeper still, with its top at -3.5, but lacks the Floor tag and does not count.
  EXPECT_FLOAT_EQ(onFloor->floorPosY, -1.5f);
  EXPECT_NEAR(onFloor->gameObject().position().y, -1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(noFloor->gameObject().position().y, 3.0f) << "nothing below: it stays where it is";
  EXPECT_FLOAT_EQ(noFloor->CheckGround(), 3.0f);
}

TEST_F(GroundTest, LeavingThePlayAreaRemovesTheObject) {
  // The play area is the trigger box on the game manager's own object, here from x = -5 to 5. The
  // level run is added to the same object, so AddRun is not used.
  ObjectRef area = AddBox("Game Manager", "Game Manager", {0.0f, 0.0f}, {10.0f, 10.0f}, true);
  area->AddComponent<GameManager>()->SetEnabled(false);
  AddBox("Other Area", "Untagged", {-3.0f, 0.0f}, {1.0f, 10.0f}, true);
  AddSetting(6.0f);
  auto m = AddGroundObject({3.0f, 0.0f});
  m->gameObject().AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  // Kept as a handle to the object, because the component goes when the object does.
  ObjectRef prop = m->object();
  // From 3 at speed 6 the object is at -3 after one second, in the middle of the other area. Half
  // a second later it would be at -6 with its right edge at -5.75, past the play area's edge at
  // -5.
  Seconds(1.0f);
  ASSERT_TRUE(prop) << "crossing another area keeps it";
  Seconds(0.5f);
  EXPECT_FALSE(prop) << "gone once wholly outside the play area, well before the x limit";
}

TEST_F(GroundTest, ForegroundPiecesSlideAtTheGroundsCurrentSpeedUntilTheGameOver) {
  AddRun();
  ObjectRef ground = world.CreateObject("Foreground");
  ground->SetTag("Runspace");
  auto layer = ground->AddComponent<BG_Scroller>();
  layer->SetSpeed(6.0f);
  ObjectRef piece = world.CreateObject("Piece");
  piece->SetTag("Foreground");
  piece->SetPosition({10.0f, -3.1f});
  piece->AddComponent<ForegroundObject>();
  Seconds(1.0f);
  EXPECT_NEAR(piece->position().x, 4.0f, 1e-3f);
  layer->Restart(1.0f);  // the ground speeds up from standstill: the piece with it
  // The speed climbs from 0 to 6 over this second, 3 on average, so the piece covers about 3
  // units. The wider tolerance allows for the climb being taken in frame steps.
  Seconds(1.0f);
  EXPECT_NEAR(piece->position().x, 4.0f - 3.0f, 0.15f);
  // The ground started at 0 and the piece at 10, so equal distances mean that the piece reads the
  // ground's speed each frame and not a copy from its start.
  EXPECT_NEAR(ground->localPosition().x, piece->position().x - 10.0f, 1e-3f) << "in step with the ground";
  run->gameOver = true;
  float x = piece->position().x;
  Seconds(0.5f);
  // Compared exactly, since after the game over the piece must not move at all.
  EXPECT_EQ(piece->position().x, x);
}

class SurfaceTest : public GroundTest {
 protected:
  void SetUp() override {
    ObjectRef p = world.CreateObject("Player");
    p->SetTag("Player");
    player = p->AddComponent<FakePlayer>();
    ObjectRef s = world.CreateObject("Run Surface");
    // The box is 3 wide and 1 high, so it covers x from -6.5 to -3.5 and its top lies at -3.1, the
    // height the falling test counts from.
    s->SetPosition({-5.0f, -3.6f});
    shape = s->AddComponent<BoxCollider2D>();
    shape->SetSize({3.0f, 1.0f});
    surface = s->AddComponent<RunSurface>();
  }
  ObjectRef AddFaller(const char* tag, Vec2 at) {
    ObjectRef o = AddBox("Faller", tag, at, {0.5f, 0.5f});
    o->AddComponent<Rigidbody2D>();
    return o;
  }

  Ref<FakePlayer> player;
  Ref<BoxCollider2D> shape;
  Ref<RunSurface> surface;
};

TEST_F(SurfaceTest, StaysPutAndLetsTheBallDropThrough) {
  // The surface needs this frame to take note of its place; it returns there when it is moved
  // afterwards.
  Frames(1);
  surface->gameObject().SetPosition({0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(surface->gameObject().position(), (Vec2{-5.0f, -3.6f}));
  player->ballMode = true;
  Frames(1);
  // Switching the whole collider off lets the ball through, and it must come back on when ball
  // mode ends or nothing could stand there again.
  EXPECT_FALSE(shape->enabled());
  player->ballMode = false;
  Frames(1);
  EXPECT_TRUE(shape->enabled());
}

TEST_F(SurfaceTest, OnlyThePlayerStandsOnIt) {
  // Both boxes start above the surface and within its width, with their undersides at -2.75 and
  // the top at -3.1, so the tag alone decides which one is held.
  ObjectRef hero = AddFaller("Player", {-5.5f, -2.5f});
  ObjectRef other = AddFaller("Untagged", {-4.5f, -2.5f});
  Seconds(1.5f);
  auto& physics = PhysicsWorld::Get(world);
  // The surface ignores single pairs of colliders. Its own collider stays on, which is why it can
  // hold the player while the other box falls through.
  EXPECT_TRUE(physics.IsCollisionIgnored(shape, other->GetComponent<Collider2D>()));
  EXPECT_FALSE(physics.IsCollisionIgnored(shape, hero->GetComponent<Collider2D>()));
  EXPECT_NEAR(hero->position().y, -3.1f + 0.25f, 0.05f) << "the player rests on top";
  EXPECT_LT(other->position().y, -4.0f) << "anything else falls through";
}

TEST_F(GroundTest, RunDustFollowsItsObjectAfterItMovedThisFrame) {
  // The dust is made first, so its object moves after it in the frame's calls.
  ObjectRef dust = world.CreateObject("Dust");
  dust->SetPosition({0.0f, -3.0f});
  auto follow = dust->AddComponent<RunParticles>();
  follow->offsetX = -0.6f;
  // Moves a fixed step each frame whatever the frame's length, so the expected position follows
  // from the number of frames.
  struct Runner : Component {
    void Update() override { gameObject().Translate({1.0f, 0.5f}); }
  };
  ObjectRef hero = world.CreateObject("Hero");
  hero->AddComponent<Runner>();
  follow->followObject = hero;
  Frames(2);
  // After two frames the hero is at x = 2, and the offset gives 1.4. Dust that copied the place
  // before the hero's move would be a frame behind, at 0.4.
  EXPECT_FLOAT_EQ(dust->position().x, 2.0f - 0.6f);
  // The dust follows in x only: the hero has risen by 1 in the two frames, and the dust keeps its
  // own height.
  EXPECT_FLOAT_EQ(dust->position().y, -3.0f);
  world.Destroy(hero);
  Frames(2);  // the followed object gone: it stays where it is
  EXPECT_FLOAT_EQ(dust->position().x, 1.4f);
}

}  // namespace
}  // namespace zz::test
