// The hub: one panel at a time, the camera's locations and moves, the character's walks and jumps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/frontend/start_camera.h"
#include "game/frontend/start_menu.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/effects/fade_away.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "engine/physics/box_collider2d.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/player/touch_pad.h"
#include "game/run/preference_keys.h"
#include "game/world/floor.h"
#include "scenes/touch_controls.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Builds a hub by hand and checks its menu, camera and character through their public members.
// HubTest supplies the menu with its panels, dialogue and location buttons, plus an options object
// that records sounds and music fades so tests can count them. MakeCamera adds a camera for the
// tests that need one. HubCharacterTest puts a floor and the character on top of that, and two
// further fixtures add touch controls or the treadmill, outfits and pet. Each layer's constructor
// runs after its base's and lets time pass at its end, so the test bodies start from a settled
// scene.
class HubTest : public WorldFixture {
 protected:
  HubTest() {
    ObjectRef root = world.CreateObject("Start Menu");
    menu = root->AddComponent<StartMenu>();
    // Walks over the addresses of the menu's own members, so assigning through p fills the menu
    // directly. All panels start closed.
    for (ObjectRef* p : {&menu->levelSelection, &menu->creditsMenu, &menu->donutShopMenu, &menu->inventoryMenu,
                         &menu->achievementsList}) {
      *p = world.CreateObject("Panel");
      (*p)->SetActive(false);
    }
    dialogue = world.CreateObject("Dialogue");
    dialogue->SetActive(false);
    menu->dialogues = {dialogue};
    menu->locationButtons = world.CreateObject("Locations");
    menu->locationButtons->SetActive(false);
    auto mark = [&](const char* name) {
      auto b = world.CreateObject(name, menu->locationButtons)->AddComponent<Button>();
      world.CreateObject("Label", b->object())->AddComponent<UiText>();
      return b;
    };
    menu->shopLocation = mark("Shop");
    menu->dojoLocation = mark("Dojo");
    menu->vaultLocation = mark("Vault");
    ObjectRef optionsObject = world.CreateObject("Options");
    optionsObject->SetTag("Options Manager");
    options = optionsObject->AddComponent<RecordingOptions>();
    // Runs last, so the menu sees its first frame with panels, buttons and the tagged options
    // object all in place.
    Frames(1);
  }

  Ref<StartCamera> MakeCamera() {
    ObjectRef o = world.CreateObject("Main Camera");
    o->AddComponent<Camera>();
    auto cam = o->AddComponent<StartCamera>();
    cam->startMenu = menu;
    cam->shop = {5.4f, {-34.0f, 0.0f}, 20.0f};
    cam->shopZoom = {3.4f, {-33.0f, 0.5f}, 14.0f};
    cam->dojo = {5.4f, {-7.5f, 0.0f}, 21.0f};
    cam->vault = {5.2f, {29.0f, 0.0f}, 22.0f};
    cam->dividerZoom = {3.5f, {-13.0f, 0.0f}, 15.0f};
    cam->desktopZoom = {3.6f, {23.5f, 0.2f}, 16.0f};
    // Both bounds enclose the spots above: positions run from -34 to 29 and zooms from 3.4 to 5.4.
    // No spot is cut off, and only a deliberately distant target meets a bound.
    cam->positionBounds = {-40.0f, 36.0f};
    cam->scaleBounds = {3.4f, 5.4f};
    Frames(1);
    return cam;
  }

  Ref<StartMenu> menu;
  ObjectRef dialogue;
  Ref<RecordingOptions> options;
};

TEST_F(HubTest, OnlyOnePanelOpensAtATimeAndNoneWhileADialogueShows) {
  using Toggle = void (*)(StartMenu&);
  struct Panel {
    const char* name;
    // A pointer to member lets one table both name the panel and read its object from the menu
    // when comparing.
    ObjectRef StartMenu::*object;
    Toggle toggle;
  };
  const Panel panels[] = {
      {"level selection", &StartMenu::levelSelection, [](StartMenu& s) { s.ToggleLevelSelection(); }},
      {"shop", &StartMenu::donutShopMenu, [](StartMenu& s) { s.ToggleDonutShopMenu(); }},
      {"inventory", &StartMenu::inventoryMenu, [](StartMenu& s) { s.ToggleInventoryMenu(); }},
      {"credits", &StartMenu::creditsMenu, [](StartMenu& s) { s.ToggleCredits(); }},
      {"achievements", &StartMenu::achievementsList, [](StartMenu& s) { s.ToggleAchievementsList(); }},
  };
  StartMenu& m = *menu;
  // Rows: what is open first (a panel, or the dialogue); columns: the panel toggled next.
  for (int first = -1; first < 5; ++first) {
    // Six starting states times five toggles gives thirty combinations, including each panel
    // toggled against itself.
    for (const Panel& toggled : panels) {
      SCOPED_TRACE(testing::Message() << (first < 0 ? "dialogue" : panels[static_cast<size_t>(first)].name) << " open, toggle " << toggled.name);
      m.CloseAll();
      // Switched off by hand as well, so a row's clean start does not depend on CloseAll covering
      // this list.
      m.achievementsList->SetActive(false);
      // Must come before the first toggle: a dialogue left over from an earlier row would keep the
      // first panel from opening.
      dialogue->SetActive(first < 0);
      if (first >= 0) panels[static_cast<size_t>(first)].toggle(m);
      toggled.toggle(m);
      const bool same = first >= 0 && (m.*panels[static_cast<size_t>(first)].object) == (m.*toggled.object);
      // Nothing opens over another panel or a dialogue; toggling the open panel closes it.
      if (first < 0) {
        EXPECT_FALSE((m.*toggled.object)->activeSelf());
        EXPECT_FALSE(m.OpenPanel());
      } else if (same) {
        EXPECT_FALSE(m.OpenPanel());
      } else {
        // The panel opened first must still be the open one: the second toggle neither replaces it
        // nor closes it.
        EXPECT_EQ(m.OpenPanel(), m.*panels[static_cast<size_t>(first)].object);
      }
    }
  }
  dialogue->SetActive(false);
  m.CloseAll();
  m.ToggleDonutShopMenu();
  EXPECT_EQ(m.OpenPanel(), m.donutShopMenu);
  // Back reports that it closed something. Without it the inventory toggle below would be refused,
  // as in the table above.
  EXPECT_TRUE(m.Back());
  m.ToggleInventoryMenu();  // closing the shop first makes the inventory possible
  EXPECT_EQ(m.OpenPanel(), m.inventoryMenu);
}

TEST_F(HubTest, FurnitureOutlinesShowOnlyWhileTheHubIsFree) {
  ObjectRef counter = world.CreateObject("Outline");
  ObjectRef tv = world.CreateObject("Outline");
  menu->outlines = {counter, tv, ObjectRef{}};  // a missing entry is skipped
  menu->ToggleOutlines(true);
  // The two helpers are not opposites. Each needs both outlines to agree, so a pair with one on
  // and one off fails either check.
  auto shown = [&] { return counter->activeSelf() && tv->activeSelf(); };
  auto hidden = [&] { return !counter->activeSelf() && !tv->activeSelf(); };
  EXPECT_TRUE(shown());
  // The panel alone hides the outlines and closing it brings them back, with no call to
  // ToggleOutlines from here.
  menu->ToggleLevelSelection();
  EXPECT_TRUE(hidden());
  menu->ToggleLevelSelection();
  EXPECT_TRUE(shown());
  menu->ActivateCutscene();
  EXPECT_TRUE(hidden());
  menu->ToggleOutlines(true);  // a cutscene keeps them hidden
  EXPECT_TRUE(hidden());
  menu->DeactivateCutscene();
  EXPECT_TRUE(shown());
}

TEST_F(HubTest, SetLocationFollowsItsTable) {
  struct Row {
    const char* loc;
    Vec2 pos;
    float scale;
    // The three places only set a target and leave the camera still, while the zoom-ins set it
    // moving at once. No frame runs in the loop, so the flag is read just as SetLocation left it.
    bool movesNow;
    int track;  // -1: the music is left alone
    bool instant;
    ObjectRef StartMenu::*opens;  // nullptr: a location is marked instead
  };
  const Row rows[] = {
      {"shop", {-34.0f, 0.0f}, 5.4f, false, 3, false, nullptr},
      {"doughjo", {-7.5f, 0.0f}, 5.4f, false, 0, false, nullptr},
      {"vault", {29.0f, 0.0f}, 5.2f, false, 0, false, nullptr},
      {"shopZoomIn", {-33.0f, 0.5f}, 3.4f, true, 4, true, &StartMenu::donutShopMenu},
      {"dividerZoomIn", {-13.0f, 0.0f}, 3.5f, true, -1, false, &StartMenu::inventoryMenu},
      {"creditsZoomIn", {23.5f, 0.2f}, 3.6f, true, -1, false, &StartMenu::creditsMenu},
  };
  auto cam = MakeCamera();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loc);
    // A panel left open by the previous zoom-in would block the one this row expects.
    menu->CloseAll();
    // Emptied for each row, so a single recorded fade must come from this call and none means the
    // music was left alone.
    options->fades.clear();
    ASSERT_TRUE(cam->SetLocation(r.loc));
    EXPECT_EQ(cam->targetPos, r.pos);
    EXPECT_FLOAT_EQ(cam->targetScale, r.scale);
    EXPECT_EQ(cam->isMoving, r.movesNow);
    EXPECT_EQ(cam->GetTargetLocation(), r.loc);
    if (r.track < 0) {
      EXPECT_TRUE(options->fades.empty());
    } else {
      ASSERT_EQ(options->fades.size(), 1u);
      EXPECT_EQ(options->fades[0].track, r.track);
      EXPECT_EQ(options->fades[0].instant, r.instant);
    }
    if (r.opens) {
      EXPECT_EQ(menu->OpenPanel(), (*menu).*r.opens);
    }
  }
  // Leaving the shop's zoom-in for the shop swaps its music at once.
  menu->CloseAll();
  cam->SetLocation("shopZoomIn");
  menu->CloseAll();
  options->fades.clear();
  // The same name gave a gradual fade in the table. Here it is instant because the camera comes
  // from shopZoomIn, so the result depends on the previous location too.
  cam->SetLocation("shop");
  ASSERT_EQ(options->fades.size(), 1u);
  EXPECT_TRUE(options->fades[0].instant);
  EXPECT_FALSE(menu->shopLocation->interactable);  // the current location is marked
  EXPECT_TRUE(menu->vaultLocation->interactable);
  // A name the hub does not know changes nothing.
  EXPECT_FALSE(cam->SetLocation("attic"));
  EXPECT_EQ(cam->GetTargetLocation(), "shop");
}

TEST_F(HubTest, TheCameraReachesItsTargetExactlyAndStopsAtItsBounds) {
  auto cam = MakeCamera();
  auto lens = cam->gameObject().GetComponent<Camera>();
  cam->SetTargetPos({-7.5f, 0.4f}, 20.0f, true);
  cam->SetTargetScale(4.0f);
  Seconds(1.0f);
  // Compared exactly, without a tolerance, so the camera has to land on the target on its last
  // step and not stop just short of it or swing past.
  EXPECT_EQ(cam->gameObject().localPosition(), (Vec2{-7.5f, 0.4f}));
  EXPECT_FALSE(cam->isMoving);
  EXPECT_FLOAT_EQ(lens->orthographicSize, 4.0f);

  cam->SetTargetPos({90.0f, 0.0f}, 50.0f, true);  // beyond the right bound
  cam->SetTargetScale(20.0f);                     // beyond the widest zoom
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(cam->gameObject().localPosition().x, 36.0f);
  // A target of 90 can never be reached with a bound of 36. The move has to end at the bound, or
  // it would go on forever.
  EXPECT_FALSE(cam->isMoving);
  EXPECT_FLOAT_EQ(lens->orthographicSize, 5.4f);
}

class HubCharacterTest : public HubTest {
 protected:
  HubCharacterTest() {
    ObjectRef f = world.CreateObject("Floor");
    f->SetLocalPosition({0.0f, -3.0f});
    floor = f->AddComponent<Floor>();
    floor->topY = -3.0f;
    floor->bottomY = -5.0f;
    floor->moveSpeed = 8.0f;
    ObjectRef o = world.CreateObject("Zadoziz");
    // The floor's height plus the 1.5 of floorSurface puts him at y -1.5, already standing. His x
    // of -7.5 is that of locations 1 and 4, so he starts at home.
    o->SetPosition({-7.5f, -3.0f + 1.5f});
    z = o->AddComponent<VazuzIroZazez>();
    z->floor = floor;
    z->floorSurface = 1.5f;
    z->startMenu = menu;
    z->speed = 30.0f;
    // Floor and character refer to each other: he needs the floor to stand on and the floor needs
    // to know whom it carries. Both links are set before time runs.
    floor->player = o;
    menu->zadoziz = z;
    Seconds(1.0f);
  }
  Ref<Floor> floor;
  Ref<VazuzIroZazez> z;
};

TEST_F(HubCharacterTest, WalksFollowTheLocationTable) {
  struct Row {
    int loc;
    float x;
    bool walks;  // he stands somewhere else
  };
  // The order of rows matters, as each starts where the last one ended. Locations 0 and 3 share x
  // -37.6, and 1 and 4 share -7.5, so the second of each pair causes no walk.
  for (Row r : {Row{2, 28.87f, true}, Row{2, 28.87f, false}, Row{0, -37.6f, true}, Row{3, -37.6f, false},
                Row{1, -7.5f, true}, Row{4, -7.5f, false}}) {
    SCOPED_TRACE(r.loc);
    ASSERT_TRUE(z->SetTargetLocation(r.loc, false));
    EXPECT_EQ(z->GetIsMoving(), r.walks);
    EXPECT_EQ(z->active, !r.walks);  // no controls during a walk
    // The longest walk here, from 28.87 to -37.6, is about 66.5 units, or some 2.2 s at speed 30.
    // That leaves time for the floor to sink and rise again.
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(z->gameObject().position().x, r.x);
    EXPECT_FALSE(z->GetIsMoving());
    EXPECT_TRUE(floor->atTop);
    EXPECT_TRUE(z->onFloor);
    EXPECT_TRUE(z->active);
  }
  EXPECT_TRUE(menu->locationButtons->activeSelf());  // back once he settled
}

TEST_F(HubCharacterTest, AnUnknownLocationChangesNothing) {
  // The table knows 0 to 4, so 5 is the first number past its end and -1 the last before its
  // start.
  for (int loc : {-1, 5, 99}) {
    EXPECT_FALSE(z->SetTargetLocation(loc, true));
    EXPECT_FALSE(z->GetIsMoving());
    EXPECT_FLOAT_EQ(z->targetPos, -7.5f);
  }
  z->onTreadmill = true;
  z->SetTargetLocation(2, false);  // the table's 4 is ignored on the treadmill, others are not
  EXPECT_TRUE(z->GetIsMoving());
}

TEST_F(HubCharacterTest, TwoJumpsInTheAirThenTheThirdDoesNothing) {
  world.input().QueueKey(Key::Space, true);
  Frames(1);
  world.input().QueueKey(Key::Space, false);
  Frames(5);
  EXPECT_TRUE(z->inAir);
  EXPECT_TRUE(z->usedFirstJump);
  z->Jump();
  EXPECT_TRUE(z->usedSecondJump);
  Frames(2);
  float height = z->gameObject().position().y;
  z->Jump();
  Frames(1);
  // He may still be rising from the second jump, so the check allows one frame's drift. A fresh
  // push would carry him further than that.
  EXPECT_LT(z->gameObject().position().y, height + 0.3f);  // no new push
  // Two sounds for three calls: the refused jump is silent as well.
  EXPECT_EQ(options->Count(VazuzIroZazez::kJumpSound), 2);
  Seconds(2.0f);
  EXPECT_TRUE(z->onFloor);
  EXPECT_FALSE(z->usedFirstJump);
}

TEST_F(HubCharacterTest, AShortTapOnTheRightThrowsStraightAheadAndTheMapStopsControls) {
  world.trace().CaptureInMemory();
  // Counts the event's quoted name in the captured trace. Each search resumes one character after
  // the last hit, so it moves forward and ends at npos.
  auto throws = [&] {
    const std::string& t = world.trace().captured();
    size_t n = 0;
    for (size_t at = t.find("\"hub-throw\""); at != std::string::npos; at = t.find("\"hub-throw\"", at + 1)) ++n;
    return n;
  };
  Tap({1500.0f, 500.0f});
  Frames(2);
  EXPECT_EQ(throws(), 1u);
  EXPECT_NE(world.trace().captured().find("\"x\":1,\"y\":0"), std::string::npos);
  EXPECT_EQ(options->Count(VazuzIroZazez::kThrowSound), 1);
  // The character gets the panel object itself, so opening it through the menu is enough to stop
  // his controls.
  z->levelSelection = menu->levelSelection;
  menu->ToggleLevelSelection();
  Tap({1500.0f, 500.0f});
  // A tap on the left would be a jump, so with the map open both halves of the screen are tried.
  Tap({300.0f, 500.0f});
  Frames(2);
  EXPECT_EQ(throws(), 1u);
  EXPECT_FALSE(z->inAir);
}

TEST_F(HubCharacterTest, AimingSlowsTimeAndAllowsOneTeleportAfterTheDelay) {
  z->slowDelayTime = 0.1f;
  z->slowTime = 0.5f;
  z->teleportTime = 0.4f;
  z->teleJumpDist = {0.0f, 5.0f};
  world.input().QueueTouchDown(9, {1500.0f, 500.0f});  // aim with one finger
  // Three frames are meant to stay under the 0.1 s of slowDelayTime, so the tap that follows comes
  // too early to teleport.
  Frames(3);
  // A second finger on the left before the delay: no teleport.
  Tap({300.0f, 500.0f});
  EXPECT_FALSE(z->teleUsed);
  Seconds(0.5f);
  EXPECT_TRUE(z->slowMo);
  EXPECT_LT(world.time().timeScale(), 1.0f);
  EXPECT_EQ(options->slowMoOn, 1);
  const float y = z->gameObject().position().y;
  Tap({300.0f, 500.0f});
  EXPECT_TRUE(z->teleUsed);
  // The teleport is 5 units up. Asking for more than 4 leaves room for the motion of the frames in
  // the tap.
  EXPECT_GT(z->gameObject().position().y, y + 4.0f);
  Tap({300.0f, 500.0f});  // once per jump
  EXPECT_EQ(options->Count(VazuzIroZazez::kTeleportSound), 1);
  // Lifting the aiming finger does two things at once: it ends slow motion, bringing the time
  // scale back to 1, and releases the one throw counted below.
  world.input().QueueTouchUp(9, {1700.0f, 600.0f});
  Frames(2);
  EXPECT_FALSE(z->slowMo);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(options->slowMoOff, 1);
  EXPECT_EQ(options->Count(VazuzIroZazez::kThrowSound), 1);
}

// The run's touch feedback in the hub: a marker where each jump tap landed, a pad under the aiming finger.
class HubTouchFeedbackTest : public HubCharacterTest {
 protected:
  HubTouchFeedbackTest() {
    // Runs after the character exists, since the controls are handed to him. The tests below read
    // their markers and pads through him.
    GiveTouchControls(*z, BuildTouchControls(world));
  }
  // Lists just the visible children, so a template or marker that is switched off does not count
  // as shown.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (ObjectRef c : z->playerUI->children())
      if (c && c->activeSelf()) names.push_back(c->name());
    return names;
  }
  size_t Count(const std::string& name) {
    auto names = Shown();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(HubTouchFeedbackTest, EachJumpTapLeavesItsMarker) {
  Tap({300.0f, 500.0f});
  Tap({320.0f, 500.0f});
  Tap({340.0f, 500.0f});  // both jumps used
  EXPECT_EQ(Count("First Jump"), 1u);
  EXPECT_EQ(Count("Second Jump"), 1u);
  EXPECT_EQ(Count("No Jump"), 1u);
  for (ObjectRef c : z->playerUI->children())
    if (c && c->name() == "First Jump") {
      // The three taps differ in x, so 300 proves that the marker stands at its own tap and not at
      // a later one.
      EXPECT_NEAR(c->position().x, 300.0f, 1.0f);
    }
  // Calls the jump directly, as the key does, with no screen position to mark. The count of
  // refused taps must therefore stay at 1.
  z->Jump();  // Space: no tap, no marker
  EXPECT_EQ(Count("No Jump"), 1u);
}

TEST_F(HubTouchFeedbackTest, ThePadFollowsTheAimingFingerAndFadesAfterTheThrow) {
  world.input().QueueTouchDown(7, {1500.0f, 500.0f});
  Frames(2);
  ASSERT_TRUE(z->currPadScript);
  // Kept separately because the character drops his own reference on release, while the test still
  // has to watch the pad fade and disappear.
  Ref<TouchPad> pad = z->currPadScript;
  ASSERT_TRUE(pad->pivotPoint);
  EXPECT_FALSE(pad->pivotPoint->activeSelf());  // no drag yet
  EXPECT_NEAR(pad->gameObject().position().x, 1500.0f, 1.0f);  // under the finger, not centred
  EXPECT_NEAR(pad->gameObject().position().y, 500.0f, 1.0f);
  world.input().QueueTouchMove(7, {1500.0f, 700.0f});
  Frames(2);
  EXPECT_TRUE(pad->pivotPoint->activeSelf());
  // The finger moved from y 500 to 700 with x unchanged, straight up, which is 90 degrees.
  EXPECT_NEAR(pad->pivotPoint->rotation(), 90.0f, 0.01f);
  EXPECT_FALSE(pad->touchDone);  // a finger held still keeps its pad
  world.input().QueueTouchUp(7, {1500.0f, 700.0f});
  Frames(1);
  EXPECT_TRUE(pad->touchDone);
  EXPECT_FALSE(z->currPadScript);
  Seconds(1.0f);
  EXPECT_FALSE(pad);  // faded and gone
  // Aiming while the player interface is hidden draws nothing.
  z->playerUI->SetActive(false);
  world.input().QueueTouchDown(8, {1500.0f, 500.0f});
  Frames(1);
  ASSERT_TRUE(z->currPadScript);
  // A pad is still created, so aiming works as before. It is only marked not to be drawn.
  EXPECT_TRUE(z->currPadScript->invisible);
}

TEST_F(HubCharacterTest, DesktopControlsAimAtTheMousePointer) {
  // The pointer's direction is worked out through the main camera, which the base fixture does not
  // create.
  MakeCamera();
  world.trace().CaptureInMemory();
  z->pcControls = true;
  // Otherwise the mouse button would also arrive as a touch and mix the two kinds of control.
  world.input().mouseAsTouch = false;
  Ref<Camera> camera = Camera::Main(world);
  ASSERT_TRUE(camera);
  // His position on the screen is the origin of the aim. An offset of (-200, 200) has length
  // 282.8, so the direction is (-0.7071, 0.7071).
  const Vec2 at = camera->WorldToScreen(z->gameObject().position());
  // Pointer to his upper left: the throw goes there.
  world.input().QueueMouseButton(0, true, at + Vec2{-200.0f, 200.0f});
  Frames(3);
  EXPECT_TRUE(z->throwing);
  EXPECT_TRUE(z->selfArrow == ObjectRef{} || z->selfArrow->activeSelf());
  world.input().QueueMouseButton(0, false, at + Vec2{-200.0f, 200.0f});
  Frames(1);
  EXPECT_FALSE(z->throwing);
  const std::string& t = world.trace().captured();
  const size_t thrown = t.find("\"hub-throw\"");
  ASSERT_NE(thrown, std::string::npos);
  EXPECT_NE(t.find("\"x\":-0.7071", thrown), std::string::npos) << t.substr(thrown, 80);
  EXPECT_EQ(options->Count(VazuzIroZazez::kThrowSound), 1);
  // Space still jumps.
  world.input().QueueKey(Key::Space, true);
  Frames(1);
  EXPECT_TRUE(z->usedFirstJump);
}

TEST_F(HubCharacterTest, StoredAndTestedOutfitsAreBoundsChecked) {
  auto outfits = z->gameObject().AddComponent<OutfitManager>();
  outfits->runningAnims = {"plain_run", "red_run"};
  outfits->joggingAnims = {"plain_jog", "red_jog"};
  z->outfitManager = outfits;
  struct Case {
    int stored;
    int worn;
  };
  // A stored number maps to its index by subtracting 201, so 202 gives 1. With two outfits 250
  // would give 49, and it falls back to 0, as do 7 and -201.
  for (Case c : {Case{202, 1}, Case{201, 0}, Case{250, 0}, Case{7, 0}, Case{-201, 0}}) {
    SCOPED_TRACE(c.stored);
    world.prefs().SetInt("CurrentOutfit", c.stored);
    z->UpdateOutfit();
    EXPECT_EQ(z->GetOutfitIndex(), c.worn);
  }
  EXPECT_TRUE(z->TestOutfit(202));
  EXPECT_EQ(z->runSet, "red_run");
  // A refused outfit changes nothing: he keeps the red one he was trying on.
  EXPECT_FALSE(z->TestOutfit(299));
  EXPECT_EQ(z->runSet, "red_run");
  // Trying on does not write the preference. The stored value is still the last row's -201, so
  // this returns him to index 0.
  z->UpdateOutfit();
  EXPECT_EQ(z->runSet, "plain_run");
}


// The dojo's treadmill, the pet on its own one, the afterimages and the stall.
class HubCharacterLookTest : public HubCharacterTest {
 protected:
  HubCharacterLookTest() {
    ObjectRef t = world.CreateObject("Treadmill");
    t->SetTag(VazuzIroZazez::kTreadmillTag);
    // Centred on his home spot. A trigger 4 wide covers x from -9.5 to -5.5, which takes in both
    // his standing place and the x of -6 used later.
    t->SetPosition({-7.5f, -1.0f});
    auto area = t->AddComponent<BoxCollider2D>();
    area->SetTrigger(true);
    area->SetSize({4.0f, 4.0f});
    auto outfits = z->gameObject().AddComponent<OutfitManager>();
    outfits->runningAnims = {"run", "red_run"};
    outfits->joggingAnims = {"jog", "red_jog"};
    outfits->firstJumpSprites = {"jump_1", "red_jump_1"};
    outfits->secondJumpSprites = {"jump_2", "red_jump_2"};
    outfits->leftThrowSprites = {"throw_left", "red_throw_left"};
    outfits->rightThrowSprites = {"throw_right", "red_throw_right"};
    z->outfitManager = outfits;
    z->UpdateOutfit();
    z->sprite = z->gameObject().AddComponent<Sprite>();
    z->afterImage.name = "After Image";
    z->afterImage.build = [](GameObject& o) {
      o.AddComponent<Sprite>();
      // Starts fading as soon as it is built, so an afterimage needs no further call to disappear.
      o.AddComponent<FadeAway>()->fading = true;
    };
    z->afterImageLife = 0.3f;
    ObjectRef p = world.CreateObject("Pet");
    p->AddComponent<Sprite>();
    p->AddComponent<Animator>();
    pet = p->AddComponent<Pet>();
    pet->start = true;
    pet->pets = {"pets/puppy", "pets/kitten"};
    // The pet and its treadmill start hidden, so it takes a successful UpdatePet to make them
    // appear.
    p->SetActive(false);
    z->pet = pet;
    z->miniTreadmill = world.CreateObject("Mini Treadmill");
    z->miniTreadmill->SetActive(false);
    Frames(2);
  }
  // Finds afterimages by their FadeAway component, so another object with that component in this
  // fixture would be counted too.
  std::vector<ObjectRef> AfterImages() {
    std::vector<ObjectRef> found;
    for (const Ref<FadeAway>& f : world.FindObjectsOfType<FadeAway>())
      if (f) found.push_back(f->object());
    return found;
  }
  Ref<Pet> pet;
};

TEST_F(HubCharacterLookTest, HeRunsOnTheTreadmillAndJogsEverywhereElse) {
  struct Row {
    int loc;
    bool onTreadmill, jogging;
  };
  for (Row r : {Row{1, true, false}, Row{0, false, true}, Row{3, false, true}, Row{2, false, true},
                Row{4, true, false}, Row{1, true, false}}) {
    SCOPED_TRACE(r.loc);
    ASSERT_TRUE(z->SetTargetLocation(r.loc, false));
    if (z->GetIsMoving()) {
      // Long enough for the floor to sink and the walk to start, but less than any walk in the
      // table needs to finish. On the way he neither jogs nor counts as on the treadmill.
      Seconds(0.8f);  // on the sunk floor, under way
      EXPECT_FALSE(z->isJogging);
      EXPECT_FALSE(z->onTreadmill);
    }
    Seconds(4.0f);
    EXPECT_EQ(z->onTreadmill, r.onTreadmill);
    EXPECT_EQ(z->isJogging, r.jogging);
    EXPECT_EQ(z->runSet, "run");
  }
  // Standing on the treadmill, the table's location 4 is ignored.
  ASSERT_TRUE(z->onTreadmill);
  // Location 4 lies at x -7.5, 1.5 units away, so without the treadmill rule the next call would
  // start a walk.
  z->gameObject().SetPosition({-6.0f, z->gameObject().position().y});  // still on the belt
  Frames(1);
  z->SetTargetLocation(4, false);
  EXPECT_FALSE(z->GetIsMoving());
}

// The power-up's aura follows his pace: the running glow on the treadmill, the jogging one elsewhere,
// none while it is off; a walk from one to the other swaps them.
TEST_F(HubCharacterLookTest, TheAuraThatShowsFollowsHisPace) {
  z->runningAura = world.CreateObject("Running Aura");
  z->joggingAura = world.CreateObject("Jogging Aura");
  struct Row {
    int loc;
    bool on, running, jogging;
  };
  // Each row moves first and switches the aura after he has settled. The same place appears with
  // the aura on and off, so his pace and the switch are checked apart.
  for (Row r : {Row{1, true, true, false}, Row{0, true, false, true}, Row{0, false, false, false},
                Row{1, false, false, false}, Row{1, true, true, false}, Row{3, true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "location " << r.loc << (r.on ? " aura on" : " aura off"));
    ASSERT_TRUE(z->SetTargetLocation(r.loc, false));
    Seconds(4.0f);
    z->ToggleAura(r.on);
    EXPECT_EQ(z->runningAura->activeSelf(), r.running);
    EXPECT_EQ(z->joggingAura->activeSelf(), r.jogging);
  }
  // Switched on while walking: neither pace's glow is lost on arrival.
  ASSERT_TRUE(z->SetTargetLocation(1, false));
  Seconds(4.0f);
  EXPECT_TRUE(z->runningAura->activeSelf());
  EXPECT_FALSE(z->joggingAura->activeSelf());
}

// A power-up that waits in the store for the next run glows around him whenever the hub opens.
TEST_F(HubCharacterTest, AWaitingPowerUpGlowsWhenTheHubOpens) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    // Stored before the new character is created, because he has to pick it up on his own first
    // frame without a ToggleAura call.
    keys::Set(world.prefs(), keys::kPowerUp, stored);
    ObjectRef o = world.CreateObject("Another Zadoziz");
    auto other = o->AddComponent<VazuzIroZazez>();
    other->runningAura = world.CreateObject("Running Aura");
    other->joggingAura = world.CreateObject("Jogging Aura");
    Frames(1);
    EXPECT_EQ(other->auraOn, stored != 0);
    // Either glow will do, since which of them shows depends on his pace and not on the stored
    // power-up.
    EXPECT_EQ(other->runningAura->activeSelf() || other->joggingAura->activeSelf(), stored != 0);
    world.Destroy(o);
    Frames(1);
  }
}

TEST_F(HubCharacterLookTest, ThePetAndItsTreadmillShowOnlyForAPetTheCatalogueHas) {
  struct Case {
    int stored;  // "CurrentPet"; -1 leaves the key out
    bool shown;
    const char* set;
  };
  // Two names make 301 and 302 valid. 300 and 303 lie just outside on either side, -301 catches a
  // lost sign, and 101 is a number from another range.
  for (Case c : {Case{-1, false, ""}, Case{0, false, ""}, Case{301, true, "pets/puppy"},
                 Case{302, true, "pets/kitten"}, Case{303, false, ""}, Case{300, false, ""}, Case{-301, false, ""},
                 Case{101, false, ""}}) {
    SCOPED_TRACE(c.stored);
    // A missing key and a stored 0 are different states in the preferences, and both must mean no
    // pet.
    if (c.stored == -1)
      world.prefs().DeleteKey("CurrentPet");
    else
      world.prefs().SetInt("CurrentPet", c.stored);
    EXPECT_EQ(z->UpdatePet(), c.shown);
    Frames(1);
    EXPECT_EQ(pet->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(z->miniTreadmill->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(pet->gameObject().GetComponent<Animator>()->setName(), c.set);
      // Behind him, a little higher on its treadmill than on the floor.
      EXPECT_FLOAT_EQ(pet->gameObject().position().x, z->gameObject().position().x + z->petOffset.x);
      EXPECT_LT(z->miniTreadmill->position().y, pet->gameObject().position().y);
    }
  }
  // During a walk the pet runs beside him on the floor; its treadmill waits for him to settle.
  world.prefs().SetInt("CurrentPet", 301);
  z->UpdatePet();
  z->SetTargetLocation(2, false);
  // The way from -7.5 to 28.87 is 36.4 units, about 1.2 s at speed 30 even without the floor's
  // sinking, so he is still walking here.
  Seconds(1.0f);
  EXPECT_TRUE(pet->gameObject().activeSelf());
  EXPECT_FALSE(z->miniTreadmill->activeSelf());
  EXPECT_NEAR(pet->gameObject().position().x, z->gameObject().position().x + z->petOffset.x, 0.01f);
  Seconds(4.0f);
  EXPECT_TRUE(z->miniTreadmill->activeSelf());
}

TEST_F(HubCharacterLookTest, JumpsAndThrowsLeaveTheOutfitsPicturesFading) {
  world.prefs().SetInt("CurrentOutfit", 202);
  z->UpdateOutfit();
  struct Step {
    std::function<void()> act;
    const char* picture;
    bool flipped;
  };
  // The steps build on each other: the second jump shows its own picture only because he is still
  // in the air from the first. A throw to the left is flipped, and the special jump borrows the
  // second jump's picture.
  const Step steps[] = {
      {[&] { z->Jump(); }, "red_jump_1", false},
      {[&] { z->Jump(); }, "red_jump_2", false},
      {[&] { z->Attack({-1.0f, 0.5f}); }, "red_throw_left", true},
      {[&] { z->Attack({1.0f, 0.0f}); }, "red_throw_right", false},
      {[&] { z->SpecialJump(); }, "red_jump_2", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.picture);
    s.act();
    auto images = AfterImages();
    ASSERT_EQ(images.size(), 1u);  // the one before has faded
    ObjectRef image = images.front();
    auto sprite = image->GetComponent<Sprite>();
    EXPECT_EQ(sprite->picture, s.picture);
    EXPECT_EQ(sprite->flipX, s.flipped);
    EXPECT_FLOAT_EQ(image->GetComponent<FadeAway>()->fadeTime, 0.3f);
    // No frame has passed since the act, so the image must be at exactly the spot where he stands.
    EXPECT_EQ(image->position(), z->gameObject().position());
    // Outlasts the 0.3 s fade, which is what lets the next step expect a single image.
    Seconds(0.5f);
    EXPECT_FALSE(image);  // faded and gone
  }
}

TEST_F(HubCharacterLookTest, AStallHoldsTimeForItsRealSecondsAndHandsBackToSlowMotion) {
  z->Stall(0.5f, 0.0f);
  Frames(1);
  EXPECT_TRUE(z->stalling);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.0f);
  // The stall sets the time scale to 0, so it has to count real seconds. Counting scaled time, it
  // would never end. After 0.45 s it still holds, and 0.1 s more passes its 0.5 s.
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.0f);
  Seconds(0.1f);
  EXPECT_FALSE(z->stalling);
  EXPECT_FLOAT_EQ(z->stallTime, 0.0f);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  // Aiming in slow motion: the stall freezes time and slow motion comes back after it.
  z->slowDelayTime = 0.05f;
  z->slowTime = 0.1f;
  world.input().QueueTouchDown(4, {1500.0f, 500.0f});
  Seconds(0.5f);
  ASSERT_TRUE(z->slowMo);
  z->Stall(0.2f, 0.1f);
  Frames(2);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.1f);
  Seconds(0.3f);
  EXPECT_FALSE(z->stalling);
  // The stall must not simply reset time to 1: he is still aiming, so the slow-motion scale has to
  // return until the finger lifts.
  EXPECT_FLOAT_EQ(world.time().timeScale(), z->slowFactor);
  world.input().QueueTouchUp(4, {1500.0f, 500.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace zz::test
