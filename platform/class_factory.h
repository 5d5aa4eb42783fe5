#pragma once

#include "platform/com_object.h"
#include "platform/com_root.h"
#include "platform/object_map.h"

#include <array>

class CComClassFactory : public CComObjectRootEx<CComMultiThreadModel>, public IClassFactory {
public:
    explicit CComClassFactory(InstanceCreator createInstance) noexcept
        : m_createInstance(createInstance) {}

    static HRESULT CreateCached(InstanceCreator createInstance, IUnknown** factory) noexcept;

    static auto GetComMapEntries() noexcept {
        return std::array{MapInterface<CComClassFactory, IClassFactory>()};
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept override;
    STDMETHODIMP LockServer(BOOL lock) noexcept override;

private:
    InstanceCreator m_createInstance;
};

// Makes `Class` creatable under `Clsid`, alone or inside an aggregate. The class supplies the
// static function UpdateRegistry.
template <class Class, const CLSID& Clsid>
class CComCoClass {
public:
    static constexpr ObjectMapEntry GetObjectMapEntry() noexcept {
        return {.clsid = Clsid,
                .updateRegistry = &Class::UpdateRegistry,
                .createClassObject = &CComClassFactory::CreateCached,
                .createInstance = &CreateInstance,
                .objectMain = &Class::ObjectMain};
    }

    // Called at load and at unload. A class hides it with its own if it has anything to do.
    static void ObjectMain(BOOL /*bStarting*/) noexcept {}

private:
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept {
        return outer ? CreateComObject<CComAggObject<Class>>(iid, object, outer)
                     : CreateComObject<CComObject<Class>>(iid, object);
    }
};
