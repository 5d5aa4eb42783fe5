#pragma once

#include <windows.h>

// Saves a window as the screen shows it, as a PNG file. Throws CAtlException on failure.
void SavePicture(HWND window, LPCWSTR path);
