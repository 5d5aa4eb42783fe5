#include "server/module.h"

#include "page/page.h"
#include "platform/load_order.h"
#include "resources/resource.h"
#include "resources/type_library.h"

#include <array>

namespace {

constinit std::array g_objectMap{CTavexZelPropPage::GetObjectMapEntry()};

} // namespace

[[gnu::init_priority(moduleLoadOrder)]] CDorumiModule g_module(g_objectMap);

void CDorumiModule::InitLibId() noexcept {
    s_libId = LIBID_DorumiLib;
}

LPCWSTR CDorumiModule::GetAppId() noexcept {
    return L"{A7D2EC8B-B70F-434C-A0CE-0DF324805F7D}";
}

HRESULT CDorumiModule::UpdateRegistryAppId(BOOL bRegister) noexcept {
    return g_module.UpdateRegistryFromResource(IDR_APPID_REGISTRY, bRegister);
}
