/*
 * Runs the end screen: it slides the panel in, counts the results up, then shows the buttons and,
 * after a win, the medal. SetStats supplies the figures and must run before the counting starts;
 * OnEnable rewinds the animation but leaves those figures alone. Update then moves the panel,
 * waits, and hands over to TextEffects, whose textPhase climbs from 0 to 3. ActivateButtons ends
 * that path and, on success, GetRank stores a better medal and checks the all-gold achievement.
 * Timing uses unscaled time, so the screen keeps moving while game time is slowed or stopped.
 */
#include "game/run/game_over_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/text_flash.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {

void Show(ObjectRef o, bool on) {
  if (o) o->SetActive(on);
}

void Place(ObjectRef o, Vec2 at) {
  if (!o) return;
  if (auto r = o->GetComponent<RectTransform>()) r->SetAnchoredPosition(at);
}

void SetPercent(const Ref<UiText>& text, int percent) {
  if (text) text->text = std::to_string(percent) + "%";
}

void FlashText(const Ref<UiText>& text) {
  if (text)
    if (auto f = text->gameObject().GetComponent<TextFlash>()) f->Flash();
}

}  // namespace

// Rounds up and caps at 100: 1 of 3 gives (100 + 2) / 3 = 34, so any whole unit of progress shows
// at least 1. A value that is negative or not finite counts as 0.
int GameOverEffects::Percent(float value, float total) {
  // Whole numbers on both sides, so a threshold never hangs on a rounding of the division.
  const long long v = std::max(0LL, static_cast<long long>(std::floor(std::isfinite(value) ? value : 0.0f)));
  // A total of at least 1 avoids a division by zero: 0 of 0 gives 0, while 3 of 0 is capped at
  // 100.
  const long long t = std::max(1LL, static_cast<long long>(std::floor(std::isfinite(total) ? total : 0.0f)));
  return static_cast<int>(std::min(100LL, (100 * v + t - 1) / t));
}

// 3 is gold, 2 silver and 1 bronze, so a finished level earns at least bronze. The buffet asks
// less for gold: 87 is gold there and silver elsewhere.
int GameOverEffects::RankFor(int rankPercent, bool buffet) {
  if (rankPercent >= (buffet ? 85 : 90)) return 3;
  if (rankPercent >= 70) return 2;
  return 1;
}

// Both ranges include their ends, and levels lying between them are not checked. A level without a
// stored rank reads as kRankDefault.
bool GameOverEffects::AllGold(const PreferenceStore& store, int vuviLast, int noodleFirst, int noodleLast) {
  auto gold = [&](int from, int to) {
    // A range whose end lies below its start has nothing to check and counts as all gold.
    for (int n = from; n <= to; ++n)
      if (store.GetInt(keys::Rank(n), keys::kRankDefault) != 3) return false;
    return true;
  };
  return gold(1, vuviLast) && gold(noodleFirst, noodleLast);
}

void GameOverEffects::SetStats(float distTravelled, float totalDist, int donutsEaten, int totalDonuts,
                               int enemiesKilled, int totalEnemies, int shurikensHit, int totalShurikens,
                               int coinsNow, int levelIndex, int penalty) {
  distPerc = Percent(distTravelled, totalDist);
  donutsPerc = Percent(static_cast<float>(donutsEaten), static_cast<float>(totalDonuts));
  enemiesPerc = Percent(static_cast<float>(enemiesKilled), static_cast<float>(totalEnemies));
  shurikenPerc = Percent(static_cast<float>(shurikensHit), static_cast<float>(totalShurikens));
  // Four equal shares with the remainder dropped: 100, 80, 90 and 75 add up to 345 and give 86,
  // which is silver, or gold in the buffet.
  rankPerc = (distPerc + donutsPerc + enemiesPerc + shurikenPerc) / 4;
  distance = std::floor(std::max(distTravelled, 0.0f));
  donuts = static_cast<float>(std::max(donutsEaten, 0));
  kills = static_cast<float>(std::max(enemiesKilled, 0));
  shurikens = static_cast<float>(std::max(shurikensHit, 0));
  // Must be set before the UpdateCoins call below, which uses coins as the lowest figure it will
  // show.
  coins = coinsNow;
  level = levelIndex;
  revivePenalty = penalty;
  UpdateCoins(coins);
}

void GameOverEffects::OnEnable() {
  Show(controls, true);
  for (ObjectRef b : {homeButton, retryButton, nextButton, shopButton}) Show(b, false);
  Place(gameOverObjects, startPosition);
  for (const Ref<UiText>& t : {distanceText, donutsText, killsText, shurikensText}) SetPercent(t, 0);
  // The medal and its smoke stay hidden until GetRank turns them on, so a failed run shows
  // neither.
  if (shurikenRank) shurikenRank->gameObject().SetActive(false);
  if (rankSmoke) rankSmoke->gameObject().SetActive(false);
  textPhase = 0;
  textCounter = waitCounter = 0.0f;
  activated_ = false;
  rank = 0;
}

void GameOverEffects::Start() {
  if (!statManager) statManager = world().FindComponentWithTag<RunStatistics>("Stats Manager");
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  // Read once at the start, so a boss win stored after this point still counts as the first one
  // when the buttons are chosen.
  bossAlreadyCompleted = !bossString.empty() && prefs().GetInt(bossString, 0) == 2;
  UpdateCoins(coins);
}

void GameOverEffects::PlaySound(int slot) {
  if (options) options->PlaySound(slot, false, 0.0f);
}

// The figure never drops below coins. With 120 coins, a penalty of 50 and 30 counted, the sum is
// 100 but 120 is shown; at 80 counted it reaches 150. Short numbers are padded with zeros to
// kCoinDigits.
void GameOverEffects::UpdateCoins(int c) {
  if (!coinsText) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", kCoinDigits, std::max(c, coins));
  coinsText->text = buf;
}

// Prefers the statistics' own total; without a stat manager it falls back to the coins given to
// SetStats.
int GameOverEffects::FinalCoins() const { return statManager ? statManager->GetCoins() : coins; }

void GameOverEffects::Update() {
  const float real = time().unscaledDeltaTime();
  bool arrived = true;
  // A panel that is missing or has no RectTransform counts as arrived, so the results still
  // appear.
  if (Ref<RectTransform> r = gameOverObjects ? gameOverObjects->GetComponent<RectTransform>() : Ref<RectTransform>{}) {
    r->SetAnchoredPosition(MoveTowards(r->anchoredPosition(), endPosition, moveSpeed * real));
    arrived = r->anchoredPosition() == endPosition;
  }
  if (!arrived || instant || textPhase >= 3) return;
  // The wait starts only once the panel has arrived, and the frame that completes it still
  // returns, so the text begins one frame later.
  if (waitCounter < waitTime) {
    waitCounter += real;
    return;
  }
  TextEffects();
}

// Scales the final percentages and cuts off fractions: 87 at half time shows 43.
void GameOverEffects::ShowRows(float t) {
  const float k = Clamp01(t);
  SetPercent(distanceText, static_cast<int>(distPerc * k));
  SetPercent(donutsText, static_cast<int>(donutsPerc * k));
  SetPercent(killsText, static_cast<int>(enemiesPerc * k));
  SetPercent(shurikensText, static_cast<int>(shurikenPerc * k));
}

// Judged by the raw counts rather than the percentages, so a row with nothing earned stays still.
void GameOverEffects::FlashRows() {
  if (distance > 0) FlashText(distanceText);
  if (donuts > 0) FlashText(donutsText);
  if (kills > 0) FlashText(killsText);
  if (shurikens > 0) FlashText(shurikensText);
}

void GameOverEffects::ExplodeRows() {
  const std::pair<Ref<CoinExplosion>, float> bursts[] = {
      {goalExp, distance}, {donutsExp, donuts}, {killExp, kills}, {shurikensExp, shurikens}};
  for (const auto& [burst, value] : bursts)
    if (burst && value > 0.0f) burst->Explode(static_cast<int>(value));
}

// Phase 0 fires the bursts once, phase 1 counts up over textTime, phase 2 holds the result for
// another textTime, and phase 3, set by ActivateButtons, stops Update from calling this.
void GameOverEffects::TextEffects() {
  const float real = time().unscaledDeltaTime();
  switch (textPhase) {
    case 0: {
      ExplodeRows();
      FlashRows();
      PlaySound(kBurstSound);
      // When the penalty swallows the earnings, say 40 earned against 50, there is no gain to
      // show, so the coin animation gets stage 0 and textTime is halved for both the count and the
      // hold.
      const bool nothing = RowSum() - static_cast<float>(revivePenalty) < 1.0f;
      if (coinExpAnim) coinExpAnim->SetInt("Stage", nothing ? 0 : 1);
      if (nothing) textTime *= 0.5f;
      textCounter = 0.0f;
      textPhase = 1;
      world().trace().Emit("endscreen", {{"phase", 1}, {"success", success}});
      [[fallthrough]];  // a counting time of 0 shows the final values in this frame
    }
    case 1: {
      if (textPhase != 1) break;
      if (textCounter > 0.0f || textTime <= 0.0f) FlashRows();
      const float t = Progress(textCounter, textTime);
      if (t < 1.0f) {
        ShowRows(t);
        // Each row is cut to a whole number by itself, so 5 and 3 at half time add 2 + 1 = 3, not
        // 4.
        const int counted = static_cast<int>(distance * t) + static_cast<int>(donuts * t) +
                            static_cast<int>(kills * t) + static_cast<int>(shurikens * t);
        UpdateCoins(coins + counted - revivePenalty);
        textCounter += real;
        break;
      }
      ShowRows(1.0f);
      // The running sum is only an estimate for the animation; the count settles on the real
      // total.
      UpdateCoins(FinalCoins());
      textCounter = 0.0f;
      textPhase = 2;
      break;
    }
    case 2:
      textCounter += real;
      if (textCounter >= textTime) ActivateButtons();
      break;
    default:
      break;
  }
}

// The activated_ guard keeps the sounds, the trace and the medal from running twice in one
// showing; OnEnable clears it.
void GameOverEffects::ActivateButtons() {
  if (activated_) return;
  activated_ = true;
  if (coinsText) FlashText(coinsText);
  if (!stageTwoPlayed_ && RowSum() > 0.0f) {
    stageTwoPlayed_ = true;
    if (coinExpAnim) coinExpAnim->SetInt("Stage", 2);
    PlaySound(kCoinPileSound);
  }
  textPhase = 3;
  Show(homeButton, true);
  if (success) {
    // The first win over a boss offers only the home button, centred at its own height. Other wins
    // offer retry and shop too, and next unless noNext is set.
    if (!bossLevel || bossAlreadyCompleted) {
      Show(retryButton, true);
      Show(shopButton, true);
      if (!noNext) Show(nextButton, true);
    } else if (homeButton) {
      if (auto r = homeButton->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, r->anchoredPosition().y});
    }
    GetRank();
  } else {
    Show(retryButton, true);
    Show(shopButton, true);
    if (homeButton)
      if (auto r = homeButton->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, r->anchoredPosition().y});
    Place(retryButton, failRetryPos);
    Place(shopButton, failShopPos);
  }
  world().trace().Emit("endscreen", {{"phase", 3}, {"success", success}});
}

void GameOverEffects::GetRank() {
  if (rankSmoke) {
    rankSmoke->gameObject().SetActive(true);
    if (auto anim = rankSmoke->gameObject().GetComponent<Animator>()) anim->Play("SmokeUI", true);
  }
  rank = RankFor(rankPerc, aycb);
  if (shurikenRank) {
    shurikenRank->gameObject().SetActive(true);
    // Indexed by the rank itself, 1 to 3, so medalPictures needs at least four entries.
    shurikenRank->picture = medalPictures[static_cast<size_t>(rank)];
    if (auto anim = shurikenRank->gameObject().GetComponent<Animator>())
      anim->Play(rank == 3 ? "Gold" : rank == 2 ? "Silver" : "Bronze", true);
  }
  const std::string key = keys::Rank(level);
  const int stored = prefs().GetInt(key, keys::kRankDefault);
  // A stored rank only goes up: a silver replay leaves an earlier gold in place.
  if (stored < rank) {
    prefs().SetInt(key, rank);
    // Kept at once: a medal must not be lost if the game ends on this screen.
    prefs().Save();
  }
  world().trace().Emit("medal", {{"level", level}, {"rank", rank}, {"percent", rankPerc}});
  CheckForAchievement();
}

// Reads the stored ranks, so it has to run after GetRank has written the new one. It is also
// reached when the rank did not improve.
void GameOverEffects::CheckForAchievement() {
  if (!AllGold(prefs(), vuviLevel, noodleFirstLevel, noodleLastLevel)) return;
  if (auto achievements = world().FindComponentWithTag<AchievementControl>("Achievements"))
    achievements->ReportProgress(kAllGoldAchievement, 100.0f);
}

// Shows the final figures at once. Setting instant keeps Update from starting the timed count over
// them, though the panel still slides.
void GameOverEffects::InstantText() {
  instant = true;
  ExplodeRows();
  FlashRows();
  ShowRows(1.0f);
  UpdateCoins(FinalCoins());
}

}  // namespace zz
