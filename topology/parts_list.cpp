/*
 * Implements a reference-counted list of parts whose contents are read and filled under one lock.
 * Each stored part carries a reference, which AddPart takes, AddParts inherits from the source,
 * and the destructor gives back when the last Release deletes the list.
 */
#include "topology/parts_list.h"

#include "platform/com_ptr.h"

CPartsList::~CPartsList() {
    for (IPart* part = nullptr; m_list.RemoveHead(&part);) {
        part->Release();
    }
}

STDMETHODIMP CPartsList::QueryInterface(REFIID iid, void** object) noexcept {
    if (!object) {
        return E_POINTER;
    }
    if (iid != __uuidof(IPartsList) && iid != __uuidof(IUnknown)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IPartsList*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CPartsList::AddRef() noexcept {
    return InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CPartsList::Release() noexcept {
    // The result is kept in a local because no member may be read after the delete.
    const LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) {
        delete this;
    }
    return count;
}

STDMETHODIMP CPartsList::GetCount(UINT* count) noexcept {
    if (!count) {
        return E_POINTER;
    }
    const ScopedLock lock(m_cs);
    *count = m_list.GetCount();
    return S_OK;
}

STDMETHODIMP CPartsList::GetPart(UINT index, IPart** part) noexcept {
    const ScopedLock lock(m_cs);
    if (!part) {
        return E_POINTER;
    }
    *part = nullptr;

    // An index too large for an int turns negative, which GetAt refuses as well.
    IPart* stored = nullptr;
    if (!m_list.GetAt(static_cast<int>(index), &stored)) {
        return E_INVALIDARG;
    }
    // QueryInterface gives the caller a reference of its own, independent of the one the list
    // holds.
    return stored->QueryInterface(IID_PPV_ARGS(part));
}

HRESULT CPartsList::AddPart(IPart* part) {
    if (!part) {
        return E_POINTER;
    }
    const ScopedLock lock(m_cs);
    // The append may throw, so the reference is taken only once a link exists to account for it.
    m_list.AddTail(part);
    part->AddRef();
    return S_OK;
}

HRESULT CPartsList::AddParts(IPartsList* source) {
    if (!source) {
        return E_POINTER;
    }
    const ScopedLock lock(m_cs);
    UINT count = 0;
    // The count is read once, before anything is appended. A list of 3 parts that copies itself
    // therefore stops at 6 instead of chasing its own growing tail.
    HRESULT hr = source->GetCount(&count);
    for (UINT index = 0; index < count && hr == S_OK; ++index) {
        ComPtr<IPart> part;
        hr = source->GetPart(index, &part);
        if (FAILED(hr)) {
            return hr;
        }
        if (!part) {
            return E_POINTER;
        }
        m_list.AddTail(part.Get());
        part.Detach(); // only now: a failed append must still release it
    }
    return hr;
}
