#include "platform/reflect/LoadContext.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"

namespace tc {

std::string LoadContext::PathString() const {
    std::string s = "$";
    for (auto& p : path) s += p;
    return s;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(file, PathString(), what); }

void LoadContext::Warn(const std::string& what) const { Log::Warning(file + ": " + PathString() + ": " + what); }

void LoadContext::DeferReference(const nlohmann::json& ref, bool, std::type_index, TryAssign) {
    if (ref.is_null()) return;  // an empty reference needs no resolver
    Fail("references are not allowed here");
}

std::shared_ptr<Asset> LoadContext::LoadAsset(std::type_index type, const std::string& assetPath) {
    try {
        return Assets::LoadAs(type, assetPath);
    } catch (const EngineError& e) {
        if (strict) Fail(e.what());
        Warn(std::string(e.what()) + "; left empty");
        return nullptr;
    }
}

}  // namespace tc
