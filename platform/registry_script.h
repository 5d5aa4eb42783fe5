// Reads registry scripts (.rgs), as far as a COM server needs them:
//
//     script = root { root }
//     root   = ( "HKCR" | "HKEY_CLASSES_ROOT" ) "{" { key } "}"
//     body   = "{" { value | key } "}"
//     value  = "val" name data
//     key    = [ "NoRemove" | "ForceRemove" ] name [ data ] [ body ]
//     data   = "=" "s" quoted-text
//
// White space separates words, so a bare name may hold braces, as a GUID does. Inside single
// quotes, two of them stand for one. Keywords match in any case.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text that takes the place of %name% in a script.
struct Replacement {
    std::wstring_view name;
    std::wstring text;
};

struct ScriptValue {
    std::wstring name; // empty for the key's default value
    std::wstring data;
};

struct ScriptKey {
    enum class Flag { None, NoRemove, ForceRemove };

    std::wstring path; // below HKEY_CLASSES_ROOT
    Flag flag = Flag::None;
    std::vector<ScriptValue> values;
};

// The keys of a script, each before its subkeys. Throws CAtlException if the script is malformed
// or uses an unknown replacement.
[[nodiscard]] std::vector<ScriptKey> ParseRegistryScript(std::wstring_view script,
                                                         std::span<const Replacement> replacements);
