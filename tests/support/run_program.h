// Runs the real program: a clean environment plus the given variables, the given text on
// standard input, standard output and standard error kept apart, and a time limit after
// which it is killed (exit code 124, as timeout(1) gives).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"

namespace support {

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline ProgramRun runProgram(const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {},
                             const std::string& input = "", int limit_s = 60) {
    char tmpl[] = "/tmp/tavik-run-XXXXXX";
    ProgramRun r;
    if (!mkdtemp(tmpl)) return r;
    const std::string dir = tmpl;
    {
        FILE* f = std::fopen((dir + "/in").c_str(), "wb");
        if (f) {
            std::fwrite(input.data(), 1, input.size(), f);
            std::fclose(f);
        }
    }
    std::string cmd = "env -i PATH=/usr/bin:/bin TAVIK_DISPLAY=none TAVIK_CLOCK=virtual";
    for (const auto& e : env) cmd += " " + shellQuoted(e);
    cmd += " timeout -k 5 " + std::to_string(limit_s) + " " TAVIK_BINARY_DIR "/src/tavik";
    for (const auto& a : args) cmd += " " + shellQuoted(a);
    cmd += " <" + dir + "/in >" + dir + "/out 2>" + dir + "/err";
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir + "/out");
    r.err = readFile(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    return r;
}

}  // namespace support
