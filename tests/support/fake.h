/*
 * Gives tests COM objects whose answers can be set and whose use can be inspected. Fake supplies
 * the IUnknown methods over a counter that starts at zero and never deletes anything, so the test
 * owns the object and must keep it alive while others use it. FakeStore builds on it: its public
 * fields script the answers, and its writes are kept in the order they came.
 */
#pragma once

#include "platform/scoped.h"
#include "tests/support/test.h"

#include <propsys.h>

#include <atomic>
#include <vector>

// A COM object on the test's stack. When it ends, every reference must have been given back.
template <class Interface>
class Fake : public Interface, NonCopyable {
public:
    ~Fake() { CHECK_MESSAGE(references.load() == 0, "references left on a fake"); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid != __uuidof(Interface) && iid != __uuidof(IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // One release too many takes the count to -1, which fails the destructor's check just as a
    // leak does.
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    std::atomic<int> references = 0;
};

// An effects store that holds the disable flag and can be told to fail.
class FakeStore : public Fake<IPropertyStore> {
public:
    STDMETHODIMP GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
        CheckKey(key);
        value->vt = type;
        value->ulVal = flag;
        // The value is filled in even if this is a failure code.
        return readResult;
    }

    STDMETHODIMP SetValue(REFPROPERTYKEY key, REFPROPVARIANT value) override {
        CheckKey(key);
        CHECK(value.vt == VT_UI4);
        // Noted before the answer, so an attempt that writeResult makes fail is listed too.
        writes.push_back(value.ulVal);
        return writeResult;
    }

    STDMETHODIMP Commit() override {
        FAIL_CHECK("the page must not commit the host's store");
        return S_OK;
    }

    STDMETHODIMP GetCount(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }

    VARTYPE type = VT_EMPTY;
    ULONG flag = 0;
    HRESULT readResult = S_OK;
    HRESULT writeResult = S_OK;
    std::vector<ULONG> writes;

private:
    static void CheckKey(REFPROPERTYKEY key) {
        CHECK(GuidText(key.fmtid) == "{1DA5D803-D492-4EDD-8C23-E0C0FFEE7F0E}");
        CHECK(key.pid == 5);
    }
};
