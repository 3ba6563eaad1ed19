// Material, particle and compositor scripts read as the engine's script compiler reads them:
// statements (lines of words) and the blocks "{ ... }" that follow them, entry by entry. An entry
// is a statement at the top of a script with its block; the engine refuses an entry alone, and
// reads the others of the script as if it were not there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kengine {

// Blocks inside blocks, the entry's own included. The scripts the engine reads nest four deep;
// an entry nested deeper is refused and its blocks below this depth are not kept.
constexpr int kMaxScriptNesting = 16;

struct ScriptStatement {
  std::vector<std::string> words;
  std::vector<bool> quoted;               // by word: it was written in quotes
  std::vector<ScriptStatement> children;  // the statements of its block
  int64_t line = 0;                       // where its words are, from 1
  int64_t end_line = 0;                   // where its block closes; 0 without a block
};

struct ScriptEntry {
  ScriptStatement statement;  // no words for a block that follows no statement
  size_t begin = 0, end = 0;  // its bytes in the text, the block included
  std::string fault;          // why the engine refuses it; "" when it does not
};

// The entries of a script in order. What the engine's compiler would read otherwise, stop at or
// throw on is a fault of its entry: blocks nested deeper than kMaxScriptNesting, a block never
// closed, a quote not closed on its line or ending in a backslash (the compiler reads on into
// the lines after it), a ":"
// with no name after it on its line, an "import" or "set" without its words, a block that follows
// no statement (or a statement that has one) and a "}" that closes no block (entries of their
// own). Comments ("//" to the line's end, "/* ... */") and a UTF-8 byte-order mark are no part of
// any statement. Reads the text once, without recursion.
std::vector<ScriptEntry> ReadScriptEntries(const std::string& text);

// The script as the engine reads it, for a compiler that would stop at the first fault or overflow
// on one: the entries that are not refused, written out as they were read, each statement on its
// line where the one before leaves room, every brace a word of its own.
std::string CompilerScriptText(const std::vector<ScriptEntry>& entries);

// "particle system fire_small", "material Demo/Flame", "a block" for an entry without words.
std::string EntryTitle(const ScriptEntry& entry);

}  // namespace kengine
