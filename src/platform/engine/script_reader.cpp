#include "platform/engine/script_reader.h"

#include <algorithm>

namespace kengine {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The reader's state while it goes through a script once.
class EntryReader {
 public:
  explicit EntryReader(const std::string& text) : text_(text) {}

  std::vector<ScriptEntry> Read() {
    // A UTF-8 byte-order mark is no part of the first word.
    size_t i = text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < text_.size()) {
      const char c = text_[i];
      if (IsLineEnd(c)) {
        EndLine(i);
        ++i;
      } else if (IsBlank(c)) {
        ++i;
      } else if (c == '{') {
        Open(i);
        ++i;
      } else if (c == '}') {
        Close(i);
        ++i;
      } else if (c == '"') {
        i = Quoted(i);
      } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '/') {
        while (i < text_.size() && !IsLineEnd(text_[i])) ++i;
      } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
        i = BlockComment(i + 2);
      } else {
        size_t end = i;
        while (end < text_.size() && !IsLineEnd(text_[end]) && !IsBlank(text_[end]) &&
               text_[end] != '{' && text_[end] != '}')
          ++end;
        AddWord(i, text_.substr(i, end - i), end, false);
        i = end;
      }
    }
    Flush();
    if (depth_ > 0) {
      Refuse("its block is never closed");
      entries_.back().end = text_.size();
    }
    return std::move(entries_);
  }

 private:
  void AddWord(size_t at, std::string word, size_t end, bool quoted) {
    if (words_.empty()) {
      words_begin_ = at;
      words_line_ = line_;
    }
    // The compiler takes a ":" out of a word and wants a name after it.
    colon_last_ = !quoted && !word.empty() && word.back() == ':';
    words_.push_back(std::move(word));
    quoted_.push_back(quoted);
    words_end_ = end;
  }

  // Why the compiler would throw on the statement, or "".
  std::string StatementFault() const {
    if (colon_last_) return "its ':' on line " + std::to_string(words_line_) + " names no parent";
    if (quoted_[0]) return "";
    if (words_[0] == "import" && words_.size() < 4)
      return "its import on line " + std::to_string(words_line_) + " lacks its words";
    if (words_[0] == "set" && (words_.size() < 3 || words_[1].size() < 2 || words_[1][0] != '$'))
      return "its set on line " + std::to_string(words_line_) + " lacks its words";
    return "";
  }

  // The words so far end a statement: a new entry at the top, a statement of the open block
  // inside one.
  void Flush() {
    if (words_.empty()) return;
    std::string fault = StatementFault();
    ScriptStatement statement{std::move(words_), std::move(quoted_), {}, words_line_, 0};
    if (depth_ == 0) {
      ScriptEntry entry;
      entry.statement = std::move(statement);
      entry.begin = words_begin_;
      entry.end = words_end_;
      entry.fault = pending_fault_.empty() ? std::move(fault) : std::move(pending_fault_);
      entries_.push_back(std::move(entry));
      may_take_block_ = true;
    } else {
      Refuse(std::move(fault));
      if (!built_.empty() && depth_ <= kMaxScriptNesting)
        built_.back()->children.push_back(std::move(statement));
    }
    words_.clear();
    quoted_.clear();
    pending_fault_.clear();
    colon_last_ = false;
  }

  void EndLine(size_t at) {
    Flush();
    // "\r\n" is one line end.
    if (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') return;
    ++line_;
  }

  // The first fault of an entry is its reason; nesting without end is the reason whatever came
  // before it (blocks opened one in another follow no statement from the second on).
  void Refuse(std::string fault, bool first = false) {
    if (fault.empty()) return;
    if (depth_ == 0) {
      if (pending_fault_.empty()) pending_fault_ = std::move(fault);
    } else if (entries_.back().fault.empty() || (first && !nested_too_deep_)) {
      entries_.back().fault = std::move(fault);
    }
  }

  // "{" opens the block of the statement before it.
  void Open(size_t at) {
    Flush();
    if (depth_ == 0) {
      if (entries_.empty() || !may_take_block_) {
        ScriptEntry entry;
        entry.begin = at;
        entry.statement.line = line_;
        entry.fault = "it follows no statement";
        entries_.push_back(std::move(entry));
      }
      may_take_block_ = false;
      nested_too_deep_ = false;
      built_.assign(1, &entries_.back().statement);
    } else if (depth_ < kMaxScriptNesting) {
      std::vector<ScriptStatement>& list = built_.back()->children;
      // The compiler reads such a block's statements as the enclosing block's.
      if (list.empty() || list.back().end_line != 0)
        Refuse("a block in it on line " + std::to_string(line_) + " follows no statement");
      if (list.empty()) list.push_back({{}, {}, {}, line_, 0});
      built_.push_back(&list.back());
    } else {
      Refuse("its blocks nest deeper than " + std::to_string(kMaxScriptNesting), true);
      nested_too_deep_ = true;
    }
    ++depth_;
    entries_.back().end = at + 1;
  }

  void Close(size_t at) {
    Flush();
    if (depth_ == 0) {
      ScriptEntry entry;
      entry.statement.words = {"}"};
      entry.statement.quoted = {false};
      entry.statement.line = line_;
      entry.begin = at;
      entry.end = at + 1;
      entry.fault = "it closes no block";
      entries_.push_back(std::move(entry));
      may_take_block_ = false;
      return;
    }
    if (static_cast<int64_t>(built_.size()) >= depth_) {
      built_.back()->end_line = line_;
      built_.pop_back();
    }
    --depth_;
    entries_.back().end = at + 1;
  }

  // A quoted word runs to the next quote on its line.
  size_t Quoted(size_t at) {
    size_t close = at + 1;
    while (close < text_.size() && text_[close] != '"' && !IsLineEnd(text_[close])) ++close;
    const bool closed = close < text_.size() && text_[close] == '"';
    AddWord(at, text_.substr(at + 1, close - at - 1), closed ? close + 1 : close, true);
    if (!closed) Refuse("a quote on line " + std::to_string(line_) + " is not closed");
    // The compiler takes a quote after a backslash into the word and reads on.
    if (closed && text_[close - 1] == '\\')
      Refuse("a quote on line " + std::to_string(line_) + " ends in a backslash");
    return closed ? close + 1 : close;
  }

  // Its line ends end statements, as outside it.
  size_t BlockComment(size_t from) {
    size_t i = from;
    while (i < text_.size() && !(text_[i] == '*' && i + 1 < text_.size() && text_[i + 1] == '/')) {
      if (IsLineEnd(text_[i])) EndLine(i);
      ++i;
    }
    return std::min(i + 2, text_.size());
  }

  const std::string& text_;
  std::vector<ScriptEntry> entries_;
  // The statements whose blocks are open in the last entry and kept, outermost first.
  std::vector<ScriptStatement*> built_;
  int64_t depth_ = 0;  // blocks open in the last entry, kept or not
  int64_t line_ = 1;
  std::vector<std::string> words_;
  std::vector<bool> quoted_;
  size_t words_begin_ = 0, words_end_ = 0;
  int64_t words_line_ = 1;
  bool colon_last_ = false;       // the last word read ends in ":"
  bool nested_too_deep_ = false;  // the last entry is refused for its nesting
  std::string pending_fault_;     // of the statement whose words are being read at the top
  bool may_take_block_ = false;   // the last entry is a statement whose block may follow
};

// Writes out a statement read whole (no deeper than kMaxScriptNesting) as the reader read it.
class Writer {
 public:
  void Statement(const ScriptStatement& s) {
    ToLine(s.line);
    for (size_t i = 0; i < s.words.size(); ++i) {
      if (i) out_ += ' ';
      const bool quoted = i < s.quoted.size() && s.quoted[i];
      out_ += quoted ? "\"" + s.words[i] + "\"" : s.words[i];
    }
    if (s.end_line == 0) return;
    out_ += " {";
    for (const ScriptStatement& child : s.children) Statement(child);
    ToLine(s.end_line);
    out_ += '}';
  }

  std::string Text() { return std::move(out_); }

 private:
  // On a line of its own: the one given where the text has not passed it yet.
  void ToLine(int64_t target) {
    if (out_.empty() && line_ == target) return;
    do {
      out_ += '\n';
      ++line_;
    } while (line_ < target);
  }

  std::string out_;
  int64_t line_ = 1;
};

}  // namespace

std::vector<ScriptEntry> ReadScriptEntries(const std::string& text) {
  return EntryReader(text).Read();
}

std::string CompilerScriptText(const std::vector<ScriptEntry>& entries) {
  Writer writer;
  for (const ScriptEntry& e : entries)
    if (e.fault.empty()) writer.Statement(e.statement);
  return writer.Text();
}

std::string EntryTitle(const ScriptEntry& entry) {
  const std::vector<std::string>& w = entry.statement.words;
  if (w.empty()) return "a block";
  if (w[0] == "}") return "a '}'";
  std::string title = w[0];
  std::replace(title.begin(), title.end(), '_', ' ');
  return w.size() > 1 ? title + " " + w[1] : title;
}

}  // namespace kengine
