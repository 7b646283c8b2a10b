#pragma once
// An armoured part: kunai bounce off it.
#include "engine/scene/component.h"

namespace zz {

class Deflects : public Component {
 public:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
