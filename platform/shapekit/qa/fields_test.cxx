// Text fields: what each format shows, fixed and variable values under a set clock, the field
// item, the language of a text position and the outliner's field-value handler.
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/textitems.hxx>

#include <itemstore/itemset.hxx>
#include <itemstore/numformat.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

namespace
{
// Checks what text fields show once the clock is pinned: SetUp hands qvx::SetFieldClock a function
// that returns one set moment, and TearDown takes it away again. Variable date and time fields
// show that moment, while fixed ones show the value they were built with. Most tests are tables of
// a format number and the text it must give, run through GetFormatted. The last test goes through
// an Outliner instead, where a field's text and colours come from a handler linked to a
// HandlerCall.
struct FieldsTest : ::testing::Test
{
    void SetUp() override
    {
        // Tuesday, 13 February 1996, 13:45:30.25
        qvx::SetFieldClock([] { return DateTime(Date(13, 2, 1996), Time(13, 45, 30, 25)); });
    }
    // The clock is set outside the fixture object, so without this reset the 1996 time would stay
    // in force for tests run later in the same process.
    void TearDown() override { qvx::SetFieldClock({}); }
    QvNumberFormatter maFormatter;
};

// Formats 0, 1 and 2 give the same short date, and 3 the same long one as 9. For format 7 a fixed
// field built with 1 January 2001 gives "January 1, 2001", while a variable one gives "February
// 13, 1996" from the clock.
TEST_F(FieldsTest, DateFormats)
{
    const struct
    {
        sal_Int32 nFormat;
        const char16_t* pText;
    } aCases[] = {
        {0, u"2/13/96"},
        {1, u"2/13/96"},
        {2, u"2/13/96"},
        {3, u"Tuesday, February 13, 1996"},
        {4, u"02/13/96"},
        {5, u"02/13/1996"},
        {6, u"Feb 13, 1996"},
        {7, u"February 13, 1996"},
        {8, u"Tue, February 13, 1996"},
        {9, u"Tuesday, February 13, 1996"},
    };
    // A fixed field keeps its date, a variable one shows today.
    QvxDateField aFixed(Date(1, 1, 2001), QVXFIELDTYPE_FIX, 7);
    EXPECT_EQ(aFixed.GetFormatted(maFormatter, 0x0409), OUString(u"January 1, 2001"));
    for (const auto& c : aCases)
    {
        // The stored date differs from the clock's on purpose of the check: a variable field that
        // showed its own value would read 2001 and fail in each row.
        QvxDateField aField(Date(1, 1, 2001), QVXFIELDTYPE_VAR, c.nFormat);
        // The language here is German (0x0407), yet the expected names are English, so the texts
        // do not follow the language argument.
        EXPECT_EQ(aField.GetFormatted(maFormatter, 0x0407), OUString(c.pText)) << c.nFormat;
    }
    // A day that does not exist gets no names.
    EXPECT_EQ(QvxDateField::GetFormatted(Date(Date::EMPTY), 7, maFormatter, 0),
              OUString(u"00/00/0000"));
}

// Formats 6 to 8 count twelve hours, where hour 0 shows as 12 AM and hour 12 as 12 PM: 0:05:09
// gives "12:05:09 AM". The fourth Time argument is in hundredths and is padded to two digits, so 7
// shows as ".07".
TEST_F(FieldsTest, TimeFormatsAndTheHoursAroundMidnightAndNoon)
{
    const struct
    {
        sal_Int32 nFormat;
        Time aTime;
        const char16_t* pText;
    } aCases[] = {
        {2, Time(13, 45, 30, 25), u"13:45:30"},    {3, Time(13, 45, 30, 25), u"13:45"},
        {4, Time(13, 45, 30, 25), u"13:45:30"},    {5, Time(13, 45, 30, 25), u"13:45:30.25"},
        {6, Time(13, 45, 30, 25), u"01:45 PM"},    {7, Time(0, 5, 9), u"12:05:09 AM"},
        {8, Time(12, 0, 0, 7), u"12:00:00.07 PM"}, {6, Time(11, 59), u"11:59 AM"},
    };
    for (const auto& c : aCases)
    {
        QvxExtTimeField aField(c.aTime, QVXFIELDTYPE_FIX, c.nFormat);
        EXPECT_EQ(aField.GetFormatted(maFormatter, 0), OUString(c.pText)) << c.nFormat;
    }
    // The stored 01:02 must not appear, since a variable field takes its time from the clock.
    QvxExtTimeField aNow(Time(1, 2), QVXFIELDTYPE_VAR, 4);
    EXPECT_EQ(aNow.GetFormatted(maFormatter, 0), OUString(u"13:45:30"));
}

// The low nibble picks the date format and the next one the time format, with a space between the
// two texts. 0x37 is date format 7 and time format 3, giving "December 24, 2026 18:30". A zero
// nibble drops its part, so 4 shows the date alone, 0x60 the time alone and 0 nothing, although a
// plain date field does show a date for format 0.
TEST_F(FieldsTest, DateAndTimeTogetherByTheFormatsNibbles)
{
    const Date aDate(24, 12, 2026);
    const Time aTime(18, 30);
    EXPECT_EQ(QvxDateTimeField::GetFormatted(aDate, aTime, 4, maFormatter, 0),
              OUString(u"12/24/26"));
    EXPECT_EQ(QvxDateTimeField::GetFormatted(aDate, aTime, 0x37, maFormatter, 0),
              OUString(u"December 24, 2026 18:30"));
    EXPECT_EQ(QvxDateTimeField::GetFormatted(aDate, aTime, 0x60, maFormatter, 0),
              OUString(u"06:30 PM"));
    EXPECT_EQ(QvxDateTimeField::GetFormatted(aDate, aTime, 0, maFormatter, 0), OUString());
}

// Format 0 gives the name with its extension, 1 the whole path, 2 the folder with its closing
// slash and 3 the name without extension. URL escapes are decoded, so %20 becomes a space. Only
// the last extension goes ("archive.tar.gz" gives "archive.tar"), and a leading dot does not start
// one. A name without a folder gives an empty text for format 2.
TEST_F(FieldsTest, FileFormatsOfURLsAndPaths)
{
    const struct
    {
        const char16_t* pFile;
        sal_Int32 nFormat;
        const char16_t* pText;
    } aCases[] = {
        {u"file:///home/ann/talk%20notes.odp", 0, u"talk notes.odp"},
        {u"file:///home/ann/talk%20notes.odp", 1, u"/home/ann/talk notes.odp"},
        {u"file:///home/ann/talk%20notes.odp", 2, u"/home/ann/"},
        {u"file:///home/ann/talk%20notes.odp", 3, u"talk notes"},
        {u"/tmp/archive.tar.gz", 3, u"archive.tar"},
        {u"/tmp/.profile", 3, u".profile"},
        {u"Untitled 1", 0, u"Untitled 1"},
        {u"Untitled 1", 2, u""},
        {u"", 1, u""},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(QvxExtFileField(c.pFile, QVXFIELDTYPE_FIX, c.nFormat).GetFormatted(),
                  OUString(c.pText))
            << OUString(c.pFile) << " " << c.nFormat;
}

TEST_F(FieldsTest, AuthorFormats)
{
    const QvxAuthorField aAnn(u"Ann", u"Smith", u"AS", QVXFIELDTYPE_FIX, 0);
    const char16_t* aTexts[] = {u"Ann Smith", u"Smith", u"Ann", u"AS"};
    // The format number is also the index into aTexts, so a new author format needs its text added
    // there, or the loop reads past the array.
    for (sal_Int32 n = 0; n < QVXAUTHORFORMAT_COUNT; ++n)
    {
        QvxAuthorField aField(aAnn);
        aField.SetFormat(n);
        EXPECT_EQ(aField.GetFormatted(), OUString(aTexts[n])) << n;
    }
    // With both names empty the space that joins them is still shown.
    EXPECT_EQ(QvxAuthorField().GetFormatted(), OUString(u" "));
}

// Equality of items means equal fields by kind and content, not the same field object. The pairs
// below differ in one thing each: the URL format, the field class, or the day of the date.
TEST_F(FieldsTest, FieldItemsCompareAndCopyTheirField)
{
    const QvxFieldItem aItem(QvxURLField(u"https://example.org", u"Example", u"_blank", 2));
    std::unique_ptr<QfxPoolItem> pCopy(aItem.Clone());
    EXPECT_TRUE(*pCopy == aItem);
    // The clone holds a field of its own; equal pointers here would mean two items sharing one
    // field.
    EXPECT_NE(static_cast<QvxFieldItem&>(*pCopy).GetField(), aItem.GetField());
    EXPECT_EQ(aItem.Which(), 4038);
    EXPECT_FALSE(aItem ==
                 QvxFieldItem(QvxURLField(u"https://example.org", u"Example", u"_blank", 1)));
    EXPECT_FALSE(QvxFieldItem(QvxPageField()) == QvxFieldItem(QvxHeaderField()));
    EXPECT_FALSE(QvxFieldItem(QvxDateField(Date(1, 1, 2000), QVXFIELDTYPE_FIX)) ==
                 QvxFieldItem(QvxDateField(Date(2, 1, 2000), QVXFIELDTYPE_FIX)));
    EXPECT_TRUE(QvxFieldItem(QvxPageField()) == QvxFieldItem(QvxPageField()));
}

struct HandlerCall
{
    int nCalls = 0;
    sal_uInt16 nPara = 0, nPos = 0;
};
// Both pointers arrive untyped, so the Link must be made with a HandlerCall and called with an
// EditFieldInfo. The answer goes back by writing into that info, and resetting oFieldColor tells
// the caller to use no field colour.
long answer(void* pInstance, void* pCaller)
{
    auto* pCall = static_cast<HandlerCall*>(pInstance);
    auto* pInfo = static_cast<EditFieldInfo*>(pCaller);
    ++pCall->nCalls;
    pCall->nPara = pInfo->nPara;
    pCall->nPos = pInfo->nPos;
    pInfo->aRepresentation = u"42";
    pInfo->oTextColor = Color(0x123456);
    pInfo->oFieldColor.reset();
    return 0;
}

// In paragraph 1 "paragraph" takes positions 7 to 16, with the end excluded: 7 is German, while 16
// falls back to the default language. Paragraph 0 has no character language and uses its paragraph
// attribute, French. Paragraph 9 does not exist and also yields the default.
TEST_F(FieldsTest, OutlinerAsksItsHandlerAndKnowsTheLanguageOfAPosition)
{
    QdrModel aModel;
    Outliner aOutliner(&aModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"first\nsecond paragraph");
    aOutliner.SetDefaultLanguage(0x0409);
    QfxItemSet aGerman(aOutliner.GetEmptyItemSet());
    aGerman.Put(QvxLanguageItem(0x0407, 4019));
    aOutliner.QuickSetAttribs(aGerman, ESelection(1, 7, 1, 16));
    QfxItemSet aFrench(aOutliner.GetEmptyItemSet());
    aFrench.Put(QvxLanguageItem(0x040C, 4019));
    aOutliner.SetParaAttribs(0, aFrench);
    EXPECT_EQ(aOutliner.GetLanguage(0, 2), 0x040C);
    EXPECT_EQ(aOutliner.GetLanguage(1, 0), 0x0409);
    EXPECT_EQ(aOutliner.GetLanguage(1, 7), 0x0407);
    EXPECT_EQ(aOutliner.GetLanguage(1, 16), 0x0409);
    EXPECT_EQ(aOutliner.GetLanguage(9, 0), 0x0409);

    // Braces are needed, because with round brackets this line would declare a function.
    const QvxFieldItem aItem{QvxPageField()};
    // The field colour starts out set, so that the test can tell a colour left alone (no handler)
    // from one cleared by the handler.
    std::optional<Color> oText, oField = Color(0xFFFFFF);
    // Without a handler a field shows nothing and keeps its colours.
    EXPECT_EQ(aOutliner.CalcFieldValue(aItem, 1, 3, nullptr, oText, oField), OUString());
    EXPECT_TRUE(oField.has_value());
    HandlerCall aCall;
    aOutliner.SetCalcFieldValueHdl(Link(&aCall, &answer));
    EXPECT_EQ(aOutliner.CalcFieldValue(aItem, 1, 3, nullptr, oText, oField), OUString(u"42"));
    EXPECT_EQ(aCall.nCalls, 1);
    EXPECT_EQ(aCall.nPara, 1);
    EXPECT_EQ(aCall.nPos, 3);
    ASSERT_TRUE(oText.has_value());
    EXPECT_EQ(oText->GetColor(), 0x123456u);
    EXPECT_FALSE(oField.has_value());
}
} // namespace
