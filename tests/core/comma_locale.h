// Runs a block with LC_NUMERIC set to a locale whose decimal point is ",". An installed one is
// used when there is one; otherwise de_DE is compiled with localedef into a temporary folder
// (LOCPATH) once per test program. active() is false when neither works.
#pragma once

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/temp_dir.h"

class CommaLocale {
 public:
  CommaLocale() {
    const std::string& name = Name();
    if (name.empty()) return;
    previous_ = ::setlocale(LC_NUMERIC, nullptr);
    if (!::setlocale(LC_NUMERIC, name.c_str())) return;
    active_ = true;
    if (std::string(::localeconv()->decimal_point) != ",") {
      ::setlocale(LC_NUMERIC, previous_.c_str());
      active_ = false;
    }
  }
  ~CommaLocale() {
    if (active_) ::setlocale(LC_NUMERIC, previous_.c_str());
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return active_; }
  static std::string Missing() {
    return "no locale with a comma decimal point is installed and localedef could not build de_DE "
           "(Debian package locales)";
  }

 private:
  static bool HasComma(const char* name) {
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, name, nullptr);
    if (!locale) return false;
    bool comma = std::string(::nl_langinfo_l(RADIXCHAR, locale)) == ",";
    ::freelocale(locale);
    return comma;
  }

  static const std::string& Name() {
    static std::string name;
    static std::unique_ptr<TempDir> built;
    static bool searched = false;
    if (searched) return name;
    searched = true;
    for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (HasComma(candidate)) return name = candidate;
    }
    built = std::make_unique<TempDir>();
    std::string command =
        "localedef -i de_DE -f UTF-8 " + *built / "de_DE.UTF-8" + " >/dev/null 2>&1";
    // localedef may report warnings through its exit status and still write the locale.
    (void)!std::system(command.c_str());
    // Checked by the constructor through setlocale: newlocale leaks its search path under LOCPATH.
    ::setenv("LOCPATH", built->path().c_str(), 1);
    return name = "de_DE.UTF-8";
  }

  bool active_ = false;
  std::string previous_;
};
