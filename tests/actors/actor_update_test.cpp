// One step of one actor: the move of its collision body and what follows the body, the lost
// control after an explosion, the guns' cooling, the life, energy and shield, the bars over the
// body and the hero's own roll.
#include "actors/actor_update.h"

#include <cmath>

#include "behaviour_fixture.h"
#include "model/actors_per_frame.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/screen_effects.h"
#include "model/settings.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"

namespace {

// Bar and Hidden read the billboard groups whose numbers an actor keeps in life_bar and
// name_plate, the bar being the group's first billboard.
class ActorUpdateTest : public BehaviourTest {
 protected:
  static const kengine::Billboard& Bar(int64_t group) {
    return Model().billboard_groups.at(group).billboards.at(0);
  }
  static bool Hidden(int64_t group) { return Model().billboard_groups.at(group).hidden; }
  // An actor of the guards that stands still: no target, no patrol.
  static Actor& Idle(const std::string& name, float x, float z) {
    Actor& a = Place(name, "sentry", "guards", x, z);
    a.ai_state = "guard";
    a.scan_countdown = 1000;
    return a;
  }
};

TEST_F(ActorUpdateTest, ModeZeroMovesTheBodyModeOneSetsItAndTheModelsFollow) {
  Actor& a = Idle("guard", 0, 0);
  actor_types.ActorTypes.FindOrAdd("sentry").entity_to_body_shift_y = -10;
  // kActorMoveBy adds to the place: from 0, 0 the guard goes to x 5, z -3; with the type's shift
  // of -10 the model stands at y 0.
  UpdateActor("guard", 5, 0, -3, 0, 0, 0, kActorMoveBy);
  EXPECT_EQ(a.x, 5.0f);
  EXPECT_EQ(a.z, -3.0f);
  EXPECT_EQ(EntityY(a.model_entity), 0.0f) << "the body's shift";
  // kActorMoveTo sets the place and the angles outright, and the model's yaw follows rot_y.
  UpdateActor("guard", 40, 10, 50, 0, 30, 0, kActorMoveTo);
  EXPECT_EQ(a.x, 40.0f);
  EXPECT_EQ(a.z, 50.0f);
  EXPECT_EQ(a.rot_y, 30.0f);
  EXPECT_NEAR(EntityYaw(a.model_entity), 30, 1e-3);
  // All three angles 0 leave the rotation as it was.
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_NEAR(EntityYaw(a.model_entity), 30, 1e-3);
  // A dead actor is not touched.
  a.life = 0;
  // With no life the move is skipped, so the body stays at x 40 from the last move.
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveTo);
  EXPECT_EQ(EntityX(a.phys_entity), 40.0f);
  UpdateActor("nobody", 1, 1, 1, 0, 0, 0, kActorMoveBy);
}

TEST_F(ActorUpdateTest, LostControlFallsOncePerCallAndHoldsEveryOwnMoveUntilTheQuakeRuns) {
  Actor& hero = PlaceHero(0, 0);
  for (const char* name : {"a", "b", "c", "d"}) Idle(name, 100, 0);
  // Twelve frames less five give 7: one UpdateActors with the hero and four guards takes one per
  // actor, and the hero's own move of 3 is dropped meanwhile.
  hero_motion.hero_lose_control_frames = 12;
  hero_motion.hero_move_x = 3;
  UpdateActors();
  EXPECT_EQ(hero_motion.hero_lose_control_frames, 7) << "one for the hero, one for each other";
  EXPECT_EQ(hero.x, 0.0f) << "the hero cannot walk";
  // While the quake runs the moves go through.
  actors_frame.quake_frames = 3;
  UpdateActors();
  EXPECT_NEAR(hero.x, 3.0f, 1e-3);
}

// The bars' scale is the distance over 60, at least 0.4: 10 gives 0.4, 30 gives 0.5, 60 gives 1;
// past 60, or on the hard setting, both bars are hidden.
TEST_F(ActorUpdateTest, BarsGrowWithTheDistanceUpToWorldScaleCopyAndHideBeyondOrWhenHard) {
  PlaceHero(0, 0);
  struct Case {
    const char* what;
    float distance;
    const char* difficulty;
    bool hidden;
    float size;
  } cases[] = {{"near: at least 0.4", 10, "normal", false, 0.4f},
               {"half way", 30, "normal", false, 0.5f},
               {"exactly at world_scale_copy: full size", 60, "normal", false, 1.0f},
               {"beyond", 61, "normal", true, 1.0f},
               {"hard", 30, "hard", true, 1.0f}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_config.gm_lvl_hard = c.difficulty;
    const std::string name = "guard_" + std::to_string(++n);
    Actor& a = Idle(name, c.distance, 0);
    a.life = 50;
    UpdateActor(name, 0, 0, 0, 0, 0, 0, kActorMoveBy);
    EXPECT_EQ(Hidden(a.life_bar), c.hidden);
    EXPECT_EQ(Hidden(a.name_plate), c.hidden);
    // At half life and 30 units the width is 50 × 0.006 × 0.5 = 0.15; the height and its shift
    // down go with the same scale.
    EXPECT_NEAR(Bar(a.life_bar).width, 50 * 0.006f * c.size, 1e-5);
    EXPECT_NEAR(Bar(a.life_bar).height, 0.02f * c.size, 1e-5);
    EXPECT_NEAR(Bar(a.life_bar).locate_y, -0.02f * c.size, 1e-5);
    EXPECT_NEAR(Bar(a.name_plate).width, 0.8f * c.size, 1e-5);
  }
}

TEST_F(ActorUpdateTest, TheHerosFullBarIsFullOnEveryDifficultyAndTheSettingHidesIt) {
  // Both bars are full though life_rate 1.5 gives the two different maxima: the hero's is 100 ×
  // 0.007 with no distance scale, the guard's at 10 units is 100 × 0.006 × 0.4 = 0.24.
  game_start.life_rate = 1.5f;
  Actor& hero = PlaceHero(0, 0);
  Actor& other = Idle("guard", 10, 0);
  UpdateActors();
  EXPECT_NEAR(Bar(hero.life_bar).width, 100 * 0.007f, 1e-5) << "life 100 of its type's 100";
  EXPECT_NEAR(Bar(other.life_bar).width, 100 * 0.006f * 0.4f, 1e-5) << "life 150 of 150";
  settings.hide_actor_title = 1;
  UpdateActors();
  EXPECT_TRUE(Hidden(hero.life_bar));
  EXPECT_TRUE(Hidden(hero.name_plate));
  // A type of no life shows an empty bar.
  actor_types.ActorTypes.FindOrAdd("sentry").life_max = 0;
  UpdateActors();
  EXPECT_EQ(Bar(other.life_bar).width, 0.0f);
}

TEST_F(ActorUpdateTest, GunsCoolToZeroReloadAndTheHerosCoolingIsItsOwn) {
  // Heat falls 2 a frame for each gun; the hero alone also loses the 3 of hero_gun_cooling and 1
  // more with reduce_gun_heat at 100, so 10 becomes 4 while the guard's becomes 8.
  engine_config.gun_temper_fall_speed = 2;
  enhancements.EnhancementLevels.FindOrAdd("reduce_gun_heat").value = 100;
  Actor& hero = PlaceHero(0, 0);
  Actor& guard = Idle("guard", 50, 0);
  hero.weapons[0].heat = 10;
  guard.weapons[0].heat = 10;
  guard.weapons[0].reload = 2;
  hero_motion.hero_gun_cooling = -3;
  UpdateActors();
  EXPECT_EQ(hero.weapons[0].heat, 10 - 2 - 3 - 1);
  EXPECT_EQ(guard.weapons[0].heat, 8.0f) << "the hero's cooling is not the guard's";
  EXPECT_EQ(guard.weapons[0].reload, 1);
  UpdateActors();
  // Two more frames would take the hero to -4 and the reload below 0: both stop at 0.
  UpdateActors();
  EXPECT_EQ(hero.weapons[0].heat, 0.0f) << "never below 0";
  EXPECT_EQ(guard.weapons[0].reload, 0);
}

TEST_F(ActorUpdateTest, LifeComesBackOutOfFireUpToTheCapAndEnergyUpToItsMaximum) {
  actor_types.ActorTypes.FindOrAdd("hero").energy_regen = 1;
  Actor& hero = PlaceHero(0, 0);
  hero.life_regen = 2;
  enhancements.EnhancementLevels.FindOrAdd("health_regen").value = 50;
  enhancements.EnhancementLevels.FindOrAdd("max_health").value = 20.4f;
  hero.life = 90;
  // A frame under fire counts under_fire down and gives no life; the next gives 2 plus half of it
  // for health_regen 50, so 90 becomes 93.
  hero.under_fire = 2;
  UpdateActors();
  EXPECT_EQ(hero.life, 90.0f) << "under fire";
  EXPECT_EQ(hero.under_fire, 1);
  UpdateActors();
  EXPECT_EQ(hero.life, 93.0f) << "2 and half of it again";
  // Bought maximum life lets the hero keep more than its type's maximum.
  hero.life = 125;
  hero.under_fire = 5;
  UpdateActors();
  EXPECT_EQ(hero.life, 120.0f) << "capped at 100 + 20";
  // Energy regen of 1 takes 9.5 to 10 and no further.
  hero.energy = 9.5f;
  UpdateActors();
  EXPECT_EQ(hero.energy, 10.0f);
}

TEST_F(ActorUpdateTest, AShieldRunsDownAndGoesOff) {
  resource_cache.sounds = "resources\\sounds";
  sound_light_defs.SoundDefs.FindOrAdd("droid_shield_off") = {"tone.wav", 100, 0};
  const int64_t sound = FetchSound("droid_shield_off", 0);
  ActorType& type = actor_types.ActorTypes.FindOrAdd("sentry");
  type.en_shield_type = "wall";
  weapon_types.ShieldTypes.FindOrAdd("wall").entity_type = "bubble";
  Actor& a = Idle("guard", 0, 0);
  a.shield_off = 0;
  // With shield_time 2 the first update leaves the shield on and silent; the second turns it off,
  // hides its entity and plays droid_shield_off once.
  a.shield_time = 2;
  HideEntity(a.shield_entity, 0);
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_EQ(a.shield_off, 0);
  EXPECT_TRUE(sounds_playing().empty());
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_EQ(a.shield_off, 1);
  EXPECT_TRUE(Entity(a.shield_entity).hidden);
  ASSERT_EQ(sounds_playing().size(), 1u);
  EXPECT_EQ(sounds_playing()[0].sound, sound);
}

TEST_F(ActorUpdateTest, AMuzzleFlashShowsWhileItsTimeRunsTurnedWithTheBodyWithoutACamera) {
  Actor& a = Idle("guard", 0, 0);
  RotateEntity(a.model_entity, 0, 30, 0);
  ActorWeaponSlot& slot = a.weapons[0];
  // Slot 0 gets a flash made by hand as entity, mesh and material 950.
  slot.flash_entity = 950;
  slot.flash_material = 950;
  CreateCube(950, 1);
  CreateEntity(950, MeshID(950), 0);
  CreateMaterial(950, 0);
  // flash_time 2 keeps the flash shown for two updates, counting down each time; the third hides
  // it.
  slot.flash_time = 2;
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_FALSE(Entity(950).hidden);
  EXPECT_EQ(slot.flash_time, 1);
  EXPECT_NEAR(EntityYaw(950), 30, 1e-3) << "the body's yaw: the actor has no camera";
  EXPECT_NEAR(EntityX(950), EntityX(slot.gun_entity), 1e-4) << "at the muzzle";
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_FALSE(Entity(950).hidden);
  UpdateActor("guard", 0, 0, 0, 0, 0, 0, kActorMoveBy);
  EXPECT_TRUE(Entity(950).hidden);
}

TEST_F(ActorUpdateTest, TheStrafingRollAndTheCrouchAreTheHerosOnly) {
  Actor& hero = PlaceHero(0, 0);
  Actor& guard = Idle("guard", 50, 0);
  hero_motion.hero_yaw = 10;
  hero_motion.hero_roll_shift = 4;
  hero_motion.hero_crouch_offset = -3.2f;
  // Five frames end at roll 4 rather than 20, since the roll is set again before the shift is
  // added; the crouch lowers the hero's model 3.2 below hero.y while the guard's stays at its y.
  for (int i = 0; i < 5; ++i) UpdateActors();
  EXPECT_NEAR(EntityRoll(hero.model_entity), 4, 1e-3) << "set again each frame, then rolled";
  EXPECT_NEAR(EntityRoll(guard.model_entity), 0, 1e-3) << "no roll piling up on others";
  EXPECT_NEAR(EntityY(hero.model_entity), hero.y - 3.2f, 1e-4);
  EXPECT_NEAR(EntityY(guard.model_entity), guard.y, 1e-4);
}

TEST_F(ActorUpdateTest, TheCameraLooksAtTheAimAndTheAnchorGoesWithIt) {
  Actor& hero = PlaceHero(0, 0);
  // Yaw 90 and pitch -10: the camera's forward (0, 0, -1) turned by its rotation must point at the
  // aim entity, a cosine of 1, and lie along -x; the anchor sits at the eye.
  hero_motion.hero_yaw = 90;
  hero_motion.hero_pitch = -10;
  UpdateActors();
  const auto eye =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, hero.camera));
  const kengine::Vec3 forward = kengine::Rotate(eye.rotation, {0, 0, -1});
  const kengine::Vec3 to_aim{EntityX(hero.aim_entity) - eye.position.x,
                             EntityY(hero.aim_entity) - eye.position.y,
                             EntityZ(hero.aim_entity) - eye.position.z};
  const float length = std::sqrt(kengine::Dot(to_aim, to_aim));
  EXPECT_NEAR(kengine::Dot(forward, to_aim) / length, 1, 1e-4);
  EXPECT_LT(forward.x, -0.9f) << "yaw 90 looks along -x";
  EXPECT_NEAR(EntityX(hero.camera_anchor), eye.position.x, 1e-4);
  EXPECT_NEAR(EntityY(hero.camera_anchor), eye.position.y, 1e-4);
}

}  // namespace
