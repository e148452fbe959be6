// The program's INI files, held whole in memory and written whole. Sections and keys keep the
// order of their first creation; names match without regard to case; lines end with CR LF. A file
// keeps its encoding (ANSI code page without mark, UTF-8 or UTF-16 with mark), but for text that
// the ANSI code page cannot hold: a file without mark then gets UTF-8 with mark (encodeForFile).
#pragma once

#include "nameindex.h"
#include "textcodec.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    // Reads the whole file if it exists (a missing file reads as empty); an existing file that
    // cannot be read raises FileError.
    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path& fileName() const { return file_; }
    TextEncoding encoding() const { return encoding_; }

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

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
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameIndex keyIndex;

        void add(std::string_view key, std::string_view value);
    };

    void parse(std::string_view text);
    const Section* findSection(std::string_view name) const;
    Section& sectionForWriting(std::string_view name);
    const Entry* findEntry(std::string_view section, std::string_view key) const;

    std::filesystem::path file_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
};

} // namespace platform
