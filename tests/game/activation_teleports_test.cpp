// Teleports of the activation key: into a room and out of it with the room's music and ambient
// sound, a room the scene does not have, and the scene a portal may lead to.
#include "game/activation_teleports.h"

#include <string>

#include "activation_fixture.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"

namespace {

class ActivationTeleportsTest : public ActivationTest {
 protected:
  static ActiveObject& Door(const std::string& name, const std::string& command,
                            const std::string& data) {
    Act(name + "_act").turn_on_act = command;
    ActiveObject& door = Put(name, name + "_act", 0, 0, 0);
    door.string_data = data;
    return door;
  }
  // Music or ambient sound as the scene start leaves it: loaded, playing and named.
  void Playing(const std::string& name, std::string& playing) {
    Sound(name);
    FetchSound(name, 0);
    PlayNamedMusic(name, 1);
    playing = name;
  }
};

// A "mute" room silences the music and the ambient sound and forgets them, so that on leaving the
// outdoor ones differ from what plays and start again.
TEST_F(ActivationTeleportsTest, LeavingAMuteRoomStartsTheOutdoorSoundsAgain) {
  Room& outdoors = rooms.Rooms.FindOrAdd(kMainRoom);
  outdoors.music_ambient = "outdoor_theme";
  outdoors.ambient_sound = "wind";
  outdoors.entity_show_radius = 300;
  Room& cellar = rooms.Rooms.FindOrAdd("cellar");
  cellar.music_ambient = "mute";
  cellar.ambient_sound = "mute";
  cellar.position_in = {1, 2, 3};
  cellar.position_out = {4, 5, 6};
  SceneSettings& s = scene_settings;
  Playing("outdoor_theme", s.music_name);
  Playing("wind", s.ambient_sound_name);
  Door("door", "teleport_in_room", "cellar");
  Door("exit", "teleport_out_room", "cellar");

  Use("door");
  EXPECT_EQ(arrival.teleport_state, kTeleportUnderWay);
  EXPECT_EQ(rooms.hero_outdoors, 0);
  EXPECT_EQ(s.music_name, "");
  EXPECT_EQ(s.ambient_sound_name, "");
  EXPECT_EQ(TimesPlaying("outdoor_theme"), 0);
  EXPECT_EQ(TimesPlaying("wind"), 0);

  arrival.teleport_state = kTeleportNone;
  Use("exit");
  EXPECT_EQ(rooms.hero_outdoors, 1);
  EXPECT_EQ(s.music_name, "outdoor_theme");
  EXPECT_EQ(s.ambient_sound_name, "wind");
  EXPECT_EQ(TimesPlaying("outdoor_theme"), 1);
  EXPECT_EQ(TimesPlaying("wind"), 1);
  EXPECT_EQ(engine_config.entity_show_radius, 300);
}

TEST_F(ActivationTeleportsTest, ARoomTheSceneDoesNotHaveIsRefused) {
  for (const char* command : {"teleport_in_room", "teleport_out_room"}) {
    SCOPED_TRACE(command);
    Fresh();
    rooms.Rooms.FindOrAdd(kMainRoom);
    Door("door", command, "attic");
    Use("door");
    EXPECT_TRUE(Logged("! Teleport : no room attic for door !"));
    EXPECT_EQ(arrival.teleport_state, kTeleportNone);
    EXPECT_EQ(rooms.hero_outdoors, 1);
    EXPECT_EQ(rooms.Rooms.Find("attic"), nullptr) << "no empty room added";
  }
}

// A portal leads only to a file of the scene folder that is there: a misspelt scene would end the
// program on arrival.
TEST_F(ActivationTeleportsTest, APortalLeadsOnlyToAFileOfTheSceneFolderThatIsThere) {
  struct Case {
    const char* name;
    const char* logged;  // nullptr: the hero leaves
  } cases[] = {{"dungeon", nullptr},
               {"dungen", "! Teleport : no scene dungen.scn for portal !"},
               {"../dungeon", "! Teleport : scene ../dungeon.scn is no file name"},
               {"maps\\dungeon", "! Teleport : scene maps\\dungeon.scn is no file name"},
               {"maps/dungeon", "! Teleport : scene maps/dungeon.scn is no file name"},
               {"..", "! Teleport : scene ...scn is no file name"},
               {"", "! Teleport : scene .scn is no file name"},
               {"c:\\dungeon", "! Teleport : scene c:\\dungeon.scn is no file name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteFile("data/scene/dungeon.scn", "scene_type=dungeon\n");
    world_values.scene_name = "town.scn";
    Door("portal", "teleport_to_scene", c.name);
    Use("portal");
    const bool leaves = c.logged == nullptr;
    EXPECT_EQ(world_values.scene_name, leaves ? "dungeon.scn" : "town.scn");
    EXPECT_EQ(arrival.teleport_state, leaves ? kTeleportUnderWay : kTeleportNone);
    EXPECT_EQ(arrival.arrival_kind, leaves ? kArrivalIntoScene : kArrivalNone);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
  }
}

}  // namespace
