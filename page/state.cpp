#include "page/state.h"

// None of these allocates at load, where a failure could not be reported.
constinit IndexList g_rowToLiteral;
constinit IndexList g_literalToRow;
constinit int g_presetIndex = noPosition;
constinit int g_presetIndexAtOpen = noPosition;
constinit BOOL g_pageReady = FALSE;
constinit CPageLock g_pageLock;

CPageLock::~CPageLock() {
    if (m_initialized) {
        DeleteCriticalSection(&m_section);
    }
}

void CPageLock::Initialize() noexcept {
    BOOL first = FALSE;
    if (InitOnceBeginInitialize(&m_once, 0, &first, nullptr) && first) {
        InitializeCriticalSection(&m_section);
        m_initialized = true;
        InitOnceComplete(&m_once, 0, nullptr);
    }
}

void CPageLock::Enter() noexcept {
    Initialize();
    EnterCriticalSection(&m_section);
}

void CPageLock::Leave() noexcept {
    LeaveCriticalSection(&m_section);
}
