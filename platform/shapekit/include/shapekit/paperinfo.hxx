// The office's paper table: the sizes of the standard papers, which of them a size is, and the
// paper a language's users print on by default. Sizes are portrait, in 1/100 mm.

#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

enum QvxPaper : sal_uInt16
{
    PAPER_A3 = 0,
    PAPER_A4 = 1,
    PAPER_A5 = 2,
    PAPER_B4_ISO = 3,
    PAPER_B5_ISO = 4,
    PAPER_LETTER = 5,
    PAPER_LEGAL = 6,
    PAPER_TABLOID = 7,
    PAPER_B6_ISO = 8,
    PAPER_C4 = 9,
    PAPER_C5 = 10,
    PAPER_USER = 11, // a size the table does not have
    PAPER_C6 = 12,
    PAPER_C65 = 13,
    PAPER_DL = 14,
    PAPER_A6 = 15,
    PAPER_B4_JIS = 16,
    PAPER_B5_JIS = 17,
    PAPER_B6_JIS = 18,
    PAPER_SCREEN_4_3 = 19, // a slide of a presentation shown on a 4:3 screen
    PAPER_COUNT = 20
};

class QvxPaperInfo
{
public:
    /** The paper's portrait size; a user-defined paper has none (0 × 0). */
    static Size GetPaperSize(QvxPaper ePaper);
    /** The paper of that size in either orientation: exactly, or (bSloppy) within 1 mm on
        each side; PAPER_USER for any other size. */
    static QvxPaper GetQvxPaper(const Size& rSize, bool bSloppy = true);
    /** Letter where a language's users print on it (the Americas for the most part), A4
        elsewhere; for the user interface's language without an argument. */
    static QvxPaper GetDefaultQvxPaper(sal_uInt16 nLanguage);
    static QvxPaper GetDefaultQvxPaper();
    static Size GetDefaultPaperSize() { return GetPaperSize(GetDefaultQvxPaper()); }
};
