#pragma once

#include "platform/result.h"
#include "platform/scoped.h"

#include <windows.h>

#include <new>

// A lock that the thread holding it may enter again.
class CCriticalSection : NonCopyable {
public:
    CCriticalSection() : CCriticalSection(std::nothrow) { ThrowIfFailed(m_status); }

    // For use at load, when the runtime is not yet ready to throw. Check IsUsable afterwards.
    explicit CCriticalSection(std::nothrow_t) noexcept
        : m_status(InitializeCriticalSectionEx(&m_section, 0, 0) ? S_OK : ResultFromLastError()) {}

    ~CCriticalSection() {
        if (IsUsable()) {
            DeleteCriticalSection(&m_section);
        }
    }

    [[nodiscard]] bool IsUsable() const noexcept { return SUCCEEDED(m_status); }

    void Enter() noexcept { EnterCriticalSection(&m_section); }
    void Leave() noexcept { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section{};
    HRESULT m_status;
};

template <class Lock>
class [[nodiscard]] ScopedLock : NonCopyable {
public:
    explicit ScopedLock(Lock& lock) noexcept : m_lock(lock) { m_lock.Enter(); }
    ~ScopedLock() { m_lock.Leave(); }

private:
    Lock& m_lock;
};
