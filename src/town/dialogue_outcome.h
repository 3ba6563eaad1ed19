// The outcome of a dialogue the player left with "yes": by the dialogue's kind a jeep repair or
// recharge is paid, a quest is accepted, completed or handed in, or the completion page opens.
#pragma once

// Once a frame, after the open window: acts on dialog_kind when dialog_result is "exit_yes", then
// clears dialog_result.
void ApplyDialogueOutcome();
