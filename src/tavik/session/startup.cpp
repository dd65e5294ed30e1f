// Start-up: the command line, the configuration checks, and the order in which the
// terminal is brought up before the main loop.
#include "tavik/session/startup.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/dialing.h"
#include "tavik/dial/directory.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/link/link.h"
#include "tavik/net/host_connection.h"
#include "tavik/link/serial_services.h"
#include "tavik/print/print.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/plain_text_view.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/session/main_loop.h"
#include "tavik/session/small_screens.h"
#include "tavik/transfer/transfer.h"
#include "tavik/setup/setup.h"
#include "tavik/tavik.h"

namespace tavik {

const char* const kUsageLines[] = {
    "Usage: TAVIK [-v|-e|-c|-m|-p] -x# -r -b# -a# -d<path> -t<f1> -s<f2> \n",
    "Where:\n",
    "   -vga, -ega, -pmga -mono -cga are display modes (def=high res)\n",
    "   -a# number of 1/18 sec clock ticks before autologin (-h & -u, def=9)\n",
    "   -2 for com3: port at irq 5, I/O at 0x3E8\n",
    "   -3 for MCA dual async card. Both IRQ 3, com2: at 0x2F8 & com3: at 0x3220\n",
    "   -4 keep alive off\n",
    "   -5 keep alive on\n",
    "   -7 ignore Carrier Detect on file transfers\n",
    "   -b# specifies the background color for CGA mode underline (0-7, def=1)\n",
    "   -d<path> is the path to use for config files\n",
    "   -h<hostname> is the name of the TCP/IP host to call\n",
    "   -t<file1> is the name of the telephone directory\n",
    "   -s<file2> is the name of the config file to use\n",
    "   -i to ignore desqview mode even if DV is present\n",
    "   -q runs in quite mode where it does not display welcome/exit screens\n",
    "   -r use rlogin protocol instead of telnet protocol (use with -h & -u)\n",
    "   -x# exits TAVIK in # seconds when a TCP/IP session is closed (def=3)\n",
    "   -u<username> to specify the USER ID to use with the -h option\n",
    "\n",
    nullptr,
};

namespace {

// Display-mode options: letter -> displayModeOption.
struct ModeOption {
    char letter;
    int mode;
};
constexpr std::array<ModeOption, 6> kModeOptions = {{
    {'c', 1},
    {'e', 2},
    {'m', 0},
    {'p', 4},
    {'v', 3},
    {'w', 6},
}};

// Leading decimal digits, saturating at `limit`.
long leadingNumber(const std::string& s, long limit) {
    long v = 0;
    for (char ch : s) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = v * 10 + (ch - '0');
        if (v > limit) v = limit;
    }
    return v;
}

bool beginsWithDigit(const std::string& s) {
    return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0]));
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args, StartOptions& o) {
    ParseResult r;
    auto fail = [&r](const std::string& arg) {
        r.ok = false;
        r.badArgument = arg;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) return fail(arg);
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
        const std::string attached = arg.substr(2);

        // The value of an option that needs one: attached, or the next argument unless
        // that is missing or begins with "-". `examined` is the argument the value is in.
        std::string value;
        std::string examined = arg;
        auto takeValue = [&]() -> bool {
            if (!attached.empty()) {
                value = attached;
                return true;
            }
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
                value = args[++i];
                examined = value;
                return true;
            }
            if (i + 1 < args.size() && args[i + 1].empty()) {
                // An empty next argument is a value, and an empty one.
                ++i;
                examined = "";
                value.clear();
                return true;
            }
            return false;
        };

        bool handled = true;
        switch (letter) {
            case '1':
                o.diagnostics = true;
                ++r.ratioPrints;
                break;
            case '2':
                o.customPort = CustomPort{true, 0x3E8, 1, 5, 2, false};
                break;
            case '3':
                o.customPort = CustomPort{true, 0x2F8, 2, 3, 1, true};
                break;
            case '4':
                o.keepAlive = 0;
                break;
            case '5':
                o.keepAlive = 1;
                break;
            case '7':
                o.ignoreCarrier = true;
                break;
            case 'a': {
                if (!takeValue()) return fail(arg);
                if (!beginsWithDigit(value)) return fail(examined);
                long v = leadingNumber(value, 100000);
                if (v < 1) v = 1;
                if (v > 540) v = 540;
                o.autoLoginTicks = static_cast<int16_t>(v);
                break;
            }
            case 'b': {
                if (!takeValue()) return fail(arg);
                char c = value.empty() ? 0 : value[0];
                o.underlineColour = (c >= '0' && c <= '7') ? c - '0' : 1;
                break;
            }
            case 'd':
                if (!takeValue() || value.empty()) return fail(value.empty() ? arg : examined);
                r.directory = value;
                r.directoryGiven = true;
                break;
            case 'f': {
                if (!takeValue()) return fail(arg);
                if (!beginsWithDigit(value)) return fail(examined);
                long v = leadingNumber(value, 100000);
                if (v > 65535) return fail(examined);  // not a port number
                o.localPort = static_cast<uint16_t>(v);
                break;
            }
            case 'h':
                if (!takeValue() || value.empty()) return fail(value.empty() ? arg : examined);
                if (value.size() > StartOptions::kMaxHost) return fail(examined);
                o.hostName = value;
                o.quiet = true;
                break;
            case 'i':
                o.ignoreDesqview = true;
                break;
            case 'k':
                break;
            case 'q':
                o.quiet = true;
                break;
            case 'r':
                o.useRlogin = true;
                break;
            case 's':
                if (!takeValue() || value.empty()) return fail(value.empty() ? arg : examined);
                r.configFile = value;
                r.configFileGiven = true;
                break;
            case 't':
                if (!takeValue() || value.empty()) return fail(value.empty() ? arg : examined);
                r.directoryFile = value;
                r.directoryFileGiven = true;
                break;
            case 'u':
                if (!takeValue()) return fail(arg);
                o.userName = value.substr(0, StartOptions::kMaxUser);
                o.quiet = true;
                break;
            case 'x':
                o.exitAfterClose = true;
                if (!attached.empty()) {
                    o.exitDelaySeconds = static_cast<int16_t>(leadingNumber(attached, 32767));
                } else if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
                    o.exitDelaySeconds = static_cast<int16_t>(leadingNumber(args[++i], 32767));
                }
                break;
            default:
                handled = false;
                break;
        }
        if (!handled) {
            bool mode = false;
            for (const auto& m : kModeOptions) {
                if (m.letter == letter) {
                    o.displayModeOption = m.mode;
                    mode = true;
                }
            }
            if (!mode) return fail(arg);
        }
    }
    // rlogin needs both a host and a user name.
    if (o.hostName.empty() || o.userName.empty()) o.useRlogin = false;
    return r;
}

namespace {

constexpr uint8_t kBoxAttr = 0x0F;

// The console boxes of the configuration checks: 55 wide, rows 5 to 9 from column 12.
struct CheckBox {
    const char* lines[3];
};
constexpr CheckBox kDirectoryBox = {{"ERROR: Unable to access the configuration directory",
                                     "specified or the option specified was not a valid",
                                     "DOS directory."}};
constexpr CheckBox kSetupFileBox = {{"ERROR: Unable to access the configuration setup",
                                     "file specified or the option specified was not a",
                                     "valid DOS filename."}};
constexpr CheckBox kDirectoryFileBox = {{"ERROR: Unable to access the telephone directory",
                                         "file specified or the option specified was not a",
                                         "valid DOS filename."}};

// Errors and the usage text go to standard error while one of these lives.
struct ErrorStream {
    pc::Dos& dos;
    explicit ErrorStream(pc::Dos& d) : dos(d) { dos.setErrorStream(true); }
    ~ErrorStream() { dos.setErrorStream(false); }
    ErrorStream(const ErrorStream&) = delete;
    ErrorStream& operator=(const ErrorStream&) = delete;
};

void printUsage(pc::Dos& dos) {
    for (const char* const* line = kUsageLines; *line; ++line) dos.write(*line);
}

// --help and --version, understood before anything else: the usage text or the version
// on standard output. True when one of them was given.
bool answeredInformationOption(Tavik& t, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(t.pc.dos);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            t.pc.dos.write("TAVIK-G " TAVIK_VERSION "\n");
            return true;
        }
    }
    return false;
}

// The line settings TAVIK_COM1..TAVIK_COM4 must be well formed: the first one that is not
// is reported on standard error. True when all are.
bool lineSettingsWellFormed(Tavik& t) {
    for (int port = 0; port < kits::serial::kPorts; ++port) {
        const std::string name = "TAVIK_COM" + std::to_string(port + 1);
        auto value = t.pc.dos.getEnv(name.c_str());
        if (!value) continue;
        std::string problem = kits::serial::lineSettingProblem(value->c_str());
        if (problem.empty()) continue;
        ErrorStream err(t.pc.dos);
        t.pc.dos.write(name + "=" + *value + ": " + problem + "\n");
        return false;
    }
    return true;
}

void printConsoleBox(Tavik& t, const CheckBox& box) {
    pc::Dos& dos = t.pc.dos;
    ErrorStream err(dos);
    constexpr int kInner = 53;
    dos.setColour(kBoxAttr);
    dos.gotoXY(5, 12);
    dos.write(std::string(1, '\xC9') + std::string(kInner, '\xCD') + '\xBB');
    for (int i = 0; i < 3; ++i) {
        std::string text = std::string(" ") + box.lines[i];
        text.resize(kInner, ' ');
        dos.gotoXY(6 + i, 12);
        dos.write('\xBA' + text + '\xBA');
    }
    dos.gotoXY(9, 12);
    dos.write(std::string(1, '\xC8') + std::string(kInner, '\xCD') + '\xBC');
    dos.setColour(static_cast<uint8_t>(t.session.consoleColour));
    dos.gotoXY(20, 1);
}

bool isBareRoot(const std::string& p) {
    return p == "/" || p == "\\";
}

// Alarm of the start-up messages: slot 3 runs 90 ticks, or until a key.
void portAlarm(Tavik& t) {
    alarmUntilKey(t, 90, 1, 18);
}

void framedMessage(Tavik& t, int top, uint8_t attr, const char* const* lines, int count) {
    constexpr int kLeft = 14;
    constexpr int kInner = 51;
    drawBox(t, 1, top, kLeft, kInner, count + 1, attr, attr, 1);
    for (int i = 0; i < count; ++i) {
        std::string text = std::string(" ") + lines[i];
        text.resize(kInner, ' ');
        putString(t, 1, top + 1 + i, kLeft + 1, text.c_str(), attr);
    }
}

void portBox(Tavik& t) {
    static const char* const kLines[] = {"Unable to initialize the port configured. Please",
                                         "check that either your network drivers are loaded",
                                         "or that there is a serial port installed in your", "PC."};
    framedMessage(t, 7, 0x1F, kLines, 4);
    putString(t, 1, 12, 23, "Press any key to EXIT this program.", 0x4E);
    portAlarm(t);
    t.pc.waitKey();
}

void portNotFound(Tavik& t) {
    clearDisplay(t, 0x07);
    putString(t, 1, 1, 1, "ERROR: The configured communications port could not be found!", 0xF0);
    putString(t, 1, 2, 1, "       Press any key to enter setup and reconfigure the port.", 0xF0);
    portAlarm(t);
    t.pc.waitKey();
}

// Returns true for ENTER, false for ESC.
bool ethernetBox(Tavik& t) {
    static const char* const kLines[] = {"Unable to initialize the Ethernet TCP/IP kernel",
                                         "as specified in your configuration. Press ESC",
                                         "to exit (so you can initialize your network",
                                         "software) or press ENTER to select a serial port."};
    framedMessage(t, 5, 0x17, kLines, 4);
    putString(t, 1, 10, 24, " Press ENTER or ESC to continue. ", 0x47);
    for (int round = 0; round < 4 && !t.pc.keyboard.hasKey(); ++round) {
        tone(t, 880, 1);
        delayTicksOrKey(t, 9);
        if (t.pc.keyboard.hasKey()) break;
        tone(t, 440, 1);
        delayTicksOrKey(t, 9);
    }
    for (;;) {
        pc::KeyPair k = t.pc.waitKey();
        if (k.ascii == 13) return true;
        if (k.ascii == 27) return false;
    }
}

// The model's status row filled with spaces in the default attribute, the model
// cleared with it, and the status line drawn.
void clearModelAndStatus(Tavik& t) {
    uint8_t attr = defaultAttr(t);
    t.screen.currentAttr = attr;
    if (t.screen.allocated) {
        int row = statusRow(t);
        for (int col = 0; col < kModelCols; ++col) {
            uint8_t* c = t.screen.cell(row, col);
            c[0] = ' ';
            c[1] = attr;
        }
        clearScreen(t, attr);
    }
    drawIndicators(t);
}

// Setup from a port problem, in the plain text display.
void startupSetup(Tavik& t) {
    if (!t.keys.commands.runSetup) return;
    const PlainTextSwitch plain = enterPlainText(t);
    if (t.keys.commands.runSetup(t) == 0) t.session.exitRequested = true;
    if (t.config.printerDestination != 3) closePrinterFile(t);
    leavePlainText(t, plain);
    applyBottomLine(t);
    t.screen.cursorRow = t.screen.cursorCol = 0;
    t.screen.panColumn = 0;
}

}  // namespace

void installCtrlCHandler(Tavik& t) {
    t.pc.dos.setCtrlCHandler([&t] {
        sendByte(t, 3);
        t.pc.keyboard.clear();
    });
}

int startup(Tavik& t, int argc, char** argv, const std::function<void()>& beforeDisplay) {
    pc::Dos& dos = t.pc.dos;
    if (answeredInformationOption(t, argc, argv)) return kStartupAnswered;

    // 1. The console colour is remembered; the console cleared.
    t.session.consoleColour = dos.colour();
    dos.clear();
    t.options.diagnostics = t.options.ignoreDesqview = t.options.quiet = t.options.useRlogin =
        false;

    // 2. The configuration directory and the two file names.
    bool fromEnvironment = false;
    t.paths.configDirectory = initialConfigDirectory(t, &fromEnvironment);
    t.paths.configFileName = "tavik.def";
    t.paths.directoryFileName = "tavik.dir";

    // 3. Program-wide start values.
    initKeyTables(t);
    buildParserTables(t);
    installSmallScreens(t);
    installTransfer(t);
    installSetup(t);

    // 4-6. The command line.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ParseResult parsed = parseCommandLine(args, t.options);
    for (int i = 0; i < parsed.ratioPrints; ++i) dos.printf("%3f\n", 5.0 / 11.0);
    if (!parsed.ok) {
        ErrorStream err(dos);
        dos.printf("\nUnknown command line option \"%s\"\n\n", parsed.badArgument.c_str());
        printUsage(dos);
        return 255;
    }
    if (parsed.directoryGiven) t.paths.configDirectory = parsed.directory;
    if (parsed.configFileGiven) t.paths.configFileName = parsed.configFile;
    if (parsed.directoryFileGiven) t.paths.directoryFileName = parsed.directoryFile;
    t.options.directoryGiven = fromEnvironment || parsed.directoryGiven;
    t.options.configFileGiven = parsed.configFileGiven;
    t.options.directoryFileGiven = parsed.directoryFileGiven;

    // 7-9. The checks of what the environment or the command line named.
    if (t.options.directoryGiven) {
        std::string& dir = t.paths.configDirectory;
        dos.printf("checking %s\n", dir.c_str());
        if (dir.size() == 2 && dir[1] == ':') dir += '\\';
        if (!dos.isDirectory(dir)) {
            printConsoleBox(t, kDirectoryBox);
            return 255;
        }
    }
    if (t.options.configFileGiven) {
        std::string path = configFilePath(t);
        dos.printf("checking %s\n", path.c_str());
        if (isBareRoot(path) || !dos.isFile(path)) {
            printConsoleBox(t, kSetupFileBox);
            return 255;
        }
    }
    if (t.options.directoryFileGiven) {
        std::string path = directoryFilePath(t);
        dos.printf("checking %s\n", path.c_str());
        if (isBareRoot(path) || !dos.isFile(path)) {
            printConsoleBox(t, kDirectoryFileBox);
            return 255;
        }
    }

    // 10. Key strings, user keys, then the configuration file.
    setDefaultKeyStrings(t);
    setDefaultUserKeys(t);
    loadConfig(t);

    // 11. Geometry of the model and the bottom row.
    applyModelGeometry(t);
    t.status.statusShowsHost = t.config.labelStatusLine == 1 || t.config.labelStatusLine == 3;

    // 12. Ctrl-C sends byte 3 to the host.
    installCtrlCHandler(t);

    // 13-15. The serial engine and its links, on well-formed line settings.
    if (!lineSettingsWellFormed(t)) return 255;
    if (comm_init(t, 16) < 0) {
        ErrorStream err(dos);
        dos.write("error allocating memory for communications buffer\n");
        return 255;
    }
    int links = xct_link(t);
    if (links != 1) {
        ErrorStream err(dos);
        if (links > 1) {
            dos.write("error nested xct_link(), reboot machine as soon as possible\n");
            for (int i = 0; i < links; ++i) xct_unlink(t);
        } else {
            dos.write("error xct_link() failed\n");
        }
        comm_release(t);
        return 255;
    }
    links = xck_link(t);
    if (links != 1) {
        ErrorStream err(dos);
        if (links > 1) {
            dos.write("error nested xck_link(), reboot machine as soon as possible\n");
            for (int i = 0; i < links; ++i) xck_unlink(t);
        } else {
            dos.write("error xck_link() failed\n");
        }
        if (xct_unlink(t) < 0) t.session.flag(1, 0x10);
        if (comm_release(t) < 0) t.session.flag(2, 0x01);
        return 255;
    }

    // 16. The twelve timers.
    armStartTimers(t);

    // 17. The dialing directory, the display and the model.
    loadDirectory(t);
    installDialCommands(t);
    if (beforeDisplay) beforeDisplay();
    t.video.displayMode = t.options.displayModeOption;
    if (t.options.displayModeOption == kModeColourNoWide) t.config.wideMode = 0;
    if (setupVideo(t, true) != 0) return 255;
    if (isGraphicsView(t)) {
        // The graphics view draws every character from the terminal's own fonts; a
        // missing or damaged font file drops back to the plain text display.
        putString(t, 1, 0, 0, "Please wait....", 0x07);
        loadFonts(t);
    }
    // The display chosen here (by the command line or the adapter; the plain text display
    // when the fonts failed) is the one the terminal returns to from 132 columns and setup.
    t.video.startMode = t.video.displayMode;
    initModel(t);
    clearModelAndStatus(t);

    // 18. The welcome screen (not in quiet mode), then the display again, in real 132
    // columns when the settings ask for it.
    int chosenMode = t.video.displayMode;
    if (!t.options.quiet) startupWelcome(t);
    if (t.config.columns == 132 && t.config.wideMode != 0 && chosenMode != kModeColourNoWide) {
        t.video.displayMode = kModeWide;
        if (setupVideo(t, false) != 0) {
            t.video.displayMode = chosenMode;
            setupVideo(t, false);
        }
    }
    delayTicks(t, 4);
    clearDisplay(t, 0);
    applyBottomLine(t);
    timer_set(t, 2, 18);

    // 19-20. The network is probed when there is one; the custom port is declared.
    startNetwork(t);
    if (t.options.customPort.defined) {
        const CustomPort& cp = t.options.customPort;
        port_define(t, cp.ioBase, cp.cardKind, cp.irq, cp.port, 0);
        if (cp.setCom3Base) port_set_base(t, 2, 0x3220);
    }

    // 21-22. A link must exist; the configured one is opened.
    int anyPort = t.config.commPort;
    if (!findPresentPort(t, anyPort)) {
        const int configured = t.config.commPort;
        if (configured >= 0 && configured <= 3 && port_check(t, configured) != 0)
            reportLineProblem(t, configured, serialEngine(t).port_check_error());
        portBox(t);
        t.config.commPort = 4;  // no serial port is open, none is closed at exit
        t.session.exitRequested = true;
    } else {
        if (t.config.commPort > 4) t.config.commPort = 0;
        if (t.config.commPort >= 0 && t.config.commPort <= 3) {
            if (port_check(t, t.config.commPort) == 0)
                openCommPort(t);
            else {
                reportLineProblem(t, t.config.commPort, serialEngine(t).port_check_error());
                portNotFound(t);
                startupSetup(t);
            }
        } else if (t.config.commPort == 4 && !t.session.kernelAvailable) {
            if (ethernetBox(t)) {
                t.config.commPort = 0;
                startupSetup(t);
            } else
                t.session.exitRequested = true;
        }
    }

    // 24. The host's picture and the bottom lines.
    refreshView(t, true);
    timer_set(t, 3, 9);
    timer_set(t, 6, kScreenSaver_ticks);
    t.screen.cursorRow = t.screen.cursorCol = 0;
    if (t.config.labelStatusLine != 1 && t.config.labelStatusLine != 3) {
        t.status.statusShowsHost = false;
        drawIndicators(t);
        drawLabels(t);
        t.status.statusRedraw = false;
    } else {
        t.status.statusShowsHost = true;
    }
    clearDisplay(t, defaultAttr(t));
    clearModelAndStatus(t);

    // 25. The auto-connect needs the network; useRlogin is cleared after it either way.
    startupConnect(t);

    // 26. The normal palette in the graphics view.
    if (t.video.displayMode == kModeGraphics) setPalette(t, 0);
    return 0;
}

int runTavik(Tavik& t, int argc, char** argv, const std::function<void()>& beforeDisplay) {
    int code = startup(t, argc, argv, beforeDisplay);
    if (code == kStartupAnswered) return 0;
    if (code != 0) {
        t.link.serial.comm_release();
        return code;
    }
    runMainLoop(t);
    return shutdown(t);
}

}  // namespace tavik
