// How failures travel: as exceptions inside the DLL, as HRESULTs across its edge.
#pragma once

#include <windows.h>

class CAtlException {
public:
    explicit CAtlException(HRESULT result) noexcept : m_result(result) {}

    [[nodiscard]] HRESULT Result() const noexcept { return m_result; }

private:
    HRESULT m_result;
};

// The failure of the platform call just made. Never a success, even if the call set no error.
[[nodiscard]] HRESULT ResultFromLastError() noexcept;

// The failure that the exception being handled stands for. Call it only from a catch block.
[[nodiscard]] HRESULT ResultFromCaughtException() noexcept;

void ThrowIfFailed(HRESULT result);

// Runs `work`, which returns an HRESULT, and turns whatever it throws into one.
template <class Work>
HRESULT ResultOf(Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return ResultFromCaughtException();
    }
}
