#include "defs/actor_types.h"

#include "core/vec3.h"
#include "loaders_fixture.h"

namespace {

constexpr char kFile[] = "data/actor_types.dat";

using ActorCase = KeyCase<ActorType>;

class ActorTypesTest : public LoadersTest {
 protected:
  ActorType& LoadBlock(const std::string& lines) {
    Load(kFile, "actor_type=t\n" + lines + "\nend_actor_type\n", LoadActorTypes);
    return Get(actor_types.ActorTypes, "t");
  }
};

TEST_F(ActorTypesTest, KeyLinesSetTheirFields) {
  const std::vector<ActorCase> cases = {
      {"",
       [](ActorType& t) {
         EXPECT_EQ(t.pick_distance, 15.0f);
         EXPECT_EQ(t.pick_ang_kf, 15.0f);
         EXPECT_EQ(t.life_max, 0);
         EXPECT_EQ(t.body_entity, "");
       }},
      {"entity_scale=1.5\nlife_max=120.9\ncamera=257",
       [](ActorType& t) {
         EXPECT_EQ(t.entity_scale, 1.5f);
         EXPECT_EQ(t.life_max, 120);
         EXPECT_EQ(t.camera, 1);
       }},
      {"\tDEFENCE=3.5\ndefence = 9\nview_distance=40 m",
       [](ActorType& t) {
         EXPECT_EQ(t.defence, 3.5f);  // TABs go and the key is lower-cased; blanks stay
         EXPECT_EQ(t.view_distance, 40.0f);
       }},
      {"camera_mode=Free_look", [](ActorType& t) { EXPECT_EQ(t.camera_mode, 0); }},
      {"camera_mode=free_look", [](ActorType& t) { EXPECT_EQ(t.camera_mode, 1); }},
      {"camera_mode=separate", [](ActorType& t) { EXPECT_EQ(t.camera_mode, 2); }},
      {"entity_to_body_shift_y=0.25\nlegs_entity_to_body_shift_y=-1",
       [](ActorType& t) {
         EXPECT_EQ(t.entity_to_body_shift_y, 2.5f);
         EXPECT_EQ(t.legs_entity_to_body_shift_y, -10.0f);
       }},
      {"snd_step=none\nsnd_step=NONE\nsnd_step=\nsnd_step=a,b\nsnd_step=c,,d",
       [](ActorType& t) {
         EXPECT_EQ(Items(t.snd_step), (Texts{"a", "b", "c", "", "d"}));
       }},
      {"particle_move=smoke_1,0,1.5,0\nparticle_move=",
       [](ActorType& t) {
         EXPECT_EQ(Items(t.particle_move), (Texts{"move,smoke_1,0,1.5,0", "move,"}));
       }},
      {"phys_body=sphere,2.5\nbody_entity=Robot body 1\nen_shield_type=none=x",
       [](ActorType& t) {
         EXPECT_EQ(t.phys_body, "sphere");
         EXPECT_EQ(t.phys_body_radius, 2.5f);
         EXPECT_EQ(t.phys_body_height, 0.0f);
         EXPECT_EQ(t.body_entity, "Robot body 1");
         EXPECT_EQ(t.en_shield_type, "none");  // a second "=" cuts the value
       }},
      {"pick_distance=7,3\npick_ang_kf=2.5\nparticle_move_velocity=1,2,3,4\ncamera_shift=0,1",
       [](ActorType& t) {
         EXPECT_EQ(t.pick_distance, 7.0f);
         EXPECT_EQ(t.pick_ang_kf, 2.5f);
         EXPECT_EQ(t.particle_move_velocity, (std::array<float, 4>{1, 2, 3, 4}));
         EXPECT_EQ(t.camera_shift, (Vec3{0, 1, 0}));
       }},
      {"unknown=5\nlife_max", [](ActorType& t) { EXPECT_EQ(t.life_max, 0); }},
  };
  for (const ActorCase& c : cases) {
    SCOPED_TRACE(c.lines);
    c.check(LoadBlock(c.lines));
  }
}

// gun_point fills the slot of the latest gun_name line of the file, even one of an earlier block;
// a slot outside 0..2 is refused with its gun_point, and logged.
TEST_F(ActorTypesTest, GunSlotsFollowTheLatestGunNameLine) {
  Load(kFile,
       "actor_type=a\n"
       "gun_point=1,1,1\n"
       "gun_name=laser,1\n"
       "gun_point=2,2,2\n"
       "gun_name=rocket,3\n"
       "gun_point=9,9,9\n"
       "gun_name=mine,-1\n"
       "gun_name=mg,2.7\n"
       "end_actor_type\n"
       "actor_type=b\n"
       "gun_point=3,3,3\n"
       "end_actor_type\n",
       LoadActorTypes);
  const ActorType& a = Get(actor_types.ActorTypes, "a");
  const ActorType& b = Get(actor_types.ActorTypes, "b");
  EXPECT_EQ(a.guns[0].gun_name, "");
  EXPECT_EQ(a.guns[0].gun_point, (Vec3{1, 1, 1}));
  EXPECT_EQ(a.guns[1].gun_name, "laser");
  EXPECT_EQ(a.guns[1].gun_point, (Vec3{2, 2, 2}));
  EXPECT_EQ(a.guns[2].gun_name, "mg");
  EXPECT_EQ(a.guns[2].gun_point, (Vec3{0, 0, 0}));
  EXPECT_EQ(b.guns[2].gun_point, (Vec3{3, 3, 3}));
  EXPECT_EQ(
      Errors(),
      (Texts{"! Wrong gun slot '3' in data of actor type 'a' ! (data\\actor_types.dat line 5) ",
             "! Wrong gun slot '-1' in data of actor type 'a' ! (data\\actor_types.dat line "
             "7) "}));
}

// What the reader cannot use is said with its line, as a garbled or half file needs: a line
// outside any block, a key no actor type has, and the end of the file inside a block.
TEST_F(ActorTypesTest, BlocksEndOnlyAtTheWholeEndLineAndContinueByName) {
  Load(kFile,
       "life_max=5\n"
       "ACTOR_TYPE=Hero 1\n"
       "life_max=100\n"
       "defence=2\n"
       "pick_distance=3\n"
       "end_actor_type \n"  // a trailing blank: not the end line
       "energy_max=50\n"
       "END_ACTOR_TYPE\n"
       "energy_max=70\n"  // outside a block, said once with the next line
       "defence=9\n"
       "actor_type=hero 1\n"
       "end_actor_type\n"
       "actor_type=Hero 1\n"
       "; a comment inside the block\n"
       "\n"
       "life_max=200\n"
       "snd_jump_up=j1\n",  // the file ends inside the block
       LoadActorTypes);
  EXPECT_EQ(actor_types.ActorTypes.Size(), 2);  // names are case-sensitive
  ActorType& hero = Get(actor_types.ActorTypes, "Hero 1");
  EXPECT_EQ(hero.life_max, 200);
  EXPECT_EQ(hero.defence, 2.0f);
  EXPECT_EQ(hero.energy_max, 50);
  EXPECT_EQ(hero.pick_distance, 15.0f);  // the block start sets the pick defaults again
  EXPECT_EQ(Items(hero.snd_jump_up), (Texts{"j1"}));
  EXPECT_EQ(Errors(),
            (Texts{"! Line outside any actor type, left out up to the next actor_type : life_max=5 "
                   "! (data\\actor_types.dat line 1) ",
                   "! Unknown word 'end_actor_type ' in data of actor type 'Hero 1' ! "
                   "(data\\actor_types.dat line 6) ",
                   "! Line outside any actor type, left out up to the next actor_type : "
                   "energy_max=70 ! (data\\actor_types.dat line 9) ",
                   "! The file ends inside a block : end_actor_type never comes, the block keeps "
                   "what it read ! (data\\actor_types.dat line 17) "}));
}

}  // namespace
