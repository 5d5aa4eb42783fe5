// The wrappers that give a COM class its IUnknown, one for each way in which an object can live.
#pragma once

#include "platform/com_root.h"
#include "platform/module.h"
#include "platform/result.h"

#include <memory>
#include <tuple>

template <class Wrapper>
ULONG ReleaseOrDelete(Wrapper* object) noexcept {
    const ULONG count = object->InternalRelease();
    if (count == 0) {
        // The object's own lock goes before the destructor of its class has run.
        const ModuleLock untilDeleted;
        delete object;
    }
    return count;
}

// An object that stands alone.
template <class Base>
class CComObject final : public Base {
public:
    CComObject() = default;
    virtual ~CComObject() { this->FinalRelease(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
        return InternalQueryInterface<Base>(*this, iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return this->InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return ReleaseOrDelete(this); }

private:
    ModuleLock m_moduleLock;
};

// An object whose first reference is the module's own, so that only the others lock the module.
template <class Base>
class CComObjectCached final : public Base {
public:
    using Base::Base;
    virtual ~CComObjectCached() { this->FinalRelease(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
        return InternalQueryInterface<Base>(*this, iid, object);
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept override {
        const ULONG count = this->InternalAddRef();
        if (count == 2) {
            LockModule();
        }
        return count;
    }

    STDMETHODIMP_(ULONG) Release() noexcept override {
        const ULONG count = this->InternalRelease();
        if (count == 1) {
            UnlockModule();
        } else if (count == 0) {
            delete this;
        }
        return count;
    }
};

// The faces that an aggregated object shows to clients: their IUnknown is the outer object's.
template <class Base>
class CComContainedObject final : public Base {
public:
    explicit CComContainedObject(IUnknown* outer) { this->m_pOuterUnknown = outer; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
        return this->m_pOuterUnknown->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return this->m_pOuterUnknown->AddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return this->m_pOuterUnknown->Release(); }
};

// The inner IUnknown of an aggregated object, which only the outer object holds.
template <class Base>
class CComAggObject final : public IUnknown, public CComObjectRootEx<typename Base::ThreadModel> {
public:
    explicit CComAggObject(IUnknown* outer) : m_contained(outer) {}
    virtual ~CComAggObject() { m_contained.FinalRelease(); }

    HRESULT FinalConstruct() noexcept { return m_contained.FinalConstruct(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
        if (!object || iid != __uuidof(IUnknown)) {
            return InternalQueryInterface<Base>(m_contained, iid, object);
        }
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return this->InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return ReleaseOrDelete(this); }

private:
    CComContainedObject<Base> m_contained;
    ModuleLock m_moduleLock;
};

// Makes a wrapped object and hands out its first reference.
template <class Wrapper, class... Arguments>
HRESULT CreateComObject(REFIID iid, void** result, Arguments... arguments) noexcept {
    if (!result) {
        return E_POINTER;
    }
    *result = nullptr;

    return ResultOf([&] {
        auto object = std::make_unique<Wrapper>(arguments...);
        object->InternalFinalConstructAddRef();
        HRESULT hr = object->FinalConstruct();
        object->InternalFinalConstructRelease();
        if (SUCCEEDED(hr)) {
            hr = object->QueryInterface(iid, result);
        }
        if (SUCCEEDED(hr)) {
            std::ignore = object.release(); // its reference count owns it now
        }
        return hr;
    });
}
