// Picture and sound files decoded ahead of their loads on a few worker threads. A later load of
// the same path (sprite, image or sound) takes the result, waiting for its job if it still runs,
// instead of decoding on the calling thread; what the load logs and returns stays the same.
#pragma once

#include <string>
#include <vector>

void pictures_decode_ahead(const std::vector<std::string>& paths);
// first: the files go ahead of the jobs still waiting, as they will be loaded sooner.
void sounds_decode_ahead(const std::vector<std::string>& paths, bool first = false);
// Waits for the running jobs, drops the waiting ones and the results no load took, and ends the
// threads.
void decode_ahead_finish();
