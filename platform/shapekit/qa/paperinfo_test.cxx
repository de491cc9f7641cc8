// The paper table: sizes, which paper a measured size is, and each language's default paper.
#include <shapekit/paperinfo.hxx>

#include <i18npool/mslangid.hxx>

#include <gtest/gtest.h>

// The table runs every size through one call, so orientation and tolerance are checked alike. With
// the sloppy flag, 21037 x 29662 still counts as A4, being 37 and 38 units off 21000 x 29700,
// while a height 200 units off does not.
TEST(PaperInfo, MeasuredSizesAreClassifiedInEitherOrientation)
{
    const struct
    {
        Size aSize;
        bool bSloppy;
        QvxPaper eExpected;
        const char* pWhat;
    } aCases[] = {
        {Size(21000, 29700), false, PAPER_A4, "A4 exactly"},
        {Size(29700, 21000), false, PAPER_A4, "A4 landscape"},
        {Size(21590, 27940), false, PAPER_LETTER, "Letter"},
        {Size(21037, 29662), true, PAPER_A4, "A4 as a printer's pixels give it"},
        {Size(21037, 29662), false, PAPER_USER, "the same, exact match asked"},
        {Size(21000, 29900), true, PAPER_USER, "2 mm off is another paper"},
        {Size(28000, 21000), false, PAPER_SCREEN_4_3, "a 4:3 slide"},
        {Size(0, 0), true, PAPER_USER, "no size"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(QvxPaperInfo::GetQvxPaper(c.aSize, c.bSloppy), c.eExpected) << c.pWhat;
    // Neither the user-defined entry nor the end marker has a size, so both must give the empty
    // size rather than some table entry.
    EXPECT_EQ(QvxPaperInfo::GetPaperSize(PAPER_USER), Size(0, 0));
    EXPECT_EQ(QvxPaperInfo::GetPaperSize(PAPER_COUNT), Size(0, 0));
    for (sal_uInt16 i = 0; i < PAPER_COUNT; ++i)
        if (i != PAPER_USER)
        {
            const Size aSize = QvxPaperInfo::GetPaperSize(QvxPaper(i));
            EXPECT_LT(aSize.Width(), aSize.Height()) << "paper " << i << " is portrait";
            // The way back from size to paper works only while no two entries share a size; a
            // duplicate would make one of the two fail here.
            EXPECT_EQ(QvxPaperInfo::GetQvxPaper(aSize, false), QvxPaper(i)) << "paper " << i;
        }
}

TEST(PaperInfo, TheAmericasPrintOnLetterAndEveryoneElseOnA4)
{
    // The low byte alone cannot decide: 0x0409 and 0x0809 both end in 09, yet one expects Letter
    // and the other A4.
    const struct
    {
        sal_uInt16 nLanguage;
        QvxPaper eExpected;
    } aCases[] = {
        {0x0409, PAPER_LETTER}, // English (USA)
        {0x1009, PAPER_LETTER}, // English (Canada)
        {0x0C0C, PAPER_LETTER}, // French (Canada)
        {0x080A, PAPER_LETTER}, // Spanish (Mexico)
        {0x0809, PAPER_A4},     // English (United Kingdom)
        {0x0C09, PAPER_A4},     // English (Australia)
        {0x0407, PAPER_A4},     // German
        {0x040C, PAPER_A4},     // French (France)
        {0x0C0A, PAPER_A4},     // Spanish (Spain)
        {0x0411, PAPER_A4},     // Japanese
    };
    for (const auto& c : aCases)
        EXPECT_EQ(QvxPaperInfo::GetDefaultQvxPaper(c.nLanguage), c.eExpected)
            << std::hex << c.nLanguage;

    // without an argument: the user interface's language
    MsLangId::setConfiguredSystemUILanguage(0x0407);
    EXPECT_EQ(QvxPaperInfo::GetDefaultQvxPaper(), PAPER_A4);
    MsLangId::setConfiguredSystemUILanguage(0x0409);
    EXPECT_EQ(QvxPaperInfo::GetDefaultPaperSize(), Size(21590, 27940));
    // The setting outlives this test, so it is put back for whatever runs next. The checks above
    // are EXPECT, which lets a failed one still reach this line.
    MsLangId::setConfiguredSystemUILanguage(MsLangId::LANGUAGE_SYSTEM);
}
