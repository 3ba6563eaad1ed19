// The demo location's scenes load cleanly, each object standing where its line puts it.
#include <algorithm>
#include <fstream>
#include <set>

#include "core/data_file.h"
#include "core/log.h"
#include "defs/launch.h"
#include "demo_fixture.h"
#include "model/townspeople.h"
#include "scene/placed_objects.h"

namespace {

// A value-parameterized fixture: each instance gets one scene file name from the list given to
// INSTANTIATE_TEST_SUITE_P, and reads that file from the test's own working folder, dir_.
class DemoScenesTest : public DemoLocationTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The values of the scene file's object lines, in file order.
  std::vector<std::string> ObjectLines(const std::string& scene) const {
    // A missing file leaves the stream failed, so no lines are read and the list comes back empty;
    // the size assertion in the test then stops the run.
    std::ifstream in(dir_ / ("data/scene/" + scene));
    std::vector<std::string> values;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("object=", 0) == 0) values.push_back(TextField(line, 2, "="));
    return values;
  }
};

TEST_P(DemoScenesTest, LoadsWithoutErrorsAndPlacesEveryObjectLine) {
  const std::string scene = GetParam();
  const std::vector<std::string> lines = ObjectLines(scene);
  // A floor of 20 object lines means a cut or empty scene file fails here, instead of passing
  // every per-line check with nothing to check.
  ASSERT_GE(lines.size(), 20u);
  world_values.scene_name = scene;
  SplitLaunchParameters(BuiltInLaunchParameters());  // the battles' teams, as the start-up has them
  LoadSceneFile();
  // end()[-2] reads the next-to-last log line, where the loader's error count is expected.
  EXPECT_EQ(LogLines().end()[-2], "Error count : 0");
  // The townspeople's models are placed objects too.
  std::set<int64_t> models;
  Map<Npc>& npcs = townspeople.Npcs;
  // The townspeople's entity numbers go into a set, so a repeated entity counts once and can be
  // skipped quickly in the loop below.
  for (npcs.Reset(); const Npc* npc = npcs.Next();) models.insert(npc->entity);
  // With 20 object lines and 3 townspeople models, for example, exactly 23 placed objects are
  // expected.
  ASSERT_EQ(placed_objects.PlacedObjects.Size(),
            static_cast<int64_t>(lines.size() + models.size()));

  // The scene objects in the order of their lines: their entities take rising numbers.
  std::vector<PlacedObject> placed;
  for (placed_objects.PlacedObjects.Reset();
       const PlacedObjectRecord* r = placed_objects.PlacedObjects.Next();) {
    // Each map key is the entity number as text, parsed back so it can be compared with the model
    // set.
    const int64_t entity = ParseInteger(placed_objects.PlacedObjects.CurrentKey());
    if (models.count(entity)) continue;
    placed.push_back(**r);
    // The copy takes its entity number from the map key, which is what the sort and the transform
    // lookup below use.
    placed.back().entity = entity;
  }
  // The map's iteration order is not relied on: sorting by entity number puts placed[i] beside
  // lines[i].
  std::sort(placed.begin(), placed.end(),
            [](const PlacedObject& a, const PlacedObject& b) { return a.entity < b.entity; });
  ASSERT_EQ(placed.size(), lines.size());
  // The probe entity, numbered 900000, only turns the line's three angles into the expected
  // quaternion through the same RotateEntity path.
  int64_t probe = 900000;
  CreateEntity(probe, 0, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE(line);
    // Reads the n-th comma field as a float: field 1 is the type, 2 to 4 the position, 5 to 7 the
    // angles and 8 to 10 the scale, as the checks below use them.
    auto field = [&](int n) { return ParseFloat(TextField(line, n, ",")); };
    EXPECT_EQ(placed[i].object_type, TextField(line, 1, ","));
    kengine::WorldTransform t = kengine::world_transform(
        kengine::MakeHandle(kengine::EngineKind::kEntity, placed[i].entity));
    // World values are ten times the line values: an x of 1.5 on the line is expected at 15.
    EXPECT_NEAR(t.position.x, field(2) * 10, 1e-3);
    EXPECT_NEAR(t.position.y, field(3) * 10, 1e-3);
    EXPECT_NEAR(t.position.z, field(4) * 10, 1e-3);
    EXPECT_NEAR(t.scale.x, field(8) * 10, 1e-3);
    EXPECT_NEAR(t.scale.y, field(9) * 10, 1e-3);
    EXPECT_NEAR(t.scale.z, field(10) * 10, 1e-3);
    RotateEntity(probe, field(5), field(6), field(7));
    kengine::Quat want = Entity(probe).place.rotation;
    float dot = want.w * t.rotation.w + want.x * t.rotation.x + want.y * t.rotation.y +
                want.z * t.rotation.z;
    // q and -q are the same rotation, so the check compares the absolute dot product with 1 and
    // ignores the sign.
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4);
    EXPECT_TRUE(Entity(placed[i].entity).mesh) << "no mesh";
  }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoScenesTest,
                         ::testing::Values("town.scn", "dungeon.scn", "race.scn",
                                           "battle_small.scn", "battle_big.scn"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // The test name is the file name up to its first dot:
                           // "battle_small.scn" gives "battle_small".
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
