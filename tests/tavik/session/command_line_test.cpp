// The command line: every option with good, bad, attached, detached and missing values;
// and the real program's reactions to bad options and failed checks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tavik/session/start_options.h"
#include "tavik/session/startup.h"

using namespace tavik;

namespace {

using Check = std::function<void(const StartOptions&, const ParseResult&)>;

// A row of the table below. `bad` keeps two cases apart: nullptr means the arguments must parse,
// while a string, even the empty one, means parsing must fail and name that text. The row with the
// single argument "" needs this, since the argument it names is itself empty.
struct Case {
    std::vector<std::string> args;
    const char* bad;  // nullptr: parses; otherwise the argument the error names
    // Runs whether or not parsing failed, so a row can also look at what was read ahead of the bad
    // argument.
    Check check;
};

// Stands in for rows where the outcome alone matters. The loop calls `check` without testing it,
// and an empty std::function would throw there.
void none(const StartOptions&, const ParseResult&) {}

}  // namespace

// The argument named in an error depends on where the fault lies. A missing value names the option
// ("-a" alone, or "-a" before "-5", as a value may not look like an option). A bad attached value
// names the whole argument ("-ax"), and a bad detached one names the value ("x" after "-a").
TEST(CommandLine, EveryOptionAndItsValues) {
    const std::vector<Case> cases = {
        // Flags; "-" or "/", any case, only the second character counts.
        {{"/q"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.quiet); }},
        {{"-Q"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.quiet); }},
        {{"-quiet"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.quiet); }},
        {{"-i"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.ignoreDesqview); }},
        {{"-7"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.ignoreCarrier); }},
        {{"-4"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.keepAlive, 0); }},
        {{"-5"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.keepAlive, 1); }},
        {{"-k"}, nullptr, none},
        {{"-1"},
         nullptr,
         [](auto& o, auto& r) {
             // `ratioPrints` counts the -1 options read before parsing ended. In the rows below,
             // "-1 -q /1" gives 2, while "-1 -z -1" gives 1 because the second -1 lies behind the
             // bad option.
             EXPECT_TRUE(o.diagnostics);
             EXPECT_EQ(r.ratioPrints, 1);
         }},
        {{"-1", "-q", "/1"}, nullptr, [](auto&, auto& r) { EXPECT_EQ(r.ratioPrints, 2); }},
        {{"-1", "-z", "-1"}, "-z", [](auto&, auto& r) { EXPECT_EQ(r.ratioPrints, 1); }},
        {{"-2"},
         nullptr,
         [](auto& o, auto&) {
             // `port` counts from zero: 0x3E8 is the usual address of COM3, and the port is 2.
             EXPECT_TRUE(o.customPort.defined);
             EXPECT_EQ(o.customPort.ioBase, 0x3E8);
             EXPECT_EQ(o.customPort.irq, 5);
             EXPECT_EQ(o.customPort.port, 2);
         }},
        {{"-3"},
         nullptr,
         [](auto& o, auto&) {
             // The same count from zero: 0x2F8 is the usual address of COM2, and the port is 1.
             EXPECT_EQ(o.customPort.ioBase, 0x2F8);
             EXPECT_EQ(o.customPort.cardKind, 2);
             EXPECT_EQ(o.customPort.port, 1);
             EXPECT_TRUE(o.customPort.setCom3Base);
         }},
        // Display modes.
        {{"-vga"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 3); }},
        {{"-v"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 3); }},
        {{"-mono"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 0); }},
        {{"/CGA"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 1); }},
        {{"-ega"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 2); }},
        {{"-pmga"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 4); }},
        {{"-w"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.displayModeOption, 6); }},
        {{},
         nullptr,
         [](auto& o, auto&) {
             // The values that hold when nothing is given. -1 lies outside what the options set,
             // so "not given" stays distinct from 0, which is -mono here and -4 for `keepAlive`.
             EXPECT_EQ(o.displayModeOption, -1);
             EXPECT_EQ(o.autoLoginTicks, 9);
             EXPECT_EQ(o.underlineColour, 1);
             EXPECT_EQ(o.exitDelaySeconds, 5);
             EXPECT_EQ(o.keepAlive, -1);
         }},
        // -a#: a digit first, clamped to 1..540.
        {{"-a0"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.autoLoginTicks, 1); }},
        {{"-a9999"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.autoLoginTicks, 540); }},
        {{"-a99999999999999999999"},
         nullptr,
         [](auto& o, auto&) { EXPECT_EQ(o.autoLoginTicks, 540); }},
        {{"-a", "25"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.autoLoginTicks, 25); }},
        {{"-a12x"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.autoLoginTicks, 12); }},
        {{"-a"}, "-a", none},
        {{"-a", "-5"}, "-a", none},
        {{"-ax"}, "-ax", none},
        {{"-a", "x"}, "x", none},
        // -b#: a digit 0..7, anything else 1.
        {{"-b3"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.underlineColour, 3); }},
        {{"-b", "0"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.underlineColour, 0); }},
        {{"-b9"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.underlineColour, 1); }},
        {{"-bx"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.underlineColour, 1); }},
        {{"-b"}, "-b", none},
        {{"-b", "-4"}, "-b", none},
        // -x[#]: the value is optional, a following option still counts.
        {{"-x"},
         nullptr,
         [](auto& o, auto&) {
             // Without a value the delay keeps its default of 5. A detached value need not be a
             // number: "ab" below is taken and gives 0, and 99999999 is held at 32767.
             EXPECT_TRUE(o.exitAfterClose);
             EXPECT_EQ(o.exitDelaySeconds, 5);
         }},
        {{"-x", "-q"},
         nullptr,
         [](auto& o, auto&) {
             // "-q" is not swallowed as the delay, so it must still take effect as an option of
             // its own.
             EXPECT_TRUE(o.exitAfterClose);
             EXPECT_EQ(o.exitDelaySeconds, 5);
             EXPECT_TRUE(o.quiet);
         }},
        {{"-x7"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.exitDelaySeconds, 7); }},
        {{"-x", "12"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.exitDelaySeconds, 12); }},
        {{"-x", "ab"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.exitDelaySeconds, 0); }},
        {{"-x99999999"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.exitDelaySeconds, 32767); }},
        // -f#: a digit first, a port number.
        {{"-f2000"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.localPort, 2000); }},
        {{"-f", "513"}, nullptr, [](auto& o, auto&) { EXPECT_EQ(o.localPort, 513); }},
        {{"-fx"}, "-fx", none},
        {{"-f"}, "-f", none},
        {{"-f99999"}, "-f99999", none},
        // Texts.
        {{"-d/etc/tavik"},
         nullptr,
         [](auto&, auto& r) {
             // Paths are returned in the parse result, not in the options, with a flag beside the
             // text that records that one was given.
             EXPECT_EQ(r.directory, "/etc/tavik");
             EXPECT_TRUE(r.directoryGiven);
         }},
        {{"-d", "C:\\TERM"}, nullptr, [](auto&, auto& r) { EXPECT_EQ(r.directory, "C:\\TERM"); }},
        {{"-d"}, "-d", none},
        {{"-d", "-q"}, "-d", none},
        {{"-s", "my.def"},
         nullptr,
         [](auto&, auto& r) {
             EXPECT_EQ(r.configFile, "my.def");
             EXPECT_TRUE(r.configFileGiven);
         }},
        {{"-tmy.dir"}, nullptr, [](auto&, auto& r) { EXPECT_EQ(r.directoryFile, "my.dir"); }},
        {{"-s"}, "-s", none},
        {{"-t"}, "-t", none},
        {{"-h", "host.example"},
         nullptr,
         [](auto& o, auto&) {
             // A host name turns quiet on without -q, and so does a user name below. A host name
             // of 80 characters is refused whole instead of being cut.
             EXPECT_EQ(o.hostName, "host.example");
             EXPECT_TRUE(o.quiet);
         }},
        {{"-h"}, "-h", none},
        {{"-h" + std::string(80, 'h')},
         "-h"
         "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
         none},
        {{"-ujohnathan_smithers"},
         nullptr,
         [](auto& o, auto&) {
             // A long user name is cut, not refused: "johnathan_smithers" keeps its first 11
             // characters.
             EXPECT_EQ(o.userName, "johnathan_s");
             EXPECT_TRUE(o.quiet);
         }},
        {{"-u"}, "-u", none},
        // rlogin only with a host and a user.
        {{"-r"}, nullptr, [](auto& o, auto&) { EXPECT_FALSE(o.useRlogin); }},
        {{"-r", "-hhost"}, nullptr, [](auto& o, auto&) { EXPECT_FALSE(o.useRlogin); }},
        {{"-r", "-hhost", "-ubob"}, nullptr, [](auto& o, auto&) { EXPECT_TRUE(o.useRlogin); }},
        // Unknown letters, arguments that are no option; parsing stops at the first.
        {{"-z"}, "-z", none},
        {{"-0"}, "-0", none},
        {{"-6"}, "-6", none},
        {{"-9"}, "-9", none},
        {{"-g"}, "-g", none},
        {{"-"}, "-", none},
        {{""}, "", none},
        {{"tavik.def"}, "tavik.def", none},
        {{"-q", "-z", "-i"},
         "-z",
         [](auto& o, auto&) {
             // What stood before the bad argument has already been applied and is not undone; -i
             // behind it was never read.
             EXPECT_TRUE(o.quiet);
             EXPECT_FALSE(o.ignoreDesqview);
         }},
    };
    for (const auto& tc : cases) {
        // The brackets keep an empty argument visible in a failure message, as [].
        std::string name;
        for (const auto& a : tc.args) name += "[" + a + "]";
        SCOPED_TRACE(name);
        // Fresh options for each row, so no row sees what an earlier one set.
        StartOptions o;
        ParseResult r = parseCommandLine(tc.args, o);
        EXPECT_EQ(r.ok, tc.bad == nullptr);
        // The guard is needed because a row that parses has a null `bad`, which must not be
        // compared as a string.
        if (tc.bad) {
            EXPECT_EQ(r.badArgument, tc.bad);
        }
        tc.check(o, r);
    }
}

namespace {

using support::ProgramRun;

// No key script is passed, so this suits runs that end by themselves during the start.
ProgramRun runTavik(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return support::runProgram(args, env);
}

// Joins the program's own table, which ends with a null pointer, exactly as it stands. The tests
// therefore pin where the usage goes and not its wording.
std::string usageText() {
    std::string s;
    for (const char* const* l = kUsageLines; *l; ++l) s += *l;
    return s;
}

// Searched for line by line, because the program indents the box and the block as a whole would
// not match.
const char* const kDirectoryBox[] = {"╔═════════════════════════════════════════════════════╗",
                                     "║ ERROR: Unable to access the configuration directory ║",
                                     "║ specified or the option specified was not a valid   ║",
                                     "║ DOS directory.                                      ║",
                                     "╚═════════════════════════════════════════════════════╝"};

// Looks for the five lines of a box one at a time, with the three texts laid out as the program
// pads them.
void expectBox(const std::string& out, const char* first, const char* second, const char* third) {
    auto line = [](const char* text) {
        std::string s = std::string(" ") + text;
        // 53 is the inner width of the frame. "valid DOS filename." has 19 characters, 20 with the
        // leading space, and gets 33 blanks. resize counts bytes, so the texts must be plain
        // ASCII, and the frame signs, several bytes each in UTF-8, are added afterwards.
        s.resize(53, ' ');
        return "║" + s + "║";
    };
    EXPECT_NE(out.find("╔═════════════════════════════════════════════════════╗"),
              std::string::npos);
    EXPECT_NE(out.find(line(first)), std::string::npos) << out;
    EXPECT_NE(out.find(line(second)), std::string::npos);
    EXPECT_NE(out.find(line(third)), std::string::npos);
    EXPECT_NE(out.find("╚═════════════════════════════════════════════════════╝"),
              std::string::npos);
}

}  // namespace

TEST(ProgramStart, BadOptionPrintsTheLineAndTheUsageOnStandardErrorAndExits255) {
    ProgramRun r = runTavik({"-z"});
    EXPECT_EQ(r.exitCode, 255);
    // Compared whole, so nothing else may appear on standard error.
    EXPECT_EQ(r.err, "\nUnknown command line option \"-z\"\n\n" + usageText());
    EXPECT_EQ(r.out, "");

    // -1 prints its figure as soon as it is read, ahead of a later bad option.
    r = runTavik({"-1", "-z"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.out, "0.454545\n");
    EXPECT_EQ(r.err, "\nUnknown command line option \"-z\"\n\n" + usageText());

    r = runTavik({"-q", "-d"});
    EXPECT_EQ(r.exitCode, 255);
    // rfind with position 0 can match at the start alone, which makes this a "begins with" test;
    // the usage behind it is not compared here.
    EXPECT_EQ(r.err.rfind("\nUnknown command line option \"-d\"\n\n", 0), 0u) << r.err;
    // "--help" is no option of the terminal's own: only on its own is it understood.
    r = runTavik({"--bogus"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.err.rfind("\nUnknown command line option \"--bogus\"\n\n", 0), 0u) << r.err;
}

TEST(ProgramStart, HelpAndVersionAnswerOnStandardOutputAndExit0) {
    // In the second set --help stands between a valid option and a bad one. Help must win: exit
    // code 0 and no complaint about -z.
    for (const auto& args : {std::vector<std::string>{"--help"},
                             std::vector<std::string>{"-q", "--help", "-z"}}) {
        ProgramRun r = runTavik(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, usageText());
        EXPECT_EQ(r.err, "");
    }
    ProgramRun r = runTavik({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // Checks the fixed start alone, so a new version number does not break the test.
    EXPECT_EQ(r.out.rfind("TAVIK-G ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.err, "");
}

TEST(ProgramStart, FailedChecksPrintTheirBoxAndExit255) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char tmpl[] = "/tmp/tavik-start-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;

    ProgramRun r = runTavik({"-d", "/nonexistent"});
    EXPECT_EQ(r.exitCode, 255);
    // The whole output is this one line: the start ends at the first check that fails.
    EXPECT_EQ(r.out, "checking /nonexistent\n");
    for (const char* l : kDirectoryBox) EXPECT_NE(r.err.find(l), std::string::npos) << l;
    // The box sits at console rows 5..9 from column 12: without a terminal, new lines and
    // eleven spaces put it there.
    EXPECT_NE(r.err.find("\n\n\n           ╔"), std::string::npos);

    r = runTavik({}, {"TAVIKDIR=/nonexistent/"});
    EXPECT_EQ(r.exitCode, 255);
    // The slash at the end of the variable's value is dropped before the path is reported.
    EXPECT_EQ(r.out.rfind("checking /nonexistent\n", 0), 0u) << r.out;

    // A drive name is checked as its root.
    r = runTavik({}, {"TAVIKDIR=C:"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.out.rfind("checking C:\n", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("DOS directory."), std::string::npos);

    // The directory exists here, so its check passes and the file check is the one that fails. The
    // file name is joined to the directory with a slash.
    r = runTavik({"-d", dir, "-s", "missing.def"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.out.find("checking " + dir + "/missing.def\n"), std::string::npos) << r.out;
    expectBox(r.err, "ERROR: Unable to access the configuration setup",
              "file specified or the option specified was not a", "valid DOS filename.");

    // A directory where the file should be; a bare root.
    r = runTavik({"-d", dir, "-t", dir});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.out.find("checking " + dir + "\n"), std::string::npos);
    // The path exists and can be reached, so it is refused for being a directory. The box must
    // speak of the telephone directory, which ties the failure to -t and not to -d.
    expectBox(r.err, "ERROR: Unable to access the telephone directory",
              "file specified or the option specified was not a", "valid DOS filename.");
    r = runTavik({"-s", "/"});
    EXPECT_EQ(r.exitCode, 255);
    // A bare root keeps its slash; dropping it would leave an empty path.
    EXPECT_NE(r.out.find("checking /\n"), std::string::npos);

    // A file named as the directory.
    std::string file = dir + "/plain";
    // Opening and closing leaves an empty file, which is enough, as the check turns on its kind
    // and not its content.
    FILE* f = fopen(file.c_str(), "w");
    fclose(f);
    r = runTavik({"-d" + file});
    EXPECT_EQ(r.exitCode, 255);
    // A path that exists but is no directory gets the same box as one that is missing.
    EXPECT_NE(r.err.find("DOS directory."), std::string::npos);

    // The checks after mkdtemp are EXPECTs, which let the test run on after a failure, so this
    // removal is still reached.
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}
