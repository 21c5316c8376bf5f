#pragma once
// Base of everything that lives in a scene (game objects and components), and the
// references to them. A reference never dangles: one to a destroyed object tests
// false; a Ref<T> does not keep memory alive, a Keep<T> does (static instances whose
// fields are written after their scene is gone).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/base/EngineError.h"
#include "platform/base/TypeName.h"
#include "platform/reflect/Reflected.h"

namespace tc {

// A Reflected first, so that the registry makes, recognises and calls every object.
class Object : public Reflected, public std::enable_shared_from_this<Object> {
public:
    ~Object() override = default;
    // True once destruction took effect (end of the frame of the request); such an
    // object tests false.
    bool destroyed() const { return destroyed_; }
    virtual std::string DescribeForLog() const = 0;

protected:
    friend class Engine;
    friend class GameObject;
    bool destroyed_ = false;
};

[[noreturn]] void ThrowNullReference(const char* typeName, bool wasDestroyed);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(std::shared_ptr<Object>(raw->shared_from_this()));
    }
    Ref(const std::shared_ptr<T>& s) : p_(s) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    // Alive: the memory exists and destruction was not requested.
    explicit operator bool() const {
        auto s = p_.lock();
        return s && !s->destroyed();
    }
    // Memory still exists (maybe destroyed): fields stay readable and writable.
    T* get() const { return p_.lock().get(); }
    T* operator->() const {
        T* r = get();
        if (!r) ThrowNullReference(typeid(T).name(), !p_.expired() || wasSet());
        return r;
    }
    T& operator*() const { return *operator->(); }
    std::shared_ptr<T> lock() const { return p_.lock(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    bool operator==(const Ref& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_) && get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
    }

private:
    bool wasSet() const { return p_.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(p_); }
    std::weak_ptr<T> p_;
};

template <class T>
class Keep {
public:
    Keep() = default;
    Keep(std::nullptr_t) {}
    Keep(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(std::shared_ptr<Object>(raw->shared_from_this()));
    }
    Keep(const Ref<T>& r) : p_(r.lock()) {}
    explicit operator bool() const { return p_ && !p_->destroyed(); }
    T* get() const { return p_.get(); }
    T* operator->() const {
        if (!p_) ThrowNullReference(typeid(T).name(), false);
        return p_.get();
    }
    T& operator*() const { return *operator->(); }
    operator Ref<T>() const { return Ref<T>(p_); }
    bool operator==(const T* o) const { return p_.get() == o; }
    void reset() { p_.reset(); }

private:
    std::shared_ptr<T> p_;
};

}  // namespace tc
