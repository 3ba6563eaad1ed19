// The fixture of the scene tests: the game tests' fixture on the headless platform, with a resource
// folder of textures and the loading window's pictures as the start-up prepares them. The folder's
// preparation and the helpers stand apart, for the fixtures that build on the game tests' own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "game/scene_loader.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/loading_screen.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "support/game_test.h"
#include "support/temp_dir.h"

// A 40 x 30 PNG picture.
inline const std::string kPicture40x30(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x28\x00\x00"
    "\x00\x1e\x08\x02\x00\x00\x00\xd1\xbf\xcb\x8a\x00\x00\x00\x2b\x49\x44\x41\x54\x78\xda\xed"
    "\xcd\x31\x0d\x00\x00\x08\x03\xb0\x49\x41\x0a\xd2\x90\x8e\x0c\x38\x9a\xf4\x6f\xa6\xeb\x44"
    "\xc4\x62\xb1\x58\x2c\x16\x8b\xc5\x62\xb1\x58\xfc\x37\x5e\xda\x87\x1a\x3d\x90\x3b\xfb\x92"
    "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    100);

// A WAV file of a few silent samples.
inline std::string SilentWav() {
  std::string data(16, '\x80');
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

// The scene tests' working folder, on the headless platform: textures in res/ registered as a 3D
// archive, and the loading window's pictures as the start-up prepares them.
inline void PrepareSceneFolder(const TempDir& dir) {
  object_type_index.error_mesh_size = 0.5f;
  object_type_index.error_texture = "error.png";
  for (const char* texture : {"error.png", "box.png", "grass.png", "open.png", "layer.png",
                              "f_1.png", "f_2.png", "f_3.png"})
    dir.Write(std::string("res/") + texture, TexturePicture());
  Add3DArchive("res", 0);
  // The loading window's pictures, as the start-up prepares them in windowed mode.
  dir.Write("resources/sprites/load_fon_new_game.jpg", kPicture40x30);
  LoadingScreenState& loading = loading_screen;
  loading.loading_bar_progress_image = 51;
  loading.loading_bar_base_image = 52;
  loading.loading_bar_blank_image = 53;
  loading.loading_background_image = 54;
  loading.loading_backdrop_image = 55;
  image_create(loading.loading_backdrop_image, 1024, 768, 24);
  loading.loading_bar_x = 384;
  loading.loading_bar_y = 700;
}

// A type as the object-type reader leaves one that sets only its mesh and material.
inline ObjectType& Type(const std::string& name, const std::string& mesh = "create,cube,1",
                        const std::string& material = "box.png") {
  ObjectType& t = object_types.ObjectTypes.FindOrAdd(name);
  t.mesh = mesh;
  t.material = material;
  t.sfx = "none";
  t.sfx2 = "none";
  t.action_type = "none";
  t.destroy_type = "none";
  t.mat_culling = -1;
  t.mat_depth = -1;
  t.mat_diffuse_alpha = 255;
  t.pre_scale = 1;
  t.cast_shadow = 1;
  return t;
}

// Writes data\scene\<name> in the working folder and loads it as the current scene.
inline void LoadScene(const std::string& text, const std::string& name = "test.scn") {
  const std::filesystem::path file = "data/scene/" + name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  world_values.scene_name = name;
  LoadSceneFile();
}

inline kengine::EngineModel& Model() { return kengine::engine_model(); }
inline const kengine::EntityRecord& Entity(int64_t e) { return Model().entities.at(e); }

class SceneTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    PrepareSceneFolder(dir_);
  }
};
