// A transfer line made of one fuzz input: the receive engines read it in small pieces,
// then the line ends; whatever they send is dropped and time-outs cost almost nothing.
// `DownloadBox` is the scratch download directory of the whole-engine targets: a
// directory `dl` inside a box of its own, so that a file written outside `dl` shows up.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/fuzz_target.h"
#include "kits/protocols/protocols.h"

namespace fuzz {

class MemoryChannel : public kits::protocols::Channel {
  public:
    MemoryChannel(const uint8_t* data, size_t size) : data_(data), size_(size) { timeoutScale = 1e-4; }
    int read(uint8_t* buf, int n, int) override {
        if (at_ >= size_) return -1;
        // Pieces of 1 to 64 bytes, as a serial line hands them out.
        const size_t piece = std::min<size_t>({size_ - at_, static_cast<size_t>(n), 1 + (at_ * 7) % 64});
        std::memcpy(buf, data_ + at_, piece);
        at_ += piece;
        return static_cast<int>(piece);
    }
    bool write(const uint8_t*, size_t) override { return at_ < size_; }
    bool carrier() override { return at_ < size_; }
    // A clock that moves on with every look, so that no wait of an engine outlasts the input.
    uint64_t now_ms() override { return clock_ += 5; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    uint64_t clock_ = 0;
};

class DownloadBox {
  public:
    DownloadBox() : box_(makeScratchDirectory("box")), dir_(box_ / "dl") {}
    ~DownloadBox() {
        std::error_code ec;
        std::filesystem::remove_all(box_, ec);
    }
    DownloadBox(const DownloadBox&) = delete;
    DownloadBox& operator=(const DownloadBox&) = delete;
    // An empty download directory for the next input (emptied only when the last check
    // found something in it, which saves most inputs a removal and a new directory).
    std::string fresh() {
        if (dirty_) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            dirty_ = false;
        }
        std::filesystem::create_directory(dir_);
        return dir_.string();
    }
    // After an engine ran: nothing beside `dl` in the box, only regular files directly in
    // `dl`; returns the count of files and their total size in `bytes`.
    size_t check(uintmax_t& bytes) {
        dirty_ = true;
        for (const auto& e : std::filesystem::directory_iterator(box_))
            if (e.path() != dir_) finding("a file written outside the download directory");
        size_t files = 0;
        bytes = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            if (!e.is_regular_file() || e.is_symlink()) finding("a download that is not a plain file");
            ++files;
            bytes += e.file_size();
        }
        if (ec) finding("the download directory went away");
        dirty_ = files > 0;
        return files;
    }

  private:
    std::filesystem::path box_, dir_;
    bool dirty_ = true;
};

}  // namespace fuzz
