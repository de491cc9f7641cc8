/*
 * Checks the math configuration from loading to storage: the defaults, the predefined and
 * translated symbols, the settings and formats that survive a reopen, the list that gives font
 * formats their identifiers, and the module that shares all this with documents. The round-trip
 * tests keep the first QmMathConfig in an inner block, so it is destroyed before Reopen(), and a
 * second one then reads what was stored. Symbol name tables are static state of QmSymbolNames, so
 * they are installed before a configuration loads its symbols and removed before the test ends.
 * Formats and symbols both refer to FontFormatList, so writing either can change it.
 */
#include "mathconfigfixture.hxx"
#include "treedump.hxx"

#include <cfgitem.hxx>
#include <qmconfig.hxx>
#include <docsh.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <parse.hxx>
#include <symbolnames.hxx>

#include <office/configuration.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
TEST_F(MathConfigTest, FreshConfigurationHasTheDefaults)
{
    QmMathConfig aConfig;
    EXPECT_EQ(0, aConfig.GetPrintSize());
    EXPECT_EQ(100, aConfig.GetPrintZoomFactor());
    EXPECT_TRUE(aConfig.GetPrintTitle() && aConfig.GetPrintFormulaText() &&
                aConfig.GetPrintFrame());
    EXPECT_TRUE(aConfig.GetIgnoreSpacesRight() && aConfig.GetToolboxVisible() &&
                aConfig.GetAutoRedraw() && aConfig.GetFormulaCursor());
    const QmFormat& rFormat = aConfig.StandardFormat();
    // This is the height pointsToHundredthMM(12) gives, as the list test further down checks.
    // Exact arithmetic, 12 * 2540 / 72, would give 423.
    EXPECT_EQ(422, rFormat.GetBaseSize().Height());
    EXPECT_EQ(QmFormat().GetDistance(DIS_OPERATORSIZE), rFormat.GetDistance(DIS_OPERATORSIZE));
    // The loop stops before FNT_MATH, so nothing is asserted here about that font. A default font
    // still has to carry a real name.
    for (sal_uInt16 i = 0; i < FNT_MATH; ++i)
    {
        EXPECT_TRUE(rFormat.IsDefaultFont(i)) << i;
        EXPECT_FALSE(rFormat.GetFont(i).GetName().isEmpty()) << i;
    }
    EXPECT_EQ(120, aConfig.SymbolCount());
    // Loading a non-empty list leaves the manager's modified flag set.
    EXPECT_TRUE(aConfig.SymbolSetManager().IsModified());
}

// The predefined sets ship: Greek letters upright and italic in the symbol font, and the
// special symbols.
TEST_F(MathConfigTest, PredefinedSymbolSetsShip)
{
    QmMathConfig aConfig;
    const QmSymSetManager& rSymbols = aConfig.SymbolSetManager();
    ASSERT_EQ(3, rSymbols.GetSymbolSetCount());
    // One expected symbol: pName is the lookup key, and the other fields are compared with the
    // definition found.
    struct Case
    {
        const char16_t* pName;
        sal_Unicode cChar;
        const char16_t* pSet;
        FontItalic eItalic;
    };
    // The italic set reuses code points of the upright one: "alpha" and "ialpha" are both U+03B1
    // and differ in set and italic attribute. Names are case-sensitive in effect, since "OMEGA"
    // has to give the capital U+03A9.
    const Case aCases[] = {
        {u"alpha", 0x03B1, u"Greek", ITALIC_NONE},
        {u"pi", 0x03C0, u"Greek", ITALIC_NONE},
        {u"OMEGA", 0x03A9, u"Greek", ITALIC_NONE},
        {u"varsigma", 0x03C2, u"Greek", ITALIC_NONE},
        {u"ialpha", 0x03B1, u"iGreek", ITALIC_NORMAL},
        {u"iPI", 0x03A0, u"iGreek", ITALIC_NORMAL},
        {u"infinite", 0x221E, u"Special", ITALIC_NONE},
        {u"notequal", 0x2260, u"Special", ITALIC_NONE},
    };
    for (const Case& c : aCases)
    {
        const QmSymbolDef* p = rSymbols.SymbolByName(rtl::OUString(c.pName));
        // An assertion, not an expectation, because p is dereferenced right after it. The message
        // names the failing table row.
        ASSERT_NE(nullptr, p) << ToUtf8(rtl::OUString(c.pName));
        EXPECT_EQ(c.cChar, p->GetCharacter());
        EXPECT_EQ(rtl::OUString(c.pSet), p->GetSetName());
        EXPECT_TRUE(p->IsPredefined());
        EXPECT_EQ(rtl::OUString(u"QuorSymbol"), p->GetFace().GetName());
        EXPECT_EQ(c.eItalic, p->GetFace().GetItalic());
    }
    // This is the German name of "infinite". It must not resolve while no German tables are
    // installed.
    EXPECT_EQ(nullptr, rSymbols.SymbolByName(rtl::OUString(u"unendlich")));

    // A formula's "%pi" draws the letter in the symbol font.
    QmFormulaParser aParser;
    // The parser is given no symbol set. The manager goes to ApplyFormat instead, so the node's
    // text and font are checked only after that call.
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"%pi r^2"));
    pTree->ApplyFormat(aConfig.StandardFormat(), &rSymbols);
    const QmNode* pSpecial =
        QmFindInSubtree(static_cast<const QmNode*>(pTree.get()),
                        [](const QmNode& r) { return r.GetType() == QmNodeKind::Special; });
    ASSERT_NE(nullptr, pSpecial);
    EXPECT_EQ(rtl::OUString(u"\u03C0"), static_cast<const QmTextNode*>(pSpecial)->GetText());
    EXPECT_EQ(rtl::OUString(u"QuorSymbol"), pSpecial->GetFont().GetName());
}

// With the German texts the predefined symbols and sets show German names and are still stored
// under their export names, which an English session reads back.
TEST_F(MathConfigTest, PredefinedSymbolNamesAreTranslated)
{
    office::ResourceManager aGerman(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR),
                                    rtl::OUString(u"de-DE"));
    // The tables have to be in place before the configuration below is created, because its
    // symbols take their shown names and set names from them.
    QmSymbolNames::SetTables(std::make_unique<QmSymbolNameTables>(aGerman));
    EXPECT_EQ(rtl::OUString(u"unendlich"), QmSymbolNames::UiName(rtl::OUString(u"infinite")));
    EXPECT_EQ(rtl::OUString(u"infinite"), QmSymbolNames::ExportName(rtl::OUString(u"unendlich")));
    EXPECT_EQ(rtl::OUString(u"Spezial"), QmSymbolNames::UiSetName(rtl::OUString(u"Special")));
    EXPECT_EQ(rtl::OUString(u"iGreek"),
              QmSymbolNames::ExportSetName(rtl::OUString(u"iGriechisch")));
    // A name without a translation gives an empty string, not the name itself, so callers can tell
    // the two cases apart.
    EXPECT_EQ(rtl::OUString(), QmSymbolNames::UiName(rtl::OUString(u"nosuchsymbol")));
    {
        QmMathConfig aConfig;
        const QmSymbolDef* p = aConfig.SymbolSetManager().SymbolByName(rtl::OUString(u"unendlich"));
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(rtl::OUString(u"infinite"), p->GetExportName());
        EXPECT_EQ(rtl::OUString(u"Spezial"), p->GetSetName());
        EXPECT_EQ(0x221E, p->GetCharacter());
        // "alpha" is spelled the same in both languages, yet its set name is still translated.
        const QmSymbolDef* pAlpha =
            aConfig.SymbolSetManager().SymbolByName(rtl::OUString(u"alpha"));
        ASSERT_NE(nullptr, pAlpha);
        EXPECT_EQ(rtl::OUString(u"Griechisch"), pAlpha->GetSetName());
        // Stores the symbols while German names are showing. Only the export names may reach the
        // storage, or the English part below would not find "infinite".
        aConfig.WriteSymbolList(aConfig.SymbolSetManager().SymbolsToSave());
    }
    // The parser's export conversion writes the stored name.
    QmFormulaParser aParser;
    aParser.SetExportSymbolNames(true);
    aParser.ParseFormula(rtl::OUString(u"%unendlich + %alpha"));
    // The conversion changes the parser's own text: "%unendlich" becomes "%infinite", while
    // "%alpha" has the same name in both languages and stays.
    EXPECT_EQ(rtl::OUString(u"%infinite + %alpha"), aParser.GetText());

    // The German tables go before the reopen, so that nothing German can help the English session
    // to read the list.
    QmSymbolNames::SetTables(nullptr);
    Reopen();
    office::ResourceManager aEnglish(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    QmSymbolNames::SetTables(std::make_unique<QmSymbolNameTables>(aEnglish));
    QmMathConfig aConfig;
    // The same count as in a fresh configuration shows that no symbol was lost or doubled by the
    // change of language.
    EXPECT_EQ(120, aConfig.SymbolCount());
    const QmSymbolDef* p = aConfig.SymbolSetManager().SymbolByName(rtl::OUString(u"infinite"));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(rtl::OUString(u"Special"), p->GetSetName());
    // aEnglish is destroyed when the test ends, and the tables built from it would otherwise stay
    // installed for the tests that follow.
    QmSymbolNames::SetTables(nullptr);
}

TEST_F(MathConfigTest, GeneralSettingsAreWrittenAndReadBack)
{
    {
        // Each value set here differs from its default (0, 100, true and true), so a setting that
        // was not stored would show up after the reopen. AutoRedraw is left alone and has to keep
        // its default.
        QmMathConfig aConfig;
        aConfig.SetPrintSize(2);
        aConfig.SetPrintZoomFactor(150);
        aConfig.SetIgnoreSpacesRight(false);
        aConfig.SetFormulaCursor(false);
        aConfig.WriteGeneralSettings();
    }
    Reopen();
    QmMathConfig aConfig;
    EXPECT_EQ(2, aConfig.GetPrintSize());
    EXPECT_EQ(150, aConfig.GetPrintZoomFactor());
    EXPECT_FALSE(aConfig.GetIgnoreSpacesRight());
    EXPECT_FALSE(aConfig.GetFormulaCursor());
    EXPECT_TRUE(aConfig.GetAutoRedraw());
}

TEST_F(MathConfigTest, StandardFormatSharesOneFontFormatForEqualFonts)
{
    {
        QmMathConfig aConfig;
        QmFormat aFormat(aConfig.StandardFormat());
        Font aFont(rtl::OUString(u"DejaVu Serif"), Size(0, 423));
        aFont.SetWeight(WEIGHT_BOLD);
        // The last argument says whether the font counts as a default. With false, the slot must
        // still be reported as chosen after reading back, even though both slots share one stored
        // format.
        aFormat.SetFont(FNT_VARIABLE, QmFace(aFont), false);
        aFormat.SetFont(FNT_TEXT, QmFace(aFont), false);
        // 423 is one more than 12 points convert back to, so the reopened value reveals that the
        // height was stored in whole points.
        aFormat.SetBaseSize(Size(0, 423));
        aFormat.SetDistance(DIS_FRACTION, 17);
        aFormat.SetTextmode(true);
        aConfig.ChangeStandardFormat(aFormat, true);
        // One new format beside the two of the predefined symbols.
        EXPECT_EQ(3, aConfig.FontFormatList().GetCount());
        // Two formats are already in the list, so the new one gets the third identifier. Had the
        // variable and text fonts been stored separately, the count would be 4.
        EXPECT_EQ(rtl::OUString(u"Id3"), aConfig.FontFormatList().IdFor(QmFontFormat(aFont)));
    }
    Reopen();
    QmMathConfig aConfig;
    const QmFormat& rFormat = aConfig.StandardFormat();
    EXPECT_EQ(422, rFormat.GetBaseSize().Height()); // 423 is written as 12 points
    EXPECT_EQ(17, rFormat.GetDistance(DIS_FRACTION));
    EXPECT_TRUE(rFormat.IsTextmode());
    EXPECT_FALSE(rFormat.IsDefaultFont(FNT_VARIABLE));
    EXPECT_FALSE(rFormat.IsDefaultFont(FNT_TEXT));
    EXPECT_TRUE(rFormat.IsDefaultFont(FNT_NUMBER));
    EXPECT_EQ(rtl::OUString(u"DejaVu Serif"), rFormat.GetFont(FNT_TEXT).GetName());
    EXPECT_EQ(WEIGHT_BOLD, rFormat.GetFont(FNT_VARIABLE).GetWeight());
    EXPECT_EQ(3, aConfig.FontFormatList().GetCount());
}

TEST_F(MathConfigTest, SymbolsAreWrittenAndReadBackAndFontFormatsPruned)
{
    {
        QmMathConfig aConfig;
        // Neither a symbol nor the standard format uses this entry, so writing the symbol list has
        // to drop it.
        aConfig.FontFormatList().Add(rtl::OUString(u"Id7"),
                                     QmFontFormat(Font(rtl::OUString(u"Unused"), Size())));
        const Font aGreek(rtl::OUString(u"DejaVu Sans"), Size(0, 422));
        // The fifth argument marks beta as predefined, and alpha leaves it out. The mark has to
        // survive storage.
        std::vector<QmSymbolDef> aSymbols{
            QmSymbolDef(rtl::OUString(u"alpha"), aGreek, 0x03B1, rtl::OUString(u"Greek")),
            QmSymbolDef(rtl::OUString(u"beta"), aGreek, 0x03B2, rtl::OUString(u"Greek"), true)};
        aConfig.WriteSymbolList(aSymbols);
        EXPECT_EQ(nullptr, aConfig.FontFormatList().Find(rtl::OUString(u"Id7")));
    }
    Reopen();
    QmMathConfig aConfig;
    // The written list replaces the 120 predefined symbols instead of adding to them.
    ASSERT_EQ(2, aConfig.SymbolCount());
    const QmSymbolDef* pAlpha = aConfig.SymbolSetManager().SymbolByName(rtl::OUString(u"alpha"));
    ASSERT_NE(nullptr, pAlpha);
    EXPECT_EQ(0x03B1, pAlpha->GetCharacter());
    EXPECT_EQ(rtl::OUString(u"Greek"), pAlpha->GetSetName());
    EXPECT_EQ(rtl::OUString(u"DejaVu Sans"), pAlpha->GetFace().GetName());
    const QmSymbolDef* pBeta = aConfig.SymbolSetManager().SymbolByName(rtl::OUString(u"beta"));
    ASSERT_NE(nullptr, pBeta);
    EXPECT_TRUE(pBeta->IsPredefined());
    EXPECT_EQ(rtl::OUString(u"beta"), pBeta->GetExportName());

    // An empty list empties the set and keeps only the formats of the standard format.
    aConfig.WriteSymbolList({});
    Reopen();
    QmMathConfig aAgain;
    // A stored empty list means no symbols. It must not be taken for a missing list, which would
    // bring the predefined ones back.
    EXPECT_EQ(0, aAgain.SymbolCount());
    for (sal_uInt16 i = 0; i < aAgain.FontFormatList().GetCount(); ++i)
        EXPECT_NE(rtl::OUString(u"DejaVu Sans"), aAgain.FontFormatList().FormatAt(i)->aName);
}

TEST_F(MathConfigTest, UnchangedFormatWritesNothing)
{
    {
        QmMathConfig aConfig;
        // The copy compares equal to the current format, so even an explicit change request must
        // not create the user file. The check comes after the block, when the configuration is
        // already destroyed.
        aConfig.ChangeStandardFormat(QmFormat(aConfig.StandardFormat()), true);
    }
    EXPECT_FALSE(fs::exists(maDir / "user" / "Office.Math.qcu"));
}

TEST(FontFormatList, EmptyListAnswersNothing)
{
    QmFontFormatList aList;
    EXPECT_EQ(rtl::OUString(u"Id1"), aList.newId());
    EXPECT_EQ(nullptr, aList.findFormat(rtl::OUString(u"Id1")));
    EXPECT_EQ(nullptr, aList.formatAt(0));
    // Failed lookups answer with an empty string or a null pointer, both for unknown identifiers
    // and for positions past the end.
    EXPECT_EQ(rtl::OUString(), aList.findId(QmFontFormat()));
    EXPECT_EQ(rtl::OUString(), aList.idAt(0));
    aList.Add(rtl::OUString(u"A"), QmFontFormat());
    aList.Add(rtl::OUString(u"B"), QmFontFormat());
    EXPECT_EQ(rtl::OUString(u"A"), aList.findId(QmFontFormat())); // the first of equal formats
    EXPECT_EQ(422, pointsToHundredthMM(12));
    EXPECT_EQ(0, pointsToHundredthMM(0));
    const QmMiscSettings aDefaults;
    EXPECT_EQ(100, aDefaults.nPrintZoomFactor);
    EXPECT_TRUE(aDefaults.bIgnoreSpacesRight);
}

TEST(FontFormatList, NewIdentifiersFillTheFirstGap)
{
    QmFontFormatList aList;
    EXPECT_FALSE(aList.IsModified());
    aList.Add(rtl::OUString(u"Id1"), QmFontFormat());
    Font aFont(rtl::OUString(u"X"), Size());
    aList.Add(rtl::OUString(u"Id3"), QmFontFormat(aFont));
    aList.Add(rtl::OUString(u"Id3"), QmFontFormat()); // identifiers stay unique
    EXPECT_EQ(2, aList.GetCount());
    // Id1 and Id3 are taken, so the gap Id2 comes before Id4. The call only proposes the name: Id2
    // is still free when IdForOrAdd uses it below.
    EXPECT_EQ(rtl::OUString(u"Id2"), aList.MakeNewId());
    EXPECT_EQ(rtl::OUString(u"Id3"), aList.IdFor(QmFontFormat(aFont)));
    // With false this is a pure lookup, and an unknown format yields an empty identifier. With
    // true the same format is entered under the next free one.
    EXPECT_EQ(rtl::OUString(),
              aList.IdForOrAdd(QmFontFormat(Font(rtl::OUString(u"Y"), Size())), false));
    EXPECT_EQ(rtl::OUString(u"Id2"),
              aList.IdForOrAdd(QmFontFormat(Font(rtl::OUString(u"Y"), Size())), true));
    aList.Remove(rtl::OUString(u"Id1"));
    EXPECT_EQ(nullptr, aList.Find(rtl::OUString(u"Id1")));
    EXPECT_EQ(rtl::OUString(), aList.IdAt(9));
    EXPECT_EQ(nullptr, aList.FormatAt(9));
}
} // namespace

TEST_F(MathConfigTest, ModuleSharesConfigurationSymbolsAndFormat)
{
    QmModule& rModule = QmModule::Start();
    EXPECT_EQ(&rModule, QmModule::Get());
    EXPECT_EQ(&rModule, &QmModule::Start()); // once per process
    *GetAppData(QM_APP_DATA_SLOT) = nullptr;
    // The slot is filled again by hand afterwards, because the module outlives this test and
    // others may look it up there.
    EXPECT_EQ(&rModule, &QmModule::Start()); // also when the slot was emptied
    *GetAppData(QM_APP_DATA_SLOT) = &rModule;

    QmSymSetManager& rSymbols = rModule.SymbolSets();
    // Comparing addresses shows that the module hands out the configuration's own manager, so a
    // change through one is seen through the other.
    EXPECT_EQ(&rModule.Configuration().SymbolSetManager(), &rSymbols);
    const QmSymbolDef* pAlpha = rSymbols.SymbolByName(u"alpha");
    ASSERT_NE(nullptr, pAlpha);
    EXPECT_EQ(0x03B1, pAlpha->GetCharacter());

    QmDocShell aShell(rSymbols, QmDocShell::CreateMode::Standard,
                      rModule.Configuration().StandardFormat());
    EXPECT_TRUE(rModule.Configuration().StandardFormat() == aShell.GetFormulaFormat());
    aShell.SetFormulaText(u"%alpha");
    EXPECT_GT(aShell.GetFormulaSize().Width(), 0);
    EXPECT_EQ(MAP_100TH_MM, rModule.ScratchDevice().GetMapMode().GetMapUnit());
}

// The older local names of four languages come from their own lists, one language at a time.
TEST_F(MathConfigTest, SymbolNamesOfOlderLanguages)
{
    fs::create_directories(maDir / "res" / "en-US");
    {
        // The inner block closes the stream, so the file is complete before the resource manager
        // reads it. The doubled backslash puts a literal \n into the file, which separates the
        // names of one list: "alpha\npi" gives two.
        std::ofstream aRes(maDir / "res" / "en-US" / "qm.res");
        aRes << "23102=alpha\n23103=alpha\n23105=Greek\n23106=Greek\n"
                "23107=alpha\\npi\n23108=Grec\n23113=alfa\n23114=Griego\\nEspecial\n";
    }
    office::ResourceManager aTexts(rtl::OUString::fromUtf8((maDir / "res").string()));
    const QmSymbolNameTables aTables(aTexts);

    const std::vector<rtl::OUString>* pFrench = aTables.SymbolNamesForLanguage(1036);
    ASSERT_NE(pFrench, nullptr);
    EXPECT_EQ(*pFrench, (std::vector<rtl::OUString>{u"alpha", u"pi"}));
    // Equal pointers, not just equal contents, prove that the list was kept.
    EXPECT_EQ(aTables.SymbolNamesForLanguage(1036), pFrench); // kept, not read again
    EXPECT_EQ(aTables.SymbolNamesForLanguage(1031), nullptr); // German has no older list
    ASSERT_NE(aTables.SymbolNamesForLanguage(3082), nullptr);
    EXPECT_EQ(*aTables.SymbolNamesForLanguage(3082), (std::vector<rtl::OUString>{u"alfa"}));
    // The set names have a cache of their own.
    ASSERT_NE(aTables.SymbolSetNamesForLanguage(1036), nullptr);
    EXPECT_EQ(*aTables.SymbolSetNamesForLanguage(1036), (std::vector<rtl::OUString>{u"Grec"}));
    EXPECT_EQ(*aTables.SymbolSetNamesForLanguage(3082),
              (std::vector<rtl::OUString>{u"Griego", u"Especial"}));
    // A language whose list the texts lack has an empty one.
    ASSERT_NE(aTables.SymbolNamesForLanguage(1040), nullptr);
    // An empty list differs from a null pointer: 1040 is a language with older names whose text is
    // absent here, while 1031 and 255 have no such list at all.
    EXPECT_TRUE(aTables.SymbolNamesForLanguage(1040)->empty());
    EXPECT_EQ(aTables.SymbolSetNamesForLanguage(255), nullptr);
}
