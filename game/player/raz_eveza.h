#pragma once
// The player: a round ninja held at a fixed spot on the screen while the world scrolls past. He jumps
// twice in the air on a tap of the left half of the screen (or Space), falls under his own gravity,
// stands only on floors and platforms and leaves a shadow on the ground below him.
// A press on the right half aims and its release throws a kunai in the dragged direction.
// The equipped outfit picks his animation sets and pictures; the equipped pet runs behind him.
// Eating fills the doughjutsu meter; a full meter turns him into a bouncing ball until it runs dry.
// A hit kills him unless a shield takes it; shield, magnet and a short invincibility protect him.
// Movement and jumps live in raz_eveza.cpp, input and throws in raz_eveza_input.cpp, slow motion in
// raz_eveza_slow_motion.cpp, eating and the meter in raz_eveza_meter.cpp, the ball in raz_eveza_ball.cpp,
// shield, magnet and invincibility in raz_eveza_power_ups.cpp, hits and death in raz_eveza_damage.cpp.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/prefab.h"
#include "game/run/run_ports.h"

namespace zz {

class ColorFade;

class GameManager;
class Countdown;
class DeathFlash;
class Magnet;
class MeterFlash;
class Shield;
class SlowMoScreen;
class Slider;
class WhiteFlash;
class OutfitManager;
class Pet;
class TouchPad;
class Transition;

class RazEveza : public RunPlayerControl {
 public:
  // What the last jump request showed at the tap.
  enum class JumpIndicator { None, FirstJump, SecondJump, NoJump, TeleJump };

  static constexpr int kJumpSound = 0;
  static constexpr int kLandSound = 14;
  static constexpr int kWaterLandSound = 24;
  static constexpr int kTeleportSound = 26;
  static constexpr float kMaxRiseSpeed = 20.0f;

  float teleportTime = 0.5f;
  bool tutorial = false;
  Ref<Pet> pet;
  Vec2 jumpForce{0.0f, 800.0f};
  float normalGravity = 4.0f;
  float ballGravity = 4.0f;
  bool active = true;
  bool testing = false;
  int levelType = 0;  // 0 ground, 1 water surface, 2 under water, 3 clouds
  int waterLevelType = 0;
  bool waterLevel = false;
  bool underwater = false;
  bool cloudLevel = false;
  std::vector<Prefab> firstJumpEffects;
  std::vector<Prefab> secondJumpEffects;
  ObjectRef runEffect;
  Ref<ParticleSystem> runEffectPS;
  std::vector<ObjectRef> runEffects;  // one per level type
  Prefab landParticles;
  std::vector<Prefab> possibleLandParticles;  // one per level type
  ObjectRef passiveBubbles;
  std::vector<Prefab> waterJumps;  // per water level type
  Prefab bigSplash;
  std::vector<Prefab> bigSplashes;
  std::vector<Ref<ColorFade>> runWaterColors;  // water tints that fade to the water level's type
  Vec2 teleJumpDist{0.0f, 5.0f};
  bool teleUsed = false;
  bool forceRunEffect = false;
  bool cutscene = false;
  float cutsceneGravity = 0.0f;
  bool jogging = false;
  Ref<OptionsControl> options;
  bool clear = false;
  bool throwing = false;
  bool slowMo = false;
  float slowCounter = 0.0f;  // real seconds of slow motion so far
  float afterImageCounter = 0.0f;
  float afterImageTime = 0.5f;
  Prefab afterImage;
  Vec2 edgeOffset{4.0f, 0.0f};
  float countdownSpeed = 7.5f;
  Vec2 shadowOffset{-0.15f, 0.0f};
  ObjectRef playerUI;
  Prefab firstJumpImg, secondJumpImg, noJumpImg, teleJumpImg;
  ObjectRef runSurface;
  bool isRunSurface = false;
  Ref<CapsuleCollider2D> normalCollider;
  ObjectRef mainCamera;
  float airBufferPeriod = 0.0f;
  float totalAirBuffer = 0.1f;
  float maxAnimSpeed = 1.0f;
  ObjectRef countdown;
  Prefab smoke;
  Vec2 ogPosition{-5.0f, -2.829925f};
  Vec2 preCountdownPosition{-35.0f, -2.829925f};
  bool inAir = false;
  Ref<GameManager> gameManager;
  Prefab shadowPre;
  ObjectRef shadow;
  bool onFloor = false;
  bool usedFirstJump = false;
  bool usedSecondJump = false;
  float shadowScale = 0.0f;
  bool intro = false;
  Ref<Animator> anim;
  Ref<Sprite> sr;
  Ref<Rigidbody2D> rb;
  bool doughjutsuMode = false;
  Vec2 normalModeSize{0.3f, 0.5f};
  Vec2 ballSize{1.0f, 0.5f};
  bool pcControls = false;
  Ref<OutfitManager> outfitManager;
  Ref<Transition> screenDoor;

  // Eating and the doughjutsu meter.
  static constexpr int kEatSound = 8;
  static constexpr int kMagnetFoodSound = 133;
  static constexpr int kShieldFoodSound = 134;
  static constexpr float kJutsuShare = 0.95f;   // of donutMax: the meter counts as full
  static constexpr float kFastFlashItems = 3.0f;  // the last items before full pulse faster
  static constexpr float kEatSoundLinger = 0.1f;  // seconds the eat sound's object outlives it
  float donutMeter = 0.0f;
  float donutMax = 4.0f;
  float actionsToMax = 15.0f;
  Ref<Slider> donutSlider;
  ObjectRef subIcon, subFill;
  Ref<WhiteFlash> subFlash;     // on the meter icon
  Ref<MeterFlash> meterFlash;   // on the meter fill
  bool eatFlash = false;
  float eatFlashCounter = 0.0f;
  float eatFlashTime = 0.125f;
  SpriteMaterial defaultMat = SpriteMaterial::Default;
  SpriteMaterial whiteMat = SpriteMaterial::White;
  Prefab eatEffect, jutsuEffect, shieldEffect, magnetEffect;
  Prefab audioObj;  // a one-shot sound object (AutoDestroySound)
  float shakeDuration = 0.1f, shakeAmount = 0.1f, decreaseFactor = 1.0f;
  // Power-up states; read by food and the food manager, switched by the power-ups.
  bool shield = false;
  bool magnet = false;
  bool invincible = false;

  // Power-ups (raz_eveza_power_ups.cpp).
  static constexpr int kShieldBreakSound = 7;
  static constexpr float kBreakInvincibility = 1.0f;
  static constexpr float kBallInvincibility = 1.0f;
  static constexpr float kReviveInvincibility = 3.0f;
  static constexpr float kBlinkPeriod = 0.1f;
  static constexpr float kMeterDrainPerSecond = 0.25f;  // of the meter, per real second of slow motion
  Ref<Shield> aura;
  Ref<Magnet> magnetAura;
  ObjectRef tmpInvAura;  // the invincibility aura (FadeAway)
  Prefab damageCircle;
  float invincibleCounter = 0.0f;
  float invincibleTime = 1.0f;
  Color ogColor = Color::White();
  Color damageColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool slowmoEnabled = true;
  Ref<SlowMoScreen> slowMoScreenScript;
  bool powerUpChecked = false;  // the roulette's power-up was looked at on the first activation

  // Hits and death (raz_eveza_damage.cpp).
  enum class HitRule {
    None,            // ignored
    Hit,             // GetHit, unless he is the ball (the enemy's own box takes the ball)
    HitEvenAsBall,   // GetHit; the ball is immune through GetHit itself
    BallOnly,        // the ball bounces off; nothing otherwise
    Explosive,       // the ball bounces and it explodes; otherwise its explosion hits him
    Arrow,           // the ball bounces and spends it; otherwise it hits him
  };
  static HitRule RuleFor(const GameObject& other);
  static constexpr float kHitLift = 0.1f;
  ObjectRef lastHit;
  Prefab deathAnimation;  // the body (DeathGhost)
  Ref<DeathFlash> deathFlash;
  Prefab reviveCircle;

  // The doughjutsu ball.
  static constexpr int kBallSound = 2;
  static constexpr int kBallOffSound = 3;
  static constexpr int kBallHitSound = 10;
  static constexpr int kSubstitutionSound = 26;
  static constexpr float kActivateStallScale = 0.1f;
  static constexpr float kSubObjectLife = 3.0f;  // seconds the figure left behind stays
  static constexpr float kInstantJutsuSpeed = 14.0f;  // the tutorial's ball runs the world this fast
  bool instantJutsu = false;  // started by the tutorial: the meter does not drain
  float jutsuAttackCounter = 0.0f;
  float jutsuAttackTime = 0.3f;
  float ballThrowStrength = 1250.0f;
  Vec2 xBounceRange{-200.0f, 200.0f};  // sideways force of a bounce, picked in this range
  float ballBounceY = 1000.0f;
  float jutsuActivateStall = 1.0f;  // real seconds
  float jutsuHitStall = 0.1f;
  std::vector<Prefab> subObjects;  // substitution figures; one is left where he stood
  Vec2 subsitutionPos{0.0f, 3.0f};

  // Throwing.
  static constexpr int kThrowSound = 13;
  static constexpr float kThrowReach = 1.5f;    // the kunai appears this far along the throw
  float slowFactor = 0.25f;  // time scale while he aims
  float slowTime = 0.175f;   // real seconds time takes to ease down to it
  float slowDelayCounter = 0.0f;
  float slowDelayTime = 0.05f;
  ObjectRef selfArrow;  // aiming arrow at the player
  Vec2 touchStart;
  Vec2 touchEnd;
  Vec2 touchPosition;
  Ref<TouchPad> currPadScript;
  ObjectRef currentTouchPad;
  Prefab touchPad;
  float minThrowDist = 25.0f;  // screen pixels of drag before it aims
  float attackCounter = 0.0f;
  float attackTime = 0.2f;
  bool leftThrow = false;
  Prefab kunai;
  Prefab throwBubbles;
  bool UIPressed = false;
  float UICounter = 0.0f;
  float UITime = 0.1f;
  // Screen-boundary margin: the height of his picture in pixels.
  float pictureHeightPixels = 160.0f;

  JumpIndicator lastIndicator = JumpIndicator::None;

  // RunPlayerControl.
  void SetClear(bool c) override;
  void Revive() override;
  void CancelThrow() override;
  bool InSlowMotion() const override { return slowMo; }
  bool InBallMode() const override { return doughjutsuMode; }
  void SetImmune(bool immune) override { testing = immune; }
  void SetCutscene(bool cs, float cutsceneGrav, bool petToggle) override;
  void RestartRun() override { Restart(); }

  void Jump(Vec2 newJumpForce, Vec2 touchPos, bool isCutscene);
  // Throws a kunai along direction unless the throw cool-down still runs.
  void Attack(Vec2 direction);
  void CheckPress();
  void DetectTouch();
  void PCControls();
  void CreateTouchPad(Vec2 touchPos);
  void RotateSelfArrow(Vec2 direction);
  void SetUIPressed(bool pressed) { UIPressed = pressed; }
  float UIPressCount() const { return UICounter; }
  bool HasTouchPad() const { return padOpen_; }
  void CutsceneJump() { Jump(jumpForce, {0.0f, 0.0f}, true); }
  void SetJogging(bool on);
  void SetLevelType(int type, int newWaterLevelType);
  float CurrentPictureHeight();
  void UpdateLevelType();
  void Restart();
  // Re-reads the equipped outfit and wears its sets.
  void UpdateOutfit();
  int GetOutfitIndex() const;

  void SetActive(bool on) { active = on; }
  void SetForceRun(bool on) { forceRunEffect = on; }
  bool GetActive() const { return active; }
  ObjectRef GetShadow() const { return shadow; }
  bool GetOnFloor() const { return onFloor; }
  bool GetCutscene() const { return cutscene; }
  bool GetJogging() const { return jogging; }
  bool GetSlowMo() const { return slowMo; }
  bool GetDoughjutsuMode() const { return doughjutsuMode; }
  Vec2 GetOgPosition() const { return ogPosition; }

  // Eating: food entering his trigger; pet makes the pet flash too.
  void EatJunk(ObjectRef junk, bool petToo);
  void AddMeter();
  void CheckMeter();
  void EatFlash();
  float GetMeter() const { return donutMeter; }
  float GetMeterMax() const { return donutMax; }
  void SetMeter(float value);
  bool GetShield() const { return shield; }

  // Ball mode.
  void ActivateJutsu();
  void DoughjutsuEffect();
  void ActivateBall();
  void CheckDoughjutsu(float dt);
  void DoughjutsuOff();
  // Hurls the ball along direction unless the throw cool-down still runs.
  void DoughjutsuAttack(Vec2 direction);
  void BallBounce();
  // The ball touched something it kills or bounces off.
  void DoughjutsuHit() override;
  void InstantActiveJutsu();
  void InstantDeactivateJutsu();
  bool InNormalMode() const { return !doughjutsuMode; }
  bool GetMagnet() const { return magnet; }

  // Power-ups.
  void ToggleShield(bool on, bool visuals, bool superShield);
  void ToggleMagnet(bool on);
  void SetInvincible(float invTime);
  void CheckInvincible();
  bool GetInvincible() const { return invincible; }
  float GetSlowTime() const { return slowTime; }

  // Hits and death.
  void GetHit();
  void Die();
  bool GetDying() const { return dying_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnCollisionStay(const Contact& contact) override;
  void OnCollisionExit(const Contact& contact) override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnEnable() override;

 private:
  void HandleThreat(GameObject& other);
  void SpawnShadow();
  void PowerUpAtStart();
  void SwitchPowerUpsOff();
  void PausePowerUps(bool pause);
  bool Paused() const;
  bool HasState(std::string_view state) const;
  bool InOpeningCount() const;
  void CheckRunSurface();
  void AirAnimation(float dt);
  void RunDust();
  void ScreenBoundaries();
  void HorizontalPosition(float dt);
  void CheckThrow();
  void CheckSlowMo();
  void StartSlowMo();
  void StopSlowMo();
  void FinishPad();
  void ShowAim(bool show, Vec2 direction);
  bool DragLongEnough() const { return (touchEnd - touchStart).Length() > minThrowDist; }
  void JumpEffects(bool second);
  void ShowIndicator(const Prefab& indicator, Vec2 touchPos, bool isCutscene);
  void LeaveAfterImage(const std::string& picture);
  void PlaySound(int slot);
  // The pet object is active only when a pet is equipped.
  bool PetEquipped() const;
  void ShowPet(bool show);
  void PetJump();
  void Land(GameObject& other);
  void LeaveFloor(GameObject& other);
  // Switches off the capsule's collisions with the shape of a contact.
  void IgnoreShape(const Contact& contact);
  static bool IsSolid(const GameObject& other);
  const Prefab* EffectAt(const std::vector<Prefab>& list, size_t index) const;
  void ShakeCamera(float duration, float amount, float decrease);
  void EatSound(ObjectRef soundObject, int slot, bool pitched);
  void SpawnSmoke(Vec2 at, float scaleFactor);
  void LeaveSubObject();

  Ref<Countdown> countdownScript_;
  Vec2 stepVelocity_;  // his velocity going into the last physics step, jump force included
  Vec2 pendingForce_;
  bool dustOn_ = false;
  bool dustKnown_ = false;
  bool padOpen_ = false;  // a press is being aimed; its release throws
  bool dying_ = false;    // Die ran; cleared by the revive
};

}  // namespace zz
