// The engine configuration reader: any bytes as data\\torvex3d.cfg.
#include "defs/engine_config.h"

#include "support/fuzz_folder.h"

KESTROV_FUZZ_FILE_READER("data\\torvex3d.cfg", LoadEngineConfig)
