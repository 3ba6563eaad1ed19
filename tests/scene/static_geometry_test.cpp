// The closing steps of a load: the fixed scrolling of scrolling materials, and the static geometry
// batch of the static objects with the sub-objects of merged parents.
#include "scene/static_geometry.h"

#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/engine_config.h"
#include "model/object_entities.h"
#include "scene_fixture.h"

namespace {

class StaticGeometryTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Type("rock").phys_type = 1;
    Type("lamp_head");
    ObjectType& post = Type("post");
    post.phys_type = 1;
    post.attach.Append() = "lamp_head,0,4,0,0,90,0,0.5,0.5,0.5";
    ObjectType& door = Type("door");
    door.phys_type = 1;
    door.action_type = "door";
    door.attach.Append() = "lamp_head,1,0,0,0,0,0,1,1,1";
  }
  static const kengine::StaticGeometryRecord* Batch() {
    auto it = Model().static_geometry.find(kSceneStaticGeometry);
    return it == Model().static_geometry.end() ? nullptr : &it->second;
  }
};

TEST_F(StaticGeometryTest, StaticObjectsAndTheSubObjectsOfMergedParentsFormOneBatch) {
  engine_config.stat_geometry_use = 1;
  engine_config.stat_geometry_size_x = 1000;
  engine_config.stat_geometry_size_y = 500;
  engine_config.stat_geometry_size_z = 800;
  engine_config.stat_geometry_shadow = 1;
  LoadScene(
      "object=rock,1,0,2,0,30,0,2,2,2,1\n"
      "object=post,5,0,0,0,0,0,1,2,1,1\n"
      "object=door,-5,0,0,0,0,0,1,1,1,1\n");
  const kengine::StaticGeometryRecord* batch = Batch();
  ASSERT_NE(batch, nullptr);
  EXPECT_TRUE(batch->built);
  EXPECT_TRUE(batch->cast_shadows);
  EXPECT_EQ((Vec3{batch->region.x, batch->region.y, batch->region.z}), (Vec3{1000, 500, 800}));
  // The rock, the post and the post's head; the door's handle keeps moving with the door.
  ASSERT_EQ(batch->pieces.size(), 3u);
  const kengine::StaticGeometryPiece& rock = batch->pieces[0];
  EXPECT_EQ((Vec3{rock.position.x, rock.position.y, rock.position.z}), (Vec3{10, 0, 20}));
  EXPECT_EQ(rock.scale.x, 20.0f);
  EXPECT_EQ(rock.rotation.y, 30.0f);
  // The head at its own place and size: 4 up in the post's frame, half the post's size.
  const kengine::StaticGeometryPiece& head = batch->pieces[2];
  EXPECT_NEAR(head.position.x, 50, 1e-3);
  EXPECT_NEAR(head.position.y, 80, 1e-3);
  EXPECT_NEAR(head.scale.y, 10, 1e-4);
  EXPECT_NEAR(head.scale.x, 5, 1e-4);
  EXPECT_NEAR(head.rotation.y, 90, 1e-3);
  // The merged entities are hidden; the door and its handle are not.
  int hidden = 0;
  for (const auto& [n, e] : Model().entities) hidden += e.hidden;
  EXPECT_EQ(hidden, 3);
  EXPECT_TRUE(LoggedLine("Create static geometry - done."));
  EXPECT_TRUE(LoggedLine("Build static geometry - done. ( 3 objects )."));

  // The next scene's batch replaces it: none of the first stays, also with no objects at all.
  LoadScene("ambient_color=1,1,1\n");
  ASSERT_NE(Batch(), nullptr);
  EXPECT_TRUE(Batch()->pieces.empty());
  EXPECT_TRUE(LoggedLine("Build static geometry - done. ( 0 objects )."));
  engine_config.stat_geometry_use = 0;
  LoadScene("object=rock,1,0,2,0,30,0,2,2,2,1\n");
  EXPECT_EQ(Batch(), nullptr);
}

TEST_F(StaticGeometryTest, WithoutStaticGeometryNothingIsBatchedOrLogged) {
  LoadScene("object=rock,1,0,2,0,30,0,2,2,2,1\n");
  EXPECT_EQ(Batch(), nullptr);
  EXPECT_FALSE(Logged("Create static geometry"));
  EXPECT_FALSE(Entity(number_pools.entity_number).hidden);
}

TEST_F(StaticGeometryTest, ScrollMaterialsScrollFromTheEndOfTheLoad) {
  Type("belt").sfx = "scroll,0.25,-0.5,1,0";
  Type("plate").sfx = "scroll,0.1,0.2,0,0";
  Type("sign").sfx = "scroll_fix,1,1,1,0";
  LoadScene(
      "object=belt,0,0,0,0,0,0,1,1,1,0\n"
      "object=plate,0,0,0,0,0,0,1,1,1,0\n"
      "object=sign,0,0,0,0,0,0,1,1,1,0\n");
  auto layer = [](const char* type) {
    for (const auto& [n, e] : Model().entities)
      for (object_entities.MaterialEffects.Reset();
           const MaterialEffect* fx = object_entities.MaterialEffects.Next();)
        if (fx->object_type == type && fx->entity == n) return e.material->layers.at(0);
    return kengine::MaterialLayer();
  };
  const kengine::MaterialLayer belt = layer("belt");
  EXPECT_EQ((std::array<float, 2>{belt.scroll_u, belt.scroll_v}),
            (std::array<float, 2>{0.25f, -0.5f}));
  const kengine::MaterialLayer plate = layer("plate");  // mode 0: a fixed offset
  EXPECT_EQ((std::array<float, 4>{plate.offset_u, plate.offset_v, plate.scroll_u, plate.scroll_v}),
            (std::array<float, 4>{0.1f, 0.2f, 0, 0}));
  const kengine::MaterialLayer sign = layer("sign");  // animated by the frame, not here
  EXPECT_EQ((std::array<float, 2>{sign.scroll_u, sign.offset_u}), (std::array<float, 2>{0, 0}));
}

}  // namespace
