// The small shared pieces: the enemy card that slides in and out, the hit picture that hides after
// its animation, and the training dummy that takes kunai and never dies.
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/damage_animation.h"
#include "game/enemies/dummy.h"
#include "game/enemies/enemy_info.h"
#include "game/player/kunai.h"
#include "scenes/run_stakes.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Each test builds one small object in the fixture's world, steps simulated time with Frames or
// Seconds, and then reads the component's public fields or the object's active flag. Time adds up
// within a test, so a check depends on every step above it. The dummy test hands contacts straight
// to OnTriggerEnter, so no collider has to move or overlap.
class CardFixture : public WorldFixture {};

TEST_F(CardFixture, AnEnemyCardWaitsSlidesInStaysAndLeaves) {
  Ref<EnemyInfo> card;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Card");
    o->AddComponent<RectTransform>()->SetAnchoredPosition({-600.0f, 0.0f});
    card = o->AddComponent<EnemyInfo>();
    card->targetPos = {0.0f, 0.0f};
    // The 600 units take 0.5 s at this speed, so the card arrives near 1.0 s, leaves near 2.0 s
    // and is back near 2.5 s. The checks below fall at 0.45, 1.05, 1.95, 2.65 and 3.15 s.
    card->moveSpeed = 1200.0f;
    card->delayTime = 0.5f;
    card->stayTime = 1.0f;
  });
  auto x = [&] { return card->gameObject().GetComponent<RectTransform>()->anchoredPosition().x; };
  Seconds(0.45f);
  EXPECT_EQ(x(), -600.0f) << "it waits first";
  Seconds(0.6f);
  EXPECT_EQ(x(), 0.0f);
  // The flag is already set while the card rests at its target, so it does not mean that the card
  // is moving away.
  EXPECT_TRUE(card->exitting);
  Seconds(0.9f);
  EXPECT_EQ(x(), 0.0f) << "it stays";
  Seconds(0.7f);
  EXPECT_LT(x(), 0.0f);
  Seconds(0.5f);
  EXPECT_FALSE(card->gameObject().activeSelf()) << "back where it started, hidden";
}

TEST_F(CardFixture, AHitPictureHidesOnceItsStateHasPlayed) {
  Ref<DamageAnimation> hit;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Hit");
    o->AddComponent<Sprite>();
    o->AddComponent<Animator>()->SetSet("effects/smoke");  // one state, five frames at 14 a second
    hit = o->AddComponent<DamageAnimation>();
  });
  Frames(1);
  EXPECT_NEAR(hit->animTime, 5.0f / 14.0f, 0.01f);
  // Five frames at 14 a second last about 0.357 s: 0.3 s falls short of that and the next 0.1 s
  // passes it.
  Seconds(0.3f);
  EXPECT_TRUE(hit->gameObject().activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(hit->gameObject().activeSelf());
}

TEST_F(CardFixture, TheDummySpendsEveryKunaiAndNeverDies) {
  ObjectRef dummy;
  Ref<RecordingOptions> options;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Options");
    o->SetTag("Options Manager");
    options = o->AddComponent<RecordingOptions>();
    dummy = world.Spawn(DummyTemplate());
  });
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    ObjectRef k = world.CreateObject("Kunai");
    k->SetTag("Kunai");
    auto kunai = k->AddComponent<Kunai>();
    dummy->GetComponent<Dummy>()->OnTriggerEnter(Contact{k, {}, k, {}, {}});
    EXPECT_TRUE(kunai->hitSomething);
    Frames(1);
  }
  EXPECT_TRUE(dummy);
  EXPECT_EQ(options->Count(Dummy::kHitSound), 3);
  EXPECT_TRUE(dummy->GetComponent<Animator>()->IsPlaying("Dummy"));
}

}  // namespace
}  // namespace zz::test
