#pragma once
// A thrown kunai: flies straight at a fixed speed, hits what it touches once and is gone. Its look,
// hit effect and sounds come from the equipped weapon.
#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;
class HitEffectCombo;

class Kunai : public Component {
 public:
  static constexpr float kTopEnd = 20.0f;  // above this height nothing is left to hit
  static constexpr int kWaterHitSound = 23;
  static constexpr int kCloudHitSound = 64;

  bool start = false;  // thrown in the hub: no stall, no statistics
  bool waterLevel = false;
  bool underwater = false;
  bool cloud = false;
  Prefab cloudParticles;
  float hitPause = 0.05f;
  Ref<GameManager> gameManager;
  bool testing = false;  // keep currentWeapon as set instead of the equipped one
  float projSpeed = 20.0f;
  int currentWeapon = 101;
  int weaponIndex = 0;
  std::vector<std::string> weaponAnims;  // animation set per weapon index
  Prefab deflectEffect;
  Prefab waterHit;
  Prefab hitEffect;
  std::vector<std::string> hitEffectAnims;
  std::vector<bool> rotatesTowards;
  std::vector<int> hitSoundIndices;
  std::vector<int> deflectSoundIndices;
  int punchIndex = -1;
  std::vector<int> punchHitSounds;
  int currPunchSoundIndex = 0;
  ObjectRef player;
  int moneyStackIndex = -1;
  int dummyScrollIndex = -1;
  Prefab dummyScrollSmoke;
  Prefab dummy;
  bool hitSomething = false;

  void SetStart(bool isStart, ObjectRef thrower, Ref<GameManager> run, bool isWaterLevel, bool isUnderwater,
                bool isCloud);
  void SetDirection(Vec2 direction);
  void HitSomething();
  void Deflect(bool floor);
  void EndShuriken();

  const std::string& GetRuntimeAnimation(int index) const;
  const std::string& GetHitEffectAnimation(int index) const;
  int GetSoundIndex(int index) const;
  bool GetDummyScroll() const { return weaponIndex == dummyScrollIndex; }
  ObjectRef GetDummyTransform() const { return object(); }
  const Prefab& GetDummy() const { return dummy; }
  bool GetRemoved() const { return removed_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  void ReadWeapon();
  // The place of a weapon number in weaponAnims, -1 when it names none.
  int WeaponIndexOf(int weapon) const;
  void PlaySound(int slot, bool overlap);
  Ref<HitEffectCombo> Combo() const;
  void Remove();

  Ref<Rigidbody2D> rb_;
  Ref<Sprite> sr_;
  bool weaponRead_ = false;
  bool removed_ = false;
};

}  // namespace zz
