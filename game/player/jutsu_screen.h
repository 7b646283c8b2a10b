#pragma once
// The full-screen backdrop of the doughjutsu ball: it flashes in white, pans sideways without end while
// the ball lasts, and flashes out when it is switched off.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class JutsuScreen : public Component {
 public:
  static constexpr float kFlashInTime = 0.25f;
  static constexpr float kFlashOutTime = 0.5f;

  std::string bgColor;  // the backdrop's picture
  ObjectRef jutsuFlash;  // a full-screen image with a QuickFlash, kept outside the backdrop
  float panCounter = 0.0f;
  float panTime = 2.0f;
  Vec2 startPos;
  Vec2 endPos;
  ObjectRef foregroundSpawner;  // the level run hides the foreground itself

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Vec2 Position() const;
  void Place(Vec2 at);
  void Flash(Color end, float seconds);
};

}  // namespace zz
