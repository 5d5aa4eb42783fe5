// Wine has no device topology, so the toolkit is tested on these.
#pragma once

#include "platform/com_ptr.h"
#include "platform/device_topology.h"
#include "tests/support/fake.h"

#include <shlwapi.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

// Only the connector type can be asked for. The other calls answer E_NOTIMPL and leave their out
// parameters untouched.
class FakeConnector : public Fake<IConnector> {
public:
    STDMETHODIMP GetType(ConnectorType* answer) override {
        *answer = type;
        // The type has been written even if this is a failure, so a test can pair a plausible type
        // with a failing call.
        return typeResult;
    }
    STDMETHODIMP GetDataFlow(DataFlow*) override { return E_NOTIMPL; }
    STDMETHODIMP ConnectTo(IConnector*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect() override { return E_NOTIMPL; }
    STDMETHODIMP IsConnected(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectedTo(IConnector**) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectorIdConnectedTo(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDeviceIdConnectedTo(LPWSTR*) override { return E_NOTIMPL; }

    ConnectorType type = Software_IO;
    HRESULT typeResult = S_OK;
};

// Its register and unregister calls wait for a running notification, as a real part's may.
class FakePart : public Fake<IPart> {
public:
    ~FakePart() { CHECK_MESSAGE(listeners.empty(), "a listener is still registered"); }

    void Notify(LPCGUID context = nullptr) {
        // While this is above zero, the register and unregister calls wait, so they do not change
        // the vector under a loop that is already running. A listener that called either of them
        // from OnNotify would wait for its own notification to end.
        ++m_notifying;
        for (IControlChangeNotify* listener : listeners) {
            // Adds 1 for every answer other than S_OK, so a success code such as S_FALSE counts as
            // a failure here.
            failedNotifications += listener->OnNotify(0, context) != S_OK;
        }
        --m_notifying;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        // A part with a connector passes the request on, and the new reference is counted on the
        // connector, whose own destructor then checks it. Without a connector the base class
        // refuses the interface.
        return connector && iid == __uuidof(IConnector) ? connector->QueryInterface(iid, object)
                                                        : Fake::QueryInterface(iid, object);
    }

    STDMETHODIMP Activate(DWORD context, REFIID iid, void** object) override {
        CHECK(context == CLSCTX_INPROC_SERVER);
        // Remembered even if there is no control to hand out. A later registration must name this
        // same interface.
        activated = iid;
        if (!control) {
            return E_NOINTERFACE;
        }
        // This reference belongs to the caller. The control is not asked whether it supports the
        // interface, so a test must set an object that really implements what will be requested.
        control->AddRef();
        *object = control;
        return S_OK;
    }

    STDMETHODIMP GetName(LPWSTR* name) override {
        // SHStrDupW allocates the copy with CoTaskMemAlloc, so the caller has to release it with
        // CoTaskMemFree.
        return FAILED(nameResult) ? nameResult : SHStrDupW(L"Bass boost", name);
    }

    STDMETHODIMP RegisterControlChangeCallback(REFGUID iid, IControlChangeNotify* notify) override {
        CHECK(iid == activated);
        WaitUntil("the part can register a listener", [this] { return m_notifying == 0; });
        // After a scripted failure the listener stays off the list, so unregistering it later
        // would fail the count check there.
        if (SUCCEEDED(registerResult)) {
            // Only the pointer is kept, without a reference of its own, so the listener must live
            // until it is unregistered.
            listeners.push_back(notify);
        }
        return registerResult;
    }

    STDMETHODIMP UnregisterControlChangeCallback(IControlChangeNotify* notify) override {
        // Runs ahead of the wait, so a notification that a test starts here is one that the wait
        // then has to sit out.
        whileUnregistering();
        WaitUntil("the part can unregister a listener", [this] { return m_notifying == 0; });
        // std::erase returns how many entries it removed: 0 means the listener was never
        // registered, 2 that it was registered twice. Both fail the check.
        CHECK(std::erase(listeners, notify) == 1);
        return S_OK;
    }

    STDMETHODIMP GetLocalId(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetGlobalId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPartType(PartType*) override { return E_NOTIMPL; }
    STDMETHODIMP GetSubType(GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetControlInterfaceCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetControlInterface(UINT, IControlInterface**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumPartsIncoming(IPartsList**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumPartsOutgoing(IPartsList**) override { return E_NOTIMPL; }
    STDMETHODIMP GetTopologyObjects(IDeviceTopology**) override { return E_NOTIMPL; }

    IConnector* connector = nullptr;
    IUnknown* control = nullptr; // what Activate hands out
    IID activated{};
    HRESULT nameResult = S_OK;
    HRESULT registerResult = S_OK;
    std::vector<IControlChangeNotify*> listeners;
    std::atomic<int> failedNotifications = 0;
    std::function<void()> whileUnregistering = [] {};

private:
    std::atomic<int> m_notifying = 0;
};

// A list of somebody else's making, whose answers are scripted.
class FakeList : public Fake<IPartsList> {
public:
    // The result and the part are independent, so a success can come with a null part and a
    // failure with a real one.
    struct Answer {
        HRESULT result;
        IPart* part;
    };

    FakeList(HRESULT countResult, std::vector<Answer> answers)
        : m_countResult(countResult), m_answers(std::move(answers)) {}

    STDMETHODIMP GetCount(UINT* count) override {
        *count = m_answers.size();
        // The count is always the number of scripted answers, even when the call is made to fail.
        return m_countResult;
    }

    STDMETHODIMP GetPart(UINT index, IPart** part) override {
        // An index beyond the answers throws std::out_of_range instead of reading past the vector.
        const Answer& answer = m_answers.at(index);
        *part = ComPtr<IPart>(answer.part).Detach();
        return answer.result;
    }

private:
    HRESULT m_countResult;
    std::vector<Answer> m_answers;
};
