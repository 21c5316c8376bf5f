#pragma once
// The services of one engine, one of each type, in the order they were made. The
// engine's own thread adds, finds and removes them; the worker threads it started
// may look them up too (FindShared), and what they hold stays alive until they let
// go, even when the engine goes meanwhile. Then they find nothing more.
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace tc {

class ServiceMap {
public:
    // The engine's thread only: it is the one writer, so its reads need no lock.
    template <class S>
    S* Find() const {
        for (auto& [type, s] : items_)
            if (type == typeid(S)) return static_cast<S*>(s.get());
        return nullptr;
    }
    // Any thread.
    template <class S>
    std::shared_ptr<S> FindShared() const {
        std::lock_guard lock(mu_);
        for (auto& [type, s] : items_)
            if (type == typeid(S)) return std::static_pointer_cast<S>(s);
        return nullptr;
    }
    // The engine's thread.
    void Add(std::type_index type, std::shared_ptr<void> s) {
        std::lock_guard lock(mu_);
        items_.emplace_back(type, std::move(s));
    }
    // The newest one, taken out; the caller lets it die outside the lock, since its
    // destructor may use older services. Null when none is left.
    std::shared_ptr<void> TakeNewest() {
        std::lock_guard lock(mu_);
        if (items_.empty()) return nullptr;
        std::shared_ptr<void> s = std::move(items_.back().second);
        items_.pop_back();
        return s;
    }

private:
    mutable std::mutex mu_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> items_;
};

}  // namespace tc
