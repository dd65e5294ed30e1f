/*
 * Turns the adapter's state into a snapshot, a picture or text, and saves it. The path's ending
 * alone picks the form, and the snapshot records that choice, so saving does not look at the
 * ending again. Taking reads the adapter, while saving needs only the snapshot. PNG files can also
 * be read back into the same frame type.
 */
#include "front/snapshot.h"

#include <png.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "pc/dos.h"
#include "pc/video.h"

namespace front {

namespace {

// Only s is lowercased, so suffix must be given in lower case: "A.PNG" matches ".png".
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}


}  // namespace

pc::Frame renderAdapter(const pc::VideoAdapter& video) {
    pc::RomFonts fonts;
    pc::loadRomFonts(pc::dataDirectory(), fonts);  // a missing ROM draws blank cells
    pc::Frame frame;
    // The phase is fixed, not read from the blink counters, so the moment of capture does not
    // change the picture.
    pc::renderFrame(video, fonts, pc::RenderPhase{true, true}, frame);
    return frame;
}

bool readPng(const std::string& path, pc::Frame& image, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = path + ": " + img.message;
        return false;
    }
    img.format = PNG_FORMAT_RGB;
    // From here on a failed read leaves image altered, so use it only when the result is true.
    image.width_px = static_cast<int>(img.width);
    image.height_px = static_cast<int>(img.height);
    // The format must be set first, as the size depends on it: RGB takes 3 bytes a pixel, so 640
    // by 400 needs 768000.
    image.rgb.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, image.rgb.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

Snapshot takeSnapshot(const pc::VideoAdapter& video, const std::string& path, bool attrs,
                      const GlyphTextSource& glyphs) {
    Snapshot snap;
    snap.png = endsWith(path, ".png");
    if (snap.png)
        snap.frame = renderAdapter(video);
    else
        snap.text = textSnapshot(captureText(video, glyphs), attrs);
    return snap;
}

bool saveSnapshot(const Snapshot& snap, const std::string& path, std::string& error) {
    // Written so that a FIFO nobody reads (or any other file that does not take the
    // bytes) gives an error instead of holding up the end of the program.
    if (snap.png) {
        if (snap.frame.width_px <= 0 || snap.frame.height_px <= 0) {
            error = "the adapter shows no picture";
            return false;
        }
        return pc::writeFramePng(snap.frame, path, error);
    }
    return pc::writeFileBounded(path, snap.text, error);
}

bool writeSnapshot(const pc::VideoAdapter& video, const std::string& path, bool attrs,
                   const GlyphTextSource& glyphs, std::string& error) {
    return saveSnapshot(takeSnapshot(video, path, attrs, glyphs), path, error);
}

}  // namespace front
