// Owners that give back what they hold when their scope ends.
#pragma once

#include <windows.h>

#include <propidl.h>

#include <memory>
#include <type_traits>
#include <utility>

// A base for classes whose objects are known by their address, or own something outright.
class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const noexcept { DeleteObject(bitmap); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

struct TaskMemoryDeleter {
    void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};
using UniqueTaskString = std::unique_ptr<wchar_t, TaskMemoryDeleter>;

class ScopedPropVariant : public PROPVARIANT, NonCopyable {
public:
    ScopedPropVariant() noexcept { PropVariantInit(this); }
    ~ScopedPropVariant() { PropVariantClear(this); }

    // Hands the text of a VT_LPWSTR value over to the caller.
    [[nodiscard]] LPWSTR DetachString() noexcept {
        vt = VT_EMPTY;
        return std::exchange(pwszVal, nullptr);
    }
};

template <class Action>
class [[nodiscard]] ScopeExit : NonCopyable {
public:
    explicit ScopeExit(Action action) noexcept : m_action(std::move(action)) {}
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};
