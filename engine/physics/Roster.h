#pragma once

// Private to engine/physics.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine::detail {

/// Physics components in the order they joined, kept sorted by a number each one holds, so that
/// removal is a binary search rather than a scan: a removed entry leaves a hole, which loops skip
/// and Compact closes once holes make up half the list. Entries may be removed, and appended, while a
/// loop walks the list by index; Compact runs only where none does.
template <class T>
class Roster {
public:
    void Add(uint64_t order, T* item) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                                   [](uint64_t o, const Entry& e) { return o < e.order; });
        if (at != entries_.begin() && std::prev(at)->order == order && std::prev(at)->item == nullptr) {
            std::prev(at)->item = item;
            --holes_;
            return;
        }
        entries_.insert(at, Entry{order, item});
    }
    void Remove(uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        if (at != entries_.end() && at->order == order && at->item != nullptr) {
            at->item = nullptr;
            ++holes_;
        }
    }
    void Compact() {
        if (holes_ * 2 > entries_.size()) {
            std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
            holes_ = 0;
        }
    }
    void Clear() {
        entries_.clear();
        holes_ = 0;
    }
    bool Empty() const { return entries_.size() == holes_; }
    /// Null when nothing of that number is listed.
    T* Find(uint64_t order) const {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        return at != entries_.end() && at->order == order ? at->item : nullptr;
    }
    /// Slots, holes included: a loop by index reads each with At and skips nulls.
    size_t Slots() const { return entries_.size(); }
    T* At(size_t slot) const { return entries_[slot].item; }

    class Iterator {
    public:
        Iterator(const Roster& roster, size_t slot) : roster_(&roster), slot_(slot) { Skip(); }
        T* operator*() const { return roster_->entries_[slot_].item; }
        Iterator& operator++() {
            ++slot_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return slot_ != other.slot_; }

    private:
        void Skip() {
            while (slot_ < roster_->entries_.size() && roster_->entries_[slot_].item == nullptr) {
                ++slot_;
            }
        }
        const Roster* roster_;
        size_t slot_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, entries_.size()); }

private:
    struct Entry {
        uint64_t order;
        T* item;
    };
    std::vector<Entry> entries_;
    size_t holes_ = 0;
};

}  // namespace engine::detail
