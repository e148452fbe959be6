/*
 * Parses INI text into a list of sections with their entries, answers reads from it and writes it
 * back as a whole. Names and values are views, either into the text read or into copies of what
 * was written later, so both stores must outlive the lists. Each list has an index that maps names
 * to positions; adding extends it, and removing rebuilds it because positions shift. Changes stay
 * in memory until updateFile is called.
 */
#include "inifile.h"

#include "atomicfile.h"
#include "filecalls.h"
#include "inilines.h"
#include "numformat.h"
#include "numparse.h"
#include "textfile.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view lineEnd = "\r\n";

} // namespace

// Only a file known to be missing starts empty, with the ANSI encoding. One that merely cannot be
// reached goes on to the read and raises there, so that it is not taken for empty and later
// overwritten.
IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
    if (isMissing(file_))
        return;
    TextFile read = readTextFile(file_);
    encoding_ = read.encoding;
    parse(std::move(read.text));
}

IniFile::IniFile(std::filesystem::path file, TextFile read)
    : file_(std::move(file)), encoding_(read.encoding) {
    parse(std::move(read.text));
}

// A section that appears twice continues the first one; of keys that appear twice the first one
// counts, but both stay in the file. A section is given the room for its entries at once, rather
// than growing entry by entry (a long list would hold its entries twice while a vector moves them).
void IniFile::parse(std::string text) {
    // The text moves to its lasting place before it is split, since the views made below point
    // into it.
    readText_ = std::make_unique<const std::string>(std::move(text));
    IniLines lines(*readText_);
    // Not null by the time an entry arrives, because IniLines skips entries before the first
    // section. The pointer stays good while entries are added: the list of sections grows only at
    // a section line, which sets it anew.
    Section* current = nullptr;
    for (IniLine line; lines.next(line);) {
        if (line.opensSection) {
            current = &sectionNamed(line.name);
            current->reserve(linesBeforeNextSection(lines.rest()));
        } else {
            current->add(line.name, line.value);
        }
    }
}

void IniFile::Section::reserve(std::size_t more) {
    entries.reserve(entries.size() + more);
    keyIndex.reserve(entries.size() + more);
}

void IniFile::Section::add(std::string_view key, std::string_view value) {
    // The index gets the position that the entry is about to take, so this comes before the
    // push_back: with three entries present, the new one is number 3.
    keyIndex.add(key, entries.size(), keyAt());
    entries.push_back({key, value});
}

std::optional<std::size_t> IniFile::Section::find(std::string_view key) const {
    return keyIndex.find(key, keyAt());
}

// Made afresh for each call and not to be stored: it holds the section's address, which changes
// when the list of sections grows.
NameIndex::NameAt IniFile::Section::keyAt() const {
    return [this](std::size_t position) { return entries[position].key; };
}

NameIndex::NameAt IniFile::sectionNameAt() const {
    return [this](std::size_t position) { return sections_[position].name; };
}

std::optional<std::size_t> IniFile::findSectionPosition(std::string_view name) const {
    return sectionIndex_.find(name, sectionNameAt());
}

// A deque leaves its existing strings in place when it grows at the end, so earlier views stay
// valid. A vector would move them, and short strings keep their characters inside the object.
std::string_view IniFile::keep(std::string_view text) {
    return writtenTexts_.emplace_back(text);
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const std::optional<std::size_t> position = findSectionPosition(name);
    return position ? &sections_[*position] : nullptr;
}

// The name is stored as a view without a copy, which suits names from the text read; a caller's
// own text has to go through sectionForWriting. The reference returned holds only until a section
// is added or removed.
IniFile::Section& IniFile::sectionNamed(std::string_view lastingName) {
    if (const std::optional<std::size_t> position = findSectionPosition(lastingName))
        return sections_[*position];
    sectionIndex_.add(lastingName, sections_.size(), sectionNameAt());
    sections_.push_back({lastingName, {}, {}});
    return sections_.back();
}

// Looks first, so that the name is copied only when the section is new.
IniFile::Section& IniFile::sectionForWriting(std::string_view name) {
    if (const std::optional<std::size_t> position = findSectionPosition(name))
        return sections_[*position];
    return sectionNamed(keep(name));
}

const std::string_view* IniFile::SectionReader::find(std::string_view key) const {
    if (section_ == nullptr)
        return nullptr;
    const std::optional<std::size_t> position = section_->find(key);
    return position ? &section_->entries[*position].value : nullptr;
}

std::optional<std::string_view> IniFile::SectionReader::value(std::string_view key) const {
    const std::string_view* found = find(key);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

// The fallback is for a missing key only: an entry "key=" gives the empty string.
std::string IniFile::SectionReader::readString(std::string_view key,
                                               std::string_view fallback) const {
    const std::string_view* value = find(key);
    return std::string(value != nullptr ? *value : fallback);
}

std::int32_t IniFile::SectionReader::readInteger(std::string_view key,
                                                 std::int32_t fallback) const {
    const std::string_view* value = find(key);
    return value != nullptr ? tryStrToInt(*value).value_or(fallback) : fallback;
}

double IniFile::SectionReader::readFloat(std::string_view key, double fallback) const {
    const std::string_view* value = find(key);
    return value != nullptr ? tryStrToFloat(*value).value_or(fallback) : fallback;
}

IniFile::SectionReader IniFile::section(std::string_view name) const {
    return SectionReader(findSection(name));
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return this->section(section).find(key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const Section& section : sections_)
        names.emplace_back(section.name);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = findSection(section)) {
        for (const Entry& entry : found->entries)
            names.emplace_back(entry.key);
    }
    return names;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return this->section(section).readString(key, fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return this->section(section).readInteger(key, fallback);
}

// Any integer but 0 counts as true, so "2" and "-1" do too. A word such as "yes" is no integer and
// gives the fallback, which passes through as 1 or 0.
bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double fallback) const {
    return this->section(section).readFloat(key, fallback);
}

// An existing key keeps its place and its spelling: writing "NAME" over "Name" changes the value
// alone. The replaced text stays in the store until clear, so repeated writes add to memory.
void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = sectionForWriting(section);
    if (const std::optional<std::size_t> position = target.find(key))
        target.entries[*position].value = keep(value);
    else
        target.add(keep(key), keep(value));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(std::string_view section, std::string_view key, double value) {
    writeString(section, key, formatGeneral(value));
}

// A name is in the list once: a section that appears twice in the file continues the first one.
void IniFile::eraseSection(std::string_view section) {
    if (const std::optional<std::size_t> position = findSectionPosition(section)) {
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*position));
        // Sections behind the erased one move up: with A, B and C, erasing B takes C from position
        // 2 to 1, and the old index would still say 2.
        sectionIndex_.rebuild(sections_, &Section::name);
    }
}

// Removes every line of the key, so that no later duplicate takes its place.
void IniFile::deleteKey(std::string_view section, std::string_view key) {
    const std::optional<std::size_t> position = findSectionPosition(section);
    if (!position)
        return;
    Section& found = sections_[*position];
    std::erase_if(found.entries, [&](const Entry& entry) { return sameName(entry.key, key); });
    // Entries behind the removed ones have new positions. The section itself stays, even with no
    // entries left.
    found.keyIndex.rebuild(found.entries, &Entry::key);
}

// The text read is kept, so readText still returns it; the encoding also stays for the next write.
void IniFile::clear() {
    sections_.clear();
    sectionIndex_.clear();
    writtenTexts_.clear();
}

// Built from the lists alone, so comments and other skipped lines of the file read do not come
// back. Section A with x = 1 gives "[A]", "x=1" and a blank line.
std::string IniFile::text() const {
    std::string text;
    for (const Section& section : sections_) {
        text.append("[").append(section.name).append("]").append(lineEnd);
        for (const Entry& entry : section.entries)
            text.append(entry.key).append("=").append(entry.value).append(lineEnd);
        text.append(lineEnd);
    }
    return text;
}

void IniFile::updateFile() {
    EncodedFile encoded = encodeForFile(text(), encoding_);
    writeFileAtomically(file_, encoded.bytes);
    // Set only after the write has succeeded; if that raises, the object still has the encoding of
    // the file on disk.
    encoding_ = encoded.encoding;
}

} // namespace platform
