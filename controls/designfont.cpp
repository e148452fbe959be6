#include "designfont.h"

#include "designunits.h"

#include <QFile>
#include <QFontDatabase>

#ifdef _WIN32
#include "platform/windowsapi.h"
#endif

namespace ui {

namespace {

#ifdef _WIN32
// Under Wine a Unix path names the folder of that name on the current drive, which is C: when the
// program starts from the Start menu or its folder. Wine's own call gives the file's Windows path
// from any drive; Windows itself has no such call, and its own Tahoma.
QString fontFilePath(const char* unixPath) {
    using DosFileName = WCHAR*(CDECL*)(LPCSTR);
    const FARPROC call =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
    if (!call)
        return {};
    WCHAR* path = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(call))(unixPath);
    if (!path)
        return {};
    const QString windowsPath = QString::fromWCharArray(path);
    HeapFree(GetProcessHeap(), 0, path);
    return windowsPath;
}
#else
QString fontFilePath(const char* unixPath) {
    return QString::fromLatin1(unixPath);
}
#endif

} // namespace

void loadDesignFont() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = fontFilePath(file);
        if (!path.isEmpty() && QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

QFont designFont(int designPixels, const QString& family) {
    QFont font(family);
    font.setPixelSize(designUnits(designPixels));
    // Hinting across the line would round every letter's width up to whole pixels: "PAK-Stufe:"
    // grows by three pixels at 96 dpi and touches its box.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont windowFont() {
    return designFont(13);
}

} // namespace ui
