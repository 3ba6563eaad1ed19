// Scene lines whose place, turn or size lies beyond the float range, written out in digits as the
// number reader takes them: every line that places something is refused with its line and the
// value, before anything reaches the physics; the scene plays on and is torn down whole (the
// sanitizer build runs this too).
#include <string>
#include <vector>

#include "scene_play_fixture.h"

namespace {

// Each line places something with N in a place, turn or size.
const char* const kLines[] = {
    "hero_position=N,0.9,0,0,0,0",
    "hero_position=0,0.9,0,N,0,0",
    "object=crate,N,0,0,0,0,0,1,1,1,1",
    "object=crate,0,0,0,0,N,0,1,1,1,1",
    "object=crate,0,0,0,0,0,0,1,N,1,1",
    "entity_resize_rate=N",
    "object_group=crate_stack,N,0,2,0,30,0,1,1,1,1",
    "object_group=crate_stack,18,0,2,0,N,0,1,1,1,1",
    "object_group=crate_stack,18,0,2,0,30,0,1,N,1,1",
    "actor=far_guard,guard_droid,vault_guards,N,0.8,-14",
    "actor_path=hall_guard:-4,0.8,-14;4,N,-14",
    "turret=far_gun,laser_turret,vault_guards,0,N,0",
    "add_npc=Elder Ruun,N,0,22,0,200,0",
    "add_npc=Elder Ruun,3,0,22,0,N,0",
    "din_light=torch_fire,N,1.5,-18",
    "light_point=0,N,3,255,0,0,50,0.5,1",
    "light_directional=100,300,200,150,145,135,0,N,0,1",
    "light_spot=0,4,-20,255,60,40,300,0.5,20,40,0,N,0,1",
    "create_mirror=256,128,1,2,3,0,N,0,40,20,1,2,-10",
    "particle_emitter=sparks,N,1.5,-16",
    "particle_effect=smoke_small,20,N,-18,120,none",
    "effect_area=-16,0.5,16,2,N,2,60,40,sparks",
    "billboard_plane=crate.png,N,20,1,2,3,alpha",
    "sfx_bilboard=far_sign,neon_sign,0,N,-17.6",
    "water_plane=fountain_water,-8,0.42,14,water.png,2,N,200,0.02,0.01",
    "fog_group=ground_smoke,0,N,-150",
    "fog_group_area=ground_smoke,4,0,8,0,180,N,180",
    "sound_amb=fire_hiss,N,1.6,-3,25,1,",
    "room_set=far_room:position_in,0,N,-20,0,0,0",
    "room_set=far_room:light_direct,3,10,-15,255,220,180,0,N,-22,1",
    "attach_object=west_door:east_gate,1,N,3",
    "add_obj_point=vault_lift:0,N,0",
    "link_particle_to_act_object=vault_supply_crate:crate_glint,0,N,0",
    "link_spot_to_act_object=vault_switch:vault_lift,0,N,0",
};

class WorldLimitTest : public ScenePlayTest {};

TEST_F(WorldLimitTest, EveryLineThatPlacesBeyondTheWorldIsRefusedWithItsValue) {
  const std::string dungeon = dir_.Read("data/scene/dungeon.scn");
  const int64_t first = std::count(dungeon.begin(), dungeon.end(), '\n') + 1;
  // 1e39 is beyond a float; 3e38 is not, but is once scaled; 5e37 is infinite once scaled.
  for (const std::string& n :
       {"1" + std::string(39, '0'), "3" + std::string(38, '0'), "-5" + std::string(37, '0')}) {
    SCOPED_TRACE(n.substr(0, 2));
    std::string scene = dungeon;
    std::vector<std::string> lines;
    for (std::string line : kLines) {
      line.replace(line.find('N'), 1, n);
      lines.push_back(line);
      scene += line + "\n";
    }
    WriteFile("data/scene/far.scn", scene);
    StartScene("far.scn");
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string head = "! Scene line skipped : " + lines[i] + " (";
      const std::string tail = ") ! (string num " + std::to_string(first + i) + ") ";
      bool said = false;
      for (const std::string& logged : LogLines())
        said = said || (logged.starts_with(head) && logged.ends_with(tail) &&
                        logged.find(" " + n + " ") != std::string::npos);
      EXPECT_TRUE(said) << lines[i];
    }
    EXPECT_TRUE(LoggedLine("Error count : " + std::to_string(lines.size())));
    Passes(30);
    EXPECT_TRUE(Hero().life > 0.0f);
  }
}

}  // namespace
