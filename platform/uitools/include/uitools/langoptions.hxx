// The office's language options, as far as Asian language support is concerned.
//
// Simulated: one setting per process, off as in a western installation; SetAsianSupport is
// what the options dialog would change.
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
