// The office's language options, as far as Asian language support is concerned.
//
// Asian support is on when the process switched it on (SetAsianSupport, what the options
// dialog would change) or the office's configuration says so (the linguistic settings'
// AsianLanguageSupport); off by default, as in a western installation.
#pragma once

class QvtLanguageOptions
{
public:
    /** Whether any Asian language support (fonts, typography, text conversion) is on. */
    bool IsAnyEnabled() const;
    static void SetAsianSupport(bool bEnabled);
    /** Whether text may run from top to bottom: part of the Asian typography. */
    bool IsVerticalTextEnabled() const;
    /** Whether fonts for complex text layout (right-to-left and other scripts) are offered. */
    bool IsCTLFontEnabled() const;
    static void SetCTLSupport(bool bEnabled);
};
