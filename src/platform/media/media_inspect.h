// What tests read of the sprite, drawing, image and sound records (see each header).
#pragma once

#include "platform/media/drawing.h"
#include "platform/media/fonts.h"
#include "platform/media/images.h"
#include "platform/media/media.h"
#include "platform/media/sounds.h"
#include "platform/media/sprites.h"
