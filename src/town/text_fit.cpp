/*
 * Measures text in a font to fit a pixel width. WrapTextToWidth breaks at blanks into lines, each
 * word keeping a trailing blank, and FitTextToWidth cuts one line and adds "..".
 */
#include "town/text_fit.h"

#include "platform/draw2d.h"

void WrapTextToWidth(const std::string& text, int64_t width, int64_t font,
                     List<std::string>& lines) {
  draw_font(font);
  std::string line;
  bool any_word = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(' ', start);
    const size_t length = end == std::string::npos ? text.size() - start : end - start;
    // A leading blank or two blanks in a row give an empty word, which ends the wrapping.
    if (length == 0) break;
    const std::string word = text.substr(start, length) + " ";
    any_word = true;
    if (text_width(line + word) < width) {
      line += word;
    } else {
      lines.Append() = line;
      line = word;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (any_word) lines.Append() = line;
}

std::string FitTextToWidth(const std::string& text, int64_t width) {
  // No font is set here, so the width is measured in whatever font is current.
  if (text_width(text) <= width) return text;
  std::string result;
  for (char c : text) {
    // Characters are kept while the kept part plus ".." stays narrower than the width.
    if (text_width(result + c + "..") >= width) break;
    result += c;
  }
  return result + "..";
}
