#include "designfont.h"

#include "designunits.h"

#include <QFile>
#include <QFontDatabase>

namespace ui {

void loadDesignFont() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
