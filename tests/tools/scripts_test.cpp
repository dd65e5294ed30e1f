// The project's scripts, with cmake replaced by a stand-in that records how it was called.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(RunScript, BuildsOnlyTheProgramItRuns) {
    char tmpl[] = "/tmp/tavik-runsh-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string log = dir + "/cmake.log";
    {
        std::ofstream fake(dir + "/cmake");
        fake << "#!/bin/sh\necho \"$*\" >> '" << log << "'\n";
    }
    chmod((dir + "/cmake").c_str(), 0755);
    // --version ends the program at once; what matters is how it was built.
    const std::string cmd = "PATH='" + dir +
                            "':$PATH TAVIK_DISPLAY=none " TAVIK_SOURCE_DIR
                            "/scripts/run.sh --version >/dev/null 2>&1";
    (void)std::system(cmd.c_str());
    std::ifstream in(log);
    std::string line, build;
    while (std::getline(in, line))
        if (line.rfind("--build ", 0) == 0) build = line;
    EXPECT_NE(build, "") << "cmake --build was not called";
    EXPECT_NE(build.find("--target tavik"), std::string::npos) << build;
    (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
