#include "platform/instance.h"
#include "platform/result.h"
#include "tests/support/fake_topology.h"
#include "tests/support/import_patch.h"
#include "tests/support/test.h"
#include "tests/support/threads.h"
#include "topology/format_examiner.h"
#include "topology/linked_list.h"
#include "topology/parts_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Parts = std::vector<IPart*>;

struct List {
    ~List() { CHECK(list->Release() == 0); }

    [[nodiscard]] Parts Content() const {
        UINT count = 0;
        REQUIRE(list->GetCount(&count) == S_OK);
        Parts parts;
        for (UINT index = 0; index < count; ++index) {
            ComPtr<IPart> part;
            REQUIRE(list->GetPart(index, &part) == S_OK);
            parts.push_back(part.Get());
        }
        return parts;
    }

    FakePart a;
    FakePart b;
    CPartsList* list = new CPartsList;
};

class FakeFormatSupport : public Fake<IKsFormatSupport> {
public:
    STDMETHODIMP IsFormatSupported(PKSDATAFORMAT format, DWORD size, BOOL* supported) override {
        CHECK(format->FormatSize == size);
        asked.assign(reinterpret_cast<BYTE*>(format), reinterpret_cast<BYTE*>(format) + size);
        *supported = verdict;
        return S_OK;
    }
    STDMETHODIMP GetDevicePreferredFormat(PKSDATAFORMAT*) override { return E_NOTIMPL; }

    BOOL verdict = TRUE;
    std::vector<BYTE> asked;
};

std::vector<BYTE> Format(size_t size, ULONG claimedSize) {
    std::vector<BYTE> format(size, 0xAB);
    std::memcpy(format.data(), &claimedSize, sizeof claimedSize);
    return format;
}

struct Device {
    FakeConnector connector;
    FakeFormatSupport support;
};

// A list that begins with a software I/O connector.
struct ConnectorList : Device, List {
    ConnectorList() {
        a.connector = &connector;
        a.control = &support;
        list->AddPart(&a);
        list->AddPart(&b);
    }
};

} // namespace

TEST_CASE_FIXTURE(
    List,
    "a list keeps its parts in order, with one reference for each place, and can copy itself") {
    CHECK(list->AddPart(&a) == S_OK);
    CHECK(list->AddPart(&b) == S_OK);
    CHECK(list->AddPart(&a) == S_OK);
    CHECK(list->AddParts(list) == S_OK);
    CHECK(Content() == Parts{&a, &b, &a, &a, &b, &a});
    CHECK(a.references == 4);
}

TEST_CASE_FIXTURE(List, "a list refuses bad arguments and foreign interfaces") {
    list->AddPart(&a);
    CHECK(list->AddPart(nullptr) == E_POINTER);
    CHECK(list->AddParts(nullptr) == E_POINTER);
    CHECK(list->GetCount(nullptr) == E_POINTER);
    CHECK(list->GetPart(0, nullptr) == E_POINTER);
    for (const UINT index : {1U, 0x80000000U, 0xFFFFFFFFU}) {
        auto* part = Garbage<IPart>();
        CHECK(list->GetPart(index, &part) == E_INVALIDARG);
        CHECK(part == nullptr);
    }

    ComPtr<IUnknown> face;
    CHECK(list->QueryInterface(IID_IUnknown, nullptr) == E_POINTER);
    CHECK(list->QueryInterface(__uuidof(IPart), &face) == E_NOINTERFACE);
    for (const IID& iid : {__uuidof(IUnknown), __uuidof(IPartsList)}) {
        CHECK(list->QueryInterface(iid, &face) == S_OK);
        CHECK(face.Get() == list);
    }
}

TEST_CASE(
    "copying stops at the source's first answer that is not S_OK, and keeps what came before") {
    FakePart part;
    const struct {
        HRESULT countResult;
        FakeList::Answer second;
        HRESULT result;
        size_t copied;
    } cases[] = {
        {S_OK, {S_OK, &part}, S_OK, 3},       {E_FAIL, {S_OK, &part}, E_FAIL, 0},
        {S_FALSE, {S_OK, &part}, S_FALSE, 0}, {S_OK, {E_ABORT, nullptr}, E_ABORT, 1},
        {S_OK, {S_FALSE, &part}, S_FALSE, 2}, {S_OK, {S_OK, nullptr}, E_POINTER, 1},
    };
    for (const auto& test : cases) {
        FakeList source(test.countResult, {{S_OK, &part}, test.second, {S_OK, &part}});
        const List target;
        CHECK(target.list->AddParts(&source) == test.result);
        CHECK(target.Content().size() == test.copied);
    }
}

TEST_CASE_FIXTURE(List, "an append that fails throws, keeps no reference, and frees the lock") {
    FakeList source(S_OK, {{S_OK, &b}});
    list->AddPart(&a);
    {
        const auto noLinks = PATCH_IMPORT(GetModuleInstance(), malloc, [](auto next, size_t size) {
            return size == sizeof(CLink) ? nullptr : next(size);
        });
        const HRESULT one = ResultOf([&] { return list->AddPart(&b); });
        const HRESULT many = ResultOf([&] { return list->AddParts(&source); });
        CHECK(one == E_OUTOFMEMORY);
        CHECK(many == E_OUTOFMEMORY);
    }
    CHECK(b.references == 0);
    Thread([&] { list->AddPart(&a); }).Block();
    CHECK(Content() == Parts{&a, &a});
}

TEST_CASE_FIXTURE(List, "a list can be filled from several threads") {
    constexpr int each = 20000;
    FakeList source(S_OK, {{S_OK, &b}});
    const auto fill = [&] {
        for (int i = 0; i < each; ++i) {
            list->AddPart(&a);
            list->AddParts(&source);
        }
    };
    { const Thread threads[] = {Thread(fill), Thread(fill), Thread(fill), Thread(fill)}; }
    UINT count = 0;
    list->GetCount(&count);
    CHECK(count == 8 * each);
}

TEST_CASE("a linked list stays sound when it is emptied and filled again") {
    FakePart a;
    FakePart b;
    CLinkedList list;
    IPart* item = nullptr;
    for (int round = 0; round < 2; ++round) {
        const CLink* first = list.AddTail(&a);
        CHECK(first->m_pPrev == nullptr);
        CHECK(list.AddTail(&b)->m_pPrev == first);
        CHECK_FALSE(list.RemoveHead(nullptr));
        CHECK_FALSE(list.GetAt(0, nullptr));

        CHECK((list.RemoveHead(&item) && item == &a));
        CHECK(list.GetHead()->m_pPrev == nullptr);
        CHECK((list.RemoveHead(&item) && item == &b));
        CHECK((!list.GetAt(0, &item) && item == nullptr));
        CHECK_FALSE(list.RemoveHead(&item));
    }
}

TEST_CASE_FIXTURE(
    ConnectorList,
    "the examiner asks about its own copy of the format, never claiming more than it has") {
    const struct {
        ULONG size;
        ULONG claimed;
        ULONG asked;
    } cases[] = {{64, 64, 64}, {64, 200, 64}, {100, 72, 72}, {64, 8, 8}};
    for (const auto& test : cases) {
        std::vector<BYTE> format = Format(test.size, test.claimed);
        CFormatExaminer examiner(format.data(), test.size);
        std::ranges::fill(format, 0);

        CHECK_FALSE(examiner.GetResult());
        support.verdict = test.size == 64;
        CHECK(examiner.Examine(list) == S_OK);
        CHECK(examiner.GetResult() == support.verdict);
        CHECK(support.asked == Format(test.asked, test.asked));
    }
    CHECK(GuidText(a.activated) == "{3CB4A69D-BB6F-4D2B-95B7-452D2C155DB5}");
    CHECK(CFormatExaminer(nullptr, 63).Examine(list) == E_UNEXPECTED);
}

TEST_CASE_FIXTURE(ConnectorList,
                  "an examination that fails says why, and leaves the last verdict") {
    CFormatExaminer examiner(Format(64, 64).data(), 64);
    REQUIRE(examiner.Examine(list) == S_OK);
    support.verdict = FALSE;

    const auto examine = [&](HRESULT countResult, std::vector<FakeList::Answer> answers) {
        FakeList other(countResult, std::move(answers));
        return examiner.Examine(&other);
    };
    CHECK(examiner.Examine(nullptr) == E_POINTER);
    CHECK(examine(E_ABORT, {}) == E_ABORT);
    CHECK(examine(S_OK, {}) == HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    CHECK(examine(S_OK, {{E_ABORT, nullptr}}) == E_ABORT);
    CHECK(examine(S_OK, {{S_OK, nullptr}}) == E_POINTER);
    CHECK(examine(S_OK, {{S_OK, &b}, {S_OK, &a}}) == E_NOINTERFACE);

    a.control = nullptr;
    CHECK(examiner.Examine(list) == E_NOINTERFACE);
    connector.type = Physical_External;
    CHECK(examiner.Examine(list) == HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    connector.typeResult = E_ABORT;
    CHECK(examiner.Examine(list) == E_ABORT);
    CHECK(examiner.GetResult());
}
