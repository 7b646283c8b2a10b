/*
 * Turns the text of the item file into an ItemCatalogue, or refuses the whole file with a message
 * about the first problem found. Load fetches the text and passes it to Parse, which sends the
 * lists one after another through ReadList. ReadList checks the fields the kinds share and leaves
 * a kind's own fields to a callback. Parse fills a local catalogue and hands it over at the very
 * end, so a refused file leaves the caller's catalogue untouched. The flag lookups search the
 * weapon list anew on each call.
 */
#include "game/shop/item_catalogue.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/run/json_row_reader.h"
#include "engine/platform/text_file.h"

namespace zz {

using nlohmann::json;

namespace {

constexpr int kMaxSlot = 999;
constexpr int kMaxPrice = 99999;

// Walks one list of the file. Items are numbered in order from the kind's first index, so a gap or a
// repeat would shift every later list entry: both are refused.
template <typename Item, typename ReadRow>
bool ReadList(const json& doc, const char* list, int firstItem, const std::string& fileName, std::vector<Item>& out,
              std::string& error, ReadRow readRow) {
  if (!doc.contains(list) || !doc[list].is_array() || doc[list].empty()) {
    error = fileName + ": expected a non-empty \"" + list + "\" array";
    return false;
  }
  std::set<std::string> keys;
  int rowNumber = 0;
  for (const json& row : doc[list]) {
    ++rowNumber;
    std::string field = "(row)", problem = "must be an object";
    // Captures by reference, so the message carries whatever field and problem hold when it is
    // called, not when it is made. It returns false so that a check can return its result
    // directly.
    auto fail = [&] {
      error = fileName + ": " + list + " row " + std::to_string(rowNumber) + ": field '" + field + "' " + problem;
      return false;
    };
    if (!row.is_object()) return fail();
    Item item;
    JsonRowReader r(row, field, problem);
    // The third weapon row must carry 101 + 3 - 1 = 103.
    const int expected = firstItem + rowNumber - 1;
    // The upper bound keeps a kind's numbers below the next kind's first: weapons end at 199, so a
    // list can hold at most 99 rows.
    if (!r.Int("item", item.item, firstItem, firstItem + 98)) return fail();
    if (item.item != expected) {
      field = "item";
      problem = "must be " + std::to_string(expected) + " (items are numbered in order)";
      return fail();
    }
    if (!r.Text("key", item.key, false) || !r.Text("name", item.name, false) ||
        !r.Int("price", item.price, 0, kMaxPrice) || !readRow(r, item))
      return fail();
    // Neither a slash nor a dot gets through, so a key stays a single piece of the paths built
    // from it.
    if (item.key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
      field = "key";
      problem = "may hold only lower-case letters, digits and '_' (it names files)";
      return fail();
    }
    // The set lives for one call, so keys must differ within a list, while a weapon and an outfit
    // may share one.
    if (!keys.insert(item.key).second) {
      field = "key";
      problem = "repeats '" + item.key + "'";
      return fail();
    }
    out.push_back(std::move(item));
  }
  return true;
}

// The position returned equals the item number minus 101, because ReadList accepts no gaps. When
// several weapons match, the first wins.
template <typename Pred>
int FirstIndex(const std::vector<WeaponItem>& weapons, Pred pred) {
  for (size_t i = 0; i < weapons.size(); ++i)
    if (pred(weapons[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool ItemCatalogue::Load(const std::string& path, ItemCatalogue& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(*text, path, out, error);
}

bool ItemCatalogue::Parse(const std::string& text, const std::string& fileName, ItemCatalogue& out,
                          std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw; the
  // next test catches it.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = fileName + ": not a valid JSON object";
    return false;
  }
  ItemCatalogue c;
  bool ok = ReadList(doc, "weapons", kFirstWeapon, fileName, c.weapons_, error, [](JsonRowReader& r, WeaponItem& w) {
    return r.Bool("rotates", w.rotates) && r.Int("hitSound", w.hitSound, 0, kMaxSlot) &&
           r.Int("deflectSound", w.deflectSound, 0, kMaxSlot) && r.Bool("punch", w.punch) &&
           r.Bool("mirrored", w.mirrored) && r.Bool("dummyScroll", w.dummyScroll) && r.Bool("hammer", w.hammer);
  });
  // The "ok &&" skips the remaining lists after a failure, so the first error message is not
  // overwritten.
  ok = ok && ReadList(doc, "outfits", kFirstOutfit, fileName, c.outfits_, error,
                      [](JsonRowReader&, OutfitItem&) { return true; });
  ok = ok && ReadList(doc, "pets", kFirstPet, fileName, c.pets_, error, [](JsonRowReader&, PetItem&) { return true; });
  // The list may be missing, but one that is present must have rows, since ReadList refuses an
  // empty array.
  if (ok && doc.contains("donuts"))
    ok = ReadList(doc, "donuts", kFirstDonut, fileName, c.donuts_, error, [](JsonRowReader& r, DonutItem& d) {
      if (!r.Text("grants", d.grants, false)) return false;
      return d.grants == "PowerUp" || r.Fail("must be \"PowerUp\" (the only treat a run uses up)");
    });
  if (!ok) return false;
  if (doc.contains("punchHitSounds")) {
    const json& list = doc["punchHitSounds"];
    if (!list.is_array()) {
      error = fileName + ": \"punchHitSounds\" must be a list of sound slots";
      return false;
    }
    for (const json& v : list) {
      // The type test comes first because get would throw on a string. The range is tested as long
      // long, before the value is narrowed to int.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMaxSlot) {
        error = fileName + ": \"punchHitSounds\" must hold sound slots from 0 to " + std::to_string(kMaxSlot);
        return false;
      }
      c.punchHitSounds_.push_back(v.get<int>());
    }
  }
  // Asked of the local catalogue, since out still holds its former content here.
  if (c.PunchIndex() >= 0 && c.punchHitSounds_.empty()) {
    error = fileName + ": a punching weapon needs \"punchHitSounds\"";
    return false;
  }
  out = std::move(c);
  return true;
}

int ItemCatalogue::PunchIndex() const {
  return FirstIndex(weapons_, [](const WeaponItem& w) { return w.punch; });
}
int ItemCatalogue::MoneyStackIndex() const {
  return FirstIndex(weapons_, [](const WeaponItem& w) { return w.mirrored; });
}
int ItemCatalogue::DummyScrollIndex() const {
  return FirstIndex(weapons_, [](const WeaponItem& w) { return w.dummyScroll; });
}
int ItemCatalogue::HammerIndex() const {
  return FirstIndex(weapons_, [](const WeaponItem& w) { return w.hammer; });
}

}  // namespace zz
