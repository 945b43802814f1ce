/*
 * Checks a simulated HID mouse that shows a pointer node and a vendor node, where only the vendor
 * node answers two feature reports: a settings report and a button report. Both reports live in
 * one state array of kStateBytes bytes, with the settings report at byte 0 and the button report
 * at byte 8. The state starts as a given factory array. When a path is given, the state is loaded
 * from that file and each accepted report is written back to it, and StateFileStatus reports
 * Missing, Loaded, Damaged or NotKept. Helpers build distinct byte patterns, splice reports into
 * states and read or write raw files, while switches for presence, the button collection and
 * refused sends or fetches inject faults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "device/virtual_mouse.h"
#include "temp_dir.h"

namespace voltrane {
namespace {

using Bytes = std::vector<uint8_t>;

// A state in which every byte differs from its neighbours, so a shifted or misplaced copy shows.
VirtualMouse::State Pattern(uint8_t seed) {
    VirtualMouse::State state{};
    // The sum wraps modulo 256, so Pattern(11) gives bytes 1 and 2 the values 18 and 25. After
    // that the report IDs overwrite bytes 0 and 8 so the pattern is a valid state.
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(seed + i * 7);
    state[0] = kSettingsReportId;
    state[VirtualMouse::kButtonOffset] = kButtonReportId;
    return state;
}

Bytes SettingsReport(uint8_t fill) {
    // Every byte but the ID carries the same fill value, so a wrong length or offset shows as a
    // mismatch at the edges rather than in the middle.
    Bytes report(kSettingsReportLength, fill);
    report[0] = kSettingsReportId;
    return report;
}

Bytes ButtonReport(uint8_t seed) {
    Bytes report(kButtonReportLength);
    // A step of 13 rather than Pattern's 7 keeps a button report distinct from the same region of
    // any Pattern state.
    for (std::size_t i = 0; i < report.size(); ++i) report[i] = static_cast<uint8_t>(seed + i * 13);
    report[0] = kButtonReportId;
    return report;
}

// `state` with `report` stored at `offset`.
VirtualMouse::State With(VirtualMouse::State state, std::size_t offset, const Bytes& report) {
    // The state is taken by value, so callers get a spliced copy and kFactory stays untouched. The
    // offset plus the report length must not pass the end of the state.
    std::copy(report.begin(), report.end(), state.begin() + static_cast<std::ptrdiff_t>(offset));
    return state;
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before any mouse reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes AsBytes(const VirtualMouse::State& state) { return Bytes(state.begin(), state.end()); }

// This is the shared factory state for every test here. Its distinct bytes let an equality check
// tell factory data from loaded or sent data.
const VirtualMouse::State kFactory = Pattern(11);

TEST(VirtualMouseNodes, PointerAndVendorInterface) {
    VirtualMouse mouse(kFactory);
    const std::vector<HidNode> nodes = mouse.Enumerate();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].path, VirtualMouse::kPointerPath);
    // The pointer node has no collection for either report length, so only the vendor node can
    // carry feature reports.
    EXPECT_EQ(FindMouseCollection(nodes[0], kSettingsReportLength), nullptr);
    EXPECT_EQ(FindMouseCollection(nodes[0], kButtonReportLength), nullptr);
    EXPECT_EQ(nodes[1].path, VirtualMouse::kVendorPath);
    EXPECT_NE(FindMouseCollection(nodes[1], kSettingsReportLength), nullptr);
    EXPECT_NE(FindMouseCollection(nodes[1], kButtonReportLength), nullptr);
}

TEST(VirtualMouseNodes, WithoutButtonCollection) {
    VirtualMouse mouse(kFactory);
    // With the button collection switched off, the vendor node still lists the settings collection
    // but drops the one sized for button reports.
    mouse.SetButtonCollection(false);
    const std::vector<HidNode> nodes = mouse.Enumerate();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_NE(FindMouseCollection(nodes[1], kSettingsReportLength), nullptr);
    EXPECT_EQ(FindMouseCollection(nodes[1], kButtonReportLength), nullptr);
}

TEST(VirtualMouseNodes, AbsentMouseListsNothingAndCannotBeOpened) {
    VirtualMouse mouse(kFactory);
    mouse.SetPresent(false);
    EXPECT_TRUE(mouse.Enumerate().empty());
    // OpenPath returns an OpenResult that converts to false on failure. An absent mouse refuses
    // even a known path.
    EXPECT_FALSE(mouse.OpenPath(VirtualMouse::kVendorPath));
    EXPECT_FALSE(mouse.IsOpen());
}

TEST(VirtualMouseState, MissingFileIsFactoryStateAndIsNotCreatedByReading) {
    TempDir dir;
    const auto path = dir.path() / "virtual-mouse.bin";
    VirtualMouse mouse(kFactory, path);
    EXPECT_EQ(mouse.StateFileStatus(), VirtualMouse::StateFile::Missing);
    EXPECT_EQ(mouse.Reports(), kFactory);

    ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath));
    Bytes buttons(kButtonReportLength);
    buttons[0] = kButtonReportId;
    ASSERT_TRUE(mouse.GetFeature(buttons));
    // A fetched button report holds the state bytes from offset 8 on, and reading it must not
    // create the state file.
    EXPECT_TRUE(std::equal(buttons.begin(), buttons.end(), kFactory.begin() + 8));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(VirtualMouseState, RoundTripIsByteExact) {
    TempDir dir;
    const auto path = dir.path() / "virtual-mouse.bin";
    const Bytes settings = SettingsReport(0xA5);
    const Bytes buttons = ButtonReport(0x31);
    {
        VirtualMouse mouse(kFactory, path);
        ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath));
        ASSERT_TRUE(mouse.SendFeature(settings));
        // The file already holds the whole state after the first send, so each accepted send
        // writes the file at once rather than on destruction.
        EXPECT_EQ(ReadBytes(path), AsBytes(With(kFactory, 0, settings)));
        ASSERT_TRUE(mouse.SendFeature(buttons));
    }
    const VirtualMouse::State expected = With(With(kFactory, 0, settings), 8, buttons);
    EXPECT_EQ(ReadBytes(path), AsBytes(expected));

    // A different factory pattern proves that the second mouse's reports come from the file and
    // not from its constructor argument.
    VirtualMouse again(Pattern(99), path);
    EXPECT_EQ(again.StateFileStatus(), VirtualMouse::StateFile::Loaded);
    EXPECT_EQ(again.Reports(), expected);
    ASSERT_TRUE(again.OpenPath(VirtualMouse::kVendorPath));
    Bytes fetched(kSettingsReportLength);
    fetched[0] = kSettingsReportId;
    ASSERT_TRUE(again.GetFeature(fetched));
    EXPECT_EQ(fetched, settings);
    fetched.assign(kButtonReportLength, 0);
    fetched[0] = kButtonReportId;
    ASSERT_TRUE(again.GetFeature(fetched));
    EXPECT_EQ(fetched, buttons);
}

// A damaged state file is never taken for a factory-new mouse: the vendor node will not open, the
// reason names the file and what is wrong, and the file is left as it was for the user to look at.
TEST(VirtualMouseState, DamagedFileIsReportedAndLeftAlone) {
    const Bytes sound = AsBytes(Pattern(50));
    Bytes noise(VirtualMouse::kStateBytes);
    // A fixed seed makes the pseudo-random bytes the same on every run, so a failure can be
    // reproduced.
    uint32_t seed = 2057;
    for (uint8_t& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    noise[0] = 0x5A;  // noise that happens to start with the settings report's ID is still noise
    // Each broken file is a valid state with one change applied, so the row tests only that
    // change.
    auto broken = [&](auto change) {
        Bytes bytes = sound;
        change(bytes);
        return bytes;
    };
    struct Row {
        const char* name;
        Bytes file;
        const char* says;  // what the reason tells after the file's path
    };
    // The expected byte counts follow from the rows, for example "Twice" at 2 × 2057 = 4114 bytes
    // and "Huge" at 1 << 20 = 1048576 bytes.
    const std::vector<Row> rows = {
        {"Empty", {}, " is damaged: it holds 0 bytes, not 2057"},
        {"Hundred", Bytes(100, 3), " is damaged: it holds 100 bytes, not 2057"},
        {"OneByteShort", broken([](Bytes& b) { b.pop_back(); }),
         " is damaged: it holds 2056 bytes, not 2057"},
        {"OneByteLong", broken([](Bytes& b) { b.push_back(4); }),
         " is damaged: it holds 2058 bytes, not 2057"},
        {"Twice", Bytes(2 * VirtualMouse::kStateBytes, 3), " is damaged: it holds 4114 bytes, not 2057"},
        {"Huge", Bytes(1 << 20, 3), " is damaged: it holds 1048576 bytes, not 2057"},
        {"RandomBytes", noise, " is damaged: byte 0 must be report ID 3 and byte 8 report ID 4"},
        {"SettingsIdWrong", broken([](Bytes& b) { b[0] = kButtonReportId; }),
         " is damaged: byte 0 must be report ID 3 and byte 8 report ID 4"},
        {"ButtonIdWrong", broken([](Bytes& b) { b[8] = kSettingsReportId; }),
         " is damaged: byte 0 must be report ID 3 and byte 8 report ID 4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const auto path = dir.path() / "virtual-mouse.bin";
        WriteBytes(path, row.file);

        VirtualMouse mouse(kFactory, path);
        EXPECT_EQ(mouse.StateFileStatus(), VirtualMouse::StateFile::Damaged);
        EXPECT_EQ(mouse.Enumerate().size(), 2u);  // the mouse is there ...
        const OpenResult opened = mouse.OpenPath(VirtualMouse::kVendorPath);
        EXPECT_FALSE(opened);  // ... but answers nothing from a state it does not have
        EXPECT_FALSE(mouse.IsOpen());
        EXPECT_EQ(opened.reason, "the virtual mouse's state file " + path.string() + row.says +
                                     "; remove it to start from the factory state");
        EXPECT_FALSE(mouse.SendFeature(SettingsReport(0x66)));
        // The damaged file must still hold exactly the bytes written, so neither opening nor the
        // refused send rewrote it.
        EXPECT_EQ(ReadBytes(path), row.file);
    }
}

TEST(VirtualMouseState, FolderInPlaceOfTheFileIsDamagedAndRefusesReports) {
    TempDir dir;
    const auto path = dir.path() / "virtual-mouse.bin";
    // A directory at the state path counts as damaged, with its own "is not a file" reason, and it
    // must survive the refused send.
    std::filesystem::create_directory(path);
    VirtualMouse mouse(kFactory, path);
    EXPECT_EQ(mouse.StateFileStatus(), VirtualMouse::StateFile::Damaged);
    const OpenResult opened = mouse.OpenPath(VirtualMouse::kVendorPath);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.reason, "the virtual mouse's state file " + path.string() +
                                 " is not a file; remove it to start from the factory state");
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A report the mouse could not keep is refused, so the caller never believes a lost write.
TEST(VirtualMouseState, UnwritableFileRefusesTheReportAndKeepsTheOldOne) {
    TempDir dir;
    // The parent folder does not exist, so loading sees Missing and opening succeeds, while the
    // first write fails.
    VirtualMouse mouse(kFactory, dir.path() / "no-such-folder" / "virtual-mouse.bin");
    EXPECT_EQ(mouse.StateFileStatus(), VirtualMouse::StateFile::Missing);
    ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath));
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    // The failed write leaves the in-memory reports unchanged, matching what is on disk.
    EXPECT_EQ(mouse.Reports(), kFactory);
    const std::string failure = mouse.LastTransferFailure();
    EXPECT_TRUE(failure.starts_with("cannot write the virtual mouse's state file " +
                                    (dir.path() / "no-such-folder" / "virtual-mouse.bin").string() + ": "))
        << failure;
    // The index from find plus 6 points just past ".bin: ". If the message ended there its size
    // would equal that index, so a larger size proves the system's reason follows.
    EXPECT_GT(failure.size(), failure.find(".bin: ") + 6) << "the system's reason is missing";
    // A refusal of another kind has no reason to give.
    VirtualMouse kept(kFactory);
    ASSERT_TRUE(kept.OpenPath(VirtualMouse::kVendorPath));
    kept.RefuseNextSends(1);
    EXPECT_FALSE(kept.SendFeature(SettingsReport(1)));
    EXPECT_EQ(kept.LastTransferFailure(), "");
}

TEST(VirtualMouseState, WithoutFileTheReportsLiveInMemory) {
    VirtualMouse mouse(kFactory);
    EXPECT_EQ(mouse.StateFileStatus(), VirtualMouse::StateFile::NotKept);
    ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath));
    const Bytes buttons = ButtonReport(7);
    ASSERT_TRUE(mouse.SendFeature(buttons));
    EXPECT_EQ(mouse.Reports(), With(kFactory, 8, buttons));
}

// A mouse with its vendor node open, keeping its state in a file.
class VirtualMouseTransfer : public testing::Test {
protected:
    // Members are built in declaration order, so dir exists before path is formed and path before
    // mouse uses it. The vendor node is open before each test body runs.
    void SetUp() override { ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath)); }

    TempDir dir;
    std::filesystem::path path = dir.path() / "virtual-mouse.bin";
    VirtualMouse mouse{kFactory, path};
};

TEST_F(VirtualMouseTransfer, ReportsOfWrongIdOrLengthAreRefused) {
    // The empty check keeps the lambda from writing into a zero-length buffer for the "Empty" row.
    auto report = [](uint8_t id, std::size_t length) {
        Bytes bytes(length, 0x77);
        if (!bytes.empty()) bytes[0] = id;
        return bytes;
    };
    struct Row {
        const char* name;
        Bytes report;
    };
    const std::vector<Row> rows = {
        {"SettingsIdButtonLength", report(3, 2049)},
        {"ButtonIdSettingsLength", report(4, 8)},
        {"SettingsShort", report(3, 7)},
        {"SettingsLong", report(3, 9)},
        {"ButtonShort", report(4, 2048)},
        {"OtherId", report(5, 8)},
        {"IdZero", report(0, 8)},
        {"Empty", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(mouse.SendFeature(row.report));
        // A rejected fetch must leave the caller's buffer exactly as it was passed.
        Bytes fetched = row.report;
        EXPECT_FALSE(mouse.GetFeature(fetched));
        EXPECT_EQ(fetched, row.report);
    }
    EXPECT_EQ(mouse.Reports(), kFactory);
    // Refused sends must neither change memory nor create the state file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(VirtualMouseTransfer, PointerNodeTakesNoReports) {
    // Opening the pointer path moves the handle off the vendor node, so both transfer directions
    // are refused.
    ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kPointerPath));
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    Bytes fetched = SettingsReport(0);
    EXPECT_FALSE(mouse.GetFeature(fetched));
}

TEST_F(VirtualMouseTransfer, UnknownPathCannotBeOpened) {
    // Only kPointerPath and kVendorPath open. Any other path fails and leaves no handle open.
    EXPECT_FALSE(mouse.OpenPath("/dev/hidraw1"));
    EXPECT_FALSE(mouse.IsOpen());
}

TEST_F(VirtualMouseTransfer, RefusedSendsThenTakes) {
    mouse.RefuseNextSends(2);
    const Bytes settings = SettingsReport(0x42);
    EXPECT_FALSE(mouse.SendFeature(settings));
    EXPECT_FALSE(mouse.SendFeature(settings));
    EXPECT_EQ(mouse.Reports(), kFactory);
    EXPECT_TRUE(mouse.SendFeature(settings));
    // SendCount counts refused attempts too: two refusals plus one accepted send make 3.
    EXPECT_EQ(mouse.SendCount(), 3);
    EXPECT_EQ(mouse.Reports(), With(kFactory, 0, settings));
}

TEST_F(VirtualMouseTransfer, FailedFetchThenAnswers) {
    mouse.FailNextFetches(1);
    Bytes fetched = SettingsReport(0);
    EXPECT_FALSE(mouse.GetFeature(fetched));
    EXPECT_EQ(fetched, SettingsReport(0));
    EXPECT_TRUE(mouse.GetFeature(fetched));
    // The fetched settings report equals the first 8 bytes of the factory state, and FetchCount
    // counts the failed attempt as well.
    EXPECT_TRUE(std::equal(fetched.begin(), fetched.end(), kFactory.begin()));
    EXPECT_EQ(mouse.FetchCount(), 2);
}

TEST_F(VirtualMouseTransfer, WithoutButtonCollectionButtonReportsAreRefused) {
    mouse.SetButtonCollection(false);
    EXPECT_FALSE(mouse.SendFeature(ButtonReport(1)));
    Bytes fetched = ButtonReport(1);
    EXPECT_FALSE(mouse.GetFeature(fetched));
    // Only button reports depend on the button collection, so settings reports still pass.
    EXPECT_TRUE(mouse.SendFeature(SettingsReport(1)));
}

TEST_F(VirtualMouseTransfer, HandleOpenedBeforeUnplugStaysDead) {
    mouse.SetPresent(false);
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    mouse.SetPresent(true);
    // After the mouse is present again, IsOpen still reports true, but the old handle stays dead
    // until OpenPath is called again.
    EXPECT_TRUE(mouse.IsOpen());
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    ASSERT_TRUE(mouse.OpenPath(VirtualMouse::kVendorPath));
    EXPECT_TRUE(mouse.SendFeature(SettingsReport(1)));
}

TEST_F(VirtualMouseTransfer, ClosedMouseTakesNothing) {
    // Close drops the handle, so sends are refused and the state stays at factory.
    mouse.Close();
    EXPECT_FALSE(mouse.IsOpen());
    EXPECT_FALSE(mouse.SendFeature(SettingsReport(1)));
    EXPECT_EQ(mouse.Reports(), kFactory);
}

}  // namespace
}  // namespace voltrane
