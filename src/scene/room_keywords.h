// The scene-file statement that describes a room: what the frame applies while the hero is in it.
#pragma once

#include <string>

// room_set=room:setting,values... makes or takes the room (it becomes the current one), resets its
// env_shadow and applies the one setting; an unknown setting only makes the room.
void SetSceneRoom(const std::string& value);
