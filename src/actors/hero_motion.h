// What the rest of the game changes of the hero's movement record: the view it starts with, the
// point the actor update holds it at, the lift that carries it, a stop, and a blast that throws it
// out of control. The player control and the actor update keep the rest of the record.
#pragma once

// The view angles in degrees, as a scene start, the battle camera or an arrival sets them.
void SetHeroView(float pitch, float yaw, float roll);

// The point (world units) where the actor update holds the hero while a town window, a dialogue
// or the enhancement screen is open.
void HoldHeroAt(float x, float y, float z);
// A lift carries the hero: the actor update holds it at the point (world units) until released.
void CarryHeroOnLift(float x, float y, float z);
void ReleaseHeroFromLift();

// This frame's movement request is dropped and the strafing roll and angle are undone.
void StopHero();

// A blast beside the hero: it is out of control for actor_exp_losecontrol_time actor updates and
// turned once by up to actor_exp_losecontrol_ang degrees.
void ThrowHeroOutOfControl();
