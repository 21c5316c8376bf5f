#pragma once
// The JSON value of templates, saves, settings and the trace (nlohmann::json).
// Include this header, not the library's: its members are compiled once, in
// Json.cpp, instead of again in every file that uses them (most of the engine and
// the game do, through the type registry).
#include <nlohmann/json.hpp>

extern template class nlohmann::basic_json<>;
