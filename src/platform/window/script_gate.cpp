// OGRE's script compiler behind the engine's script checks: the scripts it compiles and the
// particle systems it builds from them are those the engine model reads.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/particle_values.h"
#include "platform/engine/script_checks.h"
#include "platform/engine/script_reader.h"
#include "platform/platform.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

Ogre::ScriptCompilerManager& Compiler() { return Ogre::ScriptCompilerManager::getSingleton(); }

// Only atoms carry a plain value: any other node, such as a quoted list or a variable, gives "",
// and that "" is what the fault checks then receive.
std::string Atom(const Ogre::AbstractNodePtr& node) {
  if (node->type != Ogre::ANT_ATOM) return "";
  return static_cast<const Ogre::AtomAbstractNode*>(node.get())->value;
}

// The first value of the nodes below a particle system (its properties, emitters and affectors)
// that the engine refuses, or "".
std::string Fault(const Ogre::AbstractNodeList& nodes) {
  // The walk is depth first with its own stack. A child list is pushed and checked only after the
  // rest of the list it sits in, so the first fault found follows that order.
  std::vector<const Ogre::AbstractNodeList*> pending{&nodes};
  while (!pending.empty()) {
    const Ogre::AbstractNodeList* list = pending.back();
    pending.pop_back();
    for (const Ogre::AbstractNodePtr& node : *list) {
      std::string fault;
      if (node->type == Ogre::ANT_PROPERTY) {
        const auto* property = static_cast<const Ogre::PropertyAbstractNode*>(node.get());
        for (const Ogre::AbstractNodePtr& value : property->values) {
          // Each value of a property is checked against the property's name. An image value is
          // then also checked as a picture, but only if it passed the first check.
          if (fault.empty()) fault = kengine::ParticleValueFault(property->name, Atom(value));
          if (fault.empty() && property->name == "image")
            fault = kengine::ParticleImageFault(Atom(value));
        }
      } else if (node->type == Ogre::ANT_OBJECT) {
        const auto* object = static_cast<const Ogre::ObjectAbstractNode*>(node.get());
        // An object such as an emitter or affector is judged by its class and its first value, or
        // "" when it has none. Its children are checked as well.
        fault = kengine::ParticleTypeFault(
            object->cls, object->values.empty() ? "" : Atom(object->values.front()));
        pending.push_back(&object->children);
      }
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

}  // namespace

// The compiler is taken out of the resource groups' script loaders and this gate is put in. Every
// script file therefore reaches parseScript first, and the listener lets postConversion see each
// converted tree.
ScriptGate::ScriptGate() {
  Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
  groups._unregisterScriptLoader(&Compiler());
  groups._registerScriptLoader(this);
  Compiler().setListener(this);
}

ScriptGate::~ScriptGate() {
  // At shutdown either singleton may already be gone, and then there is nothing left to restore.
  if (!Ogre::ResourceGroupManager::getSingletonPtr() ||
      !Ogre::ScriptCompilerManager::getSingletonPtr())
    return;
  Compiler().setListener(nullptr);
  Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
  groups._unregisterScriptLoader(this);
  groups._registerScriptLoader(&Compiler());
}

// Reporting the compiler's own patterns and loading order keeps the same files loading at the same
// point.
const Ogre::StringVector& ScriptGate::getScriptPatterns() const {
  return Compiler().getScriptPatterns();
}

Ogre::Real ScriptGate::getLoadingOrder() const { return Compiler().getLoadingOrder(); }

void ScriptGate::parseScript(Ogre::DataStreamPtr& stream, const Ogre::String& group) {
  const std::string name = stream->getName();
  const std::string text = stream->getAsString();
  // The engine reads the entries, checks them, and rebuilds the text from the accepted ones. The
  // compiler sees that text under the file's own name, so its messages still name the file.
  std::vector<kengine::ScriptEntry> entries = kengine::ReadScriptEntries(text);
  kengine::CheckScriptEntries(entries);
  std::string accepted = kengine::CompilerScriptText(entries);
  Ogre::DataStreamPtr checked =
      std::make_shared<Ogre::MemoryDataStream>(name, accepted.data(), accepted.size(), false, true);
  try {
    Compiler().parseScript(checked, group);
  } catch (const Ogre::Exception& e) {
    // A compile error is only logged. Loading goes on with the remaining scripts.
    platform_log("ogre: script " + name + ": " + e.getDescription());
  }
}

bool ScriptGate::postConversion(Ogre::ScriptCompiler*, const Ogre::AbstractNodeListPtr& nodes) {
  // A whole particle_system is removed from the tree before it is built if any of its nodes has a
  // fault. Other objects stay as they are.
  nodes->remove_if([](const Ogre::AbstractNodePtr& node) {
    if (node->type != Ogre::ANT_OBJECT) return false;
    const auto* object = static_cast<const Ogre::ObjectAbstractNode*>(node.get());
    return object->cls == "particle_system" && !Fault(object->children).empty();
  });
  return true;
}

}  // namespace kwindow
