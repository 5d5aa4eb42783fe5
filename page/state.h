// What every Enhancements tab in the process shares.
//
// Presets are numbered in two ways. A position counts the literals in the settings key, and is
// what the key stores. A row counts the lines of the list, which leaves the hidden positions out.
#pragma once

#include "platform/scoped.h"

#include <windows.h>

#include <vector>

using IndexList = std::vector<int>;

inline constexpr int noPosition = -1;
inline constexpr int noRow = -1;
inline constexpr int noStringId = -1;

// A critical section that costs nothing until a tab is opened. Its thread may enter it again.
class CPageLock : NonCopyable {
public:
    ~CPageLock();

    // Only the first call in the process does anything.
    void Initialize() noexcept;

    // Safe at any time: a notification can arrive before any tab has been built.
    void Enter() noexcept;
    void Leave() noexcept;

private:
    INIT_ONCE m_once = INIT_ONCE_STATIC_INIT;
    bool m_initialized = false;
    CRITICAL_SECTION m_section{};
};

// The two maps describe the list that was built last.
extern IndexList g_rowToLiteral; // noPosition for a row that shows "N/A"
extern IndexList g_literalToRow; // noRow for a hidden position

extern int g_presetIndex;       // the position of the checked preset
extern int g_presetIndexAtOpen; // the same when the key was last read; Cancel goes back to it
extern BOOL g_pageReady;        // FALSE until a tab has been built, and while one is being built
extern CPageLock g_pageLock;    // held while a click is followed or the disable flag is read
