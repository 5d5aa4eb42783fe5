// The DLL as a loaded file.
#pragma once

#include <windows.h>

#include <string>

// The handle that DllMain was last given.
extern HINSTANCE g_hInstance;

// The same handle, taken from the linker, so it is right even before DllMain has run.
[[nodiscard]] HINSTANCE GetModuleInstance() noexcept;

// The DLL's full path. Throws if it does not fit MAX_PATH.
[[nodiscard]] std::wstring GetModulePath();
