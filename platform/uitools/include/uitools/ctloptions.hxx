// The office's complex-text-layout options, as far as drawing digits is concerned.
//
// Simulated: one set of settings per process; SetCTLTextNumerals changes it for every
// QvtCTLOptions (what the options dialog would do) and each of them broadcasts
// QVT_HINT_CTLSETTINGSCHANGED to its listeners.
#pragma once
#include <itemstore/brdcst.hxx>
#include <sal/types.h>

inline constexpr sal_uInt32 QVT_HINT_CTLSETTINGSCHANGED = 0x00002000;

class QvtCTLOptions : public QfxBroadcaster
{
public:
    enum TextNumerals
    {
        NUMERALS_ARABIC = 0,
        NUMERALS_HINDI = 1,
        NUMERALS_SYSTEM = 2,
        NUMERALS_CONTEXT = 3
    };

    QvtCTLOptions();
    ~QvtCTLOptions() override;

    TextNumerals GetCTLTextNumerals() const;
    static void SetCTLTextNumerals(TextNumerals eNumerals);
};
