/*
 * Plays a three-stage flash around a victim and an optional killer. StartFlash saves the victim's
 * sorting order, stops game time and sets the first picture; Update then steps through the stages
 * on unscaled time, raising the time scale from 0 to 0.25 to 1. The last stage blends the colours
 * back and calls EndFlash. The reduced flag, read once per flash, picks between recolouring the
 * figures and dimming the screen.
 */
#include "game/run/death_flash.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {

constexpr int kChildOrder = 19;

// Visits descendants depth first, each parent before its own children. Callers pass depth 1, so 1
// means a direct child and anything higher lies deeper; a null child is skipped.
template <typename F>
void ForChildren(GameObject& o, int depth, F&& f) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    ObjectRef c = o.child(i);
    if (!c) continue;
    f(*c, depth);
    ForChildren(*c, depth + 1, f);
  }
}

}  // namespace

void DeathFlash::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  // A flash that began before Start has flashed at false, and its screen must stay on.
  if (flashScreen && flashed) flashScreen->gameObject().SetActive(false);
}

void DeathFlash::StartFlash(ObjectRef spriteObj1, ObjectRef obj2, bool isBossFlash) {
  // Without a victim the flash does not start, and the time scale stays as it was.
  if (!spriteObj1) return;
  reduced = keys::Get(prefs(), keys::kReduceFlashing) == 1;
  bossFlash = isBossFlash;
  flashObj1 = spriteObj1;
  stage = 0;
  stage1Counter = stage2Counter = stage3Counter = 0.0f;
  flashed = false;
  time().SetTimeScale(0.0f);
  if (auto s = flashObj1->GetComponent<Sprite>()) {
    // Saved in reduced mode too, because EndFlash writes it back in both modes.
    ogSortingOrder = s->sortingOrder;
    if (!reduced) {
      s->material = whiteMat;
      s->color = Color::White();
      s->sortingOrder = topSortingOrder;
    }
  }
  flashObj2 = {};
  obj2PS = {};
  if (obj2 && !reduced) SetObj2(obj2);
  if (flashScreen) {
    flashScreen->gameObject().SetActive(true);
    flashScreen->color = reduced ? Color{0.0f, 0.0f, 0.0f, 0.0f} : Color::Black();
    FollowCamera();
  }
  foregroundObjs.clear();
  if (!reduced) {
    foregroundObjs = world().FindAllWithTag("Foreground");
    for (ObjectRef o : foregroundObjs) o->SetActive(false);
  }
  if (gameManager) gameManager->PlaySound(kFlashSound);
}

void DeathFlash::SetObj2(ObjectRef object2) {
  if (!object2) return;
  // Outside a boss flash the object's parent, if it has one, becomes the killer, so the whole
  // figure is recoloured and not just the part that was passed in.
  if (!bossFlash && object2->parent()) object2 = object2->parent();
  flashObj2 = object2;
  if (auto fade = object2->GetComponent<AutoDestroyAnimation>()) fade->muteColor = true;
  if (auto s = object2->GetComponent<Sprite>()) {
    ogObj2Layer = s->sortingOrder;
    s->sortingOrder = topSortingOrder;
    s->material = whiteMat;
    s->color = Color::White();
  } else if ((obj2PS = object2->GetComponent<ParticleSystem>())) {
    ogObj2Layer = obj2PS->sortingOrder;
    obj2PS->sortingOrder = topSortingOrder + 2;
  }
  ForChildren(*object2, 1, [&](GameObject& c, int) {
    if (c.CompareTag("Shadow")) return;
    if (auto s = c.GetComponent<Sprite>()) {
      // One below the default topSortingOrder of 20, so the parts are drawn behind the main figure
      // but still high up.
      s->sortingOrder = kChildOrder;
      s->material = whiteMat;
      s->color = Color::White();
    }
  });
}

void DeathFlash::FollowCamera() {
  if (!flashScreen) return;
  if (auto cam = Camera::Main(world())) flashScreen->gameObject().SetPosition(cam->gameObject().position());
}

void DeathFlash::ColourVictim(Color c) {
  if (flashObj1)
    if (auto s = flashObj1->GetComponent<Sprite>()) s->color = c;
}

// The object itself is coloured in each call; the flags choose the levels below. With (true,
// false), direct children follow and deeper parts keep their colour.
void DeathFlash::ColourKiller(Color c, bool children, bool grandchildren) {
  if (!flashObj2) return;
  if (auto s = flashObj2->GetComponent<Sprite>()) s->color = c;
  if (obj2PS) obj2PS->SetStartColor(c);
  ForChildren(*flashObj2, 1, [&](GameObject& o, int depth) {
    if ((depth == 1 && !children) || (depth > 1 && !grandchildren)) return;
    if (auto s = o.GetComponent<Sprite>()) s->color = c;
  });
}

void DeathFlash::KillerMaterial(SpriteMaterial m) {
  if (!flashObj2) return;
  if (auto s = flashObj2->GetComponent<Sprite>()) s->material = m;
  ForChildren(*flashObj2, 1, [&](GameObject& o, int) {
    if (auto s = o.GetComponent<Sprite>()) s->material = m;
  });
}

// Switches the objects on as well as colouring them, since StartFlash turned them off. The list is
// empty in reduced mode.
void DeathFlash::ShowForeground(Color c) {
  for (ObjectRef o : foregroundObjs)
    if (o) {
      o->SetActive(true);
      if (auto s = o->GetComponent<Sprite>()) s->color = c;
    }
}

void DeathFlash::Stage(int next) {
  stage = next;
  world().trace().Emit("deathflash", {{"stage", next}, {"reduced", reduced}});
}

void DeathFlash::Update() {
  if (flashed) return;
  FollowCamera();
  // Unscaled time is essential: stage 0 runs at time scale 0, where scaled time would never end
  // it. With the default lengths the stages take 0.35, 0.5 and 0.6 seconds, 1.45 in all.
  const float real = time().unscaledDeltaTime();
  if (stage == 0) {
    stage1Counter += real;
    if (reduced && flashScreen) flashScreen->color = Lerp(Color{0, 0, 0, 0}, kDim, Progress(stage1Counter, stage1Time));
    if (stage1Counter < stage1Time) return;
    if (!reduced) {
      ColourVictim(Color::Black());
      ColourKiller(Color::Black(), true, true);
      if (flashScreen) flashScreen->color = Color::White();
    }
    Stage(1);
    time().SetTimeScale(0.25f);
  } else if (stage == 1) {
    stage2Counter += real;
    if (stage2Counter < stage2Time) return;
    if (flashObj1)
      if (auto s = flashObj1->GetComponent<Sprite>()) s->material = defaultMat;
    if (!reduced) {
      KillerMaterial(defaultMat);
      ColourKiller(Color::Black(), true, false);
      ShowForeground(Color::Clear());
    }
    Stage(2);
    time().SetTimeScale(1.0f);
  } else {
    stage3Counter += real;
    const float t = Progress(stage3Counter, stage3Time);
    // In reduced mode both ends of the blend are white, so the victim's colour does not change;
    // otherwise it climbs from black, reaching mid grey at t 0.5.
    const Color from = reduced ? Color::White() : Color::Black();
    const Color victim = Lerp(from, Color::White(), t);
    ColourVictim(victim);
    if (!reduced) {
      ColourKiller(victim, true, false);
      if (flashObj2) {
        if (auto s = flashObj2->GetComponent<Sprite>()) s->sortingOrder = ogObj2Layer;
        if (obj2PS) obj2PS->sortingOrder = ogObj2Layer;
        ForChildren(*flashObj2, 1, [&](GameObject& c, int depth) {
          if (auto s = c.GetComponent<Sprite>()) {
            // Puts the killer's parts back around its own order: at 5, a shadow gets 4 and the
            // other parts 6.
            s->sortingOrder = c.CompareTag("Shadow") ? ogObj2Layer - 1 : ogObj2Layer + 1;
            // ColourKiller above leaves these deeper parts black from stage 0, so they are made
            // transparent here.
            if (depth > 1) s->color = Color::Clear();
          }
        });
      }
      ShowForeground(Lerp(Color::Clear(), Color::White(), t));
    }
    if (flashScreen) {
      const Color start = reduced ? kDim : Color::White();
      // Only the alpha moves; blending the colour as well would tint the screen on its way out.
      flashScreen->color = Lerp(start, Color{start.r, start.g, start.b, 0.0f}, t);
    }
    if (stage3Counter >= stage3Time) EndFlash();
  }
}

// Restores the victim and the screen only. The killer's orders, the foreground and the time scale
// are put back by the stages in Update, which must have run first.
void DeathFlash::EndFlash() {
  if (flashObj1)
    if (auto s = flashObj1->GetComponent<Sprite>()) {
      s->sortingOrder = ogSortingOrder;
      s->material = defaultMat;
      s->color = Color::White();
    }
  // This makes Update return early and Flashing report false until the next StartFlash.
  flashed = true;
  stage = 0;
  stage1Counter = stage2Counter = stage3Counter = 0.0f;
  if (flashScreen) flashScreen->gameObject().SetActive(false);
}

}  // namespace zz
