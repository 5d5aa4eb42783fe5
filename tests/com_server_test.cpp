#include "resources/type_library.h"
#include "tests/support/fake.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"

#include <mmdeviceapi.h>

#include <algorithm>
#include <vector>

namespace {

template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
    ComPtr<Interface> face;
    REQUIRE(object->QueryInterface(IID_PPV_ARGS(&face)) == S_OK);
    return face;
}

} // namespace

TEST_CASE("one factory serves the page class, and no other class has one") {
    const LoadedDll dll;
    const IClassFactory* first = dll.Factory().Get();

    void* object = Garbage();
    CHECK(dll.GetClassObject(CLSID_AdvEndpointPropPage, IID_IClassFactory, &object) ==
          CLASS_E_CLASSNOTAVAILABLE);
    CHECK(object == nullptr);
    CHECK(dll.GetClassObject(CLSID_TavexZelPropPage, IID_IDispatch, &object) == E_NOINTERFACE);
    CHECK(dll.GetClassObject(CLSID_TavexZelPropPage, IID_IClassFactory, nullptr) == E_POINTER);

    const ComPtr<IClassFactory> factory = dll.Factory();
    CHECK(factory.Get() == first);
    CHECK(dll.Factory().Get() == first);
    CHECK(factory->CreateInstance(nullptr, IID_IUnknown, nullptr) == E_POINTER);
    object = Garbage();
    CHECK(factory->CreateInstance(nullptr, IID_IStream, &object) == E_NOINTERFACE);
    CHECK(object == nullptr);
}

TEST_CASE("the DLL may be unloaded exactly when nobody holds a factory, an object or a lock") {
    const LoadedDll dll;
    CHECK(dll.CanUnloadNow() == S_OK);

    ComPtr<IUnknown> held = dll.Factory();
    CHECK(dll.CanUnloadNow() == S_FALSE);
    held.Reset();
    CHECK(dll.CanUnloadNow() == S_OK);

    held = dll.CreatePageObject();
    CHECK(dll.CanUnloadNow() == S_FALSE);
    CHECK(held.Reset() == 0);
    CHECK(dll.CanUnloadNow() == S_OK);

    dll.Factory()->LockServer(TRUE);
    CHECK(dll.CanUnloadNow() == S_FALSE);
    dll.Factory()->LockServer(FALSE);
}

TEST_CASE("every face of a page object leads to the same identity") {
    const LoadedDll dll;
    const ComPtr<IUnknown> object = dll.CreatePageObject();
    CHECK(Query<ITavexZelPropPage>(object.Get()).Get() == object.Get());
    CHECK(Query<IDispatch>(object.Get()).Get() == object.Get());

    const auto init = Query<IShellExtInit>(object.Get());
    const auto pages = Query<IShellPropSheetExt>(init.Get());
    CHECK(Query<IUnknown>(init.Get()).Get() == object.Get());
    CHECK(Query<IUnknown>(pages.Get()).Get() == object.Get());
    CHECK(init->Initialize(nullptr, nullptr, nullptr) == S_OK);
    CHECK(pages->ReplacePage(0, nullptr, 0) == S_FALSE);

    void* face = Garbage();
    CHECK(pages->QueryInterface(__uuidof(IMMNotificationClient), &face) == E_NOINTERFACE);
    CHECK(face == nullptr);
    CHECK(pages->QueryInterface(IID_IUnknown, nullptr) == E_POINTER);
}

TEST_CASE("an aggregated page object lends its faces to the outer object") {
    const LoadedDll dll;
    Fake<IUnknown> outer;
    ComPtr<IUnknown> inner;
    CHECK(dll.Factory()->CreateInstance(&outer, IID_IDispatch, &inner) == CLASS_E_NOAGGREGATION);
    REQUIRE(dll.Factory()->CreateInstance(&outer, IID_IUnknown, &inner) == S_OK);
    CHECK(dll.CanUnloadNow() == S_FALSE);
    CHECK(Query<IUnknown>(inner.Get()).Get() == inner.Get());
    CHECK(outer.references == 0);

    const auto pages = Query<IShellPropSheetExt>(inner.Get());
    CHECK(outer.references == 1);
    CHECK(Query<IUnknown>(pages.Get()).Get() == &outer);
}

TEST_CASE("IDispatch answers from the registered type library, which it keeps until unload") {
    ComPtr<ITypeInfo> info;
    {
        const LoadedDll dll;
        REQUIRE(dll.Register() == S_OK);
        REQUIRE(dll.Unregister() == S_OK);
        const auto dispatch = Query<IDispatch>(dll.CreatePageObject().Get());
        CHECK(dispatch->GetTypeInfo(0, 0, &info) == TYPE_E_LIBNOTREGISTERED);

        REQUIRE(dll.Register() == S_OK);
        UINT count = 0;
        CHECK(dispatch->GetTypeInfoCount(&count) == S_OK);
        CHECK(count == 1);
        CHECK(dispatch->GetTypeInfoCount(nullptr) == E_POINTER);
        CHECK(dispatch->GetTypeInfo(1, 0, &info) == DISP_E_BADINDEX);
        CHECK(dispatch->GetTypeInfo(0, 0, nullptr) == E_POINTER);
        REQUIRE(dispatch->GetTypeInfo(0, 0, &info) == S_OK);
        REQUIRE(dll.Unregister() == S_OK);

        wchar_t unknown[] = L"NoSuchMember";
        LPOLESTR names = unknown;
        DISPID id = 0;
        DISPPARAMS none{};
        CHECK(dispatch->GetIDsOfNames(IID_NULL, &names, 1, 0, &id) == DISP_E_UNKNOWNNAME);
        CHECK(dispatch->Invoke(42, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr,
                               nullptr) == DISP_E_MEMBERNOTFOUND);
    }
    CHECK(info.Reset() == 0);
}

TEST_CASE("at unload the page's data go before the module object") {
    InstallSettings(L"Disabled");
    std::vector<ImportPatch> patches;
    std::vector<const void*> moduleLocks;
    std::vector<const void*> deleted;
    const void* pageLock = nullptr;
    {
        const LoadedDll dll(DllPath(), [&](HMODULE module) {
            patches.push_back(PATCH_IMPORT(module, InitializeCriticalSectionEx,
                                           [&](auto next, auto* lock, auto... options) {
                                               moduleLocks.push_back(lock);
                                               return next(lock, options...);
                                           }));
        });
        patches.push_back(
            PATCH_IMPORT(dll.Module(), InitializeCriticalSection, [&](auto next, auto* lock) {
                pageLock = lock;
                next(lock);
            }));
        patches.push_back(
            PATCH_IMPORT(dll.Module(), DeleteCriticalSection, [&](auto next, auto* lock) {
                if (lock == pageLock || std::ranges::count(moduleLocks, lock) != 0) {
                    deleted.push_back(lock);
                }
                next(lock);
            }));
        Tab(dll).Ok();
    }
    REQUIRE(moduleLocks.size() == 2);
    CHECK(deleted == std::vector{pageLock, moduleLocks[1], moduleLocks[0]});
}

TEST_CASE("the DLL refuses to load if a lack of memory keeps it from initialising a lock") {
    for (const int failing : {0, 1}) {
        int call = 0;
        ImportPatch locks;
        ImportPatch heap;
        const LoadedDll dll(DllPath(), [&](HMODULE module) {
            locks = PATCH_IMPORT(module, InitializeCriticalSectionEx,
                                 [&](auto next, auto... arguments) {
                                     return call++ == failing ? FALSE : next(arguments...);
                                 });
            heap = PATCH_IMPORT(module, malloc, Returning(nullptr));
        });
        CHECK(dll.Module() == nullptr);
    }
}
