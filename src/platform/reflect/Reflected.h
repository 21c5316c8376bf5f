#pragma once
// The base the registry works over: what it makes (TypeInfo::create), recognises
// (isInstance) and calls (methods) is a Reflected. The engine's objects derive from
// it once, so every one of them is a Reflected; plain records are not and are
// reached by their own address.
#include <type_traits>

namespace tc {

class Reflected {
public:
    virtual ~Reflected() = default;
};

// What a field address is taken from: a reflected object through its Reflected
// base, a record by its own address. It is made from the object or record itself,
// never from a pointer, so the base a field is read back through is always the one
// it was handed in as (a void* of another base would read the wrong bytes).
class FieldHost {
public:
    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, FieldHost> &&
                 (std::is_base_of_v<Reflected, std::remove_const_t<T>> || requires { &T::Reflect; }))
    FieldHost(T& v) : p_(Of(const_cast<std::remove_const_t<T>*>(&v))) {}  // savers only read through a const one

    void* get() const { return p_; }

private:
    template <class T>
    static void* Of(T* v) {
        if constexpr (std::is_base_of_v<Reflected, T>)
            return static_cast<Reflected*>(v);
        else
            return v;
    }
    void* p_;
};

}  // namespace tc
