// The name a received file is stored under, from any name a sender gives: either "" or
// one plain path component (no "/" or "\", not "." or "..", no control bytes, at most 255
// bytes) that ends the sent name, and the same again when reduced once more.
#include <string>

#include "fuzz/fuzz_target.h"
#include "kits/protocols/protocols.h"

namespace {

int receivedName(const uint8_t* data, size_t size) {
    const std::string sent(reinterpret_cast<const char*>(data), size);
    const std::string name = kits::protocols::safeReceivedName(sent);
    if (name.empty()) return 0;
    if (name == "." || name == ".." || name.size() > 255) fuzz::finding("a name that is not one component");
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) fuzz::finding("a separator or control byte kept");
    if (sent.size() < name.size() || sent.compare(sent.size() - name.size(), name.size(), name) != 0)
        fuzz::finding("a name that is not the end of the sent one");
    if (kits::protocols::safeReceivedName(name) != name) fuzz::finding("reducing twice changed the name");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(received_name, receivedName)
