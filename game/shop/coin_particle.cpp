/*
 * Runs the flight in two legs on unscaled time, each leg gaining speed from rest up to its own
 * maximum. Start picks the end of the first leg from where the coin stands, so the spawner must
 * have called SetLocal before then. Update finishes the first leg before it begins the second, and
 * arrival ends in DestroyCoin.
 */
#include "game/shop/coin_particle.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"

namespace zz {

namespace {
constexpr int kSoundCoin = 62;
// A limit of zero or less counts as reached, which avoids dividing by zero. With a limit of 0.15,
// a counter of 0.075 gives 0.5.
float Ratio(float counter, float limit) { return limit <= 0.0f ? 1.0f : Clamp01(counter / limit); }
}  // namespace

Vec2 CoinParticle::LocalPosition() const {
  if (auto rt = gameObject().GetComponent<RectTransform>()) return rt->anchoredPosition();
  return gameObject().localPosition();
}

void CoinParticle::SetLocal(Vec2 p) {
  if (auto rt = gameObject().GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
  gameObject().SetLocalPosition(p);
}

void CoinParticle::Start() {
  // The field changes meaning here, from the largest distance allowed to this coin's own, so a
  // burst fills an area and not just a ring.
  radius = random().Range(0.0f, radius);
  if (auto anim = gameObject().GetComponent<Animator>()) anim->PlayAt("Bite Coin", random().Value());
  // A direction of zero length has none: draw again.
  Vec2 d;
  for (int tries = 0; tries < 16 && d.LengthSquared() < 1e-6f; ++tries)
    d = {random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f)};
  // Scaled to length 1 so that radius alone sets the distance: (0.3, 0.4) has length 0.5 and
  // becomes (0.6, 0.8). If all draws were too short, (0, 1) stands in.
  direction = d.LengthSquared() < 1e-6f ? Vec2{0.0f, 1.0f} : d * (1.0f / d.Length());
  firstDest = LocalPosition() + direction * radius;
}

void CoinParticle::Update() {
  float dt = time().unscaledDeltaTime();
  Vec2 at = LocalPosition();
  if (!firstDone) {
    firstAccCounter += dt;
    bugCounter += dt;
    firstSpeed = Lerp(0.0f, firstMaxSpeed, Ratio(firstAccCounter, firstAccTime));
    at = MoveTowards(at, firstDest, firstSpeed * dt);
    SetLocal(at);
    if (at == firstDest || bugCounter >= bugTime) firstDone = true;
    return;
  }
  secondAccCounter += dt;
  secondSpeed = Lerp(0.0f, secondMaxSpeed, Ratio(secondAccCounter, secondAccTime));
  at = MoveTowards(at, targetPos, secondSpeed * dt);
  SetLocal(at);
  if (at == targetPos) DestroyCoin();
}

void CoinParticle::DestroyCoin() {
  // A coin already due for removal must not ring and flash a second time.
  if (gameObject().pendingRemoval()) return;
  if (soundEffect) {
    ObjectRef s = world().Spawn(soundEffect, gameObject().position());
    if (auto sound = s ? s->GetComponent<AutoDestroySound>() : Ref<AutoDestroySound>{})
      sound->VariancePlay(kSoundCoin, 0.1f, false);
  }
  if (coinFlash) coinFlash->SelfFlashWhite();
  if (textFlash) textFlash->Flash();
  world().Destroy(object());
}

}  // namespace zz
