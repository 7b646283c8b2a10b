// The small pieces story scenes use in the hub: the walk to the vault, the pointers to a location
// button and the opening of the shop.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "game/frontend/check_it_out.h"
#include "game/frontend/location_pointer.h"
#include "game/frontend/open_shop.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/world/floor.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

using StoryHookTest = WorldFixture;

// Runs the scene once and reads it back afterwards: the recording options keep the sounds and
// fades asked for, so the test can count them. The four seconds have to cover both the walk and
// the half-second wait, because the last check expects the scene object to have switched itself
// off.
TEST_F(StoryHookTest, CheckItOutWalksToTheVaultAndShowsSushiVavOnArrival) {
  ObjectRef opt = world.CreateObject("Options");
  opt->SetTag("Options Manager");
  auto options = opt->AddComponent<RecordingOptions>();
  ObjectRef f = world.CreateObject("Floor");
  auto floor = f->AddComponent<Floor>();
  floor->topY = 0.0f;
  floor->bottomY = -2.0f;
  floor->moveSpeed = 10.0f;
  ObjectRef zo = world.CreateObject("Zadoziz");
  zo->SetPosition({-7.5f, 1.5f});
  auto z = zo->AddComponent<VazuzIroZazez>();
  z->floor = floor;
  z->floorSurface = 1.5f;
  z->speed = 40.0f;
  Seconds(1.0f);
  ObjectRef scene = world.CreateObject("Check It Out");
  // The object stays inactive while its fields are wired and is switched on last, so the walk
  // never runs a frame without its floor, figure or door.
  scene->SetActive(false);
  auto walk = scene->AddComponent<CheckItOut>();
  walk->zadoziz = z;
  walk->floor = floor;
  walk->song = 6;
  walk->waitTime = 0.5f;
  walk->sushiVav = world.CreateObject("Sushi Vav");
  walk->sushiVav->SetActive(false);
  walk->door = world.CreateObject("Door");
  walk->door->AddComponent<Animator>();
  z->checkItOut = walk;
  scene->SetActive(true);
  Frames(1);
  EXPECT_EQ(options->Count(CheckItOut::kArriveSound), 1);
  // This check has to stop the test when it fails, since back() on an empty vector is undefined.
  ASSERT_FALSE(options->fades.empty());
  EXPECT_EQ(options->fades.back().track, 6);
  EXPECT_TRUE(z->GetIsMoving());
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(zo->position().x, CheckItOut::kVaultX);
  EXPECT_TRUE(walk->destinationReached);
  EXPECT_TRUE(walk->sushiVav->activeSelf());
  EXPECT_EQ(options->Count(CheckItOut::kShowSound), 1);
  EXPECT_FALSE(z->active);  // the story keeps his controls
  EXPECT_FALSE(scene->activeSelf());  // gone after its wait
}

// Both buttons start hidden, so finding them active after one frame proves that the pointers
// switched them on. The two ways of leaving differ: a click on the dojo button hides the arrow
// under its pointer, while MoveToShop switches off the shop pointer's own object.
TEST_F(StoryHookTest, PointersShowTheirButtonAndGoWhenItIsPressed) {
  auto dojo = world.CreateObject("Dojo")->AddComponent<Button>();
  auto shop = world.CreateObject("Shop")->AddComponent<Button>();
  dojo->gameObject().SetActive(false);
  shop->gameObject().SetActive(false);
  ObjectRef close = world.CreateObject("Close");
  ObjectRef a = world.CreateObject("Go To Dojo");
  ObjectRef arrowA = world.CreateObject("Pointer", a);
  a->AddComponent<GoToDoughjo>()->dojoButton = dojo;
  ObjectRef b = world.CreateObject("Go To Shop");
  ObjectRef arrowB = world.CreateObject("Pointer", b);
  auto toShop = b->AddComponent<GoToShop>();
  toShop->shopButton = shop;
  toShop->closeButtons = {close};
  Frames(1);
  EXPECT_TRUE(dojo->gameObject().activeSelf());
  EXPECT_TRUE(shop->gameObject().activeSelf());
  EXPECT_FALSE(close->activeSelf());
  dojo->onClick.Invoke();
  EXPECT_FALSE(arrowA->activeSelf());
  // Pressing one location's button must not end the other pointer, so the shop arrow is still up
  // here.
  EXPECT_TRUE(arrowB->activeSelf());
  toShop->MoveToShop();
  EXPECT_FALSE(b->activeSelf());
}

// The counter starts hidden and the button disabled, so the checks after the first frame pass only
// if OpenShop changed them. The click goes through the button's own onClick, which shows that the
// opener is listening to it by then.
TEST_F(StoryHookTest, OpenShopShowsTheRoomAndLeavesOnceTheShopOpens) {
  ObjectRef counter = world.CreateObject("Counter");
  counter->SetActive(false);
  auto shop = world.CreateObject("Shop Zoom In")->AddComponent<Button>();
  shop->interactable = false;
  ObjectRef o = world.CreateObject("Open Shop");
  auto opener = o->AddComponent<OpenShop>();
  opener->roomObjects = {counter};
  opener->shop = shop;
  Frames(1);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_TRUE(shop->interactable);
  shop->onClick.Invoke();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace zz::test
