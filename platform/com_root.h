// What a COM class derives from: its reference count, and the map that answers QueryInterface.
#pragma once

#include "platform/scoped.h"

#include <unknwn.h>

struct CComSingleThreadModel {
    static LONG Increment(LONG& count) noexcept { return ++count; }
    static LONG Decrement(LONG& count) noexcept { return --count; }
};

struct CComMultiThreadModel {
    static LONG Increment(LONG& count) noexcept { return InterlockedIncrement(&count); }
    static LONG Decrement(LONG& count) noexcept { return InterlockedDecrement(&count); }
};

// A class built on this root stays abstract: a wrapper from "platform/com_object.h" adds IUnknown.
template <class Model>
class CComObjectRootEx : NonCopyable {
public:
    using ThreadModel = Model;

    ULONG InternalAddRef() noexcept { return Model::Increment(m_referenceCount); }
    ULONG InternalRelease() noexcept { return Model::Decrement(m_referenceCount); }

    // Around FinalConstruct, so that it may hand out and take back a reference to the new object.
    void InternalFinalConstructAddRef() noexcept { InternalAddRef(); }
    void InternalFinalConstructRelease() noexcept { InternalRelease(); }

    // A class hides these two with its own if it has anything to do.
    static HRESULT FinalConstruct() noexcept { return S_OK; }
    static void FinalRelease() noexcept {}

protected:
    // NULL inside an aggregate, where the outer object does the counting.
    [[nodiscard]] LONG* OwnReferenceCount() noexcept {
        return m_pOuterUnknown ? nullptr : &m_referenceCount;
    }

    IUnknown* m_pOuterUnknown = nullptr;

private:
    LONG m_referenceCount = 0;
};

template <class Class>
struct ComMapEntry {
    const IID& iid;
    IUnknown* (*face)(Class& object) noexcept;
};

// A row for the array that `Class::GetComMapEntries` returns.
template <class Class, class Interface>
constexpr ComMapEntry<Class> MapInterface() noexcept {
    return {__uuidof(Interface),
            [](Class& object) noexcept -> IUnknown* { return static_cast<Interface*>(&object); }};
}

// The first entry of the map also answers IUnknown, which makes its face the object's identity.
template <class Class>
HRESULT InternalQueryInterface(Class& object, REFIID iid, void** result) noexcept {
    if (!result) {
        return E_POINTER;
    }
    for (const auto& entry : Class::GetComMapEntries()) {
        if (iid == entry.iid || iid == __uuidof(IUnknown)) {
            IUnknown* face = entry.face(object);
            face->AddRef();
            *result = face;
            return S_OK;
        }
    }
    *result = nullptr;
    return E_NOINTERFACE;
}
