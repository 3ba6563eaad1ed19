/*
 * Turns a comma-separated list of skill codes into skill_buttons entries, one per field in order,
 * each with the skill's kind, title and loaded icon sprite; ClearSkillButtons resets the whole
 * state.
 */
#include "battle/skill_buttons.h"

#include "core/data_file.h"
#include "model/defs/commander_skills.h"
#include "model/skill_buttons.h"
#include "platform/screen.h"
#include "services/resource_cache.h"

void BuildSkillButtons(const std::string& codes) {
  const int64_t n = CountFields(codes, ",");
  // Fields are numbered from 1 up to n inclusive.
  for (int64_t i = 1; i <= n; ++i) {
    const std::string code = TextField(codes, i, ",");
    const CommanderSkill& skill = commander_skills.CommanderSkills.Read(code);
    // A code without a skill has no icon to load.
    const int64_t sprite = skill.button_icon.empty()
                               ? -1
                               : FetchSprite("cdrd_spr\\" + skill.button_icon, kSpriteKeepAlpha);
    skill_buttons.SkillButtons.Append() = {code, skill.kind, skill.title, sprite};
  }
}

void ClearSkillButtons() { skill_buttons = SkillButtonsState{}; }
