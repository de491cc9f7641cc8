// What fields show in the module's texts: the handler the document binds to its outliners,
// asked as the edit engine asks it, with a set clock and user.
#include "viewframetest.hxx"

#include <DrawDocShell.hxx>
#include <qdmod.hxx>
#include <qdpage.hxx>
#include <presobj.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/useroptions.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

namespace
{
class FieldValues : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitDrawModule();
        qvx::SetFieldClock([] { return DateTime(Date(13, 2, 1996), Time(13, 45, 30)); });
        QvtUserOptions::SetUser(u"Ann", u"Smith", u"AS");
        mpShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        Doc().CreateFirstPages();
        mpShell->InitNew();
        Doc().DuplicateSlide(0);
        Doc().DuplicateSlide(1);
        for (sal_uInt16 i = 0; i < 3; ++i)
            Doc().GetQdPage(i, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE, true);
    }
    void TearDown() override
    {
        mpShell.reset();
        QvtUserOptions::SetUser(OUString(), OUString(), OUString());
        qvx::SetFieldClock({});
        qd::ExitDrawModule();
    }
    QdDrawDocument& Doc() { return *mpShell->GetDoc(); }
    QdPage* Slide(sal_uInt16 n) { return Doc().GetQdPage(n, PK_STANDARD); }
    QdPage* Master() { return Doc().GetMasterQdPage(0, PK_STANDARD); }
    static const QdrTextObj* TitleOf(QdPage* pPage)
    {
        return dynamic_cast<const QdrTextObj*>(pPage->GetPresObj(PRESOBJ_TITLE));
    }
    // The text of a field as the document's draw outliner lays it out.
    OUString Show(const QvxFieldData& rField, const QdrPage* pPainted = nullptr,
                  const QdrTextObj* pTextObj = nullptr)
    {
        QdrOutliner& rOutliner = Doc().GetDrawOutliner();
        rOutliner.SetTextObj(pTextObj);
        maTextColor.reset();
        maFieldColor = Color(0xEEEEEE);
        const OUString aText = rOutliner.CalcFieldValue(QvxFieldItem(rField), 0, 0, pPainted,
                                                        maTextColor, maFieldColor);
        rOutliner.SetTextObj(nullptr);
        return aText;
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
    std::optional<Color> maTextColor, maFieldColor;
};

TEST_F(FieldValues, PageNumbersOnSlidesAndThePlaceholderOnMasters)
{
    const QvxPageField aPage;
    // A master's field painted under slide 3.
    EXPECT_EQ(Show(aPage, Slide(2), TitleOf(Master())), OUString(u"3"));
    // Without a text object or a current document the document is unknown.
    EXPECT_EQ(Show(aPage, Slide(2)), OUString(u"<number>"));
    EXPECT_EQ(Show(aPage, nullptr, TitleOf(Slide(1))), OUString(u"2"));
    // Edited on the master itself, or painted as the master: the placeholder.
    EXPECT_EQ(Show(aPage, nullptr, TitleOf(Master())), OUString(u"<number>"));
    EXPECT_EQ(Show(aPage, Master()), OUString(u"<number>"));
    EXPECT_EQ(Show(aPage), OUString(u"<number>"));
    // The painted page wins over the text object's.
    EXPECT_EQ(Show(aPage, Slide(0), TitleOf(Slide(2))), OUString(u"1"));
    // The document's numbering type: Roman capitals.
    Doc().SetPageNumType(2);
    const OUString aRoman = Show(aPage, Slide(2), TitleOf(Master()));
    EXPECT_EQ(aRoman, Doc().CreatePageNumberText(3));
}

TEST_F(FieldValues, HeaderFooterAndDateTimeFromThePagesSettings)
{
    qd::HeaderFooterSettings aSettings = Slide(1)->getHeaderFooterSettings();
    aSettings.headerText = u"Quarterly review";
    aSettings.footerText = OUString();
    aSettings.dateTimeFixed = true;
    aSettings.dateTimeText = u"Launch day";
    Slide(1)->setHeaderFooterSettings(aSettings);
    EXPECT_EQ(Show(QvxHeaderField(), Slide(1)), OUString(u"Quarterly review"));
    // An empty text shows one blank, so that the field keeps its place.
    EXPECT_EQ(Show(QvxFooterField(), Slide(1)), OUString(u" "));
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u"Launch day"));
    aSettings.dateTimeText = OUString();
    Slide(1)->setHeaderFooterSettings(aSettings);
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u" "));
    // A variable date and time is now, in the settings' format.
    aSettings.dateTimeFixed = false;
    aSettings.dateTimeFormat = 0x37;
    Slide(1)->setHeaderFooterSettings(aSettings);
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u"February 13, 1996 13:45"));

    EXPECT_EQ(Show(QvxHeaderField(), Master()), OUString(u"<header>"));
    EXPECT_EQ(Show(QvxFooterField()), OUString(u"<footer>"));
    EXPECT_EQ(Show(QvxDateTimeField(), nullptr, TitleOf(Master())), OUString(u"<date/time>"));
}

TEST_F(FieldValues, DatesTimesFilesAndAuthors)
{
    EXPECT_EQ(Show(QvxDateField(Date(1, 1, 2001), QVXFIELDTYPE_VAR, 7)),
              OUString(u"February 13, 1996"));
    EXPECT_EQ(Show(QvxDateField(Date(1, 1, 2001), QVXFIELDTYPE_FIX, 7)),
              OUString(u"January 1, 2001"));
    EXPECT_EQ(Show(QvxExtTimeField(Time(8, 0), QVXFIELDTYPE_VAR, 3)), OUString(u"13:45"));
    EXPECT_EQ(Show(QvxExtTimeField(Time(8, 0), QVXFIELDTYPE_FIX, 3)), OUString(u"08:00"));

    // A variable author field shows the user working now, a fixed one who wrote it.
    EXPECT_EQ(Show(QvxAuthorField(u"Bob", u"Jones", u"BJ", QVXFIELDTYPE_VAR, 0)),
              OUString(u"Ann Smith"));
    EXPECT_EQ(Show(QvxAuthorField(u"Bob", u"Jones", u"BJ", QVXFIELDTYPE_FIX, 0)),
              OUString(u"Bob Jones"));

    // A variable file field names its document; a fixed one keeps its file.
    mpShell->SetName(u"Untitled 1");
    QfxObjectShell::SetCurrent(mpShell.get());
    EXPECT_EQ(Show(QvxExtFileField(u"/old/place.odp", QVXFIELDTYPE_VAR, 0)),
              OUString(u"Untitled 1"));
    EXPECT_EQ(Show(QvxExtFileField(u"/old/place.odp", QVXFIELDTYPE_FIX, 3)), OUString(u"place"));
    QfxObjectShell::SetCurrent(nullptr);
}

TEST_F(FieldValues, URLsShowTheirFormatInTheLinkColour)
{
    const OUString aURL = u"https://example.org/a";
    const Color aLink(qvtools::ColorConfig().GetColorValue(qvtools::LINKS).nColor);
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 1)), aURL);
    ASSERT_TRUE(maTextColor.has_value());
    EXPECT_EQ(maTextColor->GetColor(), aLink.GetColor());
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 2)), OUString(u"Example"));
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 0)), OUString(u"Example"));
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 7)), OUString());
}

TEST_F(FieldValues, MeasureFieldsLoseTheirFieldColourAndUnknownModulesAnswerNothing)
{
    EXPECT_EQ(Show(QdrMeasureField()), OUString());
    EXPECT_FALSE(maFieldColor.has_value());
    // The document's outliners outlive a module that already ended: they get no text.
    qd::ExitDrawModule();
    EXPECT_EQ(Show(QvxPageField(), Slide(2), TitleOf(Master())), OUString());
    EXPECT_TRUE(maFieldColor.has_value());
    qd::InitDrawModule();
}
} // namespace
