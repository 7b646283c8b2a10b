#pragma once
// What the game asks of the games service's leaderboards (tag "Leaderboard Manager").
#include "engine/scene/component.h"

namespace zz {

class LeaderboardControl : public Component {
 public:
  // Opens the service's own leaderboards screen.
  virtual void ShowLeaderboards() = 0;
};

}  // namespace zz
