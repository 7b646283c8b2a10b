/*
 * Moves the pet along beside its owner and dresses it in the equipped set. Update steers only the
 * horizontal place, while the physics body handles height through Jump and Land. firstJumpUsed
 * links these: Jump sets it, Land clears it, and the falling animation depends on it. With start
 * set, the pet neither follows nor is placed at its owner.
 */
#include "game/player/pet.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {
const std::string kNone;
}  // namespace

void Pet::Awake() {
  GameObject& o = gameObject();
  rb_ = o.GetComponent<Rigidbody2D>();
  sr_ = o.GetComponent<Sprite>();
  col_ = o.GetComponent<Collider2D>();
  anim_ = o.GetComponent<Animator>();
}

void Pet::OnEnable() {
  // Looked up again in case Awake has not filled it, since CheckPet needs it.
  if (!anim_) anim_ = gameObject().GetComponent<Animator>();
  CheckPet();
}

void Pet::CheckPet() {
  const int number = keys::Get(prefs(), keys::kCurrentPet);
  int p = keys::ItemOffset(number, kFirstPetItem, pets.size());
  // A number the list lacks keeps the scene's own set and makes no smoke; 0 is "no pet".
  if (p < 0) {
    if (number != keys::kCurrentPet.defaultValue && !pets.empty())
      world().log().Once(LogLevel::Warning, "pets: CurrentPet names pet " + std::to_string(number) +
                                                ", which does not exist; keeping the scene's pet");
    return;
  }
  if (anim_) anim_->SetSet(pets[static_cast<size_t>(p)]);
  Smoke();
  // A pet with start set gets no Falling updates, so it is put in its floor pose here.
  if (start && anim_) anim_->SetBool("OnFloor", true);
}

const std::string& Pet::GetRuntimeAnimation(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= pets.size()) return kNone;
  return pets[static_cast<size_t>(index)];
}

void Pet::Start() {
  if (start || !playerTrans) return;
  gameObject().SetPosition(playerTrans->position() + Vec2{offsetX, 0.0f});
}

void Pet::Update() {
  if (start) return;
  Follow(time().deltaTime());
  // Falling needs a jump first, so small drops while running do not show it.
  if (anim_ && rb_) anim_->SetBool("Falling", !firstJumpUsed ? false : rb_->velocity().y < 0.0f);
}

void Pet::Follow(float dt) {
  if (!playerTrans) return;
  GameObject& o = gameObject();
  Vec2 p = o.position();
  float x = MoveTowards(p.x, playerTrans->position().x + offsetX, moveSpeed * dt);
  // Height is left to the physics, and an unchanged x writes no position.
  if (x != p.x) o.SetPosition({x, p.y});
}

// One jump per landing: further calls do nothing until Land clears the flag. Clearing the velocity
// first gives each jump the same strength.
void Pet::Jump() {
  if (firstJumpUsed) return;
  if (rb_) {
    rb_->SetVelocity({0.0f, 0.0f});
    rb_->AddForce(Vec2{0.0f, 1.0f} * jumpStrength);
  }
  firstJumpUsed = true;
  if (anim_) anim_->SetBool("OnFloor", false);
}

void Pet::Land() {
  firstJumpUsed = false;
  secondJumpUsed = false;
  if (anim_) anim_->SetBool("OnFloor", true);
}

void Pet::IgnoreShape(const Contact& contact) {
  Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
  if (col_ && theirs) PhysicsWorld::Get(world()).IgnoreCollision(col_, theirs);
}

void Pet::OnCollisionEnter(const Contact& contact) {
  if (!contact.other) return;
  // It runs on floors and platforms only; enemies and its owner pass through it.
  if (!contact.other->CompareTag("Floor") && !contact.other->CompareTag("Runnable")) {
    IgnoreShape(contact);
    return;
  }
  Land();
}

// Repeats the check for contacts that persist, so a shape the pet should pass through cannot keep
// holding it.
void Pet::OnCollisionStay(const Contact& contact) {
  if (contact.other && !contact.other->CompareTag("Floor") && !contact.other->CompareTag("Runnable"))
    IgnoreShape(contact);
}

// Hiding puffs smoke before the move, where the pet was seen; showing puffs after it, where the
// pet appears. Both ways it goes to hiddenHeight beside its owner.
void Pet::SetVisible(bool visible) {
  if (!visible) Smoke();
  if (sr_) sr_->visible = visible;
  if (col_) col_->SetEnabled(visible);
  // Kinematic keeps gravity from pulling the hidden pet down; Dynamic lets it drop in when shown
  // again.
  if (rb_) rb_->SetBodyType(visible ? BodyType::Dynamic : BodyType::Kinematic);
  GameObject& o = gameObject();
  float x = playerTrans ? playerTrans->position().x + offsetX : o.position().x;
  o.SetPosition({x, hiddenHeight});
  if (visible) Smoke();
  // Without this, speed from before the switch would carry over.
  if (rb_) rb_->SetVelocity({0.0f, 0.0f});
  for (ObjectRef child : o.children())
    if (child) child->SetActive(visible);
}

void Pet::Smoke() {
  if (!smoke) return;
  ObjectRef puff = world().Spawn(smoke, gameObject().position());
  if (puff) puff->SetLocalScale({smokeScale, smokeScale});
}

}  // namespace zz
