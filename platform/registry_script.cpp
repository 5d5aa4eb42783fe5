#include "platform/registry_script.h"

#include "platform/result.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr std::wstring_view whiteSpace = L" \t\r\n";
constexpr auto npos = std::wstring_view::npos;

void Require(bool wellFormed) {
    if (!wellFormed) {
        throw CAtlException(HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
    }
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring_view Lookup(std::wstring_view name, std::span<const Replacement> replacements) {
    if (name.empty()) {
        return L"%";
    }
    const auto found = std::ranges::find_if(replacements, [&](const Replacement& replacement) {
        return EqualIgnoringCase(replacement.name, name);
    });
    Require(found != replacements.end());
    return found->text;
}

// What is put in is not searched again, so a path may hold a percent sign.
std::wstring Expand(std::wstring_view script, std::span<const Replacement> replacements) {
    std::wstring expanded;
    for (std::size_t open = script.find(L'%'); open != npos; open = script.find(L'%')) {
        const std::size_t close = script.find(L'%', open + 1);
        Require(close != npos);
        expanded += script.substr(0, open);
        expanded += Lookup(script.substr(open + 1, close - open - 1), replacements);
        script.remove_prefix(close + 1);
    }
    expanded += script;
    return expanded;
}

class Parser {
public:
    explicit Parser(std::wstring_view script) noexcept : m_rest(script) {}

    std::vector<ScriptKey> ReadScript() && {
        do {
            Require(Accept(L"HKCR") || Accept(L"HKEY_CLASSES_ROOT"));
            Require(Accept(L"{"));
            while (!Accept(L"}")) {
                ReadKey({});
            }
        } while (!PeekWord().empty());
        return std::move(m_keys);
    }

private:
    void ReadKey(const std::wstring& prefix) {
        ScriptKey key;
        key.flag = ReadFlag();

        // An empty name would stand for the parent, which ForceRemove would then delete.
        const std::wstring name = ReadName();
        Require(!name.empty() && name.find_first_of(std::wstring_view(L"\\\0", 2)) == npos);
        key.path = prefix + name;
        if (Accept(L"=")) {
            key.values.push_back({{}, ReadData()});
        }

        m_keys.push_back(std::move(key));
        if (Accept(L"{")) {
            ReadBody(m_keys.size() - 1);
        }
    }

    void ReadBody(std::size_t key) {
        while (!Accept(L"}")) {
            if (Accept(L"val")) {
                std::wstring name = ReadName();
                Require(Accept(L"="));
                m_keys[key].values.push_back({std::move(name), ReadData()});
            } else {
                ReadKey(m_keys[key].path + L'\\');
            }
        }
    }

    ScriptKey::Flag ReadFlag() {
        if (Accept(L"NoRemove")) {
            return ScriptKey::Flag::NoRemove;
        }
        return Accept(L"ForceRemove") ? ScriptKey::Flag::ForceRemove : ScriptKey::Flag::None;
    }

    std::wstring ReadName() {
        const std::wstring_view word = PeekWord();
        if (word.starts_with(L'\'')) {
            return ReadQuotedText();
        }
        Require(!word.empty());
        for (const auto* keyword :
             {L"{", L"}", L"=", L"val", L"NoRemove", L"ForceRemove", L"Delete"}) {
            Require(!EqualIgnoringCase(word, keyword));
        }
        m_rest.remove_prefix(word.size());
        return std::wstring(word);
    }

    std::wstring ReadData() {
        Require(Accept(L"s"));
        return ReadQuotedText();
    }

    std::wstring ReadQuotedText() {
        Require(PeekWord().starts_with(L'\''));
        std::wstring text;
        for (;;) {
            const std::size_t close = m_rest.find(L'\'', 1);
            Require(close != npos);
            text += m_rest.substr(1, close - 1);
            m_rest.remove_prefix(close + 1);
            if (!m_rest.starts_with(L'\'')) {
                return text;
            }
            text += L'\'';
        }
    }

    bool Accept(std::wstring_view keyword) {
        if (!EqualIgnoringCase(PeekWord(), keyword)) {
            return false;
        }
        m_rest.remove_prefix(keyword.size());
        return true;
    }

    // Moves to the start of the next word and shows it; empty at the end of the script.
    std::wstring_view PeekWord() {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(whiteSpace), m_rest.size()));
        return m_rest.substr(0, m_rest.find_first_of(whiteSpace));
    }

    std::wstring_view m_rest;
    std::vector<ScriptKey> m_keys;
};

} // namespace

std::vector<ScriptKey> ParseRegistryScript(std::wstring_view script,
                                           std::span<const Replacement> replacements) {
    const std::wstring expanded = Expand(script, replacements);
    return Parser(expanded).ReadScript();
}
