#include "platform/class_factory.h"

#include "platform/module.h"

HRESULT CComClassFactory::CreateCached(InstanceCreator createInstance,
                                       IUnknown** factory) noexcept {
    return CreateComObject<CComObjectCached<CComClassFactory>>(IID_PPV_ARGS(factory),
                                                               createInstance);
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept {
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;

    // Any other face would forward to the outer object, which then could never release us.
    if (outer && iid != __uuidof(IUnknown)) {
        return CLASS_E_NOAGGREGATION;
    }
    return m_createInstance(outer, iid, object);
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock) noexcept {
    if (lock) {
        LockModule();
    } else {
        UnlockModule();
    }
    return S_OK;
}
