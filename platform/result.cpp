#include "platform/result.h"

#include <new>

HRESULT ResultFromLastError() noexcept {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

HRESULT ResultFromCaughtException() noexcept {
    try {
        throw;
    } catch (const CAtlException& exception) {
        return exception.Result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

void ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) {
        throw CAtlException(result);
    }
}
