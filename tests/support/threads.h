#pragma once

#include "platform/scoped.h"

#include <windows.h>

#include <functional>
#include <utility>

// The toolchain's thread model has no std::thread.
class Thread : NonCopyable {
public:
    explicit Thread(std::function<void()> work)
        : m_work(std::move(work)), m_thread(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}

    // Waits for the work to end, and meanwhile answers the messages that it sends.
    ~Thread() {
        while (MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_SENDMESSAGE) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        CloseHandle(m_thread);
    }

    // Waits without answering anything.
    void Block() const { WaitForSingleObject(m_thread, INFINITE); }

private:
    static DWORD WINAPI Run(void* self) {
        static_cast<Thread*>(self)->m_work();
        return 0;
    }

    std::function<void()> m_work;
    HANDLE m_thread;
};
