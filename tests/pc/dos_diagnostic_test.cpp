// Diagnostics of the running program keep off the screen a presenter draws on standard
// output: they go to standard error when that is elsewhere, and nowhere when it is the same.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "pc/dos.h"

namespace {

// Standard output and standard error sent to pipes (or both to one) for the test's span.
struct Redirect {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int savedOut = ::dup(STDOUT_FILENO);
    int savedErr = ::dup(STDERR_FILENO);

    explicit Redirect(bool same) {
        EXPECT_EQ(::pipe(out), 0);
        ::fcntl(out[0], F_SETFL, O_NONBLOCK);
        ::dup2(out[1], STDOUT_FILENO);
        if (same) {
            ::dup2(out[1], STDERR_FILENO);
        } else {
            EXPECT_EQ(::pipe(err), 0);
            ::fcntl(err[0], F_SETFL, O_NONBLOCK);
            ::dup2(err[1], STDERR_FILENO);
        }
    }
    ~Redirect() {
        ::dup2(savedOut, STDOUT_FILENO);
        ::dup2(savedErr, STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1], savedOut, savedErr})
            if (fd >= 0) ::close(fd);
    }
    static std::string drain(int fd) {
        std::string s;
        char buf[256];
        ssize_t n;
        while (fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
        return s;
    }
};

TEST(DosDiagnostic, GoesToStandardOutputUnlessAPresenterHoldsIt) {
    struct Case {
        bool held;
        bool sameFile;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {false, false, "unknown command 249\n", ""},
        {true, false, "", "unknown command 249\n"},
        {true, true, "", ""},  // standard error is the presenter's terminal too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << c.sameFile);
        std::string out, err;
        {
            Redirect r(c.sameFile);
            pc::Dos dos;
            dos.consoleHeld = c.held;
            dos.diagnostic("unknown command 249\n");
            out = Redirect::drain(r.out[0]);
            err = Redirect::drain(r.err[0]);
        }
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

}  // namespace
