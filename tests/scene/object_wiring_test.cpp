// The scene lines that wire active objects: attachments, links, states, data, points, check
// lists, containers and the emitters and spot lights that follow an object.
#include "scene/object_wiring.h"

#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/act_types.h"
#include "model/defs/movement_defs.h"
#include "model/defs/sound_light_defs.h"
#include "scene/particles.h"
#include "scene_fixture.h"

namespace {

class ObjectWiringTest : public SceneTest {
 protected:
  // The levers become switches and the platform becomes a lift, whose turn-on action moves it
  // along "up". Kit and ore get inventory names so that the container lines can use them.
  void SetUp() override {
    SceneTest::SetUp();
    act_types.ActTypes.FindOrAdd("switch").life = 100;
    act_types.ActTypes.FindOrAdd("lift").life = 100;
    act_types.ActTypes.FindOrAdd("lift").turn_on_act = "move,up";
    movement_defs.MovementDefs.FindOrAdd("up") = {"move_fix", {0, 1, 0}, 0.5f, 0.0f};
    Type("lever").action_type = "switch";
    Type("platform").action_type = "lift";
    Type("kit").inventory_name = "Kit";
    Type("ore").inventory_name = "Ore";
  }
  static ActiveObject& Object(const std::string& name) {
    return *active_objects.ActiveObjects.Find(name);
  }
  static std::vector<std::string> Texts(List<std::string>& list) { return Items(list); }
  static const std::string kObjects;
};

const std::string ObjectWiringTest::kObjects =
    "object=lever,0,0,0,0,0,0,1,1,1,0,a\n"
    "object=lever,1,0,0,0,0,0,1,1,1,0,b\n"
    "object=lever,2,0,0,0,0,0,1,1,1,0,c\n"
    "object=platform,3,0,0,0,0,0,1,1,1,0,lift\n";

TEST_F(ObjectWiringTest, LinksStatesDataAndAttachments) {
  LoadScene(kObjects +
            "attach_object=a:b,1,2,3\n"
            "attach_object=a:missing,1,2,3\n"
            "attach_object=missing:c,1,2,3\n"
            "set_state_link=a:b,c,cc\n"
            "set_state=a,1\n"
            "set_states_on=b,missing,lift\n"
            "set_states_off=lift\n"
            "add_string_data=a:north_house:more\n"
            "add_obj_point=a:1.5,2,3\n"
            "check_stat_obj_list=a:b,1;c,0\n"
            "check_stat_obj_list_auto=a:lift,1\n"
            "set_state_link=missing:a\n");
  ActiveObject& a = Object("a");
  EXPECT_EQ(Entity(Object("b").entity).place.parent,
            kengine::MakeHandle(kengine::EngineKind::kEntity, a.entity));
  // The attach offset 1,2,3 is taken in a's space, so b's y is 2.
  EXPECT_EQ(Entity(Object("b").entity).place.position.y, 2.0f) << "in the parent's space";
  // c's would-be parent is missing, so c stays unattached.
  EXPECT_EQ(Entity(Object("c").entity).place.parent, 0);
  EXPECT_EQ(Texts(a.state_links), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(Object("b").state, 1);
  EXPECT_EQ(Object("lift").state, 0);
  // Only the text between the first and second colon is kept.
  EXPECT_EQ(a.string_data, "north_house");
  EXPECT_EQ(a.point, (Vec3{1.5f, 2, 3}));
  // The auto check list's entries follow those of the plain list.
  EXPECT_EQ(Texts(a.check_list), (std::vector<std::string>{"b,1", "c,0", "lift,1"}));
  // Each name the scene does not hold is logged with its keyword and line (the log leaves out an
  // immediate repeat of a message); a linked name once the whole scene has loaded.
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "! Scene object not found : missing (attach_object) ! (string num 6) ",
                "! Scene object not found : missing (set_states_on) ! (string num 10) ",
                "! Scene object not found : missing (set_state_link) ! (string num 16) ",
                "! Scene object not found : cc (set_state_link) ! (string num 8) "}));
}

TEST_F(ObjectWiringTest, ASameStateLinkPassesTheStateToOldAndNewLinks) {
  LoadScene(kObjects +
            "set_state_link=a:b\n"
            "set_states_on=b,c\n"
            "set_same_state_link=a:c,lift,missing\n");
  // a is off: b (linked before) and c go off; the lift is moved, not switched. A name the scene
  // does not hold is said and left out of the links.
  EXPECT_EQ(Texts(Object("a").state_links), (std::vector<std::string>{"b", "c", "lift"}));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"! Scene object not found : missing "
                                                    "(set_same_state_link) ! (string num 7) "}));
  EXPECT_EQ(Object("b").state, 0);
  EXPECT_EQ(Object("c").state, 0);
  EXPECT_EQ(Object("lift").state, 0);
  // Once a is on, another same-state call passes its state 1 to the links made by earlier lines.
  SetObjectStatesOn("a");
  SetSameStateLinks("a:lift");
  EXPECT_EQ(Object("b").state, 1);
  EXPECT_EQ(Object("c").state, 1);
}

TEST_F(ObjectWiringTest, ContainersAndTheRandomState) {
  actors.hero_actor_name = kHeroActorName;
  // The hero's inventory holds one kit.
  actors.Actors.FindOrAdd(kHeroActorName).inventory.Append() = {"kit", 1};
  // In a town the hero's kit is still put into the container; in a dungeon it is left out.
  LoadScene("scene_type=stat_town\n" + kObjects + "add_to_container=a:kit,2;ore\n");
  // In a town the kit is kept along with the ore.
  EXPECT_EQ(Texts(Object("a").container), (std::vector<std::string>{"kit,2", "ore"}));
  // b's list includes one entry with maximum 0, which is logged and left out, while c's -1 yields
  // no entries.
  LoadScene("scene_type=dungeon\n" + kObjects +
                "add_to_container=a:kit,2;ore\n"
                "add_to_container_rnd=b:100:ore,1;ore,3;ore,0\n"
                "add_to_container_rnd=c:-1:ore,5\n",
            "next.scn");
  EXPECT_EQ(Texts(Object("a").container), (std::vector<std::string>{"ore"}));
  std::vector<std::string> random = Texts(Object("b").container);
  ASSERT_EQ(random.size(), 2u);
  EXPECT_EQ(random[0], "ore,1");
  // The entry ore,3 is added with a count from 1 to 3.
  EXPECT_TRUE(random[1] == "ore,1" || random[1] == "ore,2" || random[1] == "ore,3") << random[1];
  EXPECT_TRUE(
      LoggedLine("! Container entry left out : ore,0 of b (maximum 0 is no whole number "
                 "from 1 to 999) ! (string num 7) "));
  EXPECT_TRUE(Object("c").container.Empty());

  // Over 1100 calls, about 600 should turn the state on, with a tolerance of 60.
  int on = 0;
  for (int i = 0; i < 1100; ++i) {
    SetRandomObjectState("a");
    on += static_cast<int>(Object("a").state);
  }
  EXPECT_NEAR(on, 600, 60) << "6 chances in 11";
}

TEST_F(ObjectWiringTest, EmittersAndSpotLightsFollowTheirObject) {
  // Only lamp_spot is configured, so b's no_such_spot line gives b no light.
  SpotLightType& spot = sound_light_defs.SpotLightTypes.FindOrAdd("lamp_spot");
  spot.red = 255;
  spot.outer_angle = 40;
  Model().particle_scripts.insert("smoke");
  LoadScene(kObjects + "set_state=b,1\n" +
            "link_spot_to_act_object=a:lamp_spot,0,1.5,0\n"
            "link_spot_to_act_object=b:no_such_spot,0,1,0\n"
            "link_particle_to_act_object=c:no_such_effect,0,1,0\n");
  // An effect no emitter line made is said, and the object follows nothing.
  EXPECT_TRUE(LoggedLine(
      "! Particle effect not found : no_such_effect (link_particle_to_act_object) ! (string num "
      "8) "));
  EXPECT_EQ(Object("c").linked_emitter, "");
  const ActiveObject& a = Object("a");
  // The spot hangs under a's entity at offset y 1.5.
  ASSERT_NE(a.spot_light, 0);
  const kengine::LightRecord& light = Model().lights.at(a.spot_light);
  EXPECT_EQ(light.kind, kengine::LightKind::kSpot);
  EXPECT_EQ(light.place.parent, kengine::MakeHandle(kengine::EngineKind::kEntity, a.entity));
  EXPECT_EQ(light.place.position.y, 1.5f);
  EXPECT_EQ(Object("b").spot_light, 0);

  // The emitter is spawned once with the registered script smoke and then linked by its name.
  const int64_t emitter = SpawnParticleEffect("chimney", "smoke", 0, 0, 0, -1, 0);
  LinkParticleToObject("a:chimney,1,2,3");
  LinkParticleToObject("b:chimney,1,2,3");
  EXPECT_EQ(a.linked_emitter, "chimney");
  EXPECT_EQ(a.linked_emitter_script, "smoke");
  EXPECT_EQ(a.linked_emitter_offset, (Vec3{1, 2, 3}));
  EXPECT_TRUE(Model().emitters.at(emitter).hidden) << "the object is off";
}

}  // namespace
