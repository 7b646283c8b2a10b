#pragma once
// Tints the scenery for the time of day of a buffet round: picture i takes entry i of the day's set.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class DayColorSetter : public Component {
 public:
  int dayTime = 0;
  std::vector<Ref<Sprite>> sprites;
  std::vector<Color> day1ColorSet, day2ColorSet, day3ColorSet, day4ColorSet, day5ColorSet, day6ColorSet,
      day7ColorSet, day8ColorSet;

  // The set of a time of day: 2 to 8 have their own, anything else takes the first.
  const std::vector<Color>& ColorSet(int day) const;
  // Colours every picture that has an entry in the current day's set.
  void Apply();

  void Start() override;
};

}  // namespace zz
