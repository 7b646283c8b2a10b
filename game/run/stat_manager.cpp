#include "game/run/stat_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"

namespace zz {

int StatManager::ReviveCharge(int score, int defaultPenalty) {
  return std::clamp(score, 0, std::max(defaultPenalty, 0));
}

void StatManager::Awake() {
  // A copy brought by a newly loaded scene hears that load before its Start removes it: it must not
  // touch the store or the counter meanwhile.
  duplicate_ = world().CountWithTag(kTag) > 1;
}

void StatManager::Start() {
  if (duplicate_ || world().CountWithTag(kTag) > 1) {
    world().Destroy(object());
    return;
  }
  world().DontDestroyOnLoad(object());
  totalCoins = std::clamp(keys::Get(prefs(), keys::kTotalCoins), 0, maxCoins);
  ShowCoins();
}

void StatManager::OnSceneLoaded(int buildIndex) {
  if (duplicate_) return;
  ResetStats();
  if (coinCount) coinCount->SetActive(buildIndex == kHubScene);
  if (buildIndex == kHubScene) ShowCoins();
}

void StatManager::ResetStats() {
  revived = false;
  revivePenalty = 0;
  reviveDistanceDifference = 0;
  currDist = currDonuts = currKills = currShurikens = 0;
}

int StatManager::GetLevelScore() const {
  return currDist + reviveDistanceDifference + currDonuts + currKills + currShurikens - GetRevivePenalty();
}

void StatManager::Revive() {
  // One charge per scene: a second call must not take the coins twice.
  if (revived) return;
  revivePenalty = ReviveCharge(GetLevelScore(), defaultRevivePenalty);
  revived = true;
}

void StatManager::FinishLevel() {
  totalCoins += std::max(GetLevelScore(), 0);
  SaveCoins();
}

void StatManager::AddCoins(int addedCoins, bool update) {
  totalCoins += addedCoins;
  SaveCoins();
  if (update) ShowCoins();
}

void StatManager::RemoveCoins(int reduceAmount) {
  totalCoins -= reduceAmount;
  SaveCoins();
  ShowCoins();
}

void StatManager::SaveCoins() {
  totalCoins = std::clamp(totalCoins, 0, maxCoins);
  keys::Set(prefs(), keys::kTotalCoins, totalCoins);
  prefs().Save();
}

void StatManager::ReloadCoins() {
  totalCoins = std::clamp(keys::Get(prefs(), keys::kTotalCoins), 0, maxCoins);
  ShowCoins();
}

void StatManager::ShowCoins() {
  if (coinCount) coinCount->SetActive(true);
  // The hub's counter belongs to the hub scene, so it is found again after each load; without this a
  // gift there left it showing the coins from before.
  if (!coinText)
    if (ObjectRef counter = world().FindWithTag(kHubCounterTag)) coinText = counter->GetComponentInChildren<UiText>();
  if (!coinText) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", kCoinDigits, totalCoins);
  coinText->text = buf;
}

void StatManager::FlashCoins() {
  if (coinImg)
    if (auto white = coinImg->GetComponent<WhiteFlash>()) white->SelfFlashWhite();
  if (coinText)
    if (auto flash = coinText->gameObject().GetComponent<TextFlash>()) flash->Flash();
}

void StatManager::ResetCoins() {
  prefs().DeleteKey(keys::kTotalCoins.name);
  totalCoins = 0;
}

void StatManager::ResetData() {
  PreferenceStore& store = prefs();
  // A language the localization picked by itself stays unchosen, so it can pick again.
  const bool languageChosen = store.HasKey(keys::kLanguage.name);
  const int language = store.GetInt(keys::kLanguage.name, 0);
  ResetCoins();
  store.DeleteAll();
  for (auto [from, to] : {weaponRange, outfitRange, petRange})
    for (int item = from; item <= to; ++item) store.SetInt(std::to_string(item), 0);
  Localization& words = Localization::Get(world());
  if (languageChosen) {
    store.SetInt(keys::kLanguage.name, language);
    const std::string name = words.LanguageName(language);
    words.SetLanguage(name.empty() ? std::string(Localization::kFallbackLanguage) : name);
  }
  // Managers kept across scenes still hold what they read before: each reads the fresh store now,
  // before the door or any later write can use an old value.
  std::vector<Ref<Component>> holders;
  world().ForEach<Component>([&](Component& c) {
    if (dynamic_cast<StoredValues*>(&c)) holders.push_back(c.SelfAs<Component>());
  });
  for (const Ref<Component>& c : holders)
    if (c)
      if (auto* held = dynamic_cast<StoredValues*>(c.get())) held->ReloadStored();
  world().trace().Emit("reset", {{"language", languageChosen ? language : -1}});
  if (auto door = world().FindComponentWithTag<Transition>("Screendoor"))
    door->NextScene(kFirstScene);
  else if (world().HasScene(kFirstScene))
    world().LoadScene(kFirstScene);
  if (auto options = world().FindComponentWithTag<OptionsControl>("Options Manager")) options->SetFade(0, false, false);
  store.Save();
}

bool StatManager::SaveBuffet() {
  int score = GetLevelScore();
  if (score <= keys::Get(prefs(), keys::kHighScore)) return false;
  keys::Set(prefs(), keys::kHighScore, score);
  prefs().Save();
  return true;
}

}  // namespace zz
