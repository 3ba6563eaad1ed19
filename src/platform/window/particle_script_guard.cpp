// Particle systems with values no emitter can run, taken out of OGRE's compiled scripts.
#include <string>

#include "platform/engine/particle_values.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

// The first value of the nodes (properties of the object and of its emitters and affectors)
// that the engine refuses, or "".
std::string Fault(const Ogre::AbstractNodeList& nodes) {
  for (const Ogre::AbstractNodePtr& node : nodes) {
    if (node->type == Ogre::ANT_PROPERTY) {
      const auto* property = static_cast<const Ogre::PropertyAbstractNode*>(node.get());
      for (const Ogre::AbstractNodePtr& value : property->values) {
        if (value->type != Ogre::ANT_ATOM) continue;
        const auto* atom = static_cast<const Ogre::AtomAbstractNode*>(value.get());
        std::string fault = kengine::ParticleValueFault(property->name, atom->value);
        if (!fault.empty()) return fault;
      }
    } else if (node->type == Ogre::ANT_OBJECT) {
      std::string fault = Fault(static_cast<const Ogre::ObjectAbstractNode*>(node.get())->children);
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

}  // namespace

bool ParticleScriptGuard::postConversion(Ogre::ScriptCompiler*,
                                         const Ogre::AbstractNodeListPtr& nodes) {
  nodes->remove_if([](const Ogre::AbstractNodePtr& node) {
    if (node->type != Ogre::ANT_OBJECT) return false;
    const auto* object = static_cast<const Ogre::ObjectAbstractNode*>(node.get());
    return object->cls == "particle_system" && !Fault(object->children).empty();
  });
  return true;
}

}  // namespace kwindow
