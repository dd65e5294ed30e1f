// The virtual modem's command parser on its own: bytes in, echo and results out.
#include "kits/serial/hayes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/modem_fuzz.h"

using namespace kits::serial;

namespace {

// Feeds all of `typed`, line after line; returns the text and the last command.
std::string type(HayesCommands& h, const std::string& typed, HayesCommand* last = nullptr) {
    std::string out;
    size_t at = 0;
    while (at < typed.size()) {
        HayesCommand cmd;
        at += h.feed(reinterpret_cast<const uint8_t*>(typed.data()) + at, typed.size() - at, out,
                     cmd);
        if (cmd.complete && last) *last = cmd;
    }
    return out;
}

const std::string OK = "\r\nOK\r\n";
const std::string ERROR = "\r\nERROR\r\n";

TEST(HayesCommands, CommandLinesGiveTheirResults) {
    struct Case {
        const char* typed;
        std::string out;
    };
    const Case cases[] = {
        {"AT\r", "AT\r" + OK},
        {"at\r", "at\r" + OK},
        {"noise AT\r", "noise AT\r" + OK},   // bytes before AT only echo
        {"ATE0\rAT\r", "ATE0\r" + OK + OK},  // E0: no more echo
        {"ATE0V0\rAT\r", "ATE0V0\r0\r0\r"},  // V0: number results
        {"ATQ1\rAT\r", "ATQ1\rAT\r"},        // Q1: no results at all
        {"ATS7=30S7?\r", "ATS7=30S7?\r\r\n030\r\n" + OK},
        {"ATS12?\r", "ATS12?\r\r\n050\r\n" + OK},  // guard time 1 s
        {"ATS2?S0?\r", "ATS2?S0?\r\r\n043\r\n\r\n000\r\n" + OK},
        {"ATS38=1\r", "ATS38=1\r" + ERROR},    // no such register
        {"ATS7=256\r", "ATS7=256\r" + ERROR},  // value out of range
        {"ATS7\r", "ATS7\r" + ERROR},
        {"ATE2\r", "ATE2\r" + ERROR},
        {"ATJ\r", "ATJ\r" + ERROR},
        {"AT&F&C1&D2&K3L2M1X4\r", "AT&F&C1&D2&K3L2M1X4\r" + OK},
        {"AT&G\r", "AT&G\r" + ERROR},
        {"ATZZ\b\r", "ATZZ\b\r" + OK},  // backspace takes back a byte
        {"AT\bT\r", "AT\bT\r" + OK},    // even the T
        {"ATI0\r", "ATI0\r\r\nTAVIK virtual modem\r\n" + OK},
        {"AT\r\n", "AT\r" + OK + "\n"},  // LF after CR is echoed, not a command
        {"ATX0V1\rATE0\r", "ATX0V1\r" + OK + "ATE0\r" + OK},
    };
    for (const Case& c : cases) {
        HayesCommands h;
        EXPECT_EQ(type(h, c.typed), c.out) << c.typed;
    }
}

TEST(HayesCommands, LineLongerThanTheBufferIsAnError) {
    HayesCommands h;
    const std::string longLine = "AT" + std::string(HayesCommands::kMaxLine + 1, 'E') + "\r";
    std::string out = type(h, longLine);
    EXPECT_EQ(out.substr(out.size() - ERROR.size()), ERROR);
    EXPECT_EQ(type(h, "ATE0\r"), "ATE0\r" + OK);  // the modem is fine afterwards
}

TEST(HayesCommands, ActionsAreReturnedToTheCaller) {
    struct Case {
        const char* typed;
        bool hangUp;
        HayesCommand::Then then;
        const char* dial;
        std::string out;  // what the parser itself writes
    };
    using T = HayesCommand::Then;
    const Case cases[] = {
        {"ATDT555-1234\r", false, T::Dial, "T555-1234", "ATDT555-1234\r"},
        {"ATE0DP 9,,1\r", false, T::Dial, "P 9,,1", "ATE0DP 9,,1\r"},  // E0 counts for the result
        {"ATH\r", true, T::Nothing, "", "ATH\r" + OK},
        {"ATH0\r", true, T::Nothing, "", "ATH0\r" + OK},
        {"ATH1\r", false, T::Nothing, "", "ATH1\r" + OK},
        {"ATZ\r", true, T::Nothing, "", "ATZ\r" + OK},
        {"ATO\r", false, T::Online, "", "ATO\r"},
        {"ATHO\r", true, T::Online, "", "ATHO\r"},
        {"ATA\r", false, T::Answer, "", "ATA\r"},
        {"ATI1D\r", false, T::Dial, "", "ATI1D\r\r\n000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HayesCommands h;
        HayesCommand cmd;
        EXPECT_EQ(type(h, c.typed, &cmd), c.out);
        EXPECT_TRUE(cmd.complete);
        EXPECT_EQ(cmd.hangUp, c.hangUp);
        EXPECT_EQ(cmd.then, c.then);
        EXPECT_EQ(cmd.dialString, c.dial);
    }
}

TEST(HayesCommands, FeedStopsAfterEachCompletedLine) {
    HayesCommands h;
    const std::string typed = "ATDT1\rATH\r";
    std::string out;
    HayesCommand cmd;
    size_t used = h.feed(reinterpret_cast<const uint8_t*>(typed.data()), typed.size(), out, cmd);
    EXPECT_EQ(used, 6u);
    EXPECT_EQ(cmd.then, HayesCommand::Then::Dial);
    // Nothing complete yet: all is taken and the command says so.
    used = h.feed(reinterpret_cast<const uint8_t*>("AT"), 2, out, cmd);
    EXPECT_EQ(used, 2u);
    EXPECT_FALSE(cmd.complete);
}

TEST(HayesCommands, RepeatRunsTheLastLineWithoutCarriageReturn) {
    HayesCommands h;
    HayesCommand cmd;
    type(h, "ATDT5551234\r", &cmd);
    std::string out = type(h, "A/", &cmd);
    EXPECT_EQ(out, "A/\r\n");
    EXPECT_EQ(cmd.then, HayesCommand::Then::Dial);
    EXPECT_EQ(cmd.dialString, "T5551234");
    // A failed line is not remembered: A/ repeats the last good one.
    type(h, "ATS99?\r");
    type(h, "A/", &cmd);
    EXPECT_EQ(cmd.dialString, "T5551234");
}

TEST(HayesCommands, ResultCodesInWordAndNumberForm) {
    struct Case {
        const char* settings;
        ResultCode code;
        uint32_t bps;
        const char* out;
    };
    const Case cases[] = {
        {"AT\r", ResultCode::Connect, 9600, "\r\nCONNECT 9600\r\n"},
        {"ATV0\r", ResultCode::Connect, 9600, "12\r"},
        {"ATV0\r", ResultCode::Connect, 2400, "10\r"},
        {"ATV0\r", ResultCode::Connect, 115200, "19\r"},
        {"ATV0\r", ResultCode::Connect, 300, "1\r"},
        {"ATV0\r", ResultCode::NoCarrier, 0, "3\r"},
        {"ATV0\r", ResultCode::Busy, 0, "7\r"},
        {"ATV0\r", ResultCode::NoAnswer, 0, "8\r"},
        {"ATV0\r", ResultCode::Ring, 0, "2\r"},
        {"AT\r", ResultCode::Busy, 0, "\r\nBUSY\r\n"},
        {"AT\r", ResultCode::NoAnswer, 0, "\r\nNO ANSWER\r\n"},
        {"AT\r", ResultCode::Ring, 0, "\r\nRING\r\n"},
        {"ATX0\r", ResultCode::Connect, 9600, "\r\nCONNECT\r\n"},  // X0: the basic set
        {"ATX0\r", ResultCode::Busy, 0, "\r\nNO CARRIER\r\n"},
        {"ATQ1\r", ResultCode::NoCarrier, 0, ""},
        {"ATS3=10S4=13\r", ResultCode::Ok, 0, "\n\rOK\n\r"},  // the registers make the line ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        HayesCommands h;
        type(h, c.settings);
        EXPECT_EQ(h.result(c.code, c.bps), c.out);
    }
}

TEST(HayesCommands, ResetAndFactoryRestoreTheSettings) {
    HayesCommands h;
    type(h, "ATE0V0S12=5\r");
    // Typed under E0 (no echo); the result already comes in the factory form.
    EXPECT_EQ(type(h, "ATZ\r"), OK);
    EXPECT_EQ(h.reg(12), 50);
    EXPECT_EQ(type(h, "AT\r"), "AT\r" + OK);
}

TEST(HayesCommands, RandomInputNeverCrashesOrStalls) {
    std::mt19937 rng(12);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(static_cast<size_t>(rng() % 400), '\0');
        for (char& b : bytes) {
            // Mostly command characters, so that lines get far into the parser.
            const char common[] = "ATatDdSs=?0123456789&EVQXHZOI/\r\b +,;:\"";
            b = rng() % 4 ? common[rng() % (sizeof common - 1)] : static_cast<char>(rng());
        }
        support::modemParsersTakeAnyInput(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size());
    }
}

}  // namespace
