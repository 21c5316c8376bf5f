// The promotion server's answer as UTM_Class reads it, then logged as the handler
// logs it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "platform/core/Log.h"
#include "platform/core/JsonUtility.h"
#include "platform/core/Reflection.h"
#include "promotion/UTM_Data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The answer's records; the module's components are not needed to read it.
    static const bool ready = (tc::fuzz::Quiet(),
                               tc::Registry::AddRecord<tc::UTM::Variables>("Variables"), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tc::UTM::UTM_Obj_Class answer;
    try {
        tc::Log::Info("UTM Log: API Response : \n" + text);
        tc::JsonUtility::FromJsonOverwrite(text, answer);
        for (auto& item : answer.UTM_Data) tc::Log::Info(item.title + " " + item.file + " " + item.link);
    } catch (const std::exception&) {
    }
    return 0;
}
