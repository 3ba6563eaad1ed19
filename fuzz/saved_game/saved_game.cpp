// The saved-game reader: any bytes as data\\auto_save.dat, read back as the first game start does.
#include "defs/saved_game.h"

#include "support/fuzz_folder.h"

KESTROV_FUZZ_FILE_READER(kSavedGameFile, ReadSavedGameBack)
