#pragma once
// The end screen's logic, for the clear and the game over: the panel slides in, the four rows count
// up to their percentages while the coin counter counts up by the level score, then the buttons come
// and, on a clear, the medal of the level (bronze, silver, gold), kept in "Rank:" + level when better.
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"
#include "game/shop/coin_explosion.h"

namespace zz {

class PreferenceStore;

class GameOverEffects : public EndScreenControl {
 public:
  static constexpr int kBurstSound = 40;
  static constexpr int kCoinPileSound = 43;
  static constexpr int kAllGoldAchievement = 16;
  static constexpr int kCoinDigits = 5;

  bool aycb = false;
  Ref<UiImage> rankSmoke;
  Ref<UiImage> shurikenRank;  // the medal
  Ref<Animator> coinExpAnim;  // the coin pile: "Stage" 0 nothing, 1 counting, 2 full
  bool lastPhase = false;
  bool bossLevel = false;
  bool instant = false;
  bool success = false;
  Ref<OptionsControl> options;
  // Coin bursts of the four rows, flying into the coin counter.
  Ref<CoinExplosion> goalExp, donutsExp, killExp, shurikensExp;
  ObjectRef homeButton, retryButton, nextButton, shopButton;
  float waitCounter = 0.0f, waitTime = 0.3f;
  Ref<UiText> distanceText, donutsText, killsText, coinsText, shurikensText;
  float distance = 0.0f, donuts = 0.0f, kills = 0.0f, shurikens = 0.0f;
  int distPerc = 0, donutsPerc = 0, enemiesPerc = 0, shurikenPerc = 0, rankPerc = 0;
  int level = 0;
  int coins = 0;
  float textCounter = 0.0f, textTime = 1.5f;
  int textPhase = 0;
  ObjectRef gameOverObjects;  // the sliding panel
  Vec2 startPosition{0.0f, -1200.0f}, endPosition{0.0f, -40.0f};
  std::string bossString;
  float moveSpeed = 4000.0f;
  bool bossAlreadyCompleted = false;
  Vec2 failRetryPos{-150.0f, 0.0f}, failShopPos{150.0f, 0.0f};
  int vuviLevel = 31;
  int noodleFirstLevel = 37, noodleLastLevel = 42;
  int revivePenalty = 0;
  Ref<RunStatistics> statManager;
  ObjectRef controls;
  bool noNext = false;
  std::array<std::string, 4> medalPictures{"", "ui/medal_bronze", "ui/medal_silver", "ui/medal_gold"};
  int rank = 0;  // the medal shown: 0 none, 1 bronze, 2 silver, 3 gold

  // Share of `value` in `total` in whole percent, rounded up, capped at 100; a total of 0 counts as 1.
  static int Percent(float value, float total);
  // The medal for a mean percentage: 3 gold, 2 silver, 1 bronze.
  static int RankFor(int rankPercent, bool buffet);
  // Every story level holds gold: 1 to vuviLast and noodleFirst to noodleLast.
  static bool AllGold(const PreferenceStore& store, int vuviLast, int noodleFirst, int noodleLast);

  // EndScreenControl.
  void SetStats(float distTravelled, float totalDist, int donutsEaten, int totalDonuts, int enemiesKilled,
                int totalEnemies, int shurikensHit, int totalShurikens, int coins, int level,
                int revivePenalty) override;
  void SetSuccess(bool s) override { success = s; }
  void InstantText() override;

  void UpdateCoins(int c);
  void TextEffects();
  void ActivateButtons();
  void GetRank();
  void CheckForAchievement();
  int Phase() const { return textPhase; }

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowRows(float t);
  void FlashRows();
  // Fires the burst of every row worth something, once.
  void ExplodeRows();
  void PlaySound(int slot);
  float RowSum() const { return distance + donuts + kills + shurikens; }
  int FinalCoins() const;
  bool activated_ = false;
  bool stageTwoPlayed_ = false;
};

}  // namespace zz
