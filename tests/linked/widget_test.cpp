#include "platform/instance.h"
#include "tests/support/fake_topology.h"
#include "tests/support/import_patch.h"
#include "tests/support/test.h"
#include "tests/support/threads.h"
#include "topology/boolean_widget.h"

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A fake that derived from our declarations would agree with any mistake in them. These controls
// know only IUnknown; their ids and their slots are spelled out as Windows has them.
constexpr IID loudnessId{
    0x7D8B1437, 0xDD53, 0x4350, {0x9C, 0x1B, 0x1E, 0xE2, 0x89, 0x0B, 0xD9, 0x38}};
constexpr IID autoGainId{
    0x85401FD4, 0x6DE4, 0x4B9D, {0x98, 0x69, 0x2D, 0x67, 0x53, 0xA8, 0x2F, 0x3C}};
constexpr IID propertyId{
    0x3B22BCBF, 0x2586, 0x4AF0, {0x85, 0x83, 0x20, 0x5D, 0x39, 0x1B, 0x80, 0x7C}};

class Control : public Fake<IUnknown> {
public:
    explicit Control(REFIID kind) : id(kind) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        return Fake::QueryInterface(iid == id ? IID_IUnknown : iid, object);
    }

    HRESULT Read(void* into) {
        *static_cast<BOOL*>(into) = value;
        ++reads;
        std::exchange(duringNextRead, [] {})();
        return result;
    }

    HRESULT Write(BOOL newValue, LPCGUID context) {
        writes.push_back(newValue);
        lastContext = *context;
        return result;
    }

    IID id;
    std::atomic<BOOL> value = TRUE;
    HRESULT result = S_OK;
    std::atomic<int> reads = 0;
    std::vector<BOOL> writes;
    GUID lastContext{};
    std::function<void()> duringNextRead = [] {}; // runs once the read has its value
};

class SwitchControl final : public Control {
public:
    using Control::Control;
    virtual HRESULT Slot3(BOOL* enabled) { return Read(enabled); }
    virtual HRESULT Slot4(BOOL enable, LPCGUID context) { return Write(enable, context); }
};

class PropertyControl final : public Control {
public:
    using Control::Control;
    virtual HRESULT Slot3(VARTYPE*) { return E_NOTIMPL; }
    virtual HRESULT Slot4(void* buffer, const DWORD* size) {
        return *size == 4 ? Read(buffer) : E_INVALIDARG;
    }
    virtual HRESULT Slot5(const BOOL* buffer, DWORD size, LPCGUID context) {
        return size == 4 ? Write(*buffer, context) : E_INVALIDARG;
    }
};

// A real window with one widget, which is not yet created.
struct Owner {
    explicit Owner(Control* other = nullptr) {
        Control& control = other ? *other : loudness;
        part.control = &control;
        widget = std::make_unique<CBooleanWidget>(&part, control.id);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)),
                     FALSE);
    }
    ~Owner() { DestroyWindow(window); }

    HRESULT Create() { return widget->Create(window, &layout, &id); }
    [[nodiscard]] HWND CheckBox() const { return GetDlgItem(window, static_cast<int>(id)); }
    [[nodiscard]] bool IsChecked() const {
        return IsDlgButtonChecked(window, static_cast<int>(id));
    }

    // Notifies from another thread, and answers its messages.
    void Notify(LPCGUID context = nullptr) {
        {
            const Thread thread([&] { part.Notify(context); });
        }
        AnswerMessages();
    }

    // Another client's change, notified from another thread and left unanswered.
    void SwitchOffElsewhere() {
        loudness.value = FALSE;
        Thread([&] { part.Notify(); }).Block();
    }

    // Returns once another thread's notification has sent a message, which is not yet answered.
    std::unique_ptr<Thread> StartNotification() {
        auto thread = std::make_unique<Thread>([this] { part.Notify(); });
        WaitUntil("a notification has sent a message",
                  [] { return HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; });
        return thread;
    }

    SwitchControl loudness{loudnessId};
    FakePart part;
    HWND window = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 400, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    WidgetLayout layout{12, 34, 0, 0};
    const UINT id = 77;
    std::unique_ptr<CUIWidget> widget;
};

} // namespace

TEST_CASE("each kind of control is read, written, and followed from another thread") {
    SwitchControl loudness(loudnessId);
    SwitchControl autoGain(autoGainId);
    PropertyControl property(propertyId);
    for (Control* control : std::vector<Control*>{&loudness, &autoGain, &property}) {
        CAPTURE(GuidText(control->id));
        Owner owner(control);
        REQUIRE(owner.Create() == S_OK);
        CHECK(owner.part.activated == control->id);
        CHECK(owner.IsChecked());

        SendMessageW(owner.CheckBox(), BM_CLICK, 0, 0);
        CHECK(owner.widget->Apply() == S_OK);
        CHECK(control->writes == std::vector<BOOL>{FALSE});
        CHECK(control->lastContext != GUID_NULL);

        // The device still says "on", so a refresh shows.
        owner.Notify(&control->lastContext);
        CHECK_FALSE(owner.IsChecked());
        owner.Notify(&IID_IUnknown);
        CHECK(owner.IsChecked());
        control->value = FALSE;
        owner.Notify();
        CHECK_FALSE(owner.IsChecked());

        control->value = TRUE;
        control->result = E_ABORT;
        CHECK(owner.widget->Refresh() == E_ABORT);
        CHECK_FALSE(owner.IsChecked());
        SendMessageW(owner.CheckBox(), BM_CLICK, 0, 0);
        CHECK(owner.widget->Apply() == E_ABORT);
        owner.Notify();
        CHECK(owner.IsChecked());
        CHECK(owner.part.failedNotifications == 0);
    }
}

TEST_CASE_FIXTURE(Owner, "a widget makes one check box, named after its part, which outlives it") {
    CHECK(*widget->GetEventContext() == GUID_NULL);
    CHECK(widget->Create(window, nullptr, &id) == E_POINTER);
    CHECK(widget->Create(window, &layout, nullptr) == E_POINTER);
    CHECK(CBooleanWidget(nullptr, loudnessId).Create(window, &layout, &id) == E_POINTER);
    REQUIRE(Create() == S_OK);

    RECT box{};
    GetWindowRect(CheckBox(), &box);
    CHECK(std::vector{box.left, box.top, box.right, box.bottom} ==
          std::vector<LONG>{12, 34, 312, 54});
    CHECK(WindowText(CheckBox()) == "Bass boost");
    CHECK(GetWindowLongW(CheckBox(), GWL_STYLE) == 0x50010003);
    CHECK(SendMessageW(CheckBox(), WM_GETFONT, 0, 0) == SendMessageW(window, WM_GETFONT, 0, 0));
    CHECK(widget->OwnsControl(id));
    CHECK_FALSE(widget->OwnsControl(id + 1));

    const GUID context = *widget->GetEventContext();
    CHECK(Create() == E_UNEXPECTED);
    CHECK(*widget->GetEventContext() == context);

    void* face = Garbage();
    CHECK(widget->QueryInterface(IID_IUnknown, &face) == E_NOTIMPL);
    CHECK(face == nullptr);
    CHECK(widget->AddRef() + widget->Release() + widget->Release() == 0);
    std::vector<std::wstring> freed;
    const auto watch = PATCH_IMPORT(GetModuleInstance(), CoTaskMemFree, [&](auto next, void* text) {
        freed.emplace_back(static_cast<LPCWSTR>(text));
        next(text);
    });
    widget.reset();
    CHECK(freed == std::vector<std::wstring>{L"Bass boost"});
    CHECK(CheckBox() != nullptr);
}

TEST_CASE_FIXTURE(
    Owner, "a widget whose creation failed says why, leaves the device alone, and can be deleted") {
    ImportPatch patch;
    HRESULT expected = E_ABORT;
    int width = 0;
    SUBCASE("no unique id") {
        patch = PATCH_IMPORT(GetModuleInstance(), UuidCreate,
                             Returning(RPC_STATUS{RPC_S_UUID_LOCAL_ONLY}));
        expected = HRESULT_FROM_WIN32(RPC_S_UUID_LOCAL_ONLY);
    }
    SUBCASE("no control") {
        part.control = nullptr;
        expected = E_NOINTERFACE;
    }
    SUBCASE("no registration") {
        part.registerResult = E_ABORT;
    }
    SUBCASE("no name") {
        part.nameResult = E_ABORT;
    }
    SUBCASE("no parent") {
        DestroyWindow(std::exchange(window, nullptr));
        expected = HRESULT_FROM_WIN32(ERROR_TLW_WITH_WSCHILD);
        width = 300;
    }
    SUBCASE("no window, and no last error") {
        patch = PATCH_IMPORT(GetModuleInstance(), CreateWindowExW, [](auto...) { return HWND{}; });
        SetLastError(ERROR_ALREADY_EXISTS); // from some earlier call
        expected = E_FAIL;
        width = 300;
    }
    SUBCASE("no subclass") {
        patch = PATCH_IMPORT(GetModuleInstance(), SetWindowSubclass, Returning(FALSE));
        expected = E_FAIL;
        width = 300;
    }
    SUBCASE("no message of its own") {
        patch = PATCH_IMPORT(GetModuleInstance(), RegisterWindowMessageW, Returning(0U));
        widget = std::make_unique<CBooleanWidget>(&part, loudnessId);
        expected = E_FAIL;
        width = 300;
    }
    CHECK(Create() == expected);
    CHECK(CheckBox() == nullptr);
    CHECK(layout.width == width);
    CHECK(widget->Refresh() == S_FALSE);
    CHECK(widget->Apply() == S_FALSE);
    CHECK_FALSE(widget->OwnsControl(0));
    CHECK((loudness.reads == 0 && loudness.writes.empty()));
}

TEST_CASE("a control of an unknown kind, or without its interface, is neither read nor written") {
    for (const bool known : {false, true}) {
        SwitchControl control(known ? loudnessId : __uuidof(IAudioMute));
        Owner owner(&control);
        control.id = __uuidof(IAudioMute);
        const HRESULT expected = known ? S_FALSE : S_OK;
        CHECK(owner.Create() == expected);
        CHECK_FALSE(owner.IsChecked());
        CHECK(owner.widget->Apply() == expected);
        CHECK((control.reads == 0 && control.writes.empty()));
    }
}

TEST_CASE_FIXTURE(Owner, "a notification on the owner's thread has refreshed when it returns") {
    REQUIRE(Create() == S_OK);
    loudness.value = FALSE;
    part.Notify();
    CHECK_FALSE(IsChecked());
}

TEST_CASE_FIXTURE(Owner, "a change that is notified during Create is not missed") {
    ImportPatch patch;
    SUBCASE("before there is a check box") {
        patch = PATCH_IMPORT(GetModuleInstance(), CreateWindowExW, [&](auto next, auto... rest) {
            SwitchOffElsewhere();
            return next(rest...);
        });
    }
    SUBCASE("after the device has been read") {
        loudness.duringNextRead = [&] { SwitchOffElsewhere(); };
    }
    REQUIRE(Create() == S_OK);
    AnswerMessages();
    CHECK((!loudness.value && !IsChecked()));
}

TEST_CASE_FIXTURE(Owner, "a notification that is overtaken does not leave its old value showing") {
    REQUIRE(Create() == S_OK);
    const auto switchOff = [&] {
        SendMessageW(CheckBox(), BM_SETCHECK, BST_UNCHECKED, 0);
        loudness.value = FALSE;
        CHECK(widget->Apply() == S_OK);
    };
    SUBCASE("by Apply") {
        const auto notification = StartNotification();
        switchOff();
    }
    SUBCASE("by another notification") {
        loudness.duringNextRead = [&] { SwitchOffElsewhere(); };
        Notify();
    }
    SUBCASE("by one that is answered inside the read") {
        loudness.duringNextRead = [&] {
            loudness.value = FALSE;
            Notify();
        };
        Notify();
    }
    SUBCASE("by Apply inside the read") {
        loudness.duringNextRead = switchOff;
        Notify();
    }
    AnswerMessages();
    CHECK_FALSE(IsChecked());
}

TEST_CASE_FIXTURE(Owner, "a widget can come and go while its sibling is being notified") {
    constexpr UINT siblingId = 78;
    REQUIRE(Create() == S_OK);
    auto sibling = std::make_unique<CBooleanWidget>(&part, loudnessId);
    SUBCASE("come") {
        loudness.value = FALSE;
        const auto notification = StartNotification();
        CHECK(sibling->Create(window, &layout, &siblingId) == S_OK);
        CHECK_FALSE(IsDlgButtonChecked(window, siblingId));
    }
    SUBCASE("go") {
        REQUIRE(sibling->Create(window, &layout, &siblingId) == S_OK);
        loudness.value = FALSE;
        const auto notification = StartNotification();
        sibling.reset();
    }
    AnswerMessages();
    CHECK_FALSE(IsChecked());
}

TEST_CASE_FIXTURE(Owner, "a destroyed check box counts as none") {
    REQUIRE(Create() == S_OK);
    DestroyWindow(std::exchange(window, nullptr));
    CHECK(widget->Apply() == S_FALSE);
    CHECK(widget->Refresh() == S_FALSE);
    CHECK_FALSE(widget->OwnsControl(0));
    Notify();
    CHECK((loudness.reads == 1 && loudness.writes.empty()));
}

TEST_CASE_FIXTURE(Owner, "a notification that deletion overtakes is ignored") {
    REQUIRE(Create() == S_OK);
    const auto procedure = [&] { return GetWindowLongPtrW(CheckBox(), GWLP_WNDPROC); };
    const LONG_PTR subclassed = procedure();
    SUBCASE("its message is still queued") {
        const auto notification = StartNotification();
        widget.reset();
    }
    SUBCASE("it arrives meanwhile, and finds the widget whole") {
        part.whileUnregistering = [&, dying = widget.get()] {
            CHECK(dying->OwnsControl(id));
            Notify();
        };
        widget.reset();
    }
    AnswerMessages();
    CHECK(loudness.reads == 1);
    CHECK(procedure() != subclassed);
}

TEST_CASE_FIXTURE(Owner, "deletion waits for a notification in flight, even if the part does not") {
    REQUIRE(Create() == S_OK);
    std::atomic<bool> started = false;
    std::atomic<bool> unregistering = false;
    std::atomic<bool> finished = false;
    part.whileUnregistering = [&] { unregistering = true; };
    const auto slow =
        PATCH_IMPORT(GetModuleInstance(), SendNotifyMessageW, [&](auto next, auto... rest) {
            started = true;
            WaitUntil("the widget unregisters", [&] { return unregistering.load(); });
            Sleep(100); // lets a deletion that does not wait get ahead
            finished = true;
            return next(rest...);
        });

    const Thread notification([dying = widget.get()] { dying->OnNotify(0, nullptr); });
    WaitUntil("the notification has started", [&] { return started.load(); });
    widget.reset();
    CHECK(finished.load());
}
