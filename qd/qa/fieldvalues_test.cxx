// What fields show in the module's texts: the handler the document binds to its outliners,
// asked as the edit engine asks it, with a set clock and user.
#include "viewframetest.hxx"
#include <basetools/urlhistory.hxx>

#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/presobj.hxx>
#include <drawviewsh/qdpopup.hxx>

#include <guikit/menu.hxx>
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
// Builds a three-slide Impress document under a fixed clock and a fixed user, so that the expected
// texts are the same on any day. Show() asks for one field's text and leaves the colours the
// handler chose in maTextColor and maFieldColor.
class FieldValues : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitDrawModule();
        // Date takes day, month, year: this is February 13, 1996, a Tuesday, at 13:45:30. The
        // expected texts of variable dates and times below derive from it.
        qvx::SetFieldClock([] { return DateTime(Date(13, 2, 1996), Time(13, 45, 30)); });
        QvtUserOptions::SetUser(u"Ann", u"Smith", u"AS");
        mpShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        Doc().CreateFirstPages();
        mpShell->InitNew();
        // The two copies bring the document to three slides, with indices 0 to 2 and page numbers
        // 1 to 3.
        Doc().DuplicateSlide(0);
        Doc().DuplicateSlide(1);
        for (sal_uInt16 i = 0; i < 3; ++i)
            Doc().GetQdPage(i, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE, true);
    }
    void TearDown() override
    {
        // The document goes while the module is still there; user and clock are shared by the
        // whole process and are reset for the next test.
        mpShell.reset();
        QvtUserOptions::SetUser(OUString(), OUString(), OUString());
        qvx::SetFieldClock({});
        qd::ExitDrawModule();
    }
    QdDrawDocument& Doc() { return *mpShell->GetDoc(); }
    QdPage* Slide(sal_uInt16 n) { return Doc().GetQdPage(n, PK_STANDARD); }
    QdPage* Master() { return Doc().GetMasterQdPage(0, PK_STANDARD); }
    // Null when the page has no title object of this type; Show() then works as if no text object
    // were given.
    static const QdrTextObj* TitleOf(QdPage* pPage)
    {
        return dynamic_cast<const QdrTextObj*>(pPage->GetPresObj(PRESOBJ_TITLE));
    }
    // The text of a field as the document's draw outliner lays it out.
    OUString Show(const QvxFieldData& rField, const QdrPage* pPainted = nullptr,
                  const QdrTextObj* pTextObj = nullptr)
    {
        // The document has one draw outliner for all calls, so the text object is set just for
        // this question and cleared below. Left in place, it would give the next call a page that
        // its test did not ask for.
        QdrOutliner& rOutliner = Doc().GetDrawOutliner();
        rOutliner.SetTextObj(pTextObj);
        maTextColor.reset();
        // A marker colour, set before the call: afterwards a test can tell whether the handler
        // cleared the field colour or left it alone. The text colour starts empty for the opposite
        // reason, to show whether one was set.
        maFieldColor = Color(0xEEEEEE);
        const OUString aText = rOutliner.CalcFieldValue(QvxFieldItem(rField), 0, 0, pPainted,
                                                        maTextColor, maFieldColor);
        rOutliner.SetTextObj(nullptr);
        return aText;
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
    std::optional<Color> maTextColor, maFieldColor;
};

// The page is looked for first in the painted page, then in the text object's own page. A slide
// gives its number, a master the placeholder.
TEST_F(FieldValues, PageNumbersOnSlidesAndThePlaceholderOnMasters)
{
    const QvxPageField aPage;
    // A master's field painted under slide 3.
    EXPECT_EQ(Show(aPage, Slide(2), TitleOf(Master())), OUString(u"3"));
    // Without a text object or a current document the document is unknown.
    EXPECT_EQ(Show(aPage, Slide(2)), OUString(u"<number>"));
    // Nothing is painted here, so the title's own slide counts: index 1 is page 2.
    EXPECT_EQ(Show(aPage, nullptr, TitleOf(Slide(1))), OUString(u"2"));
    // Edited on the master itself, or painted as the master: the placeholder.
    EXPECT_EQ(Show(aPage, nullptr, TitleOf(Master())), OUString(u"<number>"));
    EXPECT_EQ(Show(aPage, Master()), OUString(u"<number>"));
    EXPECT_EQ(Show(aPage), OUString(u"<number>"));
    // The painted page wins over the text object's.
    EXPECT_EQ(Show(aPage, Slide(0), TitleOf(Slide(2))), OUString(u"1"));
    // The document's numbering type: Roman capitals.
    Doc().SetPageNumType(2);
    // Compared with the document's own text for page 3, so the test checks that field and document
    // number alike, not how the numeral is spelled.
    const OUString aRoman = Show(aPage, Slide(2), TitleOf(Master()));
    EXPECT_EQ(aRoman, Doc().CreatePageNumberText(3));
}

TEST_F(FieldValues, HeaderFooterAndDateTimeFromThePagesSettings)
{
    // This is a copy: a change to it reaches the slide only through setHeaderFooterSettings(),
    // which is why that call follows each round of changes.
    qd::HeaderFooterSettings aSettings = Slide(1)->getHeaderFooterSettings();
    aSettings.headerText = u"Quarterly review";
    aSettings.footerText = OUString();
    aSettings.dateTimeFixed = true;
    aSettings.dateTimeText = u"Launch day";
    Slide(1)->setHeaderFooterSettings(aSettings);
    // Unlike the page number, these fields need no text object: the painted slide alone leads to
    // the settings.
    EXPECT_EQ(Show(QvxHeaderField(), Slide(1)), OUString(u"Quarterly review"));
    // An empty text shows one blank, so that the field keeps its place.
    EXPECT_EQ(Show(QvxFooterField(), Slide(1)), OUString(u" "));
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u"Launch day"));
    aSettings.dateTimeText = OUString();
    Slide(1)->setHeaderFooterSettings(aSettings);
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u" "));
    // A variable date and time is now, in the settings' format.
    aSettings.dateTimeFixed = false;
    // The result joins what the next test shows for date format 7, "February 13, 1996", and time
    // format 3, "13:45": the low hex digit matches the date format and the high one the time
    // format.
    aSettings.dateTimeFormat = 0x37;
    Slide(1)->setHeaderFooterSettings(aSettings);
    EXPECT_EQ(Show(QvxDateTimeField(), Slide(1)), OUString(u"February 13, 1996 13:45"));

    // On a master, or with no page at all, there are no settings to show and each field answers
    // with its own placeholder.
    EXPECT_EQ(Show(QvxHeaderField(), Master()), OUString(u"<header>"));
    EXPECT_EQ(Show(QvxFooterField()), OUString(u"<footer>"));
    EXPECT_EQ(Show(QvxDateTimeField(), nullptr, TitleOf(Master())), OUString(u"<date/time>"));
}

TEST_F(FieldValues, DatesTimesFilesAndAuthors)
{
    // The variable field ignores its stored 2001 date and reads the clock; the fixed one keeps the
    // stored date. Both use format 7.
    EXPECT_EQ(Show(QvxDateField(Date(1, 1, 2001), QVXFIELDTYPE_VAR, 7)),
              OUString(u"February 13, 1996"));
    EXPECT_EQ(Show(QvxDateField(Date(1, 1, 2001), QVXFIELDTYPE_FIX, 7)),
              OUString(u"January 1, 2001"));
    // Format 3 leaves out the seconds, so 13:45:30 shows as "13:45".
    EXPECT_EQ(Show(QvxExtTimeField(Time(8, 0), QVXFIELDTYPE_VAR, 3)), OUString(u"13:45"));
    EXPECT_EQ(Show(QvxExtTimeField(Time(8, 0), QVXFIELDTYPE_FIX, 3)), OUString(u"08:00"));

    // A variable author field shows the user working now, a fixed one who wrote it.
    EXPECT_EQ(Show(QvxAuthorField(u"Bob", u"Jones", u"BJ", QVXFIELDTYPE_VAR, 0)),
              OUString(u"Ann Smith"));
    EXPECT_EQ(Show(QvxAuthorField(u"Bob", u"Jones", u"BJ", QVXFIELDTYPE_FIX, 0)),
              OUString(u"Bob Jones"));

    // A variable file field names its document; a fixed one keeps its file.
    mpShell->SetName(u"Untitled 1");
    // Show() passes no text object here, so the variable field finds its document through the
    // current shell.
    QfxObjectShell::SetCurrent(mpShell.get());
    EXPECT_EQ(Show(QvxExtFileField(u"/old/place.odp", QVXFIELDTYPE_VAR, 0)),
              OUString(u"Untitled 1"));
    // Format 3 drops both folder and extension: "/old/place.odp" becomes "place".
    EXPECT_EQ(Show(QvxExtFileField(u"/old/place.odp", QVXFIELDTYPE_FIX, 3)), OUString(u"place"));
    // FieldValues::TearDown() does not reset the current shell, so it is done here before the
    // shell is destroyed.
    QfxObjectShell::SetCurrent(nullptr);
}

TEST_F(FieldValues, URLsShowTheirFormatInTheLinkColour)
{
    const OUString aURL = u"https://example.org/a";
    const Color aLink(qvtools::ColorConfig().GetColorValue(qvtools::LINKS).nColor);
    // Format 1 shows the address, 0 and 2 the given text, and an unknown format such as 7 nothing.
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 1)), aURL);
    // An assertion that ends the test, because the next line reads the optional's value.
    ASSERT_TRUE(maTextColor.has_value());
    EXPECT_EQ(maTextColor->GetColor(), aLink.GetColor());
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 2)), OUString(u"Example"));
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 0)), OUString(u"Example"));
    EXPECT_EQ(Show(QvxURLField(aURL, u"Example", OUString(), 7)), OUString());
}

// A link to a document the office opened shows in the visited colour, whatever its fragment.
TEST_F(FieldValues, ALinkToAnOpenedDocumentShowsInTheVisitedColour)
{
    const Color aLink(qvtools::ColorConfig().GetColorValue(qvtools::LINKS).nColor);
    const Color aVisited(qvtools::ColorConfig().GetColorValue(qvtools::LINKSVISITED).nColor);
    // With two equal colours the cases below could not tell a visited link from an unvisited one.
    ASSERT_NE(aLink.GetColor(), aVisited.GetColor());
    // The entry is not taken out again after the test, so the path is one that belongs to this
    // test. The last case needs an address that nobody has put into the history.
    INetURLHistory::GetOrCreate().PutUrl(
        INetURLObject(OUString(u"file:///tmp/fieldvalues-test/opened.odp")));
    const struct
    {
        const char16_t* pURL;
        Color aColour;
    } aCases[] = {
        {u"file:///tmp/fieldvalues-test/opened.odp", aVisited},
        {u"file:///tmp/fieldvalues-test/opened.odp#Slide 2", aVisited},
        {u"file:///tmp/fieldvalues-test/never.odp", aLink},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(rtl::OUStringToOString(c.pURL, RTL_TEXTENCODING_UTF8).getStr());
        // Only the colour matters here; the text is covered by the test above.
        Show(QvxURLField(c.pURL, u"There", OUString(), 0));
        ASSERT_TRUE(maTextColor.has_value());
        EXPECT_EQ(maTextColor->GetColor(), c.aColour.GetColor());
    }
}

TEST_F(FieldValues, MeasureFieldsLoseTheirFieldColourAndUnknownModulesAnswerNothing)
{
    // The measure field gets no text from this handler, and the marker colour set by Show() is
    // gone afterwards.
    EXPECT_EQ(Show(QdrMeasureField()), OUString());
    EXPECT_FALSE(maFieldColor.has_value());
    // The document's outliners outlive a module that already ended: they get no text.
    qd::ExitDrawModule();
    // The same question gave "3" while the module was running. Now the text is empty and the
    // marker colour is still there: the handler returned without touching it.
    EXPECT_EQ(Show(QvxPageField(), Slide(2), TitleOf(Master())), OUString());
    EXPECT_TRUE(maFieldColor.has_value());
    // TearDown() ends the module once more, so it has to be running again by then.
    qd::InitDrawModule();
}

// ---- the field format popup ------------------------------------------------------------------

class FieldPopup : public FieldValues
{
protected:
    // Clears choices a test left unused and the current shell first, because the base class then
    // destroys the document that the current shell may point to.
    void TearDown() override
    {
        PopupMenu::ResetScript();
        QfxObjectShell::SetCurrent(nullptr);
        FieldValues::TearDown();
    }
    // Opens the menu and chooses the item as the user would (0: closes it without a choice).
    static std::unique_ptr<QvxFieldData> choose(QdFieldPopup& rPopup, sal_uInt16 nItem)
    {
        // The choice must be queued before Execute(), which takes it in place of a user's click.
        // The caller owns the returned field; null means that the field stays as it is.
        PopupMenu::PushScriptedChoice(nItem);
        EXPECT_EQ(rPopup.Execute(nullptr, Point(20, 20)), nItem);
        return rPopup.TakeSelectedField();
    }
    // Walks by position, since a separator has no text to ask for. IDs and positions differ at the
    // top: "Fixed" is ID 1 at position 0, while the first format is ID 3 at position 3.
    static std::vector<OUString> texts(const QdFieldPopup& rPopup)
    {
        std::vector<OUString> aTexts;
        for (sal_uInt16 nPos = 0; nPos < rPopup.GetItemCount(); ++nPos)
            aTexts.push_back(rPopup.GetItemType(nPos) == MENUITEM_SEPARATOR
                                 ? OUString(u"-")
                                 : rPopup.GetItemText(rPopup.GetItemId(nPos)));
        return aTexts;
    }
};

TEST_F(FieldPopup, DateMenuOffersTodayInEachFormatAndChecksTheCurrentOnes)
{
    // The stored date lies in 2001 so that a menu built from it, and not from the clock, would
    // fail the comparison below.
    const QvxDateField aField(Date(1, 1, 2001), QVXFIELDTYPE_VAR, 6);
    QdFieldPopup aPopup(&aField, 0x0409);
    const std::vector<OUString> aExpected = {u"Fixed",
                                             u"Variable",
                                             u"-",
                                             u"Standard (short)",
                                             u"Standard (long)",
                                             u"02/13/96",
                                             u"02/13/1996",
                                             u"Feb 13, 1996",
                                             u"February 13, 1996",
                                             u"Tue, February 13, 1996",
                                             u"Tuesday, February 13, 1996"};
    EXPECT_EQ(texts(aPopup), aExpected);
    EXPECT_FALSE(aPopup.IsItemChecked(1));
    EXPECT_TRUE(aPopup.IsItemChecked(2));
    // For dates and times the item ID is the format plus 1: format 6 is item 7, "Feb 13, 1996".
    EXPECT_TRUE(aPopup.IsItemChecked(7));
    EXPECT_EQ(aPopup.GetItemBits(5), MIB_RADIOCHECK | MIB_AUTOCHECK);
    // Closing the menu, or choosing what is checked already, changes nothing.
    EXPECT_EQ(choose(aPopup, 0), nullptr);
    EXPECT_EQ(choose(aPopup, 7), nullptr);
}

TEST_F(FieldPopup, AVariableDateMadeFixedKeepsToday)
{
    const QvxDateField aField(Date(1, 1, 2001), QVXFIELDTYPE_VAR, 5);
    QdFieldPopup aPopup(&aField, 0);
    // Item 1 is "Fixed". The type changes, format 5 stays, and the date becomes the clock's day
    // instead of the stored January 1, 2001.
    std::unique_ptr<QvxFieldData> pNew = choose(aPopup, 1);
    const auto* pDate = dynamic_cast<const QvxDateField*>(pNew.get());
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(pDate->GetType(), QVXFIELDTYPE_FIX);
    EXPECT_EQ(pDate->GetFormat(), 5);
    EXPECT_EQ(pDate->GetDate(), Date(13, 2, 1996));

    // A format item changes the format only; the first one is the short standard format.
    QdFieldPopup aAgain(&aField, 0);
    // Item 3 stands for format 2. The type is not touched, so the stored date stays too.
    pNew = choose(aAgain, 3);
    pDate = dynamic_cast<const QvxDateField*>(pNew.get());
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(pDate->GetType(), QVXFIELDTYPE_VAR);
    EXPECT_EQ(pDate->GetFormat(), 2);
    EXPECT_EQ(pDate->GetDate(), Date(1, 1, 2001));
}

TEST_F(FieldPopup, TimeMenuAndAFixedTimeMadeVariable)
{
    const QvxExtTimeField aField(Time(8, 5), QVXFIELDTYPE_FIX, 4);
    QdFieldPopup aPopup(&aField, 0);
    // The field is fixed, so the items show its own 08:05 and not the clock's 13:45.
    const std::vector<OUString> aExpected = {
        u"Fixed",    u"Variable",    u"-",        u"Standard",    u"08:05",
        u"08:05:00", u"08:05:00.00", u"08:05 AM", u"08:05:00 AM", u"08:05:00.00 AM"};
    EXPECT_EQ(texts(aPopup), aExpected);
    EXPECT_TRUE(aPopup.IsItemChecked(1));
    EXPECT_TRUE(aPopup.IsItemChecked(5));
    // Made variable, the field still carries 08:05, though a variable time field shows the clock,
    // as the test of dates and times above checks.
    std::unique_ptr<QvxFieldData> pNew = choose(aPopup, 2);
    const auto* pTime = dynamic_cast<const QvxExtTimeField*>(pNew.get());
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(pTime->GetType(), QVXFIELDTYPE_VAR);
    EXPECT_EQ(pTime->GetFormat(), 4);
    EXPECT_EQ(pTime->GetTime(), Time(8, 5));

    QdFieldPopup aSeconds(&aField, 0);
    // Item 8, "08:05:00 AM", is format 7; the type stays fixed.
    pNew = choose(aSeconds, 8);
    pTime = dynamic_cast<const QvxExtTimeField*>(pNew.get());
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(pTime->GetFormat(), 7);
    EXPECT_EQ(pTime->GetType(), QVXFIELDTYPE_FIX);
}

TEST_F(FieldPopup, FileFieldOfADocumentNeverSavedGetsAnEmptyName)
{
    const QvxExtFileField aField(u"/old/place.odp", QVXFIELDTYPE_FIX, 0);
    QdFieldPopup aPopup(&aField, 0);
    const std::vector<OUString> aExpected = {u"Fixed",
                                             u"Variable",
                                             u"-",
                                             u"File name",
                                             u"Path/File name",
                                             u"Path",
                                             u"File name without extension"};
    EXPECT_EQ(texts(aPopup), aExpected);
    // File and author formats start at 0, so here the item ID is the format plus 3: format 0 is
    // item 3.
    EXPECT_TRUE(aPopup.IsItemChecked(3));
    // Outside a presentation or drawing document the field cannot change.
    EXPECT_EQ(choose(aPopup, 5), nullptr);

    mpShell->SetName(u"Untitled 1");
    QfxObjectShell::SetCurrent(mpShell.get());
    QdFieldPopup aInDocument(&aField, 0);
    // Item 5, "Path", is format 2. Even a fixed field takes its file from the current document
    // when it changes; this one was never saved, so "/old/place.odp" gives way to an empty name.
    std::unique_ptr<QvxFieldData> pNew = choose(aInDocument, 5);
    const auto* pFile = dynamic_cast<const QvxExtFileField*>(pNew.get());
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetFile(), OUString());
    EXPECT_EQ(pFile->GetFormat(), 2);
    EXPECT_EQ(pFile->GetType(), QVXFIELDTYPE_FIX);
}

TEST_F(FieldPopup, AuthorMenuLeavesOutEmptyAndRepeatedNames)
{
    // The user has no first name and initials that equal the last name.
    QvtUserOptions::SetUser(OUString(), u"Smith", u"Smith");
    const QvxAuthorField aField(OUString(), u"Smith", u"Smith", QVXFIELDTYPE_VAR, 1);
    QdFieldPopup aPopup(&aField, 0);
    // The full name is put together with a blank even when the first name is empty, hence "
    // Smith". The empty first name and the initials, which repeat "Smith", get no item.
    const std::vector<OUString> aExpected = {u"Fixed", u"Variable", u"-", u" Smith", u"Smith"};
    EXPECT_EQ(texts(aPopup), aExpected);
    // The check follows the field's own format number.
    EXPECT_TRUE(aPopup.IsItemChecked(4));
    EXPECT_EQ(choose(aPopup, 4), nullptr);

    const QvxAuthorField aFull(u"Bob", u"Jones", u"BJ", QVXFIELDTYPE_FIX, 0);
    QvtUserOptions::SetUser(u"Ann", u"Smith", u"AS");
    QdFieldPopup aFullPopup(&aFull, 0);
    // Two types, a separator and four names: nothing is empty or repeated this time.
    EXPECT_EQ(aFullPopup.GetItemCount(), 7);
    // Item 6 is format 3, the initials.
    std::unique_ptr<QvxFieldData> pNew = choose(aFullPopup, 6);
    const auto* pAuthor = dynamic_cast<const QvxAuthorField*>(pNew.get());
    ASSERT_NE(pAuthor, nullptr);
    // A changed author field is the current user's.
    EXPECT_EQ(pAuthor->GetShortName(), OUString(u"AS"));
    EXPECT_EQ(pAuthor->GetFormat(), 3);
    EXPECT_EQ(pAuthor->GetType(), QVXFIELDTYPE_FIX);
}

TEST_F(FieldPopup, OtherFieldsOfferOnlyTheTypes)
{
    const QvxPageField aField;
    QdFieldPopup aPopup(&aField, 0);
    // "Fixed", "Variable" and the separator. A page field has no other type to change to, so
    // choosing "Fixed" yields no new field.
    EXPECT_EQ(aPopup.GetItemCount(), 3);
    EXPECT_EQ(choose(aPopup, 1), nullptr);
}
} // namespace
