#pragma once
// The equipped pet: runs along behind its owner, jumps once per air time when he jumps, and leaves
// and comes back in a puff of smoke. In the hub it just stands on the floor.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/prefab.h"

namespace zz {

class Pet : public Component {
 public:
  static constexpr int kFirstPetItem = 301;

  Prefab smoke;
  bool start = false;  // the hub's pet
  std::vector<std::string> pets;  // animation set per pet number ("CurrentPet" - 301)
  bool firstJumpUsed = false;
  bool secondJumpUsed = false;
  ObjectRef playerTrans;  // the owner
  float offsetX = -1.6f;
  float moveSpeed = 6.0f;
  float jumpStrength = 400.0f;
  float smokeScale = 5.0f;
  float hiddenHeight = 1.0f;  // where a hidden pet waits, to drop in when shown

  void Jump();
  void SetVisible(bool visible);
  void Smoke();
  void CheckPet();
  const std::string& GetRuntimeAnimation(int index) const;
  void Follow(float dt);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnCollisionStay(const Contact& contact) override;

 private:
  void Land();
  void IgnoreShape(const Contact& contact);

  Ref<Rigidbody2D> rb_;
  Ref<Sprite> sr_;
  Ref<Collider2D> col_;
  Ref<Animator> anim_;
};

}  // namespace zz
