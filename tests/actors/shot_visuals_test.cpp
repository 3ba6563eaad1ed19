// What is seen and heard of a shot: the projectile model by the ammunition's form and colours
// under a number of the shot pool, the trails, launch effects, sound and ribbon, and the casing
// copied from the shooter's model with its ageing.
#include "actors/shot_visuals.h"

#include "combat_fixture.h"
#include "model/battle_units.h"
#include "model/interface_assets.h"
#include "model/turrets.h"

namespace {

// The material the shots' models copy, as the start-up makes it.
void MakeShotMaterial() {
  // The shots' models copy this material, so it has to exist and be named as the template before
  // any shot visual is built; 2001 lies outside every range the tests below check.
  CreateMaterial(2001, 0);
  interface_assets.shot_material_template = 2001;
}

// Each test starts with the shot material in place, on top of the combat fixture's ammunition,
// sounds and effects.
class ShotVisualsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MakeShotMaterial();
  }
  // A shot of the ammunition from (0, 10, 0) toward +x, with its visual.
  static Shot& Made(const std::string& ammo = "bolt") {
    // CreateShotVisual is handed the whole shot pool; the reference returned is the shot just
    // placed, which is the one each test inspects.
    Shot& s = ShotAt({0, 10, 0}, {300, 10, 0}, ammo);
    CreateShotVisual(shots.Shots);
    return s;
  }
};

// Built-in form names give a primitive, a known object type gives a copy of its model, and an
// unknown name, "none" or "" leave the shot with entity 0; only the unknown name is logged.
TEST_F(ShotVisualsTest, TheProjectileIsMadeByTheAmmunitionsFormUnderAShotNumber) {
  Type("slug_model", "create,cube,1");
  struct Case {
    const char* form;
    kengine::MeshShape shape;  // kEmpty: no model
    bool ring;
  } cases[] = {
      {"cube", kengine::MeshShape::kCube, false},
      {"sphere", kengine::MeshShape::kSphere, false},
      {"cylinder", kengine::MeshShape::kCylinder, false},
      {"slug_model", kengine::MeshShape::kCube, true},
      {"no_such_form", kengine::MeshShape::kEmpty, false},
      {"none", kengine::MeshShape::kEmpty, false},
      {"", kengine::MeshShape::kEmpty, false},
  };
  AmmoType& bolt = weapon_types.AmmoTypes.FindOrAdd("bolt");
  // Set once for every case, so each model made below must come out hidden.
  bolt.bullet_hide = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    bolt.bullet_form = c.form;
    // Shots from earlier cases stay in the pool, so each case takes a fresh number further along.
    const Shot& s = Made();
    if (c.shape == kengine::MeshShape::kEmpty) {
      EXPECT_EQ(s.entity, 0) << "flies unseen";
      continue;
    }
    ASSERT_GT(s.entity, 0);
    EXPECT_EQ(Entity(s.entity).mesh->shape, c.shape);
    EXPECT_TRUE(Entity(s.entity).hidden) << "bullet_hide";
    if (c.ring) {
      // Forms built from an object type take numbers in the 3502–4000 block, apart from the
      // primitive block.
      EXPECT_GT(s.entity, 3501);
      EXPECT_LE(s.entity, 4000);
      // The fixture's bullet_size times the world scale gives 5.
      EXPECT_FLOAT_EQ(Entity(s.entity).place.scale.x, 5.0f) << "bullet_size x the world scale";
    } else {
      // Primitives take 3002–3500; 3001 is left alone.
      EXPECT_GT(s.entity, 3001) << "3001 is the highlight material's";
      EXPECT_LE(s.entity, 3500);
      const kengine::MaterialData& m = *Entity(s.entity).material;
      // Colours copied from the fixture's ammunition onto the cloned material.
      EXPECT_EQ(m.diffuse, 255);
      EXPECT_EQ(m.emissive, 65280);
    }
  }
  EXPECT_TRUE(Logged("! Unknown bullet form : no_such_form !"));
}

// The shot key and the model number come from the same counter, each taking the next free value.
TEST_F(ShotVisualsTest, ProjectileNumbersWrapPastTheHighlightMaterialAndSkipLiveOnes) {
  NumberPools& p = number_pools;
  CreateMaterial(p.pick_highlight_material, 0);
  // Kept to prove the wrap never rebuilds the highlight material.
  const auto highlight = Model().materials.at(p.pick_highlight_material);
  // The key takes 3500; the model's number would pass the block's end, so it starts again at 3002,
  // stepping over 3001.
  p.shot_number_next = 3499;  // the key takes 3500, the model wraps
  EXPECT_EQ(Made().entity, 3002);
  EXPECT_EQ(Model().materials.at(p.pick_highlight_material), highlight);

  // A model still flies under 3006: the next one passes over it.
  CreateEntity(3006, MeshID(3002), 0);
  p.shot_number_next = 3004;
  // The key takes 3005; 3006 is live, so the model moves on to 3007 and the old entity survives.
  const Shot& s = Made();  // key 3005, model 3007
  EXPECT_EQ(s.entity, 3007);
  EXPECT_TRUE(IsEntity(3006));
  EXPECT_EQ(shots.Shots.Size(), 2);
}

TEST_F(ShotVisualsTest, TrailsLaunchEffectsSoundAndRibbonFollowTheAmmunition) {
  RibbonType& r = special_effect_types.RibbonTypes.FindOrAdd("streak");
  r.material = "Trail";
  r.chains = 1;
  r.elements = 10;
  r.length = 50;
  r.color = 255;
  r.width = 2;
  // The ribbon copies this script material, so it is registered before the shot is made.
  Model().script_materials["Trail"] = kengine::MaterialData{};
  AmmoType& bolt = weapon_types.AmmoTypes.FindOrAdd("bolt");
  bolt.ribbon = "streak";
  // The three skipped spellings come before "flare", so the launch names show that none of them
  // used up a name.
  for (const char* skipped : {"none", "NONE", ""}) bolt.shot_emitter.Append() = skipped;
  bolt.shot_emitter.Append() = "flare";
  // Starting the counter at 7 fixes every name: the two trails take theirs first, then the flares
  // get 10 and 11.
  particles.effect_name_counter = 7;

  Shot& s = Made();
  // Two trails, their particles leaving backward, each under a name of its own.
  const std::vector<TrailEmitter> trails = Items(s.trail_emitters);
  ASSERT_EQ(trails.size(), 2u);
  EXPECT_EQ(Model().emitters.at(trails[0].emitter).script, "glow");
  EXPECT_EQ(Model().emitters.at(trails[1].emitter).script, "smoke");
  // The smoke trail follows 2 units behind the shot.
  EXPECT_EQ(trails[1].lag, 2.0f);
  const auto& direction = Model().emitters.at(trails[0].emitter).direction;
  // The shot flies along +x, so its trail particles leave along −x.
  EXPECT_NEAR(direction.x, -1.0f, 1e-5);
  EXPECT_NEAR(direction.y, 0.0f, 1e-5);
  // −1 marks an effect with no frame countdown, unlike the flare's 50; it ends only with the shot.
  EXPECT_EQ(particles.ParticleEffects.Find(trails[0].effect)->frames_left, -1);
  // The two flares: consecutive names after the trails', "none" and "" skipped.
  EXPECT_EQ(Items(s.launch_emitters), (Texts{"gun_shot10", "gun_shot11"}));
  const ParticleEffect* flare = particles.ParticleEffects.Find("gun_shot10");
  ASSERT_NE(flare, nullptr);
  EXPECT_EQ(flare->frames_left, 50);
  EXPECT_EQ(flare->position, s.start);
  EXPECT_TRUE(Playing("zap"));
  // The ribbon on a node at the shot, with a copy of its script material.
  ASSERT_TRUE(IsEffect(s.ribbon_effect));
  ASSERT_TRUE(IsNode(s.ribbon_node));
  EXPECT_TRUE(IsMaterial(s.ribbon_material));
  EXPECT_EQ(Model().effects.at(s.ribbon_effect).chains, 1);
  // The ribbon's node starts at the shot's launch height.
  EXPECT_FLOAT_EQ(NodeY(s.ribbon_node), 10.0f);

  // Its end frees all of that but the flares, which end on their own.
  Shot copy = s;
  FreeShotVisual(copy);
  for (const TrailEmitter& t : trails) {
    EXPECT_FALSE(IsParticleEmitter(t.emitter));
    EXPECT_EQ(particles.ParticleEffects.Find(t.effect), nullptr);
  }
  EXPECT_FALSE(IsEntity(s.entity));
  EXPECT_FALSE(IsEffect(s.ribbon_effect));
  EXPECT_FALSE(IsNode(s.ribbon_node));
  EXPECT_FALSE(IsMaterial(s.ribbon_material));
  // The flare outlives the shot and runs out its own frames.
  EXPECT_TRUE(IsParticleEmitter(flare->emitter));
}

// Casings: the ammunition names the brass type, brass names the brass_case object type, and the
// guard's weapon reserves a model number; the cube entity made under that number is what each
// casing copies.
class CasingTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MakeShotMaterial();
    ObjectType& brass = Type("brass_case");
    brass.pre_scale = 0.2f;
    brass.phys_type = 2;
    brass.phys_weight = 1;
    ShellType& shell = weapon_types.ShellTypes.FindOrAdd("brass");
    shell.object_type = "brass_case";
    shell.angle_y = 45;
    shell.angle_xz = 90;
    shell.speed = 3;
    shell.imp_shift = 0.02f;
    shell.gravi_factor = 0.5f;
    shell.lifetime = 2;
    weapon_types.AmmoTypes.FindOrAdd("bolt").shell = "brass";
    CreateActor("guard", "droid", "raiders", 0, 0, 0, 0, 0, 0);
    model_ = ActorOf("guard").weapons[0].shell_entity;
    CreateCube(kModelMesh, 1);
    CreateEntity(model_, MeshID(kModelMesh), 0);
    // A thin wall at (5, 6, 7) serves as the casing point the shot throws from.
    shell_point_ = Wall(5, 6, 7, 0.1f);
  }
  // A shot of the guard's with its visual.
  const Shot& Fired() {
    Shot& s = ShotAt({0, 10, 0}, {300, 10, 0});
    s.shooter = "guard";
    s.shell_point = shell_point_;
    CreateShotVisual(shots.Shots);
    return s;
  }
  static constexpr int64_t kModelMesh = 90001;
  int64_t model_ = 0, shell_point_ = 0;
};

TEST_F(CasingTest, ACasingIsACopyOfTheShootersModelThrownFromItsCasingPoint) {
  Fired();
  ASSERT_EQ(shots.Shells.Size(), 1);
  const Shell shell = *shots.Shells.First();
  // Casings take numbers only in 2500–2999.
  EXPECT_GE(shell.entity, 2500);
  EXPECT_LE(shell.entity, 2999);
  EXPECT_EQ(shell.shell_type, "brass");
  // Starts at the type's lifetime of 2.
  EXPECT_EQ(shell.frames_left, 2);
  const kengine::EntityRecord& c = Entity(shell.entity);
  EXPECT_EQ(c.mesh, Entity(model_).mesh);
  EXPECT_FALSE(c.hidden);
  // 0.2 × 10 = 2.
  EXPECT_FLOAT_EQ(c.place.scale.x, 2.0f) << "pre_scale x the world scale";
  EXPECT_NEAR(EntityX(shell.entity), 5.0f, 1e-4);
  EXPECT_NEAR(EntityZ(shell.entity), 7.0f, 1e-4);
  EXPECT_EQ(c.body.type, kBodyBox);
  // gravi_factor 0.5 halves gravity's pull on the casing.
  EXPECT_EQ(c.body.linear_factor.y, 0.5f) << "the casing type's weight of gravity";
  EXPECT_EQ(c.body.linear_factor.x, 1.0f) << "free across: the floor slows it, walls stop it";
  EXPECT_EQ(c.body.linear_factor.z, 1.0f);
  EXPECT_GT(c.body_group, 0) << "casings pass through one another";
  EXPECT_GT(GetEntityAttribute(shell.entity, kAttributeBodySpeed), 0.0f) << "thrown off";

  // It lives through lifetime + 1 ageing steps.
  for (int step = 1; step <= 3; ++step) {
    AgeShells();
    EXPECT_EQ(IsEntity(shell.entity) != 0, step < 3) << step;
  }
  EXPECT_TRUE(shots.Shells.Empty());
}

// Each ageing step divides the body's speed by velos_limit when that is above 0: 20 / 4 = 5, while
// 0 leaves 20.
TEST_F(CasingTest, TheSpeedIsBoundedByTheCasingTypeAndALimitOfZeroBoundsNothing) {
  ShellType& shell = weapon_types.ShellTypes.FindOrAdd("brass");
  shell.lifetime = 10;
  shell.velos_limit = 4;
  Fired();
  const int64_t c = shots.Shells.First()->entity;
  SetEntityAttribute(c, kAttributeSetBodySpeed, 20);
  AgeShells();
  EXPECT_NEAR(GetEntityAttribute(c, kAttributeBodySpeed), 5.0f, 1e-3) << "20 / 4";
  shell.velos_limit = 0;
  SetEntityAttribute(c, kAttributeSetBodySpeed, 20);
  AgeShells();
  EXPECT_NEAR(GetEntityAttribute(c, kAttributeBodySpeed), 20.0f, 1e-3);
}

TEST_F(CasingTest, EveryKindOfShooterGivesItsModelAndAShooterWithoutOneNoCasing) {
  // Turrets keep their model in shell_entity and battle units keep it in weapons[0].casing_entity,
  // so all three kinds point at the same model here.
  turrets.Turrets.FindOrAdd("tower").shell_entity = model_;
  battle_units.BattleUnits.FindOrAdd("1001").weapons[0].casing_entity = model_;
  struct Case {
    const char* kind;
    const char* shooter;
    bool casing;
  } cases[] = {
      {"actor", "guard", true},   {"turret", "tower", true},  {"comb_droid", "1001", true},
      {"actor", "nobody", false}, {"turret", "guard", false}, {"monster", "guard", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.shooter);
    // Emptied each case so the count shows only this shot's casing.
    ClearShells();
    Shot& s = ShotAt({0, 10, 0}, {300, 10, 0});
    s.shooter = c.shooter;
    s.shooter_kind = c.kind;
    CreateShotVisual(shots.Shots);
    EXPECT_EQ(shots.Shells.Size(), c.casing ? 1 : 0);
  }
  // A lifetime of 0 goes at the first ageing step.
  weapon_types.ShellTypes.FindOrAdd("brass").lifetime = 0;
  ClearShells();
  Fired();
  AgeShells();
  EXPECT_TRUE(shots.Shells.Empty());
}

TEST_F(CasingTest, WithEveryInstanceNumberHeldNoCasingTakesOneOver) {
  // Every casing number is held by another entity, so no casing is made and none is taken over;
  // freeing 2750 lets the next shot's casing use exactly that number.
  for (int64_t n = 2500; n <= 2999; ++n) CreateEntity(n, MeshID(kModelMesh), 0);
  Fired();
  EXPECT_TRUE(shots.Shells.Empty());
  FreeEntity(2750);
  Fired();
  ASSERT_EQ(shots.Shells.Size(), 1);
  EXPECT_EQ(shots.Shells.First()->entity, 2750);
}

}  // namespace
