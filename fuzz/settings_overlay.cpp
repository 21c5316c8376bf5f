// A settings.json in the data directory, laid over the shipped one key by key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Quiet.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"
#include "platform/services/Settings.h"

namespace {
std::filesystem::path Dir() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tc-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        static tc::Engine engine;  // the settings and the data directory are an engine's
        tc::fuzz::Quiet();
        tc::AppData::SetDir(Dir());
        tc::Assets::SetRoot(Dir());  // no shipped file: only the overlay is read
        return true;
    }();
    (void)ready;
    tc::File::WriteAllText(Dir() / "settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    tc::Settings::Reload();
    (void)tc::Settings::GetString("promotionServer");
    (void)tc::Settings::GetNumber("adLoadSeconds", 1);
    (void)tc::Settings::GetInt("promotionMaxPictures", 1);
    (void)tc::Settings::GetBool("adFill", true);
    (void)tc::Settings::Get("relatedGames").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
