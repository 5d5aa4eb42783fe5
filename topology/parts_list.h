#pragma once

#include "platform/critical_section.h"
#include "platform/device_topology.h"
#include "topology/linked_list.h"

// An IPartsList that its creator fills. It lives on the heap and starts with one reference, the
// creator's. Any thread may call it.
class CPartsList final : public IPartsList {
public:
    // Throws CAtlException if the lock cannot be initialised.
    CPartsList() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override;
    STDMETHODIMP_(ULONG) Release() noexcept override;

    STDMETHODIMP GetCount(UINT* count) noexcept override;
    STDMETHODIMP GetPart(UINT index, IPart** part) noexcept override;

    // Both throw std::bad_alloc, and then hold no reference on the part that did not fit.
    virtual HRESULT AddPart(IPart* part);

    // Stops at the first answer of the source that is not S_OK, and returns it; what was copied
    // stays. A list may copy itself, but two must not copy each other on two threads at once: each
    // would wait for the other's lock.
    virtual HRESULT AddParts(IPartsList* source);

private:
    ~CPartsList();

    LONG m_cRef = 1;
    CLinkedList m_list; // each element holds one reference on its part
    CCriticalSection m_cs;
};
