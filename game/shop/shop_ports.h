#pragma once
// What the shop, the inventory and the gifts ask of the hub character (tag "Player"). The hub's
// character derives from it; without one (a scene that only shows a panel) the calls are skipped.
#include "engine/scene/component.h"

namespace zz {

class HubLookControl : public Component {
 public:
  virtual void TurnOffAllPreviews() = 0;
  // The worn outfit and pet come back (after a try-on, a purchase or an equip).
  virtual void UpdateOutfit() = 0;
  virtual void UpdatePet() = 0;
  // He wears the outfit with that item index until UpdateOutfit.
  virtual void TestOutfit(int itemIndex) = 0;
  virtual void ToggleWeaponPreview(bool on, int itemIndex) = 0;
  virtual void TogglePetPreview(bool on, int itemIndex) = 0;
  // The glow that marks a power-up waiting for the next run.
  virtual void ToggleAura(bool on) = 0;
  // His controls; the reward screen and the television turn them off while they show.
  virtual void SetControls(bool on) = 0;
};

// The hub's menu as the gifts see it (tag "Start Menu"): its cutscene state, in which a story scene or
// an open gift owns the hub and the location buttons stay away.
class HubMenuControl : public Component {
 public:
  virtual void ActivateCutscene() = 0;
  virtual void DeactivateCutscene() = 0;
  virtual bool GetCutscene() const = 0;
};

}  // namespace zz
