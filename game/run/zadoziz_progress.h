#pragma once
// The little runner on the progress bar wears the outfit of the figure it follows: the dead figure if
// there is one, else the player.
#include <memory>
#include <vector>

#include "engine/anim/animation_set.h"
#include "engine/scene/component.h"

namespace zz {

class ZadozizProgress : public Component {
 public:
  // One animation set per outfit number.
  std::vector<std::shared_ptr<const AnimationSet>> outfits;

  void OnEnable() override;
};

}  // namespace zz
