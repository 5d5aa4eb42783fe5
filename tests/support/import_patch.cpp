/*
 * Finds the import table entry through which a loaded module calls a named function, and swaps the
 * pointer in it. ImportSlot keeps the old pointer, both for hooks that want to call on and for
 * putting it back at the end.
 */
#include "tests/support/import_patch.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Walks two parallel tables of each imported library: names at OriginalFirstThunk, bound addresses
// at FirstThunk. A name found at index 3 therefore has its slot at FirstThunk + 3. Imports by
// ordinal carry no name and are passed over.
void** FindSlot(HMODULE module, std::string_view function) {
    const auto* library =
        DirectoryOf<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (; library->Name != 0; ++library) {
        const auto* names = AtAddress<ULONGLONG>(module, library->OriginalFirstThunk);
        for (int i = 0; names[i] != 0; ++i) {
            if (!IMAGE_SNAP_BY_ORDINAL64(names[i]) &&
                function ==
                    AtAddress<char>(module, names[i] + offsetof(IMAGE_IMPORT_BY_NAME, Name))) {
                return const_cast<void**>(AtAddress<void*>(module, library->FirstThunk) + i);
            }
        }
    }
    throw std::logic_error("not imported: " + std::string(function));
}

void* Exchange(void** slot, void* value) noexcept {
    DWORD protection = 0;
    // The table may lie in read-only pages. The slot is unchanged if they cannot be made writable.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        return nullptr;
    }
    void* previous = std::exchange(*slot, value);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}

} // namespace

const IMAGE_NT_HEADERS64& HeadersOf(HMODULE module) {
    return *AtAddress<IMAGE_NT_HEADERS64>(module, AtAddress<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
}

ImportSlot::ImportSlot(HMODULE module, const char* function, void* replacement)
    : m_slot(FindSlot(module, function)) {
    m_previous = Exchange(m_slot, replacement);
}

ImportSlot::~ImportSlot() {
    MEMORY_BASIC_INFORMATION region{};
    // After an unload the slot's memory may be gone, and touching it would crash. VirtualQuery can
    // tell without reading it.
    if (VirtualQuery(m_slot, &region, sizeof region) && region.Type == MEM_IMAGE) {
        Exchange(m_slot, m_previous);
    }
}
