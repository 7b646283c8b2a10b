#include "game/frontend/vazuz_iro_zazez.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "game/frontend/check_it_out.h"
#include "game/frontend/start_camera.h"
#include "game/frontend/start_menu.h"
#include "game/player/kunai.h"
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
  if (keys::Get(prefs(), keys::kPcControls) != 0) pcControls = true;
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (floor) {
    ObjectRef self = object();
    floor->playerWalking = [self] {
      auto me = self ? self->GetComponent<VazuzIroZazez>() : Ref<VazuzIroZazez>{};
      return me && me->isMoving;
    };
  }
  UpdateOutfit();
  ToggleAura(auraOn);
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
  if (startMenu && startMenu->cutscene) return;
  active = !move;
}

void VazuzIroZazez::SetJogging(bool jog) {
  isJogging = jog;
  if (!anim) return;
  const std::string& set = jog && !jogSet.empty() ? jogSet : runSet;
  if (!set.empty()) anim->SetSet(set);
}

void VazuzIroZazez::SpecialJump() {
  velocity_ = {0.0f, specialJumpSpeed};
  onFloor = false;
  inAir = true;
  if (jumpDust) world().Spawn(jumpDust, gameObject().position() + Vec2{0.0f, -1.0f});
  if (!(levelSelection && levelSelection->activeInHierarchy())) Play(kJumpSound);
}

void VazuzIroZazez::Jump() { JumpNow(); }

void VazuzIroZazez::Jump(Vec2 touchPos) {
  const Prefab* marker = JumpNow();
  if (pcControls || !marker || !*marker || !playerUI) return;
  if (ObjectRef shown = world().Spawn(*marker, touchPos, 0.0f, playerUI)) PlaceOnScreen(*shown, touchPos);
}

const Prefab* VazuzIroZazez::JumpNow() {
  if (throwing) {
    // Aiming: after long enough in slow motion the jump is a teleport straight up, once per jump.
    if (!teleUsed && slowCounter >= teleportTime) {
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
  if (usedFirstJump) usedSecondJump = true;
  usedFirstJump = true;
  onFloor = false;
  inAir = true;
  Play(kJumpSound);
  if (jumpDust) world().Spawn(jumpDust, gameObject().position() + Vec2{0.0f, -1.0f});
  if (anim) anim->Play(usedSecondJump ? "Second Jump" : "Jump", true);
  world().trace().Emit("hub-jump", {{"used", true}, {"second", usedSecondJump}});
  return usedSecondJump ? &secondJumpImg : &firstJumpImg;
}

void VazuzIroZazez::Attack(Vec2 direction) {
  float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  Vec2 d = len > 0.0f ? Vec2{direction.x / len, direction.y / len} : Vec2{1.0f, 0.0f};
  leftThrow_ = !leftThrow_;
  if (anim) anim->Play(leftThrow_ ? "Left Throw" : "Right Throw", true);
  if (sprite) sprite->flipX = d.x < 0.0f;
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
  velocity_.y = std::min(velocity_.y - gravity * dt, maxYVelocity);
  Vec2 p = gameObject().position() + Vec2{0.0f, velocity_.y * dt};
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
    throwing = false;
    Move(dt);
    doneMovingCounter = 0.0f;
    return;
  }
  if (!onFloor || UIMove || (floor && !floor->moveDone)) return;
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
        const bool aimed = drag.x * drag.x + drag.y * drag.y > minThrowDist * minThrowDist;
        if (aimed) ShowAim(drag);
        FinishPad();
        Attack(aimed ? drag : Vec2{1.0f, 0.0f});
      } else if (t.phase == TouchPhase::Cancelled) {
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
  if (slowMo) return;
  slowMo = true;
  slowCounter = 0.0f;
  time().SetTimeScale(slowFactor);
  if (options) options->SlowMoOn();
}

void VazuzIroZazez::StopSlowMo() {
  if (!slowMo) return;
  slowMo = false;
  slowCounter = slowDelayCounter = 0.0f;
  time().SetTimeScale(1.0f);
  if (options) options->SlowMoOff();
}

void VazuzIroZazez::CancelSlowMo() {
  StopSlowMo();
  active = false;
  throwing = false;
  aimFinger_ = -1;
}

void VazuzIroZazez::CheckSlowMo() {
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
  time().SetTimeScale(Lerp(1.0f, slowFactor, slowTime > 0.0f ? slowCounter / slowTime : 1.0f));
}

void VazuzIroZazez::Wear(int outfit) {
  if (outfitSets.empty()) return;
  if (outfit < 0 || outfit >= static_cast<int>(outfitSets.size())) outfit = 0;
  runSet = outfitSets[static_cast<size_t>(outfit)].first;
  jogSet = outfitSets[static_cast<size_t>(outfit)].second;
  SetJogging(isJogging);
}

void VazuzIroZazez::UpdateOutfit() {
  int outfit = keys::ItemOffset(keys::Get(prefs(), keys::kCurrentOutfit), keys::kOutfitBase, outfitSets.size());
  if (outfit < 0) outfit = 0;
  outfitIndex = outfit;
  Wear(outfit);
}

bool VazuzIroZazez::TestOutfit(int itemIndex) {
  const int outfit = keys::ItemOffset(itemIndex, keys::kOutfitBase, outfitSets.size());
  if (outfit < 0) return false;
  Wear(outfit);
  return true;
}

void VazuzIroZazez::ToggleAura(bool on) {
  auraOn = on;
  if (runningAura) runningAura->SetActive(on);
}

void VazuzIroZazez::OnApplicationFocus(bool focused) {
  if (!focused) StopSlowMo();
}

void VazuzIroZazez::OnApplicationPause(bool paused) {
  if (paused) StopSlowMo();
}

void VazuzIroZazez::OnDisable() { StopSlowMo(); }

void VazuzIroZazez::Update() {
  const float dt = time().deltaTime();
  CheckMove(dt);
  Fall(dt);
  const bool mapOpen = levelSelection && levelSelection->activeInHierarchy();
  if (anim && !mapOpen) {
    anim->SetBool("In Air", inAir);
    anim->SetBool("Falling", inAir && velocity_.y < 0.0f);
  }
  if (onFloor) {
    const bool jog = !isMoving && (!floor || floor->moveDone) && !onTreadmill;
    if (jog != isJogging) SetJogging(jog);
  }
  if (active && !mapOpen && !isMoving) {
    CheckControls();
  } else {
    throwing = false;
    aimFinger_ = -1;
    FinishPad();
  }
  if (!throwing && selfArrow && selfArrow->activeSelf()) selfArrow->SetActive(false);
  CheckSlowMo();
}

}  // namespace zz
