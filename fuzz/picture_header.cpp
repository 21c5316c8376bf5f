// A downloaded picture's header, probed before anything is decoded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)tc::ImageHeader::Probe(std::span<const uint8_t>(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
