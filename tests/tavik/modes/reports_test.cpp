// Host reports: each request as the host sends it, the exact bytes sent back.
#include <gtest/gtest.h>

#include "e2e/terminal.h"
#include "tavik/emulation/reports.h"

namespace {

using e2e::Terminal;

struct ReportCase {
    const char* setup;    // bytes fed first (their replies discarded)
    const char* request;
    const char* reply;    // "" : no answer at all
};

TEST(Reports, TableOfRequests) {
    // Cursor replies count from 0 while the H sequence counts from 1, so 5;10 comes back as 4;9.
    // Size replies are plain counts, so 24;80 there means 24 rows and 80 columns.
    const ReportCase cases[] = {
        {"", "\033[c", "\033[?8;4;8c"},
        {"", "\033[0c", "\033[?8;4;8c"},
        {"", "\033[;c", ""},  // c has no entry after a ";": the sequence is dropped
        {"", "\033[1c", ""},
        {"", "\033[0;0c", ""},  // two parameters: ignored
        {"", "\033[>c", "\033[>103;9109491;0;1c"},
        {"", "\033[>0c", "\033[>103;9109491;0;1c"},
        {"", "\033[>2c", ""},
        {"", "\033[5n", "\033[0n"},
        {"", "\033[6n", "\033[0;0R"},
        {"\033[5;10H", "\033[6n", "\033[4;9R"},
        {"\033[24;80H", "\033[6n", "\033[23;79R"},
        {"\033[1;1x", "\033[6n", "\033[24;0R"},  // on the status row
        {"", "\033[10n", "\033[24;80R"},
        {"", "\033[?6n", "\033[24;80R"},
        {"\033[?3h", "\033[?6n", "\033[24;132R"},
        {"\033[?3h", "\033[10n", "\033[24;132R"},
        {"", "\033[7n", ""},
        {"", "\033[?5n", ""},
        {"", "\033[?15n", "\033[?11n"},  // LPT1 not connected
        {"", "\033[F", "\033[0F"},
        {"\033[2;2v", "\033[F", "\033[1F"},
        {"", "\033[s", "\033[00000010118010401010000010100000000001000700"},
        {"", "\033[5;6n", ""},
    };
    for (const ReportCase& c : cases) {
        // A fresh terminal for each row keeps a mode or cursor position set by one case from
        // changing the reply of the next.
        Terminal term;
        term.feed(c.setup);
        term.takeSent();
        term.feed(c.request);
        // The + 1 steps over the leading ESC byte, so a failure message prints readable text.
        EXPECT_EQ(term.takeSent(), c.reply) << "request " << c.request + 1 << " after " << c.setup;
        // Checked for ignored and dropped requests too, since a leftover state or parameter would
        // spoil the next sequence.
        EXPECT_EQ(term.t.parser.parserState, 0);
        EXPECT_EQ(term.t.parser.paramTop, -1) << "parameters cleared";
    }
}

TEST(Reports, SizeReportGivesTwentyFourRowsInLine25Mode) {
    Terminal term;
    term.t.config.labelStatusLine = 3;
    tavik::applyModelGeometry(term.t);
    // Without this check the test could pass on a 24-row screen and prove nothing about the 25-row
    // mode.
    ASSERT_EQ(term.t.screen.hostRows, 25);
    term.feed("\033[?6n");
    EXPECT_EQ(term.takeSent(), "\033[24;80R");
}

TEST(Reports, PrinterReadyWhenLpt1Answers) {
    Terminal term;
    term.machine.printers.map(0, term.dir + "/lpt1.out");
    term.t.config.printerDestination = 2;  // the report asks LPT1 whatever the destination
    term.feed("\033[?15n");
    EXPECT_EQ(term.takeSent(), "\033[?10n");
}

TEST(Reports, EachReplyIsOneNetworkWrite) {
    Terminal term;
    term.feed("\033[s");
    EXPECT_EQ(term.sends, 1);
    term.takeSent();
    term.feed("\033[c\033[6n");
    EXPECT_EQ(term.sends, 2);
}

TEST(Reports, OptionsReportFieldOrder) {
    // Every field a different value, so a field in the wrong place shows.
    tavik::ConfigRecord c;
    // The single digits run through 1 to 9 again and again, so neighbouring fields differ and a
    // swap of two of them shows.
    c.reservedOption1 = 1;
    c.speed = 2;
    c.sendParity = 3;
    c.checkParity = 4;
    c.localEcho = 5;
    c.monitorMode = 6;
    c.autowrap = 7;
    c.newlineOnLf = 8;
    c.returnKey = 9;
    c.reservedOption2 = 0;
    c.columns = 132;
    c.scrolling = 1;
    c.reverseVideo = 2;
    c.volume = 3;
    c.keyClick = 4;
    c.cursorType = 5;
    c.cursorBlink = 6;
    c.labels = 7;
    c.encoding = 8;
    c.generateFlow = 9;
    c.receiveFlow = 1;
    c.passFlow = 2;
    c.swapDelete = 3;
    c.flowControl = 4;
    c.foreground = 5;
    c.background = 6;
    c.alternateKeypad = 7;
    char out[128];
    tavik::formatOptionsReport(c, out, sizeof out);
    // The zero runs are fixed filler between the fields: 8912 is encoding, generateFlow,
    // receiveFlow and passFlow, then come swapDelete, flowControl, and last the two colours and
    // the keypad.
    EXPECT_STREQ(out,
                 "\033["
                 "123456789" "0" "132" "1234567"
                 "0000" "8912" "00000000" "3" "0" "4" "000" "567");
}

TEST(Reports, OptionsReportFollowsTheLiveSettings) {
    Terminal term;
    term.feed("\033[?3h\033[?5h\033[?16h\033[1;3|\033[s");
    const std::string r = term.takeSent();
    // The width is written without padding, so the report has 44 characters at 80 columns and 45
    // at 132. The offsets below hold for 132 columns only.
    ASSERT_EQ(r.size(), 2u + 45u);
    EXPECT_EQ(r.substr(2, 3), "030") << "speed 3 (9600)";
    EXPECT_EQ(r.substr(12, 3), "132");
    // Offset 16 is 2 for the prefix, 10 one-digit fields, 3 for the width and 1 for scrolling.
    EXPECT_EQ(r.substr(16, 1), "1") << "reverse video";
    EXPECT_EQ(r.substr(18, 1), "1") << "key click";
}

}  // namespace
