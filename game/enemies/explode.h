#pragma once
// Bombs, mines, missiles, barrels: what blows up and where its explosion stands.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class DayColorSetter;

// Sets off the Explode on `o` (harmfully or not), or just removes `o` when it has none.
void ExplodeOrRemove(GameObject& o, bool harmful);

class Explode : public Component {
 public:
  std::vector<Prefab> explosions;      // harmful
  std::vector<Prefab> safeExplosions;  // harmless
  bool grounded = false;
  float floorOffset = 0.0f;
  bool destroyParent = false;
  ObjectRef floor_;
  bool doesntPush = false;  // a dead player's ghost is not pushed
  bool dayBased = false;    // one explosion per time of day, always on the floor

  // Explode and remove the object (or its parent).
  ObjectRef Boom();
  ObjectRef SafeBoom();
  // Only the explosion: the player's contact removes the object.
  ObjectRef HitBoom();
  // Exploded once already (or removed by one of the three): never again.
  bool Spent() const { return gone_; }

  void Start() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerStay(const Contact& contact) override;

 private:
  ObjectRef SpawnFrom(const std::vector<Prefab>& list);
  void RemoveSelf();

  Ref<DayColorSetter> day_;
  bool gone_ = false;
};

}  // namespace zz
