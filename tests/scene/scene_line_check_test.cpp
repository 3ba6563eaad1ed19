// Broken scene lines of the settings, light, environment, object-group, effect and sound keywords
// are logged with their reason and build nothing; nothing crashes or hangs.
#include "scene/scene_line_check.h"

#include "core/log.h"
#include "model/defs/fog_group_types.h"
#include "model/defs/special_effect_types.h"
#include "model/effect_areas.h"
#include "model/environment.h"
#include "model/fog_groups.h"
#include "model/particles.h"
#include "model/scene_settings.h"
#include "model/sound_sources.h"
#include "model/water_planes.h"
#include "scene_fixture.h"

namespace {

class SceneLineCheckTest : public SceneTest {
 protected:
  // The number of engine objects of every kind but the scene's reserved light.
  static size_t EngineObjects() {
    const kengine::EngineModel& m = Model();
    return m.entities.size() + m.meshes.size() + m.materials.size() + m.textures.size() +
           m.lights.size() + m.cameras.size() + m.nodes.size() + m.billboard_groups.size() +
           m.emitters.size() + m.effects.size();
  }
};

TEST_F(SceneLineCheckTest, NumbersAreWhatTheReadersTakeForNumbers) {
  for (const char* text : {"0", "-12", "+3.5", " 7 ", ".5", "$1F", "%101", "4."})
    EXPECT_TRUE(IsNumberText(text)) << text;
  for (const char* text : {"", " ", "abc", "1x", "1e2", "$", "-", "1.2.3", "%12", "1 2"})
    EXPECT_FALSE(IsNumberText(text)) << text;
}

TEST_F(SceneLineCheckTest, BrokenLinesAreLoggedAndSkipped) {
  Model().particle_scripts.insert("Spark");
  fog_group_types.FogGroupTypes.FindOrAdd("mist").texture = "grass.png";
  special_effect_types.WaterPlaneTypes.FindOrAdd("flat") = {{0, 0}, {0, 0}, 0, 0, 0, {0, 0, 0}, 0};
  special_effect_types.WaterPlaneTypes.FindOrAdd("huge") = {{1000, 1000}, {0, 0}, 0, 0, 0,
                                                            {0, 0, 0},    0};
  const char* lines[] = {
      "light_point=1,2,3,255,0\n",                            // missing colour field
      "light_point=1,two,3,255,0,0\n",                        // text in a number field
      "light_spot=1,2,3,4,5\n",                               // too few fields
      "light_directional=a,b,c,1,1,1\n",                      // no numbers
      "din_light=no_such_light,1,2,3\n",                      // unknown light type
      "din_light=\n",                                         // nothing at all
      "ambient_color=10,20\n",                                // a channel missing
      "fog=1,2,x,0.1,1,2\n",                                  // text in a colour
      "set_time=noon\n",                                      // no hour
      "env_fog=1,2,3\n",                                      // no minimum colour
      "env_back_color=1,2,3,4,5\n",                           // a channel missing
      "env_shadow=\n",                                        // no mode
      "env_weather=50,sun\n",                                 // no ":" and no names
      "env_weather=50,sun:\n",                                // an empty list
      "env_weather=50,sun:hail\n",                            // an unknown weather
      "env_sun=moon\n",                                       // no sun type
      "env_sun=moon,no_such_sun\n",                           // an unknown sun type
      "world_shadows=\n",                                     // no mode
      "hero_position=1,2\n",                                  // no z
      "camera_scene_limit_x=5\n",                             // no maximum
      "entity_resize_rate=big\n",                             // text for a number
      "start_message=hello|there|1,2|300\n",                  // a colour channel missing
      "object_group=no_such_group,0,0,0,0,0,0,1,1,1,0\n",     // unknown group
      "object_group=pile,0,0\n",                              // too few fields
      "create_mirror=100,100,0,0,0\n",                        // too few fields
      "create_mirror=0,100,0,0,0,0,0,0,1,1,0,0,1\n",          // a texture of no width
      "create_mirror=99999,99999,0,0,0,0,0,0,1,1,0,0,1\n",    // a texture far too large
      "particle_emitter=Spark,1,2\n",                         // no z
      "particle_emitter=Nothing,1,2,3\n",                     // unknown particle script
      "particle_effect=Spark,1,2,3\n",                        // no period
      "particle_effect=Nothing,1,2,3,10\n",                   // unknown particle script
      "effect_area=1,2,3,4,5,6,7,8\n",                        // no particle list
      "effect_area=1,2,3,4,5,6,7,8,Spark;Nothing\n",          // an unknown particle script
      "billboard_plane=box.png,1,1,0,0\n",                    // no z
      "sfx_bilboard=sign,no_such_billboard,0,0,0\n",          // unknown billboard type
      "water_plane=flat,0,0,0,box.png,1,1,0,0,0\n",           // a wave grid of size 0
      "water_plane=huge,0,0,0,box.png,1,1,0,0,0\n",           // more vertices than 16 bits reach
      "water_plane=no_such_water,0,0,0,box.png,1,1,0,0,0\n",  // unknown water type
      "water_plane=flat,0,0\n",                               // too few fields
      "fog_group=mist,1,2\n",                                 // no z
      "fog_group=no_such_fog,1,2,3\n",                        // unknown fog type
      "fog_group_area=mist,-5,0,0,0,10,10,10\n",              // a negative count
      "fog_group_area=mist,3,0,0\n",                          // too few fields
      "music_ambient=\n",                                     // no name
      "sound_amb=hum,1,2,3\n",                                // no hearing distance
  };
  LoadScene("ambient_color=1,1,1\n");
  const size_t empty_scene = EngineObjects();
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    LoadScene(line);
    EXPECT_EQ(log_state.log_error_count, 1);
    EXPECT_EQ(EngineObjects(), empty_scene);
    EXPECT_TRUE(particles.ParticleEffects.Empty() && particles.ParticleSources.Empty());
    EXPECT_TRUE(effect_areas.EffectAreas.Empty() && fog_groups.FogGroups.Empty());
    EXPECT_TRUE(water_planes.WaterPlanes.Empty() && sound_sources.SoundSources.Empty());
    EXPECT_EQ(environment.weather_state.name, "");
    EXPECT_EQ(scene_settings.fog_on + scene_settings.sky_color_on, 0);
  }
  EXPECT_EQ(scene_settings.entity_resize_rate, 1.0f);
}

}  // namespace
