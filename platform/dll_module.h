#pragma once

#include "platform/module.h"
#include "platform/result.h"
#include "platform/scoped.h"

#include <span>

// What stands behind the exports of an in-process server. `Module` derives from it and supplies
// the static functions InitLibId, GetAppId and UpdateRegistryAppId.
template <class Module>
class CAtlDllModuleT : public CAtlModule {
public:
    explicit CAtlDllModuleT(std::span<ObjectMapEntry> objectMap) noexcept : CAtlModule(objectMap) {
        Module::InitLibId();
        ComModule().CallObjectMain(TRUE);
    }

    ~CAtlDllModuleT() override { ComModule().CallObjectMain(FALSE); }

    void AddCommonRGSReplacements(CRegistrar& registrar) const override {
        registrar.AddReplacement(L"APPID", Module::GetAppId());
    }

    [[nodiscard]] static BOOL DllMain(DWORD reason) noexcept {
        return reason != DLL_PROCESS_ATTACH || Current() != nullptr;
    }

    [[nodiscard]] static HRESULT DllCanUnloadNow() noexcept {
        return Current() && Current()->GetLockCount() != 0 ? S_FALSE : S_OK;
    }

    static HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        return Current() ? Current()->ComModule().GetClassObject(clsid, iid, object) : E_UNEXPECTED;
    }

    HRESULT DllRegisterServer() noexcept {
        return InSystemLocale([&] {
            ThrowIfFailed(Module::UpdateRegistryAppId(TRUE));
            ComModule().RegisterServer();
            return S_OK;
        });
    }

    HRESULT DllUnregisterServer() noexcept {
        return InSystemLocale([&] {
            ComModule().UnregisterServer();
            return Module::UpdateRegistryAppId(FALSE);
        });
    }

private:
    // What is registered for the whole machine must not depend on who installs it.
    template <class Work>
    static HRESULT InSystemLocale(Work work) noexcept {
        const ScopeExit restore([locale = GetThreadLocale()] { SetThreadLocale(locale); });
        SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
        return ResultOf(work);
    }
};
