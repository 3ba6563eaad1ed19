// The definition files: every type the game knows (objects, sounds, lights, actors, weapons,
// droids, weather, town data ...), read once at start in a fixed order, since later files refer
// to what earlier ones defined.
#pragma once

void LoadDefinitionFiles();
