#pragma once
// The story's opening of the shop: the room's things show, the shop's zoom-in becomes live and
// flashes, and this object goes away once the shop is opened.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace zz {

class OpenShop : public Component {
 public:
  std::vector<ObjectRef> roomObjects;
  Ref<Button> shop;
  void Start() override;
};

}  // namespace zz
