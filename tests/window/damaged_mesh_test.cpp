// Damaged copies of a skinned mesh and its skeleton in a window: no OGRE assertion or fault, and
// both backends accept, refuse and log alike. A skinned mesh that loads animates in OGRE, one
// animation at a time.
#include <Ogre.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/mesh_writer.h"
#include "support/log_listener.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "window_test.h"

namespace {

using mesh_writer::Damage;

constexpr int kWidth = 160, kHeight = 120;

const Damage kCopies[] = {
    Damage::kNone,
    Damage::kBoundsMinAboveMax,
    Damage::kBoneHandleOutOfRange,
    Damage::kParentOutOfRange,
    Damage::kTrackOnMissingBone,
    Damage::kShortVertexBuffer,
    Damage::kVertexSizeDisagrees,
    Damage::kUnknownVertexType,
    Damage::kPositionsOfSecondSet,
    Damage::kIndexOutOfRange,
    Damage::kCutInTrailingChunk,
    Damage::kCutInSubmesh,
    Damage::kMissingMaterial,
    Damage::kVertexNotANumber,
    Damage::kVertexFarOut,
};

using log_listener::Joined;
using log_listener::Logged;

// Copy i as copy_i.mesh with copy_i.skeleton.
void WriteCopies(const TempDir& dir, const std::string& folder) {
  for (size_t i = 0; i < std::size(kCopies); ++i) {
    const std::string name = "copy_" + std::to_string(i);
    dir.Write(folder + "/" + name + ".mesh", mesh_writer::Mesh(name + ".skeleton", kCopies[i]));
    dir.Write(folder + "/" + name + ".skeleton", mesh_writer::Skeleton(kCopies[i]));
  }
}

// Loads every copy into an entity that plays an animation, and shows it for a few frames. The
// answers and the log lines, in order.
std::vector<std::string> ShowCopies(const TempDir& dir, bool flip) {
  log_listener::Listen();
  kengine::engine_model_reset();
  EXPECT_EQ(Add3DArchive(dir.path(), 0), 1);
  EXPECT_EQ(Add3DArchive(std::string(KESTROV_SOURCE_DIR) + "/tests/window/fixtures", 0), 1);
  Parse3DScripts();
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 10, 60, kSpaceWorld);
  CameraLookAt(1, 0, 0, 0);
  CreateLight3(1, 0xFFFFFF, 0, 50, 0, 2);
  WorldShadows4(1, 1000, 0x404040, 512);
  std::vector<std::string> answers;
  for (size_t i = 0; i < std::size(kCopies); ++i) {
    const int64_t n = static_cast<int64_t>(i) + 1;
    const int loaded = LoadMesh(n, "copy_" + std::to_string(i) + ".mesh");
    answers.push_back("copy " + std::to_string(i) + " loads " + std::to_string(loaded));
    if (!loaded) CreateCube(n, 2);  // what the game shows instead: the error cube
    CreateEntity2(n, MeshID(n), 0, static_cast<float>(i) * 4 - 24, 0, 0);
    StartEntityAnimation2(n, "Wave", 0);
  }
  for (int frame = 0; frame < 3; ++frame) {
    RenderWorld();
    if (flip) screen_flip();
  }
  log_listener::StopListening();
  answers.insert(answers.end(), Logged().begin(), Logged().end());
  return answers;
}

// The OGRE entity the mirror made for entity `number`.
Ogre::Entity* MirroredEntity(int64_t number) {
  const std::string prefix = "kestrov/entity/" + std::to_string(number) + "/";
  for (const auto& entry : Ogre::Root::getSingleton().getSceneManagers())
    for (const auto& object : entry.second->getMovableObjects("Entity"))
      if (object.first.rfind(prefix, 0) == 0) return static_cast<Ogre::Entity*>(object.second);
  return nullptr;
}

}  // namespace

using DamagedMeshTest = WindowTest;

TEST_F(DamagedMeshTest, BothBackendsAcceptRefuseAndLogEveryCopyAlike) {
  TempDir dir;
  WriteCopies(dir, ".");
  const std::vector<std::string> headless = ShowCopies(dir, false);
  OpenWindow(kWidth, kHeight);
  const std::vector<std::string> window = ShowCopies(dir, true);
  EXPECT_EQ(Joined(window), Joined(headless));
  // The whole mesh, the one cut in a chunk the game does not use and the one naming a missing
  // material load; every other copy is refused with the reader's reason.
  const std::string all = Joined(window);
  for (size_t i = 0; i < std::size(kCopies); ++i) {
    const bool kept = kCopies[i] == Damage::kNone || kCopies[i] == Damage::kCutInTrailingChunk ||
                      kCopies[i] == Damage::kMissingMaterial;
    const std::string name = "copy " + std::to_string(i) + " loads ";
    EXPECT_NE(all.find(name + (kept ? "1" : "0")), std::string::npos) << all;
    if (!kept) {
      EXPECT_NE(all.find("engine: mesh copy_" + std::to_string(i) + ".mesh: "), std::string::npos)
          << all;
    }
  }
  EXPECT_NE(all.find("! ! Mesh copy_10.mesh is cut short"), std::string::npos) << all;
  EXPECT_NE(all.find("! ! Material not found : Fixture/Missing"), std::string::npos) << all;
  EXPECT_EQ(all.find("ogre:"), std::string::npos) << all;
}

TEST_F(DamagedMeshTest, OneSkeletalAnimationShowsAtATime) {
  TempDir dir;
  dir.Write("box.mesh", mesh_writer::Mesh("box.skeleton"));
  dir.Write("box.skeleton", mesh_writer::Skeleton());
  OpenWindow(kWidth, kHeight);
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 2, 20, kSpaceWorld);
  ASSERT_EQ(LoadMesh(1, "box.mesh"), 1);
  CreateEntity(1, MeshID(1), 0);
  StartEntityAnimation2(1, "Wave", 0);
  for (int frame = 0; frame < 3; ++frame) {  // a little of the wave plays
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    RenderWorld();
    screen_flip();
  }
  Ogre::Entity* entity = MirroredEntity(1);
  ASSERT_NE(entity, nullptr);
  ASSERT_TRUE(entity->hasSkeleton());
  EXPECT_TRUE(entity->getAnimationState("Wave")->getEnabled());
  EXPECT_FALSE(entity->getAnimationState("Bow")->getEnabled());
  StartEntityAnimation2(1, "Bow", 0);
  RenderWorld();
  screen_flip();
  EXPECT_FALSE(entity->getAnimationState("Wave")->getEnabled()) << "the old one blends in";
  EXPECT_TRUE(entity->getAnimationState("Bow")->getEnabled());
}

// The program itself with a scene of the damaged copies: it runs to its normal end in a window
// and headless, and both logs say the same about the meshes.
TEST_F(DamagedMeshTest, AProgramWithDamagedMeshesRunsAndLogsAlikeInBothBackends) {
  const std::string fixture =
      std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";
  TempDir shown, headless;
  std::string types, objects;
  for (size_t i = 0; i < std::size(kCopies); ++i) {
    const std::string name = "copy_" + std::to_string(i);
    types += "type=" + name + "\r\nmesh=" + name + ".mesh\r\nmaterial=none\r\nend_type\r\n";
    objects += "object=" + name + "," + std::to_string(i * 4) + ",0,0,0,0,0,1,1,1,1\r\n";
  }
  for (const TempDir* dir : {&shown, &headless}) {
    CopyGameFolder(fixture, *dir);
    WriteCopies(*dir, "resources/meshes");
    dir->Write("data/object_types.cfg", "include_types=data\\object types\\copies.dat\r\n");
    dir->Write("data/object types/copies.dat", types);
    dir->Write("data/scene/town.scn", dir->Read("data/scene/town.scn") + objects);
  }
  const std::vector<std::string> args = {"--frames", "4"};
  ProgramRun run = RunKestrov(shown, args, "ALSOFT_CONF='" + SoundConfigPath() + "'");
  ProgramRun reference = RunProgramIn(headless, args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  auto mesh_lines = [](const std::string& log) {
    std::istringstream in(log);
    std::string all;
    for (std::string line; std::getline(in, line);)
      if (line.find("mesh") != std::string::npos || line.find("Mesh") != std::string::npos ||
          line.find("Material not found") != std::string::npos ||
          line.find("Error count") != std::string::npos || line.find("Fatal") != std::string::npos)
        all += line.substr(0, line.find(". time=")) + "\n";
    return all;
  };
  const std::string log = mesh_lines(shown.Read("kestrov.log"));
  EXPECT_EQ(log, mesh_lines(headless.Read("kestrov.log")));
  EXPECT_NE(log.find("Can't load mesh : copy_1.mesh"), std::string::npos) << log;
  EXPECT_EQ(log.find("Fatal"), std::string::npos) << log;
  EXPECT_NE(shown.Read("kestrov.log").find("Close module."), std::string::npos);
}
