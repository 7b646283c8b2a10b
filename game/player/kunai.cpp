/*
 * Flies one thrown weapon until something ends it. The thrower passes the run's settings through
 * SetStart and the course through SetDirection; trigger contacts then sort what was touched.
 * HitSomething raises the thrower's combo, EndShuriken ends it as a miss, and Deflect alone leaves
 * it as it is. All three finish in Remove, whose removed_ flag keeps later contacts from counting
 * again. weaponIndex picks the animation, effect and sounds from parallel lists.
 */
#include "game/player/kunai.h"

#include "game/enemies/enemy_health.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/player/hit_effect_combo.h"
#include "game/run/preference_keys.h"
#include "game/run/run_ports.h"

namespace zz {

namespace {

const std::string kNoName;

// Null for a negative index or one past the end, so the weapon lists may differ in length and
// callers just skip what is lacking.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// std::vector<bool> packs its elements and has none to point to, so At cannot serve it.
bool FlagAt(const std::vector<bool>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)];
}

}  // namespace

void Kunai::Awake() {
  rb_ = gameObject().GetComponent<Rigidbody2D>();
  sr_ = gameObject().GetComponent<Sprite>();
  // Straight flight: nothing pulls it down.
  if (rb_) rb_->SetGravityScale(0.0f);
  // The weapon's animation set is read at Start, often in a frame that makes nothing else: the
  // library reads its file now, in the frame the kunai is made.
  if (!testing && gameObject().GetComponent<Animator>()) {
    const int index = WeaponIndexOf(keys::Get(prefs(), keys::kCurrentWeapon));
    // An unknown weapon, -1, loads entry 0, the same one ReadWeapon falls back to.
    if (const std::string* set = At(weaponAnims, std::max(index, 0)); set && !set->empty())
      AnimationLibrary::Of(world()).Get(*set);
  }
}

void Kunai::Start() { ReadWeapon(); }

int Kunai::WeaponIndexOf(int weapon) const {
  // An unknown weapon is -1 (it flies as the plain kunai); without a list every weapon number stands.
  return keys::ItemOffset(weapon, keys::kWeaponBase,
                          weaponAnims.empty() ? static_cast<size_t>(INT_MAX) : weaponAnims.size());
}

// Called from Start, HitSomething and Deflect, because a contact may come before Start and its
// effect and sound need the index. weaponRead_ makes the later calls do nothing.
void Kunai::ReadWeapon() {
  if (weaponRead_) return;
  weaponRead_ = true;
  if (!testing) currentWeapon = keys::Get(prefs(), keys::kCurrentWeapon);
  weaponIndex = WeaponIndexOf(currentWeapon);
  if (weaponIndex < 0) {
    world().log().Once(LogLevel::Warning, "weapons: CurrentWeapon names weapon " + std::to_string(currentWeapon) +
                                              ", which does not exist; throwing the plain kunai");
    weaponIndex = 0;
  }
  if (const std::string* set = At(weaponAnims, weaponIndex); set && !set->empty())
    if (auto a = gameObject().GetComponent<Animator>()) a->SetSet(*set);
  if (sr_ && weaponIndex == moneyStackIndex) sr_->flipX = true;
}

void Kunai::SetStart(bool isStart, ObjectRef thrower, Ref<GameManager> run, bool isWaterLevel, bool isUnderwater,
                     bool isCloud) {
  start = isStart;
  player = thrower;
  gameManager = run;
  waterLevel = isWaterLevel;
  underwater = isUnderwater;
  cloud = isCloud;
}

void Kunai::SetDirection(Vec2 direction) {
  Vec2 d = direction.Normalized();
  if (d == Vec2{}) d = {1.0f, 0.0f};  // no direction: straight ahead
  float angle = std::atan2(d.y, d.x) * kRadToDeg;
  GameObject& o = gameObject();
  o.SetRotation(angle);
  // Looked up here too, in case the direction is set before Awake has filled rb_.
  if (!rb_) rb_ = o.GetComponent<Rigidbody2D>();
  // The speed follows the rotation, so the picture and the flight agree. A direction of (0, 2)
  // becomes 90 degrees and, at projSpeed 20, a velocity of (0, 20).
  if (rb_) rb_->SetVelocity(RotateVector({1.0f, 0.0f}, o.rotation()) * projSpeed);
}

void Kunai::Update() {
  // Flying off the top counts as a miss and ends the combo.
  if (gameObject().position().y > kTopEnd) EndShuriken();
}

void Kunai::OnTriggerEnter(const Contact& contact) {
  if (removed_ || !contact.other) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Runnable")) {
    // Platforms are for standing on; the kunai flies through them.
    Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
    if (auto mine = gameObject().GetComponent<Collider2D>(); mine && theirs)
      PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
    return;
  }
  if (other.CompareTag("Floor")) {
    if (waterLevel) {
      if (waterHit) world().Spawn(waterHit, gameObject().position());
      PlaySound(kWaterHitSound, false);
    } else if (cloud) {
      PlaySound(kCloudHitSound, false);
      if (cloudParticles) world().Spawn(cloudParticles, gameObject().position());
    } else {
      Deflect(true);
    }
    // On plain floor Deflect has already removed the kunai; this call still ends the combo, and
    // its own Remove does nothing.
    EndShuriken();
    return;
  }
  // Enemies' hurt boxes handle a kunai themselves (hit or deflect), so one hit is one stall whichever
  // of the two the physics reports first.
  if (other.CompareTag("Arrow")) {
    // A struck arrow is destroyed and counts as a full hit, combo included.
    world().Destroy(contact.other);
    HitSomething();
    return;
  }
  if (other.CompareTag("CountdownBoss") || other.CompareTag("Deflects") || other.CompareTag("Boss")) Deflect(false);
}

void Kunai::OnTriggerExit(const Contact& contact) {
  // A kunai that has hit or been deflected may still report leaving an area; that must not end the
  // combo as a miss.
  if (removed_ || hitSomething || !contact.other) return;
  if (contact.other->CompareTag("Game Manager") || contact.other->CompareTag("Boundary")) EndShuriken();
}

void Kunai::EndShuriken() {
  if (auto combo = Combo()) combo->EndCombo();
  Remove();
}

void Kunai::HitSomething() {
  if (removed_) return;
  // Must come before weaponIndex is used below.
  ReadWeapon();
  hitSomething = true;
  if (!start && gameManager) {
    gameManager->Stall(hitPause, 0.0f);
    gameManager->IncHits();
  }
  auto combo = Combo();
  // Raised before the punch sound is chosen, so the count includes this hit.
  if (combo) combo->IncCombo();

  if (weaponIndex == punchIndex && !punchHitSounds.empty()) {
    int count = combo ? combo->GetCombo() : 0;
    // Higher combos move along the list and stay on its last sound: with three sounds a count of 2
    // or more plays index 2. Without a combo it is index 0.
    currPunchSoundIndex = std::clamp(count, 0, static_cast<int>(punchHitSounds.size()) - 1);
    PlaySound(punchHitSounds[static_cast<size_t>(currPunchSoundIndex)], true);
  } else if (const int* slot = At(hitSoundIndices, weaponIndex)) {
    PlaySound(*slot, true);
  }

  if (hitEffect) {
    // Effects not flagged for this weapon stay upright, whatever the flight angle.
    float rotation = FlagAt(rotatesTowards, weaponIndex) ? gameObject().rotation() : 0.0f;
    ObjectRef effect = world().Spawn(hitEffect, gameObject().position(), rotation);
    if (const std::string* set = At(hitEffectAnims, weaponIndex); effect && set && !set->empty())
      if (auto a = effect->GetComponent<Animator>()) a->SetSet(*set);
  }
  Remove();
}

void Kunai::Deflect(bool floor) {
  if (removed_) return;
  ReadWeapon();
  // Off the floor the effect has a fixed angle; elsewhere it takes the flight angle.
  if (deflectEffect) world().Spawn(deflectEffect, gameObject().position(), floor ? -90.0f : gameObject().rotation());
  if (const int* slot = At(deflectSoundIndices, weaponIndex)) PlaySound(*slot, false);
  Remove();
}

const std::string& Kunai::GetRuntimeAnimation(int index) const {
  const std::string* s = At(weaponAnims, index);
  return s ? *s : kNoName;
}

const std::string& Kunai::GetHitEffectAnimation(int index) const {
  const std::string* s = At(hitEffectAnims, index);
  return s ? *s : kNoName;
}

// Returns -1 for an index without a sound, which PlaySound treats as silence.
int Kunai::GetSoundIndex(int index) const {
  const int* s = At(hitSoundIndices, index);
  return s ? *s : -1;
}

// A hub throw plays through the Options Manager, found by tag; any other throw goes through
// gameManager and is silent without one.
void Kunai::PlaySound(int slot, bool overlap) {
  if (slot < 0) return;
  if (!start) {
    if (gameManager) gameManager->PlaySound(slot, overlap);
    return;
  }
  if (ObjectRef om = world().FindWithTag("Options Manager"))
    if (auto options = om->GetComponent<OptionsControl>()) options->PlaySound(slot, overlap, 0.0f);
}

// Looks on the thrower first, then among its children. Without a thrower the result is empty, so
// callers test it.
Ref<HitEffectCombo> Kunai::Combo() const {
  if (!player) return {};
  if (auto c = player->GetComponent<HitEffectCombo>()) return c;
  return player->GetComponentInChildren<HitEffectCombo>();
}

void Kunai::Remove() {
  if (removed_) return;
  // Set before Destroy, so contacts reported afterwards are turned away.
  removed_ = true;
  world().Destroy(object());
}

}  // namespace zz
