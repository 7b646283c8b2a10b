#pragma once
// The run statistics (tag "Stats Manager"), one object for the whole application: distance, food,
// kills and kunai hits of the current scene, the level score they make, the revive charge, and the
// coin total kept in the store.
#include <utility>

#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"

namespace zz {

class StatManager : public RunStatistics, public StoredValues {
 public:
  static constexpr const char* kTag = "Stats Manager";
  static constexpr int kHubScene = 1;
  static constexpr int kCoinDigits = 5;
  static constexpr const char* kHubCounterTag = "DonutCounter";

  int currDist = 0;
  int currDonuts = 0;
  int currKills = 0;
  int currShurikens = 0;
  int defaultRevivePenalty = 50;
  int revivePenalty = 0;
  bool revived = false;
  ObjectRef coinCount;  // the hub's coin counter
  ObjectRef coinImg;
  Ref<UiText> coinText;
  int totalCoins = 0;
  int maxCoins = 99999;
  int reviveDistanceDifference = 0;
  // Item numbers a full reset marks as not owned, lower bound first.
  std::pair<int, int> weaponRange{101, 113}, outfitRange{201, 214}, petRange{301, 312};
  static constexpr int kFirstScene = 0;

  // What a revive costs with a level score of `score` so far: never more than the score.
  static int ReviveCharge(int score, int defaultPenalty);

  // ---- RunStatistics ------------------------------------------------------------------------
  void AddKills(int kills) override { currKills += kills; }
  void AddDonut() override { ++currDonuts; }
  void AddHit() override { AddShurken(); }
  void SetDistance(int dist) override { currDist = dist; }
  void SetReviveDistanceDifference(int value) override { reviveDistanceDifference = value; }
  int distance() const override { return GetDistance(); }
  int donuts() const override { return currDonuts; }
  int kills() const override { return currKills; }
  int LevelScore() const override { return GetLevelScore(); }
  void FinishLevel() override;
  void ChargeRevive() override { Revive(); }
  void ReloadCoins() override;
  void ReloadStored() override { ReloadCoins(); }

  // ---- the statistics' own operations -------------------------------------------------------
  int GetDistance() const { return currDist + reviveDistanceDifference; }
  void AddShurken() { ++currShurikens; }
  int GetDonuts() const { return currDonuts; }
  int GetKills() const { return currKills; }
  int GetShurikens() const { return currShurikens; }
  int GetLevelScore() const;
  void Revive();
  int GetRevivePenalty() const override { return revived ? revivePenalty : 0; }
  void AddCoins(int addedCoins, bool update);
  void RemoveCoins(int reduceAmount);
  void SaveCoins();
  void ShowCoins();
  void FlashCoins();
  int GetCoins() const override { return totalCoins; }
  void ResetCoins();
  // Everything back to a fresh install but the chosen language; every kept manager reads the store
  // again; then the door to the first scene.
  void ResetData();
  void ResetStats();
  bool SaveBuffet();

  void Awake() override;
  void Start() override;
  void OnSceneLoaded(int buildIndex) override;

 private:
  bool duplicate_ = false;
};

}  // namespace zz
