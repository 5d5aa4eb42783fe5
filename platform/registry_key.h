#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

// An open registry key, or the reason why it could not be opened.
class RegistryKey {
public:
    [[nodiscard]] static RegistryKey Open(HKEY root, LPCWSTR path, REGSAM access) noexcept;
    [[nodiscard]] static RegistryKey Create(HKEY root, LPCWSTR path, REGSAM access) noexcept;

    explicit operator bool() const noexcept { return m_status == ERROR_SUCCESS; }
    [[nodiscard]] LSTATUS Status() const noexcept { return m_status; }

    // Copies a value of any type to the front of `buffer`, whose content is undefined on failure.
    [[nodiscard]] bool Read(LPCWSTR name, std::span<std::byte> buffer) const noexcept;

    // Whether the key is known to have neither values nor subkeys.
    [[nodiscard]] bool IsEmpty() const noexcept;

    LSTATUS SetNumber(LPCWSTR name, int number) const noexcept;
    LSTATUS SetText(LPCWSTR name, const std::wstring& text) const noexcept;
    LSTATUS DeleteValue(LPCWSTR name) const noexcept;

private:
    struct Closer {
        void operator()(HKEY key) const noexcept { RegCloseKey(key); }
    };

    RegistryKey(LSTATUS status, HKEY key) noexcept;

    LSTATUS m_status;
    std::unique_ptr<std::remove_pointer_t<HKEY>, Closer> m_key;
};
