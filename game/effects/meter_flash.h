#pragma once
// The doughjutsu meter fill's flashing: a steady pulse towards the flash colour while the meter is
// nearly full or being spent, and a short flash back from it for each food eaten.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class MeterFlash : public Component {
 public:
  float fullCounter = 0.0f;
  float fullTime = 0.3f;  // seconds from the resting colour to the flash colour
  float quickCounter = 0.0f;
  float quickTime = 0.2f;
  float ogFullTime = 0.3f;
  float secondaryFullTime = 0.15f;  // the faster pulse of the last stretch before the ball mode
  Color ogColor = Color::White();
  Color flashColor = Color::White();
  bool fullFlashing = false;
  bool quickFlashing = false;
  bool inc = true;  // the pulse is rising

  void SetFlashing(bool flash, bool secondTime);
  void QuickFlash();

  void Start() override;
  void Update() override;

 private:
  void Pulse(float dt);
};

}  // namespace zz
