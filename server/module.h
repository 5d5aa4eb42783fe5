#pragma once

#include "platform/dll_module.h"

class CDorumiModule final : public CAtlDllModuleT<CDorumiModule> {
public:
    using CAtlDllModuleT::CAtlDllModuleT;

    static void InitLibId() noexcept;
    static LPCWSTR GetAppId() noexcept;
    static HRESULT UpdateRegistryAppId(BOOL bRegister) noexcept;
};

extern CDorumiModule g_module;
