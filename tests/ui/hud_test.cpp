// The HUD as a frame draws it with the demo location's pictures: the panels at their documented
// places, clips and transparencies for chosen hero states, what each scene type shows, the
// prompts, the danger icons, the arrows at attackers, the damage overlay and the cross-hairs.
#include "model/hud.h"

#include <functional>
#include <set>

#include "core/colour.h"
#include "model/active_objects.h"
#include "model/arrival.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/hero_actions.h"
#include "model/pick_rays.h"
#include "model/screen_effects.h"
#include "model/screen_messages.h"
#include "model/text_labels.h"
#include "model/town_windows.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "services/screen_messages.h"
#include "ui_fixture.h"
#include "world/active_objects.h"

namespace {

const InterfaceAssetsState& A() { return interface_assets; }
constexpr uint32_t kDigitCyan = PackColour(0, 240, 250);

// What a draw should be: where, how visible, at what display size and from which columns.
struct Expected {
  int x, y, alpha;
  int width = -1;       // display width; -1 = not checked
  int clip_x = -1;      // -1 = not checked
  int clip_width = -1;  // -1 = not checked
};

void ExpectDraw(const SpriteDraw& d, const Expected& e, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(d.x, e.x);
  EXPECT_EQ(d.y, e.y);
  EXPECT_EQ(d.alpha, e.alpha);
  if (e.width >= 0) {
    EXPECT_EQ(d.width, e.width);
  }
  if (e.clip_x >= 0) {
    EXPECT_EQ(d.clip.x, e.clip_x);
  }
  if (e.clip_width >= 0) {
    EXPECT_EQ(d.clip.width, e.clip_width);
  }
}

class HudTest : public UiTest {
 protected:
  // An entity with nothing else to it, at a world position.
  static void PlaceEntity(int64_t entity, float x, float y, float z) {
    CreateCube(1, 1);
    CreateEntity2(entity, MeshID(1), 0, x, y, z);
  }
};

// On a 1024 x 768 window the life panel stands at (34.816, 34.56) and the gun panel at
// (742.4, 679.68); positions are rounded when drawn.
TEST_F(HudTest, TheLifeAndGunPanelsFollowTheHero) {
  struct Case {
    const char* name;
    float life, heat;
    int64_t ammo;
    int64_t fullscreen;
    Expected bar, heart, heat_bar, heat_symbol;
    std::vector<int> ammo_x;  // x of each digit, at y 681
    std::string ammo_digits;
  } cases[] = {
      // Life 100 of 150: 66.7 % gives a bar of 109 pixels; the heart rests at 200 and 40 pixels.
      {.name = "life 100",
       .life = 100,
       .heat = 0,
       .ammo = -1,
       .fullscreen = 0,
       .bar = {.x = 93, .y = 58, .alpha = 200, .width = 164, .clip_x = 0, .clip_width = 109},
       .heart = {.x = 48, .y = 38, .alpha = 200, .width = 40},
       .heat_bar = {},
       .heat_symbol = {.x = 936, .y = 683, .alpha = 200, .width = 40},
       .ammo_x = {787, 794, 801},
       .ammo_digits = "999"},
      // Life 15: 10 % is 16 pixels, below 20 % the heart pulses: +4 and from 40.4 down to 30.
      {.name = "life 15",
       .life = 15,
       .heat = 0,
       .ammo = 12,
       .fullscreen = 0,
       .bar = {.x = 93, .y = 58, .alpha = 200, .width = 164, .clip_x = 0, .clip_width = 16},
       .heart = {.x = 53, .y = 43, .alpha = 204, .width = 30},
       .heat_bar = {},
       .heat_symbol = {.x = 936, .y = 683, .alpha = 200, .width = 40},
       .ammo_x = {787, 794},
       .ammo_digits = "12"},
      // Heat 85: the bar's right 139 columns grow leftwards from 179; the symbol pulses.
      {.name = "heat 85",
       .life = 150,
       .heat = 85,
       .ammo = -1,
       .fullscreen = 0,
       .bar = {.x = 93, .y = 58, .alpha = 200, .width = 164, .clip_x = 0, .clip_width = 164},
       .heart = {.x = 48, .y = 38, .alpha = 200, .width = 40},
       .heat_bar =
           {.x = 782, .y = 703, .alpha = 200, .width = 164, .clip_x = 25, .clip_width = 139},
       .heat_symbol = {.x = 941, .y = 688, .alpha = 204, .width = 30},
       .ammo_x = {787, 794, 801},
       .ammo_digits = "999"},
      // Full screen moves the gun panel to 75 %.
      {.name = "full screen",
       .life = 150,
       .heat = 85,
       .ammo = -1,
       .fullscreen = 1,
       .bar = {.x = 93, .y = 58, .alpha = 200, .width = 164, .clip_x = 0, .clip_width = 164},
       .heart = {.x = 48, .y = 38, .alpha = 200, .width = 40},
       .heat_bar =
           {.x = 808, .y = 703, .alpha = 200, .width = 164, .clip_x = 25, .clip_width = 139},
       .heat_symbol = {.x = 967, .y = 688, .alpha = 204, .width = 30},
       .ammo_x = {813, 820, 827},
       .ammo_digits = "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDemo("dungeon.scn");
    settings.fullscreen_mode = c.fullscreen;
    Frame();  // the pulses come to rest at 200 and 40 (they start from 0)
    Hero().life = c.life;
    Hero().weapons[0].heat = c.heat;
    hero_values.HeroWeapons[1].ammo_count = c.ammo;
    Frame();

    ASSERT_EQ(DrawsOf(A().sprite_int_life_bar).size(), 1u);
    ExpectDraw(DrawsOf(A().sprite_int_life_bar)[0], c.bar, "life bar");
    ExpectDraw(DrawsOf(A().sprite_int_life_heart)[0], c.heart, "heart");
    if (c.heat_bar.alpha > 0) {
      ASSERT_EQ(DrawsOf(A().sprite_int_gun_temp_bar).size(), 1u);
      ExpectDraw(DrawsOf(A().sprite_int_gun_temp_bar)[0], c.heat_bar, "heat bar");
    } else {
      EXPECT_FALSE(Drawn(A().sprite_int_gun_temp_bar)) << "no heat, no bar";
    }
    ExpectDraw(DrawsOf(A().sprite_int_gun_temp_sym)[0], c.heat_symbol, "heat symbol");

    // Unlimited ammunition (-1) shows 999, in the HUD's cyan, transparency 220.
    std::vector<std::pair<int, char>> digits;
    for (const auto& [x, d] : DigitsAt(681))
      if (x >= c.ammo_x.front() && x <= c.ammo_x.back()) digits.emplace_back(x, d);
    std::string shown;
    std::vector<int> xs;
    for (const auto& [x, d] : digits) shown += d, xs.push_back(x);
    EXPECT_EQ(shown, c.ammo_digits);
    EXPECT_EQ(xs, c.ammo_x);
    const int64_t nine = glyph_text.DigitSprites.Read("9");
    for (const SpriteDraw& d : DrawsOf(nine)) {
      if (d.y != 681) continue;
      EXPECT_EQ(d.colour, kDigitCyan);
      EXPECT_EQ(d.alpha, 220);
    }
  }
}

TEST_F(HudTest, TheHeartIgnoresTheBonusAndAMissingTypeShowsAnEmptyBar) {
  // Town: life 15 of 100 with a max_health bonus of 50: the bar shows 10 % (16.4 pixels) but the
  // heart pulses, since 15 is below 20 % of the type's own maximum.
  LoadDemo("town.scn");
  Frame();
  Hero().life = 15;
  enhancements.EnhancementLevels.FindOrAdd("max_health") = {1, 50.0f};
  Frame();
  EXPECT_EQ(DrawsOf(A().sprite_int_life_bar)[0].clip.width, 16);
  EXPECT_EQ(DrawsOf(A().sprite_int_life_heart)[0].alpha, 204);

  // A hero whose type is missing has maxima of 0: no bar, no pulse, no division by zero.
  Hero().actor_type = "no such type";
  enhancements.EnhancementLevels.Clear();
  Hero().energy = 50;
  Frame();
  EXPECT_FALSE(Drawn(A().sprite_int_life_bar));
  EXPECT_EQ(DrawsOf(A().sprite_int_life_heart)[0].alpha, 200);
  const std::vector<SpriteDraw> energy = DrawsOf(A().sprite_int_energy_middle);
  ASSERT_EQ(energy.size(), 1u);
  EXPECT_EQ(energy[0].clip.height, 1) << "an empty column";
}

TEST_F(HudTest, EachSceneTypeShowsItsOwnPanels) {
  using Getter = std::function<int64_t()>;
  const std::vector<std::pair<const char*, Getter>> panels = {
      {"corners", [] { return A().sprite_int_frame; }},
      {"life", [] { return A().sprite_int_life_base; }},
      {"gun", [] { return A().sprite_int_gun_temp_base; }},
      {"compass", [] { return A().sprite_int_compas_base; }},
      {"lamp", [] { return A().sprite_int_light_base; }},
      {"energy", [] { return A().sprite_int_energy_base; }},
      {"artefacts", [] { return A().sprite_int_artefact_base; }},
      {"repair kits", [] { return A().sprite_int_item_repair_1; }},
      {"medkits", [] { return A().sprite_int_item_heal_1; }},
      {"jeep menu", [] { return A().sprite_town_inter_jeep_menu; }},
      {"town cross-hair", [] { return A().sprite_cross_hair_town_1; }},
  };
  struct Case {
    const char* scene;
    bool hud_visible;
    std::set<std::string> shown;
  } cases[] = {
      {"dungeon.scn",
       true,
       {"corners", "life", "gun", "compass", "lamp", "energy", "artefacts", "repair kits"}},
      {"town.scn",
       true,
       {"life", "gun", "compass", "lamp", "energy", "medkits", "jeep menu", "town cross-hair"}},
      {"race.scn", true, {"life", "compass", "lamp"}},
      {"battle_small.scn", true, {}},
      {"dungeon.scn", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.hud_visible ? "" : ", HUD hidden"));
    LoadDemo(c.scene);
    hud.hud_visible = c.hud_visible ? 1 : 0;
    Frame();
    for (const auto& [name, sprite] : panels)
      EXPECT_EQ(Drawn(sprite()), c.shown.count(name) == 1) << name;
    // The hero's gun has no icon yet (0): sprite 0, the menu logo, is not drawn in its place.
    EXPECT_FALSE(Drawn(kMenuLogoSprite));
  }
}

TEST_F(HudTest, AHiddenHudStillShowsMessagesArrowsAndTheDamageOverlay) {
  LoadDemo("dungeon.scn");
  hud.hud_visible = 0;
  AddScreenMessage("Hello", "", -1, -1);
  PlaceEntity(700, 0, 0, -100);
  Turret& turret = turrets.Turrets.FindOrAdd("gun 1");
  turret.base_entity = 700, turret.life = 5, turret.z = -100;
  actors.Aggressors.FindOrAdd("gun 1") = {700, "turret", 100};
  actors.underwater_alpha = 10;
  Frame();
  EXPECT_TRUE(Drawn(text_labels.text_label_sprite));
  EXPECT_TRUE(Drawn(A().sprite_int_targ_arrow));
  EXPECT_TRUE(Drawn(A().sprite_stat_noise_2)) << "the noise steps on in the first frame";
  EXPECT_FALSE(Drawn(A().sprite_int_life_base));

  // During a teleport flash neither messages nor the overlay show, and neither counts down.
  arrival.teleport_state = kTeleportUnderWay;
  const int64_t frames = screen_messages.ScreenMessages.First()->frames_left;
  Frame();
  EXPECT_FALSE(Drawn(text_labels.text_label_sprite));
  EXPECT_EQ(screen_messages.ScreenMessages.First()->frames_left, frames);
  EXPECT_EQ(actors.underwater_alpha, 9);
}

TEST_F(HudTest, ArrowsPointAtLivingAttackersWithinRangeAndStayOnTheScreen) {
  // The hero at the origin looks toward -z (heading 0); show_aggress_obj_dist is 500.
  struct Case {
    const char* name;
    float z;
    float life;
    bool drawn;
    int x = 0, y = 0;  // where a drawn arrow stands
  } cases[] = {
      // r = 100 / 5 = 20 % of the width: 205 pixels above the centre.
      {.name = "near, ahead", .z = -100, .life = 5, .drawn = true, .x = 512, .y = 179},
      // 98 % of the width above the centre: held at the top edge (the degree factor 0.01745
      // leaves 360 degrees a pixel off the vertical at this radius).
      {.name = "far, ahead", .z = -490, .life = 5, .drawn = true, .x = 511, .y = 0},
      {.name = "out of range", .z = -500, .life = 5, .drawn = false},
      {.name = "destroyed", .z = -100, .life = 0, .drawn = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDemo("dungeon.scn");
    PlaceEntity(700, 0, 0, c.z);
    Turret& turret = turrets.Turrets.FindOrAdd("gun 1");
    turret.base_entity = 700, turret.life = c.life, turret.z = c.z;
    actors.Aggressors.FindOrAdd("gun 1") = {700, "turret", 100};
    Frame();
    const std::vector<SpriteDraw> arrows = DrawsOf(A().sprite_int_targ_arrow);
    ASSERT_EQ(arrows.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    ExpectDraw(arrows[0], {.x = c.x, .y = c.y, .alpha = 150}, "arrow");
    EXPECT_FLOAT_EQ(arrows[0].angle, 360.0f);
  }
}

TEST_F(HudTest, DangerIconsStandInARowAndFadeOverTheirLastFrames) {
  LoadDemo("dungeon.scn");
  actors.DangerIcons.Append() = {A().sprite_danger_ico_fire, 50, 200.0f};
  actors.DangerIcons.Append() = {A().sprite_danger_ico_water, 3, 200.0f};
  std::vector<int> fire_alpha;
  for (int frame = 1; frame <= 50; ++frame) {
    Frame();
    const std::vector<SpriteDraw> fire = DrawsOf(A().sprite_danger_ico_fire);
    if (!fire.empty()) fire_alpha.push_back(fire[0].alpha);
    if (frame == 1) {
      // 5 % and 12 % of the screen, 50 pixels apart.
      ExpectDraw(fire[0], {.x = 51, .y = 92, .alpha = 200}, "first icon");
      // With 2 frames left it already fades.
      ExpectDraw(DrawsOf(A().sprite_danger_ico_water)[0], {.x = 101, .y = 92, .alpha = 190},
                 "second icon");
    }
  }
  // 49 frames; from the frame in which 14 are left it fades by 10 a frame.
  ASSERT_EQ(fire_alpha.size(), 49u);
  EXPECT_EQ(fire_alpha[34], 200);
  EXPECT_EQ(fire_alpha[35], 190);
  EXPECT_EQ(fire_alpha[48], 60);
  EXPECT_TRUE(actors.DangerIcons.Empty());
}

TEST_F(HudTest, ThePromptsShowWhatTheHeroCanActivateOrCarry) {
  LoadDemo("town.scn");
  ObjectType& crate = object_types.ObjectTypes.FindOrAdd("crate_1");
  crate.inventory_name = "Crate";
  crate.pick_distance = 30;
  // The target comes from the trigger pass: an object switched by the hero, under the cross-hair
  // and within reach.
  ActType& use = act_types.ActTypes.FindOrAdd("use_it");
  use.life = 100;
  use.turn_onoff_by = "hero_act";
  use.turn_on_act = "use";
  PlaceEntity(77, 0, 0, 20);
  RegisterActiveObject("crate_on_the_square", 77, "use_it", "crate_1", 0, 0, 2);
  pick_rays.pick_entity = 77;
  pick_rays.picked_object_type = "crate_1";
  pick_rays.pick_ray_countdown = 100;  // the pick rays keep the values above
  Frame();
  // The base at (512 - 20, 384 - 24); the title centred 56 pixels below the icon's top.
  ExpectDraw(DrawsOf(A().sprite_int_ico_act_base_1)[0], {.x = 492, .y = 360, .alpha = 180},
             "icon base");
  ExpectDraw(DrawsOf(A().sprite_int_ico_act_1)[0], {.x = 492, .y = 360, .alpha = 250},
             "spinning icon");
  EXPECT_FLOAT_EQ(DrawsOf(A().sprite_int_ico_act_1)[0].angle, 1.0f);
  EXPECT_EQ(TextAt(416), "crate");
  EXPECT_FALSE(Drawn(A().sprite_cross_hair_town_1)) << "a target hides the town cross-hair";

  // A townsperson: the talk icon instead, without text.
  use.turn_on_act = "start_dialog";
  Frame();
  EXPECT_EQ(DrawsOf(A().sprite_int_ico_act_3)[0].alpha, 4);
  EXPECT_EQ(TextAt(416), "");

  // The catcher's prompt sits 110 pixels lower while an activation prompt shows; an open town
  // window hides the activation prompt but not the carry prompt.
  pick_rays.catch_target_valid = 1;
  town_windows.current_window = "inventory";
  Frame();
  EXPECT_FALSE(Drawn(A().sprite_int_ico_act_3));
  ExpectDraw(DrawsOf(A().sprite_int_ico_act_base_1)[0], {.x = 492, .y = 470, .alpha = 180},
             "carry base");
  EXPECT_FLOAT_EQ(DrawsOf(A().sprite_int_ico_act_2_2)[0].angle, 360.0f) << "0 - 1 wraps";
}

TEST_F(HudTest, TheAimedAtCrosshairSwingsBetween60And80AndReadsTheRange) {
  LoadDemo("dungeon.scn");
  GunType& gun = weapon_types.GunTypes.FindOrAdd("test gun");
  gun.max_dist = 1000;
  gun.accuracy = 10;
  Hero().weapons[0].gun = "test gun";
  PlaceEntity(700, 0, 0, -250);
  pick_rays.aimed_turret_entity = 700;
  pick_rays.aimed_turret_timer = 1000;
  pick_rays.pick_ray_countdown = 1000;
  hud.crosshair_timer = 1000;
  std::vector<int> alphas;
  for (int frame = 0; frame < 45; ++frame) {
    Frame();
    const std::vector<SpriteDraw> cross = DrawsOf(A().crosshair_sprite);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(cross[0].colour, PackColour(255, 0, 0));
    alphas.push_back(cross[0].alpha);
  }
  // From 60: up to 80, back down to 60 and up again, never outside.
  EXPECT_EQ(alphas[0], 61);
  EXPECT_EQ(alphas[19], 80);
  EXPECT_EQ(alphas[20], 80);
  EXPECT_EQ(alphas[40], 60);
  for (int alpha : alphas) EXPECT_TRUE(alpha >= 60 && alpha <= 80) << alpha;

  // 250 of 1000: 75 % to the left of the cross-hair, the distance to the right (y 384 + 8).
  const int half = static_cast<int>(A().crosshair_half_width);
  EXPECT_EQ(TextAt(392, 512 - half - 12, 511), "75");
  EXPECT_EQ(TextAt(392, 512 + half - 12), "250.00");
  // A gun without spread gives 0 % (not 0 / 0); beyond the range neither number shows.
  gun.accuracy = 0;
  Frame();
  EXPECT_EQ(TextAt(392, 512 - half - 12, 511), "0");
  gun.max_dist = 200;
  Frame();
  EXPECT_EQ(TextAt(392), "");
  // Not aimed at: the cross-hair rests at 60 in blue.
  pick_rays.aimed_turret_entity = 0;
  pick_rays.aimed_turret_timer = 0;
  Frame();
  EXPECT_EQ(DrawsOf(A().crosshair_sprite)[0].alpha, 60);
  EXPECT_EQ(DrawsOf(A().crosshair_sprite)[0].colour, PackColour(16, 174, 243));
}

TEST_F(HudTest, TheDamageOverlayShowsWaterOrChangingNoise) {
  LoadDemo("dungeon.scn");
  actors.underwater_alpha = 50;
  actors.hero_in_substance = "water";
  Frame();
  ExpectDraw(DrawsOf(A().sprite_poison_noise_1)[0], {.x = 0, .y = 0, .alpha = 98, .width = 1024},
             "water, 49 x 2");
  actors.hero_in_substance.clear();
  std::vector<int64_t> shown;
  const int64_t noise[] = {A().sprite_stat_noise_1, A().sprite_stat_noise_2,
                           A().sprite_stat_noise_3};
  for (int frame = 0; frame < 7; ++frame) {
    Frame();
    for (int i = 0; i < 3; ++i)
      if (Drawn(noise[i])) shown.push_back(i + 1);
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{2, 2, 2, 3, 3, 3, 1}));
}

}  // namespace
