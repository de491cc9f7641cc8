/*
 * Checks the plain data behind a formula: its format, the faces with their size-dependent border,
 * the unit conversion, and the symbols with the manager that finds them. Formats and faces are
 * tested as values that are copied, changed and compared. The symbol tests fill a manager symbol
 * by symbol, by whole sets or by a load, and then ask it by name, position or count. Each test
 * builds its own objects, so no state passes between them.
 */
#include <format.hxx>
#include <symbol.hxx>

#include <gtest/gtest.h>

namespace
{
TEST(FormulaFormat, DefaultsAndEquality)
{
    QmFormat a, b;
    EXPECT_EQ(422, a.GetBaseSize().Height());
    EXPECT_EQ(QmRectHorAlign::Center, a.GetHorAlign());
    EXPECT_EQ(60, a.GetRelSize(SIZ_INDEX));
    EXPECT_EQ(50, a.GetDistance(DIS_OPERATORSIZE));
    EXPECT_EQ(ITALIC_NORMAL, a.GetFont(FNT_VARIABLE).GetItalic());
    EXPECT_EQ(rtl::OUString(u"QuorSymbol"), a.GetFont(FNT_MATH).GetName());
    EXPECT_TRUE(a == b);
    b.SetDistance(DIS_FRACTION, 11);
    EXPECT_FALSE(a == b);
    a = b;
    EXPECT_TRUE(a == b);
    b.SetDefaultFont(FNT_TEXT, true);
    EXPECT_FALSE(a == b);
}

TEST(FormulaFormat, PointsConvertWith7227PointsToTheInch)
{
    struct Case
    {
        long pts, mm100;
    };
    for (Case c : {Case{12, 422}, Case{2, 70}, Case{128, 4499}, Case{0, 0}, Case{24, 844}})
    {
        // With 2540 hundredths of a millimetre to the inch, 12 points give 12 * 2540 / 72.27 =
        // 421.75, rounded to 422, and the way back, 422 * 72.27 / 2540 = 12.007, rounds to 12
        // again.
        EXPECT_EQ(c.mm100, QmPtsTo100thMm(c.pts)) << c.pts;
        EXPECT_EQ(c.pts, Qm100thMmToPts(c.mm100)) << c.pts;
    }
}

TEST(FormulaFormat, FacesKeepAMinimumHeightAndScale)
{
    QmFace aFace;
    aFace.SetSize(Size(0, 10));
    EXPECT_EQ(70, aFace.GetSize().Height());
    aFace.SetSize(Size(100, 1000));
    // The border follows the height at a twentieth: 1000 gives 50, and the 400 of the font copied
    // in below gives 20 in place of the 7 set by hand.
    EXPECT_EQ(50, aFace.GetBorderWidth());
    aFace *= Fraction(1, 2);
    EXPECT_EQ(Size(50, 500), aFace.GetSize());
    aFace.SetBorderWidth(7);
    aFace = Font(rtl::OUString(u"X"), Size(0, 400));
    EXPECT_EQ(20, aFace.GetBorderWidth()); // a font copied in resets the border width
}

TEST(FormulaSymbols, NamesAreFoundThroughTheManager)
{
    QmSymSetManager aManager(137);
    const Font aFont(rtl::OUString(u"QuorSymbol"), Size(0, 422));
    aManager.AddReplaceSymbol(
        QmSymbolDef(rtl::OUString(u"alpha"), aFont, 0x03B1, rtl::OUString(u"Greek")));
    aManager.AddReplaceSymbol(
        QmSymbolDef(rtl::OUString(u"beta"), aFont, 0x03B2, rtl::OUString(u"Greek")));
    // The set name "Other" has no effect because alpha exists already: the new character takes the
    // old symbol's place in "Greek".
    aManager.AddReplaceSymbol(
        QmSymbolDef(rtl::OUString(u"alpha"), aFont, 0x0061, rtl::OUString(u"Other")));
    EXPECT_EQ(1, aManager.GetSymbolSetCount()); // replacing the symbol made no set
    ASSERT_NE(nullptr, aManager.SymbolByName(rtl::OUString(u"alpha")));
    EXPECT_EQ(0x0061, aManager.SymbolByName(rtl::OUString(u"alpha"))->GetCharacter());
    EXPECT_EQ(nullptr, aManager.SymbolByName(rtl::OUString(u"ALPHA")));

    auto pSet = std::make_unique<QmSymbolSet>(rtl::OUString(u"Later"));
    pSet->AddSymbol(
        std::make_unique<QmSymbolDef>(rtl::OUString(u"beta"), aFont, 0x0062, rtl::OUString()));
    aManager.AddSymbolSet(std::move(pSet));
    // With equal names the symbol of the earlier set is found.
    EXPECT_EQ(0x03B2, aManager.SymbolByName(rtl::OUString(u"beta"))->GetCharacter());
    EXPECT_EQ(3, aManager.SymbolCount());
    // Positions run through the sets in order: Greek holds alpha at 0 and beta at 1, so the beta
    // of Later is at 2 and 3 is past the end.
    EXPECT_EQ(0x0062, aManager.SymbolByPosition(2)->GetCharacter());
    EXPECT_EQ(nullptr, aManager.SymbolByPosition(3));
    aManager.DeleteSymbolSet(0);
    EXPECT_EQ(0x0062, aManager.SymbolByName(rtl::OUString(u"beta"))->GetCharacter());
}

TEST(FormulaSymbols, DocumentSymbolsAreNotSavedAndEmptyLoadIsUnmodified)
{
    QmSymSetManager aManager;
    aManager.Load({});
    EXPECT_FALSE(aManager.IsModified());
    const Font aFont(rtl::OUString(u"QuorSymbol"), Size(0, 422));
    QmSymbolDef aUser(rtl::OUString(u"u"), aFont, 'u', rtl::OUString(u"S"));
    QmSymbolDef aDoc(rtl::OUString(u"d"), aFont, 'd', rtl::OUString(u"S"));
    aDoc.SetDocSymbol(true);
    aManager.Load({aUser, aDoc, QmSymbolDef(rtl::OUString(), aFont, 'x', rtl::OUString(u"S"))});
    EXPECT_TRUE(aManager.IsModified());
    EXPECT_EQ(2, aManager.SymbolCount()); // the nameless one is skipped
    std::vector<QmSymbolDef> aSaved = aManager.SymbolsToSave();
    ASSERT_EQ(1u, aSaved.size());
    EXPECT_EQ(rtl::OUString(u"u"), aSaved[0].GetName());
}

TEST(FormulaSymbols, HashFollowsTheNameCodeUnits)
{
    // h = i + h * (c + 1) from h = 1.
    EXPECT_EQ(1u, QmSymSetManager::HashName(rtl::OUString()));
    EXPECT_EQ(98u, QmSymSetManager::HashName(rtl::OUString(u"a")));
    // 'a' is 97, so h = 0 + 1 * 98 = 98; 'b' is 98, so h = 1 + 98 * 99 = 9703.
    EXPECT_EQ(1u + 98u * 99u, QmSymSetManager::HashName(rtl::OUString(u"ab")));
}
} // namespace
