// Host graphics commands (CSI ... :). The parameters are read with the interpreter's
// readers; the drawing itself is the graphics library's (kits/graphics).
#include "tavik/emulation/graphics.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kits/graphics/graphics.h"
#include "pc/machine.h"
#include "tavik/emulation/params.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video_state.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// The terminator needs the last place of the name array: with kImageNameSize 100, a name holds at
// most 99 bytes, at 0 to 98.
constexpr int kMaxNameBytes = kImageNameSize - 1;
// The most image bytes a screen can show: a 640 x 480 image and its header. A longer
// inline image is taken in and dropped.
const size_t kMaxInlineImage = gfx::imageBytes(640, 480);

// The first parameter of the sequence selects one of these; any other value draws nothing and only
// ends the sequence.
enum GraphicsCommand : int {
    kImageFile = 1,
    kInlineImage = 2,
    kSetPixel = 3,
    kLineTo = 4,
    kMoveTo = 5,
    kEllipse = 6,
    kFloodFill = 7,
    kPie = 8,
    kRectangle = 9,
    kSetColour = 10,
    kLineStyle = 11,
};

bool drawing(const Tavik& t) { return t.video.displayMode == kModeGraphics; }

// Each call takes the next parameter, so the order of the calls is the order of the parameters.
// Keep them in separate initialisers: as arguments of one call they could be evaluated in any
// order.
int word(Tavik& t) { return readWord(t, 0, 0); }
int byte(Tavik& t) { return readByte(t, 0, 0); }

// Records where the image goes and how many bytes to expect, then hands the following bytes to
// graphicsImageByte. The parameters must have been read before, since they are cleared here.
void startCollecting(Tavik& t, bool inlineImage, int x, int y, int length) {
    GraphicsCommandState& g = t.graphics;
    g.inlineImage = inlineImage;
    g.imageX = x;
    g.imageY = y;
    g.imageLength = length;
    g.imageCount = 0;
    g.imageName.fill(0);
    g.imageData.clear();
    // An image that is too large, or that starts in a text view, is still counted to its end, so
    // that its bytes are not taken for text or sequences.
    g.keepImageData = inlineImage && static_cast<size_t>(length) <= kMaxInlineImage && drawing(t);
    if (g.keepImageData) g.imageData.reserve(static_cast<size_t>(length));
    clearParams(t);
    // A collecting code as the state makes interpretByte pass on each byte as it is, ESC included,
    // until finishCollecting returns to ground.
    t.parser.parserState = kActImageName;
}

// The parser goes back to ground before anything else, so the early return in a text view and a
// file that cannot be read leave it ready for the next byte too.
void finishCollecting(Tavik& t) {
    GraphicsCommandState& g = t.graphics;
    clearParams(t);
    t.parser.parserState = kGround;
    if (!drawing(t)) return;
    if (g.inlineImage) {
        if (g.keepImageData)
            gfx::putImage(t.pc, g.imageX, g.imageY, g.imageData);
    } else {
        std::vector<uint8_t> data;
        if (readImageFile(g.imageName.data(), data)) gfx::putImage(t.pc, g.imageX, g.imageY, data);
    }
    g.imageData.clear();
    // clear() alone would keep the capacity reserved for the image.
    g.imageData.shrink_to_fit();
}

// Opens `name` below the current directory: the kernel resolves it and refuses any step
// out of the directory (through "..", an absolute symbolic link or one pointing upwards).
int openBeneath(const std::string& name) {
    open_how how{};
    // The file's type is checked only after opening, so O_NONBLOCK keeps a named pipe without a
    // writer from stalling the terminal here.
    how.flags = O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, AT_FDCWD, name.c_str(), &how, sizeof how);
    // Only a kernel without the call goes on to the fallback; every other error, such as a path
    // leading out of the directory, is final.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    // Kernels before 5.6: resolve the path ourselves and compare it with the directory.
    char here[PATH_MAX], there[PATH_MAX];
    if (!getcwd(here, sizeof here) || !realpath(name.c_str(), there)) return -1;
    const size_t n = std::strlen(here);
    // The byte after the prefix must be a separator: for /home/a, /home/a/x passes but /home/ab/x
    // does not. The root directory already ends in its slash, hence the second case.
    const bool beneath = std::strncmp(here, there, n) == 0 && (there[n] == '/' || (n == 1 && here[0] == '/'));
    if (!beneath) return -1;
    return ::open(there, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
}

// read may return less than asked, so it is repeated until count bytes are in; the end of the file
// before that is a failure.
bool readAll(int fd, uint8_t* out, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, out + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Backslashes are converted first so that the component check sees them as separators. A refusal
// before the file is opened leaves data as it was; a failure after that empties it.
bool readImageFile(const std::string& given, std::vector<uint8_t>& data) {
    std::string name = given;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/') return false;
    for (size_t at = 0; at <= name.size();) {
        const size_t end = std::min(name.find('/', at), name.size());
        // Only a whole component counts: a/../b is refused, while a/..b passes.
        if (name.compare(at, end - at, "..") == 0 && end - at == 2) return false;
        at = end + 1;
    }
    const int fd = openBeneath(name);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    uint8_t header[kImageFileHeaderBytes];
    if (ok) ok = readAll(fd, header, sizeof header);
    if (ok) {
        // Low byte first: 0x34, 0x12 give 0x1234, or 4660 bytes. Two bytes cannot state more than
        // 65535, which bounds the allocation.
        const size_t size = static_cast<size_t>(header[4] | (header[5] << 8));
        data.assign(size, 0);
        ok = readAll(fd, data.data(), size);
    }
    ::close(fd);
    if (!ok) data.clear();
    return ok;
}

// runAction returns straight after this call, so the parser state is settled here: cases that
// break reach the common reset at the end, while the two image cases return with the collecting
// state set.
void graphicsCommand(Tavik& t) {
    if (!finishParams(t, 0, 7)) return;
    refreshView(t, false);
    gfx::GraphicsState& lib = t.graphics.library;
    pc::Machine& pc = t.pc;
    const bool draw = drawing(t);
    const int command = readByte(t, 0, 0);
    switch (command) {
        case kImageFile: {
            // Here the length comes before the position; for an inline image it comes after.
            const int n = byte(t);
            const int x = word(t), y = word(t);
            startCollecting(t, false, x, y, n);
            return;
        }
        case kInlineImage: {
            const int x = word(t), y = word(t), n = word(t);
            // The count is compared only after a byte is taken, so a length of 0 would swallow the
            // byte after the sequence.
            if (n == 0) break;
            startCollecting(t, true, x, y, n);
            return;
        }
        case kSetPixel: {
            const int x = word(t), y = word(t);
            gfx::setColour(lib, byte(t));
            if (draw) gfx::setPixel(pc, lib, x, y);
            break;
        }
        case kLineTo: {
            const int x = word(t), y = word(t);
            gfx::setColour(lib, byte(t));
            // In a text view the position still moves to the line's end, so later lines start from
            // the right place.
            if (draw) gfx::lineTo(pc, lib, x, y);
            else gfx::moveTo(lib, x, y);
            break;
        }
        case kMoveTo: {
            const int x = word(t), y = word(t);
            gfx::moveTo(lib, x, y);
            break;
        }
        case kEllipse:
        case kRectangle: {
            const int f = word(t), x1 = word(t), y1 = word(t), x2 = word(t), y2 = word(t);
            if (!draw) break;
            if (command == kEllipse) gfx::ellipse(pc, lib, f, x1, y1, x2, y2);
            else gfx::rectangle(pc, lib, f, x1, y1, x2, y2);
            break;
        }
        case kFloodFill: {
            const int x = word(t), y = word(t), c = word(t);
            if (draw) gfx::floodFill(pc, lib, x, y, c);
            break;
        }
        case kPie: {
            int v[9];
            for (int& p : v) p = word(t);
            if (draw) gfx::pie(pc, lib, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            break;
        }
        case kSetColour:
            gfx::setColour(lib, word(t));
            break;
        case kLineStyle: {
            // The reader gives 0 for an empty parameter and for any pattern with bit 15
            // set (those arrive as negative numbers), so 0 stands for the solid line.
            const int m = word(t);
            gfx::setLineStyle(lib, m == 0 ? gfx::kSolidLine : static_cast<uint16_t>(m));
            break;
        }
        default:
            break;
    }
    clearParams(t);
    t.parser.parserState = kGround;
}

void graphicsImageByte(Tavik& t) {
    GraphicsCommandState& g = t.graphics;
    const uint8_t b = t.parser.currentChar;
    if (g.inlineImage) {
        // The count below advances whether or not the byte is kept; it alone finds the image's
        // end.
        if (g.keepImageData) g.imageData.push_back(b);
        if (++g.imageCount >= g.imageLength) finishCollecting(t);
        return;
    }
    // The last byte that fits goes to place 98 and its terminator to 99, the end of the array.
    if (g.imageCount < kMaxNameBytes) {
        g.imageName[static_cast<size_t>(g.imageCount)] = static_cast<char>(b);
        g.imageName[static_cast<size_t>(g.imageCount) + 1] = 0;
    }
    ++g.imageCount;
    if (g.imageCount >= g.imageLength || g.imageCount >= kMaxNameBytes) finishCollecting(t);
}

}  // namespace tavik
