// The frame's steps and per-frame updaters whose subsystems have not landed yet. Each one keeps its
// name and its place in the frame; a subsystem that lands declares its steps in its own header,
// defines them, and removes them here and from pending_updaters.cpp.
#pragma once

// --- battle command panel ---
void UpdateBattleCommandPanel();
