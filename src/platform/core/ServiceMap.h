#pragma once
// The services of one engine, one of each type, in the order they were made. The
// engine's own thread adds, finds and removes them; the worker threads it started
// may look them up too (FindShared), and what they hold stays alive until they let
// go, even when the engine goes meanwhile. Then they find nothing more.
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tc {

namespace detail {
// A small number per service type, the same in every engine: its place in each
// engine's flat table. Numbers are handed out on first use and never reused.
size_t NextServiceSlot();
template <class S>
size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
}
}  // namespace detail

class ServiceMap {
public:
    // The engine's thread only: it is the one writer, so its reads need no lock. Every
    // frame looks services up many times: one index, no search.
    template <class S>
    S* Find() const {
        const size_t slot = detail::ServiceSlot<S>();
        return slot < bySlot_.size() ? static_cast<S*>(bySlot_[slot].get()) : nullptr;
    }
    // The engine's thread: as FindShared, without the lock.
    template <class S>
    std::shared_ptr<S> FindOwnShared() const {
        const size_t slot = detail::ServiceSlot<S>();
        return slot < bySlot_.size() ? std::static_pointer_cast<S>(bySlot_[slot]) : nullptr;
    }
    // Any thread.
    template <class S>
    std::shared_ptr<S> FindShared() const {
        std::lock_guard lock(mu_);
        return FindOwnShared<S>();
    }
    // The engine's thread.
    template <class S>
    void Add(std::shared_ptr<S> s) {
        const size_t slot = detail::ServiceSlot<S>();
        std::lock_guard lock(mu_);
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
        bySlot_[slot] = std::move(s);
        order_.push_back(slot);
    }
    // The newest one, taken out; the caller lets it die outside the lock, since its
    // destructor may use older services. Null when none is left.
    std::shared_ptr<void> TakeNewest() {
        std::lock_guard lock(mu_);
        if (order_.empty()) return nullptr;
        const size_t slot = order_.back();
        order_.pop_back();
        return std::move(bySlot_[slot]);
    }

private:
    // Written under the lock by the engine's thread, which alone reads without it.
    mutable std::mutex mu_;
    std::vector<std::shared_ptr<void>> bySlot_;  // null where none
    std::vector<size_t> order_;                  // slots in the order made
};

}  // namespace tc
