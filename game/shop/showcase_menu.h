#pragma once
// The menu of the scene that shows the shop's panels on their own: one panel open at a time, and a
// cutscene state (while a gift is open) in which the row of buttons steps aside.
#include <vector>

#include "game/shop/shop_ports.h"

namespace zz {

class ShowcaseMenu : public HubMenuControl {
 public:
  std::vector<ObjectRef> panels;
  ObjectRef buttonRow;
  bool cutscene = false;

  void Show(size_t index);
  void ActivateCutscene() override;
  void DeactivateCutscene() override;
  bool GetCutscene() const override { return cutscene; }
};

}  // namespace zz
