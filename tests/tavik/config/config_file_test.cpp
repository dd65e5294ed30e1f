// The configuration file: layout byte for byte, round trip, short and long files,
// factory defaults, paths, unreadable and unwritable places.
#include "tavik/config/config_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/tavik.h"

using namespace tavik;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary directory, so files left by one test can't influence another.
// Only path is prepared; no file exists there until a test saves or writes one.
class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/tavik-config-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/tavik.def";
    }
    // A test may have taken the write permission from the directory, so the owner's rights come
    // back first; otherwise remove_all could not delete the entries. The error_code overloads keep
    // a failed cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // A file that cannot be opened reads as an empty vector, so callers check the size or compare
    // the contents before they index.
    std::vector<unsigned char> readAll(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    // Truncates whatever is there, so the file ends up with exactly the given bytes. The length
    // tests depend on this to build short files.
    void writeAll(const std::string& p, const std::vector<unsigned char>& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::string dir;
    std::string path;
};

// Runs `check` in a child process with the rights of an ordinary user, so that file
// permissions count even when the tests run as root; true when the check held.
bool asOrdinaryUser(const std::function<bool()>& check) {
    // The rights are dropped in a child because a process that has given up root can't take it
    // back for the tests that follow. What the check changes stays in the child's copy of memory,
    // and only the exit code returns, so checks answer with a bool instead of using EXPECT macros.
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, since after setuid the process would no longer have the right to
        // change it. Exit code 2 marks a failed drop, which the parent counts as a check that did
        // not hold.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        // _exit skips the exit handlers and stdio flushing inherited from the parent, so buffered
        // test output isn't printed twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork gives false without waiting. A child killed by a signal also gives false,
    // through the WIFEXITED test below.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A record in which every field holds a value of its own, distinct from the defaults.
ConfigRecord distinctRecord() {
    ConfigRecord c;
    int16_t v = 1000;
    // The list follows the order of the file, so the offset tests can derive each value: up to
    // returnKey, the field at index i lies at offset 2*i and holds 1000+i. For example commPort is
    // index 10, so offset 0x14 holds 1010. Moving an entry here changes the numbers expected
    // elsewhere.
    for (int16_t* f :
         {&c.reservedOption1, &c.speed,           &c.sendParity,      &c.checkParity,
          &c.passFlow,        &c.localEcho,       &c.encoding,        &c.receiveFlow,
          &c.generateFlow,    &c.flowControl,     &c.commPort,        &c.printerDestination,
          &c.reservedOption2, &c.columns,         &c.reverseVideo,    &c.swapDelete,
          &c.volume,          &c.keyClick,        &c.alternateKeypad, &c.scrolling,
          &c.reservedWord,    &c.labelStatusLine, &c.scrollSpeed,     &c.monitorMode,
          &c.autowrap,        &c.labels,          &c.cursorBlink,     &c.newlineOnLf,
          &c.returnKey,       &c.cursorType,      &c.foreground,      &c.background,
          &c.suppressSnow,    &c.wideMode})
        *f = v++;
    c.returnKey = -2;  // a negative value survives too
    c.enterKey[0] = 'A';
    c.enterKey[1] = 0;
    c.enterKey[2] = 0xEE;  // bytes after the terminator are kept
    c.enterKey[3] = 'D';
    // Every key gets its own letters, so a key stored at the wrong place shows up: key 0 has label
    // 'a' and string 'A', key 7 has 'h' and 'H'.
    for (int k = 0; k < 8; ++k) {
        std::memset(c.userKeys[k].label, 'a' + k, 16);
        std::memset(c.userKeys[k].string, 'A' + k, 35);  // full 35 bytes, no terminator in file
    }
    c.wideVideoMode = 0x55;
    return c;
}

// Puts a little-endian word together: bytes F2 03 give 0x03F2, which is 1010. There is no bounds
// check, so off + 1 must lie inside b; the caller asserts the file size first.
uint16_t word(const std::vector<unsigned char>& b, size_t off) {
    return static_cast<uint16_t>(b[off] | (b[off + 1] << 8));
}

}  // namespace

TEST_F(ConfigFileTest, SaveWritesTheFieldsAtTheirOffsetsAndLoadRestoresEveryField) {
    ConfigRecord c = distinctRecord();
    ASSERT_EQ(saveConfig(c, path), 0);
    auto b = readAll(path);
    ASSERT_EQ(b.size(), 481u);

    // Offset table: words 0..28 from 0, enterKey at 58, three words at 62, keys at 68.
    EXPECT_EQ(word(b, 0x00), 1000);    // reservedOption1
    EXPECT_EQ(word(b, 0x14), 1010);    // commPort
    EXPECT_EQ(word(b, 0x18), 1012);    // reservedOption2
    EXPECT_EQ(word(b, 0x28), 1020);    // reservedWord
    EXPECT_EQ(word(b, 0x2A), 1021);    // labelStatusLine
    EXPECT_EQ(word(b, 0x2C), 1022);    // scrollSpeed
    EXPECT_EQ(word(b, 0x38), 0xFFFE);  // returnKey -2, little-endian
    EXPECT_EQ(b[0x3A], 'A');
    EXPECT_EQ(b[0x3B], 0);
    EXPECT_EQ(b[0x3C], 0xEE);
    EXPECT_EQ(b[0x3D], 'D');
    EXPECT_EQ(word(b, 0x3E), 1029);  // cursorType
    EXPECT_EQ(word(b, 0x42), 1031);  // background
    // A key takes 51 bytes, 16 of label and then 35 of string. The checks hit the first and last
    // byte of both parts: for k = 7 these are 425 and 440 for the label, 441 and 475 for the
    // string. The eight keys therefore end at 476 (0x1DC), where suppressSnow begins.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(b[68 + 51 * k], 'a' + k) << k;
        EXPECT_EQ(b[68 + 51 * k + 15], 'a' + k) << k;
        EXPECT_EQ(b[84 + 51 * k], 'A' + k) << k;
        EXPECT_EQ(b[84 + 51 * k + 34], 'A' + k) << k;
    }
    EXPECT_EQ(word(b, 0x1DC), 1032);  // suppressSnow
    EXPECT_EQ(word(b, 0x1DE), 1033);  // wideMode
    EXPECT_EQ(b[0x1E0], 0x55);

    ConfigRecord back;
    loadConfig(back, path);
    // Both records are compared in their encoded form, which covers all 481 file bytes at once and
    // leaves out struct padding and the terminators that exist only in memory.
    unsigned char want[kConfigFileBytes], got[kConfigFileBytes];
    encodeConfig(c, want);
    encodeConfig(back, got);
    EXPECT_EQ(0, std::memcmp(want, got, sizeof want));
    EXPECT_EQ(back.reservedWord, 1020);
    EXPECT_EQ(back.returnKey, -2);
    // In memory every text stays terminated, even a 35-byte key string.
    EXPECT_EQ(back.enterKey[4], 0);
    EXPECT_EQ(std::strlen(back.userKeys[7].string), 35u);
    EXPECT_EQ(std::strlen(back.userKeys[7].label), 16u);
}

TEST_F(ConfigFileTest, FilesOfEveryLengthLoadAsTheFormatSays) {
    ConfigRecord saved = distinctRecord();
    ASSERT_EQ(saveConfig(saved, path), 0);
    auto full = readAll(path);
    // The extra bytes get a value the saved record doesn't use, so the 600-byte case would show it
    // if anything past offset 481 reached a field.
    std::vector<unsigned char> longer = full;
    longer.resize(600, 0x77);

    struct Case {
        size_t length;
        bool defaults;  // the factory values replace the counted fields
        int16_t suppressSnow, wideMode;
        uint8_t wideVideoMode;
    };
    // The lengths sit on both sides of each boundary. Below 68 the words and enterKey are
    // incomplete and the factory values apply. At 477 only half of suppressSnow is there, so it is
    // 0; at 478 it is whole. At 480 both bytes of wideMode are present, yet 0 is expected: it
    // counts only together with the wideVideoMode byte, at 481.
    const Case cases[] = {
        {0, true, 0, 0, 0},
        {60, true, 0, 0, 0},
        {67, true, 0, 0, 0},
        {68, false, 0, 0, 0},
        {476, false, 0, 0, 0},
        {477, false, 0, 0, 0},
        {478, false, 1032, 0, 0},
        {480, false, 1032, 0, 0},
        {481, false, 1032, 1033, 0x55},
        {600, false, 1032, 1033, 0x55},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.length);
        std::vector<unsigned char> bytes(longer.begin(),
                                         longer.begin() + static_cast<long>(tc.length));
        writeAll(path, bytes);
        ConfigRecord c;
        // The old value tells two outcomes apart: a file of 68 bytes or more without the full tail
        // must set wideMode to 0, while a shorter one leaves the 9 in place.
        c.wideMode = 9;  // something old that a short file must not leave
        c.reservedWord = 4242;
        loadConfig(c, path);
        if (tc.defaults) {
            EXPECT_EQ(c.passFlow, 1);
            EXPECT_EQ(c.columns, 80);
            EXPECT_EQ(c.flowControl, 1);
            EXPECT_EQ(c.enterKey[0], 13);
            // reservedWord keeps what was read of it (offset 40, inside 60 bytes).
            EXPECT_EQ(c.reservedWord, tc.length >= 42 ? 1020 : 4242);
            EXPECT_EQ(c.wideMode, 9);  // the optional tail is not read at all
        } else {
            EXPECT_EQ(c.speed, 1001);
            EXPECT_EQ(c.background, 1031);
            EXPECT_EQ(c.enterKey[3], 'D');
            EXPECT_EQ(c.suppressSnow, tc.suppressSnow);
            EXPECT_EQ(c.wideMode, tc.wideMode);
            EXPECT_EQ(c.wideVideoMode, tc.wideVideoMode);
        }
        // From 476 bytes on all eight keys are complete, so the last byte of the last string must
        // be there: 'A' + 7 is 'H'.
        if (tc.length >= 476) {
            EXPECT_EQ(c.userKeys[7].string[34], 'H');
            EXPECT_EQ(c.userKeys[0].label[0], 'a');
        }
    }
}

TEST_F(ConfigFileTest, ShortUserKeyTailKeepsThePartThatArrived) {
    ConfigRecord saved = distinctRecord();
    saveConfig(saved, path);
    auto full = readAll(path);
    full.resize(100);  // key 0's label and 16 bytes of its string
    writeAll(path, full);
    ConfigRecord c;
    // The filler shows where loading stopped. Of the 100 bytes, 32 belong to key 0: 16 of label
    // and 16 of string, so indexes 0 to 15 are overwritten and index 16 still holds 'z'.
    std::memset(c.userKeys[0].string, 'z', 35);
    loadConfig(c, path);
    EXPECT_EQ(c.speed, 1001);
    EXPECT_EQ(c.userKeys[0].string[15], 'A');
    EXPECT_EQ(c.userKeys[0].string[16], 'z');
    EXPECT_EQ(c.suppressSnow, 0);
}

TEST_F(ConfigFileTest, FactoryDefaultsTouchOnlyTheDefaultedFields) {
    // Starting from a record without any default value proves that each field checked below was
    // really set, and that the untouched ones kept their old contents.
    ConfigRecord c = distinctRecord();
    applyFactoryDefaults(c);
    EXPECT_EQ(c.reservedOption1, 0);
    EXPECT_EQ(c.speed, 0);
    EXPECT_EQ(c.passFlow, 1);
    EXPECT_EQ(c.generateFlow, 1);
    EXPECT_EQ(c.flowControl, 1);
    EXPECT_EQ(c.printerDestination, 1);
    EXPECT_EQ(c.reservedOption2, 1);
    EXPECT_EQ(c.columns, 80);
    EXPECT_EQ(c.volume, 4);
    EXPECT_EQ(c.scrolling, 1);
    EXPECT_EQ(c.labelStatusLine, 2);
    EXPECT_EQ(c.scrollSpeed, 1);
    EXPECT_EQ(c.autowrap, 1);
    EXPECT_EQ(c.labels, 1);
    EXPECT_EQ(c.returnKey, 1);
    EXPECT_EQ(c.cursorType, 1);
    EXPECT_EQ(c.foreground, 7);
    EXPECT_EQ(c.background, 0);
    EXPECT_EQ(c.suppressSnow, 0);
    EXPECT_EQ(c.enterKey[0], 13);
    EXPECT_EQ(c.enterKey[1], 0);
    // Untouched.
    EXPECT_EQ(c.reservedWord, 1020);
    EXPECT_EQ(c.enterKey[2], 0xEE);
    EXPECT_EQ(c.enterKey[3], 'D');
    EXPECT_EQ(c.wideMode, 1033);
    EXPECT_EQ(c.wideVideoMode, 0x55);
    EXPECT_EQ(c.userKeys[3].string[0], 'D');
    EXPECT_FALSE(fs::exists(path));  // nothing written
}

TEST_F(ConfigFileTest, MissingDirectoryOrUnreadableFileGivesDefaults) {
    ConfigRecord c = distinctRecord();
    loadConfig(c, dir + "/absent.def");
    EXPECT_EQ(c.columns, 80);
    EXPECT_EQ(c.reservedWord, 1020);

    c = distinctRecord();
    loadConfig(c, dir);  // a directory where the file should be
    EXPECT_EQ(c.columns, 80);

    ASSERT_EQ(saveConfig(distinctRecord(), path), 0);
    chmod(path.c_str(), 0);
    // mkdtemp makes the directory accessible to its owner only. Opening it up lets the child reach
    // the file, so that the file's own mode is what refuses the read.
    chmod(dir.c_str(), 0755);
    EXPECT_TRUE(asOrdinaryUser([&] {
        ConfigRecord d = distinctRecord();
        loadConfig(d, path);
        return d.columns == 80 && d.speed == 0;
    }));
}

TEST_F(ConfigFileTest, SaveThatCannotCreateTheFileWritesNothing) {
    ConfigRecord c = distinctRecord();
    EXPECT_EQ(saveConfig(c, dir + "/no/such/dir/tavik.def"), -1);
    EXPECT_EQ(saveConfig(c, dir), -1);          // a directory
    EXPECT_EQ(c.speed, 1001);                   // the record is unchanged
    EXPECT_EQ(saveConfig(c, "/dev/full"), -1);  // a write error is reported to the caller
    // The directory can still be entered but no entry can be created in it. TearDown gives the
    // write permission back.
    chmod(dir.c_str(), 0555);
    EXPECT_TRUE(asOrdinaryUser([&] {
        ConfigRecord d = distinctRecord();
        return saveConfig(d, path) == -1 && d.speed == 1001;
    }));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ConfigFileTest, BackslashPathsWork) {
    ConfigRecord c = distinctRecord();
    // With backslashes left as they are, POSIX would take the whole string as a single file name
    // in the current directory, and the size check on path would fail.
    std::string dos = dir;
    for (auto& ch : dos)
        if (ch == '/') ch = '\\';
    ASSERT_EQ(saveConfig(c, dos + "\\tavik.def"), 0);
    EXPECT_EQ(fs::file_size(path), 481u);
}

TEST(ConfigPaths, JoinAndEnvironment) {
    struct Case {
        const char* dir;
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"/etc/tavik", "tavik.def", "/etc/tavik/tavik.def"},
        {"/etc/tavik/", "tavik.def", "/etc/tavik/tavik.def"},
        {"/", "tavik.def", "/tavik.def"},
        {"/etc/tavik", "sub/x.def", "sub/x.def"},  // a name with "/" is used as it is
        {"/etc/tavik", "C:\\CFG\\x.def", "C:\\CFG\\x.def"},
        {"/etc/tavik", "C:x.def", "C:x.def"},  // a drive letter: no directory either
        {"/etc/tavik", "my-host.def", "/etc/tavik/my-host.def"},
        {"C:\\TERM", "tavik.dir", "C:\\TERM/tavik.dir"},
    };
    for (const auto& tc : cases) EXPECT_EQ(joinConfigPath(tc.dir, tc.name), tc.want) << tc.dir;

    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    // A trailing separator of either kind is dropped from the variable's value. The variable
    // belongs to the whole process, so it is removed again below, which also sets up the fallback
    // to the current directory.
    setenv("TAVIKDIR", "/srv/tavik\\", 1);
    bool env = false;
    EXPECT_EQ(initialConfigDirectory(t, &env), "/srv/tavik");
    EXPECT_TRUE(env);
    setenv("TAVIKDIR", "/srv/tavik/", 1);
    EXPECT_EQ(initialConfigDirectory(t, &env), "/srv/tavik");
    unsetenv("TAVIKDIR");
    EXPECT_EQ(initialConfigDirectory(t, &env), fs::current_path().string());
    // The flag was true from the calls before, so this shows that it is written in both cases and
    // not only when the variable is set.
    EXPECT_FALSE(env);
    t.paths.configDirectory = "/srv/tavik";
    EXPECT_EQ(configFilePath(t), "/srv/tavik/tavik.def");
    EXPECT_EQ(directoryFilePath(t), "/srv/tavik/tavik.dir");
}

TEST(ConfigRange, OutOfRangeValuesNeverIndexATable) {
    ConfigRecord c;
    applyFactoryDefaults(c);
    struct Case {
        int16_t ConfigRecord::*field;
        ConfigField which;
        int16_t value;
        int want;
    };
    // Values outside the range fall back to a fixed index: volume 32767 gives 4 and
    // labelStatusLine -32768 gives 2, the same numbers as the factory values. For speed, 8 is the
    // last accepted value and 9 falls back to 0. Columns holds a width and not an index, so 132
    // maps to 1 and the unknown 99 to 0.
    const Case cases[] = {
        {&ConfigRecord::speed, ConfigField::speed, 8, 8},
        {&ConfigRecord::speed, ConfigField::speed, 9, 0},
        {&ConfigRecord::speed, ConfigField::speed, -1, 0},
        {&ConfigRecord::volume, ConfigField::volume, 32767, 4},
        {&ConfigRecord::flowControl, ConfigField::flowControl, 4, 1},
        {&ConfigRecord::labelStatusLine, ConfigField::labelStatusLine, -32768, 2},
        {&ConfigRecord::foreground, ConfigField::foreground, 7, 7},
        {&ConfigRecord::columns, ConfigField::columns, 132, 1},
        {&ConfigRecord::columns, ConfigField::columns, 99, 0},
        {&ConfigRecord::wideMode, ConfigField::wideMode, 5, 0},
    };
    for (const auto& tc : cases) {
        ConfigRecord r = c;
        // The member pointer selects the field to spoil, on a fresh copy, so each row starts from
        // the factory values.
        r.*(tc.field) = tc.value;
        int i = fieldIndex(r, tc.which);
        EXPECT_EQ(i, tc.want) << tc.value;
        EXPECT_GE(i, 0);
        EXPECT_LT(i, fieldCount(tc.which));
    }
    // The second argument is a count, so with 3 the valid indexes are 0 to 2: 3 gives the fallback
    // 1, and 2 passes unchanged.
    EXPECT_EQ(clampIndex(3, 3, 1), 1);
    EXPECT_EQ(clampIndex(2, 3, 1), 2);
}

namespace {

// Files of the directory other than the configuration file itself.
std::vector<std::string> strayFiles(const std::string& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

// A save that fails half-way (here: the file size limit stops the write) leaves the old
// file as it was and no temporary file beside it, and says why.
TEST_F(ConfigFileTest, FailedSaveLeavesTheOldFileWhole) {
    ConfigRecord before;
    applyFactoryDefaults(before);
    ASSERT_EQ(saveConfig(before, path), 0);
    const std::vector<unsigned char> old = readAll(path);

    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and end with it.
    const pid_t pid = fork();
    if (pid == 0) {
        // By default SIGXFSZ kills a process that writes past its limit. When it is ignored, the
        // write fails with EFBIG instead, which the save can report. The limit of 100 bytes is far
        // below the 481 of a full file, so the failure comes midway.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        int err = 0;
        const bool failed = saveConfig(distinctRecord(), path, &err) == -1 && err == EFBIG;
        _exit(failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports the write failure";
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(strayFiles(dir, "tavik.def").empty());
}

TEST_F(ConfigFileTest, SaveReplacesTheFileKeepingItsModeAndLink) {
    ConfigRecord c = distinctRecord();
    ASSERT_EQ(saveConfig(c, path), 0);
    // A mode different from the one a new file usually gets, so the check at the end shows that it
    // was carried over.
    chmod(path.c_str(), 0600);
    const std::string link = dir + "/link.def";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    c.speed = 3;
    // Saving goes through the link, and the new speed must then be found under the target's own
    // path. A rename onto the link's name would have turned the link into a regular file and left
    // the target old.
    ASSERT_EQ(saveConfig(c, link), 0);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    ConfigRecord back;
    loadConfig(back, path);
    EXPECT_EQ(back.speed, 3);
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto stray = strayFiles(dir, "tavik.def");
    EXPECT_EQ(stray, std::vector<std::string>{"link.def"});
}

TEST_F(ConfigFileTest, SaveFailuresGiveTheirReason) {
    const ConfigRecord c = distinctRecord();
    int err = 0;
    EXPECT_EQ(saveConfig(c, dir + "/no/such/dir/tavik.def", &err), -1);
    EXPECT_EQ(err, ENOENT);
    EXPECT_EQ(saveConfig(c, dir, &err), -1);
    EXPECT_EQ(err, EISDIR);
    // Opening /dev/full works but every write to it fails with ENOSPC, so this covers an error
    // after the open, unlike the two cases above.
    EXPECT_EQ(saveConfig(c, "/dev/full", &err), -1);
    EXPECT_EQ(err, ENOSPC);
}
