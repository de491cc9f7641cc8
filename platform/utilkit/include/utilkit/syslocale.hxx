// The running office's system locale, with its character classification and locale data.
#pragma once

#include <utilkit/charclass.hxx>
#include <utilkit/localedata.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <sal/types.h>

// The system locale settings of the running office, with the character classification for them.
class QvtSysLocale
{
public:
    QvtSysLocale();
    ~QvtSysLocale();

    sal_uInt16 GetLanguage() const;
    const com::tav::quor::lang::Locale& GetLocale() const;
    const CharClass& GetCharClass() const;
    const LocaleDataWrapper& GetLocaleData() const;
};
