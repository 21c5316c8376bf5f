#pragma once
// JSON arrays for the record serializer, which only reads and writes objects: the
// array travels as the one member "Items" of a wrapper object.
//
//   std::string text = tc::JsonHelper::ToJson(std::vector<int>{1, 2});   // {"Items":[1,2]}
//   std::vector<int> back = tc::JsonHelper::FromJson<int>(text);
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonUtility.h"
#include "platform/core/Reflection.h"

namespace tc {

struct JsonHelper {
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        static void Reflect(TypeBuilder<Wrapper>& t) { t.field("Items", &Wrapper::Items); }
    };

    // Throws EngineError for text that is not a JSON object.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        JsonUtility::FromJsonOverwrite(json, wrapper);
        return wrapper.Items;
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        Wrapper<T> wrapper{array};
        return JsonUtility::ToJson(wrapper, false);
    }
};

}  // namespace tc
