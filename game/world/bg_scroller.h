#pragma once
// One endlessly tiling scenery layer: slides left at its speed and jumps back by a tile once it has
// moved a whole tile, so its repeating picture never shows an edge. Optionally it rises and sinks
// with the camera (vertical parallax).
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class BG_Scroller : public Component {
 public:
  bool slowStop = false;   // a stop keeps it drifting at slowSpeed
  float slowSpeed = 0.0f;
  float restartCounter = 0.0f;
  float restartTime = 0.0f;
  ObjectRef mainCamera;    // tag "MainCamera" when left empty
  bool verticalParallax = false;
  bool downParallax = false;  // follows the camera below its resting height instead of above
  float verticalChange = 0.0f;  // rise at the camera's full height change
  float cameraBasePos = 0.0f;   // camera's resting height, read at start
  // The camera's largest height change (0 = no parallax); a camera rig's own range wins.
  float maxCameraChange = 0.0f;
  float ogSpeed = 0.0f;
  float scrollSpeed = 0.0f;     // world units per second, leftwards
  float tileSizeZ = 24.0f;      // width of one tile of the picture
  Vec2 startPosition;
  bool restart = false;         // a speed-up is running

  void SetSpeed(float s) { ogSpeed = scrollSpeed = s; }
  float GetScrollSpeed() const { return scrollSpeed; }
  void Stop() { scrollSpeed = slowStop ? slowSpeed : 0.0f; }
  // Speeds up from standstill to ogSpeed over startTime seconds.
  void Restart(float startTime);
  // The camera change the parallax divides by, signed for downParallax.
  float MaxCameraChange() const;
  // Share of the camera's height change reached, clamped to [0, 1]; 0 without a camera or a range.
  float ParallaxShare() const;

  void Start() override;
  void Update() override;
};

}  // namespace zz
