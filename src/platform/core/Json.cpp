/*
 * Explicitly instantiates nlohmann's default JSON class, so its members are compiled here.
 */
#include "platform/core/Json.h"

template class nlohmann::basic_json<>;
