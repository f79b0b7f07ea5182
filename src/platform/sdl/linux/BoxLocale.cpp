#include "platform/sdl/BoxLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <initializer_list>

#include "platform/core/BoxText.h"

namespace orbitraid {

namespace {

// UTF-8 locales to give the box when the environment's is not one: C.UTF-8
// comes with the C library itself on current systems.
constexpr std::initializer_list<const char*> UTF8_LOCALES = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};

// Whether the locale `name` names ("" for the environment's, as the box
// takes it) exists and is UTF-8. Looked at without changing the program's
// own locale.
bool IsUtf8Locale(const char* name) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

}  // namespace

std::string PrepareBoxText(const std::string& text) {
    if (IsUtf8Locale("")) return text;
    for (const char* name : UTF8_LOCALES) {
        if (IsUtf8Locale(name)) {
            setenv("LC_ALL", name, 1);
            return text;
        }
    }
    return AsciiForBox(text);
}

}  // namespace orbitraid
