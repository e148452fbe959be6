// Holds a file open for a while as another program would (an indexer, a virus scanner, a sync
// client, a word processor), so that the tests can meet the program's saves and reads with it.
//   fileholder.exe PATH SHARING MILLISECONDS
// SHARING names what the holder lets others do meanwhile: any of the letters r (read), w (write)
// and d (delete, which includes renaming over the file), or "-" for nothing. The holder opens the
// file for reading, prints "held" once it holds it, waits, closes it and prints "released".
// Exit code 1 when the file cannot be opened, 2 for a wrong command line.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

DWORD sharingFrom(const std::wstring& letters) {
    DWORD sharing = 0;
    for (const wchar_t letter : letters) {
        if (letter == L'r')
            sharing |= FILE_SHARE_READ;
        else if (letter == L'w')
            sharing |= FILE_SHARE_WRITE;
        else if (letter == L'd')
            sharing |= FILE_SHARE_DELETE;
    }
    return sharing;
}

void say(const char* line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)),
              &written, nullptr);
    FlushFileBuffers(GetStdHandle(STD_OUTPUT_HANDLE));
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 4)
        return 2;
    const HANDLE file = CreateFileW(arguments[1], GENERIC_READ, sharingFrom(arguments[2]), nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD milliseconds = static_cast<DWORD>(std::wcstoul(arguments[3], nullptr, 10));
    LocalFree(arguments);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    say("held\n");
    Sleep(milliseconds);
    CloseHandle(file);
    say("released\n");
    return 0;
}
