// Lights that follow an actor: the hero's lamp and searchlight, the glows of other actors.
#pragma once

#include <cstdint>
#include <string>

// Makes a light of the kind ("point", "spot" or "spot_add", any letter case) at the actor and adds
// it to the actor's lights with the kind as given. Colours are packed RGB; a specular colour of 0
// leaves the light's own. Another kind makes no light (logged).
void AttachActorLight(const std::string& actor, const std::string& kind, int64_t colour,
                      float range, float attenuation, int64_t specular, int64_t shadows_off);
