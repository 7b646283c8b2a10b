#pragma once
// The death flash (tag "Death Flash", one per level scene; bosses use it too): the game freezes on a
// black screen with the victim and his killer as white figures, snaps to white with black figures in
// quarter speed, then fades back to normal at full speed. The stages count real time.
// With reduced flashing ("ReduceFlashing" = 1) the strobe becomes a short dim of the screen instead.
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class GameManager;

class DeathFlash : public Component {
 public:
  static constexpr const char* kTag = "Death Flash";
  static constexpr int kFlashSound = 34;
  static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};

  Ref<GameManager> gameManager;
  bool bossFlash = false;
  int ogSortingOrder = 0;
  int topSortingOrder = 20;
  float stage1Counter = 0.0f, stage1Time = 0.35f;
  float stage2Counter = 0.0f, stage2Time = 0.5f;
  float stage3Counter = 0.0f, stage3Time = 0.6f;
  bool flashed = true;
  std::vector<ObjectRef> foregroundObjs;
  Ref<Sprite> flashScreen;  // a full-screen picture that follows the camera
  SpriteMaterial defaultMat = SpriteMaterial::Default;
  SpriteMaterial whiteMat = SpriteMaterial::White;
  ObjectRef flashObj1, flashObj2;
  int ogObj2Layer = 0;
  Ref<ParticleSystem> obj2PS;
  int stage = 0;
  bool reduced = false;  // this flash runs as a dim

  void StartFlash(ObjectRef spriteObj1, ObjectRef obj2, bool isBossFlash);
  void SetObj2(ObjectRef object2);
  void EndFlash();
  bool Flashing() const { return !flashed; }

  void Start() override;
  void Update() override;

 private:
  void FollowCamera();
  void ColourVictim(Color c);
  void ColourKiller(Color c, bool children, bool grandchildren);
  void KillerMaterial(SpriteMaterial m);
  void ShowForeground(Color c);
  void Stage(int next);
};

}  // namespace zz
