#include "defs/commander_skills.h"

#include <string_view>

#include "core/log.h"
#include "defs/definition_reader.h"

namespace {

// The kinds the battle rules and the panel act on; a skill of another kind does nothing.
constexpr std::string_view kSkillKinds =
    "anti_energy anti_shock anti_impact crit_chance crit_pow recovery shield attack destroy";

// What of a skill line cannot be used, said in one log line with the file's line: a line without
// "=" or a code, or else each number field that holds no number and a kind no rule knows.
void CheckSkillLine(const std::string& value) {
  if (data_file.data_line.find('=') == std::string::npos || Field(value, 2).empty()) {
    WriteLog("! Commander skill line without a code : " + data_file.data_line + " !");
    return;
  }
  std::string faults;
  auto fault = [&faults](const std::string& text) {
    faults += (faults.empty() ? "" : ", ") + text;
  };
  for (const auto& [n, what] :
       {std::pair<int64_t, const char*>{1, "number"}, {4, "value"}, {5, "duration"}})
    if (!IsNumberText(Field(value, n)))
      fault(std::string(what) + " '" + Field(value, n) + "' is no number");
  const std::string kind = Field(value, 3);
  if (!IsWordOf(kind, kSkillKinds)) fault("unknown kind '" + kind + "'");
  if (!faults.empty())
    WriteLog("! Commander skill '" + data_file.line_key + "' : " + faults + " !");
}

}  // namespace

void LoadCommanderSkills() {
  if (!OpenDefinitionFile(kCommanderSkillsFile)) return;
  // One skill a line, with no key test: title=number,code,kind,value,duration,image,-,button.
  const LineRule lines{Whitespace::kTabs, false};
  while (NextDefinitionLine(lines)) {
    const std::string& value = data_file.line_value;
    CheckSkillLine(value);
    CommanderSkill& skill = commander_skills.CommanderSkills.FindOrAdd(Field(value, 2));
    skill.title = data_file.line_key;
    skill.number = IntegerField(value, 1);
    skill.kind = Field(value, 3);
    skill.value = FloatField(value, 4);
    skill.duration = IntegerField(value, 5);
    skill.image_file = Field(value, 6);
    skill.button_icon = Field(value, 8);
  }
  CloseDefinitionFile();
}
