#pragma once

#include "language/language_manager.h"
#include "page/parameter_block.h"
#include "page/state.h"
#include "platform/class_factory.h"
#include "platform/com_ptr.h"
#include "platform/com_root.h"
#include "platform/dispatch.h"
#include "platform/scoped.h"
#include "resources/type_library.h"

#include <mmdeviceapi.h>
#include <shobjidl.h>

#include <array>
#include <memory>
#include <string_view>

// The Enhancements tab. One use of it involves two objects of this class:
//
//  - the host object, which the Sound control panel creates in order to call AddPages;
//  - the per-dialog object, which PropPageDlgProc creates when the tab is first shown and deletes
//    with the dialog. Only this one has a parameter block and a window, and nobody counts
//    references on it.
//
// Every call comes on the host's user-interface thread.
class CTavexZelPropPage
    : public CComObjectRootEx<CComSingleThreadModel>,
      public CComCoClass<CTavexZelPropPage, CLSID_TavexZelPropPage>,
      public IDispatchImpl<ITavexZelPropPage, IID_ITavexZelPropPage, LIBID_DorumiLib, 1, 0>,
      public IShellExtInit,
      public IShellPropSheetExt,
      public IMMNotificationClient {
public:
    // IMMNotificationClient is not offered: the page never registers for notifications.
    static auto GetComMapEntries() noexcept {
        return std::array{MapInterface<CTavexZelPropPage, ITavexZelPropPage>(),
                          MapInterface<CTavexZelPropPage, IDispatch>(),
                          MapInterface<CTavexZelPropPage, IShellExtInit>(),
                          MapInterface<CTavexZelPropPage, IShellPropSheetExt>()};
    }

    static HRESULT UpdateRegistry(BOOL bRegister) noexcept;

    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data,
                            HKEY progId) noexcept override;

    // IShellPropSheetExt
    STDMETHODIMP AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) noexcept override;
    STDMETHODIMP ReplacePage(EXPPS pageId, LPFNSVADDPROPSHEETPAGE replace,
                             LPARAM lParam) noexcept override;

    // IMMNotificationClient
    STDMETHODIMP OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState) noexcept override;
    STDMETHODIMP OnDeviceAdded(LPCWSTR deviceId) noexcept override;
    STDMETHODIMP OnDeviceRemoved(LPCWSTR deviceId) noexcept override;
    STDMETHODIMP OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                        LPCWSTR deviceId) noexcept override;
    STDMETHODIMP OnPropertyValueChanged(LPCWSTR deviceId, PROPERTYKEY key) noexcept override;

    // Makes this the per-dialog object: takes over the block's content and its store reference.
    void AdoptParameters(CParameterBlock&& block);

    // Handlers of the dialog's messages. Each returns what the dialog procedure is to return.
    int OnInitDialog(HWND dialog);
    int OnDisableEffectsClicked(HWND dialog);
    static int OnPresetItemChanged(HWND dialog);
    static int OnApply(HWND dialog);
    [[nodiscard]] int OnReset(HWND dialog) const;

    // `*name` stays NULL if the endpoint has no name, even on success. Free it with CoTaskMemFree.
    HRESULT GetEndpointFriendlyName(LPWSTR* name) const noexcept;

    // For debugging: each appends to C:\logs\PropPageLog.txt if that folder exists.
    static void LogMessage(std::string_view text) noexcept;
    static void LogPointer(const void* pointer) noexcept;
    void LogThisPointer() const noexcept;
    static void LogBool(bool value) noexcept;
    static void LogInt(int value) noexcept;

protected:
    CTavexZelPropPage();
    ~CTavexZelPropPage();

private:
    // Appends the string id of each literal in `text`, or noStringId for one that is unknown.
    static void ParsePresetLiterals(IndexList& list, LPCWSTR text);

    static void BuildPresetList(HWND dialog, const CLanguageMgr* languageMgr,
                                const IndexList& hiddenPositions, IndexList& rowToLiteral,
                                IndexList& literalToRow, const IndexList& stringIds);

    int RefreshDisableEffects();
    HRESULT GetDisableSysFx();
    [[nodiscard]] HRESULT SetDisableSysFx() const;
    void EnablePresetList(HWND dialog) const;

    ComPtr<IMMDeviceEnumerator> m_pEnumerator;
    std::unique_ptr<CParameterBlock> m_pParams;
    BOOL m_bDisableSysFx = FALSE;
    HWND m_hDlg = nullptr;
    std::unique_ptr<CLanguageMgr> m_pLanguageMgr;
    UniqueBitmap m_logo;          // a static control shows a bitmap without owning it
    bool m_bSettingsRead = false; // whether this dialog knows a preset to restore on Cancel
};

INT_PTR CALLBACK PropPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
