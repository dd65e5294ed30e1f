// The Alt-F dialogue on a virtual PC with scripted keys: each window read back cell for
// cell from the display while it waits for its key, the path prompt's editing, the checks
// against the disk, and the port switched around the dialogue.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pc/machine.h"
#include "support/files.h"
#include "tavik/keys/serial_host.h"
#include "tavik/setup/setup_fixture.h"
#include "tavik/transfer/transfer.h"

using namespace tavik;
using namespace tavik::test;
namespace fs = std::filesystem;

namespace {

// F1 stands for an extended key that neither menu assigns. The direction menu answers it with the
// low tone, the protocol menu with the high one.
const pc::KeyPair kAltF = ext(0x21), kF10 = ext(kScanF10), kF1 = fkey(1);

// The character comes in as an int so that codes above 0x7F, such as 0xCD of the double box line,
// can be written plainly; the cast turns them into the char the display helpers return.
std::string rep(int n, int ch) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }

// What the path field shows of a path: all of it when it leaves room to type, else its end.
std::string shownEnd(const std::string& path) { return path.size() > 19 ? path.substr(path.size() - 19) : path; }

// The host answers each byte it receives with 0xC1: read back through a 7-bit line it is
// 0x41. Returns the answer, or -1.
constexpr const char* kEchoHost = "while head -c1 >/dev/null; do printf '\\301'; done";
// Sends one byte, waits for the answer and takes one byte from the receive queue. 0xC1 is 1100
// 0001 in binary, so losing the top bit leaves 0x41. A byte still queued from earlier would be
// taken for the answer, so the line must be quiet before the call. The byte is returned as 0 to
// 255, which keeps -1 distinct as the sign of a timeout.
int probeLine(Tavik& t) {
    const uint8_t x = 'x';
    t.link.serial.port_send(0, &x, 1);
    t.link.serial.port_flush_tx(0);
    if (!eventually([&] { return port_rx_count(t, 0) > 0; })) return -1;
    uint8_t b = 0;
    int n = 1;
    t.link.serial.port_read(0, &b, n);
    return b;
}

// A scratch directory with a file and a subdirectory.
struct Scratch {
    fs::path dir;
    Scratch() {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/tavik-dialog-XXXXXX";
        dir = mkdtemp(tmpl);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a test looks at it. Its content lets the overwrite test see that the file was
        // left alone.
        std::ofstream(dir / "report.txt") << "old";
        fs::create_directory(dir / "sub");
    }
    ~Scratch() { fs::remove_all(dir); }
    // With no name the result ends in a separator, because appending an empty path adds one;
    // str("sub") has none at its end.
    std::string str(const std::string& name = "") const { return (dir / name).string(); }
};

// Port 0 is a serial port, on which the protocols can be chosen. The TCP/IP test sets commPort to
// 4 after construction.
struct Dialog : SetupFixture {
    Dialog() : SetupFixture(kEsc) { t.config.commPort = 0; }
    int tonesOf(int hz) const { return tones(hz); }
    // The field's 39 cells on row 4.
    std::string field() const { return screenText(4, 21, 39); }
    // The text of the field up to its fill characters.
    std::string fieldText() const {
        // When the field holds no fill character, find gives npos and substr returns the full 39
        // cells, so a completely filled field is still read correctly.
        std::string f = field();
        return f.substr(0, f.find(static_cast<char>(0xF9)));
    }
};

}  // namespace

// Each case opens the menu afresh. The refused keys come first, the check is queued behind them,
// and the deciding key comes last, so the window is read after the refusals and before it closes.
TEST(DirectionMenu, WindowCellForCellAndItsKeys) {
    struct Case {
        pc::KeyPair key;
        char want;
    };
    // Both cases of a letter give the capital. Esc and a second Alt-F both give 0, the answer for
    // no direction.
    for (const Case& c : {Case{chr('u'), 'U'}, Case{chr('U'), 'U'}, Case{chr('d'), 'D'}, Case{chr('D'), 'D'},
                          Case{kEsc, 0}, Case{kAltF, 0}}) {
        Dialog d;
        d.feed.key(chr('q'));  // an unknown key: the tone, nothing else
        d.feed.key(kF1);
        d.feed.then([&] {
            // The backdrop reaches one row above and below the box and two columns past either
            // side: the box covers columns 31 to 48, so the backdrop covers 29 to 50, which is 22
            // cells.
            EXPECT_EQ(d.screenText(2, 29, 22), std::string(22, ' '));
            EXPECT_EQ(d.attrs(2, 29, 22), std::string(22, '\x30'));
            EXPECT_EQ(d.attrs(8, 29, 22), std::string(22, '\x30'));
            EXPECT_EQ(d.screenText(3, 31, 18), "\xC9" + rep(16, 0xCD) + "\xBB");
            EXPECT_EQ(d.screenText(7, 31, 18), "\xC8" + rep(16, 0xCD) + "\xBC");
            EXPECT_EQ(d.screenText(4, 31, 18), "\xBA U)pload        \xBA");
            EXPECT_EQ(d.screenText(5, 33, 9), "D)ownload");
            EXPECT_EQ(d.screenText(6, 33, 11), "ESC - Abort");
            EXPECT_EQ(d.screenAttr(4, 31), 0x1F);
            // The letter to press is light cyan on blue (0x1B) and the text after it white on blue
            // (0x1F).
            EXPECT_EQ(d.screenAttr(4, 33), 0x1B);
            EXPECT_EQ(d.screenAttr(4, 34), 0x1F);
            EXPECT_EQ(d.screenAttr(5, 33), 0x1B);
            // ESC is highlighted as a whole word; the fourth cell, the blank after it, is back to
            // white.
            EXPECT_EQ(d.attrs(6, 33, 4), "\x1B\x1B\x1B\x1F");
        });
        d.feed.key(c.key);
        EXPECT_EQ(chooseDirection(d.t), c.want);
        EXPECT_TRUE(d.feed.done());
        EXPECT_EQ(d.tonesOf(440), 2) << "q and F1 are refused with the low tone";
        // The corner cell is enough here, since it held 0xC9 while the window was up.
        EXPECT_NE(d.screenChar(3, 31), 0xC9) << "the window is gone";
    }
}

TEST(ProtocolMenu, OnASerialPortEachLetterChoosesItsProtocol) {
    // The first character of a pair is the key typed, the second the letter chooseProtocol must
    // return, so a small letter has to come back as its capital.
    for (const char* letters : {"xX", "oO", "yY", "gG", "bB", "kK", "zZ"}) {
        Dialog d;
        d.feed.key(chr('a'));  // ASCII: nothing, not even a tone
        d.feed.key(chr('q'));
        d.feed.key(kF1);
        d.feed.then([&] {
            // The box takes columns 30 to 50 and rows 3 to 13, so its backdrop runs from column 28
            // to 52 and from row 2 to 14.
            EXPECT_EQ(d.screenText(2, 28, 25), std::string(25, ' '));
            EXPECT_EQ(d.attrs(14, 28, 25), std::string(25, '\x30'));
            // The direction passed in appears in the top border: two border cells, six letters,
            // twelve more border cells and the corner make up the 21.
            EXPECT_EQ(d.screenText(3, 30, 21), "\xC9\xCD" "Upload" + rep(12, 0xCD) + "\xBB");
            EXPECT_EQ(d.screenText(13, 30, 21), "\xC8" + rep(19, 0xCD) + "\xBC");
            const char* lines[] = {"X) Xmodem",       "O) Xmodem-1K", "Y) Ymodem/batch", "G) Ymodem-g",
                                   "B) Ymodem-g/batch", "K) Kermit",  "Z) Zmodem",       "A) ASCII (N/A)",
                                   "ESC - Abort"};
            for (int i = 0; i < 9; ++i) {
                const std::string want = lines[i];
                EXPECT_EQ(d.screenText(4 + i, 32, static_cast<int>(want.size())), want);
                // Index 7 is the ASCII line, which can't be chosen, so its letter has the plain
                // text colour and no highlight.
                EXPECT_EQ(d.screenAttr(4 + i, 32), i < 7 || i == 8 ? 0x1B : 0x1F) << want;
                // Column 34 is the blank after a letter and its bracket. On the last line that
                // column is still the C of ESC, so the cell after the dash's left-hand blank,
                // column 36, is read there.
                EXPECT_EQ(d.screenAttr(4 + i, i == 8 ? 36 : 34), 0x1F) << want;
            }
        });
        d.feed.key(chr(letters[0]));
        EXPECT_EQ(chooseProtocol(d.t, 'U'), letters[1]);
        // One low tone for q. It also proves that the letter A stayed silent, as a tone for it
        // would make two.
        EXPECT_EQ(d.tonesOf(440), 1);
        EXPECT_EQ(d.tonesOf(880), 1) << "an extended key: the high tone";
    }
}

// With the port on TCP/IP the seven protocols are drawn in grey and their letters refused, so Esc
// is the way out and the answer is 0.
TEST(ProtocolMenu, OnTcpIpIsGreyAndNothingCanBeChosen) {
    Dialog d;
    d.t.config.commPort = 4;
    for (char c : std::string("XOYGBKZxoygbkz")) d.feed.key(chr(c));
    d.feed.key(chr('A'));
    d.feed.then([&] {
        // The literal is split because D is a hexadecimal digit: written in one piece, the escape
        // would run on into the word.
        EXPECT_EQ(d.screenText(3, 30, 10), "\xC9\xCD" "Download");
        // Rows 4 to 10 hold the seven protocols. Column 32 is the letter and column 35 the name,
        // and both must be grey, so the highlight has to be gone too.
        for (int row = 4; row <= 10; ++row) {
            EXPECT_EQ(d.screenAttr(row, 32), 0x17) << row;
            EXPECT_EQ(d.screenAttr(row, 35), 0x17) << row;
        }
        // The ASCII line keeps its usual white and the ESC line its highlight, so the grey is
        // confined to the protocols.
        EXPECT_EQ(d.screenAttr(11, 32), 0x1F);
        EXPECT_EQ(d.screenAttr(12, 32), 0x1B);
    });
    d.feed.key(kEsc);
    EXPECT_EQ(chooseProtocol(d.t, 'D'), 0);
    EXPECT_TRUE(d.feed.done());
    // Seven capitals and seven small letters make 14; the A typed after them adds none.
    EXPECT_EQ(d.tonesOf(440), 14) << "every protocol letter is an unknown key";
    EXPECT_EQ(d.tonesOf(880), 0);
}

TEST(PathPrompt, WindowLegendAndFieldCellForCell) {
    struct Case {
        char direction;
        TransferKind kind;
        const char* title;
        const char* prompt;
    };
    for (const Case& c : {Case{'U', TransferKind::FileName, " UPLOAD - ", "Enter the filename to transfer. "},
                          Case{'D', TransferKind::Directory, " DOWNLOAD - ", "Enter full path for directory. "},
                          Case{'U', TransferKind::FilePattern, " UPLOAD - ", "Enter filename(s) (ie: *.txt) "}}) {
        Dialog d;
        // The prompt opens with this path and the cursor behind it, so the x typed next gives
        // /tmp/x.
        d.t.transfer.transferPath = "/tmp/";
        d.feed.key(chr('x'));
        d.feed.then([&] {
            EXPECT_EQ(d.screenText(2, 15, 51), std::string(51, ' '));
            EXPECT_EQ(d.attrs(2, 15, 51), std::string(51, '\x30'));
            EXPECT_EQ(d.attrs(5, 15, 2), "\x30\x30");
            // The bottom row of the backdrop carries the legend, so it is compared as text and not
            // as blanks.
            EXPECT_EQ(d.screenText(6, 15, 51), " ESC - Clear Path                      F10 - Abort ");
            EXPECT_EQ(d.attrs(6, 15, 51), std::string(51, '\x30'));
            const std::string top = d.screenText(3, 17, 47);
            EXPECT_EQ(top.substr(0, 2), "\xC9\xCD");
            // The title starts at column 19 and has twelve cells up to the prompt at column 31.
            // The download title fills them; the upload title has ten characters, so the
            // comparison is cut to its length.
            EXPECT_EQ(top.substr(2, 10 + 2).substr(0, std::string(c.title).size()), c.title);
            EXPECT_EQ(d.screenText(3, 31, static_cast<int>(std::string(c.prompt).size())), c.prompt);
            EXPECT_EQ(top.back(), '\xBB');
            EXPECT_EQ(d.screenText(4, 17, 4), "\xBA ->");
            EXPECT_EQ(d.screenText(4, 60, 4), "<- \xBA");
            EXPECT_EQ(d.fieldText(), "/tmp/x");
            // Six characters of path leave 33 of the 39 cells to the fill character.
            EXPECT_EQ(d.field().substr(6), rep(33, 0xF9));
            // Column 22 lies in the typed text and column 40 in the fill: both have the field's
            // white on black.
            EXPECT_EQ(d.screenAttr(4, 22), 0x0F);
            EXPECT_EQ(d.screenAttr(4, 40), 0x0F);
            EXPECT_NE(d.screenText(24, 0, 80).find("Press enter when completed."), std::string::npos);
        });
        d.feed.key(kF10);
        // F10 makes the call return false, yet what was typed up to then stays in transferPath.
        EXPECT_FALSE(askTransferPath(d.t, c.direction, c.kind));
        EXPECT_EQ(d.t.transfer.transferPath, "/tmp/x") << "the answer is kept for the next prompt";
        EXPECT_EQ(d.screenText(24, 26, 29), std::string(29, ' ')) << "the help line is blanked";
    }
}

// A separator at the very end doesn't count as the place to cut, or the second Esc would change
// nothing: /home/u/ becomes /home/, then /, then empty.
TEST(PathPrompt, EscTrimsAtTheLastSeparator) {
    Dialog d;
    d.t.transfer.transferPath = "/home/u/report.txt";
    for (const char* want : {"/home/u/", "/home/", "/", ""}) {
        d.feed.key(kEsc);
        // The expected text is captured by value because the check runs later, inside
        // askTransferPath, when the loop variable is gone.
        d.feed.then([&d, want] { EXPECT_EQ(d.fieldText(), want); });
    }
    d.feed.key(kEsc);  // an empty field stays empty
    d.feed.then([&] { EXPECT_EQ(d.fieldText(), ""); });
    d.feed.key(kEnter);  // an accepted empty field abandons
    EXPECT_FALSE(askTransferPath(d.t, 'D', TransferKind::Directory));
    EXPECT_TRUE(d.feed.done());
    EXPECT_EQ(d.t.transfer.transferPath, "");

    // The same rule on paths typed with the DOS separator.
    EXPECT_EQ(trimPathAtLastSeparator("a\\b\\c.txt"), "a/b/");
    // Without a separator there is nothing to keep, so the result is empty.
    EXPECT_EQ(trimPathAtLastSeparator("name"), "");
}

// Tab stores the text and opens the field again with it, so the b is added to /tmp/a. The call
// returns only at the line feed.
TEST(PathPrompt, AnAnswerEndsItTabEditsAgain) {
    Dialog d;
    d.t.transfer.transferPath = "/tmp/";
    d.feed.type("a");
    d.feed.key(kTab);
    d.feed.then([&] { EXPECT_EQ(d.fieldText(), "/tmp/a"); });
    d.feed.type("b");
    d.feed.key({10, 0x1C});  // line feed accepts as Enter does
    EXPECT_TRUE(askTransferPath(d.t, 'U', TransferKind::FileName));
    EXPECT_EQ(d.t.transfer.transferPath, "/tmp/ab");
}

// No path is set beforehand, so the prompt fills in the working directory with a separator behind
// it, and keeps it even when left with F10.
TEST(PathPrompt, StartsWithTheCurrentDirectory) {
    Dialog d;
    const std::string cwd = fs::current_path().string();
    d.feed.then([&] { EXPECT_EQ(d.fieldText(), shownEnd(cwd + "/")); });
    d.feed.key(kF10);
    EXPECT_FALSE(askTransferPath(d.t, 'D', TransferKind::Directory));
    EXPECT_EQ(d.t.transfer.transferPath, cwd + "/");
}

TEST(PathPrompt, ALongPathShowsAndEditsItsEnd) {
    Dialog d;
    // The path has 77 characters, almost twice the field's 39 cells, so its beginning can't be on
    // display.
    const std::string deep = "/srv/" + std::string(40, 'd') + "/" + std::string(30, 'e') + "/";
    d.t.transfer.transferPath = deep;
    d.feed.then([&] {
        const std::string shown = d.fieldText();
        // An empty field would pass both checks below, as an empty string is short and also an end
        // of the path.
        ASSERT_FALSE(shown.empty());
        EXPECT_LT(shown.size(), 39u) << "room is left to type";
        EXPECT_EQ(deep.substr(deep.size() - shown.size()), shown) << "the end of the path";
    });
    d.feed.type("file-name-of-");
    // The 13 characters typed plus the 19 shown still fit. After Tab the field starts over with
    // the last 19 characters of the longer path, here eeeee/file-name-of-.
    d.feed.key(kTab);  // the field moves on to the new end
    d.feed.then([&] { EXPECT_EQ(d.fieldText(), shownEnd(deep + "file-name-of-")); });
    d.feed.type("some-length.txt2");
    d.feed.key(kEnter);
    EXPECT_TRUE(askTransferPath(d.t, 'D', TransferKind::FileName));
    // The part scrolled out of view must come back in the answer: 77, 13 and 16 characters joined
    // without a gap.
    EXPECT_EQ(d.t.transfer.transferPath, deep + "file-name-of-some-length.txt2");
}

TEST(PathChecks, DirectoriesFilesPatternsAndTheHomeDirectory) {
    Scratch s;
    const char* home = getenv("HOME");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid afterwards.
    const std::string savedHome = home ? home : "";
    setenv("HOME", s.dir.c_str(), 1);
    struct Case {
        std::string path;
        bool directory, file, matches;
    };
    // Home is the scratch directory here, so ~ has to behave like its path. In the pattern
    // r?port.t[xy]t the question mark stands for the e and the brackets for the x of report.txt.
    for (const Case& c : {Case{"/", true, false, false}, Case{s.str(), true, false, true},
                          Case{s.str("sub/"), true, false, true}, Case{s.str("report.txt"), false, true, true},
                          Case{s.str("*.txt"), false, false, true}, Case{s.str("r?port.t[xy]t"), false, false, true},
                          Case{s.str("*.xyz"), false, false, false}, Case{s.str("missing"), false, false, false},
                          Case{"~", true, false, true}, Case{"~/report.txt", false, true, true},
                          Case{"~/sub", true, false, true}, Case{"", false, false, false}}) {
        EXPECT_EQ(isDirectoryPath(c.path), c.directory) << c.path;
        EXPECT_EQ(isExistingFile(c.path), c.file) << c.path;
        // A directory's third column is not compared, so its value there has no effect.
        if (!c.directory) {
            EXPECT_EQ(anyFileMatches(c.path), c.matches) << c.path;
        }
    }
    // No file named a exists in the scratch directory: the expansion works on the text alone.
    EXPECT_EQ(expandTransferPath("~/a"), s.str("a"));
    EXPECT_EQ(expandTransferPath("~user/a"), "~user/a") << "only the user's own home";
    // The environment belongs to the whole process, so the changed HOME would otherwise reach the
    // tests that run after this one.
    setenv("HOME", savedHome.c_str(), 1);
}

// The whole dialogue with the windows of its checks: each is left with F10 at the prompt
// that follows it.
TEST(TransferDialog, TheChecksWindowsAndTheirWayBackToThePrompt) {
    Scratch s;
    struct Case {
        const char* name;
        std::string keys;  // after Alt-F: direction and protocol
        std::string path;
        int row;
        std::string want;
        uint8_t attr;
    };
    // The protocol and direction decide the wording: a Ymodem upload takes several files, an
    // Xmodem upload one, and a Zmodem download wants a directory.
    const Case cases[] = {
        {"file(s) message", "uy", s.str("*.xyz"), 7, "  Unable to find file(s). Please try again.......  ", 0x40},
        {"file message", "ux", s.str("missing.txt"), 7, "  Unable to find file. Please try again.......  ", 0x40},
        {"directory message", "dz", s.str("nowhere"), 7, " Unable to find directory. Please try again...... ",
         0x40},
    };
    for (const Case& c : cases) {
        Dialog d;
        // The path is in place before the dialogue starts, so Enter alone accepts it and sets off
        // the check.
        d.t.transfer.transferPath = c.path;
        for (char k : c.keys) d.feed.key(chr(k));
        d.feed.key(kEnter);
        // The message on row 7 lies just below the prompt's last row, and both are read at the
        // same moment. The path is longer than 19 characters, so the field shows its end, for
        // instance -Ab12Cd/missing.txt.
        d.feed.then([&] {
            EXPECT_EQ(d.screenText(c.row, 15, static_cast<int>(c.want.size())), c.want) << c.name;
            EXPECT_EQ(d.screenAttr(c.row, 15), c.attr) << c.name;
            EXPECT_EQ(d.fieldText(), shownEnd(c.path)) << c.name;
        });
        d.feed.key(kF10);
        transferDialog(d.t);
        EXPECT_TRUE(d.feed.done()) << c.name;
    }
}

TEST(TransferDialog, ADirectoryWhereAFileIsNeededShowsTheDirectoryBox) {
    Scratch s;
    // An Xmodem download is among the uploads because it too needs a file name, whereas a Zmodem
    // download would accept the directory.
    for (const char* keys : {"ux", "dx", "ug", "uy", "uz"}) {
        Dialog d;
        d.t.transfer.transferPath = s.str("sub");
        for (const char* k = keys; *k; ++k) d.feed.key(chr(*k));
        d.feed.key(kEnter);
        d.feed.then([&] {
            // The box spans columns 12 to 63 and rows 3 to 7. Row 8 holds the key line, so the
            // lower edge of the backdrop is row 9.
            EXPECT_EQ(d.screenText(2, 10, 56), std::string(56, ' '));
            EXPECT_EQ(d.attrs(9, 10, 56), std::string(56, '\x30'));
            EXPECT_EQ(d.screenText(3, 12, 52), "\xC9" + rep(50, 0xCD) + "\xBB");
            EXPECT_EQ(d.screenText(4, 14, 45), "You have specified a directory. To transfer a");
            EXPECT_EQ(d.screenText(5, 14, 46), "file with the selected protocol you must enter");
            EXPECT_EQ(d.screenText(6, 14, 32), "the full path of a dos filename.");
            EXPECT_EQ(d.screenText(7, 12, 52), "\xC8" + rep(50, 0xCD) + "\xBC");
            EXPECT_EQ(d.screenText(8, 21, 33), " Please press a key to continue. ");
            EXPECT_EQ(d.attrs(8, 21, 33), std::string(33, '\x4F'));
            EXPECT_EQ(d.screenAttr(4, 14), 0x1F);
        });
        d.feed.key(chr('z'));  // any key: back to the prompt
        // The path without a z at its end shows that the box consumed the key and didn't pass it
        // on to the field.
        d.feed.then([&] { EXPECT_EQ(d.fieldText(), shownEnd(s.str("sub"))) << keys; });
        d.feed.key(kF10);
        transferDialog(d.t);
        EXPECT_TRUE(d.feed.done()) << keys;
    }
}

TEST(TransferDialog, DownloadingOntoAnExistingFileAsksFirst) {
    Scratch s;
    Dialog d;
    d.t.transfer.transferPath = s.str("report.txt");
    d.feed.keys({chr('d'), chr('x'), kEnter});
    d.feed.then([&] {
        EXPECT_EQ(d.screenText(5, 12, 52), "\xC9" + rep(50, 0xCD) + "\xBB");
        EXPECT_EQ(d.screenChar(6, 12), 0xBA);
        EXPECT_EQ(d.screenText(6, 14, 3), "-> ");
        // The whole path is on display here, unlike in the prompt's field, which would show its
        // last 19 characters.
        EXPECT_EQ(d.screenText(6, 17, static_cast<int>(s.str("report.txt").size())), s.str("report.txt"));
        EXPECT_EQ(d.screenText(6, 60, 2), "<-");
        EXPECT_EQ(d.screenText(7, 14, 45), "File exists. Would you like to over write it?");
        EXPECT_EQ(d.screenText(8, 14, 10), "Yes or No?");
        EXPECT_EQ(d.screenText(9, 12, 52), "\xC8" + rep(50, 0xCD) + "\xBC");
        EXPECT_EQ(d.screenAttr(7, 14), 0x1F);
        // A backdrop like that of the other boxes would begin one row above and two columns left
        // of the corner at row 5, column 12, which is this cell.
        EXPECT_NE(d.screenAttr(4, 10), 0x30) << "no backdrop";
        EXPECT_NE(d.screenAttr(10, 12), 0x30) << "no backdrop";
    });
    d.feed.key(chr('q'));  // refused with the warning tone
    d.feed.key(chr('n'));  // no: the prompt again
    d.feed.then([&] { EXPECT_EQ(d.fieldText().substr(d.fieldText().size() - 10), "report.txt"); });
    d.feed.key(kF10);
    transferDialog(d.t);
    EXPECT_TRUE(d.feed.done());
    EXPECT_EQ(d.warnings(), 1);
    // Asking and being refused must not touch the file, so it still has its first content.
    EXPECT_EQ(support::readFile(s.str("report.txt")), "old");
}

// Even and odd parity put the port at 8 bits without parity from the protocol menu to the
// end of the dialogue, also when the prompt is left with F10; the others, and Kermit,
// never switch. The line's data bits are seen in what the host's bytes become.
TEST(PortSwitch, EvenParitySwitchesAndSwitchesBackOnEveryWayOut) {
    struct Case {
        int parity;  // sendParity: 0 none, 1 even, 2 odd, 3 mark, 4 space
        char protocol;
        bool switches;
    };
    for (const Case& c : {Case{1, 'z', true}, Case{2, 'x', true}, Case{1, 'k', false}, Case{0, 'z', false},
                          Case{3, 'y', false}, Case{4, 'z', false}}) {
        Dialog d;
        d.t.config.sendParity = c.parity;
        attachSerialHost(d.t, kEchoHost);
        ASSERT_TRUE(waitForHost(d.t, "READY"));
        // Even and odd parity run the line with 7 data bits, which turns the host's 0xC1 into
        // 0x41. With the other settings the byte arrives whole.
        const int outside = c.parity == 1 || c.parity == 2 ? 0x41 : 0xC1;
        ASSERT_EQ(probeLine(d.t), outside);
        // windows counts the stages seen: 0 none, 1 the switch, 2 the switch back. inside keeps -1
        // if the probe in the prompt gets no answer.
        int windows = 0, inside = -1;
        d.t.transfer.transferPath = "/tmp/";
        // Tab edits the path again: the probe runs in the prompt, after the switch.
        d.feed.keys({chr('d'), chr(c.protocol), kTab});
        d.feed.then([&] { inside = probeLine(d.t); });
        // Each switching window stands four ticks: the idle hook sees it.
        const int id = d.machine.clock.addIdleCallback([&] {
            const std::string row = d.screenText(9, 20, 41);  // both texts, one 40 wide
            // The hook runs repeatedly while the window stands; the test for 0 makes the cell
            // checks run once.
            if (row == "Switching to 8-bit no-parity for transfer" && windows == 0) {
                windows = 1;
                EXPECT_EQ(d.screenText(8, 18, 45), "\xC9" + rep(43, 0xCD) + "\xBB");
                EXPECT_EQ(d.attrs(8, 18, 45), std::string(45, '\x4F'));
                EXPECT_EQ(d.attrs(9, 18, 45), std::string(45, '\x4F'));
                EXPECT_EQ(d.screenText(10, 18, 45), "\xC8" + rep(43, 0xCD) + "\xBC");
            }
            // The second window counts only after the first, so 2 at the end also proves their
            // order. Its text has 40 characters, hence the cut of the 41 read.
            if (row.substr(0, 40) == "Switching back to original port settings" && windows == 1) windows = 2;
        });
        d.feed.key(kF10);
        transferDialog(d.t);
        // The hook refers to variables of this round of the loop, so it must be gone before they
        // are.
        d.machine.clock.removeIdleCallback(id);
        EXPECT_EQ(windows, c.switches ? 2 : 0) << c.parity << c.protocol;
        EXPECT_EQ(inside, c.switches ? 0xC1 : outside) << c.parity << c.protocol;
        // The probe is repeated after the dialogue, because seeing the window doesn't prove that
        // the data bits really went back.
        EXPECT_EQ(probeLine(d.t), outside) << "the line is as it was";
    }
}
