/*
 * Loads combat droid type blocks and commander skill lines from text, then checks the parsed
 * fields, the per-block gun slots and the logged errors with their file line numbers. LoadBlock
 * wraps each case's key lines in a block named d, and Get then fetches that record for the case's
 * check. The skill test reads another format: one skill per line, with the text before "=" as the
 * title and the second field as the code.
 */
#include "defs/combat_droid_types.h"

#include "core/vec3.h"
#include "defs/commander_skills.h"
#include "loaders_fixture.h"

namespace {

constexpr char kDroidsFile[] = "data/combat_droid_types.dat";
constexpr char kSkillsFile[] = "data/kmndsklls.dat";

class CombatDroidTypesTest : public LoadersTest {
 protected:
  // The lines go between com_drd_type=d and end_com_drd_type, so every case reads as the body of
  // one block.
  CombatDroidType& LoadBlock(const std::string& lines) {
    Load(kDroidsFile, "com_drd_type=d\n" + lines + "\nend_com_drd_type\n", LoadCombatDroidTypes);
    return Get(combat_droid_types.CombatDroidTypes, "d");
  }
};

TEST_F(CombatDroidTypesTest, KeyLinesSetTheirFields) {
  const std::vector<KeyCase<CombatDroidType>> cases = {
      {"entity_base=body_1,0,0.5\n\tENTITY_TOP=none\nactive_point=6.9\nname=Light raider",
       [](CombatDroidType& d) {
         EXPECT_EQ(d.entity_base.name, "body_1");
         EXPECT_EQ(d.entity_base.y, 0.5f);
         // A tab-led, upper-case key is still read, and "none" is kept as a plain name.
         EXPECT_EQ(d.entity_top.name, "none");
         // 6.9 is truncated to 6.
         EXPECT_EQ(d.active_point, 6);
         EXPECT_EQ(d.name, "Light raider");
       }},
      {"destr_entity=wreck_1,0,0.5,0\ndestr_entity=",
       [](CombatDroidType& d) {
         std::vector<NamePoint> wrecks = Items(d.destr_entity);
         ASSERT_EQ(wrecks.size(), 2u);
         EXPECT_EQ(wrecks[0].name, "wreck_1");
         // destr_entity positions are multiplied by 10, so 0.5 reads as 5, unlike the unscaled 0.5
         // of entity_base.
         EXPECT_EQ((Vec3{wrecks[0].x, wrecks[0].y, wrecks[0].z}), (Vec3{0, 5.0f, 0}));
         // An empty destr_entity line still adds an entry with an empty name.
         EXPECT_EQ(wrecks[1].name, "");
       }},
      {"destr_exp=exp_1,1;exp_2,0.5\ndestr_shadow=\ndestr_pieces=\ndestr_pieces=a,none",
       [](CombatDroidType& d) {
         std::vector<NameValue> explosions = Items(d.destr_exp);
         ASSERT_EQ(explosions.size(), 2u);
         EXPECT_EQ(explosions[1].name, "exp_2");
         EXPECT_EQ(explosions[1].value, 0.5f);
         EXPECT_EQ(Items(d.destr_shadow).size(), 1u);
         // An empty line adds "", then "a,none" splits on commas, keeping "none" as text.
         EXPECT_EQ(Items(d.destr_pieces), (Texts{"", "a", "none"}));
       }},
      {"destr_act=explode_with_damage_radius,x,40,3\n"
       "destr_emitter=fire,1,2,3,up;smoke,0,0,0",
       [](CombatDroidType& d) {
         // The first two fields stay words, and the third and fourth become damage 40 and radius
         // 3.
         EXPECT_EQ(d.destr_act, (std::array<std::string, 2>{"explode_with_damage_radius", "x"}));
         EXPECT_EQ(d.destr_act_damage, 40.0f);
         EXPECT_EQ(d.destr_act_radius, 3.0f);
         std::vector<NamePointText> emitters = Items(d.destr_emitter);
         ASSERT_EQ(emitters.size(), 2u);
         EXPECT_EQ(emitters[0].z, 3.0f);
         EXPECT_EQ(emitters[0].text, "up");
         EXPECT_EQ(emitters[1].name, "smoke");
       }},
      // Colour channels keep 0 to 255 unsigned; the kind word is compared exactly.
      {"light_spot=spot,1,2,3,4,5,6,255,128,300,50,0.5,20,40,257",
       [](CombatDroidType& d) {
         const DroidLightSpot& l = d.light_spot;
         // "spot" gives kind 3, while "Spot" in the next case gives 1, so the word is matched with
         // its case.
         EXPECT_EQ(l.light_spot_kind, 3);
         EXPECT_EQ(l.position, (Vec3{1, 2, 3}));
         EXPECT_EQ(l.aim, (Vec3{4, 5, 6}));
         // The blue of 300 ends as 255 here, and the red of -5 in the next case ends as 0; a last
         // value of 257 reads as shadows_off 1.
         EXPECT_EQ((std::array<int, 3>{l.red, l.green, l.blue}),
                   (std::array<int, 3>{255, 128, 255}));
         EXPECT_EQ(l.range, 50.0f);
         EXPECT_EQ(l.attenuation, 0.5f);
         EXPECT_EQ(l.inner_angle, 20);
         EXPECT_EQ(l.outer_angle, 40);
         EXPECT_EQ(l.shadows_off, 1);
       }},
      {"light_spot=Spot,0,0,0,0,0,0,-5",
       [](CombatDroidType& d) {
         EXPECT_EQ(d.light_spot.light_spot_kind, 1);
         EXPECT_EQ(d.light_spot.red, 0);
       }},
      {"bonus_damage=heavy_droid_1,1.5\nview_angle=90.5\nrep_part=25",
       [](CombatDroidType& d) {
         EXPECT_EQ(d.bonus_damage.name, "heavy_droid_1");
         EXPECT_EQ(d.bonus_damage.value, 1.5f);
         EXPECT_EQ(d.view_angle, 90.5f);
         EXPECT_EQ(d.rep_part, 25);
       }},
      {"attach_gun=barrel_1,x\nshift=1,2,3\nend_attach\n"
       "attach_entity=antenna_1\nmoving=spin_1,move,0\nmoving=wobble_1,idle,25\n"
       "move_particle=sparks\nend_com_drd_type\nend_attach\nammo=shell_1",
       [](CombatDroidType& d) {
         // The first part ends at its own end_attach. In the second, end_com_drd_type does not end
         // the droid, moving lines are keyed by their second field, and moving_mode comes from the
         // last one (25).
         std::vector<DroidPartType> parts = Items(d.attach_gun);
         ASSERT_EQ(parts.size(), 2u);
         EXPECT_EQ(parts[0].object_type, "barrel_1");
         EXPECT_EQ(parts[0].mount, "gun");
         EXPECT_EQ(parts[0].shift, (Vec3{1, 2, 3}));
         EXPECT_TRUE(parts[0].moving.Empty());
         EXPECT_EQ(parts[0].moving_mode, 0);
         EXPECT_EQ(parts[1].mount, "");
         EXPECT_EQ(parts[1].moving.Read("move"), "spin_1");
         EXPECT_EQ(parts[1].moving.Read("idle"), "wobble_1");
         EXPECT_EQ(parts[1].moving_mode, 25);
         EXPECT_EQ(parts[1].move_particle, "sparks");
         EXPECT_EQ(d.ammo, "shell_1");  // the droid block goes on after end_attach
       }},
  };
  for (const KeyCase<CombatDroidType>& c : cases) {
    SCOPED_TRACE(c.lines);
    c.check(LoadBlock(c.lines));
  }
}

// Each block starts its gun slots at 0; a fourth gun line of a block is ignored and logged.
TEST_F(CombatDroidTypesTest, GunLinesFillThreeSlotsPerBlock) {
  // The gun line before any block is not taken. The second raider block continues the same record,
  // and its slots restart at 0, so h0 replaces g0 while g1 and g2 remain.
  Load(kDroidsFile,
       "gun=outside,0,0,0\n"
       "com_drd_type=raider\n"
       "gun=g0,1,0,0\n"
       "gun=g1,2,0,0\n"
       "gun=g2,3,0,0\n"
       "gun=g3,4,0,0\n"
       "end_com_drd_type\n"
       "COM_DRD_TYPE=raider\n"
       "gun=h0,5,6,7\n"
       "defence=4\n",  // the file ends inside the block
       LoadCombatDroidTypes);
  CombatDroidType& raider = Get(combat_droid_types.CombatDroidTypes, "raider");
  EXPECT_EQ(raider.gun[0].gun_type, "h0");
  EXPECT_EQ((Vec3{raider.gun[0].x, raider.gun[0].y, raider.gun[0].z}), (Vec3{5, 6, 7}));
  EXPECT_EQ(raider.gun[1].gun_type, "g1");
  EXPECT_EQ(raider.gun[2].gun_type, "g2");
  EXPECT_EQ(raider.defence, 4.0f);
  EXPECT_EQ(
      Errors(),
      (Texts{"! More than 3 gun lines in data of combat droid type 'raider', gun 'g3' ignored "
             "! (data\\combat_droid_types.dat line 6) ",
             "! The file ends inside a block : end_com_drd_type never comes, the block keeps "
             "what it read ! (data\\combat_droid_types.dat line 10) "}));
}

TEST_F(CombatDroidTypesTest, SkillLinesFillRecordsByCode) {
  // Titles lose their tabs ("SniperShot"). A later line with code 1se replaces the first 1se
  // record, text after a second "=" is cut, and a line without "=" becomes a record with an empty
  // code whose title is the whole line. That gives four records: 1se, 1ss, the empty code and 1sx.
  Load(kSkillsFile,
       "; comment\n"
       "Shield Electro=1,1se,shield,25,3,sk_1se.png,x,btn_1se.png\n"
       "\tSniper\tShot=2,1ss,attack,-10.5,2.9,sk_1ss.png\n"
       "Shield=9,1se,anti_shock,5,1,a.png,x,b.png=cut\n"
       "no equals sign\n"
       "Sh!eld=1,1sx,sheild,2O,900,a.png,-,b.png\n",
       LoadCommanderSkills);
  Map<CommanderSkill>& skills = commander_skills.CommanderSkills;
  EXPECT_EQ(skills.Size(), 4);
  CommanderSkill& shield = Get(skills, "1se");
  EXPECT_EQ(shield.title, "Shield");
  EXPECT_EQ(shield.number, 9);
  EXPECT_EQ(shield.kind, "anti_shock");
  EXPECT_EQ(shield.button_icon, "b.png");
  CommanderSkill& shot = Get(skills, "1ss");
  EXPECT_EQ(shot.title, "SniperShot");
  EXPECT_EQ(shot.value, -10.5f);
  // 2.9 is truncated to 2.
  EXPECT_EQ(shot.duration, 2);
  EXPECT_EQ(shot.image_file, "sk_1ss.png");
  // A line with fewer fields leaves button_icon empty.
  EXPECT_EQ(shot.button_icon, "");
  EXPECT_EQ(Get(skills, "").title, "no equals sign");
  // What a garbled line cannot give is said with its line.
  EXPECT_EQ(Errors(),
            (Texts{"! Commander skill line without a code : no equals sign ! (data\\kmndsklls.dat "
                   "line 5) ",
                   "! Commander skill 'Sh!eld' : value '2O' is no number, unknown kind 'sheild' ! "
                   "(data\\kmndsklls.dat line 6) "}));
}

}  // namespace
