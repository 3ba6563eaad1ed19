// Damage to actors: a raw amount of a damage type turned into lost life through the shield, the
// armour and the hero's bought defences, with the hero's hit feedback and the death of others.
#pragma once

#include <cstdint>
#include <string>

// Nothing happens while an arrival is pending or to an actor that is missing or dead. Another
// actor than the hero whose life runs out dies (KillActor); the hero's life stops at 0.
void DamageActor(const std::string& name, float amount, const std::string& damage_type);
// Shows the HUD's warning icon of a damage type for the frames, or adds them to the icon shown.
void AddDangerIcon(int64_t sprite, int64_t frames);
// The HUD's part, once a frame while it shows them: every warning icon loses a frame, fading over
// its last 15, and goes when none is left.
void AgeDangerIcons();
// The HUD's part, once a frame while it shows it: the hit's damage overlay loses a frame.
void RunDownDamageOverlay();
