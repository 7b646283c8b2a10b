// The shipped art of every item in the catalogue (outfits, pets, weapons) and of the small effects:
// each animation set reads cleanly, names only pictures that exist and offers the states and
// parameters the game plays, and the sets' transitions take the figure, the ball and the pet through
// the air and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animation_set.h"
#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/shop/item_catalogue.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

const std::string kRoot = ZZ_SOURCE_ROOT;

// Pictures are named relative to the sprite folder and without an ending: "ui/jump_none" stands
// for assets/sprites/ui/jump_none.svg.
bool PictureExists(const std::string& picture) { return fs::exists(kRoot + "/assets/sprites/" + picture + ".svg"); }

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one. A load error is reported in the calling test, which goes on with what
// was read.
ItemCatalogue Items() {
  ItemCatalogue items;
  std::string error;
  EXPECT_TRUE(ItemCatalogue::Load(kRoot + "/data/items.json", items, error)) << error;
  return items;
}

// What one set must offer.
struct SetNeeds {
  // Path below data/anim without the .json ending, as in "effects/smoke".
  std::string name;
  std::vector<std::string> states;
  std::vector<std::string> bools;
  // When empty, the name of the default state is not checked, but the set must still have one that
  // can be found.
  std::string defaultState;
  enum class Loop { Any, Loops, Once } loop = Loop::Any;  // of the default state
};

// The full list is asked of the running figure; the jogging set needs a shorter one, without
// throws, holds or the second jump.
const std::vector<std::string> kFigureStates = {"Ninja",      "Jump",        "Second Jump", "Fall",
                                                "Left Throw", "Right Throw", "Left Hold",   "Right Hold",
                                                "Celebrate",  "Idle",        "Dead",        "Hurt"};

// The list grows with the catalogue: three sets per outfit, one per pet, two per weapon and three
// fixed effects. Two outfits, one pet and one weapon would give 6 + 1 + 2 + 3 = 12 sets. An item
// added to the catalogue is therefore checked without touching this test, and fails until its
// files exist.
std::vector<SetNeeds> EverySet() {
  ItemCatalogue items = Items();
  std::vector<SetNeeds> sets;
  for (const OutfitItem& o : items.outfits()) {
    sets.push_back({o.RunSet(), kFigureStates, {"In Air", "Falling"}, "Ninja", SetNeeds::Loop::Loops});
    sets.push_back({o.JogSet(),
                    {"Jogging", "Jump", "Fall", "Celebrate", "Idle", "Ninja"},
                    {"In Air", "Falling"},
                    "Jogging",
                    SetNeeds::Loop::Loops});
    sets.push_back({o.BallSet(), {"Ball", "Ball Air"}, {"OnFloor"}, "Ball", SetNeeds::Loop::Loops});
  }
  for (const PetItem& p : items.pets())
    sets.push_back({p.Set(), {"Run", "Jump", "Fall", "Idle"}, {"OnFloor", "Falling"}, "Run", SetNeeds::Loop::Loops});
  for (const WeaponItem& w : items.weapons()) {
    sets.push_back({w.FlySet(), {"Fly"}, {}, "Fly", SetNeeds::Loop::Loops});
    sets.push_back({w.HitSet(), {"Hit"}, {}, "Hit", SetNeeds::Loop::Once});
  }
  // effects that remove themselves once their single pass is over
  sets.push_back({"effects/smoke", {"Puff"}, {}, "Puff", SetNeeds::Loop::Once});
  sets.push_back({"effects/land", {"Land"}, {}, "Land", SetNeeds::Loop::Once});
  // No state names are prescribed here, so the check falls on whatever default state the set
  // itself declares: it must exist and must not loop.
  sets.push_back({"effects/jumpring", {}, {}, "", SetNeeds::Loop::Once});
  return sets;
}

TEST(ItemArtTest, EverySetReadsCleanlyWithItsStatesParametersAndPictures) {
  std::vector<SetNeeds> sets = EverySet();
  ASSERT_FALSE(sets.empty());
  // A missing or unreadable file, a missing bool or a missing default state ends the whole test,
  // since the lines after it use the result; other faults are collected and the loop goes on. The
  // scoped trace adds the set's name to each failure.
  for (const SetNeeds& need : sets) {
    SCOPED_TRACE(need.name);
    std::ifstream f(kRoot + "/data/anim/" + need.name + ".json");
    ASSERT_TRUE(f.good()) << "missing data/anim/" << need.name << ".json";
    std::stringstream text;
    text << f.rdbuf();
    std::vector<std::string> errors, warnings;
    std::optional<AnimationSet> set = ParseAnimationSet(text.str(), need.name, errors, warnings);
    ASSERT_TRUE(set) << (errors.empty() ? std::string() : errors.front());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list. The same holds for the validation errors below.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(ValidateAnimationSet(*set).empty()) << ValidateAnimationSet(*set).front();

    for (const std::string& s : need.states) EXPECT_TRUE(set->FindState(s)) << "state " << s;
    for (const std::string& b : need.bools) {
      const AnimationParameter* p = set->FindParameter(b);
      ASSERT_TRUE(p) << "parameter " << b;
      // The game sets these by bool, so a parameter with the right name but another kind counts as
      // a fault too.
      EXPECT_EQ(p->kind, AnimationParameter::Kind::Bool) << b;
    }
    if (!need.defaultState.empty()) {
      EXPECT_EQ(set->defaultState, need.defaultState);
    }
    const AnimationState* first = set->FindState(set->defaultState);
    ASSERT_TRUE(first);
    if (need.loop != SetNeeds::Loop::Any) {
      EXPECT_EQ(first->loop, need.loop == SetNeeds::Loop::Loops);
    }
    // Goes through the states the set really has, not just the required ones, so a broken picture
    // in an extra state is found as well.
    for (const AnimationState& s : set->states)
      for (const std::string& frame : s.frames) EXPECT_TRUE(PictureExists(frame)) << s.name << ": " << frame;
  }
}

// The pictures the game names directly rather than through a set.
TEST(ItemArtTest, PicturesNamedByTheGameExist) {
  ItemCatalogue items = Items();
  // These names stand in code instead of an animation set, so the set test would not notice if one
  // were missing. A picture newly named by the game has to be added here by hand.
  std::vector<std::string> pictures = {"ui/touchpad_ring",       "ui/touchpad_point",      "ui/touchpad_arrow",
                                       "ui/touchpad_shuriken",   "ui/touchpad_doughjutsu", "zadoziz/aim_arrow",
                                       "ui/jump_first",          "ui/jump_second",         "ui/jump_none",
                                       "ui/jump_tele",           "world/common/smoke_0",   "world/common/land_0",
                                       "world/common/jumpring_0"};
  // the outfit's pictures for the jump and throw afterimages and the previews
  for (const OutfitItem& o : items.outfits())
    for (const char* pose : {"jump_1", "jump_2", "throw_left", "throw_right", "idle_0", "run_0", "ball_0"})
      pictures.push_back(o.Picture(pose));
  for (const PetItem& p : items.pets()) pictures.push_back(p.Picture());
  for (const WeaponItem& w : items.weapons()) pictures.push_back(w.Picture());
  for (const std::string& picture : pictures) EXPECT_TRUE(PictureExists(picture)) << picture;
}

// ---- the sets' transitions, played by the animator ----------------------------------------------

class ItemSetPlayTest : public ::testing::Test {
 protected:
  // The log capture is declared before the world and so is destroyed after it; the sink stays
  // valid for messages written while the world is torn down.
  ItemSetPlayTest() : world(MakeServices()) { world.log().SetSink(log.Sink()); }
  static Services MakeServices() {
    Services s;
    s.contentRoot = kRoot;
    return s;
  }
  // Takes a set name relative to the anim folder. The frame run after SetSet lets the animator
  // settle in its default state before a test looks at it. Each call adds another figure to the
  // same world, and earlier ones stay.
  Ref<Animator> Play(const std::string& set) {
    ObjectRef o = world.CreateObject("figure");
    o->AddComponent<Sprite>();
    Ref<Animator> a = o->AddComponent<Animator>();
    a->SetSet(set);
    world.Frame(kDt);
    return a;
  }
  // Sets the bools, runs a frame and reports the state then playing.
  std::string After(Ref<Animator>& a, const std::map<std::string, bool>& bools) {
    // Bools that are not passed keep their value from the previous call, so a sequence of calls
    // has to be read as a whole. One frame is enough for a transition the bools allow.
    for (const auto& [name, value] : bools) a->SetBool(name, value);
    world.Frame(kDt);
    return a->CurrentState();
  }
  static constexpr float kDt = 1.0f / 60.0f;
  LogCapture log;
  World world;
};

TEST_F(ItemSetPlayTest, EveryOutfitRunsJumpsFallsAndLandsBackOnItsGroundState) {
  struct Case {
    const char* suffix;
    const char* ground;
  };
  // The two sets share their air states and bools and differ in the state they land in. The ball
  // has other parameters and a test of its own.
  const Case cases[] = {{"_run", "Ninja"}, {"_jog", "Jogging"}};
  const ItemCatalogue items = Items();
  for (const OutfitItem& o : items.outfits()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(o.key + c.suffix);
      Ref<Animator> a = Play("outfits/" + o.key + c.suffix);
      ASSERT_EQ(a->CurrentState(), c.ground);
      EXPECT_EQ(After(a, {{"In Air", true}, {"Falling", false}}), "Jump");
      // In Air is still true from the line before, so adding Falling is what turns the jump into
      // the fall.
      EXPECT_EQ(After(a, {{"Falling", true}}), "Fall");
      EXPECT_EQ(After(a, {{"In Air", false}, {"Falling", false}}), c.ground);
      EXPECT_EQ(After(a, {{"In Air", true}, {"Falling", true}}), "Fall") << "walking off a ledge";
      // Falling stays true here: leaving the air alone must bring the figure back to the ground
      // state, even if the bool for falling is cleared late.
      EXPECT_EQ(After(a, {{"In Air", false}}), c.ground);
    }
  }
}

TEST_F(ItemSetPlayTest, AThrowOnTheGroundEndsBackInTheRunAndInTheAirInTheFall) {
  Ref<Animator> a = Play("outfits/plain_run");
  a->Play("Right Throw");
  // 30 frames are half a second, long enough for the throw to play out and hand over to the next
  // state.
  for (int i = 0; i < 30; ++i) world.Frame(kDt);
  EXPECT_EQ(a->CurrentState(), "Ninja");
  // Falling is not set, yet the throw must end in the fall: In Air alone decides where a finished
  // throw leads.
  a->SetBool("In Air", true);
  a->Play("Left Throw");
  for (int i = 0; i < 30; ++i) world.Frame(kDt);
  EXPECT_EQ(a->CurrentState(), "Fall");
}

TEST_F(ItemSetPlayTest, TheBallRollsOnTheFloorAndFliesOffIt) {
  // The ball starts in its rolling state before OnFloor has been set by the test.
  Ref<Animator> a = Play("outfits/golden_ball");
  EXPECT_EQ(a->CurrentState(), "Ball");
  EXPECT_EQ(After(a, {{"OnFloor", false}}), "Ball Air");
  EXPECT_EQ(After(a, {{"OnFloor", true}}), "Ball");
}

TEST_F(ItemSetPlayTest, EveryPetJumpsFallsAndRunsAgainOnLanding) {
  const ItemCatalogue items = Items();
  for (const PetItem& p : items.pets()) {
    SCOPED_TRACE(p.key);
    Ref<Animator> a = Play(p.Set());
    ASSERT_EQ(a->CurrentState(), "Run");
    // Pets use OnFloor, the reverse of the figure's In Air: false means airborne, and Falling then
    // chooses between the jump and the fall.
    EXPECT_EQ(After(a, {{"OnFloor", false}, {"Falling", false}}), "Jump");
    EXPECT_EQ(After(a, {{"Falling", true}}), "Fall");
    EXPECT_EQ(After(a, {{"OnFloor", true}, {"Falling", false}}), "Run");
    // Setting the same value again while already running must not restart a transition or leave
    // the state.
    EXPECT_EQ(After(a, {{"OnFloor", true}}), "Run") << "standing on the floor stays in the run";
  }
}

}  // namespace
}  // namespace zz
