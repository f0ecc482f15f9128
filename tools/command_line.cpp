/*
 * Reads a program's arguments through CLI11 and reports what is wrong with them as one UsageError.
 * Options are declared first with add_value or add_values, whose repeat policies later decide
 * whether a second use is an error. parse_arguments lets CLI11 collect what it does not know, then
 * searches the original list for where each problem stands, since CLI11 does not say. Findings
 * pass through keep_earliest, so the one furthest to the left among them is reported.
 */
#include "tools/command_line.hpp"

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "vitrine/display/message_text.hpp"

namespace vitrine::programs {
namespace {

bool is_flag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

// The option `arg` names, "--name" or "--name=VALUE", if it is one of `app`'s.
const CLI::Option* option_named(const CLI::App& app, std::string_view arg) {
  if (!arg.starts_with("--")) return nullptr;
  const std::string name(arg.substr(0, arg.find('=')));
  return app.get_option_no_throw(name);
}

// Argument `i` is the value of the option before it, not an argument of its own.
bool is_value(const CLI::App& app, std::span<const std::string_view> args, size_t i) {
  // "--name=VALUE" already holds its value, so the argument after it stands for itself.
  if (i == 0 || args[i - 1].find('=') != std::string_view::npos) return false;
  const CLI::Option* before = option_named(app, args[i - 1]);
  return before && !is_flag(*before);
}

// The first problem found, and where: the earliest argument's wins.
struct Problem {
  size_t at;
  std::string what;
};

void keep_earliest(std::optional<Problem>& kept, Problem found) {
  // At equal places the problem found first stays.
  if (!kept || found.at < kept->at) kept = std::move(found);
}

}  // namespace

CLI::Option* add_value(CLI::App& app, const std::string& name, std::string& value, const std::string& type,
                       const std::string& help) {
  // TakeLast keeps CLI11 from rejecting a repeat, so that parse_arguments can report it with its
  // place.
  return app.add_option(name, value, help)->type_name(type)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* add_values(CLI::App& app, const std::string& name, std::vector<std::string>& values,
                        const std::string& type, const std::string& help) {
  // One value for each use: without these limits a vector option would also swallow the arguments
  // that follow its value.
  return app.add_option(name, values, help)
      ->type_name(type)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::string argument_place(size_t i) { return " (argument " + std::to_string(i + 1) + ")"; }

bool parse_arguments(CLI::App& app, std::span<const std::string_view> args, bool placed) {
  const auto at = [&](size_t i) { return placed ? argument_place(i) : std::string(); };
  // Unknown arguments then end up in remaining() instead of throwing.
  app.allow_extras();
  std::optional<Problem> problem;
  // A flag takes no value: "--help=yes" is no option of ours.
  for (size_t i = 0; i < args.size(); ++i) {
    const CLI::Option* option = option_named(app, args[i]);
    if (option && is_flag(*option) && args[i].find('=') != std::string_view::npos && !is_value(app, args, i))
      keep_earliest(problem, {i, "unknown option " + quoted_input(args[i]) + at(i)});
  }
  // CLI11 reads the arguments from the back of its list.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  bool help = false;
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help is only noted, so the checks below still run and a wrong argument beside --help is
    // reported.
    help = true;
  } catch (const CLI::ParseError& e) {
    // Its message names the option first: "--adapter: 1 required NAME missing".
    const std::string what = e.what();
    const std::string name = what.substr(0, what.find(':'));
    // args.size() stands for "not found", in which case CLI11's own message is passed on.
    size_t last = args.size();
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] == name || args[i].starts_with(name + "=")) last = i;
    }
    if (last == args.size()) throw UsageError(printable(what));
    keep_earliest(problem, {last, "option " + name + " needs a value" + at(last)});
    throw UsageError(problem->what);
  }
  // The first argument no option took.
  const std::vector<std::string> extra = app.remaining();
  for (size_t i = 0; !extra.empty() && i < args.size(); ++i) {
    // The same text may also be an option's value: in "--keys x x" the first x belongs to --keys,
    // and the problem is argument 3.
    if (args[i] != extra.front() || is_value(app, args, i)) continue;
    // A lone "-" is no option name, so it is called an unexpected argument.
    const bool option = extra.front().starts_with("-") && extra.front() != "-";
    keep_earliest(problem, {i, (option ? "unknown option " : "unexpected argument ") + quoted_input(args[i]) + at(i)});
    break;
  }
  for (const CLI::Option* option : app.get_options()) {
    if (is_flag(*option) || option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll) continue;
    if (option->count() < 2) continue;
    const std::string name = "--" + option->get_lnames().front();
    int seen = 0;
    for (size_t i = 0; i < args.size(); ++i) {
      // The second use is the one blamed: "--gif a --gif b" gives argument 3.
      if ((args[i] == name || args[i].starts_with(name + "=")) && !is_value(app, args, i) && ++seen == 2) {
        keep_earliest(problem, {i, "option " + name + " given twice" + at(i)});
      }
    }
  }
  if (problem) throw UsageError(problem->what);
  return help;
}

bool parse_arguments(CLI::App& app, int argc, const char* const* argv, bool placed) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse_arguments(app, args, placed);
}

// Changes the descriptions inside `app` itself. A second call gives the same page, since the line
// breaks are read as white space again.
std::string help_page(CLI::App& app) {
  // The options' words wrapped beside their names, in 80 columns.
  constexpr size_t kWidth = 80 - 30;
  for (CLI::Option* option : app.get_options()) {
    std::string wrapped, line;
    std::istringstream words(option->get_description());
    for (std::string word; words >> word;) {
      // The 1 is the space before the word. A word longer than a line is left whole on a line of
      // its own.
      if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
        wrapped += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    option->description(wrapped + line);
  }
  return app.help();
}

}  // namespace vitrine::programs
