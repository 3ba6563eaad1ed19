// Loading of the town files: townspeople and scripts, quest dialogues, quests, trade items, random
// phrases and relations, then the trade name lists and the event flag "0". It closes the loading
// of all definition files with "Game data loaded".
#pragma once

void LoadTownData();
