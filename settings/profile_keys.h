#pragma once
// The keys of the profile files in each language. They are what every profile a user has saved holds,
// so they live apart from the interface's texts (settings/profile_keys/<code>.keys): a caption can be
// reworded, a key never changes.

#include <string_view>

namespace voltrane {

// Rows of the keys: 0..130 the items' keys, then these.
inline constexpr int kRowMacroFilesKey = 132;
inline constexpr int kRowKeyDataStem = 133;  // the stems of the button keys: the button's number follows
inline constexpr int kRowMacroDataStem = 134;
inline constexpr int kRowMacroNameStem = 135;

// The key of `row` in the profiles of `language`; empty for a row the language writes no key for or
// outside the keys. A language number no language has reads as English.
std::u16string_view ProfileKey(int row, int language);

}  // namespace voltrane
