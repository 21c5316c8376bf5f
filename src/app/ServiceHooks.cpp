#include "app/ServiceHooks.h"

namespace tc::app {

void InstallServiceHooks(ScriptHooks& hooks, Engine& engine, const Options& o) {
    (void)hooks;
    (void)engine;
    (void)o;
}

}  // namespace tc::app
