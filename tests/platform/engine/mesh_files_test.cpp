// Damaged copies of a skinned mesh and its skeleton: the shared reader refuses every copy a
// renderer could not draw safely, says why, and keeps a mesh that is only cut short in a chunk the
// game does not use.
#include <string>
#include <vector>

#include "engine_test.h"
#include "mesh_writer.h"
#include "platform/engine/mesh_file.h"
#include "platform/platform.h"
#include "support/log_listener.h"
#include "support/temp_dir.h"

namespace {

using mesh_writer::Damage;

using log_listener::Joined;
using log_listener::Logged;

// Keeps log lines so each test can check what the reader reported, and a temporary directory for
// the written files.
class MeshFiles : public ListeningEngineTest {
 protected:
  // Writes the copy as box.mesh with box.skeleton and loads it into mesh 1.
  int Load(Damage damage) {
    dir_.Write("box.mesh", mesh_writer::Mesh("box.skeleton", damage));
    dir_.Write("box.skeleton", mesh_writer::Skeleton(damage));
    // The model is reset before every load, so a refused copy cannot be hidden by a mesh 1 left
    // from an earlier call.
    engine_model_reset();
    Add3DArchive(dir_.path(), 0);
    // LoadMesh returns 1 when the mesh is kept and 0 when it is refused.
    return LoadMesh(1, "box.mesh");
  }
  TempDir dir_;
};

}  // namespace

TEST_F(MeshFiles, TheWholeSkinnedMeshReadsWithItsBonesWeightsAndAnimations) {
  // On failure, Joined prints every logged line, which names the reader's reason.
  ASSERT_EQ(Load(Damage::kNone), 1) << Joined(Logged());
  const MeshData& m = *engine_model().meshes.at(1);
  ASSERT_TRUE(m.file_data);
  const MeshFileData& f = *m.file_data;
  ASSERT_TRUE(f.skeleton);
  ASSERT_EQ(f.skeleton->bones.size(), 2u);
  EXPECT_EQ(f.skeleton->bones[1].name, "top");
  EXPECT_EQ(f.skeleton->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(f.skeleton->bones[1].position.y, 1);
  ASSERT_EQ(f.submeshes.size(), 1u);
  // The writer gives each of the 8 vertices one bone assignment, so the submesh holds 8.
  EXPECT_EQ(f.submeshes[0].bones.size(), 8u);
  // 36 indices make the box's 12 triangles over its 8 vertices.
  EXPECT_EQ(m.indices.size(), 36u);
  EXPECT_EQ(m.positions.size(), 8u);
  ASSERT_EQ(m.animations.size(), 2u);
  EXPECT_EQ(m.animations[0].name, "Wave");
  EXPECT_FLOAT_EQ(m.animations[0].length, 1);
  std::string fault;
  // ValidateMeshFile writes its reason into fault when it returns false, and the reason is
  // streamed so a failure shows it.
  EXPECT_TRUE(ValidateMeshFile(f, fault)) << fault;
  EXPECT_TRUE(Logged().empty()) << Joined(Logged());
}

// Each reason is a fragment that the single log line must contain. For example, the out-of-range
// index is the face vertex 7 raised to 8 in a submesh of 8 vertices, which gives "names vertex 8
// of 8". Vertex 6 is the corner 1, 2, 1 with its x replaced, which gives "nan, 2, 1".
TEST_F(MeshFiles, EveryDamagedCopyARendererCouldNotDrawIsRefusedWithItsReason) {
  struct Case {
    Damage damage;
    const char* reason;
  } cases[] = {
      {Damage::kBoundsMinAboveMax, "minimum above their maximum"},
      {Damage::kBoneHandleOutOfRange, "has handle 7"},
      {Damage::kParentOutOfRange, "parent"},
      {Damage::kTrackOnMissingBone, "moves bone 5"},
      {Damage::kShortVertexBuffer, "shorter than its vertices"},
      {Damage::kVertexSizeDisagrees, "beyond the end of its vertex"},
      {Damage::kUnknownVertexType, "of type 40"},
      {Damage::kPositionsOfSecondSet, "one set of three floats"},
      {Damage::kIndexOutOfRange, "names vertex 8 of 8"},
      {Damage::kCutInSubmesh, "cut short"},
      {Damage::kVertexNotANumber, "submesh 0 has vertex 6 at nan, 2, 1, not a number"},
      {Damage::kVertexFarOut, "submesh 0 has vertex 6 at 3e+38, 2, 1, beyond 1000000"},
  };
  for (const Case& c : cases) {
    // The log is cleared for every case, so the size check demands exactly one line from this
    // load.
    Logged().clear();
    EXPECT_EQ(Load(c.damage), 0) << c.reason;
    // A refused load must leave nothing in mesh slot 1.
    EXPECT_EQ(IsMesh(1), 0);
    ASSERT_EQ(Logged().size(), 1u) << c.reason;
    EXPECT_NE(Logged()[0].find("engine: mesh box.mesh: "), std::string::npos) << Logged()[0];
    EXPECT_NE(Logged()[0].find(c.reason), std::string::npos) << Logged()[0];
  }
}

TEST_F(MeshFiles, AMeshCutShortInATrailingChunkIsKeptWithTheDamageLogged) {
  // This damage drops the file's last 4 bytes, which fall inside the trailing name chunk, so the
  // submesh and its 36 indices are still read whole.
  ASSERT_EQ(Load(Damage::kCutInTrailingChunk), 1);
  EXPECT_EQ(engine_model().meshes.at(1)->indices.size(), 36u);
  ASSERT_EQ(Logged().size(), 1u) << Joined(Logged());
  EXPECT_EQ(Logged()[0],
            "! ! Mesh box.mesh is cut short in its submesh name data; what the game uses of it "
            "is kept !");
}

TEST_F(MeshFiles, AMissingSkeletonLeavesTheMeshUnanimated) {
  // nowhere.skeleton is never written, so only the skeleton is missing and the mesh itself still
  // loads.
  dir_.Write("lone.mesh", mesh_writer::Mesh("nowhere.skeleton"));
  Add3DArchive(dir_.path(), 0);
  ASSERT_EQ(LoadMesh(2, "lone.mesh"), 1);
  EXPECT_FALSE(engine_model().meshes.at(2)->file_data->skeleton);
  EXPECT_TRUE(engine_model().meshes.at(2)->animations.empty());
}

TEST_F(MeshFiles, AMaterialTheMeshNamesThatNoScriptDefinesIsLoggedOnceWhenShown) {
  ASSERT_EQ(Load(Damage::kMissingMaterial), 1);
  CreateMaterial(5, 0);
  CreateEntity(1, MeshID(1), MaterialID(5));  // its own material: the mesh's is not shown
  CreateEntity(2, MeshID(1), 0);
  // With entity 2 hidden and entity 1 using material 5, no entity shows the mesh's own material,
  // so this render logs nothing.
  HideEntity(2, 1);
  RenderWorld();
  EXPECT_TRUE(Logged().empty()) << Joined(Logged());
  HideEntity(2, 0);
  CreateEntity(3, MeshID(1), 0);
  // Three frames with entities 2 and 3 both showing the missing material must still produce a
  // single line.
  for (int frame = 0; frame < 3; ++frame) RenderWorld();
  ASSERT_EQ(Logged().size(), 1u) << Joined(Logged());
  EXPECT_EQ(Logged()[0], "! ! Material not found : Fixture/Missing , named by mesh box.mesh !");
}
