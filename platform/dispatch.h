#pragma once

#include "platform/com_ptr.h"
#include "platform/module.h"

#include <oaidl.h>

// The description of one interface, loaded from its registered type library on first use and kept
// until the module ends.
class CComTypeInfoHolder final : CTerminationHook {
public:
    constexpr CComTypeInfoHolder(const IID& iid, const GUID& libId, WORD major, WORD minor) noexcept
        : m_iid(iid), m_libId(libId), m_major(major), m_minor(minor) {}

    HRESULT GetTypeInfo(LCID lcid, ITypeInfo** info) noexcept;

private:
    HRESULT Load(LCID lcid) noexcept;
    void OnModuleTermination() noexcept override;

    const IID& m_iid;
    const GUID& m_libId;
    WORD m_major;
    WORD m_minor;
    ITypeInfo* m_info = nullptr; // raw, so that a holder needs no code at load or unload
};

// Serves the IDispatch part of the dual interface `Interface` from its type library.
template <class Interface, const IID& Iid, const GUID& LibId, WORD Major, WORD Minor>
class IDispatchImpl : public Interface {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override {
        if (!count) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept override {
        if (info) {
            *info = nullptr;
        }
        if (index != 0) {
            return DISP_E_BADINDEX;
        }
        return info ? s_typeInfo.GetTypeInfo(lcid, info) : E_POINTER;
    }

    STDMETHODIMP GetIDsOfNames(REFIID /*reserved*/, LPOLESTR* names, UINT count, LCID lcid,
                               DISPID* ids) noexcept override {
        ComPtr<ITypeInfo> info;
        const HRESULT hr = s_typeInfo.GetTypeInfo(lcid, &info);
        return FAILED(hr) ? hr : info->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID /*reserved*/, LCID lcid, WORD flags,
                        DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                        UINT* badArgument) noexcept override {
        ComPtr<ITypeInfo> info;
        const HRESULT hr = s_typeInfo.GetTypeInfo(lcid, &info);
        return FAILED(hr) ? hr
                          : info->Invoke(static_cast<Interface*>(this), member, flags, arguments,
                                         result, exception, badArgument);
    }

private:
    static inline constinit CComTypeInfoHolder s_typeInfo{Iid, LibId, Major, Minor};
};
