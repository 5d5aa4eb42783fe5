// Times opening and closing the registered tab against a bare one: the same template and the same
// four controls, with no COM, no registry, no property store and no choice of language.

#include "page/controls.h"
#include "platform/com_ptr.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "preview/host.h"
#include "resources/resource.h"
#include "resources/type_library.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int warmUpRounds = 20;
constexpr int measuredRounds = 400;

// As preview/example_settings.reg has them.
constexpr int rowCount = 5;
constexpr int checkedRow = 1;

// Loaded beforehand, so that the bare tab pays only for its windows.
struct BareResources {
    using Text = std::array<wchar_t, 256>;

    [[nodiscard]] Text Load(UINT id) const {
        Text text{};
        LoadStringW(module, id, text.data(), text.size());
        return text;
    }

    HINSTANCE module;
    Text title = Load(IDS_PAGE_TITLE);
    Text description = Load(IDS_PAGE_DESCRIPTION);
    Text caption = Load(IDS_DISABLE_ALL_EFFECTS);
    std::array<Text, rowCount> rows{Load(IDS_PRESET_DISABLE), Load(IDS_PRESET_PERSONAL_CALL),
                                    Load(IDS_PRESET_CONFERENCE_CALL),
                                    Load(IDS_PRESET_VOICE_RECOGNITION), Load(IDS_PRESET_RECORDING)};
    UniqueBitmap logo{LoadBitmapW(module, MAKEINTRESOURCEW(IDB_LOGO))};
};

void BuildBareTab(HWND dialog, BareResources& resources) {
    const HINSTANCE module = resources.module;
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(CreateControl(module, dialog, descriptionLayout, resources.description.data()),
                 WM_SETFONT, font, FALSE);
    SendMessageW(CreateControl(module, dialog, checkBoxLayout, resources.caption.data()),
                 WM_SETFONT, font, FALSE);

    const HWND list = CreateControl(module, dialog, presetListLayout);
    ListView_SetExtendedListViewStyle(list, presetListExtendedStyle);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = presetColumnWidth;
    ListView_InsertColumn(list, 0, &column);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    for (auto& text : resources.rows) {
        item.pszText = text.data();
        item.iItem = ListView_InsertItem(list, &item) + 1;
    }
    ListView_SetCheckState(list, checkedRow, TRUE);
    SetFocus(dialog);

    SendMessageW(CreateControl(module, dialog, logoLayout), STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(resources.logo.get()));
}

HPROPSHEETPAGE CreateBarePage(BareResources& resources) {
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = resources.module;
    page.pszTemplate = MAKEINTRESOURCEW(IDD_ENHANCEMENTS_PAGE);
    page.pszTitle = resources.title.data();
    page.lParam = reinterpret_cast<LPARAM>(&resources);
    page.pfnDlgProc = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            BuildBareTab(dialog, *reinterpret_cast<BareResources*>(
                                     reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam));
        }
        return FALSE;
    };
    return CreatePropertySheetPageW(&page);
}

ComPtr<IUnknown> CreatePageObject() {
    ComPtr<IUnknown> object;
    ThrowIfFailed(CoCreateInstance(CLSID_TavexZelPropPage, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&object)));
    return object;
}

// The milliseconds from asking for the page until its sheet has been painted and destroyed.
template <class AddPage>
double TimeOneSheet(AddPage addPage) {
    const auto start = std::chrono::steady_clock::now();
    EndpointSheet sheet;
    addPage(sheet);
    sheet.Open();
    RedrawWindow(sheet.Window(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    const int rows = ListView_GetItemCount(GetDlgItem(sheet.CurrentPage(), IDC_PRESET_LIST));
    ThrowIfFailed(rows == rowCount ? S_OK : E_UNEXPECTED);
    sheet.Close();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Measure() {
    const ComPtr<IUnknown> keepLoaded = CreatePageObject();
    const ComPtr<IPropertyStore> store = CreateMemoryStore();
    BareResources resources{GetModuleHandleW(L"Dorumi.dll")};
    const auto addOurs = [&](EndpointSheet& sheet) {
        ThrowIfFailed(sheet.AddPagesOf(CreatePageObject().Get(), store.Get()));
    };
    const auto addBare = [&](EndpointSheet& sheet) { sheet.AddPage(CreateBarePage(resources)); };

    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> ratios;
    for (int round = -warmUpRounds; round < measuredRounds; ++round) {
        // Each goes first in every other round, so that neither gains from following the other.
        double oursTime = round % 2 == 0 ? TimeOneSheet(addOurs) : 0;
        const double bareTime = TimeOneSheet(addBare);
        oursTime += round % 2 != 0 ? TimeOneSheet(addOurs) : 0;
        if (round >= 0) {
            ours.push_back(oursTime);
            bare.push_back(bareTime);
            ratios.push_back(oursTime / bareTime);
        }
    }
    std::printf("%.3f (%.2f ms against %.2f ms, medians of %d rounds)", Median(ratios),
                Median(ours), Median(bare), measuredRounds);
}

} // namespace

int main() {
    const HRESULT hr = ResultOf([] {
        ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        const ScopeExit endCom(CoUninitialize);
        Measure();
        return S_OK;
    });
    if (FAILED(hr)) {
        std::fprintf(stderr, "The benchmark failed with error 0x%08lX.\n", hr);
    }
    return SUCCEEDED(hr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
