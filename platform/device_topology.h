// Include this in place of <devicetopology.h>. MinGW's header gets three interfaces wrong, in ways
// that only a real device would notice, so they are switched off there and declared here.
#pragma once

// NOLINTBEGIN(bugprone-reserved-identifier): the header's own guards
#define __IAudioLoudness_INTERFACE_DEFINED__
#define __IAudioAutoGainControl_INTERFACE_DEFINED__
#define __IDeviceSpecificProperty_INTERFACE_DEFINED__
// NOLINTEND(bugprone-reserved-identifier)

#include <windows.h>

#include <devicetopology.h>

// MinGW has the wrong id.
struct IAudioLoudness : IUnknown {
    STDMETHOD(GetEnabled)(BOOL* enabled) = 0;
    STDMETHOD(SetEnabled)(BOOL enable, LPCGUID eventContext) = 0;
};
__CRT_UUID_DECL(IAudioLoudness, 0x7D8B1437, 0xDD53, 0x4350, 0x9C, 0x1B, 0x1E, 0xE2, 0x89, 0x0B,
                0xD9, 0x38)

// MinGW has the two methods swapped and misnamed.
struct IAudioAutoGainControl : IUnknown {
    STDMETHOD(GetEnabled)(BOOL* enabled) = 0;
    STDMETHOD(SetEnabled)(BOOL enable, LPCGUID eventContext) = 0;
};
__CRT_UUID_DECL(IAudioAutoGainControl, 0x85401FD4, 0x6DE4, 0x4B9D, 0x98, 0x69, 0x2D, 0x67, 0x53,
                0xA8, 0x2F, 0x3C)

// MinGW has GetValue take a VARTYPE* in place of the buffer.
struct IDeviceSpecificProperty : IUnknown {
    STDMETHOD(GetType)(VARTYPE* type) = 0;
    STDMETHOD(GetValue)(void* value, DWORD* size) = 0;
    STDMETHOD(SetValue)(void* value, DWORD size, LPCGUID eventContext) = 0;
    STDMETHOD(Get4BRange)(LONG* minimum, LONG* maximum, LONG* stepping) = 0;
};
__CRT_UUID_DECL(IDeviceSpecificProperty, 0x3B22BCBF, 0x2586, 0x4AF0, 0x85, 0x83, 0x20, 0x5D, 0x39,
                0x1B, 0x80, 0x7C)

inline constexpr IID IID_IAudioLoudness = __uuidof(IAudioLoudness);
inline constexpr IID IID_IAudioAutoGainControl = __uuidof(IAudioAutoGainControl);
inline constexpr IID IID_IDeviceSpecificProperty = __uuidof(IDeviceSpecificProperty);
