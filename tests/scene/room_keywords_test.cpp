// room_set lines: each makes or takes its room, makes it current, resets its env_shadow and
// applies one setting.
#include "scene/room_keywords.h"

#include "core/colour.h"
#include "core/vec3.h"
#include "model/rooms.h"
#include "scene_fixture.h"

namespace {

using RoomKeywordsTest = SceneTest;

TEST_F(RoomKeywordsTest, EachSettingFillsItsFields) {
  LoadScene(
      "room_set=inn:entity_show_radius,400.7\n"
      "room_set=inn:music_ambient,mute\n"
      "room_set=inn:ambient_sound,fire_hiss\n"
      "room_set=inn:shadows,TextureAdditive,900,10,20,30,512\n"
      "room_set=inn:position_in,1,2,3,9,9,9\n"
      "room_set=inn:position_out,4,5,6,9,9,9\n"
      "room_set=inn:light_direct,7,8,9,255,200,100,1,2,3,1\n"
      "room_set=inn:fog,1,2,3,0.1,10,20\n"
      "room_set=cellar:something_else,1\n");
  const Room& inn = *rooms.Rooms.Find("inn");
  EXPECT_EQ(inn.entity_show_radius, 400.0f);
  EXPECT_EQ(inn.music_ambient, "mute");
  EXPECT_EQ(inn.ambient_sound, "fire_hiss");
  EXPECT_EQ(inn.shadow_mode, 3);
  EXPECT_EQ(inn.shadow_range, 900);
  EXPECT_EQ(inn.shadow_colour, PackColour(10, 20, 30));
  EXPECT_EQ(inn.shadow_tex_size, 512);
  EXPECT_EQ(inn.position_in, (Vec3{1, 2, 3}));
  EXPECT_EQ(inn.position_out, (Vec3{4, 5, 6}));
  EXPECT_EQ(inn.light_position, (Vec3{7, 8, 9}));
  EXPECT_EQ(inn.light_colour, static_cast<float>(PackColour(255, 200, 100)));
  EXPECT_EQ(inn.light_look_at, (Vec3{1, 2, 3}));
  EXPECT_EQ(inn.light_shadows_off, 1);
  // An unknown setting still makes the room, which becomes the current one.
  EXPECT_NE(rooms.Rooms.Find("cellar"), nullptr);
  EXPECT_EQ(rooms.current_room, "cellar");
}

TEST_F(RoomKeywordsTest, AnUnknownShadowWordKeepsTheModeAndEveryLineResetsEnvShadow) {
  LoadScene("room_set=inn:shadows,additive,1,0,0,0,1\n");
  Room& inn = *rooms.Rooms.Find("inn");
  inn.env_shadow = 2;
  SetSceneRoom("inn:shadows,sideways,5,0,0,0,1");
  EXPECT_EQ(inn.shadow_mode, 2);
  EXPECT_EQ(inn.shadow_range, 5);
  EXPECT_EQ(inn.env_shadow, 0);
  // Rooms outlive the scene: a room named again keeps what its new lines do not set.
  LoadScene("room_set=inn:music_ambient,harp\n", "next.scn");
  EXPECT_EQ(rooms.Rooms.Find("inn")->shadow_range, 5);
  EXPECT_EQ(rooms.Rooms.Find("inn")->music_ambient, "harp");
}

}  // namespace
