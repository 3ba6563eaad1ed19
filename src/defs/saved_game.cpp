#include "defs/saved_game.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "core/background_writes.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/refused_writes.h"
#include "core/vec3.h"
#include "defs/event_flags.h"
#include "defs/settings.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/game_start.h"
#include "model/saved_game.h"
#include "platform/files.h"
#include "services/scene_bounds.h"

namespace {

std::string Fixed(float value, int decimals) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string Decimal(int64_t value) { return std::to_string(value); }

void AddHeroLines(std::vector<std::string>& lines) {
  // Scene type 0 has no hero: its lines are written empty, and nothing is added to Actors.
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  const Actor none{};
  const Actor& h = hero ? *hero : none;
  const float scale = world_values.world_scale;
  // A hero lost out of the scene, or falling past its edge, would start the next run falling: the
  // last point where it stood is saved instead, or without one its start.
  Vec3 at{h.x / scale, h.y / scale, h.z / scale};
  if (hero && !(InsideSceneBounds(h.x, h.y, h.z) && OverSceneGround(h.phys_entity, h.x, h.y, h.z)))
    at = h.has_safe_point != 0
             ? Vec3{h.safe_x / scale, h.safe_y / scale, h.safe_z / scale}
             : Vec3{hero_start.hero_start_x, hero_start.hero_start_y, hero_start.hero_start_z};
  lines.push_back("hero_position=" + Fixed(at[0], 2) + "," + Fixed(at[1], 2) + "," +
                  Fixed(at[2], 2) + "," + Fixed(h.rot_x, 1) + "," + Fixed(h.rot_y, 1) + "," +
                  Fixed(h.rot_z, 1));

  Map<EnhancementLevel>& levels = enhancements.EnhancementLevels;
  for (levels.Reset(); EnhancementLevel* level = levels.Next();)
    lines.push_back("enc_level=" + levels.CurrentKey() + "," + Decimal(level->level));

  for (int64_t slot = 1; slot <= 4; ++slot) {
    const HeroWeapon& weapon = hero_values.HeroWeapons[slot];
    // A slot not owned yet is written empty whatever ammunition it is prepared for.
    if (weapon.gun.empty())
      lines.push_back("weapon=" + Decimal(slot) + ",,,0");
    else
      lines.push_back("weapon=" + Decimal(slot) + "," + weapon.gun + "," + weapon.ammo + "," +
                      Decimal(weapon.ammo_count));
  }

  if (hero) {
    for (hero->inventory.Reset(); CarriedItem* item = hero->inventory.Next();)
      lines.push_back("inventory=" + item->item + "," + Decimal(item->count));
    const GrenadeStock& stock = hero->grenades.Read(Decimal(hero->grenade_slot));
    lines.push_back("grenades=" + stock.grenade_type + "," + Decimal(stock.count));
  } else {
    lines.push_back("grenades=,0");
  }
  lines.push_back("artefact=" + Decimal(h.artefacts));
}

// A scene without a hero (no known scene type) keeps the hero of the last save read or written:
// the empty lines of a hero that does not exist would wipe the player's.
void AddHeroLinesOrKeepLast(std::vector<std::string>& lines) {
  std::vector<std::string> hero_lines;
  AddHeroLines(hero_lines);
  if (actors.Actors.Find(actors.hero_actor_name)) {
    saved_game.hero_lines = hero_lines;
  } else if (!saved_game.hero_lines.empty()) {
    WriteLog("! ! No hero in scene " + world_values.scene_name +
             " : the saved game keeps the hero of the last save !");
    hero_lines = saved_game.hero_lines;
  }
  lines.insert(lines.end(), hero_lines.begin(), hero_lines.end());
}

bool IsHeroLineKey(const std::string& key) {
  return key == "hero_position" || key == "enc_level" || key == "weapon" || key == "inventory" ||
         key == "grenades" || key == "artefact";
}

std::vector<std::string> SavedGameLines() {
  std::vector<std::string> lines;
  lines.push_back("scene_name=" + world_values.scene_name);
  lines.push_back("gm_lvl_hard=" + engine_config.gm_lvl_hard);
  AddHeroLinesOrKeepLast(lines);
  lines.push_back("events_start");
  Map<int8_t>& flags = event_flags.EventFlags;
  for (flags.Reset(); int8_t* flag = flags.Next();)
    lines.push_back(flags.CurrentKey() + "=" + Decimal(*flag));
  lines.push_back("events_end");
  return lines;
}

int8_t LowByte(int64_t value) { return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF)); }

bool IsSkipped(const std::string& line) { return line.empty() || line[0] == ';'; }

// The event block runs to its closing line, matched without case, or to the end of the file. A
// closing line in other letters is stored as a flag before the block ends.
void ReadEventBlock() {
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = ReadFileLine();
    const std::string& line = data_file.text_line;
    if (IsSkipped(line)) continue;
    if (line != "events_end")
      SetEventFlag(TextField(line, 1, "="), LowByte(ParseInteger(TextField(line, 2, "="))));
    if (LowerCase(line) == "events_end") return;
  }
}

}  // namespace

void SaveGame(void (*then)(bool saved)) {
  // The lines are taken now; the files are written off the frame. Both outcomes are logged in the
  // order of a save made on the spot, once the settings, written second, are done.
  auto saved = std::make_shared<bool>(false);
  WriteLinesInBackground(kSavedGameFile, kSavedGameTempFile, SavedGameLines(),
                         [saved](bool written) { *saved = written; });
  SaveSettingsInBackground([saved, then](bool settings_written) {
    if (*saved)
      WriteLog("Autosave: done.");
    else
      ReportRefusedWrite(kSavedGameFile);
    ReportSettingsWrite(settings_written);
    if (then) then(*saved);
  });
}

void ReadSavedGameBack() {
  saved_game.hero_lines.clear();
  if (!OpenDataFile(kSavedGameFile)) {
    WriteLog(std::string("! File '") + kSavedGameFile + "' not found!");
    return;
  }
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = ReadFileLine();
    const std::string& line = data_file.text_line;
    if (IsSkipped(line)) continue;
    data_file.line_key = TextField(line, 1, "=");
    data_file.line_value = TextField(line, 2, "=");
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (IsHeroLineKey(key)) saved_game.hero_lines.push_back(line);
    if (key == "events_start") {
      ReadEventBlock();
    } else if (key == "grenades") {
      saved_game.grenades_type = TextField(value, 1, ",");
      saved_game.grenades_count = ParseInteger(TextField(value, 2, ","));
    } else if (key == "artefact") {
      saved_game.artefact = ParseInteger(value);
    }
  }
  file_close(kDataFileNumber);
}
