#pragma once

#include "platform/effects_page.h"

#include <utility>

// The page's own copy of the host's record, with a reference on the property store. The endpoint
// id stays the host's.
class CParameterBlock : public AudioFXExtensionParams {
public:
    explicit CParameterBlock(const AudioFXExtensionParams& record) noexcept
        : AudioFXExtensionParams(record) {
        if (pFxProperties) {
            pFxProperties->AddRef();
        }
    }

    CParameterBlock(CParameterBlock&& other) noexcept
        : AudioFXExtensionParams{other.AddPageParam, other.pwstrEndpointID,
                                 std::exchange(other.pFxProperties, nullptr)} {}

    ~CParameterBlock() {
        if (pFxProperties) {
            pFxProperties->Release();
        }
    }
};
