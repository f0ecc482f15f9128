#pragma once

// How each example starts: in the terminal, or with --headless on a virtual
// PC that types the given keys and prints the last screen as plain text,
// drawing a PNG at every pause and key wait with --png DIR, recording the
// run with --cast FILE and as an animated GIF with --gif FILE (each key
// typed a person's pause after its wait). Either way --adapter
// cga|ega|vga|mda picks the display adapter the PC has (and --phosphor green|amber|white the
// monochrome display's colour); in the terminal, --graphics
// auto|sixel|kitty|off says how it is drawn. Built for the browser, it runs on the page
// instead, on the adapter the page's address names.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/machine/keyboard.hpp"
#ifdef __EMSCRIPTEN__
#include "vitrine/browser/run_in_browser.hpp"
#else
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/message_text.hpp"
#include "vitrine/font/font_file.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/screen_text.hpp"
#include "vitrine/record/asciicast_writer.hpp"
#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/png_directory.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"
#endif

namespace example {

#ifndef __EMSCRIPTEN__
namespace internal {

// The program on a headless PC with the keys typed as it waits; its last
// screen printed as text.
inline int run_headless(std::string_view name, const std::function<void()>& program,
                        const std::vector<vitrine::Key>& keys, const vitrine::AdapterChoice& adapter,
                        const std::optional<std::string>& png_dir, const std::optional<std::string>& cast_file,
                        const std::optional<std::string>& gif_file) {
  std::unique_ptr<vitrine::record::PngDirectory> pictures;
  if (png_dir) {
    pictures = std::make_unique<vitrine::record::PngDirectory>(
        *png_dir, vitrine::font::load_console_fonts(adapter.look().geometry().cell_lines), adapter);
  }
  std::ofstream cast_stream;
  std::optional<vitrine::record::AsciicastWriter> cast;
  if (cast_file) {
    cast_stream.open(*cast_file, std::ios::binary | std::ios::trunc);
    if (!cast_stream) {
      throw vitrine::record::RecordingWriteError("cannot write " + vitrine::quoted_input(*cast_file) + ": " +
                                                 std::strerror(errno));
    }
    cast.emplace(cast_stream, name, vitrine::quoted_input(*cast_file), adapter.look());
  }
  std::unique_ptr<vitrine::record::GifWriter> gif;
  if (gif_file) {
    gif = std::make_unique<vitrine::record::GifWriter>(
        *gif_file, vitrine::font::load_console_fonts(adapter.look().geometry().cell_lines), adapter);
  }
  const auto key_delay =
      gif ? std::chrono::nanoseconds(vitrine::headless::kRecordingKeyDelay) : std::chrono::nanoseconds{};
  // The snapshots are kept only as pictures, if asked for.
  vitrine::headless::ScriptedPC pc(adapter.profile, {keys.begin(), keys.end()}, {pictures.get()},
                                   {cast ? &*cast : nullptr, gif.get()}, key_delay);
  const vitrine::headless::RunResult run = pc.run(program);
  std::fputs(vitrine::headless::screen_text(pc).c_str(), stdout);
  if (run.end == vitrine::headless::RunEnd::kEnded) return 0;
  std::fprintf(stderr, "%.*s: the keys ran out while the program waited for a key\n", static_cast<int>(name.size()),
               name.data());
  return 3;
}

}  // namespace internal
#endif

inline int run_example(int argc, char** argv, std::string_view name, const std::function<void()>& program,
                       const std::vector<vitrine::Key>& headless_keys) {
#ifdef __EMSCRIPTEN__
  (void)argc, (void)argv, (void)headless_keys;
  return vitrine::run_in_browser(name, program);
#else
  const std::string program_name(name);
  const std::string usage = "usage: " + program_name + " " + std::string(vitrine::kAdapterUsage) + " " +
                            std::string(vitrine::kGraphicsUsage) +
                            " [--headless [--png DIR] [--cast FILE] [--gif FILE]] [--help]";
  const auto fail = [&](int status, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program_name.c_str(), what.c_str());
    return status;
  };
  vitrine::TerminalChoice adapter;  // the VGA unless the command line says otherwise
  std::vector<std::string_view> rest;
  try {
    rest = vitrine::take_terminal_options(argc, argv, adapter);
  } catch (const vitrine::AdapterOptionError& e) {
    return fail(2, e.what() + (" (" + usage + ")"));
  }
  bool headless = false;
  std::optional<std::string> png_dir, cast_file, gif_file;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string_view arg = rest[i];
    if (arg == "-h" || arg == "--help") {
      std::printf(
          "%s\n\nAn example of the Vitrine toolkit, shown in this terminal.\n\n%s%s"
          "  --headless       run on a PC with no screen and print its last screen\n"
          "  --png DIR        with --headless: a picture of every pause and key wait\n"
          "  --cast FILE      with --headless: record the run as an asciicast\n"
          "  --gif FILE       with --headless: record the run as an animated GIF\n"
          "  --help           show this help and exit\n",
          usage.c_str(), std::string(vitrine::kAdapterHelp).c_str(), std::string(vitrine::kGraphicsHelp).c_str());
      std::exit(std::fflush(stdout) == 0 ? 0 : 1);  // the caller's own output would follow a return
    }
    std::optional<std::string>* value = arg == "--png"    ? &png_dir
                                        : arg == "--cast" ? &cast_file
                                        : arg == "--gif"  ? &gif_file
                                                          : nullptr;
    if (arg == "--headless" && !headless) {
      headless = true;
    } else if (value && !*value && i + 1 < rest.size() && !rest[i + 1].empty()) {
      *value = std::string(rest[++i]);
    } else {
      return fail(2, "unexpected argument " + vitrine::quoted_input(arg) + " (" + usage + ")");
    }
  }
  if ((png_dir || cast_file || gif_file) && !headless) {
    return fail(2, "--png, --cast and --gif need --headless (" + usage + ")");
  }
  if (!headless) return vitrine::run_in_terminal(name, program, adapter);
  try {
    return internal::run_headless(name, program, headless_keys, adapter, png_dir, cast_file, gif_file);
  } catch (const std::exception& e) {
    return fail(1, vitrine::printable(e.what()));
  }
#endif
}

}  // namespace example
