#include <cfgitem.hxx>

#include <office/configuration.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// A configuration directory holding the installed defaults of "Office.Math", set as the
// office's provider for the test and removed afterwards.
class MathConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string aPattern = (fs::temp_directory_path() / "quormath-config-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(aPattern.data()));
        maDir = aPattern;
        fs::create_directories(maDir / "defaults");
        fs::copy_file(QUORMATH_DEFAULTS_QCD, maDir / "defaults" / "Office.Math.qcd");
        Reopen();
    }
    void TearDown() override
    {
        utl::ConfigManager::SetConfigurationProvider({});
        std::error_code ec;
        fs::remove_all(maDir, ec);
    }
    // A new provider over the same files: what a later office session would read.
    void Reopen()
    {
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maDir.string())));
    }

    fs::path maDir;
};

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
    EXPECT_EQ(422, rFormat.GetBaseSize().Height());
    EXPECT_EQ(QmFormat().GetDistance(DIS_OPERATORSIZE), rFormat.GetDistance(DIS_OPERATORSIZE));
    for (sal_uInt16 i = 0; i < FNT_MATH; ++i)
    {
        EXPECT_TRUE(rFormat.IsDefaultFont(i)) << i;
        EXPECT_FALSE(rFormat.GetFont(i).GetName().isEmpty()) << i;
    }
    EXPECT_EQ(0, aConfig.SymbolCount());
    EXPECT_FALSE(aConfig.SymbolSetManager().IsModified());
}

TEST_F(MathConfigTest, GeneralSettingsAreWrittenAndReadBack)
{
    {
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
        aFormat.SetFont(FNT_VARIABLE, QmFace(aFont), false);
        aFormat.SetFont(FNT_TEXT, QmFace(aFont), false);
        aFormat.SetBaseSize(Size(0, 423));
        aFormat.SetDistance(DIS_FRACTION, 17);
        aFormat.SetTextmode(true);
        aConfig.ChangeStandardFormat(aFormat, true);
        EXPECT_EQ(1, aConfig.FontFormatList().GetCount());
        EXPECT_EQ(rtl::OUString(u"Id1"), aConfig.FontFormatList().IdAt(0));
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
    EXPECT_EQ(1, aConfig.FontFormatList().GetCount());
}

TEST_F(MathConfigTest, SymbolsAreWrittenAndReadBackAndFontFormatsPruned)
{
    {
        QmMathConfig aConfig;
        aConfig.FontFormatList().Add(rtl::OUString(u"Id7"),
                                     QmFontFormat(Font(rtl::OUString(u"Unused"), Size())));
        const Font aGreek(rtl::OUString(u"DejaVu Sans"), Size(0, 422));
        std::vector<QmSymbolDef> aSymbols{
            QmSymbolDef(rtl::OUString(u"alpha"), aGreek, 0x03B1, rtl::OUString(u"Greek")),
            QmSymbolDef(rtl::OUString(u"beta"), aGreek, 0x03B2, rtl::OUString(u"Greek"), true)};
        aConfig.WriteSymbolList(aSymbols);
        EXPECT_EQ(nullptr, aConfig.FontFormatList().Find(rtl::OUString(u"Id7")));
    }
    Reopen();
    QmMathConfig aConfig;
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
    EXPECT_EQ(0, aAgain.SymbolCount());
    for (sal_uInt16 i = 0; i < aAgain.FontFormatList().GetCount(); ++i)
        EXPECT_NE(rtl::OUString(u"DejaVu Sans"), aAgain.FontFormatList().FormatAt(i)->aName);
}

TEST_F(MathConfigTest, UnchangedFormatWritesNothing)
{
    {
        QmMathConfig aConfig;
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
    EXPECT_EQ(rtl::OUString(u"Id2"), aList.MakeNewId());
    EXPECT_EQ(rtl::OUString(u"Id3"), aList.IdFor(QmFontFormat(aFont)));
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
