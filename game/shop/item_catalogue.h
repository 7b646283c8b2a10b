#pragma once
// Everything the player can own (data/items.json): weapons 101.., outfits 201.., pets 301... An item's
// number within its kind is its item index minus 101, 201 or 301; every per-weapon, per-outfit and
// per-pet list in the game is built from this catalogue in that order. Pictures and animation sets
// follow from the item's key: weapons/<key>_fly, outfits/<key>_run, pets/<key>, and so on.
#include <string>
#include <vector>

namespace zz {

struct WeaponItem {
  int item = 101;
  std::string key;
  std::string name;  // translation term
  int price = 0;
  bool rotates = true;  // the hit effect keeps the kunai's rotation
  int hitSound = -1;
  int deflectSound = -1;
  bool punch = false;        // hit sound rises with the combo
  bool mirrored = false;     // its picture is drawn the other way round
  bool dummyScroll = false;  // a hit turns the enemy into a training dummy
  bool hammer = false;

  std::string FlySet() const { return "weapons/" + key + "_fly"; }
  std::string HitSet() const { return "weapons/" + key + "_hit"; }
  std::string Picture() const { return "weapons/" + key + "/fly_0"; }
};

struct OutfitItem {
  int item = 201;
  std::string key;
  std::string name;
  int price = 0;

  std::string RunSet() const { return "outfits/" + key + "_run"; }
  std::string JogSet() const { return "outfits/" + key + "_jog"; }
  std::string BallSet() const { return "outfits/" + key + "_ball"; }
  std::string Picture(const char* pose) const { return "outfits/" + key + "/" + pose; }
};

struct PetItem {
  int item = 301;
  std::string key;
  std::string name;
  int price = 0;

  std::string Set() const { return "pets/" + key; }
  std::string Picture() const { return "pets/" + key + "/idle_0"; }
};

// An entry of the shop's donut tab: a treat that waits for the next run. It is not kept: the store key
// it grants (only "PowerUp" so far) marks it sold out until a run uses it up.
struct DonutItem {
  int item = 401;
  std::string key;
  std::string name;
  int price = 0;
  std::string grants;

  std::string Picture() const { return "shop/" + key; }
};

class ItemCatalogue {
 public:
  static constexpr int kFirstWeapon = 101;
  static constexpr int kFirstOutfit = 201;
  static constexpr int kFirstPet = 301;
  static constexpr int kFirstDonut = 401;

  // False with a message naming the file, the list, the row and the field.
  static bool Load(const std::string& path, ItemCatalogue& out, std::string& error);
  static bool Parse(const std::string& text, const std::string& fileName, ItemCatalogue& out, std::string& error);

  const std::vector<WeaponItem>& weapons() const { return weapons_; }
  const std::vector<OutfitItem>& outfits() const { return outfits_; }
  const std::vector<PetItem>& pets() const { return pets_; }
  // Optional in the file; empty when it has none.
  const std::vector<DonutItem>& donuts() const { return donuts_; }
  // Sound slots of punch hits by combo count.
  const std::vector<int>& punchHitSounds() const { return punchHitSounds_; }

  // Number within the kind of the first weapon with that flag, or -1.
  int PunchIndex() const;
  int MoneyStackIndex() const;
  int DummyScrollIndex() const;
  int HammerIndex() const;

 private:
  std::vector<WeaponItem> weapons_;
  std::vector<OutfitItem> outfits_;
  std::vector<PetItem> pets_;
  std::vector<DonutItem> donuts_;
  std::vector<int> punchHitSounds_;
};

}  // namespace zz
