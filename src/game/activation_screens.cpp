#include "game/activation_screens.h"

#include "actors/hero_motion.h"
#include "defs/saved_game.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/particles.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "scene/placed_objects.h"
#include "services/screen_messages.h"
#include "services/sound_playback.h"
#include "town/talk.h"
#include "ui/enhancement_screen.h"
#include "world/active_objects.h"
#include "world/switching.h"

void OpenEnhancementStation(ActiveObject& target, const ActType& act) {
  const ActiveObjectsState& a = active_objects;
  OpenEnhancementScreen(a.target_object_entity, a.target_object_name);
  MarkActiveObjectState(target.name, 1);
  if (const PlacedObject* placed = FindPlacedObject(target.entity))
    PlayNamedSound3D(act.sound_on, placed->position[0], placed->position[1], placed->position[2],
                     0);
  const int64_t emitter = particles.ParticleEffects.Read(target.linked_emitter).emitter;
  if (!target.linked_emitter.empty() && IsParticleEmitter(emitter)) HideParticleEmitter(emitter, 0);
  SetLinkedObjectsState(target.name, 1);
  const float scale = world_values.world_scale;
  HoldHeroAt(target.point[0] * scale, target.point[1] * scale, target.point[2] * scale);
}

void SaveAtTerminal(const ActType& act) {
  PlayNamedSound(act.sound_on, 0);
  // Told once the files are written: a failed write keeps the old save, and the player must not be
  // told otherwise.
  SaveGame([](bool saved) {
    AddScreenMessage("System :", saved ? "game data saved." : "game data not saved.", -1, -1);
  });
}

void TalkToTownsperson(const ActiveObject& target) {
  if (StartDialog(target.entity) == 0) return;
  // Held where it stands while the window is open: the same point the window keys hold it at.
  const int64_t body = actors.Actors.Read(actors.hero_actor_name).model_entity;
  HoldHeroAt(EntityX(body), EntityY(body), EntityZ(body));
  mouse_set_position(static_cast<int>(settings.screen_width / 2),
                     static_cast<int>(settings.screen_height / 2));
}
