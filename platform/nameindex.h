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

// The index holds views of the names, not copies: each name must stay where it is for as long
// as the index holds it.
class NameIndex {
public:
    std::optional<std::size_t> find(std::string_view name) const;
    // Of names that appear twice the first position counts.
    void add(std::string_view name, std::size_t position);
    void clear();
    // Room for this many names in all, so that a long list is indexed without growing.
    void reserve(std::size_t count);

    // Indexes a whole list again, after elements were removed from it.
    template <typename List, typename Projection>
    void rebuild(const List& list, Projection projection) {
        clear();
        for (std::size_t position = 0; position < list.size(); ++position)
            add(std::invoke(projection, list[position]), position);
    }

private:
    // Open addressing: the names in one array, a table of their numbers in another, so that no
    // name costs an allocation of its own (a long activity list has 300,000 keys). The hash folds
    // as it goes, so no folded copy of a name is made.
    struct Named {
        std::string_view name;
        std::uint32_t position;
        std::uint32_t hash;
    };

    // The table slot of the name with this hash: where it is, or the empty one where it belongs.
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
    void grow();
    void rehash(std::size_t tableSize);

    std::vector<Named> named_;
    std::vector<std::uint32_t> slots_; // 1 + index into named_, 0 when empty; at most 3/4 full
};

} // namespace platform
