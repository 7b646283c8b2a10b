/*
 * Carries the dead body from its first push to its removal. Start applies the knock force, then a
 * floor contact, or the pit check in Update, leads to Land, which spawns the landing effect, plays
 * the thud, makes the soul and sets the tag. From then on Update bobs the body on water and moves
 * the soul towards it. touchedFloor picks the lying or the flying picture; GetHit clears it and
 * throws the body again, so Land can run several times. OnDestroy gives back the controls, the
 * foreground and the time scale.
 */
#include "game/player/death_ghost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"

namespace zz {

void DeathGhost::Start() {
  rb_ = gameObject().GetComponent<Rigidbody2D>();
  sr_ = gameObject().GetComponent<Sprite>();
  if (!controlsUI) controlsUI = world().FindWithTag("GameControls");
  if (controlsUI) controlsUI->SetActive(false);
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!continueScreen) continueScreen = world().FindWithTag("ContinueScreen");
  UpdateOutfit();
  if (sr_) sr_->flipX = flipX;
  ShowPicture();
  if (rb_) rb_->AddForce(knockForce);
}

void DeathGhost::UpdateOutfit() {
  currentOutfit = keys::Get(prefs(), keys::kCurrentOutfit);
  // Each picture list is checked on its own in PictureAt; here only the subtraction is made safe.
  outfitIndex = keys::ItemOffset(currentOutfit, keys::kOutfitBase, SIZE_MAX);
  ShowPicture();
}

// Returns a reference into the list, valid only while the list is unchanged; an empty list yields
// a shared empty string. With three entries, outfitIndex 2 gives the third and outfitIndex 5 gives
// the first.
const std::string& DeathGhost::PictureAt(const std::vector<std::string>& list) const {
  static const std::string kNone;
  if (list.empty()) return kNone;
  // An outfit number the lists do not know wears the first outfit's body.
  const size_t i = outfitIndex >= 0 && static_cast<size_t>(outfitIndex) < list.size() ? static_cast<size_t>(outfitIndex) : 0;
  return list[i];
}

void DeathGhost::ShowPicture() {
  if (!sr_) return;
  // Every frame: a reference, and a write only on a change, so a steady frame copies no string.
  const std::string& p = PictureAt(touchedFloor ? onFloor : knockBackSprite);
  // An empty entry leaves the picture already shown in place.
  if (!p.empty() && sr_->picture != p) sr_->picture = p;
}

void DeathGhost::OnCollisionEnter(const Contact& contact) {
  if (!contact.other) return;
  if (!contact.other->CompareTag("Floor")) {
    Ref<Collider2D> mine = gameObject().GetComponent<Collider2D>();
    Ref<Collider2D> theirs = contact.otherShape.As<Collider2D>();
    // The body must pass through everything but the floor, so the pair is ignored from the first
    // touch on.
    if (mine && theirs) PhysicsWorld::Get(world()).IgnoreCollision(mine, theirs);
    return;
  }
  // Stored before landing, as the bobbing in Update starts from this point.
  floorPos = gameObject().position();
  Land();
}

// Marks the body as lying while contact lasts, without the thud and the spawning of Land.
void DeathGhost::OnCollisionStay(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Floor")) touchedFloor = true;
}

// Runs on each landing: the thud plays every time, the splash or dust only on the first, and a
// soul is made only when none exists.
void DeathGhost::Land() {
  World& w = world();
  const Vec2 at = gameObject().position();
  if (!landed_) {
    landed_ = true;
    ObjectRef effect;
    if (waterLevel) {
      if (waterSplash) effect = w.Spawn(waterSplash, at);
    } else if (cloudLevel) {
      if (cloudLand) effect = w.Spawn(cloudLand, at - Vec2{0.0f, kDustDrop});
    } else if (dust) {
      effect = w.Spawn(dust, at - Vec2{0.0f, kDustDrop});
    }
    if (effect && sr_)
      if (auto s = effect->GetComponent<Sprite>()) s->sortingOrder = sr_->sortingOrder + 1;
  }
  if (gameManager) gameManager->PlaySound(kThudSound);
  touchedFloor = true;
  ShowPicture();
  // The template's scale is kept as the growth target before the soul is shrunk to nothing;
  // MoveSoul then grows it back.
  if (!tmpGhost && ghostPre) {
    tmpGhost = w.Spawn(ghostPre, at);
    if (tmpGhost) {
      ogGhostScale = tmpGhost->localScale();
      tmpGhost->SetLocalScale({0.0f, 0.0f});
      if (auto s = tmpGhost->GetComponent<Sprite>()) {
        s->color = startColor;
        if (std::string p = PictureAt(soulPicture); !p.empty()) s->picture = p;
      }
    }
    colorCounter = 0.0f;
    gameObject().SetTag(kTag);
  } else if (!tmpGhost && !gameObject().CompareTag(kTag)) {
    // Without a soul the body still needs its tag, since others find it that way.
    gameObject().SetTag(kTag);
  }
}

void DeathGhost::Update() {
  const float real = time().unscaledDeltaTime();
  GameObject& o = gameObject();
  // A fall into a pit stops at the floor line and counts as a landing, so the soul and the revive exist.
  if (!stopped_ && o.position().y < belowFloorY) {
    stopped_ = true;
    o.SetPosition({o.position().x, belowFloorY});
    if (rb_) {
      rb_->SetVelocity({0.0f, 0.0f});
      rb_->SetSimulated(false);
    }
    floorPos = o.position();
    Land();
  }
  if (waterLevel && touchedFloor) {
    bobTime_ += real;
    // A triangle wave of two seconds: bobTime_ 0.5 gives t 0.5 on the way up, 1.5 gives 0.5 on the
    // way down. With yDiff 0.25 both are 0.125 above floorPos.
    const float phase = std::fmod(bobTime_, 2.0f);
    const float t = phase <= 1.0f ? phase : 2.0f - phase;
    if (rb_ && rb_->simulated()) rb_->SetSimulated(false);
    o.SetPosition(Lerp(floorPos, floorPos + Vec2{0.0f, yDiff}, t));
  }
  ShowPicture();
  MoveSoul(real);
}

void DeathGhost::MoveSoul(float real) {
  if (!tmpGhost) return;
  Vec2 scale = tmpGhost->localScale();
  scale = MoveTowards(scale, ogGhostScale, ghostGrowthSpd * real);
  tmpGhost->SetLocalScale(scale);
  const Vec2 body = gameObject().position();
  // The target is taken from the body each frame, so the soul follows when the body is thrown
  // again.
  tmpGhost->SetPosition(MoveTowards(tmpGhost->position(), body + Vec2{0.0f, ghostYPositionOffset}, ghostMovespeed * real));
  colorCounter += real;
  if (auto s = tmpGhost->GetComponent<Sprite>()) s->color = Lerp(startColor, endColor, Progress(colorCounter, colorTime));
}

void DeathGhost::GetHit() {
  touchedFloor = false;
  GameObject& o = gameObject();
  // Lifted off the floor first, so that the throw does not start in contact with it.
  o.SetPosition(o.position() + Vec2{0.0f, 0.5f});
  if (rb_) {
    rb_->SetSimulated(true);
    // Old speed is cleared so that each hit throws equally far.
    rb_->SetVelocity({0.0f, 0.0f});
    rb_->AddForce(hitForce);
  }
  // Lets the pit check catch the body again, now that it is simulated.
  stopped_ = false;
}

void DeathGhost::Caught() {
  if (auto c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
  if (rb_) rb_->SetSimulated(false);
  touchedFloor = true;
  ShowPicture();
}

void DeathGhost::OnDestroy(RemoveReason reason) {
  // Only a removal during play restores the scene; for other reasons nothing here is touched.
  if (reason != RemoveReason::Play) return;
  if (controlsUI) controlsUI->SetActive(true);
  for (ObjectRef f : foregoundObjs)
    if (f) f->SetActive(true);
  if (deathFlash) deathFlash->SetActive(false);
  if (tmpGhost) world().Destroy(tmpGhost);
  time().SetTimeScale(1.0f);
}

}  // namespace zz
