#include "preview/picture.h"

#include "platform/result.h"
#include "platform/scoped.h"

#include <gdiplus.h>

namespace {

constexpr CLSID pngEncoder{
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

UniqueBitmap Capture(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    const HDC source = GetWindowDC(window);
    const ScopeExit releaseSource([&] { ReleaseDC(window, source); });
    SetLayout(source, 0); // or a right-to-left window would be copied as its mirror image
    UniqueBitmap bitmap(CreateCompatibleBitmap(source, width, height));
    const HDC target = CreateCompatibleDC(source);
    const ScopeExit deleteTarget([&] { DeleteDC(target); });

    if (!SelectObject(target, bitmap.get()) ||
        !BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
        throw CAtlException(ResultFromLastError());
    }
    return bitmap;
}

void Check(Gdiplus::Status status) {
    ThrowIfFailed(status == Gdiplus::Ok ? S_OK : E_FAIL);
}

} // namespace

void SavePicture(HWND window, LPCWSTR path) {
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput defaults;
    Check(Gdiplus::GdiplusStartup(&token, &defaults, nullptr));
    const ScopeExit shutDown([&] { Gdiplus::GdiplusShutdown(token); });

    const UniqueBitmap bitmap = Capture(window);
    Check(Gdiplus::Bitmap(bitmap.get(), nullptr).Save(path, &pngEncoder, nullptr));
}
