// Motion and scale: Hover, ExpandShrink, ScaleOverTime, Rotate, StayUprightImage, MoveToPos, RandStartAnim.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/expand_shrink.h"
#include "game/effects/hover.h"
#include "game/effects/move_to_pos.h"
#include "game/effects/rand_start_anim.h"
#include "game/effects/rotate.h"
#include "game/effects/scale_over_time.h"
#include "game/effects/stay_upright_image.h"
#include "test_effects_world.h"

namespace zz::test {
namespace {

// ---- Hover -------------------------------------------------------------------------------------

class HoverTest : public EffectsTest {
 protected:
  // tune runs after change is set to 1.0 and may override it. Tests store the result in hover
  // before calling At, which reads that field.
  template <class F>
  Ref<Hover> MakeHover(F&& tune) {
    ObjectRef o = Make("Bobber", [&](GameObject& g) {
      g.SetLocalPosition({3, 5});
      auto h = g.AddComponent<Hover>();
      h->change = 1.0f;
      tune(*h);
    });
    return o->GetComponent<Hover>();
  }
  Vec2 At() const { return hover->gameObject().localPosition(); }
  Ref<Hover> hover;
};

// The checked heights fit 5 + cos(pi * t) with t starting at 0.5: at the start the cosine is 0 and
// y is 5, after 0.5 s it is -1 and y is 4, after 1.5 s it is 1 and y is 6.
TEST_F(HoverTest, StartsMidSwingAndReachesBothEnds) {
  hover = MakeHover([](Hover&) {});
  Frames(1);
  EXPECT_TRUE(VecNear(At(), {3, 5}));
  Seconds(0.5f);
  EXPECT_TRUE(VecNear(At(), {3, 4}));
  Seconds(1.0f);
  EXPECT_TRUE(VecNear(At(), {3, 6}));
}

TEST_F(HoverTest, HorizontalSwingsAlongXAtItsTimeFactor) {
  hover = MakeHover([](Hover& h) {
    h.horizontal = true;
    h.timeFactor = 2.0f;
  });
  Frames(1);
  // Factor 2 halves the time to the low end, 0.25 s instead of 0.5; x goes from 3 to 2 while y
  // stays 5.
  Seconds(0.25f);
  EXPECT_TRUE(VecNear(At(), {2, 5}));
}

// Time value 0 puts the object at the top of its swing, y 5 + 1 = 6, where the default start would
// give 5.
TEST_F(HoverTest, SetStartKeepsTheStartingTime) {
  hover = MakeHover([](Hover& h) {
    h.setStart = true;
    h.timeValue = 0.0f;
  });
  Frames(1);
  EXPECT_TRUE(VecNear(At(), {3, 6}));
}

struct HoverResetCase {
  const char* name;
  bool doesntReset;
  Vec2 rest;
};

class HoverReset : public HoverTest, public ::testing::WithParamInterface<HoverResetCase> {};

TEST_P(HoverReset, ReshownItSwingsAroundTheRightRestPosition) {
  const HoverResetCase& c = GetParam();
  hover = MakeHover([&](Hover& h) { h.doesntReset = c.doesntReset; });
  Seconds(0.3f);
  GameObject& o = hover->gameObject();
  o.SetActive(false);
  // Moved while hidden: the resetting mode takes 10, 10 as its new centre, the other drops the
  // move and goes back to 3, 5.
  o.SetLocalPosition({10, 10});
  o.SetActive(true);
  EXPECT_TRUE(VecNear(hover->ogPosition, c.rest));
  Frames(1);
  EXPECT_TRUE(VecNear(At(), c.rest)) << "mid-swing again";
}

INSTANTIATE_TEST_SUITE_P(Modes, HoverReset,
                         ::testing::Values(HoverResetCase{"TakesThePositionAgain", false, {10, 10}},
                                           HoverResetCase{"DoesntReset", true, {3, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ExpandShrink ------------------------------------------------------------------------------

TEST_F(EffectsTest, ExpandShrinkPopsInAfterItsDelayShrinksOnRequestAndStartsOverWhenShown) {
  ObjectRef o = Make("Pop", [](GameObject& g) {
    // Set before ExpandShrink is added, since the component records it as ogScale and brings the
    // object to 0 before a frame runs.
    g.SetLocalScale({2, 2});
    auto e = g.AddComponent<ExpandShrink>();
    e->delayTime = 0.25f;
    e->speed = 4.0f;
  });
  auto e = o->GetComponent<ExpandShrink>();
  EXPECT_TRUE(VecNear(e->ogScale, {2, 2}));
  EXPECT_TRUE(VecNear(o->localScale(), {0, 0}));
  Seconds(0.2f);
  EXPECT_TRUE(VecNear(o->localScale(), {0, 0})) << "still waiting";
  // The scale vector 2, 2 is about 2.83 long. At 4 per second it grows in about 0.71 s after the
  // 0.25 s delay, so it is done near 0.96 s; this check is at 1.1 s.
  Seconds(0.9f);
  EXPECT_TRUE(VecNear(o->localScale(), {2, 2})) << "lands on its own scale";
  e->expand = false;
  // 0.25 s at speed 4 takes 1.0 off the vector's length, from 2.83 to 1.83.
  Seconds(0.25f);
  EXPECT_NEAR(o->localScale().Length(), 2.0f * std::sqrt(2.0f) - 1.0f, 0.1f) << "speed is per second";
  Seconds(1.0f);
  EXPECT_TRUE(VecNear(o->localScale(), {0, 0}));
  o->SetActive(false);
  // A scale given while hidden is overwritten when the object is shown, and expand and the delay
  // start over with it.
  o->SetLocalScale({1, 1});
  o->SetActive(true);
  EXPECT_TRUE(e->expand);
  EXPECT_EQ(e->delayCounter, 0.0f);
  EXPECT_TRUE(VecNear(o->localScale(), {0, 0}));
}

// ---- ScaleOverTime -----------------------------------------------------------------------------

TEST_F(EffectsTest, ScaleOverTimeRunsInRealTimeThenShowsTheNextObjectAndStops) {
  ObjectRef next = world.CreateObject("Next");
  next->SetActive(false);
  ObjectRef o = Make("Grow", [&](GameObject& g) {
    auto s = g.AddComponent<ScaleOverTime>();
    s->ogScale = {1, 1};
    s->targetScale = {3, 1};
    s->scaleTime = 0.5f;
    s->activateObject = next;
  });
  world.time().SetTimeScale(0.0f);
  // Half of scaleTime in real time, though scaled time stands still: x is half way from 1 to 3.
  Seconds(0.25f);
  EXPECT_TRUE(VecNear(o->localScale(), {2, 1}, 0.01f));
  EXPECT_FALSE(next->activeSelf());
  Seconds(0.3f);
  EXPECT_TRUE(VecNear(o->localScale(), {3, 1}));
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(o->GetComponent<ScaleOverTime>()->enabled());
}

// With no scaleTime and no activateObject set, one frame is enough to reach the target and disable
// the component.
TEST_F(EffectsTest, ScaleOverTimeWithoutTimeOrObjectEndsAtOnce) {
  ObjectRef o = Make("Grow", [](GameObject& g) { g.AddComponent<ScaleOverTime>()->targetScale = {2, 2}; });
  Frames(1);
  EXPECT_TRUE(VecNear(o->localScale(), {2, 2}));
  EXPECT_FALSE(o->GetComponent<ScaleOverTime>()->enabled());
}

// ---- Rotate and StayUprightImage ---------------------------------------------------------------

TEST_F(EffectsTest, RotateTurnsByScaledTimeAndAnUprightChildStaysLevel) {
  ObjectRef wheel = world.CreateObject("Wheel");
  ObjectRef label = Make("Label", [](GameObject& g) { g.AddComponent<StayUprightImage>(); }, wheel);
  // The spinner's frame call comes after the child's, so only a late correction keeps it level.
  wheel->AddComponent<Rotate>()->rotationSpeed = 90.0f;
  world.time().SetTimeScale(0.5f);
  Seconds(1.0f);
  // 90 degrees per second at time scale 0.5 for 1 s is 45. The label's rotation() counts the
  // parent's turn, so 0 means the child has cancelled it.
  EXPECT_NEAR(wheel->localRotation(), 45.0f, 0.01f);
  EXPECT_NEAR(label->rotation(), 0.0f, 1e-3f);
}

// ---- MoveToPos ---------------------------------------------------------------------------------

struct MoveCase {
  const char* name;
  bool backUp;
  bool reverse;
  Vec2 end;
};

class MoveToPosMode : public EffectsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToPosMode, HeadsForTheTargetOfItsModeAtItsSpeed) {
  const MoveCase& c = GetParam();
  ObjectRef o = Make("Mover", [](GameObject& g) {
    auto m = g.AddComponent<MoveToPos>();
    m->targetLocalPos = {10, 0};
    m->backupPosOffset = {0, 5};
    m->moveSpeed = 10.0f;
  });
  auto m = o->GetComponent<MoveToPos>();
  // Both backup points are already set on creation: start 0, 0 and target 10, 0, with the offset
  // 0, 5 added.
  EXPECT_TRUE(VecNear(m->ogBackupPos, {0, 5}));
  EXPECT_TRUE(VecNear(m->targetBackupPos, {10, 5}));
  // Moved after the start was recorded, so Reverse still heads for 0, 0. The nearest end is 4
  // units off, so 0.1 s at speed 10 covers a full 1.0 in all modes; the longest way, to 10, 5, is
  // about 6.4 units and fits in the 2.0 s.
  o->SetLocalPosition({6, 0});
  m->ToggleBackup(c.backUp);
  if (c.reverse) m->Reverse();
  Seconds(0.1f);
  EXPECT_NEAR(Vec2::Distance(o->localPosition(), {6, 0}), 1.0f, 0.02f);
  Seconds(2.0f);
  EXPECT_EQ(o->localPosition(), c.end) << "lands exactly";
}

// With both set, the end is the target's backup point 10, 5 and not the start's, 0, 5.
INSTANTIATE_TEST_SUITE_P(Modes, MoveToPosMode,
                         ::testing::Values(MoveCase{"Target", false, false, {10, 0}},
                                           MoveCase{"BackUp", true, false, {10, 5}},
                                           MoveCase{"Reverse", false, true, {0, 0}},
                                           MoveCase{"BackUpWinsOverReverse", true, true, {10, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

class MoveToPosTest : public EffectsTest {
 protected:
  // Ten units at speed 10 make an untuned trip from the origin last 1.0 s, which the checks at 0.9
  // s and 1.1 s rely on. tune runs last, so it can replace these values.
  template <class F>
  Ref<MoveToPos> MakeMover(F&& tune) {
    ObjectRef o = Make("Mover", [&](GameObject& g) {
      auto m = g.AddComponent<MoveToPos>();
      m->targetLocalPos = {10, 0};
      m->moveSpeed = 10.0f;
      tune(g, *m);
    });
    return o->GetComponent<MoveToPos>();
  }
};

TEST_F(MoveToPosTest, DisableOnEndHidesItOnArrivalOnly) {
  auto m = MakeMover([](GameObject&, MoveToPos& mv) { mv.disableOnEnd = true; });
  GameObject& o = m->gameObject();
  Seconds(0.9f);
  EXPECT_TRUE(o.activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(o.localPosition(), (Vec2{10, 0}));
}

TEST_F(MoveToPosTest, AnchoredMovesTheAnchoredPositionAndArrivesByIt) {
  auto m = MakeMover([](GameObject& g, MoveToPos& mv) {
    g.AddComponent<RectTransform>()->SetAnchoredPosition({0, 3});
    // This local position stays far from the target, so the object hiding at the end shows that
    // arrival is judged by the anchored position.
    g.SetLocalPosition({-50, -50});
    mv.anchored = true;
    mv.disableOnEnd = true;
    mv.targetLocalPos = {10, 3};
  });
  GameObject& o = m->gameObject();
  auto rt = o.GetComponent<RectTransform>();
  EXPECT_TRUE(VecNear(m->ogLocalPos, {0, 3}));
  Seconds(0.5f);
  EXPECT_TRUE(VecNear(rt->anchoredPosition(), {5, 3}, 0.02f));
  EXPECT_TRUE(VecNear(o.localPosition(), {-50, -50})) << "the layout owns the local position";
  Seconds(0.6f);
  EXPECT_FALSE(o.activeSelf());
}

struct ResetCase {
  const char* name;
  bool anchored;
  bool backUp;
  // Expected positions after the return. The anchored mode leaves the local position alone, and
  // the other modes leave the anchored one alone.
  Vec2 local;
  Vec2 anchoredAt;
};

class MoveToPosReset : public MoveToPosTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(MoveToPosReset, ReshownWithResetPosItStartsFromHome) {
  const ResetCase& c = GetParam();
  auto m = MakeMover([&](GameObject& g, MoveToPos& mv) {
    g.SetLocalPosition({1, 1});
    g.AddComponent<RectTransform>()->SetAnchoredPosition({2, 2});
    mv.resetPos = true;
    mv.anchored = c.anchored;
    mv.backupPosOffset = {0, 5};
  });
  Seconds(0.5f);
  // Switched before the hide and show, because the mode in force then decides the home: 1, 1
  // normally, 1, 6 with the backup offset.
  m->ToggleBackup(c.backUp);
  GameObject& o = m->gameObject();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_TRUE(VecNear(o.localPosition(), c.local));
  EXPECT_TRUE(VecNear(o.GetComponent<RectTransform>()->anchoredPosition(), c.anchoredAt));
}

INSTANTIATE_TEST_SUITE_P(Modes, MoveToPosReset,
                         ::testing::Values(ResetCase{"Home", false, false, {1, 1}, {2, 2}},
                                           ResetCase{"BackupHome", false, true, {1, 6}, {2, 2}},
                                           ResetCase{"AnchoredHome", true, false, {1, 1}, {2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveToPosTest, SetTargetLocalPosRedirectsIt) {
  auto m = MakeMover([](GameObject&, MoveToPos&) {});
  // Replaces the target 10, 0. The new one is 4 units away, about 0.4 s of travel.
  m->SetTargetLocalPos(0, -4);
  Seconds(1.0f);
  EXPECT_EQ(m->gameObject().localPosition(), (Vec2{0, -4}));
}

// ---- RandStartAnim -----------------------------------------------------------------------------

AnimationSet SparkleSet() {
  // Two states, so the check on CurrentState can tell a start in Item Sparkle from one in Idle.
  AnimationSet set;
  set.name = "item";
  set.AddState("Idle", {"a", "b"});
  set.AddState("Item Sparkle", {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}, 8.0f);
  return set;
}

TEST_F(EffectsTest, RandStartAnimStartsTheSparkleAtARandomPointOfItsLoop) {
  auto make = [&](const char* name) {
    return Make(name, [](GameObject& g) {
      g.AddComponent<Sprite>();
      g.AddComponent<Animator>()->SetSet(SparkleSet());
      g.AddComponent<RandStartAnim>();
    });
  };
  ObjectRef a = make("Ring");
  ObjectRef b = make("Crown");
  // Both items exist before this single frame and have played equally long, so a difference in
  // normalized time comes from their random starting points.
  Frames(1);
  auto animA = a->GetComponent<Animator>();
  auto animB = b->GetComponent<Animator>();
  EXPECT_EQ(animA->CurrentState(), "Item Sparkle");
  EXPECT_TRUE(a->GetComponent<RandStartAnim>()->anim == animA);
  EXPECT_GE(animA->NormalizedTime(), 0.0f);
  EXPECT_LE(animA->NormalizedTime(), 1.0f);
  EXPECT_NE(animA->NormalizedTime(), animB->NormalizedTime()) << "items twinkle out of step";
}

// With no Animator on the object, anim stays empty and the frames must run without it.
TEST_F(EffectsTest, RandStartAnimWithoutAnimatorDoesNothing) {
  ObjectRef o = Make("Plain", [](GameObject& g) { g.AddComponent<RandStartAnim>(); });
  Frames(2);
  EXPECT_FALSE(o->GetComponent<RandStartAnim>()->anim);
}

}  // namespace
}  // namespace zz::test
