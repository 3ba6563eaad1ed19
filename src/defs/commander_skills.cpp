#include "defs/commander_skills.h"

#include "defs/definition_reader.h"

void LoadCommanderSkills() {
  if (!OpenDefinitionFile(kCommanderSkillsFile)) return;
  // One skill a line, with no key test: title=number,code,kind,value,duration,image,-,button.
  const LineRule lines{Whitespace::kTabs, false};
  while (NextDefinitionLine(lines)) {
    const std::string& value = data_file.line_value;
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
