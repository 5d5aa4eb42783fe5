#pragma once

#include <windows.h>

#include <span>
#include <string>

// The content of a resource as an array of `Unit`, valid while its module is loaded. Empty, with
// the last error set, if `resource` is NULL or cannot be loaded.
template <class Unit>
[[nodiscard]] std::span<const Unit> ViewResource(HINSTANCE module, HRSRC resource) noexcept {
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        return {};
    }
    return {static_cast<const Unit*>(data), SizeofResource(module, resource) / sizeof(Unit)};
}

// Like LoadStringW, but in a language of the caller's choice. Leaves `text` alone on failure.
bool LoadStringInLanguage(HINSTANCE module, std::wstring& text, UINT id, LANGID language);
