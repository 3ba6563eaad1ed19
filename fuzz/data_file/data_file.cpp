// The data-file line reader: any bytes as a data file, read line by line to its end, each line
// taken apart as the readers do (key and value, fields, numbers).
#include "core/data_file.h"

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "support/fuzz_folder.h"

namespace {

// Every line taken apart as the readers do.
void ReadLines() {
  if (!OpenDataFile("data\\input.dat")) return;
  while (!file_eof(kDataFileNumber)) {
    std::string line = RemoveText(ReadFileLine(), "\t");
    std::string key = LowerCase(TextField(line, 1, "="));
    std::string value = TextField(line, 2, "=");
    int64_t fields = CountFields(value, ",");
    for (int64_t n = 1; n <= fields && n <= 16; ++n) {
      std::string field = TextField(value, n, ",");
      ParseInteger(field);
      RoundHalfEven(ParseFloat(field));
      ParseFloatClamped(field, -100.0f, 100.0f);
    }
  }
  file_close(kDataFileNumber);
}

}  // namespace

KESTROV_FUZZ_FILE_READER("data\\input.dat", ReadLines)
