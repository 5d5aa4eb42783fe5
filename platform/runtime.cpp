// The C++ runtime is linked into the DLL, and was written for programs that own their process.
// This file makes it a good guest.

#include "platform/load_order.h"

#include <windows.h>

#include <cxxabi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

// NOLINTBEGIN(bugprone-reserved-identifier): these names are the runtime's and the linker's

namespace __gnu_cxx {
void __freeres() noexcept;
} // namespace __gnu_cxx

extern "C" ULONG _tls_index;
extern "C" char _tls_start;

// The exceptions that one thread is handling, as the Itanium C++ ABI lays them out.
struct __cxxabiv1::__cxa_eh_globals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

namespace {

// The runtime sets 73 KiB aside to throw from when the heap is full, and never frees them.
struct EmergencyPoolOwner {
    ~EmergencyPoolOwner() { __gnu_cxx::__freeres(); }
};

[[gnu::init_priority(runtimeLoadOrder)]] const EmergencyPoolOwner g_emergencyPoolOwner;

// The loader gives each thread its own copy of whatever lies in the .tls sections.
[[gnu::section(".tls$B")]] abi::__cxa_eh_globals g_exceptionStateTemplate{};

} // namespace

// The runtime's own version keeps this state in GCC's emulated thread storage. That allocates on a
// thread's first throw and calls abort() if it cannot, so reporting a full heap would end the
// host. It also takes a TLS index at each load and never returns it. Windows' own static thread
// storage has neither fault, but GCC cannot address it, so we do what the PE format prescribes.
extern "C" abi::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals() noexcept {
    std::byte* const* blocks = nullptr;
    asm volatile("movq %%gs:0x58, %0" : "=r"(blocks)); // ThreadLocalStoragePointer in the TEB
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(&g_exceptionStateTemplate) -
                                  reinterpret_cast<std::uintptr_t>(&_tls_start);
    return reinterpret_cast<abi::__cxa_eh_globals*>(blocks[_tls_index] + offset);
}

extern "C" abi::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals_fast() noexcept {
    return __cxa_get_globals();
}

// The runtime's own version prints to a console that the host does not have, and brings a
// demangler and a printf along to do it: a quarter of the DLL.
void __gnu_cxx::__verbose_terminate_handler() {
    std::abort();
}

// NOLINTEND(bugprone-reserved-identifier)
