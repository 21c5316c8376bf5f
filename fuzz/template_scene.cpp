// A template or scene file: parsed, checked and built detached, as the loader and
// the validator do (every registered type).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Quiet.h"
#include "app/TypeRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (tc::fuzz::Quiet(), tc::app::RegisterAllTypes(), true);
    (void)ready;
    tc::Engine engine;
    try {
        const nlohmann::json j = tc::SceneLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        if (j.is_object() && j.contains("roots"))
            (void)tc::SceneLoader::BuildScene(j, "fuzz.json");
        else
            (void)tc::Template::FromJson(j, "fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
