// The settings reader: any bytes as data\\config.cfg.
#include "defs/settings.h"

#include "support/fuzz_folder.h"

KESTROV_FUZZ_FILE_READER("data\\config.cfg", LoadSettings)
