#pragma once

#include <windows.h>

#include <wrl/client.h>

// MinGW's ComPtr differs from Windows' own in two ways: Attach takes a reference instead of
// adopting one, and move assignment leaves its source filled. Lean on neither.
using Microsoft::WRL::ComPtr;
