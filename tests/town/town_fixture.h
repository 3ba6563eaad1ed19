// The fixture of the town tests: the headless platform with the town's two fonts and its page
// and info-panel pictures, screen messages kept, and helpers that write quests, dialogues and
// townspeople in code.
#pragma once

#include <string>
#include <vector>

#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/npc_types.h"
#include "model/defs/quest_data.h"
#include "model/defs/quest_texts.h"
#include "model/dialogue.h"
#include "model/engine_config.h"
#include "model/inventory.h"
#include "model/quests.h"
#include "model/screen_messages.h"
#include "model/townspeople.h"
#include "platform/draw2d.h"
#include "platform/media/drawing.h"
#include "support/game_test.h"

class TownTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    StartMedia();
    font_load(town_values.text_font, "Arial", 11, kFontBold | kFontItalic);
    font_load(town_values.trade_font, "Arial", 11, kFontBold);
    sprite_create(number_pools.dialog_text_sprite, 300, 260);
    sprite_create(number_pools.npc_info_sprite, 120, 130);
    engine_config.scr_msg_show_max = 10;
    engine_config.scr_msg_show_time = 100;
  }

  // Width in pixels of a text in the dialogue font.
  static int Width(const std::string& text) {
    draw_font(town_values.text_font);
    return text_width(text);
  }

  // Every screen message as "first|second", in order.
  static Texts Messages() {
    Texts out;
    List<ScreenMessage>& list = screen_messages.ScreenMessages;
    for (list.Reset(); ScreenMessage* m = list.Next();)
      out.push_back(m->text + "|" + m->second_text);
    return out;
  }

  // The inventory as "item:count".
  static Texts InventoryRows() {
    Texts out;
    for (const InventoryEntry& row : Items(inventory.Inventory))
      out.push_back(row.item + ":" + std::to_string(row.count));
    return out;
  }

  static void Give(const std::string& item, int64_t count) {
    InventoryEntry& row = inventory.Inventory.Append();
    row.item = item;
    row.count = count;
  }

  // A quest with every start condition open, no completion condition and no reward.
  static Quest& AddQuest(const std::string& key, int64_t id) {
    // The quest texts hold its dialogue: a quest without one is never offered.
    quest_texts.QuestTexts.FindOrAdd(key).pages.FindOrAdd("prg.1");
    Quest& quest = quest_data.QuestData.FindOrAdd(key);
    quest.quest_id = id;
    for (std::string* field : {&quest.cnd_have_equip, &quest.cnd_have_item, &quest.cnd_qst_active,
                               &quest.cnd_qst_done, &quest.cmplt_have_item, &quest.reward})
      *field = "none";
    return quest;
  }

  static void AddCondition(List<EventCondition>& conditions, const std::string& name,
                           int8_t value) {
    EventCondition& condition = conditions.Append();
    condition.name = name;
    condition.value = value;
  }

  static DialogPage& AddPage(const std::string& dialog, const std::string& page,
                             const std::string& npc_reply, const std::string& hero_reply) {
    DialogPage& added = quest_texts.QuestTexts.FindOrAdd(dialog).pages.FindOrAdd(page);
    added.npc_reply = npc_reply;
    added.hero_reply = hero_reply;
    return added;
  }

  static void AddAnswer(DialogPage& page, int8_t number, const std::string& text,
                        const std::string& target) {
    DialogAnswer& answer = page.answers.Append();
    answer.number = number;
    answer.text = text;
    answer.target = target;
  }

  // A townsperson type, placed in the scene as the entity unless that is 0.
  static NpcType& AddPerson(const std::string& name, const std::string& role, int64_t entity) {
    NpcType& person = npc_types.NpcTypes.FindOrAdd(name);
    person.type = role;
    person.race = "human";
    if (entity != 0) townspeople.Npcs.FindOrAdd(name).entity = entity;
    return person;
  }

  static Texts Ids(List<int64_t>& ids) {
    Texts out;
    for (int64_t id : Items(ids)) out.push_back(std::to_string(id));
    return out;
  }

  // The shown page as "kind|number|text|target", one entry a line.
  static Texts PageLines() {
    Texts out;
    for (const DialogueLine& line : Items(dialogue.DialogueLines))
      out.push_back(line.kind + "|" + line.number + "|" + line.text + "|" + line.target);
    return out;
  }

  // The texts drawn into a sprite since the last flip or DrawnInto, as "x,y,colour,text".
  static Texts TextsInto(int64_t sprite) {
    Texts out;
    for (const TextDraw& t : draw_state().texts)
      if (t.target == DrawTargetKind::kSprite && t.number == sprite)
        out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + "," +
                      std::to_string(t.colour) + "," + t.text);
    return out;
  }
  // The same, then every text drawn so far is forgotten.
  static Texts DrawnInto(int64_t sprite) {
    Texts out = TextsInto(sprite);
    draw_state().texts.clear();
    return out;
  }
};
