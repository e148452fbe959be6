#include "nameindex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned char latin1Lead = 0xC3;

constexpr std::array<unsigned char, 256> asciiFolded = [] {
    std::array<unsigned char, 256> folded{};
    for (std::size_t byte = 0; byte < folded.size(); ++byte)
        folded[byte] =
            static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + 'a' - 'A' : byte);
    return folded;
}();

// Folding keeps the length, so names compare byte by byte; a byte folds by itself and the byte
// before it (the lead byte of a Latin-1 capital).
unsigned char foldedByte(unsigned char byte, unsigned char previous) {
    if (previous == latin1Lead && byte >= 0x80 && byte <= 0x9E && byte != 0x97)
        return static_cast<unsigned char>(byte + 0x20);
    return asciiFolded[byte];
}

// Folding only ever sets a byte's bit 0x20, so names that differ even with that bit set in every
// byte differ in any case: tested eight bytes at a time, this settles most names that differ.
bool differWithCaseBitsSet(std::string_view a, std::string_view b) {
    constexpr std::uint64_t caseBits = 0x2020202020202020u;
    std::size_t index = 0;
    for (; index + 8 <= a.size(); index += 8) {
        std::uint64_t eightA;
        std::uint64_t eightB;
        std::memcpy(&eightA, a.data() + index, sizeof eightA);
        std::memcpy(&eightB, b.data() + index, sizeof eightB);
        if ((eightA | caseBits) != (eightB | caseBits))
            return true;
    }
    for (; index < a.size(); ++index) {
        if ((a[index] | 0x20) != (b[index] | 0x20))
            return true;
    }
    return false;
}

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true; // the usual case: a name looked up as it is written
    if (differWithCaseBitsSet(a, b))
        return false;
    unsigned char previousA = 0;
    unsigned char previousB = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        const auto byteA = static_cast<unsigned char>(a[index]);
        const auto byteB = static_cast<unsigned char>(b[index]);
        if (foldedByte(byteA, previousA) != foldedByte(byteB, previousB))
            return false;
        previousA = byteA;
        previousB = byteB;
    }
    return true;
}

namespace {

// Eight bytes of the name at a time, each with its bit 0x20 cleared: a small letter hashes as its
// capital, and a Latin-1 capital's second byte in UTF-8 as its small letter's (coarser than
// sameName, which is all a hash needs). Each word is mixed in by a multiplication whose high bits
// are folded back, so that the low bits that pick a slot depend on every byte.
std::uint32_t foldedHash(std::string_view name) {
    constexpr std::uint64_t withoutCaseBits = ~0x2020202020202020u;
    constexpr std::uint64_t mixer = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = name.size();
    const auto mixIn = [&hash](std::uint64_t eight) {
        hash = (hash ^ (eight & withoutCaseBits)) * mixer;
        hash ^= hash >> 32;
    };
    for (; name.size() >= 8; name.remove_prefix(8)) {
        std::uint64_t eight;
        std::memcpy(&eight, name.data(), sizeof eight);
        mixIn(eight);
    }
    std::uint64_t rest = 0;
    for (std::size_t index = 0; index < name.size(); ++index)
        rest |= std::uint64_t{static_cast<unsigned char>(name[index])} << (8 * index);
    mixIn(rest);
    hash *= mixer;
    return static_cast<std::uint32_t>(hash >> 32);
}

constexpr std::size_t firstTableSize = 16;

} // namespace

std::size_t NameIndex::slotOf(std::string_view name, std::uint32_t hash,
                              const NameAt& nameAt) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0)
            return slot;
        const Named& named = named_[slots_[slot] - 1];
        if (named.hash == hash && sameName(nameAt(named.position), name))
            return slot;
    }
}

std::optional<std::size_t> NameIndex::find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty())
        return std::nullopt;
    const std::uint32_t index = slots_[slotOf(name, foldedHash(name), nameAt)];
    if (index == 0)
        return std::nullopt;
    return named_[index - 1].position;
}

void NameIndex::add(std::string_view name, std::size_t position, const NameAt& nameAt) {
    if (4 * (named_.size() + 1) > 3 * slots_.size())
        grow();
    const std::uint32_t hash = foldedHash(name);
    std::uint32_t& slot = slots_[slotOf(name, hash, nameAt)];
    if (slot != 0)
        return; // the first position of a name counts
    named_.push_back({static_cast<std::uint32_t>(position), hash});
    slot = static_cast<std::uint32_t>(named_.size());
}

void NameIndex::clear() {
    named_.clear();
    slots_.clear();
}

void NameIndex::reserve(std::size_t count) {
    named_.reserve(count);
    if (4 * count > 3 * slots_.size())
        rehash(std::bit_ceil(4 * count / 3 + 1));
}

void NameIndex::grow() {
    rehash(std::max(firstTableSize, 2 * slots_.size()));
}

// The names differ from each other, so each goes into the first empty slot from its hash on.
void NameIndex::rehash(std::size_t tableSize) {
    slots_.assign(tableSize, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = 0; index < named_.size(); ++index) {
        std::size_t slot = named_[index].hash & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(index + 1);
    }
}

} // namespace platform
