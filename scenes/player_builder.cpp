#include "scenes/player_builder.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/core/kunai.h"
#include "game/core/raz_eveza.h"
#include "game/core/run_particles.h"
#include "game/core/shadow.h"

namespace zz {

namespace {

// The ground line the level's floor strip tops out at.
constexpr float kGroundLine = -3.1f;
// His picture is 160 x 160 pixels, his feet at its bottom edge.
constexpr float kPictureSize = 1.6f;
constexpr Vec2 kCapsule{1.0f, 1.5f};
constexpr float kRunX = -5.0f;
constexpr float kRunInX = -35.0f;
// Gravity scale and touch-jump force: about 3.2 units up per jump, 0.8 s in the air.
constexpr float kGravityScale = 4.0f;
constexpr Vec2 kJumpForce{0.0f, 790.0f};
constexpr int kLayer = 0;
constexpr int kOrder = 10;
// The kunai picture is 60 x 20 pixels, pointing right.
constexpr Vec2 kKunaiSize{0.6f, 0.2f};
constexpr float kKunaiSpeed = 30.0f;
constexpr float kAttackTime = 0.2f;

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

Prefab KunaiTemplate() {
  Prefab p;
  p.name = "Kunai";
  p.build = [](GameObject& o) {
    o.SetTag("Kunai");
    auto s = o.AddComponent<Sprite>();
    s->picture = "zadoziz/kunai";
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder + 1;
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    box->SetSize(kKunaiSize);
    box->SetTrigger(true);
    auto k = o.AddComponent<Kunai>();
    k->projSpeed = kKunaiSpeed;
    // Weapon 101, the plain kunai, has no animation of its own: its picture stays. Its hit and
    // deflect sound slots wait for the sound list.
    k->weaponAnims = {""};
    k->hitSoundIndices = {-1};
    k->deflectSoundIndices = {-1};
    k->rotatesTowards = {true};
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

}  // namespace

ObjectRef BuildPlayer(World& world, const LevelInfo& level) {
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
    anim->SetSet("zadoziz/plain");

    auto raz = player->AddComponent<RazEveza>();
    raz->jumpForce = kJumpForce;
    raz->normalGravity = kGravityScale;
    raz->ballGravity = kGravityScale;
    raz->normalModeSize = kCapsule;
    raz->ogPosition = {kRunX, centreY};
    raz->preCountdownPosition = {kRunInX, centreY};
    raz->levelType = level.levelType;
    raz->waterLevelType = level.waterLevelType;
    raz->tutorial = level.tutorial;
    raz->pictureHeightPixels = kPictureSize * 100.0f;
    raz->shadowPre = ShadowTemplate();
    raz->shadowOffset = {-0.15f, 0.0f};
    raz->kunai = KunaiTemplate();
    raz->attackTime = kAttackTime;
    raz->attackCounter = kAttackTime;  // the first throw goes at once

    ObjectRef dust = BuildDust(world, player);
    raz->runEffect = dust;
    raz->runEffectPS = dust->GetComponent<ParticleSystem>();
  });
  return player;
}

}  // namespace zz
