// Sweeps over faults and odd input. LoadedDll and FakeStore check that nothing is left afterwards.

#include "page/controls.h"
#include "platform/result.h"
#include "tests/support/fake.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"
#include "tests/support/threads.h"

#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace {

// Runs `use` once for each of the DLL's allocations with just that one failing, and once with the
// heap staying full from there on. Returns the different outcomes that `use` named.
template <class Use>
std::set<std::string> SweepAllocations(Use use) {
    std::set<std::string> outcomes;
    for (const int failures : {1, INT_MAX}) {
        // The loop ends by itself: if `use` makes three allocations, the runs with 0, 1 and 2
        // successes meet a failure, and the run with 3 meets none and breaks.
        for (int successes = 0;; ++successes) {
            CAPTURE(successes);
            CAPTURE(failures);
            // A new DLL for each run, so that what it allocates on first use is counted again.
            LoadedDll dll;
            dll.FailAllocations(successes, failures);
            const std::string outcome = use(dll);
            // The suffix exposes a swallowed failure: "done after a failure" in the set would mean
            // that a lost allocation was reported as success.
            outcomes.insert(outcome + (dll.AllocationFailed() ? " after a failure" : ""));
            if (!dll.AllocationFailed()) {
                break;
            }
        }
    }
    return outcomes;
}

std::string Outcome(HRESULT hr) {
    if (hr == E_OUTOFMEMORY) {
        return "out of memory";
    }
    return hr == S_OK ? "done" : "error " + std::to_string(hr);
}

void CheckNothingOpen(const LoadedDll& dll) {
    CHECK(dll.Holds("registry key") + dll.Holds("bitmap") + dll.Holds("held lock") == 0);
    CHECK(dll.CanUnloadNow() == S_OK);
}

// Makes settings from a seed, so a captured seed helps to repeat a failing case. Each draw
// advances the one generator, so adding or moving a call changes what is drawn after it.
class RandomSettings {
public:
    explicit RandomSettings(unsigned seed) : m_random(seed) {}

    // Gives 0 to limit - 1. The limit must not be 0.
    int Below(size_t limit) { return static_cast<int>(m_random() % limit); }

    void Install() {
        InstallSettings(L"");
        InstallText(presetLiteralsValue,
                    {L"Disabled", L"PersonalCall", L"Recording", L"Recording ", L"", L"\xD800"});
        InstallText(hiddenIndexesValue,
                    {L"0", L"1", L" 3x", L"-2147483648", L"99999999999", L"+", L""});
        // One time in four any 32-bit pattern, otherwise -1 to 4, around the valid indexes. The
        // second element is there so that sizes of up to 8 bytes stay inside the array.
        const int preset[2] = {Below(4) == 0 ? static_cast<int>(m_random()) : Below(6) - 1};
        SetRawSetting(presetIndexValue, AnyType(), preset, Below(3) == 0 ? Below(9) : 4);
    }

private:
    DWORD AnyType() { return Below(REG_QWORD + 1); }

    void InstallText(LPCWSTR name, std::initializer_list<LPCWSTR> tokens) {
        // A size in bytes: one in four lies between 2040 and 2055, around the 2048 at which text
        // stops fitting, the others between 0 and 199. Odd sizes cut a character in half. The loop
        // makes at least as many characters as this, hence twice the bytes needed.
        const size_t size = Below(4) == 0 ? 2040 + Below(16) : Below(200);
        std::wstring text;
        while (text.size() < size) {
            text += std::data(tokens)[Below(tokens.size())];
            text += L';';
        }
        SetRawSetting(name, AnyType(), text.data(), size);
    }

    std::mt19937 m_random;
};

ptrdiff_t HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    // Holds for at most 64 heaps; with more, the resize would append null handles.
    heaps.resize(GetProcessHeaps(heaps.size(), heaps.data()));
    ptrdiff_t bytes = 0;
    for (const HANDLE heap : heaps) {
        // HeapWalk starts from a zeroed entry and finds its place through it afterwards, so the
        // entry must be kept unchanged between steps.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        }
    }
    return bytes;
}

// The first rounds fill the platform's own caches.
void WarmUp(void (*cycle)()) {
    for (int round = 0; round < 3; ++round) {
        cycle();
    }
}

ptrdiff_t HeapGrowth(void (*cycle)()) {
    const ptrdiff_t before = HeapBytesInUse();
    for (int round = 0; round < 50; ++round) {
        cycle();
    }
    return HeapBytesInUse() - before;
}

// The lowest free TLS index and handle, which a leak of either would raise.
std::vector<UINT_PTR> NextFreeSlots() {
    const DWORD index = TlsAlloc();
    TlsFree(index);
    const HANDLE handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(handle);
    return {index, reinterpret_cast<UINT_PTR>(handle)};
}

} // namespace

TEST_CASE("wherever memory runs out in one use, the host lives and the stored preset is kept") {
    const auto outcomes = SweepAllocations([](const LoadedDll& dll) {
        InstallSettings(L"Disabled;Speech;VoiceRecognition;ConferenceCall;Recording", 2, L"3;9");
        FakeStore store;
        // Tells a tab that opened empty from one that was built, as both give S_OK.
        bool built = false;
        const HRESULT hr = ResultOf([&] {
            Tab tab(dll, &store);
            built = !tab.IsEmpty();
            if (built) {
                CHECK(tab.Rows() == "Disable|N/A|[Voice Recognition]|Recording");
                // Row 3 is index 4, because index 3 is hidden; the 9 has no row to hide.
                tab.Toggle(3);
                CHECK(StoredPreset() == 4);
            }
            tab.Cancel();
            return S_OK;
        });
        CHECK(StoredPreset() == 2);
        CheckNothingOpen(dll);
        return hr == S_OK && !built ? "empty tab" : Outcome(hr);
    });
    CHECK(outcomes == std::set<std::string>{"done", "empty tab after a failure",
                                            "out of memory after a failure"});
}

TEST_CASE("wherever memory runs out for a second tab, the first goes on working") {
    LoadedDll dll;
    for (int successes = 0;; ++successes) {
        CAPTURE(successes);
        InstallSettings(L"Disabled;PersonalCall;Recording", 0);
        Tab first(dll);
        first.Toggle(1);

        // Set only once the first tab is open and in use, so that the failure hits the second.
        dll.FailAllocations(successes, 1);
        ResultOf([&] {
            Tab(dll).Cancel();
            return S_OK;
        });
        if (!dll.AllocationFailed()) {
            // Makes sure that at least one round met a failure before the loop ended.
            CHECK(successes > 0);
            break;
        }

        first.Toggle(2);
        CHECK(first.Rows() == "Disable|Personal call|[Recording]");
        CHECK(StoredPreset() == 2);
        first.Cancel();
        CHECK(StoredPreset() == 0);
    }
}

TEST_CASE("two threads can run out of memory at once, one of them older than the DLL") {
    constexpr int tries = 5000;
    std::atomic<IClassFactory*> factory = nullptr;
    std::atomic<int> reported = 0;
    const auto createObjects = [&] {
        WaitUntil("there is a factory", [&] { return factory != nullptr; });
        for (int i = 0; i < tries; ++i) {
            ComPtr<IUnknown> object;
            reported +=
                factory.load()->CreateInstance(nullptr, IID_PPV_ARGS(&object)) == E_OUTOFMEMORY;
        }
    };
    // Started before the DLL is loaded, so the DLL gets no attach notice for this thread.
    const Thread older(createObjects);
    const LoadedDll dll;
    const ComPtr<IClassFactory> held = dll.Factory();
    const auto fullHeap = PATCH_IMPORT(dll.Module(), malloc, Returning(nullptr));

    // Published after malloc is patched, so neither thread finds a working heap and the total must
    // be exactly 2 * 5000 = 10000.
    factory = held.Get();
    createObjects();
    older.Block();
    CHECK(reported == 2 * tries);
}

TEST_CASE("wherever memory runs out in registration or removal, that is what they report") {
    const auto outcomes = SweepAllocations([](const LoadedDll& dll) {
        const HRESULT hr = dll.Register();
        // A failed registration ends the run with its own code; otherwise the sweep goes on
        // through the allocations of the removal.
        return Outcome(FAILED(hr) ? hr : dll.Unregister());
    });
    CHECK(outcomes == std::set<std::string>{"done", "out of memory after a failure"});
}

TEST_CASE("on any settings the tab is built, and at most one row stays checked") {
    const LoadedDll dll;
    for (unsigned seed = 0; seed < 300; ++seed) {
        CAPTURE(seed);
        RandomSettings random(seed);
        random.Install();
        FakeStore store;
        Tab tab(dll, &store);
        REQUIRE(tab.Logo() != nullptr);

        for (int click = 0; click < 8 && tab.RowCount() > 0; ++click) {
            tab.Toggle(random.Below(tab.RowCount()));
            const std::string rows = tab.Rows();
            CHECK(std::ranges::count(rows, '[') <= 1);
            // Checked after a click, since a tab may open with its mark on an N/A row.
            CHECK(rows.find("[N/A]") == std::string::npos);
        }
        seed % 2 == 0 ? tab.Ok() : tab.Cancel();
        // The tab object still exists here, so Ok or Cancel must have released everything, not its
        // destructor.
        CheckNothingOpen(dll);
    }
}

TEST_CASE("loading, using and unloading the DLL again and again costs the host nothing") {
    InstallSettings(L"Disabled;Recording", 0);
    const auto cycle = [] {
        LoadedDll dll;
        CHECK(dll.Register() == S_OK);
        Tab(dll).Cancel();
        dll.FailAllocations(0, 1); // an exception wakes parts of the runtime that otherwise sleep
        // This call uses up the one failure, so the next removal can succeed and finish the
        // cleaning.
        CHECK(dll.Unregister() == E_OUTOFMEMORY);
        CHECK(dll.Unregister() == S_OK);
    };
    // Wine's static controls leak a few bytes of their own, whoever creates them.
    const auto staticControlsAlone = [] {
        for (const ControlLayout& layout : {descriptionLayout, logoLayout}) {
            const HWND control = CreateControl(GetModuleHandleW(nullptr), HWND_MESSAGE, layout);
            SetWindowFont(control, GetStockFont(DEFAULT_GUI_FONT), FALSE);
            DestroyWindow(control);
        }
    };
    WarmUp(cycle);
    WarmUp(staticControlsAlone);

    // Taken after both warm-ups, so that slots claimed once and kept do not count as leaks.
    const std::vector<UINT_PTR> slots = NextFreeSlots();
    const ptrdiff_t growth = HeapGrowth(cycle);
    // Fifty rounds of bare static controls set the allowance for fifty rounds of the whole cycle.
    CHECK(growth <= HeapGrowth(staticControlsAlone));
    CHECK(NextFreeSlots() == slots);
}
