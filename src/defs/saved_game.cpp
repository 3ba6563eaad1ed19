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
#include "model/quests.h"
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

constexpr const char* kQuestDoneKey = "quest_done";
constexpr const char* kQuestFailedKey = "quest_failed";

// A value the saved game could not give is not written back as the start value that stood in for
// it: while the hero still holds that value, the file's own line stays as it was (and a line the
// file lacked stays out).
void AddOwnOrFileLine(std::vector<std::string>& lines, std::string own, int8_t unread,
                      bool holds_stand_in, const std::string& file_line) {
  if (unread == 1 && holds_stand_in) {
    if (!file_line.empty()) lines.push_back(file_line);
    return;
  }
  lines.push_back(std::move(own));
}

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
    // What the hero had is the type and the count: another type selected since is the hero's own.
    AddOwnOrFileLine(
        lines, "grenades=" + stock.grenade_type + "," + Decimal(stock.count),
        saved_game.grenades_unread,
        stock.grenade_type == saved_game.grenades_type && stock.count == saved_game.grenades_count,
        saved_game.grenades_file_line);
  } else {
    lines.push_back("grenades=,0");
  }
  AddOwnOrFileLine(lines, "artefact=" + Decimal(h.artefacts), saved_game.artefact_unread,
                   h.artefacts == saved_game.artefact, saved_game.artefact_file_line);
}

// A scene without a hero (no known scene type) keeps the hero of the last save read or written:
// the empty lines of a hero that does not exist would wipe the player's.
void AddHeroLinesOrKeepLast(std::vector<std::string>& lines) {
  std::vector<std::string> hero_lines;
  AddHeroLines(hero_lines);
  if (actors.Actors.Find(actors.hero_actor_name)) {
    saved_game.hero_lines = hero_lines;
  } else if (!saved_game.hero_lines.empty()) {
    if (saved_game.no_hero_scene != world_values.scene_name)
      WriteLog("! ! No hero in scene " + world_values.scene_name +
               " : the saved game keeps the hero of the last save !");
    saved_game.no_hero_scene = world_values.scene_name;
    hero_lines = saved_game.hero_lines;
  }
  lines.insert(lines.end(), hero_lines.begin(), hero_lines.end());
}

bool IsHeroLineKey(const std::string& key) {
  return key == "hero_position" || key == "enc_level" || key == "weapon" || key == "inventory" ||
         key == "grenades" || key == "artefact";
}

// The quests that are over: a later run offers none of them again, so that a quest that follows
// one of them is offered in its turn.
void AddQuestLines(std::vector<std::string>& lines) {
  for (const auto& [ids, key] : {std::pair{&quest_lists.DoneQuestIds, kQuestDoneKey},
                                 std::pair{&quest_lists.FailedQuestIds, kQuestFailedKey}})
    for (ids->Reset(); const int64_t* id = ids->Next();)
      lines.push_back(std::string(key) + "=" + Decimal(*id));
  for (const std::string& line : saved_game.unread_quest_lines) lines.push_back(line);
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
  // An event line that could not be read stays as it was while nothing set its flag.
  for (const UnreadEventLine& unread : saved_game.unread_events)
    if (!flags.Find(unread.name)) lines.push_back(unread.line);
  lines.push_back("events_end");
  AddQuestLines(lines);
  return lines;
}

int8_t LowByte(int64_t value) { return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF)); }

bool IsSkipped(const std::string& line) { return line.empty() || line[0] == ';'; }

// The event block runs to its closing line, matched without case, or to the end of the file (then
// false). A closing line in other letters is stored as a flag before the block ends. A line whose
// value is no number sets nothing: its flag keeps its start value and the saves keep the line.
bool ReadEventBlock() {
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = ReadFileLine();
    const std::string& line = data_file.text_line;
    if (IsSkipped(line)) continue;
    const bool end = LowerCase(line) == "events_end";
    if (line == "events_end") return true;
    const std::string name = TextField(line, 1, "=");
    const std::string value = TextField(line, 2, "=");
    if (end || IsNumberText(value)) {
      SetEventFlag(name, LowByte(ParseInteger(value)));
    } else {
      WriteLog("! Saved game event line unreadable : " + line +
               " : the flag keeps its start value !");
      saved_game.unread_events.push_back({name, line});
    }
    if (end) return true;
  }
  return false;
}

// A count that is no number (a cut line, a damaged digit) is not read as 0: the hero takes the
// start count 0, marked unread, and the file's line is kept for the saves.
int64_t ReadCount(const std::string& text, const std::string& line, int8_t& unread,
                  std::string& file_line) {
  unread = IsNumberText(text) ? 0 : 1;
  file_line = unread == 1 ? line : "";
  return unread == 1 ? 0 : ParseInteger(text);
}

// The type the file gives is kept whatever its count.
void ReadGrenadesLine(const std::string& line, const std::string& value) {
  SavedGameState& s = saved_game;
  s.grenades_type = TextField(value, 1, ",");
  const std::string count = TextField(value, 2, ",");
  s.grenades_count = ReadCount(count, line, s.grenades_unread, s.grenades_file_line);
  if (s.grenades_unread == 1)
    WriteLog("! Saved game grenades count '" + count + "' unreadable : the hero takes the file's " +
             "type '" + s.grenades_type + "' and the start count 0 !");
}

void ReadArtefactLine(const std::string& line, const std::string& value) {
  SavedGameState& s = saved_game;
  s.artefact = ReadCount(value, line, s.artefact_unread, s.artefact_file_line);
  if (s.artefact_unread == 1)
    WriteLog("! Saved game artefact count '" + value +
             "' unreadable : the hero starts with 0 artefacts (the start value) !");
}

void ReadQuestLine(const std::string& line, const std::string& key, const std::string& value) {
  SavedGameState& s = saved_game;
  if (!IsNumberText(value)) {
    WriteLog("! Saved game quest line unreadable : " + line +
             " : that quest may be offered again !");
    s.unread_quest_lines.push_back(line);
    return;
  }
  (key == kQuestDoneKey ? s.done_quest_ids : s.failed_quest_ids).push_back(ParseInteger(value));
}

// What a saved game without the line (a file cut short) leaves the hero: the start values.
void ReportLackedLines(bool grenades, bool artefact, bool events) {
  SavedGameState& s = saved_game;
  if (!grenades) {
    s.grenades_unread = 1;
    WriteLog(
        "! Saved game lacks its grenades line : the hero starts without grenades (the start "
        "value) !");
  }
  if (!artefact) {
    s.artefact_unread = 1;
    WriteLog(
        "! Saved game lacks its artefact line : the hero starts with 0 artefacts (the start "
        "value) !");
  }
  if (!events)
    WriteLog("! Saved game lacks its event block : the event flags keep their start values !");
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
  saved_game = SavedGameState{};
  if (!OpenDataFile(kSavedGameFile)) {
    WriteLog("! File '" + std::string(kSavedGameFile) + "' not found!");
    return;
  }
  bool grenades = false, artefact = false, events = false;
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
      events = true;
      if (!ReadEventBlock())
        WriteLog("! Saved game event block never ends : the file ends inside it !");
    } else if (key == "grenades") {
      grenades = true;
      ReadGrenadesLine(line, value);
    } else if (key == "artefact") {
      artefact = true;
      ReadArtefactLine(line, value);
    } else if (key == kQuestDoneKey || key == kQuestFailedKey) {
      ReadQuestLine(line, key, value);
    }
  }
  // Said while the file is open, so that the log names the line where it ended.
  ReportLackedLines(grenades, artefact, events);
  CloseDataFile();
}
