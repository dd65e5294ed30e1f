// The phone book, the dial-string rules and the telnet filter of the virtual modem.
#include "kits/serial/modem.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pc/dos.h"

namespace kits::serial {

namespace {

// The four verbs are the highest telnet commands below IAC, so fromHost tells them from the rest
// with a single comparison against kWill.
constexpr uint8_t kSe = 240, kSb = 250, kWill = 251, kWont = 252, kDo = 253, kDont = 254;
constexpr uint8_t kOptBinary = 0, kOptEcho = 1, kOptSga = 3, kOptTtype = 24, kOptNaws = 31;
constexpr uint8_t kTtypeSend = 1, kTtypeIs = 0;
constexpr uint8_t kCR = 13;

// Phone book numbers and dialed numbers both pass through here, so "555-0100" and "(555) 0100"
// compare equal as "5550100". The cast matters because std::isdigit is undefined for negative char
// values.
std::string digitsOf(const std::string& s) {
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) d.push_back(c);
    return d;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // An all-blank string must return here, since npos as the start position would make substr
    // throw.
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// "pace" or "pace=BPS"; false for any other word.
bool paceOption(const std::string& word, bool& pace, uint32_t& bps) {
    if (word == "pace") {
        pace = true;
        return true;
    }
    // Outputs are written only once the whole word has been accepted, so a false return leaves
    // pace and bps untouched. Plain "pace" leaves bps as it was, with 0 meaning no cap.
    if (word.rfind("pace=", 0) != 0 || word.size() == 5) return false;
    unsigned long v = 0;
    for (size_t i = 5; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        v = v * 10 + static_cast<unsigned long>(word[i] - '0');
        // Checking the limit after each digit keeps v from overflowing however long the word is.
        if (v > 10000000) return false;
    }
    if (v == 0) return false;
    pace = true;
    bps = static_cast<uint32_t>(v);
    return true;
}

// "host" becomes "host:23" and "host:2323" stays as it is. In the bracketed form the colons inside
// the address don't count, so only "]:" shows that a port is present.
std::string withDefaultPort(const std::string& host) {
    // A bracketed IPv6 address or a name with one colon already has its port.
    if (!host.empty() && host[0] == '[')
        return host.find("]:") != std::string::npos ? host : host + ":23";
    return host.find(':') != std::string::npos ? host : host + ":23";
}

}  // namespace

std::vector<PhoneBookEntry> parsePhoneBook(const std::string& text) {
    std::vector<PhoneBookEntry> book;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Trimming first also removes the CR of a DOS line ending, and guarantees that the last
        // word taken below isn't empty.
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        PhoneBookEntry e;
        // The target is the command after "exec:" (the rest of the line), else the last
        // word; before it come the number (any words, their digits counted) and options.
        std::string head;
        // This search comes before the split at the last word because a command may itself contain
        // spaces. The offset of 6 used below is the length of " exec:".
        size_t exec = line.find(" exec:");
        if (exec != std::string::npos) {
            e.target.kind = DialTarget::Kind::Exec;
            e.target.target = trim(line.substr(exec + 6));
            head = line.substr(0, exec);
        } else {
            size_t last = line.find_last_of(" \t");
            if (last == std::string::npos) continue;
            e.target.kind = DialTarget::Kind::Tcp;
            e.target.target = withDefaultPort(line.substr(last + 1));
            head = line.substr(0, last);
        }
        std::istringstream words(head);
        std::string word, number;
        // Words that aren't options are joined into the number, so it may be written in several
        // groups. "555 0100 pace=2400 raw host" gives the digits "5550100", a cap of 2400, telnet
        // off and the target "host:23".
        while (words >> word) {
            if (paceOption(word, e.target.pace, e.target.paceBps)) continue;
            if (word == "raw") {
                e.target.telnet = false;
                continue;
            }
            number += word;
        }
        // An entry without digits could never be matched by resolveDial, and an exec entry may
        // have an empty command; both are dropped here.
        e.digits = digitsOf(number);
        if (!e.digits.empty() && !e.target.target.empty()) book.push_back(std::move(e));
    }
    return book;
}

DialTarget resolveDial(const std::string& dialString, const std::vector<PhoneBookEntry>& book) {
    std::string s = trim(dialString);
    // Modifiers are removed before the string is classified, otherwise the T of "T555-0100;" would
    // count as a letter and make the number a host.
    if (!s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'P' || s[0] == 'p'))
        s = trim(s.substr(1));
    while (!s.empty() && s.back() == ';') s = trim(s.substr(0, s.size() - 1));
    DialTarget direct;
    direct.kind = DialTarget::Kind::Tcp;
    if (s.size() >= 2 && s.front() == '"') {
        size_t close = s.find('"', 1);
        // Without a closing quote, the rest of the string is the host. Empty quotes yield just
        // ":23", which the next check turns into Kind::None.
        direct.target = withDefaultPort(
            trim(s.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        if (direct.target == ":23") return {};
        return direct;
    }
    bool host = false;
    for (char c : s)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == ':') host = true;
    // A host dialed directly keeps the DialTarget defaults, which are telnet on and no pacing of
    // its own; only a book entry can change these per call.
    if (host) {
        std::string noSpaces;
        for (char c : s)
            if (c != ' ') noSpaces.push_back(c);
        direct.target = withDefaultPort(noSpaces);
        return direct;
    }
    const std::string digits = digitsOf(s);
    if (digits.empty()) return {};
    // When several entries have the same digits, the first one in the book wins.
    for (const PhoneBookEntry& e : book)
        if (e.digits == digits) return e.target;
    return {};
}

ModemSetting parseModemSetting(const std::string& text) {
    ModemSetting m;
    std::string rest = text;
    // Options are taken from the front until a word isn't one; that word and everything after it
    // form the path, commas included. "pace=2400,a,b.txt" gives a cap of 2400 and the path
    // "a,b.txt", while "pace" alone leaves the path empty.
    for (;;) {
        size_t comma = rest.find(',');
        std::string word = rest.substr(0, comma);
        if (!paceOption(word, m.pace, m.paceBps)) break;
        if (comma == std::string::npos) {
            rest.clear();
            break;
        }
        rest = rest.substr(comma + 1);
    }
    m.bookPath = rest;
    return m;
}

std::string bookFilePath(const std::string& bookPath) {
    std::string path = bookPath;
    // Only the "~" is replaced, as substr(1) keeps the slash. If HOME isn't set, the path goes on
    // unchanged.
    if (path.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME")) path = home + path.substr(1);
    return pc::nativePath(path);
}

std::string modemSettingProblem(const std::string& text) {
    const ModemSetting m = parseModemSetting(text);
    if (m.bookPath.empty()) return "";
    // The same path expansion is used as when the book is read for a call. Only opening is tested,
    // so entries that parsePhoneBook would skip aren't reported.
    std::ifstream in(bookFilePath(m.bookPath));
    if (!in) return "the phone book " + m.bookPath + " cannot be read";
    return "";
}

// ---------------------------------------------------------------------------------------
// Telnet

void TelnetFilter::fromHost(const uint8_t* bytes, size_t n, std::string& data, std::string& reply) {
    // The state lives in the object, so a command split between two calls resumes at the right
    // byte.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = bytes[i];
        switch (state_) {
            case State::Cr:
                state_ = State::Data;
                // Any byte other than NUL falls through and is handled as ordinary data, so an IAC
                // right after a CR still starts a command.
                if (b == 0) break;  // CR NUL is a bare CR
                [[fallthrough]];
            case State::Data:
                if (b == kIac) {
                    state_ = State::Iac;
                } else {
                    data.push_back(static_cast<char>(b));
                    // In binary mode a NUL after CR is real data and must be kept, so the Cr state
                    // is skipped.
                    if (b == kCR && !him_[kOptBinary]) state_ = State::Cr;
                }
                break;
            case State::Iac:
                if (b == kIac) {
                    data.push_back(static_cast<char>(b));
                    state_ = State::Data;
                } else if (b >= kWill) {
                    // The verb is kept until the option byte arrives, possibly in a later call.
                    verb_ = b;
                    state_ = State::Option;
                } else if (b == kSb) {
                    sub_.clear();
                    state_ = State::Sub;
                } else {
                    state_ = State::Data;  // NOP, GA, AYT and the like: nothing to do
                }
                break;
            case State::Option:
                negotiate(verb_, b, reply);
                state_ = State::Data;
                break;
            case State::Sub:
                // Bytes beyond 256 are discarded, but scanning continues to IAC SE, so an overlong
                // subnegotiation neither grows the buffer nor leaks into the terminal data.
                if (b == kIac)
                    state_ = State::SubIac;
                else if (sub_.size() < 256)
                    sub_.push_back(static_cast<char>(b));
                break;
            case State::SubIac:
                if (b == kSe) {
                    subnegotiation(reply);
                    state_ = State::Data;
                } else {
                    // A doubled IAC stands for one data byte of 255. Any other byte after IAC is
                    // dropped and the subnegotiation goes on.
                    if (b == kIac && sub_.size() < 256) sub_.push_back(static_cast<char>(b));
                    state_ = State::Sub;
                }
                break;
        }
    }
}

void TelnetFilter::negotiate(uint8_t verb, uint8_t option, std::string& reply) {
    // The braces build the string from a list of characters, so option 0 (binary) is appended as a
    // real NUL instead of ending the text.
    auto send = [&](uint8_t v) { reply += std::string{char(kIac), char(v), char(option)}; };
    // What the host may do (it echoes, suppresses go-ahead, sends binary) and what we do
    // (suppress go-ahead, binary, tell the terminal type and the window size); the rest is
    // refused. An answer goes out only when a state changes, so no request loops.
    const bool hisOk = option == kOptEcho || option == kOptSga || option == kOptBinary;
    const bool ourOk =
        option == kOptSga || option == kOptBinary || option == kOptTtype || option == kOptNaws;
    switch (verb) {
        case kWill:
            // The first WILL ECHO sets him_[1] and is answered with DO ECHO; a repeat finds the
            // flag set and gets no answer.
            if (!him_[option]) {
                him_[option] = hisOk;
                send(hisOk ? kDo : kDont);
            }
            break;
        case kWont:
            if (him_[option]) {
                him_[option] = false;
                send(kDont);
            }
            break;
        case kDo:
            if (!us_[option]) {
                us_[option] = ourOk;
                send(ourOk ? kWill : kWont);
                // The size follows WILL NAWS directly, because the host sends no separate request
                // for it. Later changes are sent by setWindow.
                if (ourOk && option == kOptNaws) windowSize(reply);
            }
            break;
        case kDont:
            if (us_[option]) {
                us_[option] = false;
                send(kWont);
            }
            break;
    }
}

void TelnetFilter::windowSize(std::string& reply) const {
    reply += std::string{char(kIac), char(kSb), char(kOptNaws)};
    // Width goes before height, each as two bytes with the high one first. An 80 by 24 window is
    // sent as 255 250 31 0 80 0 24 255 240. A size byte of 255 is doubled so that the host doesn't
    // take it for a command.
    for (int v : {cols_, rows_}) {
        for (uint8_t b : {uint8_t(v >> 8), uint8_t(v & 0xFF)}) {
            reply.push_back(char(b));
            if (b == kIac) reply.push_back(char(kIac));
        }
    }
    reply += std::string{char(kIac), char(kSe)};
}

void TelnetFilter::setWindow(int rows, int cols, std::string& reply) {
    // Each dimension must fit the two bytes that windowSize sends.
    if (rows < 1 || cols < 1 || rows > 0xFFFF || cols > 0xFFFF) return;
    if (rows == rows_ && cols == cols_) return;
    rows_ = rows;
    cols_ = cols;
    // Until the host has agreed to NAWS the size is only stored, and negotiate sends it when DO
    // NAWS arrives.
    if (us_[kOptNaws]) windowSize(reply);
}

void TelnetFilter::subnegotiation(std::string& reply) {
    // The length check protects the two index reads. The type is sent only after DO TTYPE has been
    // accepted; other subnegotiations get no answer.
    if (sub_.size() >= 2 && uint8_t(sub_[0]) == kOptTtype && uint8_t(sub_[1]) == kTtypeSend &&
        us_[kOptTtype]) {
        reply += std::string{char(kIac), char(kSb), char(kOptTtype), char(kTtypeIs)};
        reply += kTerminalType;
        reply += std::string{char(kIac), char(kSe)};
    }
}

// The encoding depends on us_, which fromHost updates through negotiate. Bytes 13 and 255 become
// 13 0 255 255, but once binary is agreed for our side the 13 goes out without the NUL, while 255
// is still doubled.
void TelnetFilter::toHost(const uint8_t* bytes, size_t n, std::string& wire) const {
    for (size_t i = 0; i < n; ++i) {
        wire.push_back(static_cast<char>(bytes[i]));
        if (bytes[i] == kIac) wire.push_back(static_cast<char>(kIac));
        if (bytes[i] == kCR && !us_[kOptBinary]) wire.push_back('\0');
    }
}

}  // namespace kits::serial
