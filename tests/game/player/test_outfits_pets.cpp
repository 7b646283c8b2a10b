// What the player wears and takes along: the outfit and pet read from the store (bad numbers fall
// back), the pet's jumps, the teleport jump, the jump's height, and the sounds and looks of weapons.
#include <climits>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_health.h"
#include "game/player/hit_effect_combo.h"
#include "game/player/kunai.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/run/preference_keys.h"
#include "game/player/raz_eveza.h"
#include "game/player/screen_area.h"
#include "game/player/shadow.h"
#include "game/player/shadow_spawner.h"
#include "scenes/player_builder.h"
#include "scenes/player_effects.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

constexpr float kGround = -3.1f;
// The height of his centre when he stands on the floor, -3.1 + 0.8 = -2.3; jump heights are
// measured from here.
constexpr float kStandY = kGround + 0.8f;

// Live objects with a picture and that name, oldest first.
std::vector<ObjectRef> Named(World& world, const char* name) {
  // Only objects with a Sprite are found. Callers take back() as the newest one.
  std::vector<ObjectRef> out;
  for (const Ref<Sprite>& s : world.FindObjectsOfType<Sprite>())
    if (s->gameObject().name() == name) out.push_back(s->object());
  return out;
}

// Offers a Build step in place of a SetUp, because the outfit, pet and weapon are read from the
// store: a test writes its choice first and then calls Build. After that the tests act through
// taps or direct calls and read the player, the outfit manager and the recorded sounds.
class Wearing : public WorldFixture {
 protected:
  // Builds the level's player after the store holds what a test equips.
  void Build(float settle = 0.5f) {
    world.Build([&] {
      AddRun();
      ObjectRef floor = world.CreateObject("Floor");
      floor->SetTag("Floor");
      floor->SetPosition({0.0f, kGround - 1.25f});
      floor->AddComponent<BoxCollider2D>()->SetSize({60.0f, 2.5f});
      ObjectRef om = world.CreateObject("Options");
      // The tag lets other objects look the recorder up, while the run gets it by a direct
      // reference after the build.
      om->SetTag("Options Manager");
      options = om->AddComponent<RecordingOptions>();
      ObjectRef p = BuildPlayer(world, LevelInfo{}, ShippedItems());
      raz = p->GetComponent<RazEveza>();
      outfits = p->GetComponent<OutfitManager>();
      p->AddComponent<HitEffectCombo>();
    });
    run->optionsManager = options;
    // Pass 0 to look at the very first frames, before short-lived effects such as smoke are over.
    Seconds(settle);
  }
  // x = 300 lies on the left half of the 1920 px wide screen, the side that jumps.
  void TapJump() { Tap({300.0f, 540.0f}); }
  // Counts the puffs alive right now, not those made so far, so compare soon after the moment of
  // interest.
  int Smokes() { return static_cast<int>(Named(world, "Smoke").size()); }
  float Y() { return raz->gameObject().position().y; }
  // The highest his centre gets before he starts falling.
  float Apex() {
    float top = Y();
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      top = std::max(top, Y());
      // The first three frames can't end the search, so a fall still under way when the jump was
      // tapped isn't taken for the top. The 240 frames are a limit in case he never falls.
      if (raz->rb->velocity().y < 0.0f && i > 2) break;
    }
    // This is a world height; subtract kStandY to get the height of the jump.
    return top;
  }

  Ref<RazEveza> raz;
  Ref<OutfitManager> outfits;
  Ref<RecordingOptions> options;
};

// A stored outfit number, the index it should lead to and the run animation that goes with it.
struct OutfitCase {
  const char* name;
  int stored;  // "CurrentOutfit"; 0 leaves the key unset
  int index;
  const char* runSet;
};

class OutfitChoice : public Wearing, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(OutfitChoice, WearsTheStoredOutfitOrThePlainOne) {
  const OutfitCase& c = GetParam();
  // With 0 the key is left out of the store, which tests the default and not a stored zero.
  if (c.stored != 0) keys::Set(world.prefs(), keys::kCurrentOutfit, c.stored);
  Build();
  // The index, the outfit manager and the animator must all agree, since a fallback made in only
  // one of them would mix two outfits.
  EXPECT_EQ(raz->GetOutfitIndex(), c.index);
  EXPECT_EQ(outfits->GetCurrRunAnim(), c.runSet);
  EXPECT_EQ(raz->anim->setName(), c.runSet);
  raz->SetJogging(true);
  // Jogging has a set of its own for each outfit, so the switch has to keep the index and not
  // return to the plain look.
  EXPECT_EQ(raz->anim->setName(), ShippedItems().outfits()[static_cast<size_t>(c.index)].JogSet());
}

// The index is the number less 201: 208 gives 7 and 214 gives 13, the last one. 215 would give 14,
// past the list, and so falls back to 0, as do the numbers below 201.
INSTANTIATE_TEST_SUITE_P(Outfits, OutfitChoice,
                         ::testing::Values(OutfitCase{"Unset", 0, 0, "outfits/plain_run"},
                                           OutfitCase{"Plain", 201, 0, "outfits/plain_run"},
                                           OutfitCase{"Chef", 208, 7, "outfits/chef_run"},
                                           OutfitCase{"Last", 214, 13, "outfits/golden_run"},
                                           OutfitCase{"PastTheEnd", 215, 0, "outfits/plain_run"},
                                           OutfitCase{"Below", 200, 0, "outfits/plain_run"},
                                           OutfitCase{"Negative", -7, 0, "outfits/plain_run"},
                                           // Subtracting the first number from this one overflows.
                                           OutfitCase{"Lowest", INT_MIN, 0, "outfits/plain_run"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wearing, JumpAndThrowAfterimagesUseTheOutfitsPictures) {
  keys::Set(world.prefs(), keys::kCurrentOutfit, 210);  // pirate
  Build();
  TapJump();
  auto images = Named(world, "After Image");
  ASSERT_FALSE(images.empty());
  // The newest afterimage is the one the jump has just left.
  EXPECT_EQ(images.back()->GetComponent<Sprite>()->picture, "outfits/pirate/jump_1");
  raz->Attack({1.0f, 0.0f});
  // The list is a snapshot, so it is read again to include the throw's image.
  images = Named(world, "After Image");
  EXPECT_EQ(images.back()->GetComponent<Sprite>()->picture, "outfits/pirate/throw_right");
}

// A stored pet number and what should appear with it. Unlike an outfit, an unknown number still
// brings a pet along, but with the scene's own set and without smoke.
struct PetCase {
  const char* name;
  int stored;  // "CurrentPet"
  bool active;
  const char* set;
  int smokes;  // puffs as it appears
};

class PetChoice : public Wearing, public ::testing::WithParamInterface<PetCase> {};

TEST_P(PetChoice, ComesAlongOnlyWhenEquipped) {
  const PetCase& c = GetParam();
  keys::Set(world.prefs(), keys::kCurrentPet, c.stored);
  // No settling time and just one frame, so the puff made as the pet appears is still alive to be
  // counted.
  Build(0.0f);
  Frames(1);
  // The pet object exists even when none is equipped; it is merely switched off.
  ASSERT_TRUE(raz->pet);
  GameObject& pet = raz->pet->gameObject();
  EXPECT_EQ(pet.activeSelf(), c.active);
  // A pet that is switched off has no look or smoke worth checking.
  if (!c.active) return;
  EXPECT_EQ(pet.GetComponent<Animator>()->setName(), c.set);
  EXPECT_EQ(Smokes(), c.smokes);
}

// 301 is the first pet and 312 the last, so 313 tests the end of the list and 205 a number that
// belongs to the outfits.
INSTANTIATE_TEST_SUITE_P(Pets, PetChoice,
                         ::testing::Values(PetCase{"None", 0, false, "", 0},
                                           PetCase{"Puppy", 301, true, "pets/puppy", 1},
                                           PetCase{"Dragon", 312, true, "pets/dragon", 1},
                                           // Not a pet the list has: the scene's own set, no smoke.
                                           PetCase{"PastTheEnd", 313, true, "pets/puppy", 0},
                                           PetCase{"NotAPet", 205, true, "pets/puppy", 0},
                                           PetCase{"Lowest", INT_MIN, true, "pets/puppy", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wearing, ThePetFollowsBehindAndJumpsOncePerAirTime) {
  keys::Set(world.prefs(), keys::kCurrentPet, 305);
  Build();
  Seconds(4.0f);  // the run-in is over
  Ref<Pet> pet = raz->pet;
  // The pet keeps a fixed distance from him, given by offsetX.
  EXPECT_NEAR(pet->gameObject().position().x, raz->gameObject().position().x + pet->offsetX, 0.05f);

  TapJump();
  Frames(2);
  float rising = pet->gameObject().GetComponent<Rigidbody2D>()->velocity().y;
  EXPECT_GT(rising, 0.0f);
  EXPECT_TRUE(pet->firstJumpUsed);
  Frames(6);
  // Taken while the pet is in the air and slowing down under gravity. A second jump would push the
  // speed up again, so a lower value two frames after his next tap shows that the pet stayed out
  // of it.
  float before = pet->gameObject().GetComponent<Rigidbody2D>()->velocity().y;
  TapJump();  // his second jump
  Frames(2);
  EXPECT_LT(pet->gameObject().GetComponent<Rigidbody2D>()->velocity().y, before) << "the pet jumps once per air time";

  // Waits until the pet's jump is free again and he is on the floor too, for at most 240 frames.
  for (int i = 0; i < 240 && (pet->firstJumpUsed || !raz->GetOnFloor()); ++i) Frames(1);
  EXPECT_FALSE(pet->firstJumpUsed);
  EXPECT_TRUE(pet->gameObject().GetComponent<Animator>()->GetBool("OnFloor"));
}

TEST_F(Wearing, JoggingSendsThePetAwayAndRestartBringsItBack) {
  keys::Set(world.prefs(), keys::kCurrentPet, 301);
  Build();
  GameObject& pet = raz->pet->gameObject();
  // Puffs from the pet's arrival may still be alive, so the check below compares with this count
  // and not with zero.
  int before = Smokes();
  raz->SetJogging(true);
  EXPECT_FALSE(pet.activeSelf());
  EXPECT_EQ(Smokes(), before + 1);
  // Restart has to undo both parts of the jogging state: his own flag and the hidden pet.
  raz->Restart();
  EXPECT_TRUE(pet.activeSelf());
  // An active object can still have its picture turned off, so both are checked.
  EXPECT_TRUE(pet.GetComponent<Sprite>()->visible);
  EXPECT_FALSE(raz->GetJogging());
}

TEST_F(Wearing, AFirstJumpClearsAGroundEnemyAndASecondReachesTheFlyers) {
  Build();
  Seconds(4.0f);
  TapJump();
  // Height above standing: between 2.5 and 4.0 puts his centre between 0.2 and 1.7 in the world.
  float first = Apex() - kStandY;
  // A ground enemy stands 1.65 units tall; the flyers bob up to 1.2 over the middle of the screen.
  EXPECT_GT(first, 2.5f);
  EXPECT_LT(first, 4.0f);
  // Apex returns as he starts to fall, so this second jump begins close to the top of the first
  // one.
  TapJump();
  float second = Apex();
  EXPECT_GT(second, 1.2f + 0.5f);
  // 5.5 above standing is a world height of 3.2, a stricter limit than the 1.7 above, which only
  // asks for half a unit over the flyers.
  EXPECT_GT(second - kStandY, 5.5f);
}

TEST_F(Wearing, AJumpWhileAimingLongEnoughTeleportsOncePerAirTime) {
  Build();
  Seconds(4.0f);
  TapJump();
  // Lets him get clear of the floor, so that the aim starts in the air.
  Frames(10);
  raz->SetMeter(2.0f);  // slow motion is paid for from the meter
  // Aim with one finger on the right half and keep it down.
  world.input().QueueTouchDown(50, {1500.0f, 500.0f});
  Frames(1);
  // A drag of about 141 px, long enough to count as aiming and so to start the slow motion.
  world.input().QueueTouchMove(50, {1400.0f, 400.0f});
  Frames(2);
  // Aiming must not count as a jump, so the last indicator is still the one from the tap.
  EXPECT_EQ(raz->lastIndicator, RazEveza::JumpIndicator::FirstJump);

  Tap({300.0f, 540.0f});  // too early: nothing moves
  EXPECT_EQ(raz->lastIndicator, RazEveza::JumpIndicator::NoJump);
  float y0 = Y();
  // slowCounter grows while he aims, and the teleport is allowed once it reaches teleportTime. The
  // 120 frames keep the wait from going on forever.
  for (int i = 0; i < 120 && raz->slowCounter < raz->teleportTime; ++i) Frames(1);
  // The starting height is taken right before the tap, so the difference is the teleport alone.
  y0 = Y();
  Tap({300.0f, 540.0f});
  EXPECT_EQ(raz->lastIndicator, RazEveza::JumpIndicator::TeleJump);
  // The 0.3 leaves room for the little he moves in the frames of the tap itself.
  EXPECT_NEAR(Y() - y0, 5.0f, 0.3f);
  EXPECT_EQ(options->Count(RazEveza::kTeleportSound), 1);
  // The aim is still held and the time is still reached, but the teleport for this air time is
  // spent: the indicator says so and the sound isn't played again.
  Tap({300.0f, 540.0f});
  EXPECT_EQ(raz->lastIndicator, RazEveza::JumpIndicator::NoJump);
  EXPECT_EQ(options->Count(RazEveza::kTeleportSound), 1);
  EXPECT_GE(options->slowMoOn, 1) << "aiming muffles the sound";
  // The release ends the aim, and the sound has to be told to go back to normal with it.
  world.input().QueueTouchUp(50, {1400.0f, 400.0f});
  Frames(1);
  EXPECT_GE(options->slowMoOff, 1);
}

// A stored weapon number with the flight animation and hit sound it should give.
struct WeaponCase {
  const char* name;
  int item;
  const char* flySet;
  int hitSound;
};

class WeaponLook : public Wearing, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponLook, TheEquippedWeaponFliesHitsAndSoundsItsOwnWay) {
  const WeaponCase& c = GetParam();
  keys::Set(world.prefs(), keys::kCurrentWeapon, c.item);
  Build();
  ObjectRef enemy;
  world.Build([&] {
    enemy = world.CreateObject("Enemy");
    enemy->SetTag("EnemyHurtBox");
    // At his own height, so a level throw runs straight into it.
    enemy->SetPosition({0.0f, Y()});
    auto box = enemy->AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetTrigger(true);
    enemy->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    enemy->AddComponent<EnemyHealth>();  // the hurt box handles the kunai
  });
  raz->Attack({1.0f, 0.0f});
  // The list is kept, so its Ref can tell later that this same kunai is gone.
  auto flying = world.FindObjectsOfType<Kunai>();
  ASSERT_EQ(flying.size(), 1u);
  Frames(1);
  EXPECT_EQ(flying[0]->gameObject().GetComponent<Animator>()->setName(), c.flySet);
  for (int i = 0; i < 60 && flying[0]; ++i) Frames(1);
  EXPECT_FALSE(flying[0]) << "the kunai is gone with its hit";
  // Exactly once: the kunai and the hurt box both take part in the hit, but only one sound may
  // come of it.
  EXPECT_EQ(options->Count(c.hitSound), 1);
  EXPECT_EQ(Named(world, "Hit Effect").size(), 1u);
}

// The last row overflows if the first weapon number is subtracted from it, and it has to give the
// same look and sound as 101.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponLook,
                         ::testing::Values(WeaponCase{"Kunai", 101, "weapons/kunai_fly", 96},
                                           WeaponCase{"Fish", 105, "weapons/fish_fly", 100},
                                           // The glove's first hit of a combo takes the first punch sound.
                                           WeaponCase{"Glove", 108, "weapons/glove_fly", 112},
                                           WeaponCase{"Scroll", 113, "weapons/scroll_fly", 108},
                                           // Not a weapon the list has: the plain kunai.
                                           WeaponCase{"Lowest", INT_MIN, "weapons/kunai_fly", 96}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldFixture, OneShotEffectsKeepTheirTintUntilTheyAreGone) {
  const Color water{0.6f, 0.85f, 1.0f, 1.0f};
  ObjectRef puff = world.Spawn(effects::LandPuff(0, water), Vec2{0.0f, 0.0f});
  Frames(5);
  ASSERT_TRUE(puff);
  // Still the given colour after five frames, so playing the animation doesn't reset it to white.
  EXPECT_EQ(puff->GetComponent<Sprite>()->color, water);
  Seconds(2.0f);
  EXPECT_FALSE(puff) << "gone when its frames are over";
}

// The spawner makes the shadow from its prefab and hands its own sizes on: the x scale pair
// becomes xMin and xMax, the y pair yMin and yMax.
TEST_F(WorldFixture, AShadowSpawnerGivesItsObjectAShadowWithItsSizes) {
  Ref<ShadowSpawner> spawner;
  world.Build([&] {
    ObjectRef floor = world.CreateObject("Floor");
    floor->SetTag("Floor");
    floor->SetPosition({0.0f, -4.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize({40.0f, 2.0f});
    ObjectRef truck = world.CreateObject("Truck");
    truck->SetPosition({2.0f, 0.0f});
    spawner = truck->AddComponent<ShadowSpawner>();
    spawner->shadowPre.name = "Shadow";
    spawner->shadowPre.build = [](GameObject& o) {
      o.AddComponent<Sprite>();
      // The shadow works on the Sprite added just before, so the order of these two lines matters.
      o.AddComponent<Shadow>()->sr = o.GetComponent<Sprite>();
    };
    spawner->shadowXScale = {1.0f, 3.0f};
    spawner->shadowYScale = {0.4f, 0.9f};
    spawner->shadowOffsets = {0.3f, 0.2f};
    spawner->shadowMaxHeight = 6.0f;
  });
  // Gives the spawner time to make the shadow and the shadow time to find the floor and take its
  // place.
  Frames(2);
  ObjectRef shadow = spawner->GetShadow();
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->parent(), spawner->object());
  auto s = shadow->GetComponent<Shadow>();
  EXPECT_FLOAT_EQ(s->xMin, 1.0f);
  EXPECT_FLOAT_EQ(s->xMax, 3.0f);
  EXPECT_FLOAT_EQ(s->yMin, 0.4f);
  EXPECT_FLOAT_EQ(s->yMax, 0.9f);
  EXPECT_FLOAT_EQ(s->xOffset, 0.3f);
  EXPECT_FLOAT_EQ(s->maxHeight, 6.0f);
  // The floor's top is at -3 and the truck at 0, so the gap of 3 is within the maximum height of
  // 6.
  EXPECT_TRUE(s->overFloor());
  // The truck's x of 2.0 plus the offset of 0.3.
  EXPECT_NEAR(shadow->position().x, 2.3f, 1e-4f);
}

TEST_F(WorldFixture, AScreenAreaIsLaidOutInSharesOfTheScreen) {
  Ref<ScreenArea> area;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Area");
    o->AddComponent<RectTransform>();
    area = o->AddComponent<ScreenArea>();
    area->xPosPerc = 0.25f;
    area->yPosPerc = 0.5f;
    area->widthPerc = 0.5f;
    area->heightPerc = 1.0f;
  });
  Frames(1);
  // The shares are of a 1920 by 1080 screen: 0.25 of the width is 480 and 0.5 of the height is
  // 540.
  EXPECT_EQ(area->gameObject().position(), (Vec2{480.0f, 540.0f}));
  // The size is cut to 95 percent of its share: 960 becomes 912 and 1080 becomes 1026.
  EXPECT_EQ(area->gameObject().GetComponent<RectTransform>()->sizeDelta(), (Vec2{960.0f * 0.95f, 1080.0f * 0.95f}));
}

}  // namespace
}  // namespace zz::test
