/*
 * Reads the relations file: each trade_ line sets one trade factor, and each relation line adds a
 * group's relations to another group to that group's RelationSet.
 */
#include "defs/relations.h"

#include "defs/definition_reader.h"

namespace {

void SetTradeFactor(TradeFactor& factor, const std::string& value) {
  // Fields 1 and 2 are read as floats and field 3 as an integer; a later line of the same key
  // overwrites the whole factor.
  factor = TradeFactor{FloatField(value, 1), FloatField(value, 2), IntegerField(value, 3)};
}

// group:other,relation;other,relation;...
void AddRelations(const std::string& value) {
  RelationSet& set = relations.Relations.FindOrAdd(TextField(value, 1, ":"));
  std::string entries = TextField(value, 2, ":");
  int64_t count = CountFields(entries, ";");
  for (int64_t n = 1; n <= count; ++n) {
    std::string entry = TextField(entries, n, ";");
    // FindOrAdd keeps one entry per other group, so a group repeated here, or in a later line for
    // the same group, overwrites the earlier value, cut to a byte by ToByte.
    set.relations.FindOrAdd(Field(entry, 1)) = ToByte(IntegerField(entry, 2));
  }
}

}  // namespace

void LoadRelations() {
  if (!OpenDefinitionFile(kRelationsFile)) return;
  const LineRule lines{Whitespace::kKeep, false};
  TradeFactors& factors = relations.trade_factors;
  while (NextDefinitionLine(lines)) {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "trade_good") {
      SetTradeFactor(factors.trade_good, value);
    } else if (key == "trade_neutral") {
      SetTradeFactor(factors.trade_neutral, value);
    } else if (key == "trade_bad") {
      SetTradeFactor(factors.trade_bad, value);
    } else if (key == "relation") {
      AddRelations(value);
    }
  }
  CloseDefinitionFile();
}
