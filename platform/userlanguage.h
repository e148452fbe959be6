// The user's default language as a Windows primary language id (the low 10 bits of a language
// id): 0x07 German, 0x09 English, 0x0C French, ...
#pragma once

#include <functional>
#include <string_view>

namespace platform {

inline constexpr int languageNeutral = 0x00;
inline constexpr int languageGerman = 0x07;
inline constexpr int languageEnglish = 0x09;

// Windows: GetUserDefaultLangID(); elsewhere the locale of the messages from the environment
// (LC_ALL, else LC_MESSAGES, else LANG, the first that is set and not empty).
int userPrimaryLanguage();

// The primary language id of a POSIX locale name ("de_DE.UTF-8" -> 0x07); "C", "POSIX" and an
// empty name are English, a language the table does not know is neutral (0).
int primaryLanguageOfLocale(std::string_view localeName);

// Where userPrimaryLanguage() takes the language from; tests put their own source in, an empty
// source restores the user's. Returns the previous source.
using LanguageSource = std::function<int()>;
LanguageSource setLanguageSource(LanguageSource source);

} // namespace platform
