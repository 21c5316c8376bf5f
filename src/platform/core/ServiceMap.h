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
        const size_t slot = detail::ServiceSlot<S>();
        std::lock_guard lock(mu_);
        for (auto& item : items_)
            if (item.slot == slot) return std::static_pointer_cast<S>(item.service);
        return nullptr;
    }
    // The engine's thread.
    template <class S>
    void Add(std::shared_ptr<S> s) {
        const size_t slot = detail::ServiceSlot<S>();
        std::lock_guard lock(mu_);
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
        bySlot_[slot] = s;
        items_.push_back({slot, std::move(s)});
    }
    // The newest one, taken out; the caller lets it die outside the lock, since its
    // destructor may use older services. Null when none is left.
    std::shared_ptr<void> TakeNewest() {
        std::lock_guard lock(mu_);
        if (items_.empty()) return nullptr;
        Item item = std::move(items_.back());
        items_.pop_back();
        bySlot_[item.slot].reset();
        return std::move(item.service);
    }

private:
    struct Item {
        size_t slot;
        std::shared_ptr<void> service;
    };
    mutable std::mutex mu_;
    std::vector<Item> items_;
    // items_ by slot, null where none: read by the engine's thread alone, so without a lock.
    std::vector<std::shared_ptr<void>> bySlot_;
};

}  // namespace tc
