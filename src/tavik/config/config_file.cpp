// The configuration file: a plain concatenation of the record's fields, 481 bytes, 16-bit
// little-endian numbers, fixed-width text fields, no header.
#include "tavik/config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/dos.h"
#include "pc/machine.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// The 16-bit fields of the first 68 bytes, in file order; `enterKey` (4 bytes) sits
// between returnKey and cursorType.
using WordField = int16_t ConfigRecord::*;
constexpr std::array<WordField, 29> kWordsBeforeEnterKey = {
    &ConfigRecord::reservedOption1, &ConfigRecord::speed, &ConfigRecord::sendParity,
    &ConfigRecord::checkParity, &ConfigRecord::passFlow, &ConfigRecord::localEcho,
    &ConfigRecord::encoding, &ConfigRecord::receiveFlow, &ConfigRecord::generateFlow,
    &ConfigRecord::flowControl, &ConfigRecord::commPort, &ConfigRecord::printerDestination,
    // 24 (0x18)
    &ConfigRecord::reservedOption2, &ConfigRecord::columns, &ConfigRecord::reverseVideo,
    &ConfigRecord::swapDelete, &ConfigRecord::volume, &ConfigRecord::keyClick,
    &ConfigRecord::alternateKeypad, &ConfigRecord::scrolling, &ConfigRecord::reservedWord,
    &ConfigRecord::labelStatusLine,
    // 44 (0x2C)
    &ConfigRecord::scrollSpeed, &ConfigRecord::monitorMode, &ConfigRecord::autowrap,
    &ConfigRecord::labels, &ConfigRecord::cursorBlink, &ConfigRecord::newlineOnLf,
    &ConfigRecord::returnKey};
// 58 (0x3A): enterKey, 4 bytes
constexpr std::array<WordField, 3> kWordsAfterEnterKey = {
    &ConfigRecord::cursorType, &ConfigRecord::foreground, &ConfigRecord::background};
// 62 (0x3E) .. 67

constexpr size_t kEnterKeyOffset = 58;
constexpr size_t kUserKeysOffset = 68;
constexpr size_t kUserKeyBytes = 51;  // 16 label + 35 string
constexpr size_t kUserKeyLabelBytes = 16;
constexpr size_t kUserKeyStringBytes = 35;
constexpr size_t kSuppressSnowOffset = 476;
constexpr size_t kWideModeOffset = 478;
constexpr size_t kWideVideoModeOffset = 480;
constexpr int kCountedItems = 36;  // 29 + 4 + 3

// Factory defaults, one row a field.
struct Default {
    WordField field;
    int16_t value;
};
constexpr std::array<Default, 32> kFactoryDefaults = {{
    {&ConfigRecord::reservedOption1, 0}, {&ConfigRecord::speed, 0},  // 1200
    {&ConfigRecord::sendParity, 0},      {&ConfigRecord::checkParity, 0},
    {&ConfigRecord::passFlow, 1},        {&ConfigRecord::localEcho, 0},
    {&ConfigRecord::encoding, 0},        {&ConfigRecord::receiveFlow, 0},
    {&ConfigRecord::generateFlow, 1},    {&ConfigRecord::flowControl, 1},
    {&ConfigRecord::commPort, 0},        {&ConfigRecord::printerDestination, 1},
    {&ConfigRecord::reservedOption2, 1}, {&ConfigRecord::columns, 80},
    {&ConfigRecord::reverseVideo, 0},    {&ConfigRecord::swapDelete, 0},
    {&ConfigRecord::volume, 4},          {&ConfigRecord::keyClick, 0},
    {&ConfigRecord::alternateKeypad, 0}, {&ConfigRecord::scrolling, 1},
    {&ConfigRecord::labelStatusLine, 2}, {&ConfigRecord::scrollSpeed, 1},
    {&ConfigRecord::monitorMode, 0},     {&ConfigRecord::autowrap, 1},
    {&ConfigRecord::labels, 1},          {&ConfigRecord::cursorBlink, 0},
    {&ConfigRecord::newlineOnLf, 0},     {&ConfigRecord::returnKey, 1},
    {&ConfigRecord::cursorType, 1},      {&ConfigRecord::foreground, 7},
    {&ConfigRecord::background, 0},      {&ConfigRecord::suppressSnow, 0},
    // enterKey: CR and a zero byte (set in applyFactoryDefaults)
}};

void putWord(unsigned char* p, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

int16_t getWord(const unsigned char* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Reads the file as a stream would deliver it: each item takes what is left, whole or in
// part (a short item keeps the part that arrived, as a partial fread does).
class Reader {
  public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool read(void* dst, size_t n) {
        size_t got = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
        std::memcpy(dst, data_ + pos_, got);
        pos_ += got;
        return got == n;
    }
    bool readWord(int16_t& w) {
        unsigned char b[2];
        unsigned char before[2];
        putWord(before, w);
        b[0] = before[0];
        b[1] = before[1];
        bool whole = read(b, 2);
        w = getWord(b);
        return whole;
    }

  private:
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Value counts for the range checks; `columns` is the number 80 or 132 (2 values).
struct FieldRange {
    ConfigField field;
    WordField member;
    int count;
    int fallback;
};
constexpr std::array<FieldRange, 32> kFieldRanges = {{
    {ConfigField::speed, &ConfigRecord::speed, 9, 0},
    {ConfigField::sendParity, &ConfigRecord::sendParity, 5, 0},
    {ConfigField::checkParity, &ConfigRecord::checkParity, 2, 0},
    {ConfigField::passFlow, &ConfigRecord::passFlow, 2, 1},
    {ConfigField::localEcho, &ConfigRecord::localEcho, 2, 0},
    {ConfigField::encoding, &ConfigRecord::encoding, 2, 0},
    {ConfigField::receiveFlow, &ConfigRecord::receiveFlow, 2, 0},
    {ConfigField::generateFlow, &ConfigRecord::generateFlow, 2, 1},
    {ConfigField::flowControl, &ConfigRecord::flowControl, 4, 1},
    {ConfigField::commPort, &ConfigRecord::commPort, 5, 0},
    {ConfigField::printerDestination, &ConfigRecord::printerDestination, 4, 1},
    {ConfigField::reservedOption2, &ConfigRecord::reservedOption2, 2, 1},
    {ConfigField::columns, &ConfigRecord::columns, 2, 0},
    {ConfigField::reverseVideo, &ConfigRecord::reverseVideo, 2, 0},
    {ConfigField::swapDelete, &ConfigRecord::swapDelete, 2, 0},
    {ConfigField::volume, &ConfigRecord::volume, 8, 4},
    {ConfigField::keyClick, &ConfigRecord::keyClick, 2, 0},
    {ConfigField::alternateKeypad, &ConfigRecord::alternateKeypad, 2, 0},
    {ConfigField::scrolling, &ConfigRecord::scrolling, 2, 1},
    {ConfigField::labelStatusLine, &ConfigRecord::labelStatusLine, 4, 2},
    {ConfigField::scrollSpeed, &ConfigRecord::scrollSpeed, 3, 1},
    {ConfigField::monitorMode, &ConfigRecord::monitorMode, 2, 0},
    {ConfigField::autowrap, &ConfigRecord::autowrap, 2, 1},
    {ConfigField::labels, &ConfigRecord::labels, 2, 1},
    {ConfigField::cursorBlink, &ConfigRecord::cursorBlink, 2, 0},
    {ConfigField::newlineOnLf, &ConfigRecord::newlineOnLf, 2, 0},
    {ConfigField::returnKey, &ConfigRecord::returnKey, 3, 1},
    {ConfigField::cursorType, &ConfigRecord::cursorType, 2, 1},
    {ConfigField::foreground, &ConfigRecord::foreground, 8, 7},
    {ConfigField::background, &ConfigRecord::background, 8, 0},
    {ConfigField::suppressSnow, &ConfigRecord::suppressSnow, 2, 0},
    {ConfigField::wideMode, &ConfigRecord::wideMode, 5, 0},
}};

const FieldRange& rangeOf(ConfigField f) {
    for (const auto& r : kFieldRanges)
        if (r.field == f) return r;
    return kFieldRanges[0];
}

void terminateStrings(ConfigRecord& c) {
    c.enterKey[4] = 0;
    for (auto& k : c.userKeys) {
        k.label[FKeyRecord::kLabelChars] = 0;
        k.string[kUserKeyStringBytes] = 0;
        k.string[FKeyRecord::kStringChars] = 0;
    }
}

}  // namespace

void applyFactoryDefaults(ConfigRecord& c) {
    for (const auto& d : kFactoryDefaults) c.*(d.field) = d.value;
    c.enterKey[0] = 13;
    c.enterKey[1] = 0;
    c.enterKey[4] = 0;
}

void applyFactoryDefaults(Tavik& t) {
    applyFactoryDefaults(t.config);
}

void encodeConfig(const ConfigRecord& c, unsigned char (&out)[kConfigFileBytes]) {
    std::memset(out, 0, sizeof out);
    size_t off = 0;
    for (auto f : kWordsBeforeEnterKey) {
        putWord(out + off, c.*f);
        off += 2;
    }
    std::memcpy(out + kEnterKeyOffset, c.enterKey, 4);
    off = kEnterKeyOffset + 4;
    for (auto f : kWordsAfterEnterKey) {
        putWord(out + off, c.*f);
        off += 2;
    }
    for (size_t k = 0; k < 8; ++k) {
        unsigned char* p = out + kUserKeysOffset + kUserKeyBytes * k;
        std::memcpy(p, c.userKeys[k].label, kUserKeyLabelBytes);
        std::memcpy(p + kUserKeyLabelBytes, c.userKeys[k].string, kUserKeyStringBytes);
    }
    putWord(out + kSuppressSnowOffset, c.suppressSnow);
    putWord(out + kWideModeOffset, c.wideMode);
    out[kWideVideoModeOffset] = c.wideVideoMode;
}

void loadConfig(ConfigRecord& c, const std::string& path) {
    // Only a regular file is read: anything else of the name (a FIFO, a device) counts
    // as missing, so that nothing can hold up the start.
    int fd = pc::openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        applyFactoryDefaults(c);
        return;
    }
    unsigned char data[kConfigFileBytes];
    size_t size = 0;
    while (size < sizeof data) {
        ssize_t r = ::read(fd, data + size, sizeof data - size);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;  // end of file, or unreadable (a directory): what came is all
        size += static_cast<size_t>(r);
    }
    ::close(fd);
    decodeConfig(c, data, size);
}

void decodeConfig(ConfigRecord& c, const unsigned char* data, size_t size) {
    if (size > kConfigFileBytes) size = kConfigFileBytes;
    Reader in(data, size);
    int count = 0;
    for (auto f : kWordsBeforeEnterKey) count += in.readWord(c.*f) ? 1 : 0;
    for (int i = 0; i < 4; ++i) count += in.read(&c.enterKey[i], 1) ? 1 : 0;
    for (auto f : kWordsAfterEnterKey) count += in.readWord(c.*f) ? 1 : 0;
    for (auto& k : c.userKeys) {
        in.read(k.label, kUserKeyLabelBytes);
        in.read(k.string, kUserKeyStringBytes);
    }
    terminateStrings(c);
    if (count != kCountedItems) {
        applyFactoryDefaults(c);
        return;
    }
    if (!in.readWord(c.suppressSnow)) c.suppressSnow = 0;
    if (!in.readWord(c.wideMode)) c.wideMode = 0;
    if (!in.read(&c.wideVideoMode, 1)) {
        c.wideVideoMode = 0;
        c.wideMode = 0;
    }
}

void loadConfig(Tavik& t) {
    loadConfig(t.config, configFilePath(t));
}

namespace {

// Writes all of `data` to fd; false on any failure (errno tells which).
bool writeAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t r = ::write(fd, data + done, size - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(r);
    }
    return true;
}

// The file a save replaces: a symbolic link is followed, so that the link stays.
std::string replacedFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string target = real;
    std::free(real);
    return target;
}

}  // namespace

int replaceFile(const std::string& path, const unsigned char* data, size_t size, int* errorNumber) {
    // The new file is written beside the old one and renamed over it, so that a crash or
    // a full disk leaves either the old file or the new one, never a part of it.
    const std::string target = replacedFile(pc::nativePath(path));
    auto fail = [&](int err) {
        if (errorNumber) *errorNumber = err;
        return -1;
    };

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe named as the file cannot be replaced: it is written to, if
        // something reads it (opening never waits for a reader).
        int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return fail(errno);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        int err = writeAll(fd, data, size) ? 0 : errno;
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) return fail(err);
        if (errorNumber) *errorNumber = 0;
        return 0;
    }

    // The temporary file: a new name beside the target, created with 0644 less the umask;
    // it keeps the permissions of the file it replaces.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        static unsigned serial = 0;
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(errno);
    const mode_t mode = exists ? (old.st_mode & 07777) : 0;
    int err = 0;
    if ((exists && ::fchmod(fd, mode) != 0) || !writeAll(fd, data, size) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(err);
    }
    if (errorNumber) *errorNumber = 0;
    return 0;
}

int saveConfig(const ConfigRecord& c, const std::string& path, int* errorNumber) {
    unsigned char data[kConfigFileBytes];
    encodeConfig(c, data);
    return replaceFile(path, data, sizeof data, errorNumber);
}

int saveConfig(Tavik& t, int* errorNumber) {
    return saveConfig(t.config, configFilePath(t), errorNumber);
}

std::string joinConfigPath(const std::string& directory, const std::string& name) {
    // A name with a separator or a drive ("C:TAVIK.DEF") already says where it is.
    if (name.find_first_of("/\\:") != std::string::npos) return name;
    if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\'))
        return directory + name;
    return directory + "/" + name;
}

std::string configFilePath(const Tavik& t) {
    return joinConfigPath(t.paths.configDirectory, t.paths.configFileName);
}

std::string directoryFilePath(const Tavik& t) {
    return joinConfigPath(t.paths.configDirectory, t.paths.directoryFileName);
}

std::string initialConfigDirectory(Tavik& t, bool* fromEnvironment) {
    std::string dir;
    auto env = t.pc.dos.getEnv("TAVIKDIR");
    if (env && !env->empty()) {
        dir = *env;
        if (fromEnvironment) *fromEnvironment = true;
    } else {
        if (fromEnvironment) *fromEnvironment = false;
        auto cwd = t.pc.dos.currentDirectory();
        dir = cwd ? *cwd : ".";
    }
    // One trailing separator goes; the root itself stays.
    if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

int fieldCount(ConfigField f) {
    return rangeOf(f).count;
}

int fieldIndex(const ConfigRecord& c, ConfigField f) {
    const FieldRange& r = rangeOf(f);
    int v = c.*(r.member);
    if (f == ConfigField::columns) return v == 132 ? 1 : 0;
    return clampIndex(v, r.count, r.fallback);
}

}  // namespace tavik
