// The real registry, as the tests arrange and inspect it.
#pragma once

#include "preview/settings_key.h"

#include <windows.h>

#include <optional>
#include <set>
#include <string>

// One line for each key, "path", and one for each value, "path name=text", below a class key.
using RegistryLines = std::set<std::wstring>;
[[nodiscard]] RegistryLines ListClasses(const std::wstring& path);
void SetClassValue(const std::wstring& path, LPCWSTR name, const std::wstring& text);
void DeleteClassKey(const std::wstring& path);

// Replaces the settings key, as a driver package would write it.
void InstallSettings(const std::wstring& literals, std::optional<int> preset = {},
                     const std::wstring& hidden = {});
void SetRawSetting(LPCWSTR name, DWORD type, const void* data, size_t size);
void RemoveSettings();
