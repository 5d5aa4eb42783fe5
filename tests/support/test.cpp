/*
 * Supplies the test program's entry point and the helpers that tests share: conversion of window,
 * GUID and wide text to UTF-8, a check for ended threads, and a polling wait. main stops unless it
 * finds Wine and can enter a single-threaded COM apartment, and installs EndOnFault before the
 * tests run. EndOnFault and WaitUntil both leave through EndInFailure, so a fault or a timeout
 * ends the whole process and not just one test case.
 */
#define DOCTEST_CONFIG_IMPLEMENT
#include "tests/support/test.h"

#include "platform/result.h"

#include <objbase.h>

#include <array>
#include <cstdio>
#include <cstdlib>

REGISTER_EXCEPTION_TRANSLATOR(const CAtlException& exception) {
    return doctest::String("HRESULT ") + doctest::toString(exception.Result());
}

std::string ToUtf8(std::wstring_view text) {
    // One UTF-16 unit needs at most three bytes, and a surrogate pair four for its two units, so
    // two units reserve 6 bytes and always fit. Empty text converts to zero bytes and gives an
    // empty string.
    std::string narrow(3 * text.size(), '\0');
    narrow.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      narrow.data(), static_cast<int>(narrow.size()), nullptr,
                                      nullptr));
    return narrow;
}

std::string WindowText(HWND window) {
    std::array<wchar_t, 512> text{};
    GetWindowTextW(window, text.data(), text.size());
    return ToUtf8(text.data());
}

std::string GuidText(REFGUID guid) {
    std::array<wchar_t, 40> text{};
    StringFromGUID2(guid, text.data(), text.size());
    return ToUtf8(text.data());
}

bool HasEnded(HANDLE threadOrProcess) {
    return WaitForSingleObject(threadOrProcess, 0) == WAIT_OBJECT_0;
}

namespace {

void EndInFailure() {
    // TerminateProcess flushes no C buffers, so the last message would be lost without this.
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

// Wine swallows a fault inside a window procedure and carries on, which would let the test pass.
LONG CALLBACK EndOnFault(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    // Both top bits must be set: 0xC0000005, an access violation, ends the run, while 0x80000003,
    // a breakpoint, is passed on.
    if ((record.ExceptionCode & ERROR_SEVERITY_ERROR) == ERROR_SEVERITY_ERROR) {
        std::printf("Crashed with 0x%08lX at %p.\n", record.ExceptionCode, record.ExceptionAddress);
        EndInFailure();
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void WaitUntil(std::string_view what, const std::function<bool()>& happened) {
    constexpr ULONGLONG seconds = 30;
    const ULONGLONG deadline = GetTickCount64() + seconds * 1000;
    while (!happened()) {
        if (GetTickCount64() > deadline) {
            FAIL_CHECK("gave up after " << seconds << " s of waiting until " << what);
            EndInFailure();
        }
        Sleep(1);
    }
}

int main(int argc, char** argv) {
    // The tests overwrite the machine's settings key and registration.
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") ||
        FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fputs("These tests need a Wine prefix of their own: use scripts/test.\n", stderr);
        return EXIT_FAILURE;
    }
    AddVectoredExceptionHandler(TRUE, EndOnFault);
    const int result = doctest::Context(argc, argv).run();
    CoUninitialize();
    return result;
}
