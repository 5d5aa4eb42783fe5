#pragma once

#include "platform/device_topology.h"

// Answers one question about a list of parts. Not a COM interface: the creator owns an examiner,
// and deletes it through its own class.
class IExaminer {
public:
    virtual HRESULT Examine(IPartsList* list) = 0;
    virtual BOOL GetResult() = 0;

protected:
    ~IExaminer() = default;
};
