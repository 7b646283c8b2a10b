// The draw pass: which sprites and particles make it into the frame's draw list, in what order, and
// where their corners land on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

using test::ContentFolder;
using test::TestWorld;

class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    content.Picture("t/square", test::SolidSvg(100, 100, "#FF0000"));
    content.Picture("t/wide", test::SolidSvg(200, 100, "#00FF00"));
    ObjectRef cam = world->CreateObject("camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x102030);
  }

  // A sprite whose colour's red channel names it.
  Ref<Sprite> AddSprite(float name, Vec2 at = {}, int layer = 0, int order = 0, const char* picture = "t/square") {
    ObjectRef o = world->CreateObject("sprite");
    o->SetPosition(at);
    auto s = o->AddComponent<Sprite>();
    s->picture = picture;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    s->color = {name, 1, 1, 1};
    return s;
  }

  const DrawList& Build() {
    rs.BuildDrawList(*world, list);
    return list;
  }

  std::vector<float> Names() {
    std::vector<float> out;
    for (const DrawItem& i : Build().items) out.push_back(i.color.r);
    return out;
  }

  ContentFolder content;
  TestWorld world{content};
  RenderSystem& rs = world->AddSystem<RenderSystem>(*world);
  DrawList list;
};

TEST(DrawListTexts, EachTextGetsBackItsOwnStringBufferFrameAfterFrame) {
  DrawList list;
  const std::string sentence(300, 'x');  // longer than a new text's room
  auto frame = [&] {
    list.Clear();
    list.AddText().text = "0042";
    list.AddText().text = sentence;
    list.AddText().text = "Eat!";
  };
  frame();
  const std::vector<const char*> buffers{list.texts[0].text.data(), list.texts[1].text.data(), list.texts[2].text.data()};
  for (int i = 0; i < 3; ++i) {
    frame();
    for (size_t t = 0; t < buffers.size(); ++t) EXPECT_EQ(list.texts[t].text.data(), buffers[t]) << "frame " << i << ", text " << t;
  }
  // A text shown for the first time comes with room for a sentence.
  list.Clear();
  for (int i = 0; i < 4; ++i) list.AddText();
  EXPECT_GE(list.texts[3].text.capacity(), 200u);
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenCreation) {
  AddSprite(0.1f, {}, 1, 0);
  AddSprite(0.2f, {}, 0, 5);
  AddSprite(0.3f, {}, 0, -1);
  AddSprite(0.4f, {}, 1, 0);  // same layer and order as 0.1: drawn after it
  AddSprite(0.5f, {}, -2, 9);
  AddSprite(0.6f, {}, 0, 5);
  std::vector<float> expected = {0.5f, 0.3f, 0.2f, 0.6f, 0.1f, 0.4f};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(list.worldItems, 6);
  EXPECT_EQ(list.background, Color::Hex(0x102030));
}

TEST_F(DrawListTest, ParticlesSortAmongSpritesByTheirSystemsPlace) {
  AddSprite(0.1f, {}, 0, 0);
  ObjectRef o = world->CreateObject("sparks");
  auto ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startColor = {0.9f, 1, 1, 1};
  ps->startSpeed = 0.0f;
  ps->Emit(2);
  AddSprite(0.2f, {}, 0, 0);
  AddSprite(0.3f, {}, 0, -1);
  std::vector<float> expected = {0.3f, 0.1f, 0.9f, 0.9f, 0.2f};
  std::vector<float> names = Names();
  ASSERT_EQ(names.size(), expected.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_NEAR(names[i], expected[i], 1e-4f) << i;
}

TEST_F(DrawListTest, SkipsWhatIsNotShown) {
  AddSprite(0.1f)->visible = false;
  AddSprite(0.2f)->picture.clear();
  AddSprite(0.3f)->color.a = 0.0f;
  AddSprite(0.4f)->SetEnabled(false);
  AddSprite(0.5f)->gameObject().SetActive(false);
  AddSprite(0.6f, {30.0f, 0.0f});  // far outside the view
  AddSprite(0.7f, {9.9f, 0.0f});   // its edge still shows
  EXPECT_EQ(Names(), std::vector<float>{0.7f});
}

TEST_F(DrawListTest, NoCameraDrawsNoWorld) {
  AddSprite(0.1f);
  world->Destroy(world->Find("camera"));
  world->Frame(1 / 60.0f);
  EXPECT_TRUE(Build().items.empty());
  EXPECT_EQ(list.background, Color::Black());
}

TEST_F(DrawListTest, CornersFollowPositionScaleAndRotation) {
  Ref<Sprite> s = AddSprite(0.1f, {1.0f, -2.0f});
  s->gameObject().SetLocalScale({2.0f, 1.0f});
  s->gameObject().SetLocalRotation(90.0f);
  const DrawItem& item = Build().items.at(0);
  // Picture top-left: local (-0.5, 0.5) -> scaled (-1, 0.5) -> turned (-0.5, -1) -> world (0.5, -3).
  EXPECT_NEAR(item.corners[0].x, 1010.0f, 1e-3f);
  EXPECT_NEAR(item.corners[0].y, 840.0f, 1e-3f);
  // Bottom-right: local (0.5, -0.5) -> (1, -0.5) -> (0.5, 1) -> world (1.5, -1).
  EXPECT_NEAR(item.corners[2].x, 1110.0f, 1e-3f);
  EXPECT_NEAR(item.corners[2].y, 640.0f, 1e-3f);
}

TEST_F(DrawListTest, SizeComesFromThePictureAndPixelsPerUnit) {
  Ref<Sprite> s = AddSprite(0.1f, {}, 0, 0, "t/wide");
  s->pixelsPerUnit = 50.0f;
  const DrawItem& item = Build().items.at(0);
  // 200x100 pixels at 50 per unit: 4 x 2 units, 400 x 200 screen pixels.
  EXPECT_NEAR(item.corners[1].x - item.corners[0].x, 400.0f, 1e-3f);
  EXPECT_NEAR(item.corners[3].y - item.corners[0].y, 200.0f, 1e-3f);
}

TEST_F(DrawListTest, PivotAndFlipsMirrorAboutThePivot) {
  Ref<Sprite> s = AddSprite(0.1f, {0.0f, 0.0f});
  s->pivot = {0.0f, 0.0f};  // object at the picture's lower-left corner
  const DrawItem a = Build().items.at(0);
  EXPECT_NEAR(a.corners[3].x, 960.0f, 1e-3f);
  EXPECT_NEAR(a.corners[3].y, 540.0f, 1e-3f);
  EXPECT_NEAR(a.corners[1].x, 1060.0f, 1e-3f);

  s->flipX = true;
  const DrawItem b = Build().items.at(0);
  // Mirrored about the pivot: the picture now reaches left, its left edge (corner 0) on the right.
  EXPECT_NEAR(b.corners[0].x, 960.0f, 1e-3f);
  EXPECT_NEAR(b.corners[1].x, 860.0f, 1e-3f);

  s->flipX = false;
  s->flipY = true;
  const DrawItem c = Build().items.at(0);
  // Hangs down from the pivot: the picture's top edge (corner 0) is now the lower one on screen.
  EXPECT_NEAR(c.corners[0].y, 640.0f, 1e-3f);
  EXPECT_NEAR(c.corners[3].y, 540.0f, 1e-3f);
}

TEST_F(DrawListTest, DrawPoseHookOverridesTheObjectPose) {
  Ref<Sprite> s = AddSprite(0.1f, {0.0f, 0.0f});
  ObjectRef body = s->object();
  rs.drawPose = [body](const GameObject& o, Pose& pose) {
    if (!(o.self() == body)) return false;
    pose.position = {2.0f, 1.0f};
    return true;
  };
  const DrawItem& item = Build().items.at(0);
  EXPECT_NEAR((item.corners[0].x + item.corners[2].x) * 0.5f, 1160.0f, 1e-3f);
  EXPECT_NEAR((item.corners[0].y + item.corners[2].y) * 0.5f, 440.0f, 1e-3f);
}

TEST_F(DrawListTest, WhiteMaterialIsMarked) {
  AddSprite(0.1f)->material = SpriteMaterial::White;
  AddSprite(0.2f);
  Build();
  EXPECT_TRUE(list.items.at(0).white);
  EXPECT_FALSE(list.items.at(1).white);
}

}  // namespace
}  // namespace zz
