/*
 * Drives the hero flyer's looping engine and turn sounds from hero_motion's move code and move
 * state. UpdateFlyerEngine starts and fades them each frame, CoastFlyerEngine only fades, and
 * SilenceFlyerEngine stops both and resets the engine volume. move_sound_on and turn_sound_on keep
 * a playing sound from being started again every frame.
 */
#include "actors/flyer_engine.h"

#include "core/data_file.h"
#include "model/actors.h"
#include "model/defs/sound_light_defs.h"
#include "model/player_control.h"
#include "platform/sound.h"

namespace {

Actor* Flyer() { return actors.Actors.Find(actors.hero_actor_name); }

// The move sound fades by one volume step a frame and stops below 2.
void FadeMoveSound(Actor& hero) {
  hero.move_sound_volume -= 1.0f;
  // Example: from a definition volume of 10, the sound is set to 9, 8 and so on down to 2 on later
  // calls, and stopped on the ninth, when the volume reaches 1.
  if (hero.move_sound_volume < 2.0f)
    sound_stop(hero.move_sound);
  else
    sound_set_volume(hero.move_sound, RoundToInt(hero.move_sound_volume));
}

// The engine sound at the volume its sound definition gives.
void SetFullEngineVolume(Actor& hero, const ActorType& type) {
  hero.move_sound_volume =
      static_cast<float>(sound_light_defs.SoundDefs.Read(type.move_sound_forward).volume);
  sound_set_volume(hero.move_sound, RoundToInt(hero.move_sound_volume));
}

}  // namespace

void UpdateFlyerEngine(const ActorType& type) {
  Actor* flyer = Flyer();
  if (!flyer) return;
  Actor& hero = *flyer;
  const HeroMotionState& m = hero_motion;
  // Started once per movement: move_sound_on stays 1 until a frame without a move code clears it.
  if (m.hero_move_code > 0 && hero.move_sound_on == 0 && sound_exists(hero.move_sound)) {
    SetFullEngineVolume(hero, type);
    sound_play(hero.move_sound, kSoundLoop);
    hero.move_sound_on = 1;
  }
  if (m.hero_move_code > 0 && m.hero_move_state == 2 && hero.turn_sound_on == 0 &&
      sound_exists(hero.turn_sound)) {
    sound_play(hero.turn_sound, kSoundLoop);
    hero.turn_sound_on = 1;
  }
  if (m.hero_move_code == 0) {
    hero.move_sound_on = 0;
    FadeMoveSound(hero);
  }
  if (m.hero_move_state != 2) {
    hero.turn_sound_on = 0;
    sound_stop(hero.turn_sound);
  }
}

void CoastFlyerEngine() {
  Actor* hero = Flyer();
  if (!hero) return;
  FadeMoveSound(*hero);
  sound_stop(hero->turn_sound);
}

void SilenceFlyerEngine() {
  Actor* hero = Flyer();
  if (!hero) return;
  if (sound_exists(hero->move_sound)) sound_stop(hero->move_sound);
  SetFullEngineVolume(*hero, actor_types.ActorTypes.Read(hero->actor_type));
  hero->move_sound_on = 0;
  if (sound_exists(hero->turn_sound)) sound_stop(hero->turn_sound);
}
