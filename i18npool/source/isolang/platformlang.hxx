// The default languages of the user and the system as the locale environment gives them.
#ifndef I18NPOOL_SOURCE_ISOLANG_PLATFORMLANG_HXX
#define I18NPOOL_SOURCE_ISOLANG_PLATFORMLANG_HXX

#include <i18npool/mslangid.hxx>

namespace i18npool::isolang
{

/// LANGID of the user's default locale: LC_ALL, else LC_MESSAGES, else LANG.
LanguageType getUserDefaultLanguage();
/// LANGID of the system's default locale: LC_ALL, else LANG.
LanguageType getSystemDefaultLanguage();

} // namespace i18npool::isolang

#endif
