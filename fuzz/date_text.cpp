// A date as the save file holds it ("o" format), parsed and written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tc::DateTime d;
    if (!tc::DateTime::TryParse(std::string_view(reinterpret_cast<const char*>(data), size), d)) return 0;
    try {
        (void)tc::DateTime::Parse(d.ToString("o"));
    } catch (const std::exception&) {
    }
    return 0;
}
