#pragma once

// The programs' command lines: CLI11 declares and reads the options and
// writes the --help page; a usage error is one line of our own, the user's
// input quoted printable and cut, and, where asked, where it stood.

#include <CLI/CLI.hpp>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vitrine::programs {

// A command line that cannot be run; what() is one line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An option of one value, each given at most once (the last counts).
CLI::Option* add_value(CLI::App& app, const std::string& name, std::string& value, const std::string& type,
                       const std::string& help);
// An option of one value that may be given again and again, in order.
CLI::Option* add_values(CLI::App& app, const std::string& name, std::vector<std::string>& values,
                        const std::string& type, const std::string& help);

// Reads `args` (after the program's name) into `app`'s options. Returns
// whether --help was asked for. Throws UsageError for an unknown option, an
// unexpected argument, a value missing, an option of one value given twice
// or a flag given a value; with `placed`, the message says which argument
// (" (argument 3)").
bool parse_arguments(CLI::App& app, std::span<const std::string_view> args, bool placed = false);

// The same for main's argv.
bool parse_arguments(CLI::App& app, int argc, const char* const* argv, bool placed = false);

// " (argument N)" for argument `i`, 0-based after the program's name.
std::string argument_place(size_t i);

// The --help page: CLI11's own, each option's words wrapped to 80 columns.
std::string help_page(CLI::App& app);

}  // namespace vitrine::programs
