// Printing to the disk file, to a printer port mapped to a command, and to a printer that
// is not there; the printer keys.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/files.h"
#include "tavik/keys/keys_fixture.h"
#include "tavik/print/print.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) { return support::readFile(p.string()); }

// Runs the test in a fresh temporary current directory.
struct InTempDir {
    fs::path old = fs::current_path();
    fs::path dir;
    // Names such as tavik.prn are relative, so each test writes into a directory of its own.
    // mkdtemp fills in the X's in place, which is why name is an array that can be written to.
    InTempDir() {
        char name[] = "/tmp/tavik-print-XXXXXX";
        dir = mkdtemp(name);
        fs::current_path(dir);
    }
    ~InTempDir() {
        // The process has to leave first: with its current directory deleted, the next test's
        // fs::current_path() would fail.
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

struct Printing : KeysFixture {
    // A member is built after the base and destroyed before it, so the directory is gone by the
    // time the terminal is torn down. Tests have to read their files while this object still
    // lives.
    InTempDir temp;
    Printing() {
        t.config.labels = 1;
        t.config.labelStatusLine = 0;
        // Every cell of the model a different letter, so a copy shows where it came from.
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kModelCols; ++c) t.screen.cell(r, c)[0] = static_cast<uint8_t>('A' + (r + c) % 26);
    }
    // Uses the same formula as the constructor: row 0 starts with A, row 1 with B, and column 26
    // repeats column 0. Rows keep their full width and end in CR LF, so 24 rows of 80 columns give
    // 24 × 82 = 1968 bytes.
    std::string expectedCopy(int rows, int columns) const {
        std::string s;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) s.push_back(static_cast<char>('A' + (r + c) % 26));
            s += "\r\n";
        }
        return s;
    }
    void pressKey(uint8_t ascii, uint8_t scan) { press(ascii, scan); }
};

TEST(PrintScreen, WideModelGoesWholeToThePrinterFileAndAppends) {
    Printing f;
    f.t.config.columns = 132;
    f.t.config.printerDestination = kPrintFile;
    f.t.screen.panColumn = 52;  // the view shows 80 of them
    printScreen(f.t);
    EXPECT_FALSE(f.t.session.printingScreen);
    closePrinterFile(f.t);
    // All 132 columns from column 0 are expected, 24 × 134 = 3216 bytes, so neither the pan
    // position nor the width of the view may affect the copy.
    const std::string once = f.expectedCopy(24, 132);
    EXPECT_EQ(readFile("tavik.prn"), once);
    printScreen(f.t);  // reopened at the next byte, appending
    closePrinterFile(f.t);
    EXPECT_EQ(readFile("tavik.prn"), once + once);
}

TEST(PrintScreen, LineTwentyFiveModeCopiesTwentyFiveRows) {
    Printing f;
    f.t.config.printerDestination = kPrintFile;
    // hostRows sets how many rows are copied: 25 × 82 = 2050 bytes here, against 1968 where it is
    // left alone.
    f.t.screen.hostRows = 25;
    printScreen(f.t);
    closePrinterFile(f.t);
    EXPECT_EQ(readFile("tavik.prn"), f.expectedCopy(25, 80));
}

TEST(PrintScreen, NoDestinationPrintsNothingButFlashesTheIndicator) {
    Printing f;
    f.t.config.printerDestination = kPrintNone;
    f.press(0, 0x2E);  // Alt-C
    EXPECT_FALSE(fs::exists("tavik.prn"));
    EXPECT_FALSE(f.t.session.printingScreen);
    // printByte returns 1 for a byte that was taken and 0 for one that was lost; the tests below
    // count on this.
    EXPECT_EQ(printByte(f.t, 'x'), 0);
}

TEST(PrintScreen, OutOfRangeDestinationPrintsNothing) {
    Printing f;
    for (int16_t dest : {int16_t{4}, int16_t{-1}}) {
        f.t.config.printerDestination = dest;
        EXPECT_EQ(printByte(f.t, 'x'), 0);
    }
    EXPECT_FALSE(fs::exists("tavik.prn"));
}

TEST(PrinterFile, UnopenableFileLosesTheByteAndIsTriedAgain) {
    Printing f;
    f.t.config.printerDestination = kPrintFile;
    fs::create_directory("tavik.prn");  // a directory cannot be opened for appending
    // The lost byte is not kept for later: once the directory is out of the way the file opens at
    // the next byte and holds just the "b".
    EXPECT_EQ(printByte(f.t, 'a'), 0);
    fs::remove("tavik.prn");
    EXPECT_EQ(printByte(f.t, 'b'), 1);
    closePrinterFile(f.t);
    EXPECT_EQ(readFile("tavik.prn"), "b");
}

TEST(PrinterFile, EveryWayOutWritesWhatIsBuffered) {
    // A signal ends the program through the machine's exit hooks, without the C
    // library's flush: the hooks close the printer file.
    Printing f;
    f.t.config.printerDestination = kPrintFile;
    // Six bytes stay in the file's buffer, so the file exists but is still empty at the next
    // check.
    for (char ch : std::string("echoed")) printByte(f.t, static_cast<uint8_t>(ch));
    EXPECT_EQ(readFile("tavik.prn"), "") << "still buffered";
    f.machine.runExitHooks();
    EXPECT_EQ(f.t.print.printerFile, nullptr);
    EXPECT_EQ(readFile("tavik.prn"), "echoed");
    // A file closed and reopened is closed by the hooks once more; a terminal that ends
    // first takes its hook back with it.
    printByte(f.t, '1');
    closePrinterFile(f.t);
    printByte(f.t, '2');
    {
        // A second terminal on the same machine opens the same file and registers its own hook.
        // Its destructor writes the '3' while the first terminal's '2' is still buffered, hence
        // "132" at the end. A hook left behind would make runExitHooks reach into a destroyed
        // object.
        Tavik other(f.machine);
        other.config.printerDestination = kPrintFile;
        printByte(other, '3');
    }
    f.machine.runExitHooks();
    EXPECT_EQ(readFile("tavik.prn"), "echoed132");
}

TEST(PrinterPort, CommandReceivesThePrintedBytes) {
    Printing f;
    f.machine.printers.map(0, "exec:cat > lpt1.out");
    f.t.config.printerDestination = kPrintLpt1;
    // Control bytes and 255 are included because the port has to pass all eight bits on unchanged.
    const std::string text = "Hello, printer\r\n\x1b\x01\xff";
    for (char ch : text) EXPECT_EQ(printByte(f.t, static_cast<uint8_t>(ch)), 1);
    printScreen(f.t);
    f.machine.printers.close();  // end of input: the command finishes its file
    EXPECT_EQ(readFile("lpt1.out"), text + f.expectedCopy(24, 80));
}

TEST(PrinterPort, UnmappedPrinterLosesTheBytesAndEndsTheCopyAtOnce) {
    Printing f;
    f.machine.printers.map(1, "");
    f.t.config.printerDestination = kPrintLpt2;
    // The ports count from 0, so index 1 belongs to kPrintLpt2 and index 0 to kPrintLpt1.
    EXPECT_EQ(f.machine.printers.status(1) & pc::kPrinterSelected, 0);
    EXPECT_EQ(printByte(f.t, 'x'), 0);
    printScreen(f.t);
    // A copy that fails must clear this flag too, or the terminal would go on as if a copy were
    // running.
    EXPECT_FALSE(f.t.session.printingScreen);
}

TEST(PrinterPort, DevicePathIsAppendedTo) {
    Printing f;
    // A mapping without the exec: prefix is a path. The file does not exist yet and is created by
    // the first byte.
    f.machine.printers.map(1, (f.temp.dir / "device").string());
    f.t.config.printerDestination = kPrintLpt2;
    EXPECT_EQ(printByte(f.t, '1'), 1);
    f.machine.printers.close();
    // The port was closed, so this byte opens the path again. An open that emptied the file would
    // leave "2" alone.
    EXPECT_EQ(printByte(f.t, '2'), 1);
    f.machine.printers.close();
    EXPECT_EQ(readFile("device"), "12");
}

TEST(PrinterPort, CommandThatEndsBecomesAnIoErrorWithoutKillingTheTerminal) {
    Printing f;
    f.machine.printers.map(0, "exec:exit 0");
    f.t.config.printerDestination = kPrintLpt1;
    int refused = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The pipe may take some bytes before the command has exited, so the loop goes on until the
    // first refusal, for at most 5 seconds. Writing to a pipe without a reader raises SIGPIPE,
    // which by default ends the process; reaching the check below shows that it did not.
    while (refused == 0 && std::chrono::steady_clock::now() < deadline) {
        if (printByte(f.t, 'x') == 0) ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(refused, 1) << "a printer whose reader is gone refuses the byte";
}

TEST(PrinterPort, CommandThatCannotRunIsNotStartedAgainForEveryByte) {
    Printing f;
    f.machine.printers.map(0, "exec:echo started >> starts; exit 3");
    f.t.config.printerDestination = kPrintLpt1;
    int printed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        printed += printByte(f.t, 'x');
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    f.machine.printers.close();
    const std::string starts = readFile("starts");
    // Each start adds "started" and a newline, 8 bytes, so 8 to 16 bytes mean one or two starts.
    // The loop has time for up to about 200 bytes, and a start for each of them would give far
    // more.
    EXPECT_GE(starts.size(), 8u);
    EXPECT_LE(starts.size(), 16u) << "started at most twice";
    EXPECT_LT(printed, 20) << "the bytes printed while it is not there are lost";
}

TEST(PrinterPort, PrinterThatNeverReadsTimesOutInsteadOfBlocking) {
    pc::PrinterPorts ports;
    // The second exec makes the shell become sleep, so a single process holds the pipe. It reads
    // nothing from it, and the pipe fills up.
    ports.map(0, "exec:exec sleep 3");
    ports.setTimeoutMs(20);
    uint8_t status = 0;
    size_t written = 0;
    // The limit of 4 MiB keeps the loop finite if no time-out ever comes; the check on written
    // below then fails.
    for (; written < (4u << 20); ++written) {
        status = ports.printCharacter(0, 'x');
        if (status & pc::kPrinterTimeout) break;
    }
    EXPECT_EQ(status, pc::kPrinterTimeout | pc::kPrinterSelected);
    EXPECT_LT(written, 4u << 20);
    EXPECT_EQ(ports.status(0), pc::kPrinterTimeout | pc::kPrinterSelected)
        << "still timed out while the printer takes nothing";
}

// A printer on a pipe whose far end the test reads itself.
struct FifoPrinter : Printing {
    int reader = -1;
    FifoPrinter() {
        const fs::path fifo = temp.dir / "lpt1";
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // A blocking open would wait here for a writer. O_NONBLOCK returns at once, so the reader
        // is in place before the port opens its end, and read() in drain() returns on an empty
        // pipe instead of waiting.
        reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        machine.printers.map(0, fifo.string());
        machine.printers.setTimeoutMs(20);
        t.config.printerDestination = kPrintLpt1;
    }
    ~FifoPrinter() {
        // The port closes its end first, so it does not hold a pipe whose reader has gone.
        machine.printers.close();
        close(reader);
    }
    // Prints until a byte times out (the pipe is full).
    void fill() {
        for (size_t n = 0; n < (4u << 20); ++n)
            if (machine.printers.printCharacter(0, 'f') & pc::kPrinterTimeout) return;
    }
    size_t drain() {
        char buffer[65536];
        size_t total = 0;
        // Stops when the pipe is empty: read() then gives -1 while the port still holds its end,
        // or 0 once that is closed.
        for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) total += static_cast<size_t>(n);
        return total;
    }
};

TEST(PrinterPort, StuckPrinterLosesBytesAtOnceAfterOneTimeOutAndRecovers) {
    FifoPrinter f;
    ASSERT_GE(f.reader, 0);
    f.fill();
    ASSERT_NE(f.machine.printers.status(0) & pc::kPrinterTimeout, 0);
    // Auto print goes on while the printer is stuck: each byte is refused without a wait,
    // and a screen copy ends at its first byte.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(printByte(f.t, 'x'), 0);
    // Waiting out the 20 ms time-out for each byte would take 200 × 20 ms = 4 seconds, so staying
    // under 2 seconds shows that the bytes are refused without a wait.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(printByte(f.t, 'x'), 0);
    printScreen(f.t);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const size_t queued = f.drain();
    EXPECT_GT(queued, 0u);
    // Once the printer takes bytes again, they are printed.
    EXPECT_EQ(f.machine.printers.status(0) & pc::kPrinterTimeout, 0);
    // drain() has emptied the pipe, so what is read next was sent after the printer recovered.
    // Finding just "z" shows that none of the refused x bytes was kept and sent late.
    EXPECT_EQ(printByte(f.t, 'z'), 1);
    std::string got;
    char buffer[16];
    for (ssize_t n; (n = read(f.reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    EXPECT_EQ(got, "z");
}

TEST(PrinterPort, MappingsComeFromTheMachineSettings) {
    // The mappings come from the environment, so it is set before ports is built. The second
    // variable is removed in case the tests were started with it set, and the first is removed at
    // the end so that later tests in this process do not inherit it.
    setenv("TAVIK_LPT1", "exec:lpr", 1);
    unsetenv("TAVIK_LPT2");
    pc::PrinterPorts ports;
    EXPECT_EQ(ports.mapping(0), "exec:lpr");
    EXPECT_EQ(ports.mapping(1), "");
    EXPECT_EQ(ports.status(1), pc::kPrinterIoError);
    // There is no port 7; it answers like an unmapped one.
    EXPECT_EQ(ports.status(7), pc::kPrinterIoError);
    unsetenv("TAVIK_LPT1");
}

TEST(PrinterKeys, MenuShowsTheChoicesAndOnlyItsKeysAct) {
    Printing f;
    std::string shown;
    int idles = 0;
    // While the menu waits for a key: note what it shows, then type a letter, then F1.
    int id = f.machine.clock.addIdleCallback([&] {
        ++idles;
        if (idles == 1) {
            shown = f.screenText(24, 0, 26);
            f.machine.keyboard.push('q', 0x10);
        } else if (idles == 2) {
            f.machine.keyboard.push(0, 0x3B);  // F1: printer echo on
        }
    });
    // The menu reads its keys inside this call, so the letter and F1 have to come from the idle
    // callback.
    f.press(0, 0x7B);  // Alt-4
    // The callback refers to locals of this test and must not outlast them.
    f.machine.clock.removeIdleCallback(id);
    EXPECT_EQ(shown, "ON-LINE   PRINT    SCREEN ");
    EXPECT_TRUE(f.t.session.autoPrint);
    // One tone in all: 'q' is refused and the menu stays open, while F1 is accepted without a
    // sound.
    EXPECT_EQ(f.toneDivisors(), (std::vector<int>{f.divisorOf(660)})) << "the letter gave the warning tone";
    EXPECT_EQ(f.screenText(24, 0, 8), "   F1   ") << "the labels come back";
}

TEST(PrinterKeys, F3PrintsTheScreenAndLeaves) {
    Printing f;
    f.t.config.printerDestination = kPrintFile;
    f.t.session.autoPrint = true;
    f.machine.keyboard.push(0, 0x7B);
    f.machine.keyboard.push(0, 0x3D);
    // One call handles both keys: dispatchKey reads Alt-4, and the menu it opens reads F3 from the
    // keyboard itself.
    dispatchKey(f.t);
    EXPECT_EQ(f.machine.keyboard.size(), 0u);
    closePrinterFile(f.t);
    EXPECT_EQ(readFile("tavik.prn"), f.expectedCopy(24, 80));
    EXPECT_TRUE(f.t.session.autoPrint) << "F3 leaves the echo as it was";
}

TEST(PrinterKeys, F2StopsEchoAndAlt4LeavesUnchanged) {
    for (uint8_t scan : {uint8_t{0x3C}, uint8_t{0x7B}}) {
        Printing f;
        f.t.session.autoPrint = true;
        f.machine.keyboard.push(0, 0x7B);
        f.machine.keyboard.push(0, scan);
        dispatchKey(f.t);
        // With F2 (0x3C) the echo goes off; with a second Alt-4 (0x7B) the menu closes and the
        // echo stays on. Neither key gives a tone.
        EXPECT_EQ(f.t.session.autoPrint, scan == 0x7B);
        EXPECT_TRUE(f.machine.speaker.log().empty());
    }
}

TEST(PrinterKeys, GraphicsViewMenuSitsOnTheLabelRowsUnderTheKeyNames) {
    for (int labels : {1, 0}) {
        SCOPED_TRACE(labels);
        Printing f;
        f.t.config.labels = static_cast<int16_t>(labels);
        f.t.video.displayMode = kModeVga;
        f.t.video.startMode = kModeVga;
        ASSERT_EQ(setupVideo(f.t, true), 0);
        ASSERT_EQ(labelRows(f.t)[0], 27);
        // Fills the row above the labels with a known letter. With labels on, the key names
        // replace it while the menu is up; with labels off, the menu leaves it as it is.
        putString(f.t, 1, 26, 0, std::string(80, 'h').c_str(), 7);
        auto drawn = [&](int row, int col, int n) {
            std::string s;
            for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(f.t.video.drawn[row][col + i].ch));
            return s;
        };
        std::string names, top, bottom;
        int id = f.machine.clock.addIdleCallback([&] {
            // The key is pushed at the first idle alone; a second Alt-4 could be left in the
            // keyboard after the menu has closed.
            if (!top.empty()) return;
            names = drawn(26, 0, 8);
            top = drawn(27, 0, 26);
            bottom = drawn(28, 0, 26);
            f.machine.keyboard.push(0, 0x7B);  // Alt-4 again: leave
        });
        f.press(0, 0x7B);
        f.machine.clock.removeIdleCallback(id);
        EXPECT_EQ(names, labels ? "   F1   " : "hhhhhhhh");
        EXPECT_EQ(top, " PRINT     STOP    PRINT  ");
        EXPECT_EQ(bottom, "ON-LINE   PRINT    SCREEN ");
        // Leaving wipes the key-name row from column 1 (what the bottom lines do not draw
        // again stays wiped) and puts the bottom lines back.
        EXPECT_EQ(f.t.video.drawn[26][40].ch, ' ');
        EXPECT_EQ(f.t.video.drawn[26][40].attr, 7);
        EXPECT_EQ(drawn(27, 0, 8), labels ? "   F1   " : "        ");
    }
}

// Changes the destination and nothing else, so the closing of the file seen in the test below
// comes from the code that runs the set-up command.
int leaveSetupForLpt1(Tavik& t) {
    t.config.printerDestination = kPrintLpt1;
    return 1;
}

TEST(PrinterFile, LeavingSetupForAnotherDestinationClosesTheFile) {
    Printing f;
    f.t.config.printerDestination = kPrintFile;
    EXPECT_EQ(printByte(f.t, 'a'), 1);
    f.t.keys.commands.runSetup = leaveSetupForLpt1;
    f.press(0, 0x78);  // Alt-1
    EXPECT_EQ(f.t.print.printerFile, nullptr);
    // The byte is on disk although the test has not called closePrinterFile, so leaving set-up has
    // written out the buffer. Going back to the file later appends to it.
    EXPECT_EQ(readFile("tavik.prn"), "a");
    f.t.config.printerDestination = kPrintFile;
    EXPECT_EQ(printByte(f.t, 'b'), 1);
    closePrinterFile(f.t);
    EXPECT_EQ(readFile("tavik.prn"), "ab");
}

}  // namespace
}  // namespace tavik::test
