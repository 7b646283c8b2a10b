#include "scenes/darorov_attack_builder.h"

#include "engine/anim/animator.h"
#include "game/bosses/darorov_attack.h"
#include "game/camera/camera_shake.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kLayer = 0;
constexpr Vec2 kBoxAt{31.4f, -1.26f};   // on the vault's floor, right of where Zadoziz stops
constexpr Vec2 kSmokeAt{30.4f, -0.2f};  // over the vault's whole view
constexpr float kShakeDuration = 1.2f, kShakeAmount = 0.28f, kDecreaseFactor = 1.0f;
constexpr float kShakeTime = 1.5f;

}  // namespace

ObjectRef BuildDarorovAttack(World& world) {
  ObjectRef box = SpriteObject(world, "Zirovir Box", "bosses/zirovir_box_0", kBoxAt, kLayer, -6);
  box->SetTag("Zirovir Box");
  auto boxAnim = box->AddComponent<Animator>();
  boxAnim->SetSet("bosses/zirovir_box");

  // In front of the furniture, behind the box (it is seen slamming shut) and Zadoziz.
  ObjectRef smoke = SpriteObject(world, "Darorov Smoke", "bosses/raid_smoke_0", kSmokeAt, kLayer, -8);
  smoke->AddComponent<Animator>()->SetSet("bosses/raid_smoke");
  smoke->SetActive(false);

  // The hub camera shakes from here; its own moves stay with StartCamera.
  Ref<CameraShake> shake;
  if (ObjectRef cam = world.FindWithTag("MainCamera")) {
    shake = cam->GetComponent<CameraShake>();
    if (!shake) shake = cam->AddComponent<CameraShake>();
  }

  ObjectRef raid = world.CreateObject("Darorov Attack");
  raid->SetTag("Darorov Attack");
  auto attack = raid->AddComponent<DarorovAttack>();
  attack->smoke = smoke;
  attack->zirovirBox = boxAnim;
  attack->mainCamera = shake;
  attack->zadoziz = world.FindComponentWithTag<VazuzIroZazez>("Player");
  attack->shakeDuration = kShakeDuration;
  attack->shakeAmount = kShakeAmount;
  attack->decreaseFactor = kDecreaseFactor;
  attack->shakeTime = kShakeTime;
  raid->SetActive(false);
  return raid;
}

}  // namespace zz
