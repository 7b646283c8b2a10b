#include "scenes/player_builder.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/player/kunai.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/run/preference_keys.h"
#include "game/player/raz_eveza.h"
#include "game/world/run_particles.h"
#include "game/player/shadow.h"
#include "scenes/player_effects.h"
#include "scenes/run_stakes.h"
#include "scenes/touch_controls.h"

namespace zz {

namespace {

// The ground line the level's floor strip tops out at.
constexpr float kGroundLine = -3.1f;
// His picture is 160 x 160 pixels, his feet at its bottom edge.
constexpr float kPictureSize = 1.6f;
constexpr Vec2 kCapsule{1.0f, 1.5f};
constexpr float kRunX = -5.0f;
constexpr float kRunInX = -35.0f;
// Jump feel, with mass 1 and the 0.02 s physics step: the force 790 becomes 15.8 units/s upwards;
// gravity 9.81 x 4 = 39.2 units/s^2 brings him up 3.2 units in 0.4 s and down again, 0.8 s in the
// air. A ground enemy stands 1.65 units tall, so the first jump clears it with room to spare; a second
// jump at the top reaches 6.4 units over the ground, the height of the highest flyers.
constexpr float kGravityScale = 4.0f;
constexpr Vec2 kJumpForce{0.0f, 790.0f};
constexpr int kLayer = 0;
constexpr int kOrder = 10;
// The kunai picture is 60 x 20 pixels, pointing right.
constexpr Vec2 kKunaiSize{0.6f, 0.2f};
constexpr float kKunaiSpeed = 30.0f;
constexpr float kAttackTime = 0.2f;
// Slow motion this long (real seconds) turns a jump while aiming into the teleport.
constexpr float kTeleportTime = 0.5f;
// The pet runs this far behind him and hops a bit lower.
constexpr float kPetOffsetX = -1.7f;
constexpr float kPetSpeed = 6.0f;
constexpr float kPetJump = 560.0f;
constexpr Vec2 kPetBox{0.7f, 0.8f};
constexpr float kPetPictureSize = 0.9f;
constexpr Color kWaterTint{0.6f, 0.85f, 1.0f, 1.0f};
constexpr Color kBubbleTint{0.75f, 0.95f, 1.0f, 0.9f};
constexpr Color kCloudTint{1.0f, 1.0f, 1.0f, 0.95f};
// The ball: heavier than the ninja, so throws and bounces come down quickly. Its picture is a
// 127 px disc whose centre sits 12.5 px under the picture's: a capsule 1.3 wide and 1.5 tall on his
// feet rounds off exactly around it.
constexpr float kBallGravity = 5.0f;
constexpr Vec2 kBallCapsule{1.3f, 1.5f};
constexpr float kBallThrowStrength = 1250.0f;
constexpr Vec2 kBallBounceX{-200.0f, 200.0f};
constexpr float kBallBounceY = 1000.0f;
constexpr float kJutsuAttackTime = 0.3f;
constexpr float kJutsuActivateStall = 1.0f;
constexpr float kJutsuHitStall = 0.1f;
constexpr Vec2 kSubstitutionPos{0.0f, 3.0f};
// The figure left behind: what he looked like when hit, a stand-in tinted like a wooden log.
constexpr Color kLogTint{0.62f, 0.42f, 0.25f, 1.0f};
constexpr Vec2 kSubObjectBox{1.0f, 1.4f};


Prefab ShadowTemplate() {
  Prefab p;
  p.name = "Shadow";
  p.build = [](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = "world/common/shadow";
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder - 2;
    s->visible = false;  // until a floor is found under him
    auto shadow = o.AddComponent<Shadow>();
    shadow->sr = s;
  };
  return p;
}

ObjectRef BuildDust(World& world, ObjectRef player) {
  ObjectRef dust = world.CreateObject("Run Dust");
  dust->SetPosition({kRunX - 0.45f, kGroundLine + 0.1f});
  auto ps = dust->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->picture = "world/common/dust_1";
  ps->simulationSpace = SimulationSpace::World;
  ps->emissionRate = 12.0f;
  ps->maxParticles = 40;
  ps->startLifetime = {0.3f, 0.5f};
  ps->startSpeed = {2.5f, 4.0f};
  ps->startSize = {0.2f, 0.35f};
  ps->endSizeFactor = 0.4f;
  ps->direction = 165.0f;
  ps->spreadAngle = 30.0f;
  ps->emitRadius = 0.1f;
  ps->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ps->sortingLayer = kLayer;
  ps->sortingOrder = kOrder - 1;
  auto follow = dust->AddComponent<RunParticles>();
  follow->followObject = player;
  follow->offsetX = -0.45f;
  return dust;
}

Ref<Pet> BuildPet(World& world, const ItemCatalogue& items, ObjectRef player, float centreY) {
  ObjectRef o = world.CreateObject("Pet");
  o->SetTag("Pet");
  o->SetPosition({kRunInX + kPetOffsetX, kGroundLine + kPetPictureSize * 0.5f});
  auto s = o->AddComponent<Sprite>();
  s->picture = items.pets().front().Picture();
  s->sortingLayer = kLayer;
  s->sortingOrder = kOrder - 1;
  auto body = o->AddComponent<Rigidbody2D>();
  body->SetFixedRotation(true);
  body->SetGravityScale(kGravityScale);
  auto box = o->AddComponent<BoxCollider2D>();
  box->SetSize(kPetBox);
  box->SetOffset({0.0f, kPetBox.y * 0.5f - kPetPictureSize * 0.5f});
  box->SetFriction(0.0f);
  o->AddComponent<Animator>()->SetSet(items.pets().front().Set());
  auto pet = o->AddComponent<Pet>();
  for (const PetItem& p : items.pets()) pet->pets.push_back(p.Set());
  pet->playerTrans = player;
  pet->offsetX = kPetOffsetX;
  pet->moveSpeed = kPetSpeed;
  pet->jumpStrength = kPetJump;
  pet->smoke = effects::Smoke();
  pet->hiddenHeight = centreY;
  o->SetActive(false);  // the player shows it when a pet is equipped
  return pet;
}

void FillJumpEffects(RazEveza& raz) {
  const int o = kOrder - 1;
  raz.firstJumpEffects = {effects::JumpRing(o, Color::White(), 1.0f), effects::JumpRing(o, kWaterTint, 1.0f),
                          effects::JumpRing(o, kBubbleTint, 1.0f), effects::CloudPuff(o)};
  raz.secondJumpEffects = {effects::JumpRing(o, Color::White(), 1.4f), effects::JumpRing(o, kBubbleTint, 1.4f)};
  raz.waterJumps = {effects::LandPuff(o, kWaterTint), effects::LandPuff(o, kWaterTint),
                    effects::LandPuff(o, kWaterTint), effects::LandPuff(o, kWaterTint)};
  raz.possibleLandParticles = {effects::LandPuff(o, Color::White()), effects::LandPuff(o, kWaterTint),
                               effects::LandPuff(o, kBubbleTint), effects::LandPuff(o, kCloudTint)};
}

// A decoy left where he stood when the ball starts; enemies that run into it die on it.
Prefab SubObjectTemplate(std::string picture, Color tint) {
  Prefab p;
  p.name = "Substitution";
  p.build = [picture = std::move(picture), tint](GameObject& o) {
    o.SetTag("SubObject");
    auto s = o.AddComponent<Sprite>();
    s->picture = picture;
    s->color = tint;
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder - 1;
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    box->SetSize(kSubObjectBox);
    box->SetTrigger(true);
  };
  return p;
}

std::vector<Prefab> SubObjects(World& world, const ItemCatalogue& items) {
  int index = keys::ItemOffset(keys::Get(world.prefs(), keys::kCurrentOutfit), ItemCatalogue::kFirstOutfit,
                                items.outfits().size());
  if (index < 0) index = 0;
  const OutfitItem& outfit = items.outfits()[static_cast<size_t>(index)];
  return {SubObjectTemplate(outfit.Picture("hurt"), Color::White()),
          SubObjectTemplate(outfit.Picture("dead"), Color::White()),
          SubObjectTemplate(items.outfits().front().Picture("idle_0"), kLogTint)};
}

void FillBall(World& world, const ItemCatalogue& items, RazEveza& raz) {
  raz.ballGravity = kBallGravity;
  raz.ballSize = kBallCapsule;
  raz.ballThrowStrength = kBallThrowStrength;
  raz.xBounceRange = kBallBounceX;
  raz.ballBounceY = kBallBounceY;
  raz.jutsuAttackTime = kJutsuAttackTime;
  raz.jutsuAttackCounter = kJutsuAttackTime;  // the first throw goes at once
  raz.jutsuActivateStall = kJutsuActivateStall;
  raz.jutsuHitStall = kJutsuHitStall;
  raz.subsitutionPos = kSubstitutionPos;
  if (!items.outfits().empty()) raz.subObjects = SubObjects(world, items);
}

}  // namespace

Prefab FloorShadow() { return ShadowTemplate(); }

void FillOutfits(OutfitManager& outfits, const ItemCatalogue& items) {
  for (const OutfitItem& o : items.outfits()) {
    outfits.runningAnims.push_back(o.RunSet());
    outfits.joggingAnims.push_back(o.JogSet());
    outfits.ballModes.push_back(o.BallSet());
    outfits.firstJumpSprites.push_back(o.Picture("jump_1"));
    outfits.secondJumpSprites.push_back(o.Picture("jump_2"));
    outfits.leftThrowSprites.push_back(o.Picture("throw_left"));
    outfits.rightThrowSprites.push_back(o.Picture("throw_right"));
  }
}

ObjectRef BuildAimArrow(World& world, ObjectRef player) {
  ObjectRef arrow = world.CreateObject("Aim Arrow", player);
  auto s = arrow->AddComponent<Sprite>();
  s->picture = "zadoziz/aim_arrow";
  s->sortingLayer = kLayer;
  s->sortingOrder = kOrder + 3;
  // The picture points right from its left end: its pivot sits at the player's centre.
  s->pivot = {0.0f, 0.5f};
  arrow->SetActive(false);
  return arrow;
}

Prefab KunaiTemplate(const ItemCatalogue& items) {
  Prefab p;
  p.name = "Kunai";
  p.build = [items](GameObject& o) {
    o.SetTag("Kunai");
    auto s = o.AddComponent<Sprite>();
    s->picture = "weapons/kunai/fly_0";
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder + 1;
    o.AddComponent<Animator>();
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    box->SetSize(kKunaiSize);
    box->SetTrigger(true);
    auto k = o.AddComponent<Kunai>();
    k->projSpeed = kKunaiSpeed;
    for (const WeaponItem& w : items.weapons()) {
      k->weaponAnims.push_back(w.FlySet());
      k->hitEffectAnims.push_back(w.HitSet());
      k->rotatesTowards.push_back(w.rotates);
      k->hitSoundIndices.push_back(w.hitSound);
      k->deflectSoundIndices.push_back(w.deflectSound);
    }
    k->punchIndex = items.PunchIndex();
    k->punchHitSounds = items.punchHitSounds();
    k->moneyStackIndex = items.MoneyStackIndex();
    k->dummyScrollIndex = items.DummyScrollIndex();
    k->hitEffect = effects::KunaiHit(kOrder + 2);
    k->deflectEffect = effects::KunaiDeflect(kOrder + 2);
    k->waterHit = effects::WaterHit(kOrder + 2);
    k->cloudParticles = effects::CloudPuff(kOrder + 2);
    k->dummyScrollSmoke = effects::Smoke();
    k->dummy = DummyTemplate();
  };
  return p;
}

ObjectRef BuildPlayer(World& world, const LevelInfo& level, const ItemCatalogue& items) {
  ObjectRef player;
  world.Build([&] {
    const float centreY = kGroundLine + kPictureSize * 0.5f;
    player = world.CreateObject("Zadoziz");
    player->SetTag("Player");
    player->SetPosition({kRunInX, centreY});

    auto sprite = player->AddComponent<Sprite>();
    sprite->picture = "zadoziz/run_0";
    sprite->sortingLayer = kLayer;
    sprite->sortingOrder = kOrder;

    auto body = player->AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Dynamic);
    body->SetFixedRotation(true);
    body->SetGravityScale(kGravityScale);

    auto capsule = player->AddComponent<CapsuleCollider2D>();
    capsule->SetSize(kCapsule);
    // Bottom of the capsule on his feet.
    capsule->SetOffset({0.0f, kCapsule.y * 0.5f - kPictureSize * 0.5f});
    capsule->SetFriction(0.0f);

    auto anim = player->AddComponent<Animator>();
    anim->SetSet(items.outfits().front().RunSet());
    auto outfits = player->AddComponent<OutfitManager>();
    FillOutfits(*outfits, items);
    outfits->CheckCurrOutfit();  // dressed from the start: the progress runner reads it when it appears

    auto raz = player->AddComponent<RazEveza>();
    raz->jumpForce = kJumpForce;
    raz->normalGravity = kGravityScale;
    raz->normalModeSize = kCapsule;
    raz->ogPosition = {kRunX, centreY};
    raz->preCountdownPosition = {kRunInX, centreY};
    raz->levelType = level.levelType;
    raz->waterLevelType = level.waterLevelType;
    raz->tutorial = level.tutorial;
    raz->pictureHeightPixels = kPictureSize * 100.0f;
    raz->shadowPre = ShadowTemplate();
    raz->shadowOffset = {-0.15f, 0.0f};
    raz->kunai = KunaiTemplate(items);
    raz->teleportTime = kTeleportTime;
    raz->smoke = effects::Smoke();
    raz->afterImage = effects::AfterImage(kOrder - 1);
    FillJumpEffects(*raz);
    FillBall(world, items, *raz);
    raz->selfArrow = BuildAimArrow(world, player);
    raz->pet = BuildPet(world, items, player, centreY);

    GiveTouchControls(*raz, BuildTouchControls(world));
    raz->attackTime = kAttackTime;
    raz->attackCounter = kAttackTime;  // the first throw goes at once

    ObjectRef dust = BuildDust(world, player);
    raz->runEffect = dust;
    raz->runEffectPS = dust->GetComponent<ParticleSystem>();
    FillDamage(world, items, *raz);
  });
  return player;
}

}  // namespace zz
