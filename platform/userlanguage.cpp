/*
 * Finds the user's primary language id. A source put in by setLanguageSource() answers first;
 * without one, Windows is asked for its language id, while other systems cut the language out of
 * the environment's locale name and look it up in a table. Reader and setter share one static
 * source, empty until it is set.
 */
#include "userlanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#ifdef _WIN32
#include "windowsapi.h"
#else
#include <cstdlib>
#endif

namespace platform {

namespace {

struct LanguageCode {
    std::string_view iso639;
    int primaryLanguage;
};

// ISO 639-1 codes and Windows' primary language ids of the languages met most often.
constexpr std::array<LanguageCode, 26> languageCodes = {{
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13},
    {"nb", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"sv", 0x1D},
    {"tr", 0x1F}, {"uk", 0x22},
}};

LanguageSource& replacedSource() {
    static LanguageSource source;
    return source;
}

#ifdef _WIN32
int ownLanguage() {
    constexpr int primaryLanguageBits = 0x3FF;
    // The bits above the primary language hold the sublanguage: 0x0407 becomes 0x07.
    return GetUserDefaultLangID() & primaryLanguageBits;
}
#else
// The view points into the environment's own storage, so it must be used before the environment
// changes; ownLanguage() parses it at once.
std::string_view messagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

int ownLanguage() {
    return primaryLanguageOfLocale(messagesLocale());
}
#endif

} // namespace

int userPrimaryLanguage() {
    const LanguageSource& source = replacedSource();
    // An empty std::function tests false; calling it would throw.
    return source ? source() : ownLanguage();
}

int primaryLanguageOfLocale(std::string_view localeName) {
    // "de_DE.UTF-8@euro": the language is the part before territory, code set and modifier.
    std::string language(localeName.substr(0, localeName.find_first_of("_.@-")));
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Tested after the cut, so "C.UTF-8" has become "c" and counts as English too.
    if (language.empty() || language == "c" || language == "posix")
        return languageEnglish;
    const auto known =
        std::find_if(languageCodes.begin(), languageCodes.end(),
                     [&](const LanguageCode& code) { return code.iso639 == language; });
    return known != languageCodes.end() ? known->primaryLanguage : languageNeutral;
}

LanguageSource setLanguageSource(LanguageSource source) {
    return std::exchange(replacedSource(), std::move(source));
}

} // namespace platform
