/*
 * Tests the loaders for enhancement properties and the loot table. Each test feeds text through
 * fixture helpers and then checks the globals they fill. Properties go into a fixed array from
 * index 1, and each property's levels also start at index 1. Levels gathers the filled levels as
 * (value, price) pairs. Logged errors are compared as full texts that end with the file and line.
 */
#include "defs/enhancement_properties.h"
#include "defs/loot_table.h"
#include "loaders_fixture.h"

namespace {

// The loader logs this path with a backslash, as the expected error texts show.
constexpr char kPropertiesFile[] = "data/drd_enc_props.dat";
constexpr char kLootFile[] = "data/loot.dat";

using EnhancementTest = LoadersTest;

// Reads the global array directly; element 0 is never filled, so the tests expect its name to stay
// empty.
EnhancementProperty& Property(int64_t index) {
  return enhancement_properties.EnhancementProperties[index];
}

// Walks levels 1 to level_count, because slot 0 is unused; a property with no levels gives an
// empty vector.
std::vector<std::pair<float, int64_t>> Levels(const EnhancementProperty& property) {
  std::vector<std::pair<float, int64_t>> levels;
  for (int64_t n = 1; n <= property.level_count; ++n)
    levels.emplace_back(property.levels[n].value, property.levels[n].price);
  return levels;
}

// The two lines before the first block set nothing. Inside a block, blanks are dropped from keys
// and values, so "enc health.png" becomes "enchealth.png", and a level with one number gets price
// 0.
TEST_F(EnhancementTest, PropertiesFillElementsFromOneWithTheirLevels) {
  LoadWithSprites(kPropertiesFile,
                  "PROPERTY=x\n"
                  "level=1,1\n"
                  "property=max_health\n"
                  "\tsprite = enc health.png\n"
                  "level=5,10\n"
                  "Level = 2.5 , 30\n"
                  "property=ignored\n"  // inside a block: an unknown key
                  "level=15\n"
                  "END_PROPERTY\n"
                  "level=9,9\n"
                  "pro perty=add_damage\n"  // blanks go: this opens a block
                  "end_property=x\n"
                  "property=fire_rate\n"
                  "level=1,2\n",  // the file ends inside the block
                  LoadEnhancementProperties, {"enchealth.png"});
  // Slot 0 is skipped even though lines came before the first block.
  EXPECT_EQ(Property(0).name, "");
  EXPECT_EQ(Property(1).name, "max_health");
  EXPECT_TRUE(SpriteWithAlpha(Property(1).sprite)) << Property(1).sprite;
  EXPECT_EQ(Levels(Property(1)),
            (std::vector<std::pair<float, int64_t>>{{5.0f, 10}, {2.5f, 30}, {15.0f, 0}}));
  EXPECT_EQ(Property(2).name, "add_damage");
  // A block closed right after it opens keeps its name and no levels.
  EXPECT_EQ(Property(2).level_count, 0);
  EXPECT_EQ(Property(3).name, "fire_rate");
  EXPECT_EQ(Levels(Property(3)), (std::vector<std::pair<float, int64_t>>{{1.0f, 2}}));
  // Only three blocks opened, so slot 4 is untouched.
  EXPECT_EQ(Property(4).name, "");
  EXPECT_EQ(ErrorLines(), (Texts{"! The file ends inside a block : end_property never comes, the "
                                 "block keeps what it read ! (data\\drd_enc_props.dat line 14) "}));
}

// The array holds 12 properties of 9 levels; more are ignored and logged, never written outside.
TEST_F(EnhancementTest, PropertiesAndLevelsBeyondTheArrayAreIgnored) {
  std::string text = "property=p1\n";
  for (int n = 1; n <= 10; ++n)
    text += "level=" + std::to_string(n) + "," + std::to_string(n) + "\n";
  text += "end_property\n";
  for (int n = 2; n <= 13; ++n)
    text += "property=p" + std::to_string(n) + "\nlevel=7,7\nend_property\n";
  Load(kPropertiesFile, text, LoadEnhancementProperties);

  EXPECT_EQ(Property(1).level_count, 9);
  // The ninth level still holds its value; only the tenth is dropped.
  EXPECT_EQ(Property(1).levels[9].value, 9.0f);
  EXPECT_EQ(Property(12).name, "p12");
  EXPECT_EQ(Property(12).level_count, 1);
  EXPECT_EQ(Property(0).name, "");
  EXPECT_EQ(Errors(), (Texts{"! Enhancement property 'p1' has more than 9 levels, level ignored ! "
                             "(data\\drd_enc_props.dat line 11) ",
                             "! More than 12 enhancement properties, 'p13' ignored ! "
                             "(data\\drd_enc_props.dat line 46) "}));
}

// The capitalised key and the line starting with ';' add nothing. The tab-indented line is read,
// and a repeated item is appended again rather than merged.
TEST_F(EnhancementTest, LootLinesAppendEntriesInFileOrder) {
  Load(kLootFile,
       "loot = repair_kit_1 , 12.5\n"
       "Loot=x,1\n"
       "; loot=y,1\n"
       "loot=battery_1\n"
       "\tloot=repair_kit_1,100\n",
       LoadLootTable);
  std::vector<LootEntry> loot = Items(loot_table.LootTable);
  ASSERT_EQ(loot.size(), 3u);
  EXPECT_EQ(loot[0].item, "repair_kit_1");
  EXPECT_EQ(loot[0].chance, 12.5f);
  EXPECT_EQ(loot[1].item, "battery_1");
  // A loot line with no chance number gets 0.
  EXPECT_EQ(loot[1].chance, 0.0f);
  EXPECT_EQ(loot[2].chance, 100.0f);
}

}  // namespace
