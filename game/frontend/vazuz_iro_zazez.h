#pragma once
// Zadoziz in the hub: he jumps (twice in the air) from a tap on the left half, aims with a drag on the
// right half (the run's pad under the finger, markers where he jumped) and throws practice kunai; with
// desktop controls Space jumps and the mouse aims at the world and throws on release, and walks
// between the hub's locations on command. A walk is staged: he hops, the floor strip sinks, he runs
// along it, the floor rises at the destination and he hops off it again. While he walks his controls
// are off; once he has settled the location buttons come back. On the dojo's treadmill he runs, away
// from it he jogs in place; the equipped pet keeps him company on a treadmill of its own. Jumps and
// throws leave fading afterimages of the outfit's pictures.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "game/run/run_ports.h"

namespace zz {

class Floor;
class StartCamera;
class StartMenu;
class Animator;
class Sprite;
class ItemCatalogue;
class CheckItOut;
class TouchPad;
class OutfitManager;
class Pet;
class Collider2D;

class VazuzIroZazez : public Component {
 public:
  struct Location {
    const char* cameraName;  // nullptr: the camera is not told
    float x;
    bool jog;
  };
  static constexpr int kJumpSound = 0;
  static constexpr int kThrowSound = 13;
  static constexpr int kLandSound = 14;
  static constexpr int kTeleportSound = 26;
  static constexpr const char* kTreadmillTag = "Treadmill";

  // The hub's location table; empty for a number it does not have.
  static std::optional<Location> LocationFor(int loc);

  // Motion.
  float targetPos = -7.5f;
  float speed = 18.0f;
  bool isMoving = false;
  bool isJogging = false;
  bool cameraFollow = true;
  bool onFloor = true;
  bool inAir = false;
  bool onTreadmill = false;
  float feetDepth = 0.7f;  // his feet below his centre: where the treadmill's area is felt
  Ref<Floor> floor;
  float floorSurface = 0.0f;  // height of the floor's walking surface above the floor object
  float maxYVelocity = 14.0f;
  // Jumps.
  bool usedFirstJump = false, usedSecondJump = false;
  float jumpSpeed = 10.0f;
  float specialJumpSpeed = 7.0f;
  float gravity = 28.0f;
  Prefab jumpDust, landParticles;
  // Throwing.
  bool throwing = false;
  Vec2 touchStart;
  float minThrowDist = 60.0f;  // logical pixels
  Prefab kunai;
  float kunaiLife = 1.5f;
  ObjectRef selfArrow;  // shown along a drag long enough to aim
  // Touch feedback under the player UI: the pad under the aiming finger, a marker per jump tap.
  ObjectRef playerUI;
  Prefab touchPad;
  Prefab firstJumpImg, secondJumpImg, noJumpImg, teleJumpImg;
  ObjectRef currentTouchPad;
  Ref<TouchPad> currPadScript;
  // Desktop controls: Space jumps, the left mouse button aims at the pointer and throws on release.
  bool pcControls = false;
  // Slow motion while aiming (real time), and the teleport jump it allows.
  bool slowMo = false;
  float slowFactor = 0.25f;
  float slowCounter = 0.0f, slowTime = 0.5f;
  float slowDelayCounter = 0.0f, slowDelayTime = 0.1f;
  float teleportTime = 0.5f;
  Vec2 teleJumpDist{0.0f, 5.0f};
  bool teleUsed = false;
  Prefab smokeEffect;
  // A short change of the time scale for stallTime real seconds (a hit on a practice target).
  bool stalling = false;
  float stallTime = 0.0f, stallScale = 0.0f;
  // Gating.
  bool active = true;
  bool UIMove = false;
  float doneMovingCounter = 0.0f;
  float doneMovingTime = 0.35f;
  // Look and links.
  Ref<Animator> anim;
  Ref<Sprite> sprite;
  std::string runSet, jogSet;
  Ref<OutfitManager> outfitManager;  // the outfits' sets and pictures; the worn one from "CurrentOutfit"
  Prefab afterImage;
  float afterImageLife = 0.35f;
  // The equipped pet ("CurrentPet"; none for 0 or a number the catalogue lacks) on its mini treadmill,
  // behind him on the floor; the mini treadmill hides while he walks.
  Ref<Pet> pet;
  ObjectRef miniTreadmill;
  Vec2 petOffset{-1.5f, -0.35f};  // from where he stands
  float miniTreadmillLift = 0.15f;  // the pet stands this much higher on its treadmill
  float miniTreadmillDrop = 0.25f;  // the mini treadmill's centre below the pet's
  Ref<StartCamera> startCamera;
  Ref<StartMenu> startMenu;
  ObjectRef levelSelection;
  Ref<CheckItOut> checkItOut;  // a story walk waiting for him to arrive
  Ref<OptionsControl> options;
  ObjectRef runningAura;  // shown while a roulette power-up waits for the next run
  ObjectRef joggingAura;  // the same, while he jogs
  bool auraOn = false;
  int walkOrder = 20, standOrder = 8;

  // A location button or story scene: walk to location `loc`; with camera, the camera pans along.
  // False for a number the table does not have ("SOMETHING BROKE!!!" is logged, nothing changes).
  bool SetTargetLocation(int loc, bool camera);
  void ButtonSetTargetPos(int loc) { SetTargetLocation(loc, true); }
  // Starts a walk to an x (nothing when the floor is not up or he is there already).
  void SetTargetPos(float x);
  void SetIsMoving(bool move);
  bool GetIsMoving() const { return isMoving; }
  void SetJogging(bool jog);
  void TurnOn() { active = true; }
  void TurnOff() {
    active = false;
    throwing = false;
  }
  int GetOutfitIndex() const;
  // Wears the stored outfit again (an index out of range is the plain outfit).
  void UpdateOutfit();
  // Wears an outfit by item index until UpdateOutfit; false (nothing changes) when out of range.
  bool TestOutfit(int itemIndex);
  void ToggleAura(bool on);
  // Shows the equipped pet (with a puff) or hides it and its treadmill; true when one shows.
  bool UpdatePet();
  // Requests a stall: the next frame sets the time scale to `scale` for `seconds` of real time.
  void Stall(float seconds, float scale);
  void MakeAfterImage(const std::string& sprite, bool animation, bool flippedX);
  void StartSlowMo();
  void StopSlowMo();
  void CancelSlowMo();
  float GetSlowMoTime() const { return slowDelayTime + slowTime; }
  void Jump();
  // A jump from a tap: the same jump, with its marker where the screen was touched.
  void Jump(Vec2 touchPos);
  void SpecialJump();
  void Attack(Vec2 direction);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void CheckMove(float dt);
  void Move(float dt);
  void Fall(float dt);
  void Land();
  void CheckControls();
  void DetectTouch();
  void DesktopControls();
  const Prefab* JumpNow();  // the jump itself; the marker it earned
  void CreateTouchPad(Vec2 at);
  void ShowAim(Vec2 drag);
  void FinishPad();
  void CheckSlowMo();
  void WearOutfit();
  void CheckTreadmill();
  std::vector<Ref<Collider2D>> underFeet_;  // kept between frames
  void PlacePet();
  Sequence StallSequence(float seconds, float scale);
  void Play(int slot);
  float Ground() const;
  Vec2 velocity_;
  bool leftThrow_ = false;
  int aimFinger_ = -1;
  int shownPet_ = 0;
};

}  // namespace zz
