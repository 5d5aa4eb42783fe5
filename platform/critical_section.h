#pragma once

#include "platform/result.h"
#include "platform/scoped.h"

#include <windows.h>

// A lock that the thread holding it may enter again.
class CCriticalSection : NonCopyable {
public:
    CCriticalSection() {
        if (!InitializeCriticalSectionEx(&m_section, 0, 0)) {
            throw CAtlException(ResultFromLastError());
        }
    }
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }

    void Enter() noexcept { EnterCriticalSection(&m_section); }
    void Leave() noexcept { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section{};
};

template <class Lock>
class [[nodiscard]] ScopedLock : NonCopyable {
public:
    explicit ScopedLock(Lock& lock) noexcept : m_lock(lock) { m_lock.Enter(); }
    ~ScopedLock() { m_lock.Leave(); }

private:
    Lock& m_lock;
};
