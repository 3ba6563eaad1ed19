// Objects that give way to others on the activation key: a new object of another type where the
// target stood, another object moved into its place, two objects swapping places. The placed
// records follow the entities, so the editor's object list is written with the new places; a
// type or object that is not there changes nothing.
#include "game/activation_swaps.h"

#include <filesystem>
#include <string>
#include <vector>

#include "activation_fixture.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/placed_objects.h"
#include "scene/editor_object_list.h"

namespace {

// Tests the swap commands of the activation key against entities, placed records and the editor's
// object list. PlacedOf collects the placed records of one object type and skips empty records.
// EditorList writes the editor list into the working folder and reads it back, and ExpectAt
// compares an entity's position to within 0.001. Positions given to Put in file units appear in
// the world scaled by 10, so 1,0,2 becomes 10,0,20. The editor list writes file units with two
// decimals, which shows that the records follow the moved entities.
class ActivationSwapsTest : public ActivationTest {
 protected:
  // The placed records of the object type.
  static std::vector<PlacedObject> PlacedOf(const std::string& type) {
    // Copies of the records, so the result outlives later changes to the map.
    std::vector<PlacedObject> found;
    Map<PlacedObjectRecord>& all = placed_objects.PlacedObjects;
    for (all.Reset(); PlacedObjectRecord* r = all.Next();)
      if (*r && (*r)->object_type == type) found.push_back(**r);
    return found;
  }
  // The editor's object list as the program writes it.
  std::string EditorList() {
    // The list is written to a path with a backslash under "data", so the folder is made first; it
    // is read back with "/".
    std::filesystem::create_directories(dir_ / "data");
    engine_config.edit_obj_list_filename = "data\\obj_list.txt";
    SaveEditorObjectList();
    return dir_.Read("data/obj_list.txt");
  }
  static void ExpectAt(int64_t entity, float x, float y, float z) {
    const kengine::Vec3 at = At(entity);
    EXPECT_NEAR(at.x, x, 1e-3);
    EXPECT_NEAR(at.y, y, 1e-3);
    EXPECT_NEAR(at.z, z, 1e-3);
  }
};

TEST_F(ActivationSwapsTest, SwitchObjectsBuildsTheNewTypeWhereTheTargetStood) {
  struct Case {
    const char* type;    // what the crate turns into
    // "none" names an act type with no command, so no active object comes of it.
    const char* action;  // its act type; nullptr: the type is unknown
    bool active;         // an active object is made of it
  } cases[] = {
      {"open_crate", "none", false},
      {"lit_crate", "lamp_act", true},
      {"ghost", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case starts from a fresh scene, so the records and counter of one case do not leak into
    // the next.
    Fresh();
    if (c.action) ActiveType(c.type, c.action);
    if (c.action && std::string(c.action) != "none") Act(c.action).turn_on_act = "change_texture";
    ActiveObject& crate = Put("crate", "crate_act", 1, 2, 3, 90);
    Act("crate_act").turn_on_act = std::string("switch_objects,") + c.type;
    const int64_t old = crate.entity;
    // Kept to show that an unknown type makes no object.
    const int64_t made_before = active_objects.object_name_counter;
    Use("crate");
    if (!c.action) {
      EXPECT_TRUE(Logged("! Switch object : unknown object type ghost of crate !"));
      EXPECT_GT(crate.life, 0.0f) << "the target stays";
      EXPECT_TRUE(IsEntity(old));
      EXPECT_EQ(active_objects.object_name_counter, made_before);
      continue;
    }
    // A known type destroys the crate's entity but keeps its record with life 0.
    EXPECT_EQ(crate.life, 0.0f);
    EXPECT_FALSE(IsEntity(old));
    const std::vector<PlacedObject> placed = PlacedOf(c.type);
    ASSERT_EQ(placed.size(), 1u);
    // Position 1,2,3 becomes 10,20,30, and the turn of 90 becomes a rotation about y.
    EXPECT_EQ(placed[0].position, (Vec3{10, 20, 30}));
    EXPECT_EQ(placed[0].rotation, (Vec3{0, 90, 0}));
    EXPECT_EQ(placed[0].body_flag, 1);
    ExpectAt(placed[0].entity, 10, 20, 30);
    // The crate's record stays, so a made active object brings the count to 2.
    EXPECT_EQ(active_objects.ActiveObjects.Size(), c.active ? 2 : 1);
    if (!c.active) continue;
    // Named by the type and the running number of made objects.
    const ActiveObject* made = active_objects.ActiveObjects.Find(
        std::string(c.type) + "-" + std::to_string(active_objects.object_name_counter));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->entity, placed[0].entity);
    EXPECT_EQ(made->act_type, c.action);
    EXPECT_EQ(made->object_type, c.type);
    EXPECT_EQ(made->has_body, 1);
    EXPECT_EQ(made->state, 0);
  }
}

TEST_F(ActivationSwapsTest, ExchangeMovesTheNamedObjectIntoTheTargetsPlace) {
  // The panel stands at 1,0,2 turned by 45, and the spare is expected to take both its place and
  // its turn.
  ActiveObject& panel = Put("panel", "panel_act", 1, 0, 2, 45);
  ActiveObject& spare = Put("spare", "spare_act", 8, 0, 8);
  Act("panel_act").turn_on_act = "exchange_objects,spare";
  Use("panel");
  EXPECT_EQ(panel.life, 0.0f);
  ExpectAt(spare.entity, 10, 0, 20);
  const PlacedObject& placed = *FindPlacedObject(spare.entity);
  EXPECT_EQ(placed.position, (Vec3{10, 0, 20}));
  EXPECT_EQ(placed.rotation, (Vec3{0, 45, 0}));
  const std::string list = EditorList();
  // The list shows the spare in file units at the panel's place, which proves the placed record
  // followed the move.
  EXPECT_NE(list.find("object=spare_type,1.00,0.00,2.00,0.00,45.00,0.00,1.00,1.00,1.00,1"),
            std::string::npos)
      << list;
}

TEST_F(ActivationSwapsTest, ExchangeWithAnUnknownObjectDestroysTheTargetAndMovesNothing) {
  ActiveObject& panel = Put("panel", "panel_act", 1, 0, 2);
  const ActiveObject& spare = Put("spare", "spare_act", 8, 0, 8);
  Act("panel_act").turn_on_act = "exchange_objects,nobody";
  Use("panel");
  EXPECT_EQ(panel.life, 0.0f);
  // 8,0,8 in file units is 80,0,80: the spare stays put although the panel is destroyed.
  ExpectAt(spare.entity, 80, 0, 80);
  EXPECT_EQ(FindPlacedObject(spare.entity)->position, (Vec3{80, 0, 80}));
}

TEST_F(ActivationSwapsTest, ReplaceSwapsBothPlacesAndSwitchesTheOtherOn) {
  // The wall takes the gap's place and turn of 90, the gap takes the wall's place and turn of 0,
  // and only the gap is switched on.
  ActiveObject& wall = Put("wall", "wall_act", 1, 0, 2);
  ActiveObject& gap = Put("gap", "gap_act", 5, 0, 6, 90);
  Act("wall_act").turn_on_act = "replace_objects_set_state_1,gap";
  Use("wall");
  ExpectAt(wall.entity, 50, 0, 60);
  ExpectAt(gap.entity, 10, 0, 20);
  EXPECT_EQ(gap.state, 1);
  EXPECT_EQ(wall.state, 0) << "the target's state stays";
  EXPECT_EQ(FindPlacedObject(wall.entity)->rotation, (Vec3{0, 90, 0}));
  EXPECT_EQ(FindPlacedObject(gap.entity)->rotation, (Vec3{0, 0, 0}));
  const std::string list = EditorList();
  EXPECT_NE(list.find("object=wall_type,5.00,0.00,6.00,0.00,90.00,0.00,1.00,1.00,1.00,1"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("object=gap_type,1.00,0.00,2.00,0.00,0.00,0.00,1.00,1.00,1.00,1"),
            std::string::npos)
      << list;
}

// Unlike the exchange with an unknown object, a missing partner here logs, moves nothing and
// leaves the target alive.
TEST_F(ActivationSwapsTest, ReplaceWithAMissingObjectIsRefused) {
  ActiveObject& wall = Put("wall", "wall_act", 1, 0, 2);
  Act("wall_act").turn_on_act = "replace_objects_set_state_1,nobody";
  Use("wall");
  EXPECT_TRUE(Logged("! Swap objects : no object nobody for wall !"));
  ExpectAt(wall.entity, 10, 0, 20);
  EXPECT_EQ(FindPlacedObject(wall.entity)->position, (Vec3{10, 0, 20}));
  EXPECT_GT(wall.life, 0.0f);
}

}  // namespace
