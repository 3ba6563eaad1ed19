#include "defs/enhancement_properties.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "platform/screen.h"
#include "services/resource_cache.h"

namespace {

const LineRule kLines{Whitespace::kBlanksAndTabs, false};

// Reads the block of one property up to its end key (or the end of the file). Without a property
// (one beyond the array) the block is only passed over.
void ReadPropertyBlock(EnhancementProperty* property) {
  const BlockRule block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                        "end_property"};
  int64_t level = 0;
  ReadDefinitionBlock(block, [&] {
    if (!property) return;
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "sprite") {
      property->sprite = FetchSprite(value, kSpriteKeepAlpha);
    } else if (key == "level") {
      if (level == kEnhancementLevelMax) {
        WriteLog("! Enhancement property '" + property->name + "' has more than " +
                 std::to_string(kEnhancementLevelMax) + " levels, level ignored !");
        return;
      }
      ++level;
      property->levels[static_cast<size_t>(level)] = {FloatField(value, 1), IntegerField(value, 2)};
    }
  });
  // Also when the file ends inside the block: the levels read are kept and counted.
  if (property) property->level_count = level;
}

}  // namespace

void LoadEnhancementProperties() {
  if (!OpenDefinitionFile(kEnhancementPropertiesFile)) return;
  int64_t count = 0;
  while (NextDefinitionLine(kLines)) {
    if (data_file.line_key != "property") continue;
    EnhancementProperty* property = nullptr;
    if (count < kEnhancementPropertyMax) {
      ++count;
      property = &enhancement_properties.EnhancementProperties[count];
      property->name = data_file.line_value;
    } else {
      WriteLog("! More than " + std::to_string(kEnhancementPropertyMax) +
               " enhancement properties, '" + data_file.line_value + "' ignored !");
    }
    ReadPropertyBlock(property);
  }
  CloseDefinitionFile();
}
