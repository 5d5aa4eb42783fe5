/*
 * Asks a device whether it supports one data format. The constructor keeps a private copy of the
 * format, Examine picks the part, and ExaminePart passes the copy to the part's IKsFormatSupport
 * and stores the verdict for GetResult.
 */
#include "topology/format_examiner.h"

#include "platform/com_ptr.h"

#include <algorithm>
#include <cstring>

static_assert(sizeof(KSDATAFORMAT) == 64);

CFormatExaminer::CFormatExaminer(const void* format, ULONG size) {
    // Given 40 bytes, m_pFormat stays null. Given 82 bytes whose header claims 100, the copy holds
    // 82 and its FormatSize is lowered to 82.
    if (size < sizeof(KSDATAFORMAT)) {
        return;
    }
    m_pFormat = std::make_unique<std::byte[]>(size);
    std::memcpy(m_pFormat.get(), format, size);

    // The driver reads as many bytes as the header claims.
    Format()->FormatSize = std::min(Format()->FormatSize, size);
}

HRESULT CFormatExaminer::Examine(IPartsList* list) {
    if (!list) {
        return E_POINTER;
    }
    UINT count = 0;
    if (const HRESULT hr = list->GetCount(&count); FAILED(hr)) {
        return hr;
    }
    if (count == 0) {
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    ComPtr<IPart> part;
    if (const HRESULT hr = list->GetPart(0, &part); FAILED(hr)) {
        return hr;
    }
    // Guards against a list that reports success but hands out no part.
    return part ? ExaminePart(part.Get()) : E_POINTER;
}

HRESULT CFormatExaminer::ExaminePart(IPart* part) {
    ComPtr<IConnector> connector;
    if (const HRESULT hr = part->QueryInterface(IID_PPV_ARGS(&connector)); FAILED(hr)) {
        return hr;
    }
    ConnectorType type = Unknown_Connector;
    if (const HRESULT hr = connector->GetType(&type); FAILED(hr)) {
        return hr;
    }
    if (type != Software_IO) {
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }

    ComPtr<IKsFormatSupport> support;
    if (const HRESULT hr = part->Activate(CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&support));
        FAILED(hr)) {
        return hr;
    }
    // Tested this late so that a connector of another type still gives ERROR_NOT_FOUND, even when
    // the format was too short to copy.
    if (!m_pFormat) {
        return E_UNEXPECTED;
    }
    return support->IsFormatSupported(Format(), Format()->FormatSize, &m_bSupported);
}

KSDATAFORMAT* CFormatExaminer::Format() const noexcept {
    return reinterpret_cast<KSDATAFORMAT*>(m_pFormat.get());
}
