// Start-up: the command line into StartOptions, the configuration directory and file
// checks with their console boxes, and the start-up order up to the main loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavik {

struct Tavik;
struct StartOptions;

// The result of reading the command line: ok, or the argument that stopped it.
struct ParseResult {
    bool ok = true;
    std::string badArgument;    // printed in the unknown-option line
    std::string directory;      // -d value when given
    std::string configFile;     // -s value when given
    std::string directoryFile;  // -t value when given
    bool directoryGiven = false;
    bool configFileGiven = false;
    bool directoryFileGiven = false;
    int ratioPrints = 0;  // each -1 prints 5/11 at once: how many were met
};

// Reads the arguments (argv[0] excluded) into `o`, stopping at the first error.
ParseResult parseCommandLine(const std::vector<std::string>& args, StartOptions& o);

// The usage text, one line each, as printed after a bad option.
extern const char* const kUsageLines[];

// What startup returns after --help or --version: the answer is printed and the program
// ends with exit code 0.
constexpr int kStartupAnswered = -1;

// Runs start-up (everything before the main loop). Returns 0 to go on into the main
// loop, 255 when the program must end at once with that exit code, or kStartupAnswered. `beforeDisplay`
// runs once the checks have passed, just before the display is set up (the program entry
// attaches its presenter there, so that console messages before it stay readable).
int startup(Tavik& t, int argc, char** argv, const std::function<void()>& beforeDisplay = {});

// The whole run: start-up, the main loop and shutdown. Returns the exit code.
int runTavik(Tavik& t, int argc, char** argv, const std::function<void()>& beforeDisplay = {});

// The Ctrl-C handler of the session: sends byte 3 to the host, discards waiting keys.
void installCtrlCHandler(Tavik& t);

}  // namespace tavik
