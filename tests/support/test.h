// doctest, with what it needs to print our values.
#pragma once

#include <windows.h>

#include <doctest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

[[nodiscard]] std::string ToUtf8(std::wstring_view text);
[[nodiscard]] std::string WindowText(HWND window);
[[nodiscard]] std::string GuidText(REFGUID guid);
[[nodiscard]] bool HasEnded(HANDLE threadOrProcess);

// Answers no messages. If its time runs out it says `what` never happened and ends the program,
// because a thread that is stuck may still be using the test's objects.
void WaitUntil(std::string_view what, const std::function<bool()>& happened);

template <>
struct doctest::StringMaker<std::wstring> {
    static String convert(const std::wstring& text) { return ToUtf8(text).c_str(); }
};

template <>
struct doctest::StringMaker<std::atomic<int>> {
    static String convert(const std::atomic<int>& number) { return toString(number.load()); }
};

template <class Items>
struct ListPrinter {
    static doctest::String convert(const Items& items) {
        doctest::String text = "{";
        for (const auto& item : items) {
            text += doctest::String(" ") + doctest::toString(item) + ",";
        }
        return text + " }";
    }
};

template <class Item>
struct doctest::StringMaker<std::vector<Item>> : ListPrinter<std::vector<Item>> {};

template <class Item>
struct doctest::StringMaker<std::set<Item>> : ListPrinter<std::set<Item>> {};

// A value for an out pointer that the callee is expected to overwrite.
template <class Type = void>
Type* Garbage() {
    return reinterpret_cast<Type*>(0xBAD0);
}
