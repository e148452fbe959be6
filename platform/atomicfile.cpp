#include "atomicfile.h"

#include "errors.h"
#include "filecalls.h"
#include "filefacts.h"
#include "temporaryname.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#ifdef _WIN32
#include "windowsapi.h"

#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

namespace fs = std::filesystem;

struct Reason {
    std::errc error;
    const char* text;
};

constexpr std::array<Reason, 13> germanReasons = {{
    {std::errc::no_such_file_or_directory, "Das System kann den angegebenen Pfad nicht finden"},
    {std::errc::permission_denied, "Zugriff verweigert"},
    {std::errc::operation_not_permitted, "Zugriff verweigert"},
    {std::errc::no_space_on_device, "Nicht genügend Speicherplatz auf dem Datenträger"},
    {std::errc::file_too_large, "Die Datei ist zu groß"},
    {std::errc::is_a_directory, "Ist ein Verzeichnis"},
    {std::errc::not_a_directory, "Ein Teil des Pfades ist kein Verzeichnis"},
    {std::errc::read_only_file_system, "Schreibgeschütztes Dateisystem"},
    {std::errc::too_many_files_open, "Zu viele geöffnete Dateien"},
    {std::errc::io_error, "Ein-/Ausgabefehler"},
    {std::errc::filename_too_long, "Der Dateiname ist zu lang"},
    {std::errc::device_or_resource_busy, "Die Datei wird von einem anderen Prozess verwendet"},
    {std::errc::too_many_symbolic_link_levels, "Zu viele Ebenen symbolischer Verknüpfungen"},
}};

// A held file is said so, with what the user can do about it (the system's own text speaks of
// denied access or of a process).
constexpr const char* heldReason = "Sie wird von einem anderen Programm verwendet. Schließen Sie "
                                   "sie dort und versuchen Sie es erneut";
// Windows' own text speaks of a syntax.
constexpr const char* invalidNameReason = "Der Dateiname ist ungültig (die Zeichen \\ / : * ? "
                                          "\" < > | sind in Dateinamen nicht erlaubt)";

// A missing file in a folder that is there is said so; the system's text speaks of a path, which
// is right only where a folder on the way is missing.
constexpr const char* missingFileReason = "Die Datei wurde nicht gefunden";

bool isMissingFileInExistingFolder(const fs::path& file, std::error_code error) {
    std::error_code ignored;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return error.default_error_condition() == std::errc::no_such_file_or_directory &&
           fs::is_directory(folder, ignored);
}

// The system's codes (errno, or Windows error numbers) meet in the portable error conditions.
std::string germanReason(const fs::path& file, std::error_code error) {
    if (isHeldByAnotherProgram(error))
        return heldReason;
    if (isInvalidName(error))
        return invalidNameReason;
    if (isMissingFileInExistingFolder(file, error))
        return missingFileReason;
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        for (const Reason& reason : germanReasons) {
            if (condition == reason.error)
                return reason.text;
        }
    }
    return "Systemfehler " + std::to_string(error.value());
}

FileError fileError(const fs::path& file, const char* action, std::string_view reason) {
    return FileError("Die Datei \"" + shownPath(file) + "\" kann nicht " + action + ": " +
                     std::string(reason));
}

FileError fileError(const fs::path& file, const char* action, std::error_code error) {
    return fileError(file, action, germanReason(file, error));
}

FileError readError(const fs::path& file, std::error_code error) {
    return fileError(file, "gelesen werden", error);
}

FileError writeError(const fs::path& file, std::error_code error) {
    return fileError(file, "geschrieben werden", error);
}

std::error_code lastErrno() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

std::error_code flushToDisk(std::FILE* file) {
#ifdef _WIN32
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))))
        return {static_cast<int>(GetLastError()), std::system_category()};
#else
    if (fsync(fileno(file)) != 0)
        return lastErrno();
#endif
    return {};
}

// A new file beside the target, removed again unless it has been renamed over the target (a name
// that was taken already belongs to another save and is left alone).
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        handle_.reset();
        if (!path_.empty() && !renamed_)
            retriedWhileHeld([this] { return removeFile(path_); });
    }

    std::error_code create(const fs::path& target) {
        constexpr int attempts = 16;
        std::random_device randomNumbers;
        std::error_code error;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const fs::path candidate = temporaryNameFor(target, randomNumbers());
            error.clear();
            handle_ = createNewFile(candidate, error);
            if (handle_) {
                path_ = candidate;
                target_ = target;
                takeAccessOf(target, handle_.get());
                return {};
            }
            if (error != std::errc::file_exists)
                break;
        }
        return error;
    }

    // Writes, flushes to disk and closes. What the target has besides its content comes last, as
    // writing would mark the file for the archive anew.
    std::error_code write(std::string_view bytes) {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), handle_.get()) != bytes.size() ||
            std::fflush(handle_.get()) != 0)
            return lastErrno();
        takeFactsOf(target_, path_, handle_.get());
        if (const std::error_code error = flushToDisk(handle_.get()))
            return error;
        if (std::fclose(handle_.release()) != 0)
            return lastErrno();
        return {};
    }

    // Another program may hold the target or the new file for a moment (see retriedWhileHeld).
    std::error_code replace() {
        const std::error_code error =
            retriedWhileHeld([this] { return renameOver(path_, target_); });
        renamed_ = !error;
        return error;
    }

private:
    fs::path path_;
    fs::path target_;
    FileHandle handle_;
    bool renamed_ = false;
};

// A save writes through symbolic links, as an editor does: the file at the end of the chain gets
// the new content and every link stays. A relative link counts from the link's own folder.
#ifdef _WIN32
fs::path linkedFile(const fs::path& file) {
    return finalPathOf(file);
}
#else
fs::path linkedFile(const fs::path& file) {
    constexpr int mostLinks = 40; // the system's own limit on a chain of links
    fs::path current = file;
    for (int link = 0; link < mostLinks; ++link) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            throw writeError(file, error);
        current = current.parent_path() / target;
    }
    throw writeError(file, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}
#endif

// Windows calls a name that is too long a missing file; the message says what it is.
std::error_code nameTooLong() {
    return std::make_error_code(std::errc::filename_too_long);
}

bool isWritable(const fs::path& file) {
    std::error_code ignored;
    return isRegularFile(file) && openFile(file, FileAccess::update, ignored);
}

// The file is replaced whole through a new file beside it, never rewritten in place: a save cut
// short there would leave a broken file. A file that could be written but sits in a folder that
// takes no new file is therefore not saved, and the message says why.
FileError creationError(const fs::path& file, const fs::path& target, std::error_code error) {
    if (error != std::errc::permission_denied || !isWritable(target))
        return writeError(file, error);
    std::error_code ignored;
    const fs::path folder =
        target.has_parent_path() ? target.parent_path() : fs::current_path(ignored);
    return fileError(file, "geschrieben werden",
                     "Zugriff verweigert im Ordner \"" + shownPath(folder) +
                         "\" (die Datei wird über eine neue Datei im selben Ordner ersetzt)");
}

// A file that another program holds for a moment is waited for (see retriedWhileHeld).
FileHandle openWhenFree(const fs::path& file, FileAccess access, std::error_code& error) {
    FileHandle handle;
    error = retriedWhileHeld([&] {
        std::error_code attemptError;
        handle = openFile(file, access, attemptError);
        return attemptError;
    });
    return handle;
}

} // namespace

std::string readWholeFile(const fs::path& file) {
    if (isNameTooLong(file))
        throw readError(file, nameTooLong());
    std::error_code openError;
    const FileHandle handle = openWhenFree(file, FileAccess::read, openError);
    if (!handle)
        throw readError(file, openError);
    // Read straight into the string, first as much as the file holds now and one byte more, so
    // that a file read whole is seen to end at once; a file that grows meanwhile is read on.
    constexpr std::size_t chunk = 65536;
    const std::optional<std::uintmax_t> size = sizeOf(handle.get());
    std::size_t wanted = size ? static_cast<std::size_t>(*size) + 1 : chunk;
    std::string bytes;
    for (std::size_t filled = 0;; wanted = chunk) {
        bytes.resize(filled + wanted);
        const std::size_t count = std::fread(bytes.data() + filled, 1, wanted, handle.get());
        filled += count;
        if (count < wanted) {
            bytes.resize(filled);
            break;
        }
    }
    if (std::ferror(handle.get()))
        throw readError(file, lastErrno());
    return bytes;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path target = linkedFile(file);
    if (isNameTooLong(file) || isNameTooLong(target))
        throw writeError(file, nameTooLong());
    // A file the user has made read-only stays as it is, as it would on Windows: replacing it by
    // a rename would otherwise go through whenever the folder is writable.
    if (isReadOnlyFile(target))
        throw writeError(file, std::make_error_code(std::errc::permission_denied));
    TemporaryFile temporary;
    if (const std::error_code error = temporary.create(target))
        throw creationError(file, target, error);
    if (const std::error_code error = temporary.write(bytes))
        throw writeError(file, error);
    if (const std::error_code error = temporary.replace())
        throw writeError(file, error);
    removeLeftoverTemporaries(target);
}

bool copyFileOver(const fs::path& from, const fs::path& to) noexcept {
    try {
        writeFileAtomically(to, readWholeFile(from));
        return true;
    } catch (...) {
        return false;
    }
}

bool appendToFile(const fs::path& file, std::string_view bytes) noexcept {
    try {
        std::error_code ignored;
        FileHandle handle = openWhenFree(file, FileAccess::append, ignored);
        return handle && std::fwrite(bytes.data(), 1, bytes.size(), handle.get()) == bytes.size() &&
               std::fclose(handle.release()) == 0;
    } catch (...) {
        return false;
    }
}

fs::path pathFromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string shownPath(const fs::path& path) {
    return pathToUtf8(fs::path(path).make_preferred());
}

} // namespace platform
