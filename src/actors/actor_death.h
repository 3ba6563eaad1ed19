// The death and the removal of an actor: the death effects, the freeing of its engine objects and
// the loot it drops.
#pragma once

#include <string>

// Plays the death effects of the actor's destruction type at its body, frees its engine objects
// and, for another actor than the hero, drops loot. The record stays, with life 0.
void KillActor(const std::string& name);
// Frees the actor's engine objects and deletes its record. The hero's camera (the main camera)
// is taken off the body and kept.
void FreeActor(const std::string& name);
// The scene teardown's part: every actor but the hero is freed; the hero forgets the emitters the
// teardown freed with the scene's, so its later freeing never meets the new scene's emitters.
void ReleaseSceneActors();
