/*
 * Moves the player, counts his jumps and keeps his floor, outfit, pet and cutscene state. Update
 * checks for a lost platform before it animates him, and applies the screen edges before it pins
 * his x. Collision callbacks write onFloor and inAir, which the animation and the dust read, and a
 * landing hands back the jumps that Jump spends. Jump also notes its force in pendingForce_;
 * FixedUpdate turns that into the velocity expected of the coming step, and the collision code
 * uses it to undo a push from anything that is not a floor or platform.
 */
#include "game/player/raz_eveza.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "game/effects/after_image.h"
#include "game/effects/color_fade.h"
#include "game/run/countdown.h"
#include "game/run/game_manager.h"
#include "game/player/kunai.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/run/preference_keys.h"
#include "game/player/shadow.h"
#include "game/player/touch_pad.h"
#include "game/run/transition.h"

namespace zz {

namespace {

// Valid level types run from 0 to 3 and index the per-type effect lists.
constexpr int kLevelTypes = 4;
constexpr float kLandEffectDrop = 1.35f;
constexpr float kFirstJumpEffectDrop = 1.0f;
constexpr float kSecondJumpEffectDrop = 2.0f;

}  // namespace

void RazEveza::Awake() {
  GameObject& o = gameObject();
  if (!sr) sr = o.GetComponent<Sprite>();
  if (!rb) rb = o.GetComponent<Rigidbody2D>();
  if (!anim) anim = o.GetComponent<Animator>();
  if (!outfitManager) outfitManager = o.GetComponent<OutfitManager>();
}

void RazEveza::Start() {
  if (!testing) testing = keys::Get(prefs(), keys::kInvincible) == 1;
  // The desktop controls: the developer's switch in the store (the hub's Zadoziz reads it too).
  if (keys::Get(prefs(), keys::kPcControls) != 0) pcControls = true;
  // Restart sets the animator back to this speed, so it is read before anything here could change
  // it.
  if (anim) maxAnimSpeed = anim->speed;
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!countdown && gameManager) countdown = gameManager->countdown;
  if (countdown) countdownScript_ = countdown->GetComponent<Countdown>();
  if (!screenDoor) screenDoor = world().FindComponentWithTag<Transition>("Screendoor");

  // With an intro he starts on his running spot, so the opening count has no distance left to
  // cover.
  if (intro) preCountdownPosition = ogPosition;
  gameObject().SetPosition(preCountdownPosition);
  if (!normalCollider) normalCollider = gameObject().GetComponent<CapsuleCollider2D>();

  // The shadow spawns at his position, so this follows the move above.
  SpawnShadow();
  UpdateOutfit();
  UpdateLevelType();
  if (pet) pet->gameObject().SetActive(PetEquipped());
}

void RazEveza::FixedUpdate() {
  // Aiming in the air he hangs still: cancel the fall this step would add.
  if (throwing && !onFloor && !doughjutsuMode && rb && rb->bodyType() == BodyType::Dynamic) {
    // Gravity is added during the step, so the opposite amount is set beforehand. If g is -40 and
    // the step 0.02 s, he gets +0.8 upward and the step takes 0.8 off, leaving him still.
    float g = PhysicsWorld::Get(world()).gravity().y * rb->gravityScale();
    rb->SetVelocity({0.0f, -g * time().fixedDeltaTime()});
  }
  // A jump's force is not in the body's velocity until the step runs, so its share is added here.
  // A force of 800 on a mass of 1 over 0.02 s adds 16.
  if (rb && rb->mass() > 0.0f) stepVelocity_ = rb->velocity() + pendingForce_ / rb->mass() * time().fixedDeltaTime();
  // Cleared every step, so a force counts for one step only.
  pendingForce_ = {};
}

void RazEveza::Update() {
  float dt = time().deltaTime();
  EatFlash();
  CheckMeter();
  // Runs before AirAnimation, which then sees inAir already set in the same frame.
  CheckRunSurface();
  CheckThrow();
  AirAnimation(dt);
  CheckDoughjutsu(dt);
  RunDust();
  if (!cutscene) ScreenBoundaries();
  // Runs after the edges, so outside the ball, a cutscene and the opening count his fixed x has
  // the last word over the sideways clamp.
  HorizontalPosition(dt);
  if (!cutscene) CheckPress();
  CheckSlowMo();
  CheckInvincible();
  if (!active && selfArrow) selfArrow->SetActive(false);
}

void RazEveza::OnDisable() {
  // A death or a cutscene that switches him off ends the aim; its pad fades by itself.
  throwing = false;
  FinishPad();
}

bool RazEveza::HasState(std::string_view state) const {
  return anim && anim->set() && anim->set()->FindState(state) != nullptr;
}

bool RazEveza::Paused() const { return gameManager && gameManager->GetPaused(); }

bool RazEveza::InOpeningCount() const { return countdownScript_ && countdownScript_->InFirstCount(); }

void RazEveza::CheckRunSurface() {
  // The platform he stood on was removed under him: he is falling now.
  if (isRunSurface && !runSurface) {
    isRunSurface = false;
    onFloor = false;
    inAir = true;
    airBufferPeriod = 0.0f;
  }
}

void RazEveza::AirAnimation(float dt) {
  // Falling is written only in the air; on the floor it keeps its last value, and Jump clears it
  // at take-off.
  if (inAir && !doughjutsuMode && anim && rb) anim->SetBool("Falling", rb->velocity().y < 0.0f);
  if (doughjutsuMode) return;
  if (rb) {
    // Gravity, capsule size and run set are compared or set again every frame, so leaving the ball
    // or a cutscene needs no separate reset of them.
    float g = cutscene ? cutsceneGravity : normalGravity;
    if (rb->gravityScale() != g) rb->SetGravityScale(g);
  }
  if (!jogging && outfitManager && anim) anim->SetSet(outfitManager->GetCurrRunAnim());
  if (normalCollider && normalCollider->size() != normalModeSize) normalCollider->SetSize(normalModeSize);
  if (inAir) {
    airBufferPeriod += dt;
    // Short gaps between floor pieces do not start the air animation. With the buffer at 0.1 s and
    // frames of 0.03 s, the fourth frame in the air (0.12) is the first to switch it.
    if (airBufferPeriod > totalAirBuffer && anim) anim->SetBool("In Air", true);
  } else if (anim) {
    anim->SetBool("In Air", false);
  }
}

void RazEveza::RunDust() {
  // forceRunEffect wins over all the other conditions, even in the air or as the ball.
  bool want = (onFloor && active && !jogging && !inAir && !doughjutsuMode) || forceRunEffect;
  // Play and Stop are sent only on a change. A cleared dustKnown_ forces one send, which a newly
  // chosen effect needs.
  if (dustKnown_ && want == dustOn_) return;
  dustKnown_ = true;
  dustOn_ = want;
  if (runEffectPS) {
    if (want)
      runEffectPS->Play();
    else
      runEffectPS->Stop();
  } else if (runEffect) {
    runEffect->SetActive(want);
  }
}

// The margin to the screen's edges: the height of the picture he shows now (the ball's is not the
// ninja's), read from the picture library where one draws; the scene's figure otherwise.
float RazEveza::CurrentPictureHeight() {
  if (!sr || sr->picture.empty()) return pictureHeightPixels;
  RenderSystem* rs = world().GetSystem<RenderSystem>();
  if (!rs) return pictureHeightPixels;
  PictureLibrary& pictures = rs->pictures();
  float h = pictures.NaturalSize(pictures.Find(sr->picture)).y;
  // A picture without a height would give no margin at all, so the scene's figure stands in.
  return h > 0.0f ? h : pictureHeightPixels;
}

void RazEveza::ScreenBoundaries() {
  const Screen& screen = world().screen();
  Ref<Camera> cam = mainCamera ? mainCamera->GetComponent<Camera>() : Ref<Camera>{};
  if (!cam) cam = Camera::Main(world());
  float m = CurrentPictureHeight();
  // The picture's height is the margin on both axes. With 160 on a 1920 by 1080 screen his
  // position may span 160 to 1760 across, and its upper limit is 920.
  Vec2 lowPixel{m, m};
  Vec2 highPixel{screen.width - m, screen.height - m};
  Vec2 lower, upper;
  if (cam) {
    lower = cam->ScreenToWorld(lowPixel);
    upper = cam->ScreenToWorld(highPixel);
  } else {
    lower = Camera::ScreenToWorld(lowPixel, {}, Screen::kReferenceHeight / 200.0f, screen.size());
    upper = Camera::ScreenToWorld(highPixel, {}, Screen::kReferenceHeight / 200.0f, screen.size());
  }
  // The ninja is kept further from the sides than the ball, 4 units more on each with the default
  // offset.
  if (!doughjutsuMode) {
    lower += edgeOffset;
    upper -= edgeOffset;
  }

  GameObject& o = gameObject();
  Vec2 p = o.position();
  Vec2 clamped = p;
  // During the run-in he comes from off screen; the edges would stop him short.
  if (!InOpeningCount()) {
    clamped.x = std::max(clamped.x, lower.x);
    clamped.x = std::min(clamped.x, upper.x);
  }
  // The top holds for both forms, but only the ball is stopped at the bottom; the ninja can drop
  // out of the picture.
  clamped.y = std::min(clamped.y, upper.y);
  if (doughjutsuMode) clamped.y = std::max(clamped.y, lower.y);
  if (clamped != p) o.SetPosition(clamped);

  if (rb) {
    Vec2 v = rb->velocity();
    // The cap is applied to the body after a step has used the speed, so it limits the following
    // steps. Falling speed is not capped.
    if (v.y > kMaxRiseSpeed) rb->SetVelocity({v.x, kMaxRiseSpeed});
  }
}

void RazEveza::HorizontalPosition(float dt) {
  GameObject& o = gameObject();
  Vec2 p = o.position();
  if (InOpeningCount()) {
    // At 7.5 units per second the default way from -35 to -5 takes 4 seconds. MoveTowards does not
    // overshoot, so he stops exactly on the spot.
    float x = MoveTowards(p.x, ogPosition.x, countdownSpeed * dt);
    // He starts beyond the end of the floor strip: hold him on the running line until he reaches it.
    float y = p.y;
    if (!onFloor && y < preCountdownPosition.y) {
      y = preCountdownPosition.y;
      // Without this the fall speed would build up while his height is held, and he would hit the
      // floor hard when released.
      if (rb && rb->velocity().y < 0.0f) rb->SetVelocity({rb->velocity().x, 0.0f});
    }
    if (x != p.x || y != p.y) o.SetPosition({x, y});
    afterImageCounter += dt;
    if (afterImageCounter >= afterImageTime) {
      afterImageCounter = 0.0f;
      LeaveAfterImage(sr ? sr->picture : std::string{});
    }
    return;
  }
  if (doughjutsuMode || cutscene) return;
  // Any sideways shift, from a push or a teleport, is taken back on the next frame; his height is
  // left to physics.
  if (p.x != ogPosition.x) o.SetPosition({ogPosition.x, p.y});
}

// Spends the first jump, then the second. While he aims, a request teleports him instead, or does
// nothing but show the no-jump mark. A cutscene jump ignores the active flag and the pause, but
// not the jump count.
void RazEveza::Jump(Vec2 newJumpForce, Vec2 touchPos, bool isCutscene) {
  bool allowed = isCutscene || (active && !Paused());
  if (!allowed) {
    lastIndicator = JumpIndicator::NoJump;
    ShowIndicator(noJumpImg, touchPos, isCutscene);
    return;
  }
  if (anim && (anim->IsPlaying("Left Throw") || anim->IsPlaying("Right Throw"))) anim->Restart();

  GameObject& o = gameObject();
  const Prefab* indicator = &noJumpImg;
  lastIndicator = JumpIndicator::NoJump;
  if (throwing) {
    // One teleport per air time, since Land clears teleUsed, and only after enough slow motion:
    // with the default 0.5, a tap at 0.4 s is refused. It spends neither normal jump.
    if (!teleUsed && slowCounter >= teleportTime) {
      if (smoke) {
        ObjectRef puff = world().Spawn(smoke, o.position());
        if (puff) puff->SetLocalScale(o.lossyScale());
      }
      PlaySound(kTeleportSound);
      // Smoke is spawned before and after this move, so a puff marks both ends of the teleport.
      o.SetPosition(o.position() + teleJumpDist);
      if (smoke) {
        ObjectRef puff = world().Spawn(smoke, o.position());
        if (puff) puff->SetLocalScale(o.lossyScale());
      }
      teleUsed = true;
      PetJump();
      indicator = &teleJumpImg;
      lastIndicator = JumpIndicator::TeleJump;
    }
  } else if (!usedSecondJump) {
    if (sr) sr->flipX = false;
    PlaySound(kJumpSound);
    if (rb) {
      // Clearing the speed first makes the second jump as strong while falling as while rising;
      // otherwise the fall would eat part of the force.
      rb->SetVelocity({0.0f, 0.0f});
      rb->AddForce(newJumpForce);
      // The same force is noted for FixedUpdate, which needs it to predict the velocity of the
      // step.
      pendingForce_ += newJumpForce;
    }
    PetJump();
    // The body stands still until the force lands at the next step: not falling.
    if (anim) anim->SetBool("Falling", false);
    // Read before the flags change, as JumpEffects below still needs to know which jump this was.
    bool second = usedFirstJump;
    if (second) {
      usedSecondJump = true;
      indicator = &secondJumpImg;
      lastIndicator = JumpIndicator::SecondJump;
      if (HasState("Second Jump")) anim->Play("Second Jump", true);
    } else {
      usedFirstJump = true;
      indicator = &firstJumpImg;
      lastIndicator = JumpIndicator::FirstJump;
    }
    JumpEffects(second);
  }
  ShowIndicator(*indicator, touchPos, isCutscene);
}

const Prefab* RazEveza::EffectAt(const std::vector<Prefab>& list, size_t index) const {
  // A short list or an empty entry gives null, which callers test before spawning. The pointer
  // refers into the list, so it must not outlive a change to it.
  return index < list.size() && list[index] ? &list[index] : nullptr;
}

void RazEveza::JumpEffects(bool second) {
  Vec2 p = gameObject().position();
  int type = std::clamp(levelType, 0, kLevelTypes - 1);
  if (!second) {
    const Prefab* effect = EffectAt(firstJumpEffects, static_cast<size_t>(type));
    // On water the splash for the water type replaces the general one, if there is one. Water type
    // 2 takes waterJumps[2]; with only two entries there, firstJumpEffects[1] stays.
    if (type == 1) {
      size_t w = static_cast<size_t>(std::max(waterLevelType, 0));
      if (const Prefab* water = EffectAt(waterJumps, w)) effect = water;
    }
    // Under water the effect appears at his own position; elsewhere it is lowered towards his
    // feet.
    Vec2 at = type == 2 ? p : p - Vec2{0.0f, kFirstJumpEffectDrop};
    if (effect) world().Spawn(*effect, at);
    LeaveAfterImage(outfitManager ? outfitManager->GetFirstJumpSprite() : std::string{});
  } else {
    // This list is not per level type: entry 1 is for under water and entry 0 for all other types.
    const Prefab* effect = EffectAt(secondJumpEffects, type == 2 ? 1 : 0);
    Vec2 at = type == 2 ? p : p - Vec2{0.0f, kSecondJumpEffectDrop};
    if (effect) world().Spawn(*effect, at);
    LeaveAfterImage(outfitManager ? outfitManager->GetSecondJumpSprite() : std::string{});
  }
}

void RazEveza::ShowIndicator(const Prefab& indicator, Vec2 touchPos, bool isCutscene) {
  // The mark shows where the screen was tapped, and neither a cutscene nor the desktop controls
  // have a tap to mark.
  if (isCutscene || pcControls || !indicator || !playerUI) return;
  if (ObjectRef shown = world().Spawn(indicator, touchPos, 0.0f, playerUI)) PlaceOnScreen(*shown, touchPos);
}

void RazEveza::LeaveAfterImage(const std::string& picture) {
  if (doughjutsuMode) return;  // the ball leaves none
  // Without an outfit's picture the afterimage copies what he shows now.
  SpawnAfterImage(world(), afterImage, gameObject(), {picture, sr && sr->flipX, {}, 0.0f});
}

void RazEveza::PlaySound(int slot) {
  // None of his slots is an overlapping one: each plays on its own source.
  if (options) options->PlaySound(slot, false, 0.0f);
}

bool RazEveza::IsSolid(const GameObject& other) { return other.CompareTag("Floor") || other.CompareTag("Runnable"); }

void RazEveza::IgnoreShape(const Contact& contact) {
  Ref<Collider2D> mine = normalCollider ? Ref<Collider2D>(normalCollider) : gameObject().GetComponent<Collider2D>();
  Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
  // Ignoring is per pair of shapes, so the other object still collides with everything else.
  if (mine && theirs) PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
}

void RazEveza::OnCollisionEnter(const Contact& contact) {
  if (!contact.other) return;
  if (!IsSolid(*contact.other)) {
    IgnoreShape(contact);
    // The step that found the contact already pushed him; undo it, as if it had never been solid.
    if (rb && rb->bodyType() == BodyType::Dynamic) {
      float g = PhysicsWorld::Get(world()).gravity().y * rb->gravityScale();
      // The saved velocity lacks the step's gravity, so it is added here. A saved upward speed of
      // 16 with g at -40 and a 0.02 s step becomes 15.2, just as if nothing had been touched.
      rb->SetVelocity(stepVelocity_ + Vec2{0.0f, g * time().fixedDeltaTime()});
    }
    return;
  }
  Land(*contact.other);
  // The ball still gets the full landing, sound and jumps included, from its first touch of a
  // platform; after that the pair no longer collides.
  if (contact.other->CompareTag("Runnable") && doughjutsuMode) IgnoreShape(contact);
}

void RazEveza::OnCollisionStay(const Contact& contact) {
  if (!contact.other) return;
  if (!IsSolid(*contact.other)) {
    IgnoreShape(contact);
    return;
  }
  if (contact.other->CompareTag("Runnable") && doughjutsuMode) IgnoreShape(contact);
  // When he leaves one floor piece while resting on another, LeaveFloor marks him airborne and the
  // next stay contact corrects it. Only Land gives jumps back.
  inAir = false;
  onFloor = true;
  airBufferPeriod = 0.0f;
}

void RazEveza::OnCollisionExit(const Contact& contact) {
  if (!contact.other) return;
  if (!IsSolid(*contact.other)) {
    IgnoreShape(contact);
    return;
  }
  LeaveFloor(*contact.other);
  if (contact.other->CompareTag("Runnable") && doughjutsuMode) IgnoreShape(contact);
}

void RazEveza::Land(GameObject& other) {
  Vec2 p = gameObject().position();
  if (landParticles)
    world().Spawn(landParticles, p - Vec2{0.0f, kLandEffectDrop}, landParticles.pose.rotation);
  // The ball does not remember a platform, so CheckRunSurface has nothing to notice when one
  // vanishes.
  if (other.CompareTag("Runnable") && !doughjutsuMode) {
    runSurface = other.self();
    isRunSurface = true;
  }
  PlaySound(waterLevel ? kWaterLandSound : kLandSound);
  inAir = false;
  // Both jumps and the teleport come back together, on floors and platforms alike.
  usedFirstJump = false;
  usedSecondJump = false;
  teleUsed = false;
  onFloor = true;
}

void RazEveza::LeaveFloor(GameObject& other) {
  if (other.CompareTag("Runnable")) {
    runSurface = {};
    isRunSurface = false;
  }
  // Running off an edge spends no jump: the flags stay as Land left them, so he still has both in
  // the air.
  onFloor = false;
  inAir = true;
  airBufferPeriod = 0.0f;
}

void RazEveza::SetLevelType(int type, int newWaterLevelType) {
  levelType = type;
  waterLevelType = newWaterLevelType;
  UpdateLevelType();
}

void RazEveza::UpdateLevelType() {
  // An unknown type plays as plain ground.
  if (levelType < 0 || levelType >= kLevelTypes) levelType = 0;
  // All three are cleared first, so at most one is set afterwards and plain ground leaves none.
  waterLevel = underwater = cloudLevel = false;
  if (levelType == 3) cloudLevel = true;
  if (levelType == 2) underwater = true;
  if (levelType == 1) {
    waterLevel = true;
    // A negative water type keeps the current splash and tints.
    if (waterLevelType >= 0) {
      size_t w = static_cast<size_t>(waterLevelType);
      if (w < bigSplashes.size()) bigSplash = bigSplashes[w];
      for (const Ref<ColorFade>& fade : runWaterColors)
        if (fade) fade->FadeColor(waterLevelType);
    }
  }
  size_t t = static_cast<size_t>(levelType);
  // A list too short for this type leaves the previous particles in use.
  if (t < possibleLandParticles.size()) landParticles = possibleLandParticles[t];
  if (passiveBubbles) passiveBubbles->SetActive(underwater);
  for (size_t i = 0; i < runEffects.size(); ++i)
    if (runEffects[i]) runEffects[i]->SetActive(i == t);
  if (t < runEffects.size() && runEffects[t]) {
    runEffect = runEffects[t];
    // Null when the effect has no particle system; RunDust then switches the whole object on and
    // off instead.
    runEffectPS = runEffect->GetComponent<ParticleSystem>();
  }
  // The loop above activated the new effect whatever he is doing, so the next RunDust must send
  // its state again.
  dustKnown_ = false;
}

void RazEveza::SetCutscene(bool cs, float cutsceneGrav, bool petToggle) {
  if (cs) {
    if (anim) anim->Restart();
    // Cleared along with the pad, so FixedUpdate stops holding him in the air and the cutscene's
    // gravity can act.
    throwing = false;
    SwitchPowerUpsOff();
    // An aim in progress ends here: its pad and arrow go at once, not by the pad's fade.
    if (currPadScript) currPadScript->SetInvisible();
    FinishPad();
  }
  // Applies on entering and on leaving, so the caller chooses the pet's visibility both times. An
  // inactive pet is not woken.
  if (pet && pet->gameObject().activeSelf()) pet->SetVisible(petToggle);
  cutscene = cs;
  // A negative value keeps the gravity of the previous call. AirAnimation puts it on the body in
  // the next frame.
  if (cutsceneGrav >= 0.0f) cutsceneGravity = cutsceneGrav;
}

void RazEveza::SetJogging(bool on) {
  // Only the change from running to jogging sends the pet away; repeated calls do not hide it
  // again.
  bool starts = on && !jogging;
  jogging = on;
  // Switching jogging off sets no animation here: AirAnimation puts the run set back on the next
  // frame. The pet stays away until it is shown again, as Restart does.
  if (on && outfitManager && anim) anim->SetSet(outfitManager->GetCurrJogAnim());
  if (starts && pet && pet->gameObject().activeSelf()) {
    pet->SetVisible(false);
    pet->gameObject().SetActive(false);
  }
  if (shadow)
    if (auto s = shadow->GetComponent<Shadow>()) s->xOffset = on ? 0.0f : shadowOffset.x;
}

void RazEveza::Restart() {
  active = true;
  if (playerUI) playerUI->SetActive(true);
  // Cleared directly, so the shadow offset and the run set that depend on it are restored by hand
  // below.
  jogging = false;
  if (shadow)
    if (auto s = shadow->GetComponent<Shadow>()) s->xOffset = shadowOffset.x;
  if (anim) anim->speed = maxAnimSpeed;
  if (outfitManager && anim) anim->SetSet(outfitManager->GetCurrRunAnim());
  ShowPet(true);
}

void RazEveza::SpawnShadow() {
  // One shadow at most: an existing one is kept, not replaced.
  if (!shadowPre || shadow) return;
  shadow = world().Spawn(shadowPre, gameObject().position(), 0.0f, object());
  shadowScale = 0.8f;
  if (shadow)
    if (auto s = shadow->GetComponent<Shadow>()) {
      s->parentTrans = object();
      // The offset starts at zero when he already jogs, matching what SetJogging would have set.
      s->setScale(0.8f, 0.2f, 0.75f, 0.6f, jogging ? 0.0f : shadowOffset.x, shadowOffset.y);
    }
}

void RazEveza::UpdateOutfit() {
  if (!outfitManager) return;
  // The outfit is checked before its sets are fetched, so a newly equipped one is worn at once.
  outfitManager->CheckCurrOutfit();
  if (anim) anim->SetSet(jogging ? outfitManager->GetCurrJogAnim() : outfitManager->GetCurrRunAnim());
}

int RazEveza::GetOutfitIndex() const { return outfitManager ? outfitManager->GetOutfitIndex() : 0; }

// A stored 0 means that no pet is equipped.
bool RazEveza::PetEquipped() const { return keys::Get(prefs(), keys::kCurrentPet) != 0; }

void RazEveza::ShowPet(bool show) {
  if (!pet || !PetEquipped()) return;
  // Activated even when hiding, so a hidden pet stays an active object; PetEquipped decides
  // whether it is active at all.
  pet->gameObject().SetActive(true);
  pet->SetVisible(show);
}

void RazEveza::PetJump() {
  // Called for teleports as well as jumps. A pet switched off by itself or by a parent is left
  // alone.
  if (pet && pet->gameObject().activeInHierarchy()) pet->Jump();
}

}  // namespace zz
