// Every particle script the demo location's definition files name is defined in its particle
// scripts, so that no effect of the demo goes missing when it is first asked for.
#include <set>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "demo_fixture.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/actor_types.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/destruction_types.h"
#include "model/defs/object_types.h"
#include "model/defs/turret_types.h"
#include "model/defs/weapon_types.h"
#include "model/defs/weather_types.h"

namespace {

// A map's records in its walking order.
template <class T>
std::vector<T> Records(Map<T>& map) {
  // Copies each record out, so the loops below work on copies; Reset starts the walk and the loop
  // ends when Next returns null.
  std::vector<T> items;
  for (map.Reset(); T* item = map.Next();) items.push_back(*item);
  return items;
}

class DemoParticlesTest : public DemoLocationTest {
 protected:
  // The named scripts and who names them; empty and "none" name nothing.
  void Use(const std::string& script, const std::string& user) {
    // Keyed by script and user together: the same script named by two kinds of user is checked
    // twice, so each failure names every kind that asks for it, while repeats from one kind
    // collapse.
    if (!script.empty() && script != "none") used_.insert({script, user});
  }
  void UseFields(const std::string& list, const std::string& separator, const std::string& user) {
    // Fields are numbered from 1 through CountFields inclusive; each one is taken as a script name
    // of its own.
    for (int64_t i = 1; i <= CountFields(list, separator); ++i)
      Use(TextField(list, i, separator), user);
  }

  std::set<std::pair<std::string, std::string>> used_;
};

// Walks every definition kind that can name a particle script, in the field each kind keeps it in:
// whole strings, a NameValue's or a NamePointText's name, or one field of a line.
TEST_F(DemoParticlesTest, EveryParticleScriptTheDefinitionsNameExists) {
  for (ObjectType& t : Records(object_types.ObjectTypes))
    for (const std::string& line : t.particles) Use(Field(line, 1), "object type");
  for (ActorType& t : Records(actor_types.ActorTypes))
    for (const std::string& line : t.particle_move) Use(Field(line, 2), "actor type");
  for (CombatDroidType& t : Records(combat_droid_types.CombatDroidTypes)) {
    const std::string user = "combat droid " + t.name;
    Use(t.idle_particle.name, user);
    for (const DroidPartType& part : t.attach_gun) Use(part.move_particle, user);
    for (const NameValue& e : t.destr_exp) Use(e.name, user);
    for (const NamePointText& e : t.destr_emitter) Use(e.name, user);
  }
  for (TurretType& t : Records(turret_types.TurretTypes)) {
    for (const NameValue& e : t.destr_exp) Use(e.name, "turret type");
    for (const std::string& e : t.destr_emit) Use(e, "turret type");
  }
  for (AmmoType& a : Records(weapon_types.AmmoTypes)) {
    for (const NameValue& e : a.bullet_emitter) Use(e.name, "ammunition");
    for (const std::string& e : a.shot_emitter) Use(e, "ammunition");
    for (const std::string& e : a.hit_emitter) Use(e, "ammunition");
    Use(a.fake_exp_emitter, "ammunition");
  }
  for (GrenadeType& g : Records(weapon_types.GrenadeTypes)) Use(g.fly_particle, "grenade");
  for (DestructionType& d : Records(destruction_types.DestructionTypes))
    for (const std::string& e : d.particle) Use(TextField(e, 1, "|"), "destruction type");
  for (WeatherType& w : Records(weather_types.WeatherTypes))
    for (const std::string& e : w.emitters) Use(Field(e, 1), "weather");
  for (ActType& a : Records(act_types.ActTypes)) UseFields(a.activate_effect, ",", "act type");

  // Keeps the test from passing with nothing checked, as it would if the definitions were not
  // read.
  ASSERT_GT(used_.size(), 20u);
  // A set holds each name at most once, so count is 1 when the script exists and 0 when it does
  // not.
  const std::set<std::string>& scripts = Model().particle_scripts;
  for (const auto& [script, user] : used_)
    EXPECT_EQ(scripts.count(script), 1u) << user << " names " << script;
  // The droids' destruction uses the two scripts the demo once lacked.
  EXPECT_EQ(scripts.count("smoke_column"), 1u);
  EXPECT_EQ(scripts.count("explosion_big"), 1u);
}

}  // namespace
