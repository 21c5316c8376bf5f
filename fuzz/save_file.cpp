// The save file as General_Manager reads it: the record serializer's overlay.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Quiet.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/JsonUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tc::fuzz::Quiet(), true);
    (void)quiet;
    tc::SaveData record;
    try {
        tc::JsonUtility::FromJsonOverwrite(std::string_view(reinterpret_cast<const char*>(data), size), record);
        (void)tc::JsonUtility::ToJson(record, true);  // what the next save point writes
    } catch (const std::exception&) {
    }
    return 0;
}
