#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine::headless {

// Exit statuses of vitrine-headless.
inline constexpr int kExitEnded = 0;       // the program ended by itself
inline constexpr int kExitFailed = 1;      // snapshots could not be written
inline constexpr int kExitUsage = 2;       // bad command line or key script
inline constexpr int kExitKeysRanOut = 3;  // the program waited for a key after the last one

inline const std::string kUsage =
    "usage: vitrine-headless [--keys FILE] [--snapshots DIR] " + std::string(kAdapterUsage) +
    " [--mouse] [--cast FILE] [--png DIR] [--gif FILE] [--webp FILE] [--font FILE]... [--no-cursor] "
    "[--key-delay SECONDS] [--help] [--version]";

// What --help prints: the usage line and each option, as the manual page
// says it.
std::string help_text();

// What --version prints, without the newline.
std::string version_line();

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::optional<std::string> keys;       // key script file, "-" for standard input
  std::optional<std::string> snapshots;  // snapshot directory
  std::optional<std::string> cast;       // asciicast recording
  std::optional<std::string> png;        // directory of snapshot pictures
  std::optional<std::string> gif;        // the run as an animated GIF
  std::optional<std::string> webp;       // the run as an animated WebP
  double key_delay = 0;                  // seconds from a key wait to its key
  std::vector<std::string> fonts;        // console fonts for the pictures, preferred first
  AdapterChoice adapter;                 // the display adapter, and the monochrome one's phosphor
  bool cursor = true;                    // drawn in the pictures
  bool mouse = false;                    // the demo's menus take the script's clicks
  bool help = false;
  bool version = false;
};

// The arguments after the program name. Throws UsageError.
CommandLine parse_command_line(std::span<const std::string_view> args);

// The whole tool: returns its exit status. The key script "-" is read from
// `in`; the summary goes to `out`, problems to `err`, one line each.
int headless_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vitrine::headless
