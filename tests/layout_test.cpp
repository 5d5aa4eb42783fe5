#include "tests/support/fake.h"
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"

#include <commctrl.h>

#include <vector>

TEST_CASE("the tab shows its four controls in their places") {
    InstallSettings(L"Disabled");
    const LoadedDll dll;
    Tab tab(dll);

    const struct {
        HWND window;
        LONG style;
        std::vector<LONG> place;
    } controls[] = {
        {tab.Description(), 0x50010000, {10, 10, 350, 15}},
        {tab.CheckBox(), 0x50000003, {10, 48, 350, 25}},
        {tab.List(), 0x50804001, {10, 80, 401, 100}},
        {tab.Logo(), 0x5000000E, {355, 377, 58, 38}},
    };
    for (const auto& control : controls) {
        RECT box{};
        GetWindowRect(control.window, &box);
        MapWindowPoints(nullptr, tab.Dialog(), reinterpret_cast<POINT*>(&box), 2);
        CHECK(std::vector{box.left, box.top, box.right - box.left, box.bottom - box.top} ==
              control.place);
        CHECK(GetWindowLongW(control.window, GWL_STYLE) == control.style);
    }

    CHECK(WindowText(tab.Description()) ==
          "Select the sound effects to apply for your current listening configuration. Changes may "
          "not take effect until the next time you start playback.");
    CHECK(WindowText(tab.CheckBox()) == "Disable all sound effects");
    const auto font = reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
    CHECK(SendMessageW(tab.Description(), WM_GETFONT, 0, 0) == font);
    CHECK(SendMessageW(tab.CheckBox(), WM_GETFONT, 0, 0) == font);
    CHECK(ListView_GetExtendedListViewStyle(tab.List()) == 0x824);
    CHECK(ListView_GetColumnWidth(tab.List(), 0) == 380);

    const auto logo =
        reinterpret_cast<HGDIOBJ>(SendMessageW(tab.Logo(), STM_GETIMAGE, IMAGE_BITMAP, 0));
    CHECK(GetObjectType(logo) == OBJ_BITMAP);
    tab.Ok();
    CHECK(GetObjectType(logo) == 0);
}

TEST_CASE("a logo that cannot be loaded is reported, and the tab goes on without it") {
    InstallSettings(L"Disabled");
    FakeStore store;
    store.type = VT_UI4;
    store.flag = 1;
    const LoadedDll dll;
    const auto noLogo = PATCH_IMPORT(dll.Module(), LoadBitmapW, Returning(HBITMAP{}));

    std::vector<std::string> messages;
    HWND dialogToDestroy = nullptr;
    const auto box = PATCH_IMPORT(dll.Module(), MessageBoxW,
                                  [&](auto, HWND, LPCWSTR text, LPCWSTR caption, UINT) {
                                      messages.push_back(ToUtf8(caption) + ": " + ToUtf8(text));
                                      if (dialogToDestroy) {
                                          DestroyWindow(dialogToDestroy);
                                      }
                                      return IDOK;
                                  });

    SUBCASE("as usual") {
        const Tab tab(dll, &store);
        CHECK(tab.Logo() != nullptr);
        CHECK_FALSE(IsWindowEnabled(tab.List()));
    }
    SUBCASE("or not at all, if the dialog is destroyed while the message shows") {
        const auto findDialog = PATCH_IMPORT(dll.Module(), SetFocus, [&](auto next, HWND dialog) {
            dialogToDestroy = dialog;
            return next(dialog);
        });
        const auto noRefresh =
            PATCH_IMPORT(dll.Module(), EnterCriticalSection, [&](auto next, auto* lock) {
                CHECK_MESSAGE(messages.empty(), "the deleted page object went on working");
                next(lock);
            });
        EndpointSheet sheet;
        REQUIRE(sheet.AddPagesOf(dll.CreatePageObject().Get(), &store) == S_OK);
        sheet.Open();
        CHECK(store.references == 0);
    }
    CHECK(messages == std::vector<std::string>{"Error: LoadImage Failed"});
}
