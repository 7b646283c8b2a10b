/*
 * Runs the hub character frame by frame. Update settles or advances a walk, applies gravity, picks
 * the run or jog set, and reads mouse or touch input if he is active, not walking and the map is
 * closed. Input sets throwing, which CheckSlowMo afterwards turns into slow motion and JumpNow
 * consults to choose between a jump and a teleport; a release ends in Attack. SetTargetLocation
 * starts walks that Move finishes once the floor is down. Slow motion and stalls share the global
 * time scale, and stalling decides which of them may write it.
 */
#include "game/frontend/vazuz_iro_zazez.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "game/effects/after_image.h"
#include "game/frontend/check_it_out.h"
#include "game/frontend/start_camera.h"
#include "game/frontend/start_menu.h"
#include "game/player/kunai.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/player/touch_pad.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/world/floor.h"

namespace zz {

std::optional<VazuzIroZazez::Location> VazuzIroZazez::LocationFor(int loc) {
  static constexpr std::array<Location, 5> kTable{{
      {"shop", -37.6f, true},
      {"doughjo", -7.5f, false},
      {"vault", 28.87f, true},
      {nullptr, -37.6f, true},
      {nullptr, -7.5f, true},
  }};
  if (loc < 0 || loc >= static_cast<int>(kTable.size())) return std::nullopt;
  return kTable[static_cast<size_t>(loc)];
}

void VazuzIroZazez::Start() {
  underFeet_.reserve(PhysicsWorld::kRayRoom);
  if (keys::Get(prefs(), keys::kPcControls) != 0) pcControls = true;
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (floor) {
    // The callback keeps an ObjectRef and looks the component up on each call instead of holding
    // this, so it answers false when the ref is empty or the component missing.
    ObjectRef self = object();
    floor->playerWalking = [self] {
      auto me = self ? self->GetComponent<VazuzIroZazez>() : Ref<VazuzIroZazez>{};
      return me && me->isMoving;
    };
  }
  UpdateOutfit();
  UpdatePet();
  // A power-up won earlier and not yet spent in a run still glows around him when he comes back.
  ToggleAura(auraOn || keys::Get(prefs(), keys::kPowerUp) != 0);
  // Back from a run toward the shop he starts in it, the camera already there; else at the dojo.
  auto door = world().FindComponentWithTag<Transition>("Screendoor");
  if (door && door->GetShop()) {
    if (startCamera) startCamera->InstantShop();
    SetTargetLocation(0, true);
  } else {
    SetTargetLocation(1, true);
  }
}

void VazuzIroZazez::Play(int slot) {
  if (options) options->PlaySound(slot, true, 0.0f);
}

// Computed from the floor's current position on each call, so landing and standing follow the
// strip as it moves. With the floor at y -3 and a surface of 0.5 the ground is -2.5; with no floor
// it is 0.5.
float VazuzIroZazez::Ground() const {
  return floor ? floor->gameObject().position().y + floorSurface : floorSurface;
}

bool VazuzIroZazez::SetTargetLocation(int loc, bool camera) {
  auto where = LocationFor(loc);
  if (!where) {
    world().log().Error("SOMETHING BROKE!!!");
    return false;
  }
  if (loc == 4 && onTreadmill) return true;
  cameraFollow = camera;
  if (where->cameraName && camera) {
    if (startMenu) startMenu->CloseAll();
    if (startCamera) startCamera->SetLocation(where->cameraName);
  }
  SetTargetPos(where->x);
  SetJogging(where->jog);
  world().trace().Emit("hub-walk", {{"location", loc}});
  return true;
}

void VazuzIroZazez::SetTargetPos(float x) {
  // Stored before the checks, so a call that cannot start a walk still redirects one in progress,
  // because Move reads targetPos afresh each frame.
  targetPos = x;
  const bool floorUp = !floor || (floor->atTop && floor->moveDone);
  if (!floorUp || gameObject().position().x == x) return;
  if (floor) floor->TogglePosition();  // before the walk starts: the floor never moves under a walker
  SetIsMoving(true);
  SpecialJump();
  if (sprite) sprite->sortingOrder = walkOrder;
}

void VazuzIroZazez::SetIsMoving(bool move) {
  isMoving = move;
  // A cutscene keeps whatever active was; otherwise controls go off with the walk and return at
  // its end.
  if (startMenu && startMenu->cutscene) return;
  active = !move;
}

// isJogging is stored before ToggleAura, which reads it to choose the aura. With no jog set the
// run set is used, and with neither the animator keeps its current one.
void VazuzIroZazez::SetJogging(bool jog) {
  isJogging = jog;
  if (auraOn) ToggleAura(true);  // the aura that fits the pace
  if (!anim) return;
  const std::string& set = jog && !jogSet.empty() ? jogSet : runSet;
  if (!set.empty()) anim->SetSet(set);
}

// The hop at both ends of a walk. It leaves the used-jump flags alone, and as it clears onFloor,
// Move waits until Fall has landed him.
void VazuzIroZazez::SpecialJump() {
  velocity_ = {0.0f, specialJumpSpeed};
  onFloor = false;
  inAir = true;
  if (jumpDust) world().Spawn(jumpDust, gameObject().position() + Vec2{0.0f, -1.0f});
  if (!(levelSelection && levelSelection->activeInHierarchy())) Play(kJumpSound);
  MakeAfterImage(outfitManager ? outfitManager->GetSecondJumpSprite() : std::string{}, false, sprite && sprite->flipX);
}

void VazuzIroZazez::MakeAfterImage(const std::string& picture, bool animation, bool flippedX) {
  const std::string set = animation && anim ? anim->setName() : std::string{};
  if (SpawnAfterImage(world(), afterImage, gameObject(), {picture, flippedX, set, afterImageLife}))
    world().trace().Emit("hub-afterimage", {{"picture", picture}});
}

void VazuzIroZazez::Jump() { JumpNow(); }

void VazuzIroZazez::Jump(Vec2 touchPos) {
  const Prefab* marker = JumpNow();
  if (pcControls || !marker || !*marker || !playerUI) return;
  if (ObjectRef shown = world().Spawn(*marker, touchPos, 0.0f, playerUI)) PlaceOnScreen(*shown, touchPos);
}

// Decides what a jump request becomes and returns a pointer to this component's matching marker
// prefab. Without an aim, two jumps are allowed before Land clears the flags: the first sets
// usedFirstJump, the second usedSecondJump, and a third earns noJumpImg. While aiming, ordinary
// jumps are refused.
const Prefab* VazuzIroZazez::JumpNow() {
  if (throwing) {
    // Aiming: after long enough in slow motion the jump is a teleport straight up, once per jump.
    if (!teleUsed && slowCounter >= teleportTime) {
      // slowCounter advances in slow motion, which itself starts after slowDelayTime, so with the
      // defaults the teleport opens about 0.6 real seconds into an aim. The ordinary jump flags
      // stay as they were.
      if (smokeEffect) world().Spawn(smokeEffect, gameObject().position());
      Play(kTeleportSound);
      gameObject().SetPosition(gameObject().position() + teleJumpDist);
      velocity_ = {};
      onFloor = false;
      inAir = true;
      teleUsed = true;
      world().trace().Emit("hub-teleport");
      return &teleJumpImg;
    }
    world().trace().Emit("hub-jump", {{"used", false}});
    return &noJumpImg;
  }
  if (usedSecondJump) {
    world().trace().Emit("hub-jump", {{"used", false}});
    return &noJumpImg;
  }
  velocity_ = {0.0f, jumpSpeed};
  // usedFirstJump has to be tested before it is set, or the first jump would count as the second.
  if (usedFirstJump) usedSecondJump = true;
  usedFirstJump = true;
  onFloor = false;
  inAir = true;
  Play(kJumpSound);
  if (jumpDust) world().Spawn(jumpDust, gameObject().position() + Vec2{0.0f, -1.0f});
  if (anim) anim->Play(usedSecondJump ? "Second Jump" : "Jump", true);
  if (outfitManager)
    MakeAfterImage(usedSecondJump ? outfitManager->GetSecondJumpSprite() : outfitManager->GetFirstJumpSprite(), false,
                   sprite && sprite->flipX);
  world().trace().Emit("hub-jump", {{"used", true}, {"second", usedSecondJump}});
  return usedSecondJump ? &secondJumpImg : &firstJumpImg;
}

void VazuzIroZazez::Attack(Vec2 direction) {
  // Direction (3, 4) has length 5 and becomes (0.6, 0.8), putting the kunai 0.9 right of him and
  // 1.2 up. A zero vector has no direction, so it throws right instead of dividing by zero.
  float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  Vec2 d = len > 0.0f ? Vec2{direction.x / len, direction.y / len} : Vec2{1.0f, 0.0f};
  leftThrow_ = !leftThrow_;
  if (anim) anim->Play(leftThrow_ ? "Left Throw" : "Right Throw", true);
  if (sprite) sprite->flipX = d.x < 0.0f;
  if (outfitManager)
    MakeAfterImage(leftThrow_ ? outfitManager->GetLeftThrowSprite() : outfitManager->GetRightThrowSprite(), false,
                   d.x < 0.0f);
  Play(kThrowSound);
  world().trace().Emit("hub-throw", {{"x", d.x}, {"y", d.y}});
  if (!kunai) return;
  ObjectRef k = world().Spawn(kunai, gameObject().position() + d * 1.5f);
  if (!k) return;
  if (auto script = k->GetComponent<Kunai>()) {
    script->SetStart(true, object(), {}, false, false, false);
    script->SetDirection(d);
  }
  if (auto s = k->GetComponent<Sprite>()) s->flipY = d.x < 0.0f;
  world().Destroy(k, kunaiLife);
}

void VazuzIroZazez::Fall(float dt) {
  if (onFloor) {
    // Stand on the floor as it moves under him.
    Vec2 p = gameObject().position();
    gameObject().SetPosition({p.x, Ground()});
    return;
  }
  // The cap limits rising speed alone. From 10 with gravity 28, a 0.02 s step leaves 9.44 and
  // lifts him 0.1888.
  velocity_.y = std::min(velocity_.y - gravity * dt, maxYVelocity);
  Vec2 p = gameObject().position() + Vec2{0.0f, velocity_.y * dt};
  // Without the velocity test, a floor rising past him could end a hop while he is still going up.
  if (p.y <= Ground() && velocity_.y <= 0.0f) {
    p.y = Ground();
    gameObject().SetPosition(p);
    Land();
    return;
  }
  gameObject().SetPosition(p);
}

void VazuzIroZazez::Land() {
  onFloor = true;
  inAir = false;
  velocity_ = {};
  usedFirstJump = usedSecondJump = teleUsed = false;
  if (!(levelSelection && levelSelection->activeInHierarchy())) Play(kLandSound);
  if (landParticles) world().Spawn(landParticles, gameObject().position() + Vec2{0.0f, -0.2f});
}

void VazuzIroZazez::Move(float dt) {
  if (startMenu) startMenu->DeactivateLocationButtons(true);
  if (!onFloor) return;
  Vec2 p = gameObject().position();
  p.x = MoveTowards(p.x, targetPos, speed * dt);
  gameObject().SetPosition(p);
  if (sprite) sprite->flipX = targetPos < p.x;
  if (cameraFollow && startCamera) startCamera->SetMove(true);
  const bool floorDown = floor && !floor->atTop;
  // The exact comparison relies on MoveTowards ending on targetPos itself. If he arrives while the
  // strip is still at the top, he stays in the walking state until atTop clears, so the toggle
  // below raises a lowered floor.
  if (p.x == targetPos && (floorDown || !floor)) {
    SetIsMoving(false);
    if (floor) floor->TogglePosition();
    SpecialJump();
    if (sprite) {
      sprite->sortingOrder = standOrder;
      sprite->flipX = false;
    }
    UIMove = false;
  }
}

void VazuzIroZazez::CheckMove(float dt) {
  if (isMoving) {
    // A walk cancels an aim, and zeroing the counter below makes the settling delay start at the
    // walk's end.
    throwing = false;
    Move(dt);
    doneMovingCounter = 0.0f;
    return;
  }
  if (!onFloor || UIMove || (floor && !floor->moveDone)) return;
  // Time counts while he stands with the floor at rest; a jump pauses the count without clearing
  // it. UIMove then latches, whichever branch ran, so this happens once per stop until the next
  // arrival.
  doneMovingCounter += dt;
  if (doneMovingCounter <= doneMovingTime) return;
  const bool mapOpen = levelSelection && levelSelection->activeInHierarchy();
  if (checkItOut && checkItOut->gameObject().activeInHierarchy()) {
    checkItOut->DestinationReached();
    active = false;
  } else if (startMenu && !mapOpen && !startMenu->cutscene) {
    startMenu->ActivateLocationButtons();
  }
  UIMove = true;
}

void VazuzIroZazez::CheckControls() {
  if (pcControls)
    DesktopControls();
  else
    DetectTouch();
}

void VazuzIroZazez::DesktopControls() {
  Input& in = input();
  if (in.GetKeyDown(Key::Space)) Jump();
  // The mouse is also the interface's first finger: a press on a button is the button's.
  UiEventSystem& events = EnsureUiEventSystem(world());
  if (in.GetMouseButtonDown(0) && !events.IsPointerOverUi(world(), in.mousePosition()) &&
      !UiPressedThisFrame(world())) {
    throwing = true;
    slowDelayCounter = 0.0f;
  }
  if (!throwing) return;
  Ref<Camera> cam = Camera::Main(world());
  const Vec2 mouse = cam ? cam->ScreenToWorld(in.mousePosition()) : in.mousePosition();
  const Vec2 aim = mouse - gameObject().position();
  if (selfArrow) {
    selfArrow->SetActive(true);
    selfArrow->SetRotation(std::atan2(aim.y, aim.x) * 57.29578f);
  }
  // Facing left belongs to the air; on the ground he throws from his stance.
  if (sprite && !onFloor) sprite->flipX = aim.x < 0.0f;
  if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0)) {
    throwing = false;
    StopSlowMo();
    Attack(aim);
  }
}

// aimFinger_ ties the aim to one touch. A replaced finger no longer matches and is past Began, so
// its later movement and release are ignored.
void VazuzIroZazez::DetectTouch() {
  Input& in = input();
  if (in.GetKeyDown(Key::Space)) Jump();
  UiEventSystem& events = EnsureUiEventSystem(world());
  const float half = world().screen().width * 0.5f;
  for (const Touch& t : in.touches()) {
    if (t.fingerId == aimFinger_) {
      const Vec2 drag = t.position - touchStart;
      if (t.phase == TouchPhase::Ended) {
        aimFinger_ = -1;
        throwing = false;
        StopSlowMo();
        // Squared lengths avoid a root: with 60 as the minimum, a drag of (36, 48) is exactly 60
        // long, 3600 against 3600, and is not aimed. Such a short drag throws straight right.
        const bool aimed = drag.x * drag.x + drag.y * drag.y > minThrowDist * minThrowDist;
        if (aimed) ShowAim(drag);
        // Comes after ShowAim, which needs currPadScript to turn the pivot one last time;
        // FinishPad clears it.
        FinishPad();
        Attack(aimed ? drag : Vec2{1.0f, 0.0f});
      } else if (t.phase == TouchPhase::Cancelled) {
        // A cancelled touch throws nothing; CheckSlowMo ends the slow motion later in the same
        // Update because throwing is false.
        aimFinger_ = -1;
        throwing = false;
        if (currPadScript) currPadScript->SetInvisible();
        FinishPad();
      } else {
        if (currPadScript) currPadScript->IsTouching();
        ShowAim(drag);
      }
      continue;
    }
    if (t.phase != TouchPhase::Began || events.IsFingerOverUi(t.fingerId) || UiPressedThisFrame(world())) continue;
    if (t.position.x <= half) {
      Jump(t.position);
    } else {
      // A new aim on the right replaces one still held.
      aimFinger_ = t.fingerId;
      throwing = true;
      touchStart = t.position;
      slowDelayCounter = 0.0f;
      CreateTouchPad(t.position);
    }
  }
}

void VazuzIroZazez::CreateTouchPad(Vec2 at) {
  // Releases a pad still held by a replaced finger before its refs are overwritten; otherwise its
  // touchDone would stay unset.
  FinishPad();
  if (!touchPad || !playerUI) return;
  currentTouchPad = world().Spawn(touchPad, at, 0.0f, playerUI);
  if (!currentTouchPad) return;
  currentTouchPad->SetActive(true);
  PlaceOnScreen(*currentTouchPad, at);
  currPadScript = currentTouchPad->GetComponent<TouchPad>();
  if (!currPadScript) return;
  currPadScript->IsTouching();
  if (currPadScript->pivotPoint) currPadScript->pivotPoint->SetActive(false);
  if (!playerUI->activeInHierarchy()) currPadScript->SetInvisible();
}

// Pad pivot and aim arrow point along a drag long enough to aim; shorter, both hide.
void VazuzIroZazez::ShowAim(Vec2 drag) {
  const bool aimed = drag.x * drag.x + drag.y * drag.y > minThrowDist * minThrowDist;
  if (currPadScript && currPadScript->pivotPoint) {
    currPadScript->pivotPoint->SetActive(aimed);
    if (aimed) currPadScript->RotatePivot(drag);
  }
  if (selfArrow) {
    selfArrow->SetActive(aimed);
    if (aimed) selfArrow->SetRotation(std::atan2(drag.y, drag.x) * 57.29578f);
  }
}

void VazuzIroZazez::FinishPad() {
  // The pad fades out by itself once it is done.
  if (currPadScript) currPadScript->touchDone = true;
  currPadScript = {};
  currentTouchPad = {};
}

void VazuzIroZazez::StartSlowMo() {
  // Once the delay has passed, CheckSlowMo calls this on each aiming frame; without the guard
  // slowCounter would restart each time.
  if (slowMo) return;
  slowMo = true;
  slowCounter = 0.0f;
  // During a stall the scale belongs to StallSequence, which applies slowFactor itself at its end.
  if (!stalling) time().SetTimeScale(slowFactor);
  if (options) options->SlowMoOn();
}

void VazuzIroZazez::StopSlowMo() {
  // CheckSlowMo calls this on each frame without an aim, so the early return keeps it from forcing
  // the time scale to 1 over values set elsewhere.
  if (!slowMo) return;
  slowMo = false;
  slowCounter = slowDelayCounter = 0.0f;
  if (!stalling) time().SetTimeScale(1.0f);
  if (options) options->SlowMoOff();
}

void VazuzIroZazez::CancelSlowMo() {
  StopSlowMo();
  active = false;
  throwing = false;
  aimFinger_ = -1;
}

void VazuzIroZazez::CheckSlowMo() {
  // Unscaled time, or the slowdown would stretch its own delay and ramp.
  const float real = time().unscaledDeltaTime();
  if (!(throwing && active && !isMoving)) {
    StopSlowMo();
    slowDelayCounter = 0.0f;
    return;
  }
  slowDelayCounter += real;
  if (slowDelayCounter >= slowDelayTime) StartSlowMo();
  if (!slowMo) return;
  slowCounter += real;
  // Eases from 1 down to slowFactor: 0.25 s into a slowTime of 0.5 with factor 0.25, the scale is
  // 0.625. A slowTime of 0 goes straight to slowFactor.
  if (!stalling) time().SetTimeScale(Lerp(1.0f, slowFactor, slowTime > 0.0f ? std::min(slowCounter / slowTime, 1.0f) : 1.0f));
}

int VazuzIroZazez::GetOutfitIndex() const { return outfitManager ? outfitManager->GetOutfitIndex() : 0; }

void VazuzIroZazez::WearOutfit() {
  if (!outfitManager) return;
  runSet = outfitManager->GetCurrRunAnim();
  jogSet = outfitManager->GetCurrJogAnim();
  SetJogging(isJogging);
}

void VazuzIroZazez::UpdateOutfit() {
  if (!outfitManager) return;
  outfitManager->CheckCurrOutfit();  // a stored number the catalogue lacks is the plain outfit
  WearOutfit();
}

bool VazuzIroZazez::TestOutfit(int itemIndex) {
  // A negative ItemOffset marks a number outside the outfits, refused before the manager is
  // touched.
  if (!outfitManager || keys::ItemOffset(itemIndex, keys::kOutfitBase, outfitManager->runningAnims.size()) < 0)
    return false;
  outfitManager->SetTestOutfitIndex(itemIndex);
  WearOutfit();
  return true;
}

bool VazuzIroZazez::UpdatePet() {
  const int number = keys::Get(prefs(), keys::kCurrentPet);
  const bool shown = pet && number != 0 && keys::ItemOffset(number, keys::kPetBase, pet->pets.size()) >= 0;
  if (pet) {
    ObjectRef o = pet->object();
    if (!shown) {
      o->SetActive(false);
    } else if (!o->activeSelf()) {
      // Placed before it is activated, so its puff appears at his side and not where it last
      // stood.
      PlacePet();
      o->SetActive(true);  // it reads its kind and puffs as it shows
    } else if (number != shownPet_) {
      pet->CheckPet();  // another pet: a puff and the new kind
    }
  }
  shownPet_ = shown ? number : 0;
  if (miniTreadmill) miniTreadmill->SetActive(shown && !isMoving);
  world().trace().Emit("hub-pet", {{"shown", shown}, {"pet", number}});
  return shown;
}

// The pet stands on the floor behind him (behind as he walks, on its treadmill while he stands).
void VazuzIroZazez::PlacePet() {
  if (!pet) return;
  const bool walkingLeft = isMoving && targetPos < gameObject().position().x;
  const bool onItsTreadmill = miniTreadmill && miniTreadmill->activeSelf();
  const Vec2 at{gameObject().position().x + (walkingLeft ? -petOffset.x : petOffset.x),
                Ground() + petOffset.y + (onItsTreadmill ? miniTreadmillLift : 0.0f)};
  pet->gameObject().SetPosition(at);
  if (auto s = pet->gameObject().GetComponent<Sprite>()) s->flipX = walkingLeft;
  if (miniTreadmill) miniTreadmill->SetPosition({at.x, at.y - miniTreadmillDrop});
}

void VazuzIroZazez::CheckTreadmill() {
  // Walking he runs past the treadmill on the sunk floor, never on it.
  bool on = false;
  const Vec2 feet = gameObject().position() - Vec2{0.0f, feetDepth};
  if (!isMoving) {
    PhysicsWorld::Get(world()).OverlapPoint(feet, underFeet_);
    for (const Ref<Collider2D>& c : underFeet_)
      if (c && c->isTrigger() && c->gameObject().CompareTag(kTreadmillTag)) on = true;
  }
  if (on == onTreadmill) return;
  onTreadmill = on;
  world().trace().Emit("hub-treadmill", {{"on", on}});
}

// Leaves a request that Update picks up. One made while a stall runs has no effect, since the
// running sequence clears stallTime when it ends.
void VazuzIroZazez::Stall(float seconds, float scale) {
  stallTime = seconds;
  stallScale = scale;
}

Sequence VazuzIroZazez::StallSequence(float seconds, float scale) {
  stalling = true;
  world().trace().Emit("hub-stall", {{"time", seconds}, {"scale", scale}});
  time().SetTimeScale(scale);
  // Real seconds, because at a scale of 0 a wait in game time would never finish.
  co_await WaitRealSeconds{seconds};
  stalling = false;
  stallTime = 0.0f;
  // Aiming still, he is back in slow motion; otherwise time runs on at full speed.
  time().SetTimeScale(slowMo ? slowFactor : 1.0f);
}

void VazuzIroZazez::ToggleAura(bool on) {
  auraOn = on;
  if (runningAura) runningAura->SetActive(on && !isJogging);
  if (joggingAura) joggingAura->SetActive(on && isJogging);
}

void VazuzIroZazez::OnApplicationFocus(bool focused) {
  if (!focused) StopSlowMo();
}

void VazuzIroZazez::OnApplicationPause(bool paused) {
  if (paused) StopSlowMo();
}

// The time scale is global and a disabled component gets no Update to restore it, so slow motion
// has to end here.
void VazuzIroZazez::OnDisable() { StopSlowMo(); }

void VazuzIroZazez::Update() {
  if (stallTime > 0.0f && !stalling) StartSequence(StallSequence(stallTime, stallScale));
  const float dt = time().deltaTime();
  CheckMove(dt);
  Fall(dt);
  const bool mapOpen = levelSelection && levelSelection->activeInHierarchy();
  if (anim && !mapOpen) {
    anim->SetBool("In Air", inAir);
    anim->SetBool("Falling", inAir && velocity_.y < 0.0f);
  }
  CheckTreadmill();
  if (onFloor) {
    // While he is on the floor this overrides the pace taken from the location table: he runs when
    // walking or on the treadmill, and jogs in place once the floor rests.
    const bool jog = !isMoving && (!floor || floor->moveDone) && !onTreadmill;
    if (jog != isJogging) SetJogging(jog);
    // On the treadmill he runs facing its way.
    if (onTreadmill && !isMoving && sprite && !throwing && !(anim && (anim->IsPlaying("Left Throw") || anim->IsPlaying("Right Throw"))))
      sprite->flipX = false;
  }
  if (active && !mapOpen && !isMoving) {
    CheckControls();
  } else {
    // An aim is dropped when controls are unavailable. This must precede CheckSlowMo, which then
    // ends slow motion in the same frame.
    throwing = false;
    aimFinger_ = -1;
    FinishPad();
  }
  if (!throwing && selfArrow && selfArrow->activeSelf()) selfArrow->SetActive(false);
  CheckSlowMo();
  if (pet && pet->gameObject().activeSelf()) {
    // Set before PlacePet, which reads the treadmill's active state to decide the lift.
    if (miniTreadmill) miniTreadmill->SetActive(!isMoving);
    PlacePet();
  }
}

}  // namespace zz
