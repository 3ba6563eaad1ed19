/*
 * Reads two definition files into the maps of sound_light_defs. LoadSoundDefs fills sound lists
 * and keyed "sound" blocks, and LoadLightTypes fills keyed temporary-light blocks plus one-line
 * dynamic and spot light types. Each loader opens its file, reads line by line with
 * NextDefinitionLine, chooses a reader by the line's key and closes the file. A file that does not
 * open leaves the maps unchanged. Records are fetched with FindOrAdd by name, so a name that comes
 * again writes into the same record.
 */
#include "defs/sound_light_defs.h"

#include "core/log.h"
#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

// Each row pairs a key inside a "sound" block with the member it fills and the way its value is
// read.
constexpr KeyRow<SoundDef> kSoundKeys[] = {
    {"file", &SoundDef::file, kText},
    {"volume", &SoundDef::volume, kInteger},
    {"hear_dist", &SoundDef::hear_dist, kFloat},
};

constexpr KeyRow<TempLightType> kTempLightKeys[] = {
    {"life_time", &TempLightType::life_time, kInteger},
    {"time_before_fade", &TempLightType::time_before_fade, kInteger},
    {"color", &TempLightType::color, kIntegerFloats},
    {"fade_color", &TempLightType::fade_color, kFloats},
    {"range", &TempLightType::range, kFloat},
    {"attenuation", &TempLightType::attenuation, kFloat},
};

// "name:sound,sound,..." appended to the list of that name.
void AppendSoundList(Map<SoundList>& lists, const std::string& value) {
  // The list's name is the text before the first ":". A name seen before adds its sounds to the
  // same list instead of starting a new one.
  SoundList& list = lists.FindOrAdd(TextField(value, 1, ":"));
  AppendFields(list.sounds, TextField(value, 2, ":"));
}

void ReadDinLightType(const std::string& value) {
  // The whole light sits on one line: the name in field 1, then colour, range, flicker period and
  // divisor, attenuation and the shadows-off flag in fields 2 to 9.
  DinLightType& light = sound_light_defs.DinLightTypes.FindOrAdd(Field(value, 1));
  light.red = IntegerField(value, 2);
  light.green = IntegerField(value, 3);
  light.blue = IntegerField(value, 4);
  light.range = FloatField(value, 5);
  light.flicker_period = IntegerField(value, 6);
  light.flicker_divisor = IntegerField(value, 7);
  light.attenuation = FloatField(value, 8);
  light.shadows_off = ToByte(IntegerField(value, 9));
  // A flicker divides each channel by the divisor: without a positive one the light stays steady.
  if (light.flicker_period > 0 && light.flicker_divisor <= 0) {
    WriteLog("! ! DinLightType " + Field(value, 1) +
             " : flicker divisor not above 0, the light is steady !");
    // Only the period is reset. For example, period 10 with divisor 0 logs the warning, leaves the
    // period at 0 and keeps the divisor at 0.
    light.flicker_period = 0;
  }
}

void ReadSpotLightType(const std::string& value) {
  SpotLightType& light = sound_light_defs.SpotLightTypes.FindOrAdd(Field(value, 1));
  light.red = IntegerField(value, 2);
  light.green = IntegerField(value, 3);
  light.blue = IntegerField(value, 4);
  light.range = FloatField(value, 5);
  light.attenuation = FloatField(value, 6);
  light.inner_angle = FloatField(value, 7);
  light.outer_angle = FloatField(value, 8);
  // The direction starts at field 9, and the shadows-off flag is read from field 12 after it.
  FloatFields(value, light.direction, 9);
  light.shadows_off = ToByte(IntegerField(value, 12));
}

}  // namespace

void LoadSoundDefs() {
  if (!OpenDefinitionFile(kSoundDefsFile)) return;
  const LineRule rule{Whitespace::kBlanksAndTabs, true};
  // Sound blocks close on the key "end_sound" (kEndKey), while temp-light blocks close on an end
  // line (kEndLine).
  const BlockRule sound_block{rule, EndTest::kEndKey, "end_sound"};
  while (NextDefinitionLine(rule)) {
    const std::string& key = data_file.line_key;
    if (key == "substance_hit") {
      AppendSoundList(sound_light_defs.SubstanceHitSounds, data_file.line_value);
    } else if (key == "collide_sound_type") {
      AppendSoundList(sound_light_defs.CollideSoundTypes, data_file.line_value);
    } else if (key == "sound") {
      ReadKeyedBlock(sound_block, kSoundKeys,
                     sound_light_defs.SoundDefs.FindOrAdd(data_file.line_value));
    }
  }
  CloseDefinitionFile();
}

void LoadLightTypes() {
  if (!OpenDefinitionFile(kLightTypesFile)) return;
  // The outer lines of the light file use blanks and tabs like the sound file, but without its
  // second flag.
  const LineRule rule{Whitespace::kBlanksAndTabs};
  const BlockRule temp_block{rule, EndTest::kEndLine, "end_temp_light"};
  while (NextDefinitionLine(rule)) {
    const std::string& key = data_file.line_key;
    if (key == "temp_light") {
      ReadKeyedBlock(temp_block, kTempLightKeys,
                     sound_light_defs.TempLightTypes.FindOrAdd(data_file.line_value));
    } else if (key == "DinLightType") {
      ReadDinLightType(data_file.line_value);
    } else if (key == "spot_light_type") {
      ReadSpotLightType(data_file.line_value);
    }
  }
  CloseDefinitionFile();
}
