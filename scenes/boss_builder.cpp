/*
 * Turns the data of one boss into a fight that can be spawned later, plus the health bar and stage
 * props around it. BuildBoss picks a prefab by the fight name and hands it to the EnemyManager,
 * which must already be in the world. A prefab's build function creates the boss object, its
 * children and its controller, then gives the controller references to those parts and prefabs for
 * its shots. Death prefabs hang off BossHealth, so one phase carries the next inside it. Build
 * functions run after their maker has returned, so they hold copies of the data.
 */
#include "scenes/boss_builder.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/slider.h"
#include "game/bosses/arrow.h"
#include "game/bosses/bg_cannonball.h"
#include "game/bosses/bg_sub.h"
#include "game/bosses/boss_death_flash.h"
#include "game/bosses/boss_piece.h"
#include "game/bosses/engine.h"
#include "game/bosses/mine.h"
#include "game/bosses/mine_detection.h"
#include "game/bosses/pizza_cutter.h"
#include "game/bosses/propeller.h"
#include "game/bosses/propeller_arm.h"
#include "game/bosses/propeller_extend.h"
#include "game/bosses/submarine.h"
#include "game/bosses/bg_dode.h"
#include "game/bosses/cannon_knight.h"
#include "game/bosses/chicken_knight.h"
#include "game/bosses/horse_knight_boss.h"
#include "game/bosses/king_veradade.h"
#include "game/bosses/lightning_spawner.h"
#include "game/bosses/vuvi.h"
#include "game/bosses/vuvi_death1.h"
#include "game/bosses/vuvi_death2.h"
#include "game/bosses/vuvi_phase2.h"
#include "game/bosses/dode.h"
#include "game/bosses/dode_falling.h"
#include "game/bosses/grey_dode_defeat.h"
#include "game/bosses/boss_death.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/bosses/boss_music.h"
#include "game/bosses/darorov_archer.h"
#include "game/bosses/darorov_food_truck.h"
#include "game/bosses/grey_corp_lightning.h"
#include "game/bosses/homing_missile.h"
#include "game/bosses/homing_missile_launcher.h"
#include "game/bosses/open_missile.h"
#include "game/bosses/sushi_vav.h"
#include "game/bosses/sushi_vav_death.h"
#include "game/effects/auto_destroy.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/effects/flash_action.h"
#include "game/effects/hover.h"
#include "game/effects/move_to_pos.h"
#include "game/effects/white_flash.h"
#include "game/enemies/bomb.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/explode.h"
#include "game/enemies/explosion.h"
#include "game/run/game_manager.h"
#include "game/world/move_with_bg.h"
#include "scenes/enemy_builder.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kLayer = 0;
constexpr int kBossOrder = 4;   // behind the player (10) and the ordinary enemies
constexpr int kShotOrder = 12;  // projectiles in front of everything on the ground
// Slightly blue, as the blue channel is 0.86 against 0.78 for red and green.
constexpr Color kGreyTint{0.78f, 0.78f, 0.86f, 1.0f};

// Returns the sprite so a caller can adjust it afterwards. A colour set on the result replaces the
// grey tint rather than mixing with it, and a backdrop object has to change sortingLayer itself,
// because kLayer is written here.
Ref<Sprite> Picture(GameObject& o, const std::string& picture, int order, bool grey = false) {
  auto s = o.AddComponent<Sprite>();
  s->picture = picture;
  s->sortingLayer = kLayer;
  s->sortingOrder = order;
  if (grey) s->color = kGreyTint;
  return s;
}

// The position is relative to the parent, so a child placed under a moving part travels with it.
ObjectRef Child(GameObject& parent, const char* name, Vec2 at) {
  ObjectRef c = parent.world().CreateObject(name, parent.self());
  c->SetLocalPosition(at);
  return c;
}

// The box reports overlaps instead of blocking. Parts that must be solid, such as the roof and
// Vuvi on foot, add a plain BoxCollider2D instead.
Ref<BoxCollider2D> Trigger(GameObject& o, Vec2 size, Vec2 offset = {}) {
  auto box = o.AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetTrigger(true);
  return box;
}

// The round counterpart of Trigger, centred on the object because no offset is set.
Ref<CircleCollider2D> Round(GameObject& o, float radius) {
  auto c = o.AddComponent<CircleCollider2D>();
  c->SetRadius(radius);
  c->SetTrigger(true);
  return c;
}

// Gravity is zero unless the caller asks for it, which is why the arrow and the homing missile can
// be Dynamic and still not drop.
Ref<Rigidbody2D> Body(GameObject& o, BodyType type, float gravity = 0.0f) {
  auto body = o.AddComponent<Rigidbody2D>();
  body->SetBodyType(type);
  body->SetGravityScale(gravity);
  return body;
}

// A part of the boss's body that takes no hits itself.
void Piece(GameObject& o, const BossInfo& b) { o.AddComponent<BossPiece>()->vulnerableTime = b.Num("vulnerableTime"); }

// ---- blasts -----------------------------------------------------------------------------------

// A blast of the shared kinds at a size of its own.
Prefab Scaled(Prefab blast, float scale) {
  // The blast arrives by value, so the caller's prefab keeps its own size. The scale replaces the
  // one in the pose; it does not multiply it.
  blast.pose.scale = {scale, scale};
  return blast;
}

// Makes an effect that plays one animation set and then removes itself. The lambda keeps the
// picture and set as bare pointers, so callers must pass string literals or other text that
// outlives the prefab.
Prefab OneShot(const char* name, const char* picture, const char* set, int order) {
  Prefab p;
  p.name = name;
  p.build = [picture, set, order](GameObject& o) {
    Picture(o, picture, order);
    o.AddComponent<Animator>()->SetSet(set);
    o.AddComponent<AutoDestroyAnimation>();
  };
  return p;
}

// Gives an object its explosive tag and two one-entry blast lists, one harmful and one not, at the
// same scale. Callers that want another tag or a bigger harmful blast overwrite these afterwards,
// so this has to run first.
void Explosive(GameObject& o, float scale = 1.0f) {
  o.SetTag("EnemyExplosive");
  auto boom = o.AddComponent<Explode>();
  boom->explosions = {Scaled(HarmfulExplosion(), scale)};
  boom->safeExplosions = {Scaled(SafeExplosion(), scale)};
}

// Health and death numbers every fight shares.
void Health(GameObject& o, const BossInfo& b, Prefab death) {
  // A phase that differs from the shared numbers changes this component after the call, as both
  // Vuvi phases do with bossIndex or maxHealth.
  auto health = o.AddComponent<BossHealth>();
  health->bossIndex = b.bossIndex;
  health->grey = b.grey;
  health->bossName = b.name;
  health->maxHealth = b.Int("maxHealth");
  health->killValue = b.Int("killValue");
  health->vulnerableTime = b.Num("vulnerableTime");
  health->fillTime = b.Num("fillTime");
  health->death = std::move(death);
}

// Sets up the part of a death that the wrecks share and returns the component, so each caller can
// add its own falling body, follow-up phase or background change.
Ref<BossDeath> Sequence(GameObject& o, const BossInfo& b) {
  o.AddComponent<WhiteFlash>();
  auto d = o.AddComponent<BossDeath>();
  // Its blasts are for show: the wreck is far from the player.
  d->explosions = {Scaled(SafeExplosion(), 1.4f)};
  d->nuke = Scaled(SafeExplosion(), 3.5f);
  // The capture copies the old build function before the assignment replaces it, so the new one
  // calls the original blast and not itself. The check covers a blast that has no build function.
  d->nuke.build = [build = d->nuke.build](GameObject& n) {
    if (build) build(n);
    n.AddComponent<BossDeathFlash>();
  };
  d->explodingTime = b.Num("explodingTime");
  d->ogBoomTime = b.Num("ogBoomTime");
  d->explosionsOffset = b.Num("explosionsOffset");
  d->targetPosition = b.Point("deathTarget");
  // The same for each fight, unlike deathTarget, which comes from the boss data.
  d->playerTargetX = -4.0f;
  return d;
}

// ---- the food truck's projectiles --------------------------------------------------------------

Prefab ArrowShot(const BossInfo& b) {
  Prefab p;
  p.name = "Arrow";
  // Read now and captured by value, because the build function runs when an arrow is fired, long
  // after the reference to the boss data may have ended.
  float speed = b.Num("arrowSpeed");
  p.build = [speed](GameObject& o) {
    o.SetTag("Arrow");
    Picture(o, "bosses/arrow", kShotOrder);
    Body(o, BodyType::Dynamic);
    Trigger(o, {0.8f, 0.16f});
    o.AddComponent<MoveWithBG>();
    auto a = o.AddComponent<Arrow>();
    a->speed = speed;
    // One step above the arrow, so 13 against 12: the slash is drawn over the arrow it belongs to.
    a->slashEffect = OneShot("Arrow Slash", "bosses/slash_0", "bosses/slash", kShotOrder + 1);
  };
  return p;
}

Prefab Missile(const BossInfo& b) {
  Prefab p;
  p.name = "Homing Missile";
  Vec2 target = b.Point("missileTarget");
  float fmin = b.Num("missileMinForce"), fmax = b.Num("missileMaxForce");
  float tmin = b.Num("missileMinTurn"), tmax = b.Num("missileMaxTurn");
  // Copies the target and the four limits into the build function, so each missile starts from the
  // same ranges without holding on to the boss data.
  p.build = [=](GameObject& o) {
    Picture(o, "bosses/missile_0", kShotOrder);
    o.AddComponent<Animator>()->SetSet("bosses/missile");
    Body(o, BodyType::Dynamic);
    Round(o, 0.22f);
    Explosive(o);
    auto m = o.AddComponent<HomingMissile>();
    m->targetPos = target;
    m->minForce = fmin;
    m->maxForce = fmax;
    m->minRotationSpeed = tmin;
    m->maxRotationSpeed = tmax;
  };
  return p;
}

// ---- the food truck ----------------------------------------------------------------------------

Prefab VavBody(bool grey) {
  Prefab p;
  p.name = "Sushi Vav Falling";
  p.build = [grey](GameObject& o) {
    Picture(o, "bosses/vav_throw", kShotOrder, grey);
    o.AddComponent<Animator>()->SetSet("bosses/vav_death");
    // Full gravity brings him back down after the opening push, which points left and up.
    Body(o, BodyType::Dynamic, 1.0f);
    Trigger(o, {1.4f, 1.6f});
    o.AddComponent<SushiVavDeath>()->initForce = {-180.0f, 420.0f};
  };
  return p;
}

Prefab TruckDeath(const BossInfo& b) {
  Prefab p;
  p.name = "Food Truck Death";
  p.build = [b](GameObject& o) {
    // This colour replaces what Picture set, so the wreck has the same dark tint in the ordinary
    // and the grey fight. The figure on it keeps the grey tint.
    Picture(o, "bosses/truck_body", kBossOrder, b.grey)->color = Color{0.55f, 0.5f, 0.55f, 1.0f};
    ObjectRef vav = Child(o, "Sushi Vav", {1.2f, 0.1f});
    Picture(*vav, "bosses/vav_dead", kBossOrder + 1, b.grey);
    auto d = Sequence(o, b);
    // The sequence gets the figure sitting on the wreck and also the prefab of the thrown body, so
    // it can exchange one for the other.
    d->sushiVav = vav;
    d->darorovDeath = VavBody(b.grey);
    d->greyDeath = VavBody(b.grey);  // the grey rematch, and any buffet round
  };
  return p;
}

// Builds the truck as one root that owns the health, with the roof, door, Vav, archer and hatch as
// children. The DarorovFoodTruck component directs them through the references stored on it, so a
// child that is renamed or moved still works, but one that is not stored is out of its reach.
Prefab FoodTruck(const BossInfo& b, Prefab barrel) {
  Prefab p;
  p.name = b.name;
  p.pose.position = b.Point("startPos");
  p.build = [b, barrel](GameObject& o) {
    World& w = o.world();
    const bool grey = b.grey;
    o.SetTag("BossBody");
    Picture(o, "bosses/truck_body", kBossOrder, grey);
    Body(o, BodyType::Kinematic);
    // The offset shifts the box right and down from the truck's origin: with a width of 5.4 it
    // covers x from -2.4 to 3.0.
    Trigger(o, {5.4f, 2.4f}, {0.3f, -0.3f});
    o.AddComponent<WhiteFlash>();

    Health(o, b, TruckDeath(b));

    auto truck = o.AddComponent<DarorovFoodTruck>();
    truck->targetPos = b.Point("targetPos");
    truck->gameOverPos = b.Point("gameOverPos");
    truck->moveSpeed = b.Num("moveSpeed");

    // The layers run from back to front as archer 2, roof 3, body 4, door 5 and Vav 6. Keep these
    // gaps, or the archer will show in front of the roof that he rises behind.
    ObjectRef top = Child(o, "Truck Top", {0.0f, 2.35f});
    Picture(*top, "bosses/truck_top", kBossOrder - 1, grey);
    Piece(*top, b);
    truck->top = top;

    ObjectRef door = Child(o, "Door", {1.28f, -0.33f});
    Picture(*door, "bosses/truck_door_closed", kBossOrder + 1, grey);
    door->AddComponent<Animator>()->SetSet("bosses/truck_door");
    truck->door = door;

    // Sushi Vav in the doorway, in front of the door.
    ObjectRef vav = Child(o, "Sushi Vav", {1.28f, -0.05f});
    Picture(*vav, "bosses/vav_idle0", kBossOrder + 2, grey);
    vav->AddComponent<Animator>()->SetSet("bosses/sushi_vav");
    Trigger(*vav, {1.6f, 2.0f});
    // The hurtbox points at the truck root because that is where BossHealth sits. Its own
    // vulnerableTime is zero, leaving the pause between hits to the value Health stored on the
    // root.
    vav->AddComponent<BossHurtbox>()->boss = o.self();
    vav->GetComponent<BossHurtbox>()->vulnerableTime = 0.0f;
    vav->AddComponent<WhiteFlash>();
    auto sv = vav->AddComponent<SushiVav>();
    // Slot 0 is an empty prefab and slot 1 is the barrel, so the position in this list matters.
    // The barrel can be empty as well, when BuildBoss finds no template for it.
    sv->possibleProjectiles = {Prefab{}, barrel};
    sv->patternMax = b.Num("vavBarrels");
    sv->attackTime = b.Num("vavAttackTime");
    sv->throwTime = b.Num("vavThrowTime");
    sv->anticipationTime = b.Num("vavAnticipationTime");
    sv->heldOffset = {0.0f, 1.5f};
    sv->throwDownOffset = {-0.9f, -0.4f};
    truck->bigVav = vav;

    // The archer on the roof.
    ObjectRef archer = Child(o, "Archer", {-0.9f, 3.0f});
    auto as = Picture(*archer, "bosses/archer_low", kBossOrder - 2, grey);
    // He starts upside down, which goes with the low picture he is given first.
    as->flipY = true;
    archer->AddComponent<Animator>()->SetSet("bosses/archer");
    Trigger(*archer, {1.2f, 1.4f});
    // Hits on the archer go to the truck's single health pool, just like hits on Vav.
    archer->AddComponent<BossHurtbox>()->boss = o.self();
    archer->GetComponent<BossHurtbox>()->vulnerableTime = 0.0f;
    archer->AddComponent<WhiteFlash>();
    auto ar = archer->AddComponent<DarorovArcher>();
    // The archer's own destination, separate from the truck's targetPos; he begins at the local
    // position given to Child.
    ar->targetPos = b.Point("archerTarget");
    ar->arrow = ArrowShot(b);
    ar->patternMax = b.Num("archerArrows");
    ar->aimTime = b.Num("archerAimTime");
    ar->windUpTime = b.Num("archerWindUpTime");
    truck->archer = archer;

    // The missile hatch and its launcher.
    ObjectRef hatch = Child(o, "Missile Hatch", {0.3f, 2.15f});
    Picture(*hatch, "bosses/hatch_0", kBossOrder - 1, grey);
    hatch->AddComponent<Animator>()->SetSet("bosses/hatch");
    // A child of the hatch, not of the truck, so the offsets add up: 2.15 + 0.1 puts it 2.25 above
    // the truck's origin.
    ObjectRef launcher = Child(*hatch, "Launcher", {0.0f, 0.1f});
    // Starts invisible. The clear colour also replaces the grey tint, so whatever shows the
    // launcher later has to supply a colour.
    Picture(*launcher, "bosses/launcher_0", kBossOrder - 2, grey)->color = Color::Clear();
    launcher->AddComponent<Animator>()->SetSet("bosses/launcher");
    auto lc = Trigger(*launcher, {1.8f, 0.9f});
    // The collider and the launcher component both start switched off, so a hidden launcher
    // neither takes hits nor fires. OpenMissile is given the launcher object below.
    lc->SetEnabled(false);
    launcher->AddComponent<BossHurtbox>()->boss = o.self();
    launcher->GetComponent<BossHurtbox>()->vulnerableTime = 0.0f;
    auto hl = launcher->AddComponent<HomingMissileLauncher>();
    hl->SetEnabled(false);
    // Three muzzles spaced evenly around the middle, at -0.56, 0 and 0.56; the middle one sits
    // slightly higher.
    hl->shotLocations = {{-0.56f, 0.75f}, {0.0f, 0.8f}, {0.56f, 0.75f}};
    hl->missileOffset = {0.0f, 0.3f};
    hl->shotSmoke = OneShot("Shot Smoke", "bosses/smoke_0", "bosses/smoke", kShotOrder);
    hl->basicMissile = Missile(b);
    hl->patternMax = b.Int("missileBursts");
    hl->shootTime = b.Num("missileShootTime");
    hl->burstTime = b.Num("missileBurstTime");
    hl->burstMax = b.Int("missilesPerBurst");
    hl->rotationMin = 10.0f;
    hl->rotationMax = 50.0f;
    auto om = hatch->AddComponent<OpenMissile>();
    om->missileLauncher = launcher;
    truck->missile = hatch;
    (void)w;
  };
  return p;
}


// ---- the submarine -----------------------------------------------------------------------------

Prefab SeaMine(const BossInfo& b) {
  Prefab p;
  p.name = "Sea Mine";
  float fuse = b.Num("mineFuseDelay");
  p.build = [fuse](GameObject& o) {
    Picture(o, "bosses/sea_mine_0", kShotOrder);
    o.AddComponent<Animator>()->SetSet("bosses/sea_mine");
    Body(o, BodyType::Kinematic);
    Round(o, 0.36f);
    Explosive(o);
    // Explosive has just filled this list with a blast of scale 1, and this replaces it with one
    // of 1.4. The blast in safeExplosions stays at 1.
    o.GetComponent<Explode>()->explosions = {Scaled(HarmfulExplosion(), 1.4f)};
    o.AddComponent<Mine>()->delay = fuse;
    // Detection has an object, a body and a circle of its own. Its radius of 2.0 against 0.36 for
    // the mine lets it notice something well before the mine itself is touched.
    ObjectRef ring = Child(o, "Detection", {0.0f, 0.0f});
    Body(*ring, BodyType::Kinematic);
    Round(*ring, 2.0f);
    ring->AddComponent<MineDetection>();
  };
  return p;
}

// The blade hurts through its BossHitBox tag and has no Explode component, so unlike the mine it
// is not used up by a blast.
Prefab Blade(const BossInfo& b) {
  Prefab p;
  p.name = "Pizza Cutter";
  float pull = b.Num("bladePullBack");
  p.build = [pull](GameObject& o) {
    o.SetTag("BossHitBox");
    Picture(o, "bosses/pizza_cutter", kShotOrder);
    o.AddComponent<Animator>()->SetSet("bosses/pizza_cutter");
    Body(o, BodyType::Kinematic);
    Round(o, 0.5f);
    o.AddComponent<PizzaCutter>()->xChange = pull;
  };
  return p;
}

Prefab Shell(const BossInfo& b) {
  Prefab p;
  p.name = "Background Shell";
  Vec2 target = b.Point("shellTarget");
  float travel = b.Num("shellTravelTime");
  p.build = [target, travel](GameObject& o) {
    Picture(o, "bosses/cannonball", kShotOrder);
    o.AddComponent<FlashAction>();
    // Run before the tag and the harmful list are changed below, since it writes both. The shell
    // is given no collider or body here either; BGCannonball gets the target and the travel time
    // to move it with.
    Explosive(o);
    o.SetTag("Untagged");  // it cannot be touched on its way: only its blast hurts
    o.GetComponent<Explode>()->explosions = {Scaled(HarmfulExplosion(), 1.3f)};
    auto c = o.AddComponent<BGCannonball>();
    c->targetPos = target;
    c->travelTime = travel;
    // The range between these two scales makes the shell grow from small to large, as if it came
    // out of the distance towards the player.
    c->minScale = {0.3f, 0.3f};
    c->maxScale = {1.3f, 1.3f};
  };
  return p;
}

// The start point is used twice: as the spawn position in the pose and as the beginning of the
// path that BGSub follows. Both must name the same point or the submarine would jump on its first
// move.
Prefab BackgroundSub(const BossInfo& b) {
  Prefab p;
  p.name = "Background Submarine";
  p.pose.position = b.Point("bgStart");
  Vec2 start = b.Point("bgStart"), end = b.Point("bgEnd");
  float shoot = b.Num("bgShootTime");
  p.build = [start, end, shoot, b](GameObject& o) {
    // Among the scenery: on the far water, behind the near waves.
    auto s = Picture(o, "bosses/bg_sub", -25, b.grey);
    s->sortingLayer = -10;
    o.SetLocalScale({0.7f, 0.7f});
    auto bg = o.AddComponent<BGSub>();
    bg->startPosition = start;
    bg->endPosition = end;
    bg->shootTime = shoot;
    bg->cannonball = Shell(b);
    bg->shotEffect = OneShot("Muzzle Flash", "bosses/muzzle_0", "bosses/muzzle", -24);
    // OneShot draws on the ordinary layer 0, which would put the flash in front of the scenery.
    // The wrapper runs the original build first, because the Sprite has to exist before its layer
    // can be changed. The flash then lies at -24, just in front of the submarine at -25.
    if (auto fx = bg->shotEffect.build) {
      bg->shotEffect.build = [fx](GameObject& g) {
        fx(g);
        g.GetComponent<Sprite>()->sortingLayer = -10;
      };
    }
  };
  return p;
}

Prefab SubDeath(const BossInfo& b) {
  Prefab p;
  p.name = "Submarine Death";
  p.build = [b](GameObject& o) {
    // As with the truck, the wreck's dark colour takes the place of the grey tint.
    Picture(o, "bosses/submarine", kBossOrder, b.grey)->color = Color{0.55f, 0.5f, 0.55f, 1.0f};
    // No body is thrown here; the grey ending is a plain harmless blast.
    Sequence(o, b)->greyDeath = SafeExplosion();  // the grey rematch, and any buffet round
  };
  return p;
}

// Builds the submarine and its two kinds of attack parts: prefabs it spawns, such as mines and the
// background submarine, and children that exist from the start but are inactive, such as the hatch
// and the arm. Submarine holds the route points and timings, while Propeller leads on to the arm.
Prefab Sub(const BossInfo& b) {
  Prefab p;
  p.name = b.name;
  p.pose.position = b.Point("rightMostPosition");
  p.build = [b](GameObject& o) {
    o.SetTag("BossBody");
    Picture(o, "bosses/submarine", kBossOrder, b.grey);
    Body(o, BodyType::Kinematic);
    Trigger(o, {4.6f, 2.2f}, {0.2f, -0.1f});
    o.AddComponent<WhiteFlash>();
    Health(o, b, SubDeath(b));
    auto hover = o.AddComponent<Hover>();
    hover->change = 0.15f;
    hover->timeFactor = 0.8f;
    auto sub = o.AddComponent<Submarine>();
    sub->grey = b.grey;
    sub->moveSpeed = b.Num("moveSpeed");
    sub->mineTime = b.Num("mineTime");
    sub->mineYOffset = b.Num("mineYOffset");
    sub->bgTravelTime = b.Num("bgTravelTime");
    // Taken from greyBgShootTime, whereas the background submarine reads bgShootTime for itself.
    // Changing one number in the data does not change the other.
    sub->bgShootTime = b.Num("greyBgShootTime");
    sub->rightMinePosition = b.Point("rightMinePosition");
    sub->rightCutterPosition = b.Point("rightCutterPosition");
    sub->leftIdlePosition = b.Point("leftIdlePosition");
    sub->leftMostPosition = b.Point("leftMostPosition");
    sub->rightMostPosition = b.Point("rightMostPosition");
    sub->mine = SeaMine(b);
    sub->mineBubbles = OneShot("Mine Bubbles", "bosses/bubbles_0", "bosses/bubbles", kShotOrder);
    sub->bgSub = BackgroundSub(b);

    // The hull hurts to touch.
    ObjectRef hull = Child(o, "Hull", {0.1f, -0.4f});
    hull->SetTag("BossHitBox");
    Trigger(*hull, {4.2f, 1.0f});
    Piece(*hull, b);

    ObjectRef hatch = Child(o, "Hatch", {-1.3f, -0.2f});
    Picture(*hatch, "bosses/sub_hatch_0", kBossOrder + 1, b.grey);
    hatch->AddComponent<Animator>()->SetSet("bosses/sub_hatch");
    // Complete but inactive; Submarine has the reference it needs to show it.
    hatch->SetActive(false);
    sub->hatch = hatch;

    // The propeller at the stern, and the arm it becomes.
    ObjectRef prop = Child(o, "Propeller", {2.75f, -0.4f});
    Picture(*prop, "bosses/propeller_0", kBossOrder - 1, b.grey);
    prop->AddComponent<Animator>()->SetSet("bosses/propeller");
    Trigger(*prop, {0.9f, 1.1f});
    auto propeller = prop->AddComponent<Propeller>();
    // Submarine receives the Propeller component, while Engine below receives the object that
    // carries it.
    sub->propeller = propeller;
    // The engine block in the stern that drives it.
    ObjectRef engine = Child(o, "Engine", {2.2f, -0.3f});
    auto e = engine->AddComponent<Engine>();
    e->propeller = prop;
    e->vulnerableTime = b.Num("vulnerableTime");
    // The arm unfolds leftwards from the propeller, under the hull at the player's height; the blade sits
    // in its hand at the far end.
    constexpr Vec2 kArmRoot{2.75f, -0.6f};
    // 240 / 260 is about 0.92, so the pivot lies near the right edge of the picture and roughly
    // nine tenths of the arm reaches left from the root.
    constexpr Vec2 kArmPivot{240.0f / 260.0f, 0.5f};
    // Arm Extend and Arm share the same root and pivot, so the picture does not jump when the
    // unfolding animation gives way to the finished arm. Change the two together.
    ObjectRef extend = Child(o, "Arm Extend", kArmRoot);
    Picture(*extend, "bosses/sub_arm_0", kBossOrder + 1, b.grey)->pivot = kArmPivot;
    extend->AddComponent<Animator>()->SetSet("bosses/sub_arm_extend");
    auto ext = extend->AddComponent<PropellerExtend>();
    extend->SetActive(false);
    ObjectRef armObj = Child(o, "Arm", kArmRoot);
    Picture(*armObj, "bosses/sub_arm_2", kBossOrder + 1, b.grey)->pivot = kArmPivot;
    armObj->AddComponent<Animator>()->SetSet("bosses/sub_arm");
    // The hand is 2.3 left of the arm's root at 2.75, which puts the blade at about 0.45 from the
    // submarine's centre. If the arm picture changes length, this offset has to follow.
    ObjectRef hand = Child(*armObj, "Hand", {-2.3f, 0.0f});
    auto arm = hand->AddComponent<PropellerArm>();
    arm->blade = Blade(b);
    arm->shootMin = b.Num("bladeShootMin");
    arm->shootMax = b.Num("bladeShootMax");
    // Switching off the arm also covers the hand beneath it, so no blade is thrown before the arm
    // is out.
    armObj->SetActive(false);
    // The hand-over runs from Propeller to the unfolding part and from there to the finished arm.
    // These links come last because they need both objects to exist.
    ext->arm = armObj;
    propeller->armExtend = extend;
    propeller->arm = armObj;
  };
  return p;
}

// ---- Dode ---------------------------------------------------------------------------------------

Prefab BbqBomb() {
  Prefab p;
  p.name = "Dode Bomb";
  p.build = [](GameObject& o) {
    Picture(o, "bosses/bbq_bomb_0", kShotOrder);
    o.AddComponent<Animator>()->SetSet("bosses/bbq_bomb");
    // Full gravity gives the bomb an arc once Dode's throwForce is applied.
    Body(o, BodyType::Dynamic, 1.0f);
    Round(o, 0.4f);
    Explosive(o);
    o.AddComponent<WhiteFlash>();
    o.AddComponent<Bomb>();
  };
  return p;
}

Prefab RockSpikes() {
  Prefab p;
  p.name = "Rock Spikes";
  p.build = [](GameObject& o) {
    o.SetTag("BossHitBox");
    Picture(o, "bosses/rock_spikes_0", kShotOrder - 1);
    o.AddComponent<Animator>()->SetSet("bosses/rock_spikes");
    Body(o, BodyType::Kinematic);
    // The box is shifted down by 0.35, so it covers heights from -1.0 to 0.3 around the object and
    // leaves the tips of a taller picture harmless.
    Trigger(o, {3.8f, 1.3f}, {0.0f, -0.35f});
    // The spikes have no timer of their own: picture and hit box go together when the animation is
    // over.
    o.AddComponent<AutoDestroyAnimation>();
  };
  return p;
}

Prefab BackgroundDode(const BossInfo& b) {
  Prefab p;
  p.name = "Background Dode";
  p.pose.position = b.Point("bgStart");
  Vec2 start = b.Point("bgStart"), end = b.Point("bgEnd");
  p.build = [start, end, b](GameObject& o) {
    auto s = Picture(o, "bosses/bg_dode_0", -25, b.grey);
    s->sortingLayer = -10;
    // The picture faces right. A path from x = 10 to x = -10 gives 10 > -10, so he is mirrored to
    // face the way he travels.
    s->flipX = start.x > end.x;
    o.AddComponent<Animator>()->SetSet("bosses/bg_dode");
    ObjectRef rider = Child(o, "Passenger", {0.3f, 0.7f});
    // Picture puts the passenger on layer 0, so he has to be moved to the backdrop as well or he
    // would be drawn without his mount in the foreground.
    Picture(*rider, "bosses/bg_passenger", -24)->sortingLayer = -10;
    auto bg = o.AddComponent<BGDode>();
    bg->startPos = start;
    bg->endPos = end;
  };
  return p;
}

// One body with two endings. With flung set, GreyDodeDefeat gets a force up and to the right and
// applies it itself; otherwise DodeFalling is added and the push, up and to the left, is given
// here at once.
Prefab DodeBody(const BossInfo& b, bool flung) {
  Prefab p;
  p.name = flung ? "Grey Dode Flung" : "Dode Falling";
  p.build = [b, flung](GameObject& o) {
    Picture(o, "bosses/dode_charge", kShotOrder, b.grey);
    o.AddComponent<Animator>()->SetSet("bosses/dode");
    // Play comes after SetSet, because the named animation belongs to that set.
    o.GetComponent<Animator>()->Play("Dode Charge");
    Body(o, BodyType::Dynamic, 1.0f);
    Trigger(o, {2.0f, 2.6f});
    if (flung) {
      o.AddComponent<GreyDodeDefeat>()->dodeForce = {260.0f, 520.0f};
    } else {
      o.AddComponent<DodeFalling>();
      // Needs the body created above, so the physics parts must stay ahead of this branch.
      o.GetComponent<Rigidbody2D>()->AddForce({-120.0f, 380.0f});
    }
  };
  return p;
}

Prefab DodeDeath(const BossInfo& b) {
  Prefab p;
  p.name = "Dode Death";
  p.build = [b](GameObject& o) {
    Picture(o, "bosses/dode_smash", kBossOrder, b.grey)->color = Color{0.6f, 0.5f, 0.5f, 1.0f};
    auto d = Sequence(o, b);
    // Both bodies are prepared, whichever fight this is, and BossDeath holds them in separate
    // fields.
    d->darorovDeath = DodeBody(b, false);
    d->greyDeath = DodeBody(b, true);  // the grey rematch, and any buffet round
  };
  return p;
}

// Dode starts off to the side at leaveRight. The root has no collider: what deflects, what hurts
// and what can be hurt are separate children, so the controller can switch them one by one.
Prefab DodeFight(const BossInfo& b) {
  Prefab p;
  p.name = b.name;
  p.pose.position = b.Point("leaveRight");
  p.build = [b](GameObject& o) {
    o.SetTag("BossBody");
    Picture(o, "bosses/dode_run0", kBossOrder, b.grey);
    o.AddComponent<Animator>()->SetSet("bosses/dode");
    Body(o, BodyType::Kinematic);
    o.AddComponent<WhiteFlash>();
    o.AddComponent<FlashAction>();
    Health(o, b, DodeDeath(b));
    auto d = o.AddComponent<Dode>();
    d->grey = b.grey;
    d->entranceSpeed = b.Num("entranceSpeed");
    d->normSpeed = b.Num("normSpeed");
    d->chargeSpeed = b.Num("chargeSpeed");
    d->bgTime = b.Num("bgTime");
    d->throwDelay = b.Num("throwDelay");
    d->smashDelay = b.Num("smashDelay");
    d->rightPos = b.Point("rightPos");
    d->leftPos = b.Point("leftPos");
    d->leaveLeft = b.Point("leaveLeft");
    d->leaveRight = b.Point("leaveRight");
    d->rockLoc = b.Point("rockLoc");
    d->throwForce = b.Point("throwForce");
    // These three are spawned during the fight, so they are stored as prefabs, unlike the fire and
    // hit boxes below, which are built once and then switched on and off.
    d->throwObj = BbqBomb();
    d->rockSpikes = RockSpikes();
    d->bgDode = BackgroundDode(b);

    // Flames behind him while he charges.
    ObjectRef fire = Child(o, "Charge Fire", {0.9f, -0.2f});
    Picture(*fire, "bosses/charge_fire_0", kBossOrder - 1);
    fire->AddComponent<Animator>()->SetSet("bosses/charge_fire");
    fire->SetActive(false);
    d->chargeFire = fire;

    // His head and shoulders turn kunai away; touching him hurts.
    ObjectRef head = Child(o, "Deflect Box", {0.1f, 0.8f});
    head->SetTag("Deflects");
    // The collider itself is stored, not the object, as is also done for the body below; the
    // charge box is stored as an object and switched by activity.
    d->deflectBox = Trigger(*head, {2.0f, 1.3f});
    ObjectRef body = Child(o, "Body", {0.2f, -0.3f});
    body->SetTag("BossHitBox");
    d->bodyCollider = Trigger(*body, {1.8f, 2.4f});
    Piece(*body, b);
    ObjectRef charge = Child(o, "Charge Hit Box", {-0.2f, -0.2f});
    charge->SetTag("BossHitBox");
    // Larger than the body box, 2.6 by 2.6 against 1.8 by 2.4, and inactive until he charges.
    Trigger(*charge, {2.6f, 2.6f});
    charge->SetActive(false);
    d->chargeHB = charge;

    // The grill on his belly: his one weak point.
    ObjectRef g = Child(o, "Grill", {-0.6f, -0.6f});
    Picture(*g, "bosses/dode_grill", kBossOrder + 1, b.grey);
    Trigger(*g, {1.2f, 1.1f});
    g->AddComponent<WhiteFlash>();
    // The hurtbox reports to the root, where BossHealth sits, and has a vulnerableTime of its own,
    // unlike the truck's hurtboxes. The grill and the root each have a WhiteFlash, and the two
    // flash settings below cover both.
    auto hb = g->AddComponent<BossHurtbox>();
    hb->boss = o.self();
    hb->vulnerableTime = b.Num("vulnerableTime");
    hb->selfFlash = true;
    hb->otherFlash = o.self();
    d->grill = g;
  };
  return p;
}

// ---- King Veradade ------------------------------------------------------------------------------

Prefab RoyalCannonball() {
  Prefab p;
  p.name = "Royal Cannonball";
  p.build = [](GameObject& o) {
    Picture(o, "bosses/cannonball", kShotOrder);
    o.SetLocalScale({1.4f, 1.4f});
    Body(o, BodyType::Dynamic, 1.0f);
    Round(o, 0.3f);
    Explosive(o);
    o.AddComponent<Bomb>();
  };
  return p;
}

// A knight's hit points and hit area, both off until the knights' first attack is due.
void KnightParts(GameObject& o, const BossInfo& b, Ref<KingVeradade> king, int segment, Vec2 size, Vec2 offset) {
  // Each knight has a bar of its own, named in the trace by the knight.
  Trigger(o, size, offset);
  // Components are added to a knight that may already have his own controller, so this must not
  // add a second Sprite or Animator.
  o.AddComponent<WhiteFlash>();
  auto hurt = o.AddComponent<BossHurtbox>();
  // The knight is his own boss here, so a hit drains his BossHealth and not the king's.
  hurt->boss = o.self();
  hurt->vulnerableTime = b.Num("vulnerableTime");
  hurt->SetEnabled(false);
  auto health = o.AddComponent<BossHealth>();
  health->bossIndex = b.bossIndex;
  health->bossName = o.name();
  // Ties this health back to the king, who has to know when a knight is beaten to go on with the
  // fight.
  health->kingVeradade = king;
  // The callers pass 3 for the cannon knight, 2 for the horse knight and 1 for the chicken knight.
  // BuildBossBar creates the matching segments after the wide one, which takes place 0.
  health->bossHealthSegmentIndex = segment;
  health->maxHealth = b.Int("knightHealth");
  // Whole-number division shares the reward between three knights and drops the remainder: 100
  // gives 33 each, 99 together.
  health->killValue = b.Int("killValue") / 3;
  health->vulnerableTime = b.Num("vulnerableTime");
  health->fillTime = b.Num("fillTime");
  health->SetEnabled(false);
}

// The target is in local coordinates, so for a child it counts from the parent's origin and not
// from the world's. The mover is returned so that the king can keep it.
Ref<MoveToPos> Mover(GameObject& o, Vec2 target, float speed) {
  auto m = o.AddComponent<MoveToPos>();
  m->targetLocalPos = target;
  m->moveSpeed = speed;
  return m;
}

// An attack area that shows itself while it is out.
ObjectRef AttackArea(GameObject& knight, const char* name, const char* picture, const char* set, Vec2 at, Vec2 size) {
  ObjectRef a = Child(knight, name, at);
  a->SetTag("BossHitBox");
  Picture(*a, picture, kShotOrder);
  // A null set means a still picture with no Animator, as for the lance; the sweep passes a set
  // and is animated.
  if (set) a->AddComponent<Animator>()->SetSet(set);
  Body(*a, BodyType::Kinematic);
  Trigger(*a, size);
  // Inactive until the knight's attack, so picture and hit box appear and vanish together.
  a->SetActive(false);
  return a;
}

Prefab KingDeath(const BossInfo& b) {
  Prefab p;
  p.name = "King Veradade Death";
  p.build = [b](GameObject& o) {
    Picture(o, "bosses/carriage", kBossOrder)->color = Color{0.6f, 0.5f, 0.6f, 1.0f};
    // No extra body is thrown for the king, so the shared sequence is enough as it stands.
    Sequence(o, b);
  };
  return p;
}

// The king's root holds no picture, body or collider. The carriage and the three knights are what
// the player sees and hits, and KingVeradade brings them in through the movers and delays stored
// on it.
Prefab KingFight(const BossInfo& b) {
  Prefab p;
  p.name = b.name;
  p.build = [b](GameObject& o) {
    o.SetTag("BossBody");
    const float speed = b.Num("moverSpeed");
    // Set by hand rather than through Health, because the king has no hit points or bar to show.
    // This component is here for the boss number, the name and the death prefab.
    auto health = o.AddComponent<BossHealth>();
    health->bossIndex = b.bossIndex;
    health->bossName = b.name;
    health->noHealthBar = true;
    health->death = KingDeath(b);
    auto king = o.AddComponent<KingVeradade>();
    king->bossHealth = health;
    king->knightSpawnDelay = b.Num("knightSpawnDelay");
    king->knightStartAttackDelay = b.Num("knightStartAttackDelay");
    king->attackTime = b.Num("attackTime");
    king->moveToPos = Mover(o, {30.0f, 0.0f}, speed);
    // Off at first, or the whole group would set out for x = 30 as soon as the fight begins.
    king->moveToPos->SetEnabled(false);
    Prefab fall = OneShot("Knight Falls", "bosses/knight_fall", "bosses/knight_fall", kShotOrder);
    // The three knights fall with the same effect; giving one his own means splitting this chained
    // assignment.
    king->cannonKnightDeath = king->horseKnightDeath = king->chickenKnightDeath = fall;

    ObjectRef carriage = Child(o, "Carriage", b.Point("carriageStart"));
    Picture(*carriage, "bosses/carriage", kBossOrder - 1);
    Piece(*carriage, b);
    // This mover stays enabled, so the carriage rolls in from the start without waiting for a
    // knight.
    king->carriageMoveToPos = Mover(*carriage, b.Point("carriagePos"), speed);

    // A child of the carriage, so he rides in with it and needs no mover of his own.
    ObjectRef cannon = Child(*carriage, "Cannon Knight", b.Point("cannonKnightPos"));
    Picture(*cannon, "bosses/cannon_knight_idle", kBossOrder);
    cannon->AddComponent<Animator>()->SetSet("bosses/cannon_knight");
    auto ck = cannon->AddComponent<CannonKnight>();
    ck->cannonball = RoyalCannonball();
    ck->cannonballOffset = {-1.2f, 0.0f};
    ck->cannonballForce = b.Point("cannonballForce");
    ck->holdTime = b.Num("holdTime");
    ck->anticipationTime = b.Num("anticipationTime");
    // The controller is off as well as the hurtbox and health in KnightParts. The king keeps the
    // references to switch them on after the start delay.
    ck->SetEnabled(false);
    // Tall, so a kunai thrown straight along the ground still reaches him up on the carriage.
    KnightParts(*cannon, b, king, 3, {1.8f, 3.4f}, {0.0f, -0.9f});
    king->cannonKnight = ck;

    ObjectRef horse = Child(o, "Horse Knight", b.Point("horseStart"));
    Picture(*horse, "bosses/horse_knight_idle", kBossOrder + 1);
    horse->AddComponent<Animator>()->SetSet("bosses/horse_knight");
    auto hk = horse->AddComponent<HorseKnightBoss>();
    hk->anticipationTime = b.Num("anticipationTime");
    // A width of 7.2 centred at -3.6 runs from -7.2 to 0, so the lance reaches out from the knight
    // himself to the left. Width and centre have to change together to keep it in his hand.
    hk->hitBox = AttackArea(*horse, "Lance", "bosses/long_lance", nullptr, {-3.6f, -0.25f}, {7.2f, 0.35f});
    hk->SetEnabled(false);
    KnightParts(*horse, b, king, 2, {2.2f, 2.4f}, {1.0f, 0.0f});
    king->horseMoveToPos = Mover(*horse, b.Point("horsePos"), speed);
    // Deactivated once his parts are in place, which also holds back his mover until the king
    // activates him.
    horse->SetActive(false);
    king->horseKnight = hk;

    ObjectRef chicken = Child(o, "Chicken Knight", b.Point("chickenStart"));
    Picture(*chicken, "bosses/chicken_knight_idle", kBossOrder + 2);
    chicken->AddComponent<Animator>()->SetSet("bosses/chicken_knight");
    auto ch = chicken->AddComponent<ChickenKnight>();
    ch->anticipationTime = b.Num("anticipationTime");
    // 6.0 wide around -4.2, so it covers x from -7.2 to -1.2 and leaves a gap right in front of
    // him. It lies low, from -1.15 to -0.55, and can be jumped.
    ch->hitBox = AttackArea(*chicken, "Sweep", "bosses/shockwave_0", "bosses/shockwave", {-4.2f, -0.85f}, {6.0f, 0.6f});
    ch->SetEnabled(false);
    KnightParts(*chicken, b, king, 1, {2.4f, 2.2f}, {0.4f, 0.0f});
    king->chickenMoveToPos = Mover(*chicken, b.Point("chickenPos"), speed);
    chicken->SetActive(false);
    king->chickenKnight = ch;
  };
  return p;
}

// ---- Vuvi ---------------------------------------------------------------------------------------

Prefab Projectile(const char* name, const char* picture, float radius, float gravity) {
  Prefab p;
  p.name = name;
  // Like OneShot, this captures the picture as a bare pointer, so it has to be a string literal or
  // text that lives as long as the prefab.
  p.build = [picture, radius, gravity](GameObject& o) {
    Picture(o, picture, kShotOrder);
    Body(o, BodyType::Dynamic, gravity);
    Round(o, radius);
    Explosive(o);
    o.AddComponent<Bomb>();
  };
  return p;
}

Prefab MoneyStack() {
  Prefab p;
  p.name = "Money Stack";
  p.build = [](GameObject& o) {
    o.SetTag("EnemyThreat");
    Picture(o, "bosses/money_stack", kShotOrder);
    // Light gravity of 0.3 lets the money fly flatter than the bombs. It has no Explode component,
    // so the four seconds below make sure that stacks which hit nothing are cleared away.
    Body(o, BodyType::Dynamic, 0.3f);
    Trigger(o, {0.8f, 0.5f});
    o.AddComponent<AutoDestroy>()->destroyTime = 4.0f;
  };
  return p;
}

Prefab VuviFinalFall(const BossInfo& b) {
  Prefab p;
  p.name = "Vuvi Falling";
  // Copied out on its own, since the falling body needs nothing else from the boss data.
  Vec2 force = b.Point("finalForce");
  p.build = [force](GameObject& o) {
    Picture(o, "bosses/vuvi_foot_fall", kShotOrder);
    Body(o, BodyType::Dynamic, 1.0f);
    Trigger(o, {1.2f, 1.2f});
    o.AddComponent<VuviDeath2>()->initialForce = force;
  };
  return p;
}

Prefab VuviOnFoot(const BossInfo& b) {
  Prefab p;
  p.name = "Vuvi On Foot";
  p.build = [b](GameObject& o) {
    o.SetTag("BossBody");
    Picture(o, "bosses/vuvi_foot_idle0", kBossOrder);
    o.AddComponent<Animator>()->SetSet("bosses/vuvi_foot");
    auto body = Body(o, BodyType::Dynamic, 1.0f);
    // He is a solid, Dynamic body, so without this a bump or a jump could tip him over.
    body->SetFixedRotation(true);
    // Not a trigger, because he has to stand on the roof of the tower and land there after a jump.
    o.AddComponent<BoxCollider2D>()->SetSize({1.4f, 2.2f});
    o.AddComponent<WhiteFlash>();
    Health(o, b, VuviFinalFall(b));
    auto health = o.GetComponent<BossHealth>();
    // Health has just stored the first phase's maxHealth, so this must follow it. The boss number
    // is left as Health set it, which makes this phase the one that counts.
    health->maxHealth = b.Int("footHealth");
    health->SetEnabled(false);  // until he is in place
    auto v = o.AddComponent<VuviPhase2>();
    v->active = true;  // the fight on foot begins as soon as he arrives
    // He walks in from entryPos to targetX. Just the horizontal part of footTarget is used, as
    // gravity and the roof settle his height.
    v->entersFrom = true;
    v->entryPos = b.Point("footStart");
    v->targetX = b.Point("footTarget").x;
    v->moveSpeed = b.Num("footMoveSpeed");
    v->throwForce = b.Num("throwForce");
    v->attackTime = b.Num("attackTime");
    v->attackOffset = b.Num("attackOffset");
    v->jumpTime = b.Num("jumpTime");
    v->jumpOffset = b.Num("jumpOffset");
    v->throwDelayTime = b.Num("throwDelayTime");
    v->jumpForce = b.Point("jumpForce");
    v->smallMoney = MoneyStack();
    o.AddComponent<BossMusic>()->track = 10;
  };
  return p;
}

Prefab VuviFirstDeath(const BossInfo& b) {
  Prefab p;
  p.name = "Vuvi Death";
  p.build = [b](GameObject& o) {
    Picture(o, "bosses/vuvi_fly_drop", kBossOrder);
    auto d = Sequence(o, b);
    d->changesBG = true;
    d->muteComplete = true;
    // This is the link between the phases: the fight in the air carries this death, which carries
    // the fight on foot, which carries the final fall.
    d->spawnOnDeath = VuviOnFoot(b);
    auto v = o.AddComponent<VuviDeath1>();
    // VuviDeath1 raises the building made in BuildVuviStage, so that stage has to be in the world
    // before this death plays.
    v->buildingTargetPos = b.Point("buildingTarget");
    v->jumpPercent = b.Num("jumpPercent");
    v->floorPercent = b.Num("floorPercent");
  };
  return p;
}

Prefab VuviFight(const BossInfo& b) {
  Prefab p;
  p.name = b.name;
  p.pose.position = b.Point("rightPosition");
  p.build = [b](GameObject& o) {
    o.SetTag("BossBody");
    Picture(o, "bosses/vuvi_fly_idle0", kBossOrder);
    // The Animator is kept in a variable because the controller needs it below.
    auto anim = o.AddComponent<Animator>();
    anim->SetSet("bosses/vuvi");
    Body(o, BodyType::Kinematic);
    Trigger(o, {1.8f, 2.2f});
    o.AddComponent<WhiteFlash>();
    Health(o, b, VuviFirstDeath(b));
    // The first phase records nothing: the defeat is his fall on foot.
    o.GetComponent<BossHealth>()->bossIndex = -1;
    auto v = o.AddComponent<Vuvi>();
    v->vuviAnim = anim;
    v->shootTime = b.Num("shootTime");
    v->shootMax = b.Int("shootMax");
    v->dropTime = b.Num("dropTime");
    v->dropDelay = b.Num("dropDelay");
    v->missileDelay = b.Num("missileDelay");
    v->enterSpeed = b.Num("enterSpeed");
    v->normalSpeed = b.Num("normalSpeed");
    v->attackSpeed = b.Num("attackSpeed");
    v->leaveSpeed = b.Num("leaveSpeed");
    v->ogPosition = b.Point("ogPosition");
    v->topAttackPosition = b.Point("topAttackPosition");
    v->topLeftPosition = b.Point("topLeftPosition");
    v->rightPosition = b.Point("rightPosition");
    v->minBombForce = b.Point("minBombForce");
    v->maxBombForce = b.Point("maxBombForce");
    v->dropBombForce = b.Point("dropBombForce");
    v->upperMissileForce = b.Point("upperMissileForce");
    v->middleMissileForce = b.Point("middleMissileForce");
    v->lowerMissileForce = b.Point("lowerMissileForce");
    // The missile's gravity is 0.2 and the bomb's 1.0, so one flies nearly straight and the other
    // drops in an arc. The forces above are tuned to these values.
    v->bobaball = Projectile("Boba Missile", "bosses/bobaball", 0.25f, 0.2f);
    v->bobabomb = Projectile("Boba Bomb", "bosses/bobabomb", 0.4f, 1.0f);
  };
  return p;
}

// The rooftop that comes up under the player between Vuvi's two phases, and the stage's lightning.
void BuildVuviStage(World& world, const BossInfo& b) {
  world.Build([&] {
    ObjectRef building = world.CreateObject("Building");
    building->SetTag("Building");
    building->SetPosition(b.Point("buildingStart"));
    // Drawn at 4 - 3 = 1, behind Vuvi and whatever stands on the roof.
    Picture(*building, "bosses/building", kBossOrder - 3);
    ObjectRef roof = Child(*building, "Roof", {0.0f, 3.0f});
    roof->SetTag("Floor");
    roof->AddComponent<BoxCollider2D>()->SetSize({40.0f, 1.0f});
    // The roof stays out of play until the building is up, so nothing can collide with it during
    // the first phase.
    roof->SetActive(false);
    // Without an object tagged Setting the lightning is left out, and the building is still made.
    if (ObjectRef setting = world.FindWithTag("Setting")) {
      auto l = setting->AddComponent<LightningSpawner>();
      l->strikeTime = b.Num("strikeTime");
      l->yPos = 3.4f;
      l->xPosRange = {-9.0f, 9.0f};
      l->possibleLightnings = {OneShot("Lightning", "bosses/lightning_0", "bosses/lightning_0", -26),
                               OneShot("Lightning", "bosses/lightning_1", "bosses/lightning_1", -26)};
      // Taken by reference so that the entries in the list are the ones changed. The old build
      // function is copied before it is replaced, as otherwise the new one would call itself.
      for (Prefab& strike : l->possibleLightnings) {
        auto build = strike.build;
        strike.build = [build](GameObject& g) {
          build(g);
          g.GetComponent<Sprite>()->sortingLayer = -10;  // behind the tower, in front of the sky
        };
      }
    }
  });
}

// Bolts that flash over the whole view of Vuvi's tower, behind the bar.
void BuildTowerLightning(World& world, ObjectRef canvas) {
  ObjectRef overlay = UiFill(world, "Tower Lightning", canvas);
  // The first sibling is drawn before the others, which keeps the bolts behind the rest of the
  // canvas.
  overlay->SetAsFirstSibling();
  auto flash = overlay->AddComponent<GreyCorpLightning>();
  const Vec2 spots[] = {{-620.0f, 120.0f}, {-150.0f, 160.0f}, {380.0f, 100.0f}, {760.0f, 140.0f}};
  for (int k = 0; k < 4; ++k) {
    ObjectRef bolt = UiObject(world, "Bolt", overlay, {0.5f, 0.5f}, spots[k], {260.0f, 740.0f});
    // Even numbers take the first picture and odd ones the second, so neighbouring bolts differ.
    // They start clear and wait for GreyCorpLightning to show them.
    auto img = Image(bolt, k % 2 ? "bosses/lightning_1" : "bosses/lightning_0", Color::Clear());
    img->raycastTarget = false;
    flash->lightning.push_back(img);
  }
  flash->pauseTime = 3.0f;
  flash->lightningTime = 0.4f;
}

}  // namespace

// Builds the bar hidden and full, then leaves it with the GameManager. It makes one wide segment
// and three narrow ones whatever the boss, all inactive, so the health components can switch on
// those they use.
void BuildBossBar(World& world, ObjectRef canvas, GameManager& run, const BossInfo& boss) {
  const std::string& bossName = boss.name;
  ObjectRef bars = UiObject(world, "Boss Health", canvas, {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 70.0f});
  bars->SetTag("BossHealth");
  auto segment = [&](const char* name, float x, float width) {
    ObjectRef s = UiObject(world, name, bars, {0.5f, 0.5f}, {x, 0.0f}, {width, 70.0f});
    Image(s, "ui/boss_bar_bg")->raycastTarget = false;
    // The fill is 20 narrower than its segment, leaving a rim of 10 at each side: 880 inside 900,
    // or 270 inside 290.
    ObjectRef fill = UiObject(world, "Fill", s, {0.5f, 0.5f}, {0.0f, 0.0f}, {width - 20.0f, 40.0f});
    auto img = Image(fill, "ui/boss_bar_fill");
    img->type = ImageType::Filled;
    img->raycastTarget = false;
    fill->AddComponent<WhiteFlash>();
    auto slider = s->AddComponent<Slider>();
    slider->interactable = false;
    // The slider shows its value by how much of this Filled image is drawn, so the two settings
    // belong together.
    slider->fillImage = img;
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(1.0f);
    s->SetActive(false);
  };
  // Creation order matters: the wide segment comes first, then the knights' three from left to
  // right. Add icons or labels after them, so the segment numbers stay right.
  segment("Segment", 0.0f, 900.0f);
  // The centres come out at -300, 0 and 300. With a width of 290 that leaves a gap of 10 between
  // neighbours.
  for (int k = 0; k < 3; ++k) segment("Knight Segment", -300.0f + 300.0f * static_cast<float>(k), 290.0f);
  ObjectRef icon = UiObject(world, "Boss Icon", bars, {0.0f, 0.5f}, {-40.0f, 0.0f}, {96.0f, 96.0f});
  Image(icon, "ui/boss_icon")->raycastTarget = false;
  // On the bar itself: below it sits the doughjutsu meter.
  ObjectRef name = UiObject(world, "Boss Name", bars, {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 60.0f});
  Label(name, bossName, 40.0f);
  bars->SetActive(false);
  run.bossHealth = bars;
  if (boss.fight == "vuvi") BuildTowerLightning(world, canvas);
}

// Returns false without setting a boss when there is no Enemy Manager or when the fight name
// matches none of those below.
bool BuildBoss(World& world, const LevelInfo& level, const BossInfo& boss, const EnemyCatalogue& enemies,
               GameManager& run) {
  (void)level;
  (void)run;
  // Sushi Vav rolls the roster's barrels: his own, grey in the rematch.
  Prefab barrel;
  // If the catalogue lacks the template, the barrel stays empty and the fight is still built. The
  // truck is the one fight that uses it.
  if (const EnemyTemplateInfo* info = enemies.ByName(boss.grey ? "GreyVavBarrel" : "VavBarrel"))
    barrel = EnemyTemplate(enemies, *info);
  auto manager = world.FindComponentWithTag<EnemyManager>("Enemy Manager");
  if (!manager) return false;
  Prefab fight;
  if (boss.fight == "truck") fight = FoodTruck(boss, barrel);
  if (boss.fight == "submarine") fight = Sub(boss);
  if (boss.fight == "dode") fight = DodeFight(boss);
  if (boss.fight == "king") fight = KingFight(boss);
  if (boss.fight == "vuvi") {
    fight = VuviFight(boss);
    // The stage is made at once, while the fight itself is still just a prefab waiting to be
    // spawned. The tower and its roof are therefore there before Vuvi is.
    BuildVuviStage(world, boss);
  }
  if (!fight) return false;
  // A negative number means no track of its own, so no BossMusic is added. Otherwise the build
  // function is wrapped, and the track number is copied because the boss reference does not
  // outlast this call.
  if (boss.music >= 0) {
    auto build = fight.build;
    fight.build = [build, track = boss.music](GameObject& o) {
      build(o);
      o.AddComponent<BossMusic>()->track = track;
    };
  }
  // Must come after the music wrapper, so that the manager receives the finished prefab.
  manager->SetBoss(fight);
  return true;
}

}  // namespace zz
