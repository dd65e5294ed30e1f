/*
 * Carries file transfers: it moves bytes over a line, buffers and times the input, checks it with
 * CRCs, shows progress and handles the files at both ends. Two channels, one over file descriptors
 * and one over a port of the serial engine, offer the same calls, so Reader, Progress and Counters
 * work on either and take their time from it. Reader hands out data and turns a break, a lost
 * carrier, a timeout or the end of the line into event codes. ReceiveFile and SendFile own one
 * descriptor each; a received file is unlinked unless it is closed with keep set.
 */
#include "kits/protocols/common.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/serial/serial.h"
#include "pc/machine.h"

namespace kits::protocols {

namespace {

// Eight tables for CRC-32 by slices of eight bytes.
constexpr std::array<std::array<uint32_t, 256>, 8> makeCrc32() {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Bits leave at the low end, so the polynomial is in its reflected form. For i = 128 seven
        // plain shifts give 1 and the eighth step leaves 0xEDB88320 as the entry.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? ((c >> 1) ^ 0xEDB88320u) : (c >> 1);
        t[0][i] = c;
    }
    // Table s holds the effect of a byte followed by s zero bytes, each made from the table before
    // it. Table 0 must therefore be complete first.
    for (uint32_t i = 0; i < 256; ++i)
        for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr auto kCrc32 = makeCrc32();

uint64_t monotonic_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace

uint16_t crc16(const uint8_t* p, size_t n, uint16_t crc) {
    for (size_t i = 0; i < n; ++i) crc = crc16Byte(crc, p[i]);
    return crc;
}

// Neither presets nor inverts the CRC: the value passed in is continued as it stands, so a block
// can be fed in pieces. With n = 20, two rounds take eight bytes each and the last loop takes the
// remaining four.
uint32_t crc32Update(const uint8_t* p, size_t n, uint32_t crc) {
    while (n >= 8) {
        // The running CRC is mixed into the first four bytes only. Those bytes are joined low byte
        // first by shifts, so the result does not depend on the byte order or alignment of the
        // host.
        uint32_t a = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                            uint32_t(p[3]) << 24);
        // The first byte has seven bytes after it and uses table 7; the eighth has none and uses
        // table 0.
        crc = kCrc32[7][a & 0xFF] ^ kCrc32[6][(a >> 8) & 0xFF] ^ kCrc32[5][(a >> 16) & 0xFF] ^
              kCrc32[4][a >> 24] ^ kCrc32[3][p[4]] ^ kCrc32[2][p[5]] ^ kCrc32[1][p[6]] ^
              kCrc32[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n--) crc = (crc >> 8) ^ kCrc32[0][(crc ^ *p++) & 0xFF];
    return crc;
}

// ---------------------------------------------------------------------------------------
// Channels

uint64_t Channel::now_ms() { return monotonic_ms(); }

// Returns the byte count, 0 when nothing came in time, or -1 at the end, which ended_ makes
// permanent. n must be above zero, because a read of no bytes would look like the end of the
// input.
int FdChannel::read(uint8_t* buf, int n, int timeout_ms) {
    if (ended_) return -1;
    pollfd p{in_, POLLIN, 0};
    // A negative timeout becomes 0, since poll() would take it as a wait without limit.
    int r = ::poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms);
    if (r <= 0) return 0;
    ssize_t got = ::read(in_, buf, static_cast<size_t>(n));
    if (got > 0) return static_cast<int>(got);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    ended_ = true;
    return -1;
}

// Loops until every byte is out, because a descriptor may take only part of a block. False can
// therefore come after some bytes have already gone.
bool FdChannel::write(const uint8_t* bytes, size_t n) {
    while (n > 0) {
        if (ended_) return false;
        ssize_t w = ::write(out_, bytes, n);
        if (w > 0) {
            bytes += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd p{out_, POLLOUT, 0};
            // The 30 seconds cover one stall, not the whole block: each time the descriptor takes
            // bytes again, a later wait starts afresh.
            if (::poll(&p, 1, 30000) <= 0) return false;
            if (p.revents & (POLLERR | POLLHUP)) return false;
            continue;
        }
        return false;
    }
    return true;
}

void FdChannel::purgeInput() {
    uint8_t scratch[4096];
    pollfd p{in_, POLLIN, 0};
    while (!ended_ && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        if (::read(in_, scratch, sizeof scratch) <= 0) break;
    }
}

// Reading the request clears it, so one press is reported once.
bool FdChannel::breakPressed() {
    bool was = breakRequest;
    breakRequest = false;
    return was;
}

PortChannel::PortChannel(kits::serial::Engine& engine, pc::Machine& machine, int port)
    : engine_(engine), machine_(machine), port_(port) {}

int PortChannel::read(uint8_t* buf, int n, int timeout_ms) {
    uint64_t end = now_ms() + static_cast<uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (!engine_.port_is_open(port_)) return -1;
        // Waiting data is taken before the carrier and the deadline are looked at. Bytes that
        // arrived before a hang-up are still delivered, and a timeout of 0 still gets one try.
        if (engine_.port_rx_count(port_) > 0) {
            int count = n;
            if (engine_.port_read(port_, buf, count) < 0) return -1;
            if (count > 0) return count;
        }
        if (engine_.port_carrier(port_) == 0 && engine_.port_rx_count(port_) <= 0) return -1;
        if (now_ms() >= end) return 0;
        // A wait shorter than the rest of the tick ends on time.
        const uint64_t nextTick_ns = pc::Clock::tickStart_ns(machine_.clock.ticks() + 1);
        machine_.clock.idleUntil(std::min(end * 1000000u, nextTick_ns));
    }
}

bool PortChannel::write(const uint8_t* bytes, size_t n) {
    // The kit queues a send whole or refuses it when its transmit buffer has no room:
    // pieces of a quarter of that buffer go in as the line takes them, the waits going
    // through the idle hook (which keeps reading the line, so a peer blocked on its own
    // writes goes on). A line that takes nothing for 30 seconds has failed.
    constexpr size_t kPiece = kits::serial::kTxBufferBytes / 4;
    uint64_t deadline = now_ms() + 30000;
    while (n > 0) {
        size_t piece = n < kPiece ? n : kPiece;
        if (engine_.port_send(port_, bytes, piece) >= 0) {
            bytes += piece;
            n -= piece;
            // Each accepted piece restarts the deadline, so a long block on a slow line does not
            // fail for its total time.
            deadline = now_ms() + 30000;
            continue;
        }
        if (!engine_.port_is_open(port_) || engine_.port_carrier(port_) == 0) return false;
        if (now_ms() >= deadline) return false;
        machine_.clock.idle();
    }
    return true;
}

void PortChannel::purgeInput() {
    uint8_t scratch[4096];
    while (engine_.port_rx_count(port_) > 0) {
        // The count goes in as the room in the buffer and comes back as the bytes read, so it is
        // set again on every round.
        int count = sizeof scratch;
        if (engine_.port_read(port_, scratch, count) < 0 || count <= 0) break;
    }
}

bool PortChannel::breakPressed() { return engine_.xck_break_seen() != 0; }
// True for exactly 1, while read() and write() above give up on 0.
bool PortChannel::carrier() { return engine_.port_carrier(port_) == 1; }
// Uses the machine's clock in place of the host's, so the deadlines here and the idle waits of
// read() share one time base.
uint64_t PortChannel::now_ms() { return machine_.clock.elapsed_ns() / 1000000u; }

// ---------------------------------------------------------------------------------------
// Reader

int Reader::ms(int base_ms) const {
    // The result is at least 1 ms: a base of 10 with a scale of 0.05 gives 0.5, which would
    // otherwise be cut to 0 and become a mere poll.
    double v = base_ms * ch_.timeoutScale;
    return v < 1 ? 1 : static_cast<int>(v);
}

int Reader::control() {
    // A break wins over a lost carrier. breakPressed() may consume the request, so it is called
    // only when the flag asks for it.
    if ((flags_ & kWatchBreak) && ch_.breakPressed()) return kBreak;
    if ((flags_ & kWatchCarrier) && !ch_.carrier()) return kNoCarrier;
    return 0;
}

// Overwrites the buffer from its start, so it may be called only when all buffered bytes are used.
// It returns the first new byte itself and leaves pos_ at 1 for the rest.
int Reader::fill(int timeout_ms) {
    uint64_t now = ch_.now_ms();
    uint64_t end = now + static_cast<uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        // The control flags are looked at on every refill, at most every 50 ms while
        // data streams in.
        if (now >= lastControl_ms_ + 50 || len_ == 0) {
            lastControl_ms_ = now;
            if (int c = control()) return c;
        }
        // Long waits are cut into slices of at most 100 ms so that control() gets its turn: a
        // timeout of 250 can run as 100, 100 and 50.
        int slice = static_cast<int>(std::min<uint64_t>(end > now ? end - now : 0, 100));
        int got = ch_.read(buf_.data(), static_cast<int>(buf_.size()), slice);
        if (got < 0) {
            // A break or lost carrier that explains the end is reported in place of the plain end
            // of line.
            if (int c = control()) return c;
            return kLineEnded;
        }
        if (got > 0) {
            pos_ = 1;
            len_ = static_cast<size_t>(got);
            return buf_[0];
        }
        // The zero length also makes the next round call control() without regard to the 50 ms
        // spacing.
        len_ = pos_ = 0;
        now = ch_.now_ms();
        if (now >= end) {
            if (int c = control()) return c;
            return kTimeout;
        }
    }
}

// True means carry on, even when no byte has arrived; false means event holds the reason to stop.
// Unlike fill(), it does not wait and consumes no byte.
bool Reader::poll(int& event) {
    event = 0;
    if (pos_ < len_) return true;
    uint64_t now = ch_.now_ms();
    if (now >= lastControl_ms_ + 50) {
        lastControl_ms_ = now;
        if ((event = control()) != 0) return false;
    }
    int got = ch_.read(buf_.data(), static_cast<int>(buf_.size()), 0);
    if (got < 0) {
        event = control();
        if (!event) event = kLineEnded;
        return false;
    }
    pos_ = 0;
    len_ = static_cast<size_t>(got);
    return true;
}

// Collects input for the given time without consuming it, and stops early when the buffer is full.
void Reader::hold(int ms) {
    const uint64_t end = ch_.now_ms() + static_cast<uint64_t>(ms < 0 ? 0 : ms);
    for (uint64_t now = ch_.now_ms(); now < end; now = ch_.now_ms()) {
        // Once everything is used, the whole buffer is free again. Otherwise unread bytes stay in
        // place and new ones go behind them.
        if (pos_ == len_) pos_ = len_ = 0;
        if (len_ == buf_.size()) return;
        const int room = static_cast<int>(buf_.size() - len_);
        const int got = ch_.read(buf_.data() + len_, room, static_cast<int>(end - now));
        if (got < 0) return;  // the next get() reports the end
        len_ += static_cast<size_t>(got);
    }
}

// ---------------------------------------------------------------------------------------
// Status rows

std::string rateText(double bps) {
    // The units are decimal and the argument is in bytes per second: 50000 gives "50.0 KB/s".
    char t[32];
    if (bps >= 1e6)
        std::snprintf(t, sizeof t, "%.1f MB/s", bps / 1e6);
    else
        std::snprintf(t, sizeof t, "%.1f KB/s", bps / 1e3);
    return t;
}

void Progress::startFile(const std::string& name, int64_t total, int64_t startAt) {
    name_ = name;
    total_ = total;
    // A resumed file starts both counts at startAt, so the rate covers only the bytes moved now.
    // From 1000000 to 1500000 in 10 seconds is 50.0 KB/s, not 150.0.
    done_ = start_done_ = startAt;
    start_ms_ = ch_.now_ms();
    show();
}

void Progress::show() {
    if (!enabled_ || !ch_.status) return;
    uint64_t now = ch_.now_ms();
    next_ms_ = now + 250;
    char line[160];
    std::snprintf(line, sizeof line, "%s  File: %.50s", protocol_.c_str(), name_.c_str());
    ch_.status(4, line);
    double secs = static_cast<double>(now - start_ms_) / 1000.0;
    double rate = secs > 0 ? static_cast<double>(done_ - start_done_) / secs : 0;
    // A negative total means the length is unknown, and the row leaves it out.
    if (total_ >= 0)
        std::snprintf(line, sizeof line, "Bytes: %lld of %lld   Rate: %s   Errors: %d  %.20s",
                      static_cast<long long>(done_), static_cast<long long>(total_),
                      rateText(rate).c_str(), errors_, lastError_.c_str());
    else
        std::snprintf(line, sizeof line, "Bytes: %lld   Rate: %s   Errors: %d  %.20s",
                      static_cast<long long>(done_), rateText(rate).c_str(), errors_,
                      lastError_.c_str());
    ch_.status(5, line);
}

void Counters::changed(bool force) {
    if (!ch_.transferMessage) return;
    int now[4] = {acks, naks, timeouts, junk};
    if (std::equal(now, now + 4, shown_)) return;
    uint64_t t = ch_.now_ms();
    // A skipped update leaves shown_ alone, so a later call still sees the difference. force
    // passes over the 250 ms spacing but not the test for unchanged counts.
    if (!force && t < next_ms_) return;
    next_ms_ = t + 250;
    std::copy(now, now + 4, shown_);
    ch_.transferMessage(format_.c_str(), acks, naks, timeouts, junk);
}

// ---------------------------------------------------------------------------------------
// Files

std::string safeReceivedName(const std::string& sent) {
    // Both kinds of slash separate directories, so "a\b/c.txt" becomes "c.txt". An empty result
    // means the name is refused.
    size_t cut = sent.find_last_of("/\\");
    std::string name = cut == std::string::npos ? sent : sent.substr(cut + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return "";
    // The unsigned type matters: bytes from 0x80 up would be negative in a signed char and be
    // refused as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return "";
    return name;
}

namespace {

// Opens for writing without following a symbolic link; refuses all but regular files.
int openRegular(const std::string& path, int extra) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | extra, 0644);
    if (fd < 0) return -1;
    struct stat st{};
    // The check is made on the open descriptor, so it concerns the very file that will be written,
    // whatever happens to the name meanwhile. Blocking mode is restored afterwards.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, 0);
    return fd;
}

}  // namespace

ReceiveFile::~ReceiveFile() {
    // A file still open here is removed from disk, a resumed one included. Whoever wants to keep
    // the bytes must call close() with keep set first.
    if (fd >= 0) close(false);
}

bool ReceiveFile::openReplace(const std::string& p) {
    // A FIFO or device is never opened (O_NONBLOCK keeps a FIFO from blocking the check).
    struct stat st{};
    if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    fd = openRegular(p, O_CREAT);
    if (fd < 0) return false;
    // The old content is dropped only after openRegular() has accepted the file; O_TRUNC in the
    // open would act before that check.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        fd = -1;
        return false;
    }
    path = p;
    written = 0;
    return true;
}

bool ReceiveFile::openUnique(const std::string& dir, const std::string& name) {
    for (int n = 0; n < 1000; ++n) {
        std::string p = joinPath(dir, n == 0 ? name : name + "." + std::to_string(n));
        // O_EXCL makes the test and the creation one step, so an existing file is not touched. The
        // names tried are "a.txt", "a.txt.1" and so on up to "a.txt.999".
        fd = openRegular(p, O_CREAT | O_EXCL);
        if (fd >= 0) {
            path = p;
            written = 0;
            return true;
        }
        // Only a taken name is worth another number; other errors end the search.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReceiveFile::openResume(const std::string& p) {
    // Without O_CREAT a missing file is a failure, as there is nothing to resume.
    fd = openRegular(p, 0);
    if (fd < 0) return false;
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) {
        ::close(fd);
        fd = -1;
        return false;
    }
    path = p;
    // The seek has left the offset at the end, so write() appends, and written counts the bytes
    // already there.
    written = end;
    return true;
}

bool ReceiveFile::write(const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
        // Counted piece by piece, so written is right even when a later piece fails.
        written += w;
    }
    return true;
}

bool ReceiveFile::truncateTo(int64_t length) {
    // Only shortens: a negative length or one at or past the end changes nothing and counts as
    // success.
    if (length < 0 || length >= written) return true;
    if (::ftruncate(fd, length) != 0) return false;
    written = length;
    // ftruncate() does not move the offset. After cutting 5000 bytes to 4096, the next write would
    // otherwise land at 5000 and leave 904 zero bytes between.
    return ::lseek(fd, length, SEEK_SET) == length;
}

bool ReceiveFile::close(bool keep, int64_t mtime) {
    if (fd < 0) return false;
    bool ok = true;
    // The time is set after the last write, which would change it again, and while the descriptor
    // is still open.
    if (keep && mtime > 0) {
        timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(mtime);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ::futimens(fd, times);
    }
    // A failing close() can be the first sign of a lost write, so it makes the result false. The
    // descriptor is given up either way.
    if (::close(fd) != 0) ok = false;
    fd = -1;
    if (!keep) ::unlink(path.c_str());
    return ok;
}

SendFile::~SendFile() { close(); }

bool SendFile::open(const std::string& p) {
    fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        return false;
    }
    ::fcntl(fd, F_SETFL, 0);
    path = p;
    size_t cut = p.find_last_of('/');
    name = cut == std::string::npos ? p : p.substr(cut + 1);
    // Size and time are those at the moment of opening; later changes to the file do not show
    // here.
    size = st.st_size;
    mtime = st.st_mtime;
    return true;
}

// pread() takes its own offset, so blocks can be sent again in any order. The count falls short of
// n only at the end of the file: 1024 asked at 0 of a 1000-byte file gives 1000.
ssize_t SendFile::readAt(uint8_t* p, size_t n, int64_t offset) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, p + got, n - got, offset + static_cast<int64_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

void SendFile::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

FileHeader parseFileHeader(const uint8_t* data, size_t n) {
    FileHeader fh;
    size_t nul = 0;
    while (nul < n && data[nul] != 0) ++nul;
    fh.name.assign(reinterpret_cast<const char*>(data), nul);
    // Nothing follows the name, so size and time keep their defaults.
    if (nul + 1 >= n) return fh;
    std::string rest(reinterpret_cast<const char*>(data) + nul + 1, n - nul - 1);
    // Stops at the next zero byte, so padding after the text is ignored.
    rest = rest.substr(0, rest.find('\0'));
    const char* s = rest.c_str();
    char* e = nullptr;
    long long size = std::strtoll(s, &e, 10);
    // A size that is missing, negative or 2^40 and above is not taken over, and the default stays.
    if (e != s && size >= 0 && size < (1ll << 40)) fh.size = size;
    if (e && *e == ' ') {
        const char* t = e + 1;
        // The time is octal, unlike the decimal size: "1024 14000000000" gives size 1024 and time
        // 1610612736.
        long long mt = std::strtoll(t, &e, 8);
        if (e != t && mt > 0 && mt < (1ll << 40)) fh.mtime = mt;
    }
    return fh;
}

// Gives "." for "a", "/" for "/a" and "/x" for "/x/a", so the result can be opened as a directory.
std::string directoryOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // An empty directory adds no slash, which would turn a relative name into one at the root.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::vector<std::string> expandPattern(const std::string& pattern) {
    std::vector<std::string> out;
    std::string p = pattern;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t cut = p.find_last_of('/');
    std::string dir = cut == std::string::npos ? "." : (cut == 0 ? "/" : p.substr(0, cut));
    std::string leaf = cut == std::string::npos ? p : p.substr(cut + 1);
    // Results keep the directory as it was given: "in\*.c" yields "in/a.c", and "*.c" yields "a.c"
    // rather than "./a.c". Wildcards count only in the last part.
    std::string prefix = cut == std::string::npos ? "" : p.substr(0, cut + 1);
    auto regular = [](const std::string& f) {
        struct stat st{};
        return ::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    // A plain name yields itself if it is a regular file, or an empty list.
    if (leaf.find_first_of("*?[") == std::string::npos) {
        if (regular(p)) out.push_back(p);
        return out;
    }
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            // FNM_PERIOD keeps names with a leading dot out unless the pattern spells the dot.
            if (::fnmatch(leaf.c_str(), n.c_str(), FNM_PERIOD) != 0) continue;
            if (regular(prefix + n)) out.push_back(prefix + n);
        }
        ::closedir(d);
    }
    // readdir() gives no fixed order, so sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kits::protocols
