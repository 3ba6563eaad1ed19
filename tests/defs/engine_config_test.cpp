/*
 * Checks LoadEngineConfig, which reads data/torvex3d.cfg into engine_config, and its log switch
 * into log_state, by the kind of each key. LoadLines writes the file and loads it in one step.
 * Tests that load more than once call Restart first, so each load starts from the built-in values.
 * The cases cover rounding, clamping and scaling of numbers, word-to-code mapping, which lines
 * count as keys, and what is logged for unknown keys and for values that are no finite number.
 */
#include "defs/engine_config.h"

#include <filesystem>
#include <functional>
#include <string>

#include "core/log.h"
#include "support/game_test.h"

namespace {

using EngineConfigTest = GameTest;

// The file is written under a "/" path; the loader's log lines name it with backslashes.
void LoadLines(const TempDir& dir, const std::string& lines) {
  dir.Write("data/torvex3d.cfg", lines);
  LoadEngineConfig();
}

// collide_snd_add_delay has the range 0 to 50: -3 gives 0, 51 gives 50, and 12.5 and 13.5 round to
// the even 12 and 14. shadow_tex_size is held between 24 and 4096. A word where a number belongs
// reads 0 and is then clamped, so race_lap_max_def=junk gives its lower bound of 1.
// actor_def_act_distance=2.5 is stored ten times larger, as 25.
TEST_F(EngineConfigTest, ValuesAreReadByKindAndClampedToTheirRanges) {
  struct Case {
    const char* line;
    // Each field is read back as a double, so integers, floats, flags and colours share one table.
    std::function<double()> field;
    double expected;
  } cases[] = {
      // Integers: clamped, then rounded half to even; text reads 0; NaN leaves the key (below).
      {"collide_snd_add_delay=-3", [] { return engine_config.collide_snd_add_delay; }, 0},
      {"collide_snd_add_delay=12.5", [] { return engine_config.collide_snd_add_delay; }, 12},
      {"collide_snd_add_delay=13.5", [] { return engine_config.collide_snd_add_delay; }, 14},
      {"collide_snd_add_delay=51", [] { return engine_config.collide_snd_add_delay; }, 50},
      {"collide_snd_add_delay=NaN", [] { return engine_config.collide_snd_add_delay; }, 0},
      {"collide_snd_add_delay=soon", [] { return engine_config.collide_snd_add_delay; }, 0},
      {"shadow_tex_size=10", [] { return engine_config.shadow_tex_size; }, 24},
      {"shadow_tex_size=1000000000000000000000000000000",
       [] { return engine_config.shadow_tex_size; }, 4096},
      {"material_filter_value=0", [] { return engine_config.material_filter_value; }, 1},
      {"race_lap_max_def=junk", [] { return engine_config.race_lap_max_def; }, 1},
      // Floats with a range.
      {"actor_cam_speed_limit=55.25", [] { return engine_config.actor_cam_speed_limit; }, 55.25},
      {"actor_cam_speed_limit=101", [] { return engine_config.actor_cam_speed_limit; }, 100},
      {"cdrd_dstr_piece_add_y_imp=-2000", [] { return engine_config.cdrd_dstr_piece_add_y_imp; },
       -1000},
      {"gm_lvl_life_rate_easy=0", [] { return engine_config.gm_lvl_life_rate_easy; }, 0.01f},
      {"actor_def_act_distance=2.5", [] { return engine_config.actor_def_act_distance; }, 25},
      // Floats taken as written.
      {"actor_accur_max_shift=-7.5", [] { return engine_config.actor_accur_max_shift; }, -7.5},
      {"max_crit_dmg_rate=1000000", [] { return engine_config.max_crit_dmg_rate; }, 1e6},
      // Flags.
      {"stat_geometry_use=0.7", [] { return engine_config.stat_geometry_use; }, 1},
      {"stat_geometry_shadow=-1", [] { return engine_config.stat_geometry_shadow; }, 0},
      // Triples.
      {"carry_object_shift=1.5,-2,3", [] { return engine_config.carry_object_shift_y; }, -2},
      {"carry_object_shift=1.5,-2,3", [] { return engine_config.carry_object_shift_z; }, 3},
      {"carry_object_shift=4", [] { return engine_config.carry_object_shift_y; }, 0},
      {"stat_geometry_size=10,20,30.9", [] { return engine_config.stat_geometry_size_z; }, 30},
      // Colours, packed and not clamped.
      {"shadow_color=1,2,3", [] { return engine_config.shadow_color; }, 1 + 2 * 256 + 3 * 65536},
      {"scr_msg_def_color=300,0,0", [] { return engine_config.scr_msg_def_color; }, 300},
      {"shadow_color=9223372036854775807,1,1",
       [] { return engine_config.shadow_color != 0 ? 1 : 0; }, 1},
      // Words: lower-cased; one outside the list changes nothing.
      {"screen_antialiasing=6", [] { return engine_config.screen_antialiasing; }, 4},
      {"screen_antialiasing=2", [] { return engine_config.screen_antialiasing; }, 1},
      {"screen_antialiasing=8", [] { return engine_config.screen_antialiasing; }, 4},
      {"screen_antialiasing=None", [] { return engine_config.screen_antialiasing; }, 0},
      {"sprite_quality=Bilinear", [] { return engine_config.sprite_quality; }, 1},
      {"material_filter_mode=trilinear", [] { return engine_config.material_filter_mode; }, 2},
      {"shadow_mode=modulative", [] { return engine_config.shadow_mode; }, 1},
      {"shadow_mode=stencil", [] { return engine_config.shadow_mode; }, 0},
      // The line's rules: blanks removed, keys lower-cased, the last line wins, a TAB spoils it.
      {" Screen_Frame_Rate = 6 0 ", [] { return engine_config.screen_frame_rate; }, 60},
      {"screen_frame_rate=60\nscreen_frame_rate=30", [] { return engine_config.screen_frame_rate; },
       30},
      {"\tscreen_frame_rate=60", [] { return engine_config.screen_frame_rate; }, 0},
      {"screen_frame_rate", [] { return engine_config.screen_frame_rate; }, 0},
      // The log switch lives with the log.
      {"save_game_log=0", [] { return log_state.save_game_log; }, 0},
      {"save_game_log=5", [] { return log_state.save_game_log; }, 1},
      {"edit_save_obj_list_when_exit=1", [] { return engine_config.edit_save_obj_list_when_exit; },
       1},
      {"elapsed_physic_time=9999999999999999999999",
       [] { return engine_config.elapsed_physic_time; }, 500},
  };
  // Colours pack as 1 + 2 * 256 + 3 * 65536 for 1,2,3, and no component is clamped, so 300 stays
  // 300. screen_antialiasing=6 is outside the word list and keeps its built-in 4. The 22 digits of
  // elapsed_physic_time are within float range, so the value is clamped to 500, not refused.
  for (const Case& c : cases) {
    // Restart returns every value to its built-in one, so no case sees an earlier case's line.
    Restart();
    // A case may hold two lines, as the screen_frame_rate pair does; the later line decides.
    LoadLines(dir_, std::string(c.line) + "\n");
    EXPECT_DOUBLE_EQ(c.field(), c.expected) << c.line;
  }
}

TEST_F(EngineConfigTest, TextsKeepTheirCase) {
  LoadLines(dir_,
            "synchronization_mode=Wait\r\ngm_lvl_hard_def=Hard\r\n"
            "edit_obj_list_filename = data\\My List.txt\r\n");
  EXPECT_EQ(engine_config.synchronization_mode, "Wait");
  EXPECT_EQ(engine_config.gm_lvl_hard, "Hard");
  // Blanks are removed from text values too, so the file name loses its blank but keeps its
  // capitals.
  EXPECT_EQ(engine_config.edit_obj_list_filename, "data\\MyList.txt");
}

TEST_F(EngineConfigTest, MissingKeysKeepTheirBuiltInValues) {
  // Runs once with no file and once with a file holding nothing known; both runs must leave the
  // same built-in values.
  for (bool with_file : {false, true}) {
    Restart();
    if (with_file)
      LoadLines(dir_, "unknown_key=5\r\n; a comment\r\n");
    else
      LoadEngineConfig();
    EXPECT_FLOAT_EQ(engine_config.actor_cam_speed_limit, 14.0f);
    EXPECT_FLOAT_EQ(engine_config.actor_cam_speed_delta, 0.3f);
    EXPECT_FLOAT_EQ(engine_config.actor_cam_rot_speed, 0.15f);
    EXPECT_EQ(engine_config.screen_antialiasing, 4);
    EXPECT_EQ(engine_config.material_filter_mode, 3);
    EXPECT_EQ(engine_config.material_filter_value, 8);
    EXPECT_EQ(engine_config.gm_lvl_hard, "normal");
    EXPECT_EQ(log_state.save_game_log, 1);
    EXPECT_FLOAT_EQ(engine_config.edit_move_speed_normal, 0.1f);
    EXPECT_FLOAT_EQ(engine_config.edit_move_speed_slow, 0.01f);
    EXPECT_FLOAT_EQ(engine_config.edit_rotate_speed_normal, 1.0f);
    EXPECT_FLOAT_EQ(engine_config.edit_rotate_speed_slow, 0.1f);
    EXPECT_FLOAT_EQ(engine_config.edit_scale_speed_normal, 0.1f);
    EXPECT_FLOAT_EQ(engine_config.edit_scale_speed_slow, 0.01f);
    // Built-in values outside their ranges stay as they are.
    EXPECT_FLOAT_EQ(engine_config.cdrd_move_speed_add_rate, 0.0f);
    EXPECT_EQ(engine_config.race_lap_max_def, 0);
    EXPECT_EQ(engine_config.synchronization_mode, "");
    // Only the run without a file logs the refused open.
    EXPECT_EQ(Logged("! ! Can't open file data\\torvex3d.cfg !"), !with_file);
  }
}

// A misspelt or damaged key would leave its value at the built-in one without a word: each one is
// logged with its line; comments and empty lines are not keys.
TEST_F(EngineConfigTest, EveryUnknownKeyIsLoggedWithItsLine) {
  LoadLines(dir_,
            "; tuning\r\n"
            "\r\n"
            "grenade_max_nun=10\r\n"
            "actor_cam_speed_limit=20\r\n"
            "\tscr_msg_win_x=5\r\n"
            "gr\x01nade_max_num=10\r\n"
            "Shadow_Mode=additive\r\n");
  EXPECT_FLOAT_EQ(engine_config.actor_cam_speed_limit, 20.0f);
  // Shadow_Mode is found once its key is lower-cased, and additive reads as 2.
  EXPECT_EQ(engine_config.shadow_mode, 2);
  EXPECT_EQ(engine_config.grenade_max_num_set, 0) << "the maximum was never given";
  // The TAB line is unknown because a TAB stays in the key. The key with a control byte is logged
  // exactly as read.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "! Unknown key in engine configuration : grenade_max_nun ! "
                              "(data\\torvex3d.cfg line 3) ",
                              "! Unknown key in engine configuration : \tscr_msg_win_x ! "
                              "(data\\torvex3d.cfg line 5) ",
                              "! Unknown key in engine configuration : gr\x01nade_max_num ! "
                              "(data\\torvex3d.cfg line 6) "}));
  // grenade_max_num_set records that the key was given, not its value, so a value of 0 still sets
  // it.
  Restart();
  LoadLines(dir_, "grenade_max_num=0\r\n");
  EXPECT_EQ(engine_config.grenade_max_num_set, 1) << "a maximum of 0 given is a maximum";
}

// An infinity or NaN would be read as 0 or as an end of the key's range, and digits beyond the
// float range as an infinity: such a value is said with its line and the key keeps its value
// (the built-in one, or that of an earlier line). Words and texts are no numbers.
TEST_F(EngineConfigTest, AValueThatIsNoFiniteNumberIsSaidAndTheKeyKeepsItsValue) {
  // A refused line leaves the key as it was. The -inf line keeps the 80 from the line before, and
  // the other keys keep their built-in values.
  LoadLines(dir_,
            "actor_cam_max_angle_x=80\r\n"
            "actor_cam_max_angle_x=-inf\r\n"
            "actor_cam_speed_limit=+Infinity\r\n"
            "carry_object_shift=1,nan,2\r\n"
            "shadow_tex_size=" +
                std::string(60, '9') +
                "\r\n"
                "gm_lvl_hard_def=inf\r\n");
  EXPECT_EQ(engine_config.actor_cam_max_angle_x, 80);
  EXPECT_FLOAT_EQ(engine_config.actor_cam_speed_limit, 14.0f);
  // One non-finite field refuses the whole triple, so x stays 0 even though its own field was 1.
  EXPECT_FLOAT_EQ(engine_config.carry_object_shift_x, 0.0f);
  // Sixty nines exceed the float range, so the value is refused instead of being clamped to 4096,
  // and the key stays 0.
  EXPECT_EQ(engine_config.shadow_tex_size, 0);
  // gm_lvl_hard_def is a text key, so inf is taken as written and nothing is logged.
  EXPECT_EQ(engine_config.gm_lvl_hard, "inf");
  EXPECT_EQ(
      ErrorLines(),
      (std::vector<std::string>{
          "! Value not finite in engine configuration : actor_cam_max_angle_x=-inf : the "
          "key keeps its value ! (data\\torvex3d.cfg line 2) ",
          "! Value not finite in engine configuration : actor_cam_speed_limit=+Infinity : "
          "the key keeps its value ! (data\\torvex3d.cfg line 3) ",
          "! Value not finite in engine configuration : carry_object_shift=1,nan,2 : the key "
          "keeps its value ! (data\\torvex3d.cfg line 4) ",
          "! Value not finite in engine configuration : shadow_tex_size=" + std::string(60, '9') +
              " : the key keeps its value ! (data\\torvex3d.cfg line 5) "}));
}

// The camera quake's amplitude is divided by the decay every frame: a divisor below 1 would make
// it grow without end, so it reads as no decay (0), said once.
TEST_F(EngineConfigTest, AQuakeDecayThatWouldGrowTheQuakeReadsAsNoDecay) {
  const std::string said =
      "! actor_quake_rate_fall below 1 would make the camera quake grow : read as no decay !";
  struct Case {
    const char* value;
    float read;
    bool logged;
  } cases[] = {{"0.05", 0, true},
               {"0.999", 0, true},
               {"0", 0, false},
               {"1", 1, false},
               {"1.1", 1.1f, false}};
  // Values from 0.05 to 0.999 read as 0 and log one line. A value of 0 reads 0 without a log line,
  // and values of 1 or more are kept as written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Restart();
    LoadLines(dir_, std::string("actor_quake_rate_fall=") + c.value + "\r\n");
    EXPECT_FLOAT_EQ(engine_config.actor_quake_rate_fall, c.read);
    int lines = 0;
    // rfind at position 0 matches only at the start, so this counts the lines that begin with the
    // message.
    for (const std::string& line : LogLines()) lines += line.rfind(said, 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, c.logged ? 1 : 0);
  }
}

// Reads the demo's own file and checks that it sets each key whose built-in value lies outside its
// range, and that it holds no unknown key.
TEST_F(EngineConfigTest, TheDemoLocationSetsTheKeysWhoseBuiltInValuesAreOutOfRange) {
  std::filesystem::create_directories(dir_ / "data");
  std::filesystem::copy_file(std::string(KESTROV_SOURCE_DIR) + "/game/data/torvex3d.cfg",
                             dir_ / "data/torvex3d.cfg");
  LoadEngineConfig();
  EXPECT_GE(engine_config.cdrd_move_speed_add_rate, 1.0f);
  EXPECT_GE(engine_config.race_lap_max_def, 1);
  EXPECT_GE(engine_config.shadow_tex_size, 24);
  EXPECT_GE(engine_config.gm_lvl_life_rate_easy, 0.01f);
  EXPECT_GE(engine_config.gm_lvl_life_rate_mid, 0.01f);
  EXPECT_GE(engine_config.gm_lvl_life_rate_hard, 0.01f);
  EXPECT_EQ(engine_config.enable_cg_prog, 0);
  EXPECT_GT(engine_config.actor_quake_rate_fall, 1.0f) << "the demo's quake dies away";
  EXPECT_EQ(engine_config.grenade_max_num_set, 1);
  EXPECT_TRUE(ErrorLines().empty()) << "every key of the demo's file is known";
}

}  // namespace
