// Positions of names in a list, found by the name without regard to case in constant time, so
// that reading a long INI file grows with its length only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Names match without regard to case for ASCII and for the Latin-1 capitals (À..Þ without ×, in
// UTF-8 C3 80..C3 9E), which covers the German umlauts.
bool sameName(std::string_view a, std::string_view b);

// The index holds the positions of names in a list, not the names: each lookup is given the
// list's names by position (nameAt), so the list must not change behind the index's back.
class NameIndex {
public:
    using NameAt = std::function<std::string_view(std::size_t position)>;

    std::optional<std::size_t> find(std::string_view name, const NameAt& nameAt) const;
    // Of names that appear twice the first position counts.
    void add(std::string_view name, std::size_t position, const NameAt& nameAt);
    void clear();
    // Room for this many names in all, so that a long list is indexed without growing.
    void reserve(std::size_t count);

    // Indexes a whole list again, after elements were removed from it.
    template <typename List, typename Projection>
    void rebuild(const List& list, Projection projection) {
        clear();
        const NameAt nameAt = [&](std::size_t position) {
            return std::string_view(std::invoke(projection, list[position]));
        };
        for (std::size_t position = 0; position < list.size(); ++position)
            add(nameAt(position), position, nameAt);
    }

private:
    // Open addressing: positions and hashes in one array, a table of their numbers in another,
    // so that no name costs an allocation of its own (a long activity list has 300,000 keys) and
    // the index keeps no copy of a name, folded or not.
    struct Named {
        std::uint32_t position;
        std::uint32_t hash;
    };

    // The table slot of the name with this hash: where it is, or the empty one where it belongs.
    std::size_t slotOf(std::string_view name, std::uint32_t hash, const NameAt& nameAt) const;
    void grow();
    void rehash(std::size_t tableSize);

    std::vector<Named> named_;
    std::vector<std::uint32_t> slots_; // 1 + index into named_, 0 when empty; at most 3/4 full
};

} // namespace platform
