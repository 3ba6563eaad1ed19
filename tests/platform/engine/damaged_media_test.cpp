// Damaged pictures, particle, material and compositor scripts in the engine model both backends
// share: each refused one is logged with its reason, the whole ones load.
#include "damaged_media.h"

#include <limits>
#include <string>
#include <vector>

#include "engine_test.h"
#include "platform/engine/particle_values.h"
#include "platform/engine/picture_header.h"
#include "platform/platform.h"
#include "support/log_listener.h"
#include "support/temp_dir.h"

namespace {

using log_listener::Joined;
using log_listener::Logged;

// Adds nothing of its own; the tests read what the engine logs through Logged() and Joined().
class DamagedMedia : public ListeningEngineTest {};

// Every picture goes in under its own file name beside the three scripts, so the ColourImage
// affectors can name whole.png, gif_format.gif and tga_runs_overrun.tga as plain files of the same
// archive.
void WriteMedia(const TempDir& dir) {
  for (const auto& p : damaged_media::Pictures()) dir.Write(p.name, p.bytes);
  dir.Write("damaged.particle", damaged_media::ParticleScript());
  dir.Write("damaged.material", damaged_media::MaterialScript());
  dir.Write("damaged.compositor", damaged_media::CompositorScript());
}

}  // namespace

TEST_F(DamagedMedia, EveryPictureFormatLoadsWholeAndIsRefusedDamagedWithItsReason) {
  TempDir dir;
  const std::vector<damaged_media::Picture> pictures = damaged_media::Pictures();
  for (const auto& p : pictures) dir.Write(p.name, p.bytes);
  // The pictures are only found by name once the directory is an archive; the test stops here
  // unless the call returns 1.
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  // IDs count only the pictures actually loaded: a skipped in_pixels picture takes no ID, so the
  // IDs stay 1, 2, 3 and so on with no gaps.
  int64_t n = 0;
  for (const auto& p : pictures) {
    if (p.in_pixels) continue;  // the media family's decoders refuse those
    // Clearing before each load makes the log hold this picture's lines alone.
    Logged().clear();
    // The pre-increment gives each load a fresh ID, and IsTexture then asks about that same ID.
    EXPECT_EQ(LoadTexture(++n, p.name), p.whole ? 1 : 0) << p.name;
    EXPECT_EQ(IsTexture(n), p.whole ? 1 : 0) << p.name;
    if (p.whole) {
      EXPECT_EQ(Joined(), "") << p.name;
    } else {
      // A refused picture logs exactly one line, however many things are wrong with it.
      ASSERT_EQ(Logged().size(), 1u) << p.name << "\n" << Joined();
      // rfind with a start of 0 only matches at position 0, so this checks that the line begins
      // with the prefix.
      EXPECT_EQ(Logged()[0].rfind("engine: texture " + p.name + ": ", 0), 0u) << Joined();
    }
  }
}

// The header check is called directly, without the engine, so each expected reason can be matched
// as a substring of the fault text.
TEST_F(DamagedMedia, HeaderReasonsNameWhatIsWrong) {
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"png_huge.png", "65536 x 65536 pixels"},
      {"png_cut_data.png", "cut short"},
      {"dds_huge.dds", "65536 x 65536 pixels"},
      {"dds_mips.dds", "20 mip levels"},
      {"dds_cut.dds", "cut short"},
      {"dds_format.dds", "pixel format is unknown"},
      {"bmp_palette.bmp", "40000 palette"},
      {"bmp_1010102.bmp", "its red mask 0x3FF00000 is 10 bits wide"},
      {"bmp_red_12.bmp", "its red mask 0x0000FFF0 is 12 bits wide"},
      {"bmp_after_56.bmp", "its red mask 0xFFF00000 is 12 bits wide"},
      {"tga_type.tga", "image type 7"},
      {"gif_format.gif", "no picture the engine reads"},
      {"bmp_palette_index_8.bmp", "a pixel names palette colour 200, the palette holds 2"},
      {"bmp_palette_index_4.bmp", "a pixel names palette colour 9, the palette holds 2"},
      {"tga_palette_index.tga", "a pixel names palette colour 5, the palette holds 2"},
      {"tga_runs_overrun.tga", "its run of 10 pixels from pixel 10 overruns its 16 pixels"},
  };
  const std::vector<damaged_media::Picture> pictures = damaged_media::Pictures();
  for (const Case& c : cases) {
    const damaged_media::Picture* p = nullptr;
    for (const auto& q : pictures)
      if (q.name == c.name) p = &q;
    // Stops before the dereference below when a case names a picture that Pictures() does not
    // make.
    ASSERT_NE(p, nullptr) << c.name;
    // The sizes are outputs the check fills; only the fault text is judged here.
    int width = 0, height = 0;
    std::string fault;
    EXPECT_FALSE(
        CheckPictureHeader(p->bytes, PictureFormatOf(p->bytes, p->name), width, height, fault));
    EXPECT_NE(fault.find(c.reason), std::string::npos) << c.name << ": " << fault;
  }
}

TEST_F(DamagedMedia, ParticleSystemsWithValuesNoEmitterCanRunAreRefusedAndLogged) {
  TempDir dir;
  WriteMedia(dir);
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  // The archive must be added first, or damaged.particle is not found.
  Parse3DScripts();
  int64_t n = 0;
  for (const auto& system : damaged_media::ParticleSystems()) {
    // Every system takes an ID, whole or not; a refused one leaves no emitter at that ID.
    GetScriptParticleEmitter(++n, system.name);
    EXPECT_EQ(IsParticleEmitter(n), system.refused.empty() ? 1 : 0) << system.name;
    const std::string line = "engine: particle system " + system.name + " refused: ";
    // The log is not cleared in this test, so each system's own line is found by its name plus "
    // refused: ". Damaged/Whole thus does not match the line of Damaged/WholeRanges.
    const size_t at = Joined().find(line);
    EXPECT_EQ(at != std::string::npos, !system.refused.empty()) << Joined();
    if (at == std::string::npos) continue;
    // The match is cut at the end of the line so that the refused value must lie on this system's
    // line. On the last line find gives npos, and substr takes the rest.
    const std::string logged = Joined().substr(at, Joined().find('\n', at) - at);
    EXPECT_NE(logged.find(system.refused), std::string::npos) << logged;
  }
  // These checks match the full wording of a few reasons, not only the value each one names.
  EXPECT_NE(Joined().find("its quota 100000000 is above 10000"), std::string::npos) << Joined();
  EXPECT_NE(Joined().find("its particle_width is nan"), std::string::npos) << Joined();
  EXPECT_NE(Joined().find("its duration is negative (-4)"), std::string::npos) << Joined();
  EXPECT_NE(Joined().find("its velocity_min nanx is not a number"), std::string::npos) << Joined();
  EXPECT_NE(Joined().find("its velocity_max 3e38 is beyond 100000"), std::string::npos) << Joined();
  // Prefixes of lines, matched anywhere in the log; the HollowInner reason also names the script
  // file and its line.
  for (const char* line :
       {"particle system Damaged/HollowInner refused: its inner_width 2 is not above 0 and below 1 "
        "(damaged.particle line ",
        "particle system Damaged/NoSuchRenderer refused: its renderer no_such_renderer is unknown",
        "particle system Damaged/TinierStep refused: its iteration_interval 1e-38 is shorter than "
        "0.001 seconds",
        "particle system Damaged/UnknownAffector refused: its affector Pont is unknown",
        "particle system Damaged/ColourImageMissing refused: its image missing.png is missing",
        "particle system Damaged/ColourImageNoPicture refused: its image gif_format.gif is no "
        "picture the engine reads",
        "particle system Damaged/ColourImageOverrun refused: its image tga_runs_overrun.tga: its "
        "run of 10 pixels from pixel 10 overruns its 16 pixels",
        "particle system Damaged/DeepNesting refused: its blocks nest deeper than 16"})
    EXPECT_NE(Joined().find(line), std::string::npos) << line << "\n" << Joined();
}

// Each refused material and compositor alone: the engine reads the others of its script.
TEST_F(DamagedMedia, MaterialsAndCompositorsTheEngineRefusesAreLoggedAndTheOthersRead) {
  TempDir dir;
  WriteMedia(dir);
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  Parse3DScripts();
  // The compositors below attach to this camera through CameraID(1).
  CreateCamera(1, 0, 0, 100, 100);
  int64_t n = 0;
  // ASSERT_EQ inside the lambda returns from the lambda only, so one failed object does not end
  // the loops.
  auto check = [&](const damaged_media::ScriptObject& object, const std::string& kind, bool made) {
    EXPECT_EQ(made, object.refused.empty()) << object.name;
    const size_t at = Joined().find("engine: " + kind + " " + object.name + " refused: ");
    ASSERT_EQ(at != std::string::npos, !object.refused.empty()) << object.name << "\n" << Joined();
    if (at != std::string::npos) {
      EXPECT_NE(Joined().substr(at, Joined().find('\n', at) - at).find(object.refused),
                std::string::npos)
          << Joined();
    }
  };
  for (const auto& material : damaged_media::Materials())
    check(material, "material", GetScriptMaterial(++n, material.name) != 0);
  for (const auto& compositor : damaged_media::Compositors()) {
    CreateCompositorEffect(++n, CameraID(1), compositor.name);
    check(compositor, "compositor", IsEffect(n) == 1);
  }
  // The stray brace is refused on its own, not as part of any material, and
  // Damaged/AfterTheStrayBrace is still read.
  EXPECT_NE(Joined().find("engine: a '}' refused: it closes no block (damaged.material line "),
            std::string::npos)
      << Joined();
}

// Each value alone, as both backends judge the words of a particle script.
TEST(ParticleValues, NumbersAreJudgedWholeAndWithinTheirBounds) {
  struct Case {
    const char* key;
    const char* word;
    const char* fault;  // part of the reason; "" when the value runs
  } cases[] = {
      {"velocity_min", "2.5", ""},
      {"angle", "180", ""},
      {"force_vector", "-98.1", ""},
      {"colour", "0.5", ""},
      {"billboard_type", "point", ""},
      {"material", "2D/Smoke", ""},
      {"quota", "10000", ""},
      {"velocity_max", "100000", ""},
      {"velocity_min", "nanx", "velocity_min nanx is not a number"},
      {"time_to_live", "-1x", "time_to_live -1x is not a number"},
      {"angle", "nan,", "angle nan, is not a number"},
      {"time_to_live", "3s", "time_to_live 3s is not a number"},
      {"velocity_max", "3e38", "velocity_max 3e38 is beyond 100000"},
      {"force_vector", "-1e30", "force_vector -1e30 is beyond 100000"},
      {"rate", "1e6", "rate 1e6 is beyond"},
      {"angle", "-5", "angle is negative (-5)"},
      {"velocity", "inf", "velocity is inf"},
      {"quota", "0x10", "quota 0x10 is no whole number"},
      {"quota", "10001", "quota 10001 is above 10000"},
      {"inner_width", "0.5", ""},
      {"inner_depth", "0.99", ""},
      {"inner_width", "2", "inner_width 2 is not above 0 and below 1"},
      {"inner_height", "0", "inner_height 0 is not above 0 and below 1"},
      {"inner_depth", "1", "inner_depth 1 is not above 0 and below 1"},
      {"iteration_interval", "0", ""},
      {"iteration_interval", "0.001", ""},
      {"iteration_interval", "0.0000001", "iteration_interval 0.0000001 is shorter than 0.001"},
      {"renderer", "billboard", ""},
      {"renderer", "no_such_renderer", "renderer no_such_renderer is unknown"},
  };
  for (const Case& c : cases) {
    // Judges one key and its word with no script around them; an empty result means the value
    // runs.
    const std::string fault = ParticleValueFault(c.key, c.word);
    // An empty expected fault means no fault at all. Otherwise only part of the reason has to
    // appear.
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "") << c.key << " " << c.word;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.key << " " << c.word << ": " << fault;
    }
  }
}

// Setter calls with bad numbers are each logged and ignored, leaving the emitter's last good
// values.
TEST_F(DamagedMedia, EmitterSpeedsAndDirectionsThatAreNoNumbersAreRefused) {
  TempDir dir;
  WriteMedia(dir);
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  Parse3DScripts();
  GetScriptParticleEmitter(1, "Damaged/Whole");
  // Clearing after the emitter is made leaves only the logs of the five calls below.
  Logged().clear();
  ParticleVelocity(1, 2.0f, 3.0f);
  // A negative minimum is refused, so the minimum of 2 from the line above stays.
  ParticleVelocity(1, -1.0f, 3.0f);
  ParticleVelocity(1, 1.0f, std::numeric_limits<float>::quiet_NaN());
  ParticleVelocity(1, 1.0f, 3e38f);  // finite, but its particles would leave any box
  // The only direction call is refused, so the emitter never gets a direction.
  ParticleEmitterDirection(1, std::numeric_limits<float>::infinity(), 0, 0);
  const ParticleEmitterRecord& r = engine_model().emitters.at(1);
  EXPECT_EQ(r.velocity_min, 2.0f);
  EXPECT_EQ(r.velocity_max, 3.0f);
  EXPECT_FALSE(r.has_direction);
  // Four of the five calls are refused: only the call with 2 and 3 is kept.
  EXPECT_EQ(Logged().size(), 4u) << Joined();
}
