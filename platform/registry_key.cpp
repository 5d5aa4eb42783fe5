#include "platform/registry_key.h"

RegistryKey::RegistryKey(LSTATUS status, HKEY key) noexcept
    : m_status(status), m_key(status == ERROR_SUCCESS ? key : nullptr) {}

RegistryKey RegistryKey::Open(HKEY root, LPCWSTR path, REGSAM access) noexcept {
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(root, path, 0, access, &key);
    return {status, key};
}

RegistryKey RegistryKey::Create(HKEY root, LPCWSTR path, REGSAM access) noexcept {
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                           nullptr, &key, nullptr);
    return {status, key};
}

bool RegistryKey::Read(LPCWSTR name, std::span<std::byte> buffer) const noexcept {
    auto size = static_cast<DWORD>(buffer.size());
    return RegQueryValueExW(m_key.get(), name, nullptr, nullptr,
                            reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS;
}

bool RegistryKey::IsEmpty() const noexcept {
    DWORD subkeys = 0;
    DWORD values = 0;
    const LSTATUS status =
        RegQueryInfoKeyW(m_key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                         &values, nullptr, nullptr, nullptr, nullptr);
    return status == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

LSTATUS RegistryKey::SetNumber(LPCWSTR name, int number) const noexcept {
    return RegSetKeyValueW(m_key.get(), nullptr, name, REG_DWORD, &number, sizeof number);
}

LSTATUS RegistryKey::SetText(LPCWSTR name, const std::wstring& text) const noexcept {
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(m_key.get(), nullptr, name, REG_SZ, text.c_str(), size);
}

LSTATUS RegistryKey::DeleteValue(LPCWSTR name) const noexcept {
    return RegDeleteValueW(m_key.get(), name);
}
