// The reader of the enhancement properties, data\drd_enc_props.dat.
#pragma once

#include "model/defs/enhancement_properties.h"

inline constexpr const char* kEnhancementPropertiesFile = "data\\drd_enc_props.dat";

void LoadEnhancementProperties();
