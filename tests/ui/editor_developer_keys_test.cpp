// The developer keys: the physics debug drawing on B and the test camera clip on P.
#include "ui/editor_developer_keys.h"

#include "editor_fixture.h"
#include "model/clip_playback.h"
#include "model/defs/camera_clips.h"
#include "model/enhancement_screen.h"
#include "platform/engine/model.h"

namespace {

TEST_F(EditorTest, BCyclesThePhysicsDebugDrawingWhileNoObjectIsEdited) {
  const int64_t expected[] = {1, 2, 0, 1};
  for (int64_t mode : expected) {
    Release(kB);
    Frame();
    EXPECT_EQ(editor.editor_world_debug_mode, mode);
    EXPECT_EQ(kengine::engine_model().world_debug, mode);
  }
  editor.editor_world_debug_mode = 7;
  Release(kB);
  Frame();
  EXPECT_EQ(editor.editor_world_debug_mode, 0);

  // Without its switch the key does nothing, then or later.
  engine_config.edit_world_debug_able = 0;
  Release(kB);
  Frame();
  engine_config.edit_world_debug_able = 1;
  Frame();
  EXPECT_EQ(editor.editor_world_debug_mode, 0);
}

TEST_F(EditorTest, BIsTheCopyAloneWhileAnObjectIsEditedEvenWhenTheEditKeysWait) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  // The pause menu holds the editor's keys back: B copies nothing and switches nothing.
  enhancement_screen.enchant_menu_state = kEnchantOpening;
  const int64_t edited = editor.editor_entity;
  Release(kB);
  Frame();
  EXPECT_EQ(editor.editor_world_debug_mode, 0);
  EXPECT_EQ(editor.editor_entity, edited);
}

TEST_F(EditorTest, PPlaysTheTestClipWhenItExistsAndTheEditorIsSwitchedOn) {
  Release(kP);
  Frame();
  EXPECT_EQ(clip_playback.clip_playing, 0);

  ClipPathPoint& point =
      camera_clips.CameraClips.FindOrAdd("gnss_ground_1_start").path_points.Add();
  point.cam_position = {10, 20, 30};
  engine_config.edit_edit_able = 0;
  Release(kP);
  Frame();
  EXPECT_EQ(clip_playback.clip_playing, 0);

  engine_config.edit_edit_able = 1;
  Release(kP);
  Frame();
  EXPECT_EQ(clip_playback.clip_playing, 1);
  EXPECT_EQ(clip_playback.start_clip, "gnss_ground_1_start");
  EXPECT_NEAR(CameraX(number_pools.clip_camera_number), 10, 1e-4);
}

}  // namespace
