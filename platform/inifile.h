// The program's INI files, held whole in memory and written whole. Sections and keys keep the
// order of their first creation; names match without regard to case; lines end with CR LF. A file
// keeps its encoding (ANSI code page without mark, UTF-8 or UTF-16 with mark), but for text that
// the ANSI code page cannot hold: a file without mark then gets UTF-8 with mark (encodeForFile).
// A file read is held as its decoded text in one piece, with names and values as views into it;
// only what is written later is stored apart.
#pragma once

#include "nameindex.h"
#include "textcodec.h"
#include "textfile.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
    struct Section;

public:
    // The values of one section, found once for many keys (a long list of numbered keys); valid
    // until the file changes. The readers behave as the file's own.
    class SectionReader {
    public:
        std::string readString(std::string_view key, std::string_view fallback) const;
        std::int32_t readInteger(std::string_view key, std::int32_t fallback) const;
        double readFloat(std::string_view key, double fallback) const;
        // The value as it stands in the text read (see readText), for a reader that names the
        // line of a value it refuses; none for a missing key.
        std::optional<std::string_view> value(std::string_view key) const;

    private:
        friend class IniFile;
        explicit SectionReader(const Section* section) : section_(section) {}
        const std::string_view* find(std::string_view key) const;

        const Section* section_; // null for a missing section
    };

    // Reads the whole file if it exists (a missing file reads as empty); an existing file that
    // cannot be read raises FileError.
    explicit IniFile(std::filesystem::path file);
    // A file's text read already, under rules of the caller's own (a day file); nothing is read.
    IniFile(std::filesystem::path file, TextFile read);

    const std::filesystem::path& fileName() const { return file_; }
    TextEncoding encoding() const { return encoding_; }
    // The decoded text that was read (empty for a new file); the values read are views into it.
    std::string_view readText() const { return readText_ ? *readText_ : std::string_view(); }

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    SectionReader section(std::string_view name) const;
    // Readers give the fallback for a missing key or a value of the wrong type.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    double readFloat(std::string_view section, std::string_view key, double fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeFloat(std::string_view section, std::string_view key, double value);

    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);
    void clear();

    // The whole content as it would be written (UTF-8, CR LF), and the file's bytes.
    std::string text() const;
    // Writes the file atomically in its encoding (which the text may change, see above); raises
    // FileError.
    void updateFile();

private:
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    struct Section {
        std::string_view name;
        std::vector<Entry> entries;
        NameIndex keyIndex;

        void reserve(std::size_t more);
        void add(std::string_view key, std::string_view value);
        std::optional<std::size_t> find(std::string_view key) const;
        NameIndex::NameAt keyAt() const;
    };

    void parse(std::string text);
    std::optional<std::size_t> findSectionPosition(std::string_view name) const;
    NameIndex::NameAt sectionNameAt() const;
    const Section* findSection(std::string_view name) const;
    // The section of that name, made if missing; the name must last as long as the file object.
    Section& sectionNamed(std::string_view lastingName);
    Section& sectionForWriting(std::string_view name);
    // A lasting copy of text that was written, for the views to show.
    std::string_view keep(std::string_view text);

    std::filesystem::path file_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    // Both keep their characters in place when the file object moves.
    std::unique_ptr<const std::string> readText_;
    std::deque<std::string> writtenTexts_;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
};

} // namespace platform
