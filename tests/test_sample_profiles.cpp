// The profile file format of every language, pinned by a sample profile written once per language:
// its keys are what users' files hold, so a reworded caption or a moved row must never change them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "file_bytes.h"
#include "settings/languages.h"
#include "settings/mouse_setting.h"
#include "settings/profile.h"
#include "temp_dir.h"

namespace voltrane {
namespace {

const std::filesystem::path kSamples = VOLTRANE_SOURCE_DIR "/tests/data/profiles";

// The sample of `language`: profile-<code>.ini, written with that language's keys.
std::filesystem::path sampleOf(int language) {
    return kSamples / ("profile-" + std::string(kLanguageNeeds[language].code) + ".ini");
}

// The record the samples were written from: every item, key byte, macro byte and name distinct, so
// that a key read from the wrong line shows as a wrong value.
MouseSetting sampleRecord() {
    MouseSetting s;
    for (int i = 0; i < kItemCount; ++i) s.m_nItem[i] = i * 7919 - 500000;
    for (int b = 0; b < kButtonCount; ++b) {
        for (int k = 0; k < kKeyStringLength; ++k) s.m_KeyData[b][k] = static_cast<uint8_t>(b * 10 + k);
        for (int k = 0; k < kMacroRowBytes; ++k) s.m_MacroData[b][k] = static_cast<uint8_t>(b + k * 3);
        s.m_strButtonMacro[b] = u"Macro \u00e4\u4e2d " + std::u16string(1, char16_t(u'A' + b));
    }
    return s;
}

class SampleProfile : public testing::TestWithParam<int> {};

// Read and written again, the sample comes back byte for byte: every key the program reads is a key
// of the file, and every key it writes is one the file held.
TEST_P(SampleProfile, ReadsAndWritesByteExact) {
    const int language = GetParam();
    const std::string bytes = ReadBytes(sampleOf(language));
    ASSERT_FALSE(bytes.empty()) << sampleOf(language);
    MouseSetting loaded;
    ASSERT_EQ(LoadProfile(loaded, sampleOf(language), language, 0), ProfileLoad::Loaded);
    TempDir dir;
    ASSERT_TRUE(SaveProfile(loaded, dir.path() / "Setting1.ini", "mouse.mac", language));
    EXPECT_EQ(ReadBytes(dir.path() / "Setting1.ini"), bytes);
}

// The record written from scratch in the sample's language gives the sample's bytes again, and read
// back in that language gives the record's own values: no key of the language is missing from the
// file or lost on the way.
TEST_P(SampleProfile, WrittenFromScratchMatchesTheSample) {
    const int language = GetParam();
    TempDir dir;
    MouseSetting first;
    ASSERT_TRUE(SaveProfile(sampleRecord(), dir.path() / "first.ini", "mouse.mac", language));
    ASSERT_EQ(LoadProfile(first, dir.path() / "first.ini", language, 0), ProfileLoad::Loaded);
    ASSERT_TRUE(SaveProfile(first, dir.path() / "Setting1.ini", "mouse.mac", language));
    EXPECT_EQ(ReadBytes(dir.path() / "Setting1.ini"), ReadBytes(sampleOf(language)));
    const MouseSetting record = sampleRecord();
    for (int b = 0; b < kButtonCount; ++b) {
        EXPECT_EQ(first.m_strButtonMacro[b], record.m_strButtonMacro[b]) << "button " << b + 1;
        EXPECT_EQ(0, std::memcmp(first.m_KeyData[b], record.m_KeyData[b], kKeyStringLength)) << b + 1;
        EXPECT_EQ(0, std::memcmp(first.m_MacroData[b], record.m_MacroData[b], kMacroRowBytes)) << b + 1;
    }
}

// Every language of the interface has its sample: a new language brings one.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, SampleProfile, testing::Range(0, kLanguageCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kLanguageNeeds[info.param].code);
                         });

}  // namespace
}  // namespace voltrane
