#pragma once

#include "platform/scoped.h"
#include "tests/support/test.h"

#include <windows.h>

#include <functional>
#include <utility>

// Delivers what other threads have sent to this thread's windows.
inline void AnswerMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// The toolchain's thread model has no std::thread.
class Thread : NonCopyable {
public:
    explicit Thread(std::function<void()> work)
        : m_work(std::move(work)), m_thread(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}

    // Waits for the work to end, and meanwhile answers the messages that it sends.
    ~Thread() {
        WaitUntil("a thread has ended", [this] {
            if (HasEnded(m_thread)) {
                return true;
            }
            AnswerMessages();
            return false;
        });
        CloseHandle(m_thread);
    }

    // Waits without answering anything.
    void Block() const {
        WaitUntil("a thread has ended, unanswered", [this] { return HasEnded(m_thread); });
    }

private:
    static DWORD WINAPI Run(void* self) {
        static_cast<Thread*>(self)->m_work();
        return 0;
    }

    std::function<void()> m_work;
    HANDLE m_thread;
};
