/*
 * Turns catalogue rows into prefabs and hands a level's cast of them to its enemy manager.
 * EnemyTemplate wraps a row in a build callback that picks a builder by the row's kind; the
 * builder puts the picture and behaviour on the enemy itself and, for most kinds, adds child areas
 * for being hit and for hurting the player. Blasts, remains, flashes and projectiles are prefabs
 * too, stored on components that need them later. Enemies face left by default, so areas in front
 * of them have negative x.
 */
#include "scenes/enemy_builder.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/fade_sprite.h"
#include "game/effects/white_flash.h"
#include "game/enemies/barrel.h"
#include "game/enemies/bomb.h"
#include "game/enemies/cannon.h"
#include "game/enemies/cannon_ball.h"
#include "game/enemies/crew_shooter.h"
#include "game/enemies/deflects.h"
#include "game/enemies/detect_player.h"
#include "game/enemies/enemy_death.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/explode.h"
#include "game/enemies/explosion.h"
#include "game/enemies/falcon.h"
#include "game/enemies/food_truck.h"
#include "game/enemies/jet_ski.h"
#include "game/enemies/jumpserker.h"
#include "game/enemies/moped_enemy.h"
#include "game/enemies/raft.h"
#include "game/enemies/sky_rat.h"
#include "game/enemies/sword_samurai.h"
#include "game/enemies/wave.h"
#include "game/player/shadow_spawner.h"
#include "game/world/move_with_bg.h"
#include "game/world/run_surface.h"
#include "scenes/player_builder.h"

namespace zz {

namespace {

constexpr int kLayer = 0;
// The other orders are counted from this one: 5 for remains, 7 for bombs, projectiles and parts
// laid over a carrier, 8 for the hit flash and 9 for bursts.
constexpr int kOrder = 6;  // behind the player
constexpr int kTruckArrowSound = 49;
constexpr int kTruckBombSound = 75;

// ---- shared pieces -------------------------------------------------------------------------------

std::string Picture(const std::string& art, const char* frame) { return "enemies/" + art + "_" + frame; }

// An empty set means a still picture: no Animator is added, so code that wants one has to test for
// it.
Ref<Sprite> Look(GameObject& o, const std::string& picture, const std::string& set, Color tint, int order = kOrder) {
  auto s = o.AddComponent<Sprite>();
  s->picture = picture;
  s->sortingLayer = kLayer;
  s->sortingOrder = order;
  s->color = tint;
  if (!set.empty()) o.AddComponent<Animator>()->SetSet(set);
  return s;
}

// Areas are triggers unless the caller says otherwise; the barrel's top is the one solid box built
// here.
Ref<BoxCollider2D> Box(GameObject& o, Vec2 size, Vec2 offset = {}, bool trigger = true) {
  auto b = o.AddComponent<BoxCollider2D>();
  b->SetSize(size);
  b->SetOffset(offset);
  b->SetTrigger(trigger);
  return b;
}

// Place and size are in the parent's space, so a scaled enemy scales its areas too. A null tag
// leaves the child untagged, as the detector needs no tag.
ObjectRef Part(GameObject& parent, const char* name, const char* tag, Vec2 at, Vec2 size) {
  ObjectRef p = parent.world().CreateObject(name, parent.self());
  if (tag) p->SetTag(tag);
  p->SetLocalPosition(at);
  Box(*p, size);
  return p;
}

Prefab OneShot(const char* name, const std::string& picture, const std::string& set, float scale) {
  Prefab p;
  p.name = name;
  // The values are captured as copies because the callback can run long after this call has
  // returned.
  p.build = [picture, set, scale](GameObject& o) {
    Look(o, picture, set, Color::White(), kOrder + 3);
    o.SetLocalScale({scale, scale});
    o.AddComponent<AutoDestroyAnimation>();
  };
  return p;
}

Prefab ExplosionSound() {
  Prefab p;
  p.name = "Explosion Sound";
  p.build = [](GameObject& o) { o.AddComponent<AutoDestroySound>(); };
  return p;
}

// A blast: the burst, a camera shake and the bang; the harmful one also carries the area that hurts.
Prefab Blast(bool harmful) {
  Prefab p;
  p.name = harmful ? "Explosion" : "Safe Explosion";
  p.build = [harmful](GameObject& o) {
    Look(o, "enemies/explosion_0", "enemies/explosion", Color::White(), kOrder + 3);
    o.AddComponent<AutoDestroyAnimation>();
    auto e = o.AddComponent<Explosion>();
    e->audioSpawn = ExplosionSound();
    // The safe blast is smaller, shakes less and leaves before the hit box is assigned, so it is
    // only a show.
    if (!harmful) {
      o.SetLocalScale({0.75f, 0.75f});
      e->shakeAmount = 0.08f;
      return;
    }
    // The harmful area is a prefab of its own, which leaves it to Explosion when the area appears
    // and goes.
    Prefab hit;
    hit.name = "Explosion Hit Box";
    hit.build = [](GameObject& h) {
      h.SetTag("EnemyExplosion");
      auto c = h.AddComponent<CircleCollider2D>();
      c->SetRadius(0.9f);
      c->SetTrigger(true);
    };
    e->explosionHitBox = hit;
  };
  return p;
}


// The faction a template's art belongs to: the first word of its art name.
std::string Faction(const EnemyTemplateInfo& info) { return info.art.substr(0, info.art.find('_')); }

// What a fallen enemy leaves on the ground: a daze star in its faction's colours.
Prefab Remains(const std::string& faction) {
  Prefab p;
  p.name = "Enemy Remains";
  p.build = [faction](GameObject& o) {
    // The faction becomes part of the picture's name: "street" gives enemies/street_dead, so each
    // faction that starts an art name needs such a picture.
    Look(o, "enemies/" + faction + "_dead", "", Color::White(), kOrder - 1);
    auto body = o.AddComponent<Rigidbody2D>();
    // A kinematic body is not pulled or pushed by physics, so the remains lie where code puts them
    // while their trigger can still report contacts.
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    Box(o, {1.0f, 1.0f});
    o.AddComponent<EnemyDeath>();
  };
  return p;
}

// The enemy's own silhouette, flashing white as it goes (the hurt box hands it the picture).
Prefab HitFlash() {
  Prefab p;
  p.name = "Hit Flash";
  p.build = [](GameObject& o) {
    auto s = Look(o, "", "", Color::White(), kOrder + 2);
    s->material = SpriteMaterial::White;
    auto fade = o.AddComponent<FadeSprite>();
    fade->ogColor = Color::White();
    // White with zero alpha, so only the opacity changes during the 0.25 s; a transparent black
    // would darken the silhouette on its way out.
    fade->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    fade->fadeTime = 0.25f;
  };
  return p;
}

// The child that kunai, the ball and the decoy hit.
Ref<EnemyHealth> HurtBox(GameObject& o, const std::string& faction, Vec2 size, Vec2 at = {}) {
  ObjectRef hurt = Part(o, "Hurt Box", "EnemyHurtBox", at, size);
  auto h = hurt->AddComponent<EnemyHealth>();
  h->deathAnim = Remains(faction);
  h->deathAnim2 = HitFlash();
  // Only the blast without a hit box is listed, so a defeated enemy adds no harmful area next to
  // the player who struck it.
  h->explosions = {SafeExplosion()};
  return h;
}

void Threat(GameObject& o, Vec2 size, Vec2 at = {}, const char* tag = "EnemyThreat") {
  Part(o, "Threat", tag, at, size);
}

// The area in front of a fighter that starts his swing when the player steps in.
void Detector(GameObject& o, float reach) {
  // The centre lies half the reach to the left, so the area runs from -reach to the fighter's own
  // x. A reach of 3.6 gives a centre of -1.8 and covers -3.6 to 0, from the feet up to 1.6.
  Part(o, "Detect Player", nullptr, {-reach * 0.5f, 0.8f}, {reach, 1.6f})->AddComponent<DetectPlayer>();
}

// The blade's hit area, live only while he swings.
ObjectRef Sword(GameObject& o) {
  // Covers x from -1.7 to -0.3, directly in front of the fighter, and is switched off below so
  // that merely standing there does no harm.
  ObjectRef sword = Part(o, "Sword Hit", "EnemyThreat", {-1.0f, 0.8f}, {1.4f, 1.3f});
  sword->SetActive(false);
  return sword;
}

// The component is added even when `on` is false, with its offset and limits filled in, so that
// enabling it later is enough.
void FollowGround(GameObject& o, bool on, float yOffset) {
  auto f = o.AddComponent<MoveWithBG>();
  f->grounded = on;
  f->yOffset = yOffset;
  f->minX = -25.0f;
  f->maxX = 25.0f;
  f->SetEnabled(on);
}

// As with the ground following, a switched-off shadow is still fully set up and only needs
// enabling.
void Shadowed(GameObject& o, Vec2 width, bool on) {
  auto s = o.AddComponent<ShadowSpawner>();
  s->shadowPre = FloorShadow();
  s->shadowXScale = width;
  s->shadowMaxHeight = 6.0f;
  s->SetEnabled(on);
}

// ---- the kinds -----------------------------------------------------------------------------------

// A bomb or mine: carried (everything off until its carrier lets go) or thrown.
void BuildBomb(GameObject& o, const EnemyTemplateInfo& info, bool carried) {
  o.SetTag("EnemyExplosive");
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint, kOrder + 1);
  auto body = o.AddComponent<Rigidbody2D>();
  body->SetGravityScale(1.0f);
  body->SetFixedRotation(true);
  auto c = o.AddComponent<CircleCollider2D>();
  c->SetRadius(0.4f);
  c->SetTrigger(true);
  auto boom = o.AddComponent<Explode>();
  // Both kinds of blast are handed over, and Explode chooses between them when the bomb goes off.
  boom->explosions = {HarmfulExplosion()};
  boom->safeExplosions = {SafeExplosion()};
  auto b = o.AddComponent<Bomb>();
  b->mine = info.Flag("mine");
  b->ignoresGround = info.Flag("ignoresGround");
  b->totalHits = info.Int("totalHits");
  b->tutorial = info.Flag("tutorial");
  b->landEffect = OneShot("Land Dust", "world/common/land_0", "effects/land", 1.0f);
  o.AddComponent<WhiteFlash>();
  FollowGround(o, false, 0.35f);
  // A carried bomb casts no shadow of its own until it is let go.
  Shadowed(o, {0.3f, 0.7f}, !carried);
  if (carried) {
    // Gravity is already set on the body, so a simulated one would fall away from the carrier at
    // once. Whoever releases the bomb has to undo each of the switches in this block, and enable
    // the shadow.
    body->SetSimulated(false);
    c->SetEnabled(false);
    b->SetEnabled(false);
    if (auto a = o.GetComponent<Animator>()) a->SetEnabled(false);
  }
}

// A carried copy of the named bomb, hanging at `at` under its carrier.
ObjectRef CarriedBomb(GameObject& carrier, const EnemyCatalogue& catalogue, const std::string& name, Vec2 at) {
  const EnemyTemplateInfo* bomb = catalogue.ByName(name);
  // A name the catalogue does not know gives an empty reference, and the carrier comes without a
  // bomb.
  if (!bomb) return {};
  ObjectRef b = carrier.world().CreateObject(bomb->name, carrier.self());
  // The bomb is a child of its carrier, so this place is relative and the bomb travels along until
  // it is detached.
  b->SetLocalPosition(at);
  BuildBomb(*b, *bomb, true);
  return b;
}

void BuildSkyRat(GameObject& o, const EnemyCatalogue& cat, const EnemyTemplateInfo& info) {
  auto s = Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  s->flipX = !info.Flag("rightSide");  // pictures face left
  Box(o, {1.2f, 0.9f});
  o.AddComponent<WhiteFlash>();
  auto r = o.AddComponent<SkyRat>();
  r->carryItem = CarriedBomb(o, cat, info.Text("item"), {0.0f, -0.75f});
  r->dropX = info.Num("dropX");
  r->pidgeon = info.Flag("pidgeon");
  r->dropForce = info.Point("dropForce");
  r->gameOverSpeed = info.Num("gameOverSpeed");
  r->speedModifier = info.Num("speedModifier");
  r->rightSide = info.Flag("rightSide");
  r->tutorial = info.Flag("tutorial");
  r->tutorialX = info.Num("tutorialX");
  r->playSoundOnDrop = info.Flag("playSoundOnDrop");
  r->soundEffectIndex = info.Int("sound");
  HurtBox(o, Faction(info), {1.1f, 0.9f});
  // Smaller than the hurt box, 0.9 by 0.7 against 1.1 by 0.9, so a strike reaches the rat slightly
  // before its touch does harm.
  Threat(o, {0.9f, 0.7f});
}

void BuildMoped(GameObject& o, const EnemyCatalogue& cat, const EnemyTemplateInfo& info) {
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  auto m = o.AddComponent<MopedEnemy>();
  // The positive y puts this bomb on top of the moped, whereas the sky rat's hangs below it.
  m->bomb = CarriedBomb(o, cat, info.Text("item"), {0.2f, 0.8f});
  m->enterDestination = info.Point("enterDestination");
  m->exitDestination = info.Point("exitDestination");
  m->enterFactor = info.Num("enterFactor");
  m->exitFactor = info.Num("exitFactor");
  m->bombForce = info.Point("bombForce");
  HurtBox(o, Faction(info), {1.5f, 1.4f});
  Threat(o, {1.4f, 1.0f}, {0.0f, -0.2f});
}

void BuildSamurai(GameObject& o, const EnemyTemplateInfo& info) {
  auto s = Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  // With the pivot near the feet, the object's y is the ground line. That is why the ground offset
  // is 0 and why the hurt box, 1.6 high, is centred at 0.8.
  s->pivot = {0.5f, 0.02f};  // stands on its feet
  FollowGround(o, true, 0.0f);
  auto sam = o.AddComponent<SwordSamurai>();
  sam->barb = info.Flag("barb");
  sam->startPercent = info.Num("startPercent");
  sam->endPercent = info.Num("endPercent");
  HurtBox(o, Faction(info), {1.0f, 1.6f}, {0.0f, 0.8f});
  Threat(o, {0.7f, 1.4f}, {0.0f, 0.75f});
  float reach = info.Num("detectWidth");
  Detector(o, reach);
  // The samurai needs this handle because the area starts inactive and he is the one who has to
  // switch it.
  sam->swordHit = Sword(o);
}

void BuildJumpserker(GameObject& o, const EnemyTemplateInfo& info) {
  auto s = Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  s->pivot = {0.5f, 0.02f};
  // Starts disabled, unlike the samurai's. While it stays so, his height is left to Jumpserker,
  // which gets its own landY below.
  FollowGround(o, false, 0.0f);
  auto j = o.AddComponent<Jumpserker>();
  j->moveFactor = info.Num("moveFactor");
  j->screamDistance = info.Int("screamDistance");
  j->dustOffset = info.Point("dustOffset");
  j->landY = info.Num("landY");
  j->landEffect = OneShot("Land Dust", "world/common/land_0", "effects/land", 1.6f);
  HurtBox(o, Faction(info), {1.1f, 1.6f}, {0.0f, 0.8f});
  Threat(o, {0.9f, 1.4f}, {-0.1f, 0.75f});
  float reach = info.Num("detectWidth");
  Detector(o, reach);
}

void BuildBarrel(GameObject& o, const EnemyTemplateInfo& info) {
  o.SetTag("EnemyExplosive");
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  // Spans y from -0.55 to 0.45 around the barrel's centre.
  Box(o, {1.0f, 1.0f}, {0.0f, -0.05f});  // below the run surface, so standing on top is safe
  o.AddComponent<Deflects>();
  auto boom = o.AddComponent<Explode>();
  boom->explosions = {HarmfulExplosion()};
  boom->safeExplosions = {SafeExplosion()};
  // A barrel is either grounded or bouncing, so one flag in the catalogue sets both this and the
  // Barrel field below.
  boom->grounded = !info.Flag("bouncing");
  boom->floorOffset = 0.6f;
  FollowGround(o, true, 0.62f);
  auto b = o.AddComponent<Barrel>();
  b->bouncing = info.Flag("bouncing");
  b->bounceHeight = info.Num("bounceHeight");
  b->bounceFactor = info.Num("bounceFactor");
  ObjectRef top = o.world().CreateObject("Run Surface", o.self());
  top->SetTag("Runnable");
  // The place is Barrel's own constant, so the surface starts where Barrel's code expects it.
  top->SetLocalPosition(Barrel::kRunSurfaceAt);
  // Solid, because the player has to be able to stand on it. The box begins 0.45 above its own
  // object, which is 0.55 less half of the 0.2 height.
  Box(*top, {1.0f, 0.2f}, {0.0f, 0.55f}, false);
  top->AddComponent<RunSurface>();
  b->runSurface = top;
  Shadowed(o, {0.5f, 1.0f}, true);
}

void BuildWave(GameObject& o, const EnemyTemplateInfo& info) {
  auto body = o.AddComponent<Rigidbody2D>();
  // No physics force moves the wave; its pieces are placed and stretched by code.
  body->SetBodyType(BodyType::Kinematic);
  body->SetGravityScale(0.0f);
  auto w = o.AddComponent<Wave>();
  w->gameOverSpeed = info.Num("gameOverSpeed");
  w->maxYChange = info.Num("maxYChange");
  w->timeToMax = info.Num("timeToMax");
  w->maxYScaleMiddle = info.Num("maxYScaleMiddle");
  World& world = o.world();
  // Each piece is a threat with its own box, so the harmful area can follow the wave's shape as
  // the pieces change. Capturing by reference is fine here, as the lambda is used only within this
  // call.
  auto piece = [&](const char* name, const char* frame, Vec2 at, Vec2 size, Vec2 offset) {
    ObjectRef p = world.CreateObject(name, o.self());
    p->SetTag("EnemyThreat");
    p->SetLocalPosition(at);
    Look(*p, Picture(info.art, frame), "", info.tint);
    Box(*p, size, offset);
    return p;
  };
  w->waveBottom = piece("Wave Bottom", "bottom", {0.0f, 0.0f}, {2.2f, 0.6f}, {});
  // Spans y from 0.1 to 1.1 and so overlaps the bottom piece, which ends at 0.3; the two boxes
  // leave no gap to slip through.
  w->waveMiddle = piece("Wave Middle", "middle", {0.0f, 0.6f}, {1.8f, 1.0f}, {});
  // The crest's starting height comes from Wave, so the builder and the code that raises it agree
  // on one number.
  w->waveTop = piece("Wave Top", "top", {0.0f, Wave::kCrestStart}, {1.6f, 0.8f}, {});
}

void BuildRaft(GameObject& o, const EnemyTemplateInfo& info) {
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  auto r = o.AddComponent<Raft>();
  r->enterPos = info.Point("enterPos");
  r->exitPos = info.Point("exitPos");
  r->enterFactor = info.Num("enterFactor");
  r->exitFactor = info.Num("exitFactor");
  HurtBox(o, Faction(info), {1.4f, 1.2f}, {0.1f, 0.3f});
  Threat(o, {1.8f, 0.6f}, {0.0f, -0.3f});
  ObjectRef gun = o.world().CreateObject("Cannon", o.self());
  gun->SetLocalPosition({-0.7f, 0.15f});
  Look(*gun, "enemies/" + info.art + "_cannon_0", "enemies/" + info.art + "_cannon", info.tint, kOrder + 1);
  auto c = gun->AddComponent<Cannon>();
  // The raft and its cannon point at each other: this link is set here and the opposite one at the
  // end, once the cannon has its ball.
  c->raft = r;
  c->delay = info.Num("cannonDelay");
  Prefab ball;
  ball.name = "Cannon Ball";
  ball.pose.rotation = info.Num("ballRotation");
  // Taken out of `info` as a value, since the callback runs for each shot, when the reference may
  // no longer be valid.
  const float speed = info.Num("ballSpeed");
  const std::string art = info.art;
  ball.build = [speed, art](GameObject& b) {
    b.SetTag("EnemyExplosive");
    Look(b, "enemies/cannonball", "", Color::White(), kOrder + 1);
    auto body = b.AddComponent<Rigidbody2D>();
    // Kinematic and without gravity, so the ball keeps the speed given below instead of dropping
    // in an arc.
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto circle = b.AddComponent<CircleCollider2D>();
    circle->SetRadius(0.3f);
    circle->SetTrigger(true);
    auto boom = b.AddComponent<Explode>();
    boom->explosions = {HarmfulExplosion()};
    boom->safeExplosions = {SafeExplosion()};
    b.AddComponent<CannonBall>()->speed = speed;
  };
  c->cannonBall = ball;
  r->cannon = c;
}

void BuildJetSki(GameObject& o, const EnemyTemplateInfo& info) {
  auto s = Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  s->flipX = true;  // it charges to the right
  auto j = o.AddComponent<JetSki>();
  j->leftStop = info.Point("leftStop");
  j->revStop = info.Point("revStop");
  j->stopFactor = info.Num("stopFactor");
  j->revFactor = info.Num("revFactor");
  j->attackFactor = info.Num("attackFactor");
  j->horse = info.Flag("horse");
  j->instant = info.Flag("instant");
  j->soundEffectIndex = info.Int("sound");
  HurtBox(o, Faction(info), {1.5f, 1.2f});
  // Slightly wider than the hurt box, 1.6 against 1.5, so a head-on meeting touches the harmful
  // edge first.
  Threat(o, {1.6f, 0.9f}, {0.0f, -0.1f});
}

void BuildFalcon(GameObject& o, const EnemyTemplateInfo& info) {
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  auto f = o.AddComponent<Falcon>();
  f->enterPos = info.Point("enterPos");
  f->exitPos = info.Point("exitPos");
  f->pauseTime = info.Num("pauseTime");
  f->enterFactor = info.Num("enterFactor");
  f->attackFactor = info.Num("attackFactor");
  f->exitFactor = info.Num("exitFactor");
  HurtBox(o, Faction(info), {1.3f, 0.9f});
  Threat(o, {1.1f, 0.7f});
}

// The art name serves twice, as the animation set and, with "_0" added, as the first picture. The
// faction and tint come from the truck's row, so the whole crew leaves the same remains.
ObjectRef Crew(GameObject& truck, const EnemyTemplateInfo& info, const char* name, const char* art, Vec2 at,
               bool active) {
  ObjectRef c = truck.world().CreateObject(std::string("FoodTruck ") + name, truck.self());
  c->SetLocalPosition(at);
  Look(*c, "enemies/" + std::string(art) + "_0", "enemies/" + std::string(art), info.tint, kOrder + 1);
  auto h = HurtBox(*c, Faction(info), {0.9f, 1.0f});
  // The collider sits on the hurt box child and not on the crew member, hence the way through `h`.
  h->gameObject().GetComponent<Collider2D>()->SetEnabled(false);  // until the truck has pulled up
  c->SetActive(active);
  return c;
}

void BuildFoodTruck(GameObject& o, const EnemyCatalogue& cat, const EnemyTemplateInfo& info) {
  Look(o, Picture(info.art, "0"), "enemies/" + info.art, info.tint);
  Box(o, {4.2f, 2.4f});
  o.AddComponent<Deflects>();
  const float shot = info.Num("shotTime");

  // Children 0-3 are the crew and the door, in that order.
  ObjectRef archer = Crew(o, info, "Archer", "street_archer", {-0.6f, 1.55f}, false);
  auto a = archer->AddComponent<CrewShooter>();
  a->shotTime = shot;
  a->soundSlot = kTruckArrowSound;
  a->muzzle = {-0.5f, 0.0f};
  Prefab arrow;
  arrow.name = "Truck Arrow";
  arrow.pose.rotation = 22.0f;  // aimed down at the running line ahead of the truck
  arrow.build = [](GameObject& b) {
    b.SetTag("EnemyExplosive");
    Look(b, "enemies/arrow", "", Color::White(), kOrder + 1);
    auto body = b.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    Box(b, {0.7f, 0.2f});
    // Both lists hold the blast without a hit box, so an arrow leaves no harmful area behind,
    // whichever list is used.
    b.AddComponent<Explode>()->safeExplosions = {SafeExplosion()};
    b.GetComponent<Explode>()->explosions = {SafeExplosion()};
    b.AddComponent<CannonBall>()->speed = 9.0f;
  };
  a->projectile = arrow;

  ObjectRef bomber = Crew(o, info, "Bomber", "street_bomber", {0.6f, 1.55f}, true);
  auto bo = bomber->AddComponent<CrewShooter>();
  bo->shotTime = shot;
  bo->soundSlot = kTruckBombSound;
  bo->throwForce = {-160.0f, 220.0f};
  bo->muzzle = {-0.3f, 0.4f};
  // If the item is not in the catalogue, the bomber keeps an empty projectile.
  if (const EnemyTemplateInfo* bomb = cat.ByName(info.Text("item"))) {
    Prefab p;
    p.name = bomb->name;
    // The row is copied so that the callback does not depend on the catalogue when a bomb is
    // thrown.
    EnemyTemplateInfo b = *bomb;
    // Built in the carried state: body, collider and Bomb are off until the thrower switches them
    // on.
    p.build = [b](GameObject& x) { BuildBomb(x, b, true); };
    bo->projectile = p;
  }

  ObjectRef big = Crew(o, info, "Big Samurai", "street_samurai", {-1.2f, -1.2f}, false);
  big->SetLocalScale({1.35f, 1.35f});
  // Crew leaves the pivot in its default place. This fighter stands on his feet, so his pivot
  // moves down and his hurt box, below, moves up to match.
  if (auto s = big->GetComponent<Sprite>()) s->pivot = {0.5f, 0.02f};
  if (auto h = big->GetComponentInChildren<EnemyHealth>()) {
    h->gameObject().SetLocalPosition({0.0f, 0.8f});
    // Undoes the disabling done in Crew. The samurai starts inactive as a whole, so his collider
    // cannot be hit before he appears.
    h->gameObject().GetComponent<Collider2D>()->SetEnabled(true);
  }
  auto sam = big->AddComponent<SwordSamurai>();
  // The reach is in his own space: at a scale of 1.35, 3.6 becomes 4.86 units of the truck's
  // space.
  Detector(*big, 3.6f);
  sam->swordHit = Sword(*big);

  ObjectRef door = o.world().CreateObject("Door", o.self());
  door->SetLocalPosition({-1.2f, -0.35f});
  Look(*door, Picture(info.art, "door"), "", info.tint, kOrder + 1);

  auto t = o.AddComponent<FoodTruck>();
  t->targetDestination1 = info.Point("targetDestination1");
  t->targetDestination2 = info.Point("targetDestination2");
  t->deathDestination = info.Point("deathDestination");
  t->gameOverDestination = info.Point("gameOverDestination");
  t->moveSpeed = info.Num("moveSpeed");
  t->postDeathTime = info.Num("postDeathTime");
  t->explosionTime = info.Num("explosionTime");
  // Three blasts for one wreck, but only the first carries a harmful area.
  t->explosions = {HarmfulExplosion(), SafeExplosion(), SafeExplosion()};
  t->startColor = info.tint;
  t->shadow = FloorShadow();
  // Added after the crew and the door so that they keep child places 0 to 3; a part created
  // earlier would shift them.
  Threat(o, {3.8f, 1.0f}, {0.0f, -0.9f});
}

}  // namespace

Prefab HarmfulExplosion() { return Blast(true); }
Prefab SafeExplosion() { return Blast(false); }

Prefab EnemyTemplate(const EnemyCatalogue& catalogue, const EnemyTemplateInfo& info) {
  Prefab p;
  p.name = info.name;
  p.pose.position = info.at;
  // The callback holds a plain pointer to the catalogue, which must therefore outlive each prefab
  // made from it. The row itself is copied, so `info` may be temporary.
  const EnemyCatalogue* cat = &catalogue;
  EnemyTemplateInfo t = info;
  p.build = [cat, t](GameObject& o) {
    // The builders leave the enemy's own scale alone, so this setting lasts and applies to its
    // child areas as well.
    if (t.scale != 1.0f) o.SetLocalScale({t.scale, t.scale});
    const std::string& k = t.kind;
    // The kind has to match exactly, case included. A kind found nowhere in this chain leaves an
    // object without picture, collider or behaviour.
    if (k == "SkyRat") BuildSkyRat(o, *cat, t);
    else if (k == "Bomb") BuildBomb(o, t, false);
    else if (k == "MopedEnemy") BuildMoped(o, *cat, t);
    else if (k == "SwordSamurai") BuildSamurai(o, t);
    else if (k == "Jumpserker") BuildJumpserker(o, t);
    else if (k == "Barrel") BuildBarrel(o, t);
    else if (k == "Wave") BuildWave(o, t);
    else if (k == "Raft") BuildRaft(o, t);
    else if (k == "JetSki") BuildJetSki(o, t);
    else if (k == "Falcon") BuildFalcon(o, t);
    else if (k == "FoodTruck") BuildFoodTruck(o, *cat, t);
  };
  return p;
}

// Keeps the order of the cast, and a name listed twice gives two prefabs. Unknown names are
// skipped, so a place in the result need not match the place in the cast.
std::vector<Prefab> EnemyTemplates(const EnemyCatalogue& catalogue, const EnemyCast& cast) {
  std::vector<Prefab> out;
  for (const std::string& name : cast.enemies)
    if (const EnemyTemplateInfo* info = catalogue.ByName(name)) out.push_back(EnemyTemplate(catalogue, *info));
  return out;
}

void BuildEnemyManager(World& world, const LevelInfo& level, const EnemyCatalogue& catalogue, GameManager& run) {
  world.Build([&] {
    ObjectRef o = world.CreateObject("Enemy Manager");
    o->SetTag("Enemy Manager");
    auto em = o->AddComponent<EnemyManager>();
    // Without a cast for this zone and look, the manager is still created and registered, with its
    // enemy lists left at their defaults.
    if (const EnemyCast* cast = catalogue.CastFor(level.zone, level.look)) {
      em->possibleEnemies = EnemyTemplates(catalogue, *cast);
      em->nonRepeating = cast->nonRepeating;
    }
    // The working time and the one it is measured against start out equal. A positive value from
    // the level wins, so 1.5 sets both to 1.5, while zero or less means 3 seconds.
    em->ogSpawnTime = em->spawnTime = level.hardEnemySpawn > 0.0f ? level.hardEnemySpawn : 3.0f;
    // Registers the manager with the run, so code that reaches enemies through the run has to wait
    // until this build is done.
    run.enemyManager = em;
  });
}

}  // namespace zz
