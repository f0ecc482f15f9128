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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/run_hosted.hpp"
#include "vitrine/machine/keyboard.hpp"
#ifdef __EMSCRIPTEN__
#include "vitrine/browser/browser_host.hpp"
#include "vitrine/browser/run_in_browser.hpp"
#else
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

#include "vitrine/display/message_text.hpp"
#include "vitrine/font/font_file.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/output_file.hpp"
#include "vitrine/headless/screen_text.hpp"
#include "vitrine/record/asciicast_writer.hpp"
#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/png_directory.hpp"
#include "vitrine/terminal/terminal_host.hpp"
#endif

namespace example {

// This build's host: the page when built for the browser (on the adapter
// its address names), else the terminal; and what it is chosen by.
#ifdef __EMSCRIPTEN__
using PlatformHost = vitrine::BrowserHost;
using HostChoice = vitrine::AdapterChoice;
#else
using PlatformHost = vitrine::TerminalHost;
using HostChoice = vitrine::TerminalChoice;
#endif

// The program on this build's host.
inline int run_on_host(std::string_view name, const std::function<void()>& program, const HostChoice& choice) {
  return vitrine::run_hosted(name, program, choice.profile, [&] { return std::make_unique<PlatformHost>(choice, name); });
}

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
  return run_on_host(name, program, vitrine::page_adapter_choice());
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
  // The command line as CLI11 reads it; a usage error is one line.
  CLI::App app{"An example of the Vitrine toolkit, shown in this terminal.\n", program_name};
  std::string adapter_name, phosphor, graphics, png, cast, gif;
  bool headless = false;
  app.add_option("--adapter", adapter_name, "the display adapter: cga, ega, vga (the default) or mda")
      ->type_name("NAME");
  app.add_option("--phosphor", phosphor, "the monochrome display's colour: green, amber or white")->type_name("NAME");
  app.add_option("--graphics", graphics, "in the terminal: auto (the default), sixel, kitty or off")->type_name("HOW");
  app.add_flag("--headless", headless, "run on a PC with no screen, print its last screen");
  app.add_option("--png", png, "with --headless: a picture of every pause and key wait")->type_name("DIR");
  app.add_option("--cast", cast, "with --headless: record the run as an asciicast")->type_name("FILE");
  app.add_option("--gif", gif, "with --headless: record the run as an animated GIF")->type_name("FILE");
  std::vector<vitrine::headless::RunPath> outputs;
  try {
    app.parse(argc, argv);
    const auto given = [&](const char* option, const std::string& value) {
      if (app.count(option) && value.empty()) throw CLI::ValidationError(option, "needs a value");
      return app.count(option) ? std::optional<std::string_view>(value) : std::nullopt;
    };
    vitrine::choose_terminal(adapter, given("--adapter", adapter_name), given("--phosphor", phosphor),
                             given("--graphics", graphics));
    if (given("--png", png)) outputs.push_back({"--png", png, vitrine::headless::RunPath::kFolder});
    if (given("--cast", cast)) outputs.push_back({"--cast", cast, vitrine::headless::RunPath::kFile});
    if (given("--gif", gif)) outputs.push_back({"--gif", gif, vitrine::headless::RunPath::kFile});
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);  // the caller's own output would follow a return
  } catch (const CLI::ParseError& e) {
    return fail(2, vitrine::printable(e.what()) + " (" + usage + ")");
  } catch (const vitrine::AdapterOptionError& e) {
    return fail(2, e.what() + (" (" + usage + ")"));
  }
  if (const auto clash = vitrine::headless::clashing_paths(outputs)) return fail(2, *clash + " (" + usage + ")");
  std::optional<std::string> png_dir, cast_file, gif_file;
  if (app.count("--png")) png_dir = png;
  if (app.count("--cast")) cast_file = cast;
  if (app.count("--gif")) gif_file = gif;
  if ((png_dir || cast_file || gif_file) && !headless) {
    return fail(2, "--png, --cast and --gif need --headless (" + usage + ")");
  }
  if (!headless) return run_on_host(name, program, adapter);
  try {
    return internal::run_headless(name, program, headless_keys, adapter, png_dir, cast_file, gif_file);
  } catch (const std::exception& e) {
    return fail(1, vitrine::printable(e.what()));
  }
#endif
}

}  // namespace example
