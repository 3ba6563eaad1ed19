// Picture and sound files read and decoded ahead of their loads on a few worker threads. A later
// load of the same path (sprite, image or sound) takes the result, waiting for its job if it still
// runs, instead of reading and decoding on the calling thread; what the load logs and returns
// stays the same.
#pragma once

#include <string>
#include <vector>

void pictures_decode_ahead(const std::vector<std::string>& paths);
// Pictures whose pixels may wait: read ahead with their size found, and decoded when their pixels
// are first asked for (as a load of a path nothing read ahead does).
void pictures_read_ahead(const std::vector<std::string>& paths);
// first: the files go ahead of the jobs still waiting, as they will be loaded sooner.
void sounds_decode_ahead(const std::vector<std::string>& paths, bool first = false);
// Fonts opened ahead on a worker thread, with the glyphs of charset drawn and measured: a later
// font_load of the same face, size and style (or the default font's first use) takes one instead
// of opening it. Each entry serves one load; the default font is always among them.
struct FontAhead {
  std::string face;
  int size = 0;
  int flags = 0;
};
void fonts_prepare_ahead(const std::vector<FontAhead>& fonts, const std::string& charset);
// Waits for the running jobs, drops the waiting ones and the results (fonts included) no load
// took; the idle workers end on their own.
void decode_ahead_finish();
