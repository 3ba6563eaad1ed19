// Shields switched on by commander skills, the skill buttons of the battle panel and the hours of
// the droids' spot lights.
#include "battle/unit_shields.h"

#include "battle/hour_window.h"
#include "battle/skill_buttons.h"
#include "battle_fixture.h"
#include "core/colour.h"
#include "model/defs/commander_skills.h"
#include "model/skill_buttons.h"

namespace {

class UnitShieldsTest : public BattleTest {};

TEST_F(UnitShieldsTest, AShieldShowsInTheColourOfItsKindForItsDuration) {
  // Gives the "plain" type a shield object, so each spawned unit has a shield entity and a shield
  // material for the checks below.
  DroidType("plain", false).shield_obj_type = "shield";
  // Set to 1500 so the anti_shock case can be told apart from the 2000 the other two kinds expect:
  // that kind takes its duration from this value.
  battle_values.anti_shock_shield = 1500;
  struct Case {
    const char* kind;
    int64_t colour;
    int64_t time;
  } cases[] = {{"anti_energy", PackColour(0, 200, 50), 2000},
               {"anti_shock", PackColour(0, 50, 255), 1500},
               {"anti_impact", PackColour(200, 0, 0), 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh unit for each case, since a unit with a running shield ignores a new one, as the
    // second call below shows.
    const std::string key = Spawn(1, "plain", 1, 1);
    BattleUnit& u = Unit(key);
    ActivateBattleUnitShield(key, c.kind);
    EXPECT_EQ(u.shield_kind, c.kind);
    EXPECT_EQ(u.shield_time, c.time);
    // The remaining value starts at the full duration.
    EXPECT_EQ(u.shield_value, c.time);
    EXPECT_EQ(PackColour(u.shield_colour[0], u.shield_colour[1], u.shield_colour[2]), c.colour);
    EXPECT_FALSE(Entity(u.shield_entity).hidden);
    const kengine::MaterialData& m = *Model().materials.at(u.shield_material);
    // Only the low 24 bits, which hold the packed red, green and blue, are compared.
    EXPECT_EQ(m.ambient & 0xFFFFFF, c.colour);
    EXPECT_EQ(m.emissive & 0xFFFFFF, c.colour);

    // A second shield while one runs changes nothing.
    ActivateBattleUnitShield(key, "anti_impact");
    EXPECT_EQ(u.shield_kind, c.kind);
  }

  // Nothing for a destroyed unit.
  const std::string wreck = Spawn(2, "plain", 6, 6);
  // A life of 0.9, below one, already counts as destroyed.
  Unit(wreck).life = 0.9f;
  ActivateBattleUnitShield(wreck, "anti_energy");
  // No duration is set, and the shield entity stays hidden as it was created.
  EXPECT_EQ(Unit(wreck).shield_time, 0);
  EXPECT_TRUE(Entity(Unit(wreck).shield_entity).hidden);
}

// The code list is split at commas, and each button copies the kind and title of the commander
// skill with that code.
TEST_F(UnitShieldsTest, OneSkillButtonPerCodeInOrder) {
  CommanderSkill& shield = commander_skills.CommanderSkills.FindOrAdd("1ss");
  shield.kind = "anti_impact";
  shield.title = "Shield Solid";
  shield.button_icon = "btn_1ss.png";
  commander_skills.CommanderSkills.FindOrAdd("1se").kind = "anti_energy";
  BuildSkillButtons("1ss,1se");
  std::vector<SkillButton> buttons = Items(skill_buttons.SkillButtons);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].skill_code, "1ss");
  EXPECT_EQ(buttons[0].kind, "anti_impact");
  EXPECT_EQ(buttons[0].title, "Shield Solid");
  EXPECT_EQ(buttons[1].skill_code, "1se");
  EXPECT_EQ(buttons[1].kind, "anti_energy");

  skill_buttons.SkillButtons.Clear();
  // An empty list still yields one button, with an empty code, no kind and sprite -1.
  BuildSkillButtons("");
  buttons = Items(skill_buttons.SkillButtons);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].skill_code, "");
  EXPECT_EQ(buttons[0].kind, "");
  EXPECT_EQ(buttons[0].sprite, -1);
}

// For 8 to 18 both ends count. When the start is after the end, the window wraps past midnight: 20
// counts but 6 does not, so 20 to 6 covers 20 to 23 and 0 to 5. With equal ends that hour counts.
TEST_F(UnitShieldsTest, HourWindowsMayRunOverMidnight) {
  struct Case {
    int64_t from, to, hour, in;
  } cases[] = {{20, 6, 23, 1}, {20, 6, 6, 0},  {20, 6, 5, 1}, {20, 6, 20, 1}, {20, 6, 12, 0},
               {8, 18, 18, 1}, {8, 18, 19, 0}, {8, 18, 8, 1}, {8, 18, 7, 0},  {5, 5, 5, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(IsHourInRange(c.from, c.to, c.hour), c.in) << c.from << "-" << c.to << " " << c.hour;
}

}  // namespace
