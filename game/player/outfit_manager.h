#pragma once
// The equipped outfit's animation sets and pictures, one list entry per outfit in catalogue order
// (outfit number = "CurrentOutfit" - 201). A number the lists lack, from an old or edited save,
// falls back to the first outfit instead of indexing past the end.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zz {

class OutfitManager : public Component {
 public:
  std::vector<std::string> runningAnims;
  std::vector<std::string> joggingAnims;
  std::vector<std::string> ballModes;
  std::vector<std::string> firstJumpSprites;
  std::vector<std::string> secondJumpSprites;
  std::vector<std::string> leftThrowSprites;
  std::vector<std::string> rightThrowSprites;
  int outfitIndex = 0;

  // Reads "CurrentOutfit".
  void CheckCurrOutfit();
  // Shows an outfit without equipping it (the shop's preview); takes an item index.
  void SetTestOutfitIndex(int itemIndex);

  int GetOutfitIndex() const { return outfitIndex; }
  const std::string& GetCurrRunAnim() const { return Entry(runningAnims); }
  const std::string& GetCurrJogAnim() const { return Entry(joggingAnims); }
  const std::string& GetBallModeAnim() const { return Entry(ballModes); }
  const std::string& GetFirstJumpSprite() const { return Entry(firstJumpSprites); }
  const std::string& GetSecondJumpSprite() const { return Entry(secondJumpSprites); }
  const std::string& GetLeftThrowSprite() const { return Entry(leftThrowSprites); }
  const std::string& GetRightThrowSprite() const { return Entry(rightThrowSprites); }

 private:
  const std::string& Entry(const std::vector<std::string>& list) const;
  void SetIndex(int itemNumber, const char* source);
};

}  // namespace zz
