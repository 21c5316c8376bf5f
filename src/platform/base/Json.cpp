/*
 * Compiles the basic_json members that Json.h declares extern.
 */
#include "platform/base/Json.h"

template class nlohmann::basic_json<>;
