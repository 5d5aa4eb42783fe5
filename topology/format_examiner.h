#pragma once

#include "platform/device_topology.h"
#include "topology/examiner.h"

#include <cstddef>
#include <memory>

// Is the first part of a list a software I/O connector that supports a given data format?
class CFormatExaminer : public IExaminer {
public:
    // Copies `size` bytes, or throws std::bad_alloc. If they are too few for a KSDATAFORMAT it
    // reads none, and the examiner answers E_UNEXPECTED where it would have asked the device.
    CFormatExaminer(const void* format, ULONG size);

    // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for an empty list, or for a connector of another type.
    HRESULT Examine(IPartsList* list) override;

    // The device's last verdict, which an examination that fails before asking it leaves alone.
    BOOL GetResult() override { return m_bSupported; }

    virtual ~CFormatExaminer() = default;

private:
    HRESULT ExaminePart(IPart* part);
    [[nodiscard]] KSDATAFORMAT* Format() const noexcept;

    std::unique_ptr<std::byte[]> m_pFormat;
    BOOL m_bSupported = FALSE;
};
