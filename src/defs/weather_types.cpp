/*
 * Reads the weather types and collects the sounds they name. DecodeWeatherSoundsAhead scans the
 * same file raw through the data-file slot and passes the ambient and random sound names to
 * DecodeSoundsAhead. LoadWeatherTypes later reads the file properly, filling records and
 * preloading each named sound.
 */
#include "defs/weather_types.h"

#include <string>
#include <vector>

#include "core/data_file.h"
#include "defs/definition_reader.h"
#include "platform/files.h"
#include "services/resource_cache.h"

namespace {

// The names of a random-sound value, "interval:name,name,...".
std::vector<std::string> RandomSoundNames(const std::string& value) {
  // The names follow the first ":" and are counted by ",". For example, "30:rain1,rain2" yields
  // rain1 and rain2. The 30 is read by the caller.
  const std::string names = TextField(value, 2, ":");
  std::vector<std::string> out;
  for (int64_t n = 1, count = CountFields(names, ","); n <= count; ++n)
    out.push_back(Field(names, n));
  return out;
}

using enum KeyKind;

constexpr KeyRow<WeatherType> kWeatherKeys[] = {
    {"light_dicrease", &WeatherType::light_dicrease, kColour},
};

// The keys no row holds: preloaded sounds, a list and two fields from one value.
void ApplyWeatherKey(WeatherType& weather, const std::string& key, const std::string& value) {
  if (key == "ambient_sound") {
    weather.ambient_sound = value;
    // The sound is preloaded as soon as it is named, and a later ambient_sound line replaces the
    // stored name.
    PreloadDefinitionSound(value);
  } else if (key == "emitter") {
    weather.emitters.Append() = value;
  } else if (key == "time") {
    weather.time_min = IntegerField(value, 1);
    weather.time_max = IntegerField(value, 2);
  } else if (key == "rnd_sound") {
    // The interval is the text before ":", so it applies to all names on the line.
    weather.rnd_sound_interval = ValueInteger(TextField(value, 1, ":"));
    for (std::string& name : RandomSoundNames(value)) {
      PreloadDefinitionSound(name);
      weather.rnd_sounds.Append() = std::move(name);
    }
  }
}

}  // namespace

void DecodeWeatherSoundsAhead() {
  // A quiet look at the file: its reading proper reports what is wrong with it.
  if (!file_open_read(kDataFileNumber, kWeatherTypesFile)) return;
  std::vector<std::string> names;
  while (!file_eof(kDataFileNumber)) {
    // Blanks and tabs are removed from the whole line, so "ambient_sound = x" matches. Spaces
    // inside names are removed as well.
    const std::string line = RemoveText(RemoveText(file_read_line(kDataFileNumber), " "), "\t");
    const std::string key = TextField(line, 1, "=");
    const std::string value = TextField(line, 2, "=");
    if (key == "ambient_sound") {
      names.push_back(value);
    } else if (key == "rnd_sound") {
      for (std::string& name : RandomSoundNames(value)) names.push_back(std::move(name));
    }
  }
  // The slot is closed before decoding, so kDataFileNumber is free for the next file.
  file_close(kDataFileNumber);
  DecodeSoundsAhead(names, true);  // needed before the interface pictures queued earlier
}

void LoadWeatherTypes() {
  if (!OpenDefinitionFile(kWeatherTypesFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  // Block lines use the same whitespace as outer lines but add the second flag. The block closes
  // on the key "end_weather".
  const BlockRule block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                        "end_weather"};
  while (NextDefinitionLine(outer)) {
    // Outside a block, only "weather" lines are read.
    if (data_file.line_key != "weather") continue;
    ReadKeyedBlock(block, kWeatherKeys, weather_types.WeatherTypes.FindOrAdd(data_file.line_value),
                   ApplyWeatherKey);
  }
  CloseDefinitionFile();
}
