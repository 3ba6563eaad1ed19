/*
 * Defines the interface asset load step that the header declares.
 */
#include "frame/interface_assets.h"

void LoadInterfaceAssets() {}
