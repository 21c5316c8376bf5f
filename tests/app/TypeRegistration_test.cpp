// Finding components by type trusts the bases each type declares in its Reflect: a
// type that forgets `base<B>()` would silently drop out of searches for B.
#include <gtest/gtest.h>

#include "app/TypeRegistration.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

TEST(TypeRegistration, DeclaredBasesAreTheClassBases) {
    app::RegisterAllTypes();
    auto all = Registry::All();
    int checked = 0;
    for (const TypeInfo* made : all) {
        if (!made->isComponent || !made->create) continue;
        std::shared_ptr<Reflected> instance = made->create();
        for (const TypeInfo* other : all) {
            if (!other->isComponent || !other->isInstance) continue;
            EXPECT_EQ(made->IsA(*other), other->isInstance(*instance))
                << made->name << (other->isInstance(*instance) ? " derives from " : " does not derive from ") << other->name
                << " but the registry says otherwise";
        }
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace tc
