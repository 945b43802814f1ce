#pragma once
// What the build takes from the translation catalogues and the profile key files of one language:
// the texts its catalogue translates and the keys its profile files hold.

#include <span>
#include <string_view>

#include "settings/text_tables.h"

namespace voltrane {

struct TextEntry {
    TextTable table;
    int row;
    std::u16string_view text;
};

struct KeyEntry {
    int row;  // a row of the main table: an item's key, the macro file's key or a button key's stem
    std::u16string_view key;
};

struct LanguageSources {
    std::string_view code;  // the catalogue's name: po/<code>.po, settings/profile_keys/<code>.keys
    std::span<const TextEntry> texts;
    std::span<const KeyEntry> keys;
};

}  // namespace voltrane
