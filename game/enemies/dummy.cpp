/*
 * Answers a kunai's touch by spending the kunai, then giving sound, animation and a trace entry.
 * Start looks the options up by tag only if none were set; without them the sound is skipped.
 */
#include "game/enemies/dummy.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/player/kunai.h"

namespace zz {

void Dummy::Start() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
}

void Dummy::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Kunai")) return;
  if (auto kunai = contact.other->GetComponent<Kunai>()) kunai->HitSomething();
  if (options) options->PlaySound(kHitSound, false, 0.0f);
  if (auto anim = gameObject().GetComponent<Animator>()) anim->Play("Dummy", true);
  world().trace().Emit("dummy-hit", {});
}

}  // namespace zz
