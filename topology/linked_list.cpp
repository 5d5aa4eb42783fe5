/*
 * Keeps parts in the order they were added, appending at the tail and removing at the head. Both
 * operations keep the head, tail, count and neighbour links in agreement.
 */
#include "topology/linked_list.h"

#include <memory>

CLink* CLinkedList::AddTail(IPart* item) {
    auto* link = new CLink{.m_pPrev = m_pTail, .m_pItem = item};
    if (m_pTail) {
        m_pTail->m_pNext = link;
    } else {
        m_pHead = link;
    }
    m_pTail = link;
    ++m_nCount;
    return link;
}

bool CLinkedList::RemoveHead(IPart** item) noexcept {
    if (!item || !m_pHead) {
        return false;
    }
    // Takes over the link, which is deleted on return, after its item and successor have been
    // read.
    const std::unique_ptr<CLink> removed(m_pHead);
    *item = removed->m_pItem;
    m_pHead = removed->m_pNext;
    if (m_pHead) {
        m_pHead->m_pPrev = nullptr;
    } else {
        // Otherwise the next AddTail would write through a deleted link.
        m_pTail = nullptr;
    }
    --m_nCount;
    return true;
}

bool CLinkedList::GetNext(CLink*& position, IPart** item) noexcept {
    if (!position) {
        return false;
    }
    if (item) {
        *item = position->m_pItem;
    }
    position = position->m_pNext;
    return true;
}

bool CLinkedList::GetAt(int index, IPart** item) const noexcept {
    if (!item) {
        return false;
    }
    *item = nullptr;
    if (index < 0 || index >= m_nCount) {
        return false;
    }
    CLink* position = GetHead();
    // Index 2 skips two links and hands out the third; the range check keeps the position from
    // running out.
    for (int skipped = 0; skipped < index; ++skipped) {
        GetNext(position, nullptr);
    }
    return GetNext(position, item);
}
