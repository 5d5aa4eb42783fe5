/*
 * Arranges and lists real registry keys for tests: class keys under HKEY_CLASSES_ROOT, settings
 * under HKEY_LOCAL_MACHINE. ListKey recurses through a key and gathers its lines in one sorted
 * set, so listings can be compared whatever the order of enumeration. A write that fails ends the
 * test, while the result of a deletion is ignored, so the key need not exist.
 */
#include "tests/support/registry.h"

#include "tests/support/test.h"

#include <array>

namespace {

DWORD SizeInBytes(const std::wstring& text) {
    // Counts the terminating null, as REG_SZ data should: "ab" gives (2 + 1) * 2 = 6 bytes.
    return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
}

void ListKey(const std::wstring& path, RegistryLines& lines) {
    HKEY key = nullptr;
    // A key that cannot be opened adds no line, not even its path.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    lines.insert(path);

    std::array<wchar_t, 512> name{};
    for (DWORD index = 0;; ++index) {
        std::array<wchar_t, 2048> data{};
        // RegEnumValueW overwrites both lengths with what it found, so they have to be set afresh
        // for each value.
        DWORD nameLength = name.size();
        // Holds back one character of the zeroed buffer, so text that was stored without a
        // terminator still ends.
        DWORD size = sizeof data - sizeof(wchar_t);
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
            break;
        }
        lines.insert(path + L' ' + name.data() + L'=' +
                     (type == REG_SZ ? data.data() : L"(not text)"));
    }
    for (DWORD index = 0; RegEnumKeyW(key, index, name.data(), name.size()) == ERROR_SUCCESS;
         ++index) {
        // Below the root, whose path is empty, a child is listed by its bare name. Elsewhere "A"
        // and its child "B" give "A\B".
        ListKey(path.empty() ? name.data() : path + L'\\' + name.data(), lines);
    }
    RegCloseKey(key);
}

} // namespace

RegistryLines ListClasses(const std::wstring& path) {
    RegistryLines lines;
    ListKey(path, lines);
    return lines;
}

void SetClassValue(const std::wstring& path, LPCWSTR name, const std::wstring& text) {
    REQUIRE(RegSetKeyValueW(HKEY_CLASSES_ROOT, path.c_str(), name, REG_SZ, text.c_str(),
                            SizeInBytes(text)) == ERROR_SUCCESS);
}

void DeleteClassKey(const std::wstring& path) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
}

void InstallSettings(const std::wstring& literals, std::optional<int> preset,
                     const std::wstring& hidden) {
    // Without this, a preset or hidden list from an earlier call would survive one that leaves it
    // out.
    RemoveSettings();
    SetRawSetting(presetLiteralsValue, REG_SZ, literals.c_str(), SizeInBytes(literals));
    if (preset) {
        SetRawSetting(presetIndexValue, REG_DWORD, &*preset, sizeof(int));
    }
    // An empty text leaves the value absent instead of storing an empty string.
    if (!hidden.empty()) {
        SetRawSetting(hiddenIndexesValue, REG_SZ, hidden.c_str(), SizeInBytes(hidden));
    }
}

void SetRawSetting(LPCWSTR name, DWORD type, const void* data, size_t size) {
    REQUIRE(RegSetKeyValueW(HKEY_LOCAL_MACHINE, settingsKey, name, type, data,
                            static_cast<DWORD>(size)) == ERROR_SUCCESS);
}

void RemoveSettings() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, settingsKey);
}
