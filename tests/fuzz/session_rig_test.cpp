// The whole-session rig goes back to a start between inputs: whatever one input left (modes,
// programmed keys, a local screen, the printer controller, host drawings, time), the next
// begins as from a fresh start, so an input gives the same screen and replies whenever it
// runs, and a finding replays alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/session_rig.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fuzz::Target& targetNamed(const std::string& name) {
    for (const auto& target : fuzz::registeredTargets())
        if (name == target.name) return target;
    ADD_FAILURE() << "no target " << name;
    return fuzz::registeredTargets().front();
}

// What an input leaves that anyone could see: the model, the card (memory, mode, cursor,
// palette), the replies, the printout. The card's memory only while the wall clock showed one second
// throughout, since the status line may show the time of day.
struct Outcome {
    std::string model;
    std::string card;
    std::string registers;
    std::string replies;
    std::string printed;

    bool operator==(const Outcome&) const = default;
};

void append(std::string& to, const void* bytes, size_t n) { to.append(static_cast<const char*>(bytes), n); }

Outcome outcomeNow(bool withMemory) {
    Outcome o;
    tavik::Tavik& t = fuzz::SessionRig::context();
    for (int row = 0; row < tavik::kTableRows; ++row)
        for (int col = 0; col < tavik::kModelCols; ++col) {
            append(o.model, t.screen.cell(row, col), 2);
            o.model += static_cast<char>(t.screen.setOf(row, col));
        }
    o.model += std::to_string(t.screen.cursorRow) + "," + std::to_string(t.screen.cursorCol);
    const pc::VideoAdapter& card = fuzz::SessionRig::machine().video;
    if (withMemory) {
        for (uint16_t segment : {pc::VideoAdapter::kMonoSegment, pc::VideoAdapter::kColourSegment}) {
            const auto text = card.segmentMemory(segment);
            append(o.card, text.data(), text.size());
        }
        for (uint32_t offset = 0; offset < pc::VideoAdapter::kPlaneBytes; ++offset) {
            const uint32_t planes = card.packedPlanes(offset);
            append(o.card, &planes, sizeof planes);
        }
    }
    o.registers = std::to_string(card.mode()) + " " + std::to_string(card.cursorRow()) + "," +
                  std::to_string(card.cursorCol()) + " " + std::to_string(card.cursorShape());
    for (int i = 0; i < 256; ++i) {
        const pc::Rgb6 c = card.dacRegister(static_cast<uint8_t>(i));
        append(o.registers, &c, sizeof c);
    }
    append(o.registers, card.attributes().palette.data(), card.attributes().palette.size());
    o.replies = fuzz::SessionRig::replies();
    o.printed = fuzz::SessionRig::printed();
    return o;
}

Outcome run(const fuzz::Target& target, const std::string& input, std::time_t& second, bool& oneSecond) {
    const std::time_t before = std::time(nullptr);
    target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    const std::time_t after = std::time(nullptr);
    if (before != after || (second != 0 && second != before)) oneSecond = false;
    second = before;
    return outcomeNow(true);
}

std::vector<std::string> seedsOf(const std::string& name) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(TAVIK_FUZZ_DIR) / "corpus" / name))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> inputs;
    for (const auto& f : files) inputs.push_back(support::readFile(f.string()));
    return inputs;
}

// The settings target's seeds and random records: mostly the factory record with a few
// bytes changed, now and then any bytes, then records with random values of the display's
// settings; each with its byte of card and display.
std::vector<std::string> settingsInputs() {
    std::vector<std::string> inputs = seedsOf("config_file");
    std::mt19937 random(17);
    for (int i = 0; i < 100; ++i) {
        tavik::ConfigRecord config;
        tavik::applyFactoryDefaults(config);
        unsigned char record[tavik::kConfigFileBytes];
        tavik::encodeConfig(config, record);
        const bool anyBytes = i % 8 == 7;
        const int changes = anyBytes ? tavik::kConfigFileBytes : 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            const size_t at = anyBytes ? static_cast<size_t>(c) : random() % sizeof record;
            record[at] = static_cast<unsigned char>(anyBytes || random() % 2 ? random() : random() % 4);
        }
        std::string input(reinterpret_cast<const char*>(record), sizeof record);
        input += static_cast<char>(random());
        inputs.push_back(input);
    }
    // And the settings that shape the display, each with its meaningful values.
    for (int i = 0; i < 120; ++i) {
        tavik::ConfigRecord config;
        tavik::applyFactoryDefaults(config);
        config.columns = random() % 2 ? 132 : 80;
        config.wideMode = static_cast<int16_t>(random() % 5);
        config.wideVideoMode = static_cast<uint8_t>(random() % 3 ? 0 : random());
        config.labelStatusLine = static_cast<int16_t>(random() % 4);
        config.labels = static_cast<int16_t>(random() % 2);
        config.encoding = static_cast<int16_t>(random() % 2);
        config.reverseVideo = static_cast<int16_t>(random() % 2);
        config.suppressSnow = static_cast<int16_t>(random() % 2);
        config.foreground = static_cast<int16_t>(random() % 8);
        config.background = static_cast<int16_t>(random() % 8);
        unsigned char record[tavik::kConfigFileBytes];
        tavik::encodeConfig(config, record);
        std::string input(reinterpret_cast<const char*>(record), sizeof record);
        input += static_cast<char>(random());
        inputs.push_back(input);
    }
    return inputs;
}

// The start the settings target makes of an input.
fuzz::SessionStart startOf(const std::string& input) {
    fuzz::SessionStart start;
    tavik::decodeConfig(start.config, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    const unsigned choice =
        input.size() > tavik::kConfigFileBytes ? static_cast<uint8_t>(input[tavik::kConfigFileBytes]) : 0;
    static const pc::AdapterKind kinds[] = {pc::AdapterKind::Cga, pc::AdapterKind::Mono, pc::AdapterKind::Ega,
                                            pc::AdapterKind::Vga};
    start.adapter = kinds[choice & 3];
    start.displayModeOption = static_cast<int>((choice >> 2) & 15) % 9 - 1;
    return start;
}

// Each seed A runs from a fresh start, then another seed B (every seed in turn is some
// A's B), then A again from the snapshot: both runs of A end alike. Counts the seeds that
// replied, and adds those that printed to `printing`.
int expectRepeatable(const std::string& name, int& printing) {
    const fuzz::Target& target = targetNamed(name);
    const std::vector<std::string> seeds = seedsOf(name);
    int replying = 0;
    if (seeds.size() < 2) ADD_FAILURE() << name << " has fewer than two seeds";
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE(name + " seed " + std::to_string(i));
        const std::string& a = seeds[i];
        const std::string& b = seeds[(i + 1) % seeds.size()];
        fuzz::SessionRig::forgetStarts();
        std::time_t second = 0;
        bool oneSecond = true;
        Outcome first = run(target, a, second, oneSecond);
        target.run(reinterpret_cast<const uint8_t*>(b.data()), b.size());
        Outcome again = run(target, a, second, oneSecond);
        if (!oneSecond) first.card = again.card = "";  // the time of day may differ
        EXPECT_EQ(first.model, again.model);
        EXPECT_EQ(first.registers, again.registers);
        EXPECT_TRUE(first.card == again.card) << "the card's memory differs";
        EXPECT_EQ(first.replies, again.replies);
        EXPECT_EQ(first.printed, again.printed);
        replying += first.replies.empty() ? 0 : 1;
        printing += first.printed.empty() ? 0 : 1;
    }
    return replying;
}

TEST(SessionRig, AnInputEndsAlikeAfterAnyOther) {
    int printing = 0;
    EXPECT_GT(expectRepeatable("host_stream", printing), 0);
    EXPECT_GT(printing, 0);
    EXPECT_GT(expectRepeatable("config_file", printing), 0);
}

// The state a rig gives from its snapshot, before any pass, is the state of the start it
// ran fresh, and a fresh start is the same after other inputs: card, model, settings,
// clock and keyboard. The status line shows the time of day, so the cards are compared
// only when both states were taken within one second.
TEST(SessionRig, TheResetStateIsTheFreshStart) {
    struct Case {
        pc::AdapterKind adapter;
        int displayMode;
        int columns;
        int labelStatusLine;
    };
    const Case cases[] = {
        {pc::AdapterKind::Vga, tavik::kModeDetect, 80, 0},  {pc::AdapterKind::Ega, tavik::kModeDetect, 132, 2},
        {pc::AdapterKind::Cga, tavik::kModeDetect, 80, 1},  {pc::AdapterKind::Mono, tavik::kModeDetect, 80, 0},
        {pc::AdapterKind::Vga, tavik::kModeWide, 132, 3},   {pc::AdapterKind::Vga, tavik::kModeCga, 80, 0},
    };
    const std::string disturb = seedsOf("host_stream").front();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(pc::adapterName(c.adapter)) + " display " + std::to_string(c.displayMode));
        fuzz::SessionStart start;
        start.adapter = c.adapter;
        start.displayModeOption = c.displayMode;
        tavik::applyFactoryDefaults(start.config);
        start.config.columns = static_cast<int16_t>(c.columns);
        start.config.labelStatusLine = static_cast<int16_t>(c.labelStatusLine);
        auto state = [&](std::time_t& second) {
            const std::time_t before = std::time(nullptr);
            second = before;
            fuzz::SessionRig rig(start);
            EXPECT_TRUE(rig.started());
            Outcome o = outcomeNow(true);
            unsigned char record[tavik::kConfigFileBytes];
            tavik::encodeConfig(rig.t().config, record);
            append(o.registers, record, sizeof record);
            o.registers += " clock " + std::to_string(fuzz::SessionRig::machine().clock.elapsed_ns());
            o.registers += fuzz::SessionRig::machine().keyboard.hasKey() ? " key" : " no key";
            if (std::time(nullptr) != before) o.card.clear();
            return o;
        };
        auto disturbed = [&] {
            targetNamed("host_stream").run(reinterpret_cast<const uint8_t*>(disturb.data()), disturb.size());
        };
        // A start run fresh after other inputs is the start run first, and the snapshot of
        // it gives the same.
        std::time_t freshSecond = 0, resetSecond = 0, againSecond = 0;
        fuzz::SessionRig::forgetStarts();
        Outcome fresh = state(freshSecond);
        disturbed();
        Outcome reset = state(resetSecond);
        disturbed();
        fuzz::SessionRig::forgetStarts();
        Outcome freshAgain = state(againSecond);
        for (const auto& [o, second] : {std::pair{&reset, resetSecond}, std::pair{&freshAgain, againSecond}}) {
            EXPECT_EQ(fresh.model, o->model);
            EXPECT_EQ(fresh.registers, o->registers);
            if (!fresh.card.empty() && !o->card.empty() && second == freshSecond) {
                EXPECT_TRUE(fresh.card == o->card) << "the card's memory differs";
            }
        }
    }
}

// A fresh start leaves out the pictures that the last clearing of the display wipes; it
// ends as the start that draws every one of them, before any pass and after the settings
// target's whole run, for the seeds and for random records on every card and display.
TEST(SessionRig, AStartWithoutTheWipedPicturesEndsAsOneWithThem) {
    const std::vector<std::string> inputs = settingsInputs();
    const fuzz::Target& target = targetNamed("config_file");
    int graphicsStarts = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        const std::string& input = inputs[i];
        Outcome started[2], ended[2];
        const std::time_t before = std::time(nullptr);  // the status line may show the time of day
        for (int every = 0; every < 2; ++every) {
            fuzz::SessionRig::drawEveryStartStep(every == 1);
            fuzz::SessionRig::forgetStarts();
            {
                fuzz::SessionRig rig(startOf(input));
                started[every] = outcomeNow(true);
                if (every == 0 && rig.started() && tavik::isGraphicsView(rig.t())) ++graphicsStarts;
            }
            fuzz::SessionRig::forgetStarts();
            target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
            ended[every] = outcomeNow(true);
        }
        const bool sameSecond = std::time(nullptr) == before;
        fuzz::SessionRig::drawEveryStartStep(false);
        if (!sameSecond) started[0].card = started[1].card = ended[0].card = ended[1].card = "";
        EXPECT_EQ(started[0].model, started[1].model);
        EXPECT_EQ(started[0].registers, started[1].registers);
        EXPECT_TRUE(started[0].card == started[1].card) << "the card's memory differs after the start";
        EXPECT_EQ(ended[0].model, ended[1].model);
        EXPECT_EQ(ended[0].registers, ended[1].registers);
        EXPECT_TRUE(ended[0].card == ended[1].card) << "the card's memory differs after the run";
        EXPECT_EQ(ended[0].replies, ended[1].replies);
        EXPECT_EQ(ended[0].printed, ended[1].printed);
    }
    EXPECT_GT(graphicsStarts, 20);
}

}  // namespace

namespace {

// A start served by the snapshot of another record, which differs in the user keys'
// labels and strings, the Enter key and settings read only when used (also the line's),
// ends as the start run fresh: before any pass and after the settings target's whole run.
TEST(SessionRig, AStartFromTheSnapshotOfAnotherRecordIsTheFreshStart) {
    const std::vector<std::string> inputs = settingsInputs();
    const fuzz::Target& target = targetNamed("config_file");
    std::mt19937 random(23);
    uint64_t served = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        const std::string& input = inputs[i];
        // The other record: some labels (any bytes, also a zero within), strings and settings.
        tavik::ConfigRecord other = startOf(input).config;
        for (int k = 0; k < tavik::kUserKeys; ++k) {
            if (random() % 2) continue;
            for (int c = 0; c < tavik::FKeyRecord::kLabelChars; ++c)
                other.userKeys[k].label[c] = static_cast<char>(random() % 4 ? ' ' + random() % 95 : random());
            other.userKeys[k].string[random() % 8] = static_cast<char>(random());
        }
        other.enterKey[0] = static_cast<uint8_t>(random());
        other.autowrap = static_cast<int16_t>(random() % 3);
        other.cursorType = static_cast<int16_t>(random() % 3);
        other.localEcho = static_cast<int16_t>(random() % 2);
        for (int16_t* field : {&other.speed, &other.sendParity, &other.checkParity, &other.passFlow, &other.receiveFlow,
                               &other.generateFlow, &other.flowControl, &other.reservedOption1, &other.reservedOption2,
                               &other.reservedWord, &other.volume})
            if (random() % 2) *field = static_cast<int16_t>(random() % 3 ? random() % 10 : random());
        unsigned char record[tavik::kConfigFileBytes];
        tavik::encodeConfig(other, record);
        std::string otherInput(reinterpret_cast<const char*>(record), sizeof record);
        otherInput += input.substr(std::min(input.size(), size_t{tavik::kConfigFileBytes}));

        const std::time_t before = std::time(nullptr);
        fuzz::SessionRig::forgetStarts();
        Outcome fresh;
        {
            fuzz::SessionRig rig(startOf(input));
            fresh = outcomeNow(true);
        }
        fuzz::SessionRig::forgetStarts();
        { fuzz::SessionRig rig(startOf(otherInput)); }
        const uint64_t freshStarts = fuzz::SessionRig::freshStarts();
        Outcome reset;
        {
            fuzz::SessionRig rig(startOf(input));
            reset = outcomeNow(true);
        }
        served += fuzz::SessionRig::freshStarts() == freshStarts ? 1 : 0;
        fuzz::SessionRig::forgetStarts();
        target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        const Outcome freshRun = outcomeNow(true);
        fuzz::SessionRig::forgetStarts();
        target.run(reinterpret_cast<const uint8_t*>(otherInput.data()), otherInput.size());
        target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        const Outcome resetRun = outcomeNow(true);
        const bool sameSecond = std::time(nullptr) == before;
        EXPECT_EQ(fresh.model, reset.model);
        EXPECT_EQ(fresh.registers, reset.registers);
        EXPECT_TRUE(!sameSecond || fresh.card == reset.card) << "the card's memory differs after the start";
        EXPECT_EQ(freshRun.model, resetRun.model);
        EXPECT_EQ(freshRun.registers, resetRun.registers);
        EXPECT_TRUE(!sameSecond || freshRun.card == resetRun.card) << "the card's memory differs after the run";
        EXPECT_EQ(freshRun.replies, resetRun.replies);
        EXPECT_EQ(freshRun.printed, resetRun.printed);
    }
    // Most starts are served so.
    EXPECT_GT(served, inputs.size() / 2);
}

}  // namespace
