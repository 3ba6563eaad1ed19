// The scene lines that place and dress actors, and what a broken line does: logged and skipped.
#include "actors/actor_keywords.h"

#include "actors/actor_creation.h"
#include "actors_fixture.h"
#include "core/vec3.h"
#include "model/actors.h"

namespace {

class ActorKeywordsTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    DroidType();
    // A flash texture on the ammo type lets actor_ammo make a flash entity for the slot.
    weapon_types.AmmoTypes.FindOrAdd("Red").shot_flash_texture = "box.png";
  }
};

TEST_F(ActorKeywordsTest, ALineOfEachKeywordBuildsAndDressesTheActor) {
  // Each keyword line names the actor made by the first; the path's points are separated by
  // semicolons.
  LoadScene(
      "actor=guard,droid,raiders,1,0.5,-2\n"
      "actor_light=guard,spot,255,0,0,60,0.5,0.6\n"
      "actor_ammo=guard,2,Red\n"
      "actor_path=guard:1,0,2;3,0,4\n"
      "actor_script=guard,patrol\n");
  ASSERT_NE(actors.Actors.Find("guard"), nullptr);
  Actor& guard = ActorOf("guard");
  EXPECT_EQ(guard.actor_type, "droid");
  EXPECT_EQ(guard.faction, "raiders");
  // Scene coordinates are multiplied by 10, so 1, 0.5, -2 becomes 10, 5, -20, and the missing
  // rotation is zero.
  EXPECT_EQ((Vec3{guard.x, guard.y, guard.z}), (Vec3{10, 5, -20}));
  EXPECT_EQ((Vec3{guard.rot_x, guard.rot_y, guard.rot_z}), (Vec3{0, 0, 0}));
  ASSERT_EQ(guard.lights.Size(), 1);
  const kengine::LightRecord& light = Model().lights.at(guard.lights.First()->light);
  // The colour is packed one byte per channel with red lowest, so 255, 0, 0 is 255 and the
  // specular 200, 200, 200 is the sum shown.
  EXPECT_EQ(light.diffuse, 255);
  EXPECT_EQ(light.specular, 200 + 200 * 256 + 200 * 65536);
  EXPECT_FALSE(light.shadows) << "the flag 0.6 rounds to 1: no shadows";
  EXPECT_EQ(guard.weapons[2].ammo, "Red");
  EXPECT_NE(guard.weapons[2].flash_entity, 0);
  EXPECT_EQ(guard.patrol_points.Size(), 2);
  EXPECT_EQ(guard.patrol_dir, 1);
  EXPECT_EQ(guard.ai_state, "patrol");
  EXPECT_TRUE(LoggedLine("Error count : 0"));
}

TEST_F(ActorKeywordsTest, BrokenLinesAreLoggedAndSkipped) {
  LoadScene(
      "actor=guard,droid,raiders,0,0,0\n"
      "actor=spy,no_such_type,raiders,0,0,0\n"
      "actor=half,droid,raiders,1,2\n"
      "actor=,droid,raiders,1,2,3\n"
      "actor=guard,droid,raiders,4,0,0\n"
      "actor_path=guard\n"
      "actor_path=nobody:1,2,3\n"
      "actor_light=nobody,point,1,1,1,1,1,1\n"
      "actor_script=nobody,patrol\n"
      "actor_ammo=nobody,0,Red\n"
      "actor_ammo=guard,9,Red\n");
  // Of the five actor lines only the two guard lines are whole; the second replaces the first, so
  // one actor is left.
  EXPECT_EQ(actors.Actors.Size(), 1);
  // The second guard line replaced the first guard, whose objects are gone.
  EXPECT_EQ(ActorOf("guard").x, 40.0f);
  EXPECT_EQ(ActorOf("guard").patrol_points.Size(), 0);
  // Every broken line is logged with its position in the scene, counted from 1, and then skipped.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "! Unknown actor type : no_such_type ! (string num 2) ",
                              "! Actor line incomplete : half,droid,raiders,1,2 ! (string num 3) ",
                              "! Actor line incomplete : ,droid,raiders,1,2,3 ! (string num 4) ",
                              "! Actor same name guard ! (string num 5) ",
                              "! Actor path without points : guard ! (string num 6) ",
                              "! Actor path for a missing actor : nobody ! (string num 7) ",
                              "! Actor light for a missing actor : nobody ! (string num 8) ",
                              "! Actor script for a missing actor : nobody ! (string num 9) ",
                              "! Actor ammo for a missing actor : nobody ! (string num 10) ",
                              "! Actor guard has no weapon slot 9 ! (string num 11) "}));
  // Actor objects are counted as entities numbered above 8000; one more actor must exactly double
  // that count.
  size_t actor_entities = 0;
  for (const auto& [n, e] : Model().entities) actor_entities += n > 8000;
  CreateActor("count", "droid", "f", 0, 0, 0, 0, 0, 0);
  size_t one_actor = 0;
  for (const auto& [n, e] : Model().entities) one_actor += n > 8000;
  EXPECT_EQ(one_actor, 2 * actor_entities) << "only one guard's objects remain";
}

}  // namespace
