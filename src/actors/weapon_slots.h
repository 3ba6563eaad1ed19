// The actors' weapon slots: putting a gun and its ammunition into a slot, and the muzzle flash and
// casing model a slot shows when it fires.
#pragma once

#include <cstdint>
#include <string>

// Puts the gun and its ammunition into slot 0 ... 2 (the low byte of slot), rebuilds the slot's
// flash, shows the gun's icon and makes every gun of the actor reload fully.
void EquipActorWeapon(const std::string& actor, int64_t slot, const std::string& gun,
                      const std::string& ammo);
// Sets the slot's ammunition and builds its muzzle flash and the actor's casing model, which the
// shots of all three slots copy (made from slot 0's ammunition). What an earlier call built for
// the slot is freed first.
void CreateWeaponSlotVisuals(const std::string& actor, int64_t slot, const std::string& ammo);
// The material of a muzzle flash: the texture added unlit to what lies behind, seen from both
// sides. Each flash has a material of its own, so a rebuild never changes another's.
void MakeFlashMaterial(int64_t material, const std::string& texture);
// A glow (a muzzle flash, a shot in flight) casts no shadow: a flash plane just before a camera
// would otherwise darken the view behind it.
void KeepGlowShadowless(int64_t entity);
