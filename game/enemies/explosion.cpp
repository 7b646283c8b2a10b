#include "game/enemies/explosion.h"

#include "engine/scene/world.h"
#include "game/camera/camera_shake.h"
#include "game/effects/auto_destroy_sound.h"

namespace zz {

void Explosion::Start() {
  Vec2 at = gameObject().position();
  if (explosionHitBox) tmpHB = world().Spawn(explosionHitBox, at, 0.0f, object());
  if (!mainCamera) mainCamera = world().FindWithTag("MainCamera");
  if (mainCamera)
    // The shake sits on the rig's lens, a child of the object tagged "MainCamera".
    if (auto shake = mainCamera->GetComponentInChildren<CameraShake>())
      shake->shake(shakeDuration, shakeAmount, decreaseFactor);
  if (!audioSpawn) return;
  ObjectRef sound = world().Spawn(audioSpawn, at, 0.0f);
  if (!sound) return;
  sound->SetTag("Explosion Sound");
  if (auto s = sound->GetComponent<AutoDestroySound>()) s->VariancePlay(kSoundSlot, kPitchRange, soundIgnoreMax);
}

}  // namespace zz
