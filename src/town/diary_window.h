// The diary window: the accepted quests in tabs by their state (active, done, failed), and the
// diary text of the selected quest beside the list.
#pragma once

// Rebuilds the rows of diary_tab and renders the list picture; both scrolls go back to the top.
void BuildDiaryList();
// Wraps and renders the text of the selected row and opens the window "diary".
void BuildDiaryEntryText();
// Each frame while the window "diary" is open.
void UpdateDiaryWindow();
