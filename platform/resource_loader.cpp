#include "platform/resource_loader.h"

#include <cstddef>

bool LoadStringInLanguage(HINSTANCE module, std::wstring& text, UINT id, LANGID language) {
    // Strings are stored in blocks of sixteen, each as a length and then that many characters.
    constexpr UINT stringsPerBlock = 16;
    const LPCWSTR blockName = MAKEINTRESOURCEW(id / stringsPerBlock + 1);
    const auto block =
        ViewResource<wchar_t>(module, FindResourceExW(module, RT_STRING, blockName, language));

    std::size_t entry = 0;
    for (UINT toSkip = id % stringsPerBlock; toSkip > 0 && entry < block.size(); --toSkip) {
        entry += 1U + block[entry];
    }
    if (entry >= block.size()) {
        return false;
    }

    const std::size_t length = block[entry];
    const auto rest = block.subspan(entry + 1);
    if (length == 0 || length > rest.size()) {
        return false;
    }
    text.assign(rest.data(), length);
    return true;
}
