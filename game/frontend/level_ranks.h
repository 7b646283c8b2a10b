#pragma once
// The medals of the map: each node shows the medal its "Rank:" value earned, or none.
#include <vector>

#include "engine/scene/component.h"

namespace zz {

class LevelButton;

class LevelRanks : public Component {
 public:
  std::vector<Ref<LevelButton>> levels;
  ObjectRef normalLevels, buffetLevels;

  // The medal's state for a stored rank; nullptr (no medal) for anything but 1, 2 and 3.
  static const char* MedalState(int rank);
  void Start() override;
};

}  // namespace zz
