#include "platform/registrar.h"

#include "platform/instance.h"
#include "platform/registry_key.h"
#include "platform/resource_loader.h"
#include "platform/result.h"

#include <algorithm>
#include <utility>

namespace {

void Check(LSTATUS status) {
    ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

// What is not there need not be deleted.
void CheckDeletion(LSTATUS status) {
    if (status != ERROR_FILE_NOT_FOUND) {
        Check(status);
    }
}

void WriteKey(const ScriptKey& entry) {
    if (entry.flag == ScriptKey::Flag::ForceRemove) {
        CheckDeletion(RegDeleteTreeW(HKEY_CLASSES_ROOT, entry.path.c_str()));
    }
    const auto key = RegistryKey::Create(HKEY_CLASSES_ROOT, entry.path.c_str(), KEY_SET_VALUE);
    Check(key.Status());
    for (const ScriptValue& value : entry.values) {
        Check(key.SetText(value.name.c_str(), value.data));
    }
}

void RemoveKey(const ScriptKey& entry) {
    const auto key =
        RegistryKey::Open(HKEY_CLASSES_ROOT, entry.path.c_str(), KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key) {
        CheckDeletion(key.Status());
        return;
    }
    for (const ScriptValue& value : entry.values) {
        CheckDeletion(key.DeleteValue(value.name.c_str()));
    }
    if (entry.flag != ScriptKey::Flag::NoRemove && key.IsEmpty()) {
        CheckDeletion(RegDeleteKeyW(HKEY_CLASSES_ROOT, entry.path.c_str()));
    }
}

std::wstring DoubleQuotes(std::wstring_view text) {
    std::wstring doubled;
    for (const wchar_t character : text) {
        doubled.append(character == L'\'' ? 2 : 1, character);
    }
    return doubled;
}

std::wstring LoadScript(UINT id) {
    const HINSTANCE module = GetModuleInstance();
    const auto bytes =
        ViewResource<char>(module, FindResourceW(module, MAKEINTRESOURCEW(id), L"REGISTRY"));
    if (bytes.empty()) {
        throw CAtlException(ResultFromLastError());
    }

    // No code page makes more than one character of a byte.
    std::wstring script(bytes.size(), L'\0');
    const auto size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, script.data(), size);
    if (length == 0) {
        throw CAtlException(ResultFromLastError());
    }
    script.resize(length);
    return script;
}

} // namespace

void CRegistrar::AddReplacement(std::wstring_view name, std::wstring text) {
    m_replacements.push_back({name, std::move(text)});
}

void CRegistrar::AddModuleReplacements() {
    std::wstring path = GetModulePath();
    AddReplacement(L"Module", DoubleQuotes(path));
    AddReplacement(L"Module_Raw", std::move(path));
}

void CRegistrar::Run(std::wstring_view script, BOOL bRegister) const {
    const std::vector<ScriptKey> keys = ParseRegistryScript(script, m_replacements);
    if (bRegister) {
        std::for_each(keys.begin(), keys.end(), WriteKey);
    } else {
        std::for_each(keys.rbegin(), keys.rend(), RemoveKey);
    }
}

void CRegistrar::RunResource(UINT id, BOOL bRegister) const {
    Run(LoadScript(id), bRegister);
}
