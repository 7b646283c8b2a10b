// The item catalogue: the shipped file, and broken files refused with the list, row and field.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/shop/item_catalogue.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Checks the item catalogue from two sides: the shipped data read whole, and small hand-built
// texts that must be refused. The first test reads the one catalogue that
// WorldFixture::ShippedItems loads and keeps. For the refusals, Weapon, Weapons and File put a
// text together out of default parts, so a case replaces just the part it breaks. BrokenItems
// parses each text and looks for the case's message inside the error, which must also begin with
// the name given to Parse. The last test goes through Load, where the path itself fails.
TEST(ItemCatalogue, TheShippedFileHoldsEveryItemInOrder) {
  const ItemCatalogue& items = WorldFixture::ShippedItems();
  // These three stop the test on a wrong count, because the lines below index fixed places such as
  // outfits()[7] and pets()[11].
  ASSERT_EQ(items.weapons().size(), 13u);
  ASSERT_EQ(items.outfits().size(), 14u);
  ASSERT_EQ(items.pets().size(), 12u);
  // A number is the list's base plus the position, without gaps: 13 weapons end at 113, 14 outfits
  // at 214 and 12 pets at 312.
  for (size_t i = 0; i < items.weapons().size(); ++i) EXPECT_EQ(items.weapons()[i].item, 101 + static_cast<int>(i));
  for (size_t i = 0; i < items.outfits().size(); ++i) EXPECT_EQ(items.outfits()[i].item, 201 + static_cast<int>(i));
  for (size_t i = 0; i < items.pets().size(); ++i) EXPECT_EQ(items.pets()[i].item, 301 + static_cast<int>(i));
  // The defaults of the inventory are free.
  EXPECT_EQ(items.weapons().front().price, 0);
  EXPECT_EQ(items.outfits().front().price, 0);
  EXPECT_EQ(items.weapons()[static_cast<size_t>(items.PunchIndex())].key, "glove");
  EXPECT_EQ(items.weapons()[static_cast<size_t>(items.MoneyStackIndex())].key, "moneystack");
  EXPECT_EQ(items.weapons()[static_cast<size_t>(items.DummyScrollIndex())].key, "scroll");
  EXPECT_FALSE(items.punchHitSounds().empty());
  // Position 7 is item 208, position 4 is item 105 and position 11 is item 312. The outfit's set
  // ends in _run and the weapon's in _fly, while the pet's set has no suffix.
  EXPECT_EQ(items.outfits()[7].RunSet(), "outfits/chef_run");
  EXPECT_EQ(items.weapons()[4].FlySet(), "weapons/fish_fly");
  EXPECT_EQ(items.pets()[11].Set(), "pets/dragon");
  ASSERT_EQ(items.donuts().size(), 1u);
  EXPECT_EQ(items.donuts()[0].grants, "PowerUp");
}

// Joined by appending: GCC 12's -Wrestrict misfires on a literal + std::string.
std::string Join(std::initializer_list<std::string_view> parts) {
  // The views have to last only for this call, since append copies their characters; temporaries
  // in the caller's braces live that long.
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}
// The extra text lands just before the closing brace, so it must bring its own leading comma, as
// in Weapon(R"(, "rotates": 1)").
std::string Weapon(const std::string& extra = "") {
  return Join({R"({"item": 101, "key": "kunai", "name": "weapon-kunai", "price": 0, "hitSound": 96, "deflectSound": 109)",
               extra, "}"});
}
// A weapons list: the given weapon, then what closes the list (more weapons, or just "]").
std::string Weapons(const std::string& weapon, std::string_view rest = "]") { return Join({"[", weapon, rest}); }
// Each list argument is a whole JSON list with its brackets. The tail follows the pets list, so it
// starts with a comma and a key, and a caller who needs it must spell out outfits and pets too.
std::string File(const std::string& weapons, const std::string& outfits = R"([{"item": 201, "key": "plain", "name": "o", "price": 0}])",
                 const std::string& pets = R"([{"item": 301, "key": "puppy", "name": "p", "price": 5}])",
                 const std::string& tail = "") {
  return Join({R"({"weapons": )", weapons, R"(, "outfits": )", outfits, R"(, "pets": )", pets, tail, "}"});
}

// The text is an owned string because it is joined at run time; name and message point at
// literals. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct BrokenCase {
  const char* name;
  std::string text;
  const char* message;  // part of the error
};

class BrokenItems : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenItems, AreRefusedNamingWhatIsWrong) {
  ItemCatalogue c;
  std::string error;
  EXPECT_FALSE(ItemCatalogue::Parse(GetParam().text, "items.json", c, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" check.
  EXPECT_EQ(error.rfind("items.json", 0), 0u) << error;
}

// Rows in the messages count from 1, and the expected number follows from the place: 101 followed
// by 103 is refused at row 2, which must be 102. A second weapon goes in through the rest argument
// of Weapons, so that text begins with a comma and closes the list itself. PunchWithoutSounds has
// a punch weapon but no punchHitSounds, a list that File does not write by itself.
INSTANTIATE_TEST_SUITE_P(
    ItemCatalogue, BrokenItems,
    ::testing::Values(
        BrokenCase{"NotJson", "{weapons", "not a valid JSON object"},
        BrokenCase{"NoPets", File(Weapons(Weapon()), R"([{"item": 201, "key": "plain", "name": "o", "price": 0}])", "[]"),
                   "\"pets\""},
        BrokenCase{"MissingHitSound",
                   File(R"([{"item": 101, "key": "kunai", "name": "w", "price": 0, "deflectSound": 1}])"),
                   "weapons row 1: field 'hitSound' is missing"},
        BrokenCase{"GapInNumbers",
                   File(Weapons(Weapon(), R"(, {"item": 103, "key": "b", "name": "w", "price": 0, "hitSound": 1, "deflectSound": 1}])")),
                   "weapons row 2: field 'item' must be 102"},
        BrokenCase{"RepeatedKey",
                   File(Weapons(Weapon(), R"(, {"item": 102, "key": "kunai", "name": "w", "price": 0, "hitSound": 1, "deflectSound": 1}])")),
                   "repeats 'kunai'"},
        BrokenCase{"KeyThatIsAPath", File(Weapons(Weapon()), R"([{"item": 201, "key": "../x", "name": "o", "price": 0}])"),
                   "outfits row 1: field 'key'"},
        BrokenCase{"NegativePrice", File(Weapons(Weapon()), R"([{"item": 201, "key": "plain", "name": "o", "price": -1}])"),
                   "field 'price'"},
        BrokenCase{"PunchWithoutSounds", File(Weapons(Weapon(R"(, "punch": true)"))), "punchHitSounds"},
        BrokenCase{"FlagNotABool", File(Weapons(Weapon(R"(, "rotates": 1)"))), "field 'rotates' must be true or false"},
        BrokenCase{"DonutGrantingCoins",
                   File(Weapons(Weapon()), R"([{"item": 201, "key": "plain", "name": "o", "price": 0}])",
                        R"([{"item": 301, "key": "puppy", "name": "p", "price": 5}])",
                        R"(, "donuts": [{"item": 401, "key": "d", "name": "d", "price": 1, "grants": "TotalCoins"}])"),
                   "donuts row 1: field 'grants'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemCatalogue, AMissingFileSaysSo) {
  ItemCatalogue c;
  std::string error;
  EXPECT_FALSE(ItemCatalogue::Load("/nonexistent/items.json", c, error));
  // The text differs from the parser's "not a valid JSON object", so a wrong path can be told from
  // a damaged file.
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace zz::test
