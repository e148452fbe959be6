#include "nameindex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true; // the usual case: a name looked up as it is written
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

// The byte as the hash sees it: a capital as its small letter; a byte from 0x80 on alike with
// and without 0x20, so that a Latin-1 capital's second byte hashes as its small letter's does
// (coarser than sameName, which is all a hash needs).
constexpr std::array<unsigned char, 256> hashedByte = [] {
    std::array<unsigned char, 256> hashed{};
    for (std::size_t byte = 0; byte < hashed.size(); ++byte)
        hashed[byte] = static_cast<unsigned char>(byte >= 0x80 ? byte | 0x20 : asciiFolded[byte]);
    return hashed;
}();

// FNV-1a, its halves mixed so that the low bits that pick a slot depend on every byte.
std::uint32_t foldedHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char character : name)
        hash = (hash ^ hashedByte[static_cast<unsigned char>(character)]) * 1099511628211u;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

constexpr std::size_t firstTableSize = 16;

} // namespace

std::size_t NameIndex::slotOf(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0)
            return slot;
        const Named& named = named_[slots_[slot] - 1];
        if (named.hash == hash && sameName(named.name, name))
            return slot;
    }
}

std::optional<std::size_t> NameIndex::find(std::string_view name) const {
    if (slots_.empty())
        return std::nullopt;
    const std::uint32_t index = slots_[slotOf(name, foldedHash(name))];
    if (index == 0)
        return std::nullopt;
    return named_[index - 1].position;
}

void NameIndex::add(std::string_view name, std::size_t position) {
    if (4 * (named_.size() + 1) > 3 * slots_.size())
        grow();
    const std::uint32_t hash = foldedHash(name);
    std::uint32_t& slot = slots_[slotOf(name, hash)];
    if (slot != 0)
        return; // the first position of a name counts
    named_.push_back({name, static_cast<std::uint32_t>(position), hash});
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

void NameIndex::rehash(std::size_t tableSize) {
    slots_.assign(tableSize, 0);
    for (std::size_t index = 0; index < named_.size(); ++index)
        slots_[slotOf(named_[index].name, named_[index].hash)] =
            static_cast<std::uint32_t>(index + 1);
}

} // namespace platform
