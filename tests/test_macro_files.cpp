/*
 * Tests the macro store's two files and the save, export and import actions built on them. The
 * binary macro file is a 64-byte header (signature, zero fill, little-endian count) followed by
 * fixed 2824-byte records. The INI name file beside it holds one name per macro; it is written as
 * UTF-16LE but read back from UTF-16, UTF-8 or the ANSI code page of the active language. The
 * helpers below build expected bytes and records from a seed without using the code under test, so
 * writer and reader are each checked against a fixed layout rather than only against each other.
 * Failure cases start from a sentinel store and require it unchanged, and the action tests drive a
 * ScriptedUi that hands out queued dialog answers and records every message shown.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/macro_actions.h"
#include "file_bytes.h"
#include "scripted_ui.h"
#include "settings/atomic_file.h"
#include "settings/ini_file.h"
#include "settings/macro_files.h"
#include "settings/text_tables.h"
#include "settings/utf.h"
#include "temp_dir.h"

namespace voltrane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// One record is a 4-byte count, a 1-byte length, 256 steps of 11 bytes (2816) and 3 reserved
// bytes: 4 + 1 + 2816 + 3 = 2824.
constexpr std::size_t kRecord = 2824;
constexpr char kSignature[] = "Tarnhollow Gaming Mouse Macro ";  // 30 characters, 0 byte follows

// --- Helpers, built independently of the code under test --------------------------------------

std::unique_ptr<MacroStore> NewStore() { return std::make_unique<MacroStore>(); }

// Least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01, the order the file
// uses for the header count and every record count.
std::string Le32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// The 64-byte header of a macro file announcing `count` records.
std::string Header(uint32_t count) {
    // Copying exactly 30 characters leaves out the array's own terminator. The 30 appended zeros
    // then supply the 0 byte at offset 30 and the fill up to offset 60, where the count's four
    // bytes begin.
    std::string header(kSignature, 30);
    header.append(30, '\0');
    header += Le32(count);
    return header;
}

// The file bytes of a record that is distinct for every `seed`: count and length, every step byte
// and the three reserved bytes.
std::string RecordBytes(uint32_t seed) {
    // The count runs from 1 to 84 and the length from 0 to 249, both driven by the seed; seed 2,
    // for example, gives count 3 and length 2.
    std::string bytes = Le32(1 + seed % 84);
    bytes += char(seed % 250);
    // Step byte i is (7i + 13·seed + 1) mod 256, so seed 0 starts 01 08 0F and each seed shifts
    // the whole pattern.
    for (std::size_t i = 0; i < 2816; ++i) bytes += char((i * 7 + seed * 13 + 1) & 0xFF);
    // The last reserved byte is the seed's low byte, so two records differ even when only their
    // tails are compared.
    bytes += "\x5A\xA5"s + char(seed & 0xFF);
    return bytes;
}

// A record in memory with the same content as RecordBytes(seed), filled field by field.
MacroRecord RecordValue(uint32_t seed) {
    // Starts all-zero, so only the fields filled below carry content.
    MacroRecord r{};
    r.count = static_cast<int32_t>(1 + seed % 84);
    r.length = static_cast<uint8_t>(seed % 250);
    for (std::size_t i = 0; i < 2816; ++i) {
        const auto byte = static_cast<uint8_t>((i * 7 + seed * 13 + 1) & 0xFF);
        // Every eleventh byte is a step's kind and the ten bytes after it are that step's data.
        // File byte 23 therefore lands in step 23 / 11 = 2 as data[23 % 11 - 1] = data[0].
        if (i % 11 == 0) {
            r.steps[i / 11].kind = byte;
        } else {
            r.steps[i / 11].data[i % 11 - 1] = byte;
        }
    }
    // Matches the fixed 5A A5 that RecordBytes writes before the seed byte.
    r.reserved[0] = 0x5A;
    r.reserved[1] = 0xA5;
    r.reserved[2] = static_cast<uint8_t>(seed & 0xFF);
    return r;
}

// Compares raw object bytes, so a match means the in-memory record holds exactly the bytes
// RecordBytes lays out; the cut-record test relies on this by copying file bytes straight into a
// MacroRecord.
bool SameRecord(const MacroRecord& a, const MacroRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A record counts as empty only when every byte equals a value-initialized record.
bool IsZero(const MacroRecord& r) { return SameRecord(r, MacroRecord{}); }

// Names in several scripts, one per slot.
std::u16string NameFor(int i) {
    // Ten stems cycle through the slots; the last two test a surrogate pair and the characters an
    // INI line gives meaning to.
    static const std::u16string kStems[] = {
        u"Reload",                          // ASCII
        u"Sch\u00fctzen\u00e4nderung",      // German
        u"\u8fde\u53d1\u5b8f",              // Simplified Chinese
        u"\u9023\u767c\u5de8\u96c6",        // Traditional Chinese
        u"\u30de\u30af\u30ed",              // Japanese
        u"\ub9e4\ud06c\ub85c",              // Korean
        u"\u041c\u0430\u043a\u0440\u043e",  // Cyrillic
        u"\u0645\u0627\u0643\u0631\u0648",  // Arabic
        u"Fire \U0001F525",                 // outside the BMP: a surrogate pair
        u"a=b;[c]",                         // characters INI treats specially
    };
    // The decimal suffix keeps all 300 names distinct. Slot 12, for example, takes stem 12 % 10 =
    // 2, the Simplified Chinese one, and becomes that stem plus " 12".
    return kStems[i % std::size(kStems)] + u" " + DecimalUtf16(i);
}

// Fills records and names only below `count`; every slot from `count` upward keeps the zero record
// and empty name NewStore gave it.
std::unique_ptr<MacroStore> FullStore(uint32_t count) {
    auto store = NewStore();
    // Set directly, without clamping, so tests can also hand the writer counts above what it
    // accepts.
    store->m_nMacroCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        store->m_Macro[i] = RecordValue(i);
        store->m_strMacroNames[i] = NameFor(static_cast<int>(i));
    }
    return store;
}

// A store that every failed read must leave exactly as it is.
std::unique_ptr<MacroStore> SentinelStore() {
    // Three macros, plus content in slot 300 and non-zero list state. A read that touches anything
    // outside the first three slots, or resets the list state, shows up when the store is
    // compared.
    auto store = FullStore(3);
    store->m_Macro[300] = RecordValue(77);
    store->m_strMacroNames[300] = u"spare";
    store->m_nMacroHoverRow = 4;
    store->m_nMacroSel = 2;
    store->m_nMacroTop = 1;
    return store;
}

// Checks every slot, not only those below the count, so stray writes into the spare slots are
// caught as well.
void ExpectSameStore(const MacroStore& a, const MacroStore& b) {
    EXPECT_EQ(a.m_nMacroCount, b.m_nMacroCount);
    EXPECT_EQ(a.m_nMacroHoverRow, b.m_nMacroHoverRow);
    EXPECT_EQ(a.m_nMacroSel, b.m_nMacroSel);
    EXPECT_EQ(a.m_nMacroTop, b.m_nMacroTop);
    for (int i = 0; i < kMacroStoreSlots; ++i) {
        EXPECT_TRUE(SameRecord(a.m_Macro[i], b.m_Macro[i])) << "record " << i;
        EXPECT_EQ(a.m_strMacroNames[i], b.m_strMacroNames[i]) << "name " << i;
    }
}

// --- The macro file ---------------------------------------------------------------------------

TEST(MacroFile, HeaderAndRecordsAreByteExact) {
    TempDir dir;
    auto store = FullStore(2);
    // With 0x01020304 the bytes 04 03 02 01 appear in that order only if the writer stores the
    // count little-endian.
    store->m_Macro[1].count = 0x01020304;  // shows the byte order of count
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    const std::string bytes = ReadBytes(dir.path() / "m.mac");
    // 64 header bytes plus two records and nothing more, so the writer adds no padding or trailer.
    ASSERT_EQ(bytes.size(), 64 + 2 * kRecord);

    struct Row {
        const char* name;
        std::size_t offset;
        std::string expected;
    };
    // Each row names a field by its absolute file offset; record 1 starts at 64 + 2824, and its
    // reserved bytes sit 4 + 1 + 2816 = 2821 bytes into the record.
    const Row rows[] = {
        {"signature", 0, kSignature},
        {"signature's 0 byte and zero fill", 30, std::string(30, '\0')},
        {"count, little-endian", 60, "\x02\x00\x00\x00"s},
        {"record 0 count", 64, Le32(1)},
        {"record 0 length", 68, "\x00"s},
        {"record 0 first step", 69, RecordBytes(0).substr(5, 11)},
        {"record 0 reserved", 64 + 2821, "\x5A\xA5\x00"s},
        {"record 1 count, little-endian", 64 + kRecord, "\x04\x03\x02\x01"s},
        {"record 1 length", 64 + kRecord + 4, "\x01"s},
        {"record 1 steps", 64 + kRecord + 5, RecordBytes(1).substr(5, 2816)},
        {"record 1 reserved", 64 + kRecord + 2821, "\x5A\xA5\x01"s},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(bytes.substr(row.offset, row.expected.size()), row.expected) << row.name;
    }
}

TEST(MacroFile, FullStoreWithNamesRoundTrips) {
    TempDir dir;
    // 300 is the most records the writer puts in one file, as the capping test further down shows.
    const auto saved = FullStore(300);
    ASSERT_TRUE(WriteMacroStore(*saved, dir.path() / "mouse.mac", dir.path() / "mouse.name"));
    EXPECT_EQ(ReadBytes(dir.path() / "mouse.mac").size(), 64 + 300 * kRecord);

    auto loaded = NewStore();
    // Non-zero list state before the read; a successful read resets it to 0, which is why the
    // comparison with the freshly built store passes.
    loaded->m_nMacroSel = 9;
    loaded->m_nMacroTop = 8;
    loaded->m_nMacroHoverRow = 7;
    ASSERT_EQ(ReadMacroFile(*loaded, dir.path() / "mouse.mac"), MacroFileRead::Read);
    // With English as the language, reading still recovers every script, because the name file is
    // written as UTF-16.
    EXPECT_EQ(ReadMacroNames(*loaded, dir.path() / "mouse.name", kEnglish), 300);
    ExpectSameStore(*loaded, *saved);  // the list state is 0 in both
}

TEST(MacroFile, ReadsRecordsFromBytes) {
    TempDir dir;
    // Bytes built by hand rather than by WriteMacroStore, so the reader is checked on its own.
    WriteBytes(dir.path() / "m.mac", Header(2) + RecordBytes(5) + RecordBytes(6));
    auto store = NewStore();
    ASSERT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::Read);
    EXPECT_EQ(store->m_nMacroCount, 2u);
    EXPECT_TRUE(SameRecord(store->m_Macro[0], RecordValue(5)));
    EXPECT_TRUE(SameRecord(store->m_Macro[1], RecordValue(6)));
    // Slots past the file's two records come out zero.
    EXPECT_TRUE(IsZero(store->m_Macro[2]));
}

TEST(MacroFile, AnnouncedThousandLoadsThreeHundred) {
    TempDir dir;
    std::string bytes = Header(1000);
    // The header announces 1000 records and the file holds 302, yet only 300 are taken, so the cap
    // applies even when more data is present.
    for (uint32_t i = 0; i < 302; ++i) bytes += RecordBytes(i);
    WriteBytes(dir.path() / "m.mac", bytes);
    auto store = SentinelStore();
    ASSERT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::Read);
    EXPECT_EQ(store->m_nMacroCount, 300u);
    EXPECT_TRUE(SameRecord(store->m_Macro[299], RecordValue(299)));
    // The read clears every slot it does not fill, including slot 300, which SentinelStore had
    // filled.
    EXPECT_TRUE(IsZero(store->m_Macro[300]));          // the spare slot is zeroed, not read
    EXPECT_EQ(store->m_strMacroNames[0], NameFor(0));  // names are the name file's business
}

TEST(MacroFile, ShortFileLeavesMissingRecordsZero) {
    TempDir dir;
    const std::string third = RecordBytes(2);
    // Five records are announced but only two and the first 1000 bytes of a third are present; a
    // short file is still a successful read.
    WriteBytes(dir.path() / "m.mac", Header(5) + RecordBytes(0) + RecordBytes(1) + third.substr(0, 1000));
    auto store = SentinelStore();
    ASSERT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::Read);
    EXPECT_EQ(store->m_nMacroCount, 5u);
    // The sentinel's list state of 4, 2 and 1 is reset to 0 by a successful read.
    EXPECT_EQ(store->m_nMacroHoverRow, 0);
    EXPECT_EQ(store->m_nMacroSel, 0);
    EXPECT_EQ(store->m_nMacroTop, 0);
    EXPECT_TRUE(SameRecord(store->m_Macro[0], RecordValue(0)));
    EXPECT_TRUE(SameRecord(store->m_Macro[1], RecordValue(1)));
    // The cut record keeps the bytes the file has and is zero after them.
    MacroRecord cut{};
    // The cut record keeps the first 1000 bytes the file has. Its count is the one those first
    // four bytes hold: 1 + 2 % 84 = 3.
    std::memcpy(&cut, third.data(), 1000);
    cut.count = static_cast<int32_t>(1 + 2 % 84);
    EXPECT_TRUE(SameRecord(store->m_Macro[2], cut));
    for (int i = 3; i < kMacroStoreSlots; ++i) EXPECT_TRUE(IsZero(store->m_Macro[i])) << i;
}

TEST(MacroFile, HeaderCutShortReadsMissingBytesAsZero) {
    TempDir dir;
    // Only 40 bytes survive, so the count field at offset 60 is missing and is read as 0; the
    // signature at the start is still whole.
    WriteBytes(dir.path() / "m.mac", Header(7).substr(0, 40));
    auto store = SentinelStore();
    ASSERT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::Read);
    EXPECT_EQ(store->m_nMacroCount, 0u);
    EXPECT_TRUE(IsZero(store->m_Macro[0]));
}

TEST(MacroFile, WrongSignatureIsRejectedAndStoreKept) {
    const std::string sane = Header(1) + RecordBytes(1);
    struct Row {
        const char* name;
        std::string bytes;
    };
    std::string noBlank = sane;
    // Index 29 holds the signature's final blank, so this file has the 29 letters of the signature
    // and then a 0 byte too early.
    noBlank.replace(29, 1, 1, '\0');  // "...Macro" then the 0 byte: the final blank is missing
    std::string lowerCase = sane;
    lowerCase[0] = 't';
    std::string noZero = sane;
    noZero[30] = 'X';
    // The same 29 characters followed by the 0 byte, with everything after shifted back by one, so
    // offset 30 no longer holds a 0.
    std::string shiftedSig = std::string("Tarnhollow Gaming Mouse Macro") + '\0' + sane.substr(30);
    const Row rows[] = {
        {"without the final blank", noBlank},
        {"signature shifted by the missing blank", shiftedSig},
        {"lower-case first letter", lowerCase},
        {"no 0 byte after the signature", noZero},
        {"empty file", ""},
        {"only the signature's 30 characters", std::string(kSignature, 30)},
        {"UTF-16 text", "\xFF\xFE"s + "T\0a\0r\0"s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        WriteBytes(dir.path() / "m.mac", row.bytes);
        auto store = SentinelStore();
        // Built a second time as an independent copy to compare against, because the read works on
        // `store` itself.
        const auto before = SentinelStore();
        // Every rejected signature must return BadSignature, and the store, names and list state
        // must stay exactly as they were.
        EXPECT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::BadSignature);
        ExpectSameStore(*store, *before);
    }
}

TEST(MacroFile, OnlyTheFirst31BytesAreCompared) {
    TempDir dir;
    std::string bytes = Header(1) + RecordBytes(3);
    // Offsets 31 and 59 lie inside the zero fill. The file is still accepted after changing them,
    // so only the 30 signature characters and the 0 byte at offset 30 are checked.
    bytes[31] = 'x';
    bytes[59] = '\x7F';
    WriteBytes(dir.path() / "m.mac", bytes);
    auto store = NewStore();
    ASSERT_EQ(ReadMacroFile(*store, dir.path() / "m.mac"), MacroFileRead::Read);
    EXPECT_TRUE(SameRecord(store->m_Macro[0], RecordValue(3)));
}

TEST(MacroFile, UnopenableFileLeavesStore) {
    TempDir dir;
    // A folder named like a macro file exists but cannot be read as a file, and must give the same
    // result as a missing file.
    fs::create_directory(dir.path() / "folder.mac");
    for (const fs::path& path : {dir.path() / "missing.mac", dir.path() / "folder.mac"}) {
        SCOPED_TRACE(path.string());
        auto store = SentinelStore();
        const auto before = SentinelStore();
        EXPECT_EQ(ReadMacroFile(*store, path), MacroFileRead::CannotOpen);
        ExpectSameStore(*store, *before);
    }
}

TEST(MacroFile, HugeFileIsReadOnlyAsFarAsNeeded) {
    TempDir dir;
    const fs::path path = dir.path() / "huge.mac";
    WriteBytes(path, Header(300) + RecordBytes(0));
    // Grows the file to 8 GiB without writing data; on filesystems that support sparse files the
    // extra space takes no disk. The read must succeed, so it has to stop after the header and 300
    // records rather than loading the whole file.
    fs::resize_file(path, 8ull << 30);  // sparse: 8 GiB that must not be loaded
    auto store = NewStore();
    ASSERT_EQ(ReadMacroFile(*store, path), MacroFileRead::Read);
    EXPECT_EQ(store->m_nMacroCount, 300u);
    EXPECT_TRUE(SameRecord(store->m_Macro[0], RecordValue(0)));
    // Past the single written record the file reads as zeros, so record 1 comes out zero.
    EXPECT_TRUE(IsZero(store->m_Macro[1]));
}

TEST(ReadFilePrefix, ReadsAtMostTheLimit) {
    TempDir dir;
    WriteBytes(dir.path() / "f", "abcdef");
    // At most `limit` bytes are returned, fewer if the file is shorter, and an empty string for a
    // limit of 0.
    EXPECT_EQ(ReadFilePrefix(dir.path() / "f", 4), "abcd");
    EXPECT_EQ(ReadFilePrefix(dir.path() / "f", 6), "abcdef");
    EXPECT_EQ(ReadFilePrefix(dir.path() / "f", 100), "abcdef");
    EXPECT_EQ(ReadFilePrefix(dir.path() / "f", 0), "");
    // A missing file and a folder both give nullopt rather than an empty string, so callers can
    // tell "cannot open" from "empty".
    EXPECT_EQ(ReadFilePrefix(dir.path() / "missing", 4), std::nullopt);
    EXPECT_EQ(ReadFilePrefix(dir.path(), 4), std::nullopt);
}

TEST(MacroFile, EmptyStoreExportsHeaderAndNumberZero) {
    TempDir dir;
    auto store = NewStore();
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "e.mac", dir.path() / "e.name"));
    EXPECT_EQ(ReadBytes(dir.path() / "e.mac"), Header(0));
    // With no macros the name file has only the [MacroNum] section; the [MacroName] section is
    // left out altogether.
    EXPECT_EQ(ReadBytes(dir.path() / "e.name"), Utf16File(u"[MacroNum]\r\nNumber=0\r\n"));
}

TEST(MacroFile, NameFileIsUtf16WithByteOrderMarkAndCrLf) {
    TempDir dir;
    auto store = NewStore();
    store->m_nMacroCount = 2;
    store->m_strMacroNames[0] = u"Gr\u00fc\u00dfe";
    store->m_strMacroNames[1] = u"\u8fde\u53d1";
    // Slot 2 lies past the count, so its name must not reach the file.
    store->m_strMacroNames[2] = u"not written";
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    const std::string bytes = ReadBytes(dir.path() / "m.name");
    // Keys are one-based: slot 0 is written as Macro_1.
    EXPECT_EQ(bytes, Utf16File(u"[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=Gr\u00fc\u00dfe\r\n"
                               u"Macro_2=\u8fde\u53d1\r\n"));
    EXPECT_EQ(bytes.substr(0, 6), "\xFF\xFE[\0M\0"s);                        // the mark, then "[M"
    // The last two characters in UTF-16LE, each low byte first, followed by CR and LF as two-byte
    // units.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\xDE\x8F\xD1\x53\r\0\n\0"s);  // U+8FDE U+53D1 CR LF
}

TEST(MacroFile, CountAboveThreeHundredIsWrittenAsThreeHundred) {
    TempDir dir;
    auto store = FullStore(300);
    // The count is capped at 300 in both the header and the Number key, so the two files still
    // agree on the count.
    store->m_nMacroCount = 5000;
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    const std::string bytes = ReadBytes(dir.path() / "m.mac");
    EXPECT_EQ(bytes.size(), 64 + 300 * kRecord);
    EXPECT_EQ(bytes.substr(60, 4), Le32(300));
    // IniFile::Load reads the name file back independently of ReadMacroNames.
    EXPECT_EQ(IniFile::Load(dir.path() / "m.name")->GetString(u"MacroNum", u"Number"), u"300");
}

TEST(MacroFile, LineBreaksInNamesAreWrittenAsBlanks) {
    TempDir dir;
    auto store = NewStore();
    store->m_nMacroCount = 2;
    // Were the line breaks kept, this name would start a new [MacroNum] section in the file and
    // could override Number.
    store->m_strMacroNames[0] = u"one\r\n[MacroNum]\r\nNumber=300";
    store->m_strMacroNames[1] = u"two\nlines\rhere";
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    const std::string text = ReadBytes(dir.path() / "m.name");
    EXPECT_EQ(text,
              Utf16File(u"[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=one  [MacroNum]  Number=300\r\n"
                        u"Macro_2=two lines here\r\n"));
    auto loaded = NewStore();
    EXPECT_EQ(ReadMacroNames(*loaded, dir.path() / "m.name", kEnglish), 2);
    EXPECT_EQ(loaded->m_strMacroNames[0], u"one  [MacroNum]  Number=300");
    EXPECT_EQ(loaded->m_strMacroNames[1], u"two lines here");
}

TEST(MacroFile, NamesLoseSurroundingBlanks) {
    TempDir dir;
    auto store = NewStore();
    store->m_nMacroCount = 1;
    // Leading and trailing blanks and tabs are dropped when the name is read back.
    store->m_strMacroNames[0] = u"  padded\t ";
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    auto loaded = NewStore();
    ReadMacroNames(*loaded, dir.path() / "m.name", kEnglish);
    EXPECT_EQ(loaded->m_strMacroNames[0], u"padded");
}

// As on Windows: one pair of matching quotes around a value is not part of the name, and the blanks
// inside them are.
TEST(MacroFile, NamesLoseOnePairOfSurroundingQuotes) {
    TempDir dir;
    WriteBytes(dir.path() / "m.name",
               "[MacroNum]\r\nNumber=\"4\"\r\n[MacroName]\r\nMacro_1=\"Fire\"\r\nMacro_2= '  padded ' \r\n"
               "Macro_3=\"half\r\nMacro_4=\"a\"b\r\n");
    auto loaded = NewStore();
    EXPECT_EQ(ReadMacroNames(*loaded, dir.path() / "m.name", kEnglish), 4);
    EXPECT_EQ(loaded->m_strMacroNames[0], u"Fire");
    EXPECT_EQ(loaded->m_strMacroNames[1], u"  padded ");
    // A quote without a partner, or a closing quote that does not end the value, stays part of the
    // name.
    EXPECT_EQ(loaded->m_strMacroNames[2], u"\"half");
    EXPECT_EQ(loaded->m_strMacroNames[3], u"\"a\"b");
}

// --- Failed writes ----------------------------------------------------------------------------

TEST(MacroFile, MissingFolderIsReported) {
    TempDir dir;
    const auto store = FullStore(2);
    // A write into a folder that does not exist fails, and the folder is not created.
    EXPECT_FALSE(WriteMacroStore(*store, dir.path() / "no" / "m.mac", dir.path() / "no" / "m.name"));
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST(MacroFile, FailedMacroFileLeavesNameFileUntouched) {
    TempDir dir;
    // A folder sits where the macro file should go, so the macro file cannot be written.
    fs::create_directory(dir.path() / "m.mac");
    WriteBytes(dir.path() / "m.name", "old names");
    const auto store = FullStore(2);
    EXPECT_FALSE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "m.mac"));
    // The name file keeps its old contents when the macro file cannot be written.
    EXPECT_EQ(ReadBytes(dir.path() / "m.name"), "old names");
}

// Names of everything in `folder`, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    // Only the folder's top level is listed, so a leftover temporary file at that level shows up
    // as an extra entry.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Both files are written before either is replaced: a name file that cannot be written leaves the
// old macro file too, no temporary file stays behind, and the error names the name file.
TEST(MacroFile, FailedNameFileLeavesBothFilesAsTheyWere) {
    struct Row {
        const char* name;
        const char* namePath;  // inside the test folder
        bool nameIsFolder;     // m.name is replaced by a folder first
    };
    const Row rows[] = {
        {"name file is a folder", "m.name", true},
        {"name file in a missing folder", "missing/m.name", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const fs::path macroPath = dir.path() / "m.mac";
        // First a good pair of files is written, to have old contents that the failed write must
        // keep.
        ASSERT_TRUE(WriteMacroStore(*FullStore(2), macroPath, dir.path() / "m.name"));
        const std::string oldMacros = ReadBytes(macroPath);
        const std::string oldNames = ReadBytes(dir.path() / "m.name");
        if (row.nameIsFolder) {
            fs::remove(dir.path() / "m.name");
            fs::create_directory(dir.path() / "m.name");
        }
        const fs::path namePath = dir.path() / row.namePath;
        // A different store (three macros instead of two); replacing the macro file would change
        // its bytes, so the unchanged bytes checked below prove it was left alone.
        const WriteResult written = WriteMacroStore(*FullStore(3), macroPath, namePath);
        EXPECT_FALSE(written);
        // rfind(prefix, 0) == 0 tests that the error starts with the name file's path and ": ".
        EXPECT_EQ(written.error.rfind(namePath.string() + ": ", 0), 0u) << written.error;
        EXPECT_EQ(ReadBytes(macroPath), oldMacros);
        // When m.name has been replaced by a folder, there is no old file content to compare with.
        if (!row.nameIsFolder) {
            EXPECT_EQ(ReadBytes(dir.path() / "m.name"), oldNames);
        }
        // Exactly the two files remain, so any temporary file was removed.
        EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"m.mac", "m.name"}));
    }
}

TEST(MacroFile, MacroFileThatIsItsOwnNameFileIsRefused) {
    TempDir dir;
    WriteBytes(dir.path() / "x.name", "old");
    const auto store = FullStore(2);
    const fs::path path = dir.path() / "x.name";
    // The derived name of a ".name" file is the file itself, so writing both files would have the
    // second overwrite the first.
    ASSERT_EQ(NameFileFor(path), path);
    EXPECT_FALSE(WriteMacroStore(*store, path, NameFileFor(path)));
    // A spelling of the same path with an extra "." component is refused too, so the check
    // compares the files the paths refer to, not their text.
    EXPECT_FALSE(WriteMacroStore(*store, path, dir.path() / "." / "x.name"));
    // Neither refused call touched the existing file.
    EXPECT_EQ(ReadBytes(path), "old");
}

// --- The name file ----------------------------------------------------------------------------

TEST(MacroNames, NumberIsParsedAsDecimalPrefix) {
    struct Row {
        const char* name;
        std::u16string text;
        int32_t expected;
    };
    const Row rows[] = {
        {"plain", u"12", 12},
        {"leading blanks", u"  \t 7", 7},
        {"stops at a letter", u"25abc", 25},
        {"stops at a blank", u"3 4", 3},
        {"empty", u"", 0},
        {"letters only", u"abc", 0},
        {"minus sign", u"-5", 0},
        {"plus sign", u"+5", 0},
        {"hexadecimal is not read", u"0x10", 0},
        {"leading zeros", u"007", 7},
        {"largest int", u"2147483647", 2147483647},
        {"one more saturates", u"2147483648", 2147483647},
        {"twenty digits saturate", u"99999999999999999999", 2147483647},
        {"full-width digits are not digits", u"\uff11", 0},
        {"digits past 511 characters are cut", std::u16string(508, u' ') + u"12345", 123},
    };
    // The number is read from leading ASCII digits after blanks or tabs, with no sign, no
    // hexadecimal and saturation at 2147483647. Only the first 511 characters count: 508 blanks
    // leave room for "123" out of "12345".
    for (const Row& row : rows) EXPECT_EQ(ParseMacroNumber(row.text), row.expected) << row.name;
}

TEST(MacroNames, NumberDecidesHowManyNamesAreRead) {
    struct Row {
        const char* name;
        std::string number;  // the text after "Number="
        int expectedNames;
    };
    const Row rows[] = {
        {"as many as keys", "3", 3},
        {"fewer than keys", "2", 2},
        {"more than keys", "5", 5},
        {"huge", "99999999999999999999", 301},
        {"garbage", "many", 0},
        {"negative", "-3", 0},
        {"digits then garbage", "2;3", 2},
        {"empty", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // Keys 1 to 3 and 301 exist and 4 to 300 do not, so the expected values show which keys
        // are read and which slots are left empty.
        WriteBytes(dir.path() / "m.name", "[MacroNum]\r\nNumber=" + row.number +
                                              "\r\n[MacroName]\r\nMacro_1=a\r\nMacro_2=b\r\nMacro_3=c\r\n"
                                              "Macro_301=last\r\nMacro_302=beyond\r\n");
        auto store = SentinelStore();
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "m.name", kEnglish), row.expectedNames);
        const std::u16string expected[] = {u"a", u"b", u"c"};
        for (int i = 0; i < kMacroStoreSlots; ++i) {
            std::u16string want;
            // Slots at or beyond the number of names read are emptied, including the sentinel's
            // "spare" in slot 300 unless Macro_301 is read into it.
            if (i < row.expectedNames && i < 3) want = expected[i];
            if (i == 300 && row.expectedNames == 301) want = u"last";
            EXPECT_EQ(store->m_strMacroNames[i], want) << i;
        }
        EXPECT_EQ(store->m_nMacroCount, 3u);  // the count is the macro file's, not the name file's
    }
}

TEST(MacroNames, MissingFileEmptiesEveryName) {
    TempDir dir;
    auto store = SentinelStore();
    // A missing name file returns 0 and clears every name, even though the macro records stay as
    // they are.
    EXPECT_EQ(ReadMacroNames(*store, dir.path() / "none.name", kEnglish), 0);
    for (const std::u16string& name : store->m_strMacroNames) EXPECT_EQ(name, u"");
}

TEST(MacroNames, Utf16FileIsReadToo) {
    TempDir dir;
    // A UTF-16LE file with its mark, written by IniFile rather than WriteMacroStore.
    IniFile file(IniEncoding::Utf16Le);
    file.SetString(u"MacroNum", u"Number", u"1");
    file.SetString(u"MacroName", u"Macro_1", u"\u8fde\u53d1");
    ASSERT_TRUE(file.Save(dir.path() / "m.name"));
    // A UTF-16 file reads the same whatever the language, because the code page only matters for
    // ANSI files.
    for (int language = 0; language < kLanguageCount; ++language) {
        auto store = NewStore();
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "m.name", language), 1);
        EXPECT_EQ(store->m_strMacroNames[0], u"\u8fde\u53d1");
    }
}

// --- Name files from Windows -----------------------------------------------------------------

// `utf8` converted by iconv(3) into `charset`: the bytes a Windows program working in that ANSI code
// page writes for the text. An unknown charset or a character it lacks fails the test.
std::string ToCharset(std::string_view utf8, const char* charset) {
    // iconv_open returns (iconv_t)-1 when it does not know one of the encodings.
    const iconv_t cd = ::iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv does not know " << charset;
        return {};
    }
    // Four output bytes per input byte plus slack is more than any of these code pages needs; the
    // unused tail is cut off after the conversion.
    std::string out(4 * utf8.size() + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // A failed conversion is reported, but the bytes converted so far are still returned, so the
    // assertions that follow fail visibly.
    if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        ADD_FAILURE() << "iconv cannot write " << utf8 << " in " << charset;
    }
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// A name file with two names, as UTF-8 text.
std::string NameFileText(std::string_view first, std::string_view second) {
    // Keys Macro_1 and Macro_2 under a Number of 2, with CR LF line ends as Windows writes them.
    return "[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=" + std::string(first) +
           "\r\nMacro_2=" + std::string(second) + "\r\n";
}

// A name file a Windows program made in the ANSI code page of each language reads back as the
// right names. The first name's bytes are checked against the code page's chart, so the fixture is
// known to be what Windows writes; the second holds double-byte characters whose second byte is
// '[', ']' or '\' where the code page has them.
TEST(MacroNames, AnsiFileIsReadInTheCodePageOfTheLanguage) {
    struct Row {
        const char* name;
        int language;
        const char* charset;
        std::string first;  // UTF-8
        std::string firstBytes;
        std::string second;  // UTF-8
    };
    // Each row pairs a language number with that language's code page; the first name's expected
    // bytes are written out in hex.
    const Row rows[] = {
        {"Simplified Chinese, cp936", 0, "CP936", "连发宏", "\xC1\xAC\xB7\xA2\xBA\xEA", "压枪 左键"},
        {"Traditional Chinese, cp950", 1, "CP950", "連發巨集", "\xB3\x73\xB5\x6F\xA5\xA8\xB6\xB0", "功能"},
        {"English, cp1252", kEnglish, "CP1252", "Größe €", "\x47\x72\xF6\xDF\x65\x20\x80", "café – naïve"},
        {"German, cp1252", 3, "CP1252", "Schützenänderung", "Sch\xFCtzen\xE4nderung", "Maß"},
        {"Japanese, cp932", 4, "CP932", "マクロ連射", "\x83\x7D\x83\x4E\x83\x8D\x98\x41\x8E\xCB",
         "データ表ソ"},
        {"Korean, cp949", 5, "CP949", "매크로", "\xB8\xC5\xC5\xA9\xB7\xCE", "연사 똠"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string bytes = ToCharset(NameFileText(row.first, row.second), row.charset);
        // Checks the fixture itself: iconv must have produced the code page's bytes for the first
        // name.
        ASSERT_NE(bytes.find("Macro_1=" + row.firstBytes + "\r\n"), std::string::npos);
        // If the bytes happened to be valid UTF-8 they would be read as UTF-8, and the code page
        // path would never run.
        ASSERT_FALSE(IsValidUtf8(bytes));  // otherwise the file would be read as UTF-8
        WriteBytes(dir.path() / "m.name", bytes);
        auto store = SentinelStore();
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "m.name", row.language), 2);
        EXPECT_EQ(store->m_strMacroNames[0], Utf8ToUtf16(row.first));
        EXPECT_EQ(store->m_strMacroNames[1], Utf8ToUtf16(row.second));
        // Slot 2 lies past Number, and the sentinel's old name there is cleared.
        EXPECT_EQ(store->m_strMacroNames[2], u"");
    }
}

// The language decides the code page: the same cp936 bytes read in German are Latin-1 letters, not
// Chinese and not U+FFFD.
TEST(MacroNames, AnsiFileReadInAnotherLanguageGivesThatCodePage) {
    TempDir dir;
    // The cp936 bytes contain no mark and are not valid UTF-8, so the language alone decides how
    // they are decoded.
    WriteBytes(dir.path() / "m.name", ToCharset(NameFileText("连发", "x"), "CP936"));
    auto store = NewStore();
    ReadMacroNames(*store, dir.path() / "m.name", 3);
    // Each ReadMacroNames call overwrites slot 0 in the same store, so every check sees only the
    // call just before it. In cp1252 each byte maps to one Latin-1 letter, giving four characters
    // for the four bytes.
    EXPECT_EQ(store->m_strMacroNames[0], u"\u00c1\u00ac\u00b7\u00a2");
    ReadMacroNames(*store, dir.path() / "m.name", 7);  // a number no language has: English, also cp1252
    EXPECT_EQ(store->m_strMacroNames[0], u"\u00c1\u00ac\u00b7\u00a2");
    ReadMacroNames(*store, dir.path() / "m.name", 0);
    // Language 0 reads the same bytes as cp936 and gets the two Chinese characters back.
    EXPECT_EQ(store->m_strMacroNames[0], u"\u8fde\u53d1");
}

// Bytes the code page does not define: one U+FFFD each, and a cut double-byte character does not
// take the line end with it. Code page 1252 reads its five undefined bytes as the C1 controls, as
// Windows does.
TEST(MacroNames, UndefinedAnsiBytesDoNotBreakLines) {
    struct Row {
        const char* name;
        int language;
        std::string file;
        std::u16string first;
        std::u16string second;
    };
    // The first row ends a name with a lone lead byte; the second lists Macro_2 before Macro_1 and
    // ends the file without a line break, in the middle of a double-byte character.
    const Row rows[] = {
        {"cp932 lead byte before CR", 4,
         "[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=\x83\r\nMacro_2=\x83\x7D\r\n", u"\uFFFD",
         u"\u30de"},
        {"cp936 lead byte at the end", 0,
         "[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_2=\xC1\xAC\r\nMacro_1=a\xC1", u"a\uFFFD",
         u"\u8fde"},
        {"cp1252 undefined bytes", 3,
         "[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=\x81\x8D\x8F\x90\x9D\r\nMacro_2=\x80\r\n",
         u"\u0081\u008d\u008f\u0090\u009d", u"\u20ac"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        WriteBytes(dir.path() / "m.name", row.file);
        auto store = NewStore();
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "m.name", row.language), 2);
        EXPECT_EQ(store->m_strMacroNames[0], row.first);
        EXPECT_EQ(store->m_strMacroNames[1], row.second);
    }
}

// Name files written before names were written as UTF-16 (UTF-8, no byte order mark) read the same
// in every language; so does a UTF-8 file with its mark, even with a broken sequence in it.
TEST(MacroNames, Utf8FilesReadAsUtf8InEveryLanguage) {
    TempDir dir;
    // The string literal is split so that the hex escape \x9F does not swallow the following "e".
    WriteBytes(dir.path() / "old.name", NameFileText("Gr\xC3\xBC\xC3\x9F"
                                                     "e",
                                                     "\xE8\xBF\x9E\xE5\x8F\x91 \xE3\x83\x9E"));
    // EF BB BF marks the file as UTF-8. C1 can never start a UTF-8 sequence, so "\xC1\xAC" gives
    // two U+FFFD instead of falling back to a code page.
    WriteBytes(dir.path() / "marked.name", "\xEF\xBB\xBF" + NameFileText("\xC3\xA4", "bad \xC1\xAC"));
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        auto store = NewStore();
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "old.name", language), 2);
        EXPECT_EQ(store->m_strMacroNames[0], u"Gr\u00fc\u00dfe");
        EXPECT_EQ(store->m_strMacroNames[1], u"\u8fde\u53d1 \u30de");
        EXPECT_EQ(ReadMacroNames(*store, dir.path() / "marked.name", language), 2);
        EXPECT_EQ(store->m_strMacroNames[0], u"\u00e4");
        EXPECT_EQ(store->m_strMacroNames[1], u"bad \uFFFD\uFFFD");
    }
}

// Names in the scripts of all six languages (and beyond) survive writing and reading back, whatever
// the active language, and the file is UTF-16LE with its mark and CR LF.
TEST(MacroNames, NamesInEveryScriptRoundTripInEveryLanguage) {
    TempDir dir;
    auto store = NewStore();
    // One name per language script, plus Cyrillic and an emoji that none of the ANSI code pages
    // can hold; they survive only because the file is written as UTF-16.
    const std::u16string names[] = {
        u"\u8fde\u53d1\u5b8f \u538b\u67aa",                                // Simplified Chinese
        u"\u9023\u767c\u5de8\u96c6 \u529f\u80fd",                          // Traditional Chinese
        u"Rapid fire",                                                     // English
        u"Sch\u00fctzen\u00e4nderung \u20ac",                              // German
        u"\u30de\u30af\u30ed\u9023\u5c04 \u30c7\u30fc\u30bf\u8868\u30bd",  // Japanese
        u"\ub9e4\ud06c\ub85c \uc5f0\uc0ac \ub620",                         // Korean
        u"\u041c\u0430\u043a\u0440\u043e \U0001F525",  // no ANSI code page of ours holds these
    };
    store->m_nMacroCount = std::size(names);
    for (std::size_t i = 0; i < std::size(names); ++i) store->m_strMacroNames[i] = names[i];
    ASSERT_TRUE(WriteMacroStore(*store, dir.path() / "m.mac", dir.path() / "m.name"));
    const std::string bytes = ReadBytes(dir.path() / "m.name");
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    const auto count = [&bytes](const std::string& what) {
        std::size_t n = 0;
        // Restarts the search one byte after each hit, so overlapping matches are counted too.
        for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
        return n;
    };
    // Three fixed lines ([MacroNum], Number=7, [MacroName]) plus one line per name: 3 + 7 = 10 CR
    // LF pairs.
    EXPECT_EQ(count("\r\0\n\0"s), 3 + std::size(names));  // every line ends with CR LF
    // Every LF belongs to a CR LF pair, so no line ends with a bare LF.
    EXPECT_EQ(count("\n\0"s), count("\r\0\n\0"s));
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        auto loaded = NewStore();
        EXPECT_EQ(ReadMacroNames(*loaded, dir.path() / "m.name", language),
                  static_cast<int>(std::size(names)));
        for (std::size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(loaded->m_strMacroNames[i], names[i]) << i;
    }
}

TEST(NameFileFor, ReplacesTheExtensionOfTheFileNameOnly) {
    struct Row {
        const char* macro;
        const char* expected;
    };
    // The part of the file name after its last dot is replaced by "name", whatever it is and in
    // any case, and ".name" is appended when there is no dot. A path with no file name, such as
    // "/tmp/" or "", gives an empty path.
    const Row rows[] = {
        {"/opt/voltrane/mouse.mac", "/opt/voltrane/mouse.name"},
        {"mouse.mac", "mouse.name"},
        {"/home/u/.config/x/macros", "/home/u/.config/x/macros.name"},
        {"/home/u/.config/x/macros.mac", "/home/u/.config/x/macros.name"},
        {"/home/u/my.files/export", "/home/u/my.files/export.name"},
        {"/tmp/a.b.c.mac", "/tmp/a.b.c.name"},
        {"/tmp/archive.mac.bak", "/tmp/archive.mac.name"},
        {"/tmp/trailing.", "/tmp/trailing.name"},
        {"/tmp/.mac", "/tmp/.name"},
        {"/tmp/MOUSE.MAC", "/tmp/MOUSE.name"},
        {"/tmp/", ""},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(NameFileFor(row.macro), fs::path(row.expected)) << row.macro;
}

// --- The actions, with a scripted user --------------------------------------------------------

// Runs each test in a chosen language.
class MacroActions : public testing::TestWithParam<int> {
protected:
    // The message text in `row` of the message table, in the language this test instance runs
    // with.
    static std::u16string Text(int row) {
        return std::u16string(GetText(TextTable::Message, row, GetParam()));
    }
};

TEST_P(MacroActions, SaveWritesStoreWithEditedNameAndSaysSo) {
    TempDir dir;
    auto store = FullStore(3);
    store->m_nMacroSel = 1;
    ScriptedUi ui;
    fs::path nameFile;
    // SaveMacros gives the name to the selected slot, writes both files next to the given macro
    // path, returns the name file's path through `nameFile` and shows message 12 with an empty
    // title, without opening any dialog.
    EXPECT_TRUE(SaveMacros(*store, dir.path() / "mouse.mac", nameFile, u"Renamed", ui, GetParam()));
    EXPECT_EQ(nameFile, dir.path() / "mouse.name");
    EXPECT_EQ(store->m_strMacroNames[1], u"Renamed");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Text(12));
    EXPECT_EQ(ui.shown[0].title, u"");
    EXPECT_EQ(ui.saveDialogs + ui.openDialogs, 0);

    auto loaded = NewStore();
    ASSERT_EQ(ReadMacroFile(*loaded, dir.path() / "mouse.mac"), MacroFileRead::Read);
    ReadMacroNames(*loaded, nameFile, GetParam());
    EXPECT_EQ(loaded->m_nMacroCount, 3u);
    EXPECT_EQ(loaded->m_strMacroNames[1], u"Renamed");
    EXPECT_TRUE(SameRecord(loaded->m_Macro[2], RecordValue(2)));
}

TEST_P(MacroActions, SaveOnTheNewMacroSlotNamesItWithoutWritingIt) {
    TempDir dir;
    auto store = FullStore(2);
    // The selection equals the count, one past the last stored macro.
    store->m_nMacroSel = 2;  // the new-macro slot, past the stored macros
    ScriptedUi ui;
    fs::path nameFile;
    EXPECT_TRUE(SaveMacros(*store, dir.path() / "mouse.mac", nameFile, u"Draft", ui, GetParam()));
    EXPECT_EQ(store->m_strMacroNames[2], u"Draft");
    auto loaded = NewStore();
    // The file still holds two names: the name given to slot 2 is kept in memory but lies past the
    // count, so it is not written.
    EXPECT_EQ(ReadMacroNames(*loaded, nameFile, GetParam()), 2);
    EXPECT_EQ(loaded->m_strMacroNames[2], u"");
}

TEST_P(MacroActions, SaveWithoutMacroFileDoesNothing) {
    auto store = FullStore(2);
    ScriptedUi ui;
    fs::path nameFile = "/unchanged";
    // An empty macro path returns false before anything else happens: the name is not assigned,
    // `nameFile` keeps its value and nothing is shown.
    EXPECT_FALSE(SaveMacros(*store, fs::path(), nameFile, u"Renamed", ui, GetParam()));
    EXPECT_EQ(nameFile, fs::path("/unchanged"));
    EXPECT_EQ(store->m_strMacroNames[0], NameFor(0));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_P(MacroActions, SaveFailureSaysSo) {
    TempDir dir;
    fs::create_directory(dir.path() / "mouse.mac");
    auto store = FullStore(2);
    ScriptedUi ui;
    fs::path nameFile;
    EXPECT_FALSE(SaveMacros(*store, dir.path() / "mouse.mac", nameFile, u"x", ui, GetParam()));
    ASSERT_EQ(ui.shown.size(), 1u);
    // Message 13 reports the failure, and no name file is left behind.
    EXPECT_EQ(ui.shown[0].text, Text(13));
    EXPECT_EQ(ui.shown[0].title, u"");
    EXPECT_FALSE(fs::exists(dir.path() / "mouse.name"));
}

TEST_P(MacroActions, ExportWritesChosenFileAndItsNameFile) {
    TempDir dir;
    const auto store = FullStore(4);
    ScriptedUi ui;
    // The scripted save dialog returns this path. The two-dot file name checks that only ".mac" is
    // replaced when the name file path is derived.
    ui.files.push_back(dir.path() / "my.export.mac");
    EXPECT_TRUE(ExportMacros(*store, ui, GetParam()));
    EXPECT_EQ(ui.saveDialogs, 1);
    ASSERT_TRUE(ui.lastFilter.has_value());
    // The dialog is offered the .mac filter with "mac" as the default extension.
    EXPECT_EQ(ui.lastFilter->defaultExtension, u"mac");
    EXPECT_EQ(ui.lastFilter->initialName, u"*.mac");
    EXPECT_EQ(ui.lastFilter->description, u"MACRO File (*.mac)");
    EXPECT_EQ(ui.lastFilter->pattern, u"*.mac");
    ASSERT_EQ(ui.shown.size(), 1u);
    // Success shows message 6 under title 1.
    EXPECT_EQ(ui.shown[0].text, Text(6));
    EXPECT_EQ(ui.shown[0].title, Text(1));

    auto loaded = NewStore();
    ASSERT_EQ(ReadMacroFile(*loaded, dir.path() / "my.export.mac"), MacroFileRead::Read);
    EXPECT_EQ(ReadMacroNames(*loaded, dir.path() / "my.export.name", GetParam()), 4);
    // The exported pair reads back as the same store, names and list state included.
    ExpectSameStore(*loaded, *store);
}

TEST_P(MacroActions, ExportFailureSaysSo) {
    TempDir dir;
    const auto store = FullStore(1);
    ScriptedUi ui;
    ui.files.push_back(dir.path() / "missing-folder" / "x.mac");
    EXPECT_FALSE(ExportMacros(*store, ui, GetParam()));
    ASSERT_EQ(ui.shown.size(), 1u);
    // Failure shows message 7 under title 2.
    EXPECT_EQ(ui.shown[0].text, Text(7));
    EXPECT_EQ(ui.shown[0].title, Text(2));
}

TEST_P(MacroActions, ExportFailureOfTheNameFileSaysSo) {
    TempDir dir;
    // The macro file can be written but the name file cannot, and that gives the same failure
    // message as any other failed export.
    fs::create_directory(dir.path() / "x.name");
    const auto store = FullStore(1);
    ScriptedUi ui;
    ui.files.push_back(dir.path() / "x.mac");
    EXPECT_FALSE(ExportMacros(*store, ui, GetParam()));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Text(7));
    EXPECT_EQ(ui.shown[0].title, Text(2));
}

TEST_P(MacroActions, ExportCancelledDoesNothing) {
    const auto store = FullStore(1);
    ScriptedUi ui;
    // The scripted dialog has no file to return; the dialog is still opened once, but nothing is
    // written and nothing is shown.
    EXPECT_FALSE(ExportMacros(*store, ui, GetParam()));
    EXPECT_EQ(ui.saveDialogs, 1);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_P(MacroActions, ImportReplacesStoreAndGivesFirstName) {
    TempDir dir;
    const auto exported = FullStore(5);
    ASSERT_TRUE(WriteMacroStore(*exported, dir.path() / "in.mac", dir.path() / "in.name"));
    auto store = SentinelStore();
    ScriptedUi ui;
    ui.files.push_back(dir.path() / "in.mac");
    // ImportMacros returns the first name read, here NameFor(0), and shows no message on success.
    EXPECT_EQ(ImportMacros(*store, ui, GetParam()), NameFor(0));
    EXPECT_EQ(ui.openDialogs, 1);
    EXPECT_EQ(ui.lastFilter->description, u"MACRO File (*.mac)");
    EXPECT_TRUE(ui.shown.empty());
    // The whole sentinel store is replaced, so its spare slot 300, its name and its list state are
    // cleared to match the exported store.
    ExpectSameStore(*store, *exported);
}

// A file that is not a macro file changes nothing, names included, whether or not a name file sits
// beside it, and the user is told.
TEST_P(MacroActions, ImportOfForeignFileKeepsTheStoreAndSaysSo) {
    TempDir dir;
    // bad.mac carries the signature without its final blank, then zeros.
    WriteBytes(dir.path() / "bad.mac", "Tarnhollow Gaming Mouse Macro" + std::string(40, '\0'));
    WriteBytes(dir.path() / "named.mac", "just some text");
    // The name file next to named.mac is valid, yet it must not be read, because the macro file is
    // rejected first.
    WriteBytes(dir.path() / "named.name",
               "[MacroNum]\r\nNumber=2\r\n[MacroName]\r\nMacro_1=first\r\nMacro_2=second\r\n");
    for (const char* file : {"bad.mac", "named.mac"}) {
        SCOPED_TRACE(file);
        auto store = SentinelStore();
        const auto before = SentinelStore();
        ScriptedUi ui;
        ui.files.push_back(dir.path() / file);
        EXPECT_EQ(ImportMacros(*store, ui, GetParam()), std::nullopt);
        ExpectSameStore(*store, *before);
        ASSERT_EQ(ui.shown.size(), 1u);
        // The message is text 2 followed by the chosen file's name on its own line, under title 3.
        EXPECT_EQ(ui.shown[0].text, Text(2) + u"\n" + Utf8ToUtf16(file));
        EXPECT_EQ(ui.shown[0].title, Text(3));
    }
}

// A cancelled dialog changes nothing and says nothing; a chosen file that cannot be opened (gone, or
// a folder) changes nothing either, and the user is told.
TEST_P(MacroActions, ImportOfUnopenableFileOrCancelChangesNothing) {
    TempDir dir;
    // A name file with no macro file beside it; the failed import must not take its name.
    WriteBytes(dir.path() / "gone.name", "[MacroNum]\r\nNumber=1\r\n[MacroName]\r\nMacro_1=orphan\r\n");
    fs::create_directory(dir.path() / "folder.mac");
    for (const char* file : {"", "gone.mac", "folder.mac"}) {
        SCOPED_TRACE(file);
        auto store = SentinelStore();
        const auto before = SentinelStore();
        ScriptedUi ui;
        // An empty entry queues nullopt, which stands for a cancelled dialog.
        ui.files.push_back(*file ? std::optional<fs::path>(dir.path() / file) : std::nullopt);
        EXPECT_EQ(ImportMacros(*store, ui, GetParam()), std::nullopt);
        ExpectSameStore(*store, *before);
        // Cancelling shows nothing, while each unopenable file shows one message.
        ASSERT_EQ(ui.shown.size(), *file ? 1u : 0u);
        if (*file) {
            EXPECT_EQ(ui.shown[0].text, Text(2) + u"\n" + Utf8ToUtf16(file));
            EXPECT_EQ(ui.shown[0].title, Text(3));
        }
    }
}

// Each MacroActions test runs twice, with language kEnglish and with language 3, and the instances
// are named English and German.
INSTANTIATE_TEST_SUITE_P(EnglishAndGerman, MacroActions, testing::Values(kEnglish, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kEnglish ? std::string("English") : std::string("German");
                         });

TEST(MacroActionTexts, GermanDiffersFromEnglish) {
    // Rows 1, 2, 6, 7, 12 and 13 are the messages the action tests check. Each must be non-empty
    // in German and differ from English, so that passing in both languages shows the language
    // number really selects the text.
    for (int row : {1, 2, 6, 7, 12, 13}) {
        EXPECT_FALSE(GetText(TextTable::Message, row, 3).empty()) << row;
        EXPECT_NE(GetText(TextTable::Message, row, 3), GetText(TextTable::Message, row, kEnglish)) << row;
    }
}

}  // namespace
}  // namespace voltrane
