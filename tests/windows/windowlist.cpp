// Lists the visible top-level windows of the running programs with the given file name, as the
// taskbar sees them: one UTF-8 line per window,
//   title TAB owner's title (empty for a window without owner) TAB "appwindow" or "-"
// where "appwindow" marks the extended style WS_EX_APPWINDOW, which gives even an owned window a
// taskbar button.
//   windowlist.exe brennwerk.exe
#include <windows.h>

#include <tlhelp32.h>

#include <set>
#include <string>

namespace {

std::wstring wide(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    result.pop_back(); // the terminating zero
    return result;
}

std::string utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.pop_back();
    return result;
}

std::set<DWORD> processesOf(const std::wstring& programFile) {
    std::set<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL found = Process32FirstW(snapshot, &process); found;
         found = Process32NextW(snapshot, &process))
        if (lstrcmpiW(process.szExeFile, programFile.c_str()) == 0)
            ids.insert(process.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

std::wstring titleOf(HWND window) {
    if (!window)
        return {};
    wchar_t title[512] = {};
    GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    return title;
}

struct Listing {
    std::set<DWORD> processes;
    std::string lines;
};

BOOL CALLBACK listWindow(HWND window, LPARAM context) {
    auto& listing = *reinterpret_cast<Listing*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (listing.processes.count(process) == 0 || !IsWindowVisible(window))
        return TRUE;
    const LONG_PTR extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    listing.lines += utf8(titleOf(window)) + '\t' + utf8(titleOf(GetWindow(window, GW_OWNER))) +
                     '\t' + ((extendedStyle & WS_EX_APPWINDOW) ? "appwindow" : "-") + '\n';
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Listing listing{processesOf(wide(argv[1])), {}};
    if (listing.processes.empty())
        return 1;
    EnumWindows(listWindow, reinterpret_cast<LPARAM>(&listing));
    DWORD written = 0;
    const bool ok = WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), listing.lines.data(),
                              static_cast<DWORD>(listing.lines.size()), &written, nullptr);
    return ok ? 0 : 1;
}
