#include "platform/instance.h"
#include "server/module.h"

#include <olectl.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
    g_hInstance = instance;
    return CDorumiModule::DllMain(reason);
}

STDAPI DllCanUnloadNow() {
    return CDorumiModule::DllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return CDorumiModule::DllGetClassObject(rclsid, riid, ppv);
}

STDAPI DllRegisterServer() {
    return g_module.DllRegisterServer();
}

STDAPI DllUnregisterServer() {
    return g_module.DllUnregisterServer();
}
