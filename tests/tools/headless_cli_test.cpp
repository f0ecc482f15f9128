/*
 * Runs the command line tool inside the test process, calling its main function with string
 * streams in place of the standard ones, and checks what comes back: exit status, printed text and
 * the files left on disk. Most tests go through one helper that returns status and both outputs
 * together. Tests that touch files start from a scratch directory with a name of their own and
 * write their inputs there first. The expected snapshot numbers share one count: five snapshots
 * from the opening, then one for each wait at the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/test_files.hpp"
#include "tools/headless_cli.hpp"
#include "vitrine/display/message_text.hpp"
#include "vitrine/headless/snapshot_directory.hpp"
#include "vitrine/record/png_writer.hpp"

namespace vitrine::headless {
namespace {

namespace fs = std::filesystem;

// What one run left behind. Errors are kept apart from normal output, so a test can require one of
// them to be empty.
struct Outcome {
  int status;
  std::string out, err;
};

// The arguments are views, so the strings behind them must live until the call returns. The
// standard input text matters when the script is read with "--keys -"; a test that leaves it out
// gives an empty stream.
Outcome run_cli(std::vector<std::string_view> args, const std::string& stdin_text = "") {
  std::istringstream in(stdin_text);
  std::ostringstream out, err;
  const int status = headless_main(args, in, out, err);
  return {status, out.str(), err.str()};
}

using test::line_count;

// A file that cannot be opened gives an empty list, not a failure; the bad token test counts on
// this when no index was made. A final newline adds no empty line.
std::vector<std::string> read_lines(const fs::path& path) {
  std::ifstream f(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(f, line);) out.push_back(line);
  return out;
}

// A fresh directory of the test's own.
fs::path write_file(const fs::path& path, const std::string& text) {
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // a test hands the path to a run. A file already there is replaced.
  std::ofstream(path) << text;
  return path;
}

std::string repeated(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One wrong command line. The message is searched for `names` as a substring, so a case can pin
// down as much or as little of the wording as it needs.
struct UsageCase {
  const char* name;
  std::vector<std::string_view> args;
  std::string stdin_text;
  std::string names;  // what the message must mention
};

TEST(HeadlessCli, UsageErrorsExitTwoWithOneLineNamingTheProblem) {
  // Both spellings of a value, "--adapter cga" and "--adapter=vga", count as the same option in
  // the case that gives it twice. The endless token reads a device that never ends, so the run
  // must give up by itself; its message shows the first 40 NUL bytes, each as the four characters
  // \x00, and then marks the cut.
  const UsageCase table[] = {
      {"unknown option", {"--bogus"}, "", "'--bogus'"},
      {"unknown short option", {"-k"}, "", "'-k'"},
      {"stray argument", {"esc"}, "", "'esc'"},
      {"missing value", {"--adapter"}, "", "--adapter"},
      {"unknown adapter", {"--adapter", "hercules"}, "", "'hercules'"},
      {"option twice", {"--adapter", "cga", "--adapter=vga"}, "", "--adapter"},
      {"bad key token", {"--keys", "-"}, "down enter jump", "'jump'"},
      {"bad scan code", {"--keys=-"}, "scan:300", "'scan:300'"},
      {"unreadable key script", {"--keys", "/nonexistent/keys.txt"}, "", "/nonexistent/keys.txt"},
      {"an endless token", {"--keys", "/dev/zero"}, "", "bad key token '" + repeated("\\x00", 40) + "'... (token 1"},
      {"a token longer than any key name", {"--keys", "-"}, "down backspace2", "'backspace2' (token 2"},
  };
  for (const UsageCase& c : table) {
    SCOPED_TRACE(c.name);
    const Outcome o = run_cli(c.args, c.stdin_text);
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    // The error line must be finished with its newline, or whatever is printed next would run on
    // in the same line.
    EXPECT_EQ(o.err.back(), '\n');
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(HeadlessCli, HostileArgumentsAreQuotedPrintableCutAndPlaced) {
  // The length is given because a string built from the literal alone would stop at the NUL: two
  // dashes, x, NUL and y make 5 bytes.
  const std::string nul("--x\0y", 5);
  // Both strings are named variables declared before the table, as the table holds views of them.
  const std::string huge(10'000'000, 'a');
  const struct {
    const char* name;
    std::vector<std::string_view> args;
    std::string names;  // the argument as the message must show it, and its place
  } cases[] = {
      {"a title-setting option", {"--adapter", "vga", "--\x1b]0;owned\x07"}, "'--\\x1b]0;owned\\x07' (argument 3)"},
      {"a NUL inside", {nul}, "'--x\\x00y' (argument 1)"},
      {"invalid UTF-8 argument", {"\xff\xfe"}, "'\\xff\\xfe' (argument 1)"},
      {"an adapter that moves the cursor", {"--keys=-", "--adapter=\x1b[H\x1b[2J"}, "'\\x1b[H\\x1b[2J' (argument 2)"},
      {"ten megabytes", {"--adapter", "cga", huge}, "'" + std::string(40, 'a') + "'... (argument 3)"},
      {"option twice", {"--cast", "a", "--cast", "b"}, "(argument 3)"},
      {"missing value", {"--png"}, "(argument 1)"},
  };
  // Places count from 1 and count every argument, values included: in "--adapter vga" followed by
  // the odd option, that option is argument 3. For an option given twice, the place is that of the
  // second one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u);
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
    // Escaping the message again must change nothing, which shows that no raw control byte is left
    // in it. The final newline is taken off first, since it ends the line and is not part of the
    // text.
    EXPECT_EQ(printable(o.err.substr(0, o.err.size() - 1)), o.err.substr(0, o.err.size() - 1)) << o.err;
    // The limit holds for the ten megabyte argument too, so the length of a message does not
    // follow the length of what it quotes.
    EXPECT_LT(o.err.size(), 400u);
  }
}

TEST(HeadlessCli, AKeyScriptThatCannotBeReadIsAUsageError) {
  const fs::path dir = test::scratch_dir("cli_unreadable_keys");
  // On Linux a directory can be opened for reading and fails at the first read, while a missing
  // file fails at the opening. Both have to end in the same kind of message.
  for (const std::string& path : {dir.string(), (dir / "missing.keys").string()}) {
    SCOPED_TRACE(path);
    const Outcome o = run_cli({"--keys", path});
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find("cannot read key script '" + path + "'"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
  EXPECT_NE(run_cli({"--keys", dir.string()}).err.find("directory"), std::string::npos);
}

TEST(HeadlessCli, HelpAndVersionPrintAndRunNothing) {
  const Outcome help = run_cli({"--help"});
  EXPECT_EQ(help.status, kExitEnded);
  EXPECT_EQ(help.out, help_text());
  EXPECT_TRUE(help.out.starts_with("Runs the Vitrine demonstration")) << help.out;
  EXPECT_NE(help.out.find("Usage: vitrine-headless [OPTIONS]"), std::string::npos) << help.out;
  for (const char* option : {"--keys FILE", "--snapshots DIR", "--adapter NAME", "--phosphor NAME", "--cast FILE",
                             "--png DIR", "--gif FILE", "--webp FILE", "--font FILE", "--no-cursor", "--mouse",
                             "--key-delay SECONDS", "-h,--help", "--version", "Exit status:"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // Even with keys that would run the demo to its end.
  const Outcome version = run_cli({"--keys", "-", "--version"}, "esc\n");
  // A run that plays Esc ends with this same status, so the status alone proves little. The exact
  // output does: a played run would have added its summary line.
  EXPECT_EQ(version.status, kExitEnded);
  EXPECT_EQ(version.out, version_line() + "\n");
  EXPECT_TRUE(version.out.starts_with("vitrine-headless 0.")) << version.out;
  EXPECT_TRUE(version.err.empty()) << version.err;
}

TEST(HeadlessCli, AdapterAndKeysParsed) {
  // Calls the parser directly, with no run. The test never creates k.txt, so parsing must take the
  // name without needing the file.
  const std::string_view args[] = {"--adapter", "mda", "--keys=k.txt", "--snapshots", "out"};
  const CommandLine cl = parse_command_line(args);
  EXPECT_EQ(cl.adapter.profile.name, "mda");
  EXPECT_EQ(cl.keys, "k.txt");
  EXPECT_EQ(cl.snapshots, "out");
  EXPECT_EQ(parse_command_line({}).adapter.profile.name, "vga");
}

TEST(HeadlessCli, WithMouseTheMenusTakeTheScriptsClicks) {
  // A click outside the main menu leaves it as Esc does: the closing plays.
  const Outcome clicked = run_cli({"--mouse", "--keys", "-"}, "click:3,3\n");
  EXPECT_EQ(clicked.status, kExitEnded) << clicked.out << clicked.err;
  // The same click without the option is passed over, and the menu goes on waiting until the
  // script is empty.
  const Outcome ignored = run_cli({"--keys", "-"}, "click:3,3\n");
  EXPECT_EQ(ignored.status, kExitKeysRanOut) << "without --mouse the menus take keys alone";
}

TEST(HeadlessCli, SummaryWithoutSnapshots) {
  const Outcome starved = run_cli({});
  EXPECT_EQ(starved.status, kExitKeysRanOut);
  EXPECT_EQ(line_count(starved.out), 1u);
  // Snapshots 0 to 4 come from the opening and number 5 is the menu's wait, which finds no key: 6
  // in all. With Esc below, the closing adds numbers 6 and 7, which makes 8.
  EXPECT_NE(starved.out.find("6 snapshots"), std::string::npos) << starved.out;  // the opening, then the menu
  EXPECT_NE(starved.out.find("ran out"), std::string::npos);

  const Outcome ended = run_cli({"--keys", "-"}, "esc\n");
  EXPECT_EQ(ended.status, kExitEnded);
  EXPECT_EQ(line_count(ended.out), 1u);
  EXPECT_NE(ended.out.find("8 snapshots"), std::string::npos) << ended.out;
  EXPECT_NE(ended.out.find("ended by itself"), std::string::npos);
  EXPECT_TRUE(ended.err.empty());
}

TEST(HeadlessCli, SnapshotDirectory) {
  const fs::path dir = test::scratch_dir("cli_snapshots");
  const fs::path keys = write_file(dir / "keys.txt", "esc");
  const fs::path out = dir / "shots";  // made by the runner
  const Outcome o = run_cli({"--keys", keys.string(), "--snapshots", out.string()});
  ASSERT_EQ(o.status, kExitEnded) << o.err;
  // The summary line is printed when no snapshot folder is asked for; with one, standard output
  // stays empty.
  EXPECT_TRUE(o.out.empty());

  const std::vector<std::string> index = read_lines(out / "index.tsv");
  ASSERT_EQ(index.size(), 9u);
  EXPECT_EQ(index[0], "seq\treason\ttime_ms\tborder\tcursor_row\tcursor_col\tcolor");
  EXPECT_TRUE(index[1].starts_with("0\tdelay:4\t")) << index[1];
  // The last four columns in the header's order: border 1, cursor at row 11, column 48, and colour
  // 112.
  EXPECT_TRUE(index[1].ends_with("\t1\t11\t48\t112")) << index[1];
  EXPECT_TRUE(index[6].starts_with("5\tkey\t")) << index[6];
  EXPECT_TRUE(index[8].starts_with("7\texit\t")) << index[8];
  EXPECT_TRUE(index[8].ends_with("\t0\t14\t1\t112")) << index[8];
  for (const std::string& line : index) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;

  for (int seq = 0; seq < 8; ++seq) {
    SCOPED_TRACE(seq);
    // A page is 25 rows of 80 cells with two bytes for each cell: 25 * 80 * 2 = 4000.
    EXPECT_EQ(fs::file_size(out / SnapshotDirectory::page_file_name(seq)), 4000u);
  }
  EXPECT_FALSE(fs::exists(out / "0008.bin"));
  // The final screen, character then attribute: "V I T R I N E" from row 11, column 36.
  std::ifstream last(out / "0007.bin", std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function, not a string.
  std::string bytes((std::istreambuf_iterator<char>(last)), std::istreambuf_iterator<char>());
  const auto at = static_cast<size_t>(page_offset(PcCell{11, 36}));
  EXPECT_EQ(bytes[at], 'V');
  EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1]), 112);
  // The next cell's character is two bytes on, past the attribute; it is the space between the
  // spaced letters.
  EXPECT_EQ(bytes[at + 2], ' ');
}

TEST(HeadlessCli, KeysRunningOutWritesThatWaitsSnapshot) {
  const fs::path dir = test::scratch_dir("cli_ran_out");
  const Outcome o = run_cli({"--snapshots", dir.string(), "--keys", "-"}, "down down");
  EXPECT_EQ(o.status, kExitKeysRanOut);
  EXPECT_EQ(line_count(o.err), 1u);
  const std::vector<std::string> index = read_lines(dir / "index.tsv");
  // Each "down" answers one wait, and the third wait finds the script empty. That wait is still
  // written, as number 7, since numbers start at 0.
  ASSERT_EQ(index.size(), 1u + 5 + 3);  // header, the opening, three menu waits
  EXPECT_TRUE(index.back().starts_with("7\tkey\t")) << index.back();
  EXPECT_EQ(fs::file_size(dir / "0007.bin"), 4000u);
}

// A script from a stream is judged as it plays: it stops before its bad
// token, the run so far kept whole. A file is judged before anything is
// written.
TEST(HeadlessCli, ABadTokenFromAStreamStopsTheRunThereAndFromAFileBeforeIt) {
  // The stream case plays "down" at the first wait and meets the bad token at the second, so its
  // last snapshot is number 6. The file case has the same text on standard input, but its script
  // comes from the file.
  const fs::path dir = test::scratch_dir("cli_bad_token");
  const fs::path keys = write_file(dir / "bad.keys", "down jump esc");
  const struct {
    const char* name;
    std::string keys;
    size_t index_lines;  // 0: no folder made
  } cases[] = {
      {"standard input", "-", 1 + 5 + 2},  // header, the opening, the menu's two waits
      {"a file", keys.string(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shots = dir / (std::string(c.name) + " shots");
    const fs::path cast = dir / (std::string(c.name) + ".cast");
    const Outcome o =
        run_cli({"--keys", c.keys, "--snapshots", shots.string(), "--cast", cast.string()}, "down jump esc");
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find("bad key token 'jump' (token 2 of the key script)"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
    // With no folder made, the missing index reads as no lines, which matches the 0 in the table.
    EXPECT_EQ(read_lines(shots / "index.tsv").size(), c.index_lines);
    EXPECT_EQ(fs::exists(shots), c.index_lines != 0);
    EXPECT_EQ(fs::exists(cast), c.index_lines != 0);
    if (c.index_lines != 0) {
      EXPECT_TRUE(read_lines(shots / "index.tsv").back().starts_with("6\tkey\t"));
      EXPECT_TRUE(test::slurp(cast).ends_with("\n")) << "the cast is whole";
    }
  }
}

// Everything in `dir`, folders and their files, by path.
std::vector<std::string> tree(const fs::path& dir) {
  std::vector<std::string> names;
  // Symbolic links are marked, so that one replaced by a plain file of the same name would show as
  // a change.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
    names.push_back(e.path().lexically_relative(dir).string() + (e.is_symlink() ? " link" : ""));
  // Directory iteration has no fixed order; sorting makes two listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// Two outputs on one file, or one inside another's folder, would spoil each
// other: refused before anything is written. "@" stands for the test's folder.
TEST(HeadlessCli, OutputsThatWouldSpoilEachOtherAreRefusedBeforeAnythingIsWritten) {
  const fs::path dir = test::scratch_dir("cli_clashing_outputs");
  write_file(dir / "k", "esc");
  write_file(dir / "o", "mine");
  fs::create_directories(dir / "d");
  write_file(dir / "d" / "index.tsv", "seq\n");
  // Where the system makes no links (wine), the cases of links are left out.
  std::error_code no_links;
  // Each later link is tried only if those before it worked, so an error stays in `no_links` and
  // one failure leaves out all the link cases.
  fs::create_symlink(dir / "o", dir / "link", no_links);
  if (!no_links) fs::create_symlink(dir / "missing", dir / "dangling", no_links);
  if (!no_links) fs::create_hard_link(dir / "o", dir / "hard", no_links);
  // The clashes are found by the file meant, not by spelling: through "..", a symbolic link, a
  // hard link, or a link whose target does not exist yet. The script counts as well, since an
  // output on top of it would destroy the input.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--gif", "@/o", "--webp", "@/o"}, "options --gif and --webp name the same file '@/o'"},
      {{"--gif", "@/o", "--cast", "@/o"}, "options --cast and --gif name the same file '@/o'"},
      {{"--png", "@/d", "--gif", "@/d/0000.png"}, "--gif '@/d/0000.png' is inside the --png folder '@/d'"},
      {{"--cast", "@/d/index.tsv", "--snapshots", "@/d"}, "--cast '@/d/index.tsv' is inside the --snapshots folder"},
      {{"--snapshots", "@/d", "--png", "@/d/new/pngs"}, "--png '@/d/new/pngs' is inside the --snapshots folder"},
      {{"--cast", "@/o", "--webp", "@/d/../o"}, "name the same file ('@/o' and '@/d/../o')"},
      {{"--cast", "@/link", "--gif", "@/o"}, "options --cast and --gif name the same file ('@/link' and '@/o')"},
      {{"--cast", "@/dangling", "--webp", "@/missing"}, "options --cast and --webp name the same file"},
      {{"--cast", "@/hard", "--gif", "@/o"}, "options --cast and --gif name the same file"},
      {{"--keys", "@/k", "--cast", "@/k"}, "options --keys and --cast name the same file '@/k'"},
      {{"--keys", "@/d/index.tsv", "--snapshots", "@/d"}, "--keys '@/d/index.tsv' is inside the --snapshots folder"},
      {{"--keys", "@/k", "--snapshots", "@/k"}, "options --keys and --snapshots name the same file"},
  };
  // Taken after the links and files above are made, so the comparison in the loop sees just what a
  // run adds or removes.
  const std::vector<std::string> before = tree(dir);
  for (const auto& c : cases) {
    const bool link = std::find_if(c.args.begin(), c.args.end(), [](const std::string& a) {
                        return a == "@/link" || a == "@/dangling" || a == "@/hard";
                      }) != c.args.end();
    const bool pictures = std::find_if(c.args.begin(), c.args.end(), [](const std::string& a) {
                            return a == "--png" || a == "--gif" || a == "--webp";
                          }) != c.args.end();
    // A build without picture files cannot be asked about --png, --gif or --webp clashes, so those
    // cases are left out there.
    if ((link && no_links) || (pictures && !record::kPictureFiles)) continue;
    std::vector<std::string> args;
    // In an argument the sign is replaced at its start, in a message wherever it stands: '@/link'
    // and '@/o' in one message both become full paths.
    for (std::string a : c.args) args.push_back(a.starts_with("@") ? dir.string() + a.substr(1) : a);
    std::string message = c.message;
    for (size_t at; (at = message.find('@')) != std::string::npos;) message.replace(at, 1, dir.string());
    SCOPED_TRACE(message);
    const Outcome o = run_cli(std::vector<std::string_view>(args.begin(), args.end()), "esc");
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
    EXPECT_EQ(tree(dir), before) << "nothing written";
  }
}

TEST(HeadlessCli, OutputsBesideEachOtherAndInputsBesideThemRun) {
  const fs::path dir = test::scratch_dir("cli_outputs_beside");
  write_file(dir / "keys.txt", "esc");
  const fs::path font = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  // The first case puts snapshots in the folder that holds the script, which is allowed because
  // the script is not one of the files a run writes. The last gives both outputs one folder,
  // spelled two ways; pages and pictures have different extensions, so they can share it.
  const std::vector<std::string> cases[] = {
      {"--keys", (dir / "keys.txt").string(), "--snapshots", dir.string()},
      {"--snapshots", (dir / "a").string(), "--cast", (dir / "a.cast").string()},
      {"--snapshots", (dir / "b" / "c").string(), "--cast", (dir / "b" / "run.cast").string()},
      {"--snapshots", (dir / "e").string(), "--png", (dir / "e" / ".").string(), "--font", font.string()},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1] + " " + args[3]);
    if (args[2] == "--png" && !record::kPictureFiles) continue;
    if (args[2] == "--png" && !fs::exists(font)) {
      std::cerr << "skipped: no console font " << font << " (Debian package console-setup-linux)\n";
      continue;
    }
    std::vector<std::string_view> views(args.begin(), args.end());
    // The cases that name no script take "esc" from standard input, so that every run ends by
    // itself.
    if (args[0] != "--keys") views.insert(views.end(), {"--keys", "-"});
    const Outcome o = run_cli(views, "esc");
    EXPECT_EQ(o.status, kExitEnded) << o.err;
  }
  EXPECT_EQ(read_lines(dir / "keys.txt").front(), "esc") << "the script is not an output";
}

TEST(HeadlessCli, UnwritableSnapshotDirectoryExitsOne) {
  const fs::path dir = test::scratch_dir("cli_unwritable");
  // A plain file in the middle of the path stops the folder from being made whoever runs the test,
  // where permission bits would not stop root.
  const fs::path file = write_file(dir / "plain", "not a directory");
  const Outcome o = run_cli({"--snapshots", (file / "shots").string(), "--keys", "-"}, "esc");
  // The command line itself is well formed, so this is a failed run and not a usage error.
  EXPECT_EQ(o.status, kExitFailed);
  EXPECT_EQ(line_count(o.err), 1u);
  EXPECT_NE(o.err.find((file / "shots").string()), std::string::npos) << o.err;
}

}  // namespace
}  // namespace vitrine::headless
