// Collections that own their items: the classic TCollection with FirstThat,
// TSortedCollection with a key order and an optional ban on duplicates, and
// TStringCollection of byte strings in unsigned byte order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class TCollection {
public:
    // limit: the initial capacity; delta: the least it grows by when full.
    // It grows by its own size when that is more, so that a file's many
    // lines go in in linear time.
    explicit TCollection(std::size_t limit = 10, std::size_t delta = 10)
        : delta_(delta ? delta : 1) {
        items_.reserve(limit);
    }
    virtual ~TCollection() = default;
    TCollection(TCollection&&) noexcept = default;
    TCollection& operator=(TCollection&&) noexcept = default;

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T& At(std::size_t i) { return *items_.at(i); }
    const T& At(std::size_t i) const { return *items_.at(i); }
    std::size_t Limit() const { return items_.capacity(); }

    // Appends at the end (TSortedCollection inserts in order instead).
    virtual void Insert(std::unique_ptr<T> item) { AtInsert(items_.size(), std::move(item)); }
    void AtInsert(std::size_t index, std::unique_ptr<T> item) {
        Grow();
        items_.insert(items_.begin() + std::ptrdiff_t(index), std::move(item));
    }
    void AtFree(std::size_t index) { items_.erase(items_.begin() + std::ptrdiff_t(index)); }
    void FreeAll() { items_.clear(); }

    // The first item for which pred holds, or nullptr.
    template <class Pred>
    T* FirstThat(Pred pred) {
        for (auto& p : items_)
            if (pred(*p)) return p.get();
        return nullptr;
    }
    template <class Pred>
    const T* FirstThat(Pred pred) const {
        for (const auto& p : items_)
            if (pred(*p)) return p.get();
        return nullptr;
    }
    template <class Fn>
    void ForEach(Fn fn) {
        for (auto& p : items_) fn(*p);
    }

protected:
    void Grow() {
        if (items_.size() == items_.capacity())
            items_.reserve(items_.capacity() + std::max(delta_, items_.capacity()));
    }
    std::vector<std::unique_ptr<T>> items_;
    std::size_t delta_;
};

// Keeps its items ordered by Compare (negative, zero, positive). With
// Duplicates false an item equal to one already held is not inserted.
template <class T>
class TSortedCollection : public TCollection<T> {
public:
    using TCollection<T>::TCollection;

    bool Duplicates = false;

    virtual int Compare(const T& a, const T& b) const = 0;

    // Binary search: true when an equal item is held; index is where it is
    // or where it would go (after equal items when duplicates are allowed).
    bool Search(const T& key, std::size_t& index) const {
        std::size_t lo = 0, hi = this->items_.size();
        bool found = false;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const int c = Compare(*this->items_[mid], key);
            if (c < 0) {
                lo = mid + 1;
            } else {
                if (c == 0) {
                    found = true;
                    if (Duplicates) {
                        lo = mid + 1;
                        continue;
                    }
                }
                hi = mid;
            }
        }
        index = lo;
        return found;
    }

    void Insert(std::unique_ptr<T> item) override {
        std::size_t index = 0;
        if (Search(*item, index) && !Duplicates) return;  // dropped: an equal item is held
        this->AtInsert(index, std::move(item));
    }

    // Takes many items at once: one sort instead of one ordered insert each,
    // with the same outcome as inserting them one by one (stable among equal
    // items; without duplicates the first of equal items is kept).
    void InsertMany(std::vector<std::unique_ptr<T>> batch) {
        for (auto& p : this->items_) batch.push_back(std::move(p));
        // Items already held come after the new ones in `batch`, but must win
        // over equal new ones: sort held-first by moving them to the front.
        std::rotate(batch.begin(), batch.end() - std::ptrdiff_t(this->items_.size()), batch.end());
        std::stable_sort(batch.begin(), batch.end(),
                         [this](const auto& a, const auto& b) { return Compare(*a, *b) < 0; });
        if (!Duplicates) {
            auto last =
                std::unique(batch.begin(), batch.end(),
                            [this](const auto& a, const auto& b) { return Compare(*a, *b) == 0; });
            batch.erase(last, batch.end());
        }
        this->items_ = std::move(batch);
    }
};

// Byte strings ordered byte by byte on unsigned values; a prefix comes first.
class TStringCollection : public TSortedCollection<std::string> {
public:
    using TSortedCollection<std::string>::TSortedCollection;

    int Compare(const std::string& a, const std::string& b) const override {
        const int c = std::string_view(a).compare(std::string_view(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
};
