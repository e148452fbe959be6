#include "latelibrary.h"

#include "errors.h"
#include "settingsfolder.h"

#ifndef _WIN32 // the Windows program links every part into its program file

#include <cstring>

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

Error missingPart(const std::string& fileName, const std::string& reason) {
    return Error("Ein Teil des Programms fehlt oder ist beschädigt: \"" + fileName + "\" (" +
                 reason + "). Bitte installieren Sie Brennwerk erneut.");
}

} // namespace

LateFunction lateFunctionIn(const fs::path& folder, const std::string& fileName,
                            const char* symbol) {
    const fs::path file = folder / fileName;
    // RTLD_LOCAL: the library's symbols do not mix with the program's own copies of them.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw missingPart(file.string(), dlerror());
    void* address = dlsym(library, symbol);
    if (!address)
        throw missingPart(file.string(), std::string("ohne ") + symbol);
    LateFunction function = nullptr;
    std::memcpy(&function, &address, sizeof function); // how POSIX hands out a function
    return function;
}

LateFunction lateFunction(const std::string& fileName, const fs::path& installedFolder,
                          const char* symbol) {
    const fs::path programFolder = programFilePath().parent_path();
    std::error_code error;
    if (fs::exists(programFolder / fileName, error))
        return lateFunctionIn(programFolder, fileName, symbol);
    return lateFunctionIn(programFolder / installedFolder, fileName, symbol);
}

} // namespace platform

#endif
