#pragma once

#include "platform/device_topology.h"
#include "platform/scoped.h"

struct CLink {
    CLink* m_pNext = nullptr;
    CLink* m_pPrev = nullptr;
    IPart* m_pItem = nullptr;
};

// A doubly linked list of parts. It owns its links but never touches a part's reference count, so
// its owner empties it before destroying it. A position is a link; NULL is past the end.
class CLinkedList : NonCopyable {
public:
    // Throws std::bad_alloc, and then leaves the list as it was.
    CLink* AddTail(IPart* item);

    // False, with nothing removed, if the list is empty or `item` is NULL.
    bool RemoveHead(IPart** item) noexcept;

    [[nodiscard]] int GetCount() const noexcept { return m_nCount; }
    [[nodiscard]] CLink* GetHead() const noexcept { return m_pHead; }

    // Hands out the item at `position`, if `item` is given, and moves on. False past the end.
    static bool GetNext(CLink*& position, IPart** item) noexcept;

    // Walks from the head every time. False, with a NULL item, if there is no such index.
    bool GetAt(int index, IPart** item) const noexcept;

private:
    CLink* m_pHead = nullptr;
    CLink* m_pTail = nullptr;
    int m_nCount = 0;
};
