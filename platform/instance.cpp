#include "platform/instance.h"

#include "platform/result.h"

#include <array>

extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker's name

HINSTANCE g_hInstance;

HINSTANCE GetModuleInstance() noexcept {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::wstring GetModulePath() {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(GetModuleInstance(), path.data(), MAX_PATH);
    if (length == 0) {
        throw CAtlException(ResultFromLastError());
    }
    if (length == MAX_PATH) {
        throw CAtlException(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    }
    return {path.data(), length};
}
