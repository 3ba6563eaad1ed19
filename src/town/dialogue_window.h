// The dialogue window: a page of a dialogue (the townsperson's reply, the hero's reply and the
// numbered answers) rendered into its picture once, then drawn each frame beside the person's
// portrait and info panel; the player answers with the number keys or a click on an answer line.
#pragma once

#include <string>

#include "model/dialogue.h"

// Makes the dialogue of the key and its page current in the map; when either is missing none is
// current, which BuildDialogPage shows as an empty page.
void SelectDialogPage(Map<Dialog>& dialogs, const std::string& dialog_key,
                      const std::string& page_key);
// Turns the current page of the current dialogue of the map into DialogueLines and renders them
// into dialog_text_sprite.
void BuildDialogPage(const Map<Dialog>& dialogs);
// The info panel of the person talked to, into npc_info_sprite.
void DrawNpcInfoPanel(const std::string& name, const std::string& race, const std::string& group,
                      const std::string& relation);
// Each frame while the window "dialog" is open: draws it and acts on the chosen answer; an
// accepting answer leaves dialog_result "exit_yes" for the frame's dialogue outcome.
void UpdateDialogWindow();
