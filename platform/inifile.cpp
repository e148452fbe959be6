#include "inifile.h"

#include "atomicfile.h"
#include "numformat.h"
#include "numparse.h"

#include <cstddef>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view lineEnd = "\r\n";

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Lines end with CR LF, LF or CR alone.
template <typename Use> void forEachLine(std::string_view text, Use use) {
    while (!text.empty()) {
        const auto end = text.find_first_of(lineEnd);
        use(text.substr(0, end));
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(text.compare(end, 2, lineEnd) == 0 ? end + 2 : end + 1);
    }
}

bool isSectionLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (std::filesystem::status(file_, ignored).type() == std::filesystem::file_type::not_found)
        return;
    const std::string bytes = readWholeFile(file_);
    encoding_ = detectEncoding(bytes);
    parse(decodeText(bytes, encoding_));
}

// A section that appears twice continues the first one; of keys that appear twice the first one
// counts, but both stay in the file.
void IniFile::parse(std::string_view text) {
    Section* current = nullptr;
    forEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = trimBlanks(rawLine);
        if (line.empty() || line.front() == ';')
            return;
        if (isSectionLine(line)) {
            current = &sectionForWriting(trimBlanks(line.substr(1, line.size() - 2)));
            return;
        }
        const auto equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            return;
        current->add(trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1)));
    });
}

void IniFile::Section::add(std::string_view key, std::string_view value) {
    keyIndex.add(key, entries.size());
    entries.push_back({std::string(key), std::string(value)});
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const std::optional<std::size_t> position = sectionIndex_.find(name);
    return position ? &sections_[*position] : nullptr;
}

IniFile::Section& IniFile::sectionForWriting(std::string_view name) {
    if (const std::optional<std::size_t> position = sectionIndex_.find(name))
        return sections_[*position];
    sectionIndex_.add(name, sections_.size());
    sections_.push_back({std::string(name), {}, {}});
    return sections_.back();
}

const IniFile::Entry* IniFile::findEntry(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr)
        return nullptr;
    const std::optional<std::size_t> position = found->keyIndex.find(key);
    return position ? &found->entries[*position] : nullptr;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return findEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = findSection(section)) {
        for (const Entry& entry : found->entries)
            names.push_back(entry.key);
    }
    return names;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Entry* entry = findEntry(section, key);
    return std::string(entry != nullptr ? entry->value : fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const Entry* entry = findEntry(section, key);
    return entry != nullptr ? tryStrToInt(entry->value).value_or(fallback) : fallback;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double fallback) const {
    const Entry* entry = findEntry(section, key);
    return entry != nullptr ? tryStrToFloat(entry->value).value_or(fallback) : fallback;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = sectionForWriting(section);
    if (const std::optional<std::size_t> position = target.keyIndex.find(key))
        target.entries[*position].value = value;
    else
        target.add(key, value);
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
    if (const std::optional<std::size_t> position = sectionIndex_.find(section)) {
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*position));
        sectionIndex_.rebuild(sections_, &Section::name);
    }
}

// Removes every line of the key, so that no later duplicate takes its place.
void IniFile::deleteKey(std::string_view section, std::string_view key) {
    const std::optional<std::size_t> position = sectionIndex_.find(section);
    if (!position)
        return;
    Section& found = sections_[*position];
    std::erase_if(found.entries, [&](const Entry& entry) { return sameName(entry.key, key); });
    found.keyIndex.rebuild(found.entries, &Entry::key);
}

void IniFile::clear() {
    sections_.clear();
    sectionIndex_.clear();
}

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
    encoding_ = encoded.encoding;
}

} // namespace platform
