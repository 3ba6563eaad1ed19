// The fixture of the game tests: the program's start values (ResetGameState) and a working folder
// of the test's own, where data files are written and the log lands. Tests that load, draw or play
// start the headless platform with an empty engine and no sprites, images, fonts or sounds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/containers.h"
#include "model/game_state.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "support/lines.h"
#include "support/temp_dir.h"

// A small whole PNG, for texture files the tests put in place (the engine checks every picture's
// header before it loads it).
inline std::string TexturePicture() {
  std::ifstream in(std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures/alpha.png",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override {
    if (!headless_) return;
    input_reset();
    media_release();
    kengine::engine_model_reset();
  }

  // A fresh start in the same folder: start values, no log.
  void Restart() {
    ResetGameState();
    std::filesystem::remove(dir_ / "kestrov.log");
  }

  // The headless platform with an empty engine and no media.
  void StartHeadless() {
    RunOptions options;
    options.headless = true;
    platform_start(options);
    media_release();
    kengine::engine_model_reset();
    headless_ = true;
  }
  // The decoders, sprites and sound of the headless platform, as the start-up starts them.
  static void StartMedia() {
    image_decoders_register();
    ogg_decoder_register();
    sprite_system_start();
    sound_start();
  }

  // Writes a file under the working folder; the name uses "/".
  void WriteFile(const std::string& name, const std::string& text) const { dir_.Write(name, text); }

  // The lines of a file the program writes with CR LF line ends; a last line without its end is
  // marked.
  std::vector<std::string> Lines(const std::string& name) const {
    return SplitCrLf(dir_.Read(name), "<no line end>");
  }
  std::vector<std::string> LogLines() const { return Lines("kestrov.log"); }
  // The log lines that begin with "!".
  std::vector<std::string> ErrorLines() const { return ErrorLinesOf(LogLines()); }
  // Whether a log line begins with the text, or is exactly the line.
  bool Logged(const std::string& prefix) const {
    for (const std::string& line : LogLines())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool LoggedLine(const std::string& text) const {
    for (const std::string& line : LogLines())
      if (line == text) return true;
    return false;
  }

  template <class T>
  static std::vector<T> Items(List<T>& list) {
    std::vector<T> items;
    for (list.Reset(); T* item = list.Next();) items.push_back(*item);
    return items;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};

 private:
  bool headless_ = false;
};

using Texts = std::vector<std::string>;
