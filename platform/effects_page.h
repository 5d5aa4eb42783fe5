// What Windows declares for an effects page of the Sound control panel, and MinGW does not.
#pragma once

#include <windows.h>

#include <propsys.h>
#include <prsht.h>

// The host passes the address of one as the lParam of IShellPropSheetExt::AddPages.
struct AudioFXExtensionParams {
    LPARAM AddPageParam;
    LPWSTR pwstrEndpointID;
    IPropertyStore* pFxProperties; // may be NULL
};
static_assert(sizeof(AudioFXExtensionParams) == 24);

// MinGW's PROPSHEETPAGEW stops one field short of the current record.
struct FullPropertySheetPage : PROPSHEETPAGEW {
    HBITMAP hbmHeader;
};
static_assert(sizeof(FullPropertySheetPage) == 104);
