// The script reader both backends share: entries with their blocks and places in the text, each
// refused alone; nesting without end is read without recursion and refused.
#include "platform/engine/script_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_test.h"
#include "support/temp_dir.h"

namespace {

using log_listener::Joined;
using log_listener::Logged;

std::vector<std::string> Titles(const std::vector<ScriptEntry>& entries) {
  std::vector<std::string> titles;
  for (const ScriptEntry& e : entries)
    titles.push_back(EntryTitle(e) + (e.fault.empty() ? "" : ": " + e.fault));
  return titles;
}

}  // namespace

TEST(ScriptReader, EntriesKeepTheirBlocksPlacesAndLinesAndTheirFaultsAlone) {
  const std::string text =
      "\xEF\xBB\xBF// demo\nmaterial A\n{\n  technique { pass { lighting off } }\n}\n"
      "vertex_program Q glsl\n"
      "material \"B\n{\n}\n"
      "}\n"
      "{\n  pass\n}\n"
      "/* a comment\n over lines */ particle_system \"C d\" { quota 5 } // after\n"
      "material E :\nset $x\nmaterial F\n{\n  pass {\n  }\n  {\n  }\n}\nmaterial G\n{\n";
  const std::vector<ScriptEntry> entries = ReadScriptEntries(text);
  EXPECT_EQ(Titles(entries),
            (std::vector<std::string>{
                "material A", "vertex program Q", "material B: a quote on line 7 is not closed",
                "a '}': it closes no block", "a block: it follows no statement",
                "particle system C d", "material E: its ':' on line 16 names no parent",
                "set $x: its set on line 17 lacks its words",
                "material F: a block in it on line 22 follows no statement",
                "material G: its block is never closed"}));
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(text.substr(entries[0].begin, entries[0].end - entries[0].begin),
            "material A\n{\n  technique { pass { lighting off } }\n}");
  EXPECT_EQ(entries[0].statement.line, 2);
  EXPECT_EQ(entries[0].statement.end_line, 5);
  EXPECT_EQ(entries[1].statement.line, 6);
  EXPECT_EQ(entries[3].statement.line, 10);
  EXPECT_EQ(entries[5].statement.line, 15);
  const ScriptStatement& pass = entries[0].statement.children.at(0).children.at(0);
  EXPECT_EQ(pass.words, std::vector<std::string>{"pass"});
  EXPECT_EQ(pass.children.at(0).words, (std::vector<std::string>{"lighting", "off"}));
  EXPECT_EQ(entries[5].statement.words, (std::vector<std::string>{"particle_system", "C d"}));
  EXPECT_EQ(entries[5].statement.quoted, (std::vector<bool>{false, true}));
  EXPECT_EQ(entries[5].statement.children.at(0).words, (std::vector<std::string>{"quota", "5"}));

  // What the compiler is handed: the accepted entries alone, each statement on its line where it
  // can be, every brace a word of its own. Read again, it gives the same entries.
  const std::string compiled = CompilerScriptText(entries);
  EXPECT_EQ(compiled,
            "\nmaterial A {\n\ntechnique {\npass {\nlighting off\n}\n}\n}\nvertex_program Q "
            "glsl\n\n\n\n\nparticle_system \"C d\" {\nquota 5\n}");
  EXPECT_EQ(Titles(ReadScriptEntries(compiled)),
            (std::vector<std::string>{"material A", "vertex program Q", "particle system C d"}));
}

// 100,000 "{" after a particle system and 2,000,000 in a material, never closed: one entry each,
// refused, read in one pass over the text with no recursion (a recursive reader, or a tree of that
// depth torn down recursively, overflows the stack).
TEST(ScriptReader, BlocksNestedWithoutEndAreRefusedWithoutRecursion) {
  for (const auto& [head, braces] :
       {std::pair<std::string, size_t>{"particle_system deep\n", 100000},
        {"material deep\n", 2000000}}) {
    const std::string text = head + std::string(braces, '{') + "\nmaterial after\n{\n}\n";
    const std::vector<ScriptEntry> entries = ReadScriptEntries(text);
    ASSERT_EQ(entries.size(), 1u) << head;  // what follows lies inside its blocks
    EXPECT_EQ(entries[0].fault, "its blocks nest deeper than 16");
    EXPECT_EQ(entries[0].end, text.size());
  }
  const std::string closed =
      "material deep\n" + std::string(17, '{') + std::string(17, '}') + "\nmaterial after\n{\n}\n";
  EXPECT_EQ(Titles(ReadScriptEntries(closed)),
            (std::vector<std::string>{"material deep: its blocks nest deeper than 16",
                                      "material after"}));
  // Named blocks sixteen deep, the entry's own included, are read.
  std::string deepest = "material deep {";
  for (int i = 1; i < 16; ++i) deepest += " pass {";
  deepest += "\nlighting off\n" + std::string(16, '}');
  EXPECT_EQ(Titles(ReadScriptEntries(deepest)), std::vector<std::string>{"material deep"});
  EXPECT_EQ(Titles(ReadScriptEntries("material deeper { pass {" + deepest.substr(15) + "}")),
            std::vector<std::string>{"material deeper: its blocks nest deeper than 16"});
}

using Scripts = ListeningEngineTest;

// One fault costs its own entry: an unknown affector in the first particle system of a script, a
// damaged material before them, and the systems after it are read.
TEST_F(Scripts, OneRefusedEntryCostsNoOtherOfItsScriptOrTheScriptsAfterIt) {
  TempDir dir;
  dir.Write("a.material",
            "material Broken\n{\n  technique { pass { texture_unit { anim_texture "
            "fire_2.png 1000000 0.001 } } }\n}\nmaterial Kept\n{\n}\n");
  dir.Write("b.particle",
            "particle_system fire_small\n{\n  emitter Point\n  {\n  }\n  affector Scalar\n  {\n  "
            "}\n}\nparticle_system smoke_small\n{\n  emitter Point\n  {\n  }\n}\n");
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  Parse3DScripts();
  EXPECT_EQ(GetScriptMaterial(1, "Broken"), 0);
  EXPECT_EQ(GetScriptMaterial(2, "Kept"), 2);
  GetScriptParticleEmitter(3, "fire_small");
  GetScriptParticleEmitter(4, "smoke_small");
  EXPECT_EQ(IsParticleEmitter(3), 0);
  EXPECT_EQ(IsParticleEmitter(4), 1);
  EXPECT_EQ(Logged(),
            (std::vector<std::string>{
                "engine: material Broken refused: its anim_texture fire_2.png has 1000000 frames, "
                "not 1 to 256 (a.material line 1)",
                "engine: particle system fire_small refused: its affector Scalar is unknown "
                "(b.particle line 1)"}));
}
