// The material, particle and compositor script readers: any bytes as a script file, read into the
// engine model as the start-up reads one, and as the window backend hands it to its compiler. The
// text the compiler gets, read again, holds the accepted entries alone, as they were, none of them
// refused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/internal.h"
#include "platform/engine/script_checks.h"
#include "platform/engine/script_reader.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The refusals' lines go nowhere: the fuzzer's output is its own.
  set_platform_log_hook([](const std::string&) {});
  const std::string text(reinterpret_cast<const char*>(data), size);
  kengine::EngineModel& model = kengine::engine_model();
  model.script_materials.clear();
  model.particle_scripts.clear();
  model.compositor_scripts.clear();
  kengine::ReadScript(text, "fuzz.script", model);

  std::vector<kengine::ScriptEntry> entries = kengine::ReadScriptEntries(text);
  kengine::CheckScriptEntries(entries);
  size_t accepted = 0;
  for (const kengine::ScriptEntry& e : entries) {
    if (e.begin > e.end || e.end > text.size()) __builtin_trap();  // an entry lies in the text
    accepted += e.fault.empty();
  }
  const std::string compiled = kengine::CompilerScriptText(entries);
  std::vector<kengine::ScriptEntry> again = kengine::ReadScriptEntries(compiled);
  kengine::CheckScriptEntries(again);
  if (again.size() != accepted) __builtin_trap();
  size_t i = 0;
  for (const kengine::ScriptEntry& e : entries) {
    if (!e.fault.empty()) continue;
    const kengine::ScriptEntry& read = again[i++];
    if (!read.fault.empty() || read.statement.words != e.statement.words ||
        read.statement.quoted != e.statement.quoted ||
        read.statement.children.size() != e.statement.children.size())
      __builtin_trap();
  }
  return 0;
}
