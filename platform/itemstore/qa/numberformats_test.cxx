// The number formats supplier and number formatter services, created by name as the database
// front end and the report model create them.
#include <itemstore/numfmtsupplier.hxx>
#include <office/bootstrap.hxx>
#include <comphelper/numbers.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/MalformedNumberFormatException.hxx>
#include <com/tav/quor/util/NotNumericException.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatPreviewer.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Gives each test an office context of its own, with a supplier and a formatter already joined.
// The services are made by name through the context's service manager, so the tests also cover
// their registration in the library.
class NumberFormatServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components = {u"libnumberformats.so"};
        mxContext = office::createOfficeContext(setup);
        // create returns a bare interface that may be empty. Querying with QUERY_THROW ends the
        // set-up here instead of letting a test run into a null reference.
        mxSupplier.set(create(u"com.tav.quor.util.NumberFormatsSupplier"), orv::QUERY_THROW);
        mxFormatter.set(create(u"com.tav.quor.util.NumberFormatter"), orv::QUERY_THROW);
        mxFormatter->attachNumberFormatsSupplier(mxSupplier);
    }
    void TearDown() override
    {
        // The services are released before the context they were created with is disposed.
        mxFormatter.clear();
        mxSupplier.clear();
        // The context and its service manager hold each other until the context is disposed.
        if (const orv::Reference<lang::XComponent> x(mxContext, orv::QUERY); x.is())
            x->dispose();
    }
    // Each call makes a new instance, which the tests use to get a second supplier or a formatter
    // with nothing attached.
    orv::Reference<orv::XInterface> create(const char16_t* pName)
    {
        return mxContext->getServiceManager()->createInstanceWithContext(OUString(pName),
                                                                         mxContext);
    }

    orv::Reference<orv::XComponentContext> mxContext;
    orv::Reference<util::XNumberFormatsSupplier> mxSupplier;
    orv::Reference<util::XNumberFormatter> mxFormatter;
};

// A supplier of another kind: one format, "0.000" under key 7.
class ForeignFormats
    : public cppo::WeakImplHelper<util::XNumberFormatsSupplier, util::XNumberFormats>
{
    // The smallest format object that the formatter can use. It gives out no property info and
    // ignores what is set.
    class Format : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
    {
    public:
        orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override
        {
            return {};
        }
        void SAL_CALL setPropertyValue(const OUString&, const orv::Any&) override {}
        orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
        {
            if (rName == u"FormatString")
                return orv::Any(OUString(u"0.000"));
            // Each name other than FormatString gets the number type, so even a question for the
            // locale is answered with a number.
            return orv::Any(util::NumberFormat::NUMBER);
        }
    };

public:
    // One object plays both parts, the supplier and its collection of formats.
    orv::Reference<util::XNumberFormats> SAL_CALL getNumberFormats() override { return this; }
    orv::Reference<beans::XPropertySet> SAL_CALL getByKey(sal_Int32 nKey) override
    {
        // An unknown key gives an empty reference and no exception, so the formatter has to cope
        // with that.
        return nKey == 7 ? new Format : nullptr;
    }
    sal_Int32 SAL_CALL queryKey(const OUString& rCode, const lang::Locale&, bool) override
    {
        // -1 stands for a code that is not held, and addNew uses it to refuse any new one.
        return rCode == u"0.000" ? 7 : -1;
    }
    sal_Int32 SAL_CALL addNew(const OUString&, const lang::Locale&) override { return -1; }
};
} // namespace

TEST_F(NumberFormatServices, ValuesShownByKey)
{
    EXPECT_EQ(mxSupplier, mxFormatter->getNumberFormatsSupplier());
    // Dates are days counted from 30 December 1899, so 35108 is 13 February 1996. Times are
    // fractions of a day: 0.5729166666666666 times 24 is 13.75 hours, or 13:45. The percent format
    // multiplies by 100 and rounds, so 0.256 gives 26%.
    const struct
    {
        sal_Int32 nKey;
        double fValue;
        const char16_t* pText;
    } aCases[] = {
        {0, 1234.56789, u"1234.56789"},
        {4, 1234.5, u"1,234.50"},
        {10, 0.256, u"26%"},
        {20, -1234.5, u"-$1,234.50"},
        {30, 35108, u"02/13/96"},
        {40, 0.5729166666666666, u"13:45:00"},
        {60, 123456, u"1.23E+005"},
        {80, 0, u"FALSE"},
        {4711, 2.5, u"2.5"}, // a key not held: the general format
    };
    for (const auto& c : aCases)
        EXPECT_EQ(OUString(c.pText), mxFormatter->convertNumberToString(c.nKey, c.fValue))
            << c.nKey;
    // The text format passes a text through unchanged.
    EXPECT_EQ(u"abc", mxFormatter->formatString(70, u"abc"));
    // The form for editing has the year in four digits, where the same key shows only two.
    EXPECT_EQ(u"02/13/1996", mxFormatter->getInputString(30, 35108));
}

TEST_F(NumberFormatServices, TextReadBack)
{
    // Starting from the general format, key 0, the text decides the key: a date gives 30, a
    // percent sign 10, a currency sign 20, and a plain number stays at 0 even with a thousands
    // separator. Where the starting format already suits the text, its own key comes back, as with
    // 40 and 50. The values follow the same scales: 12.5% is 0.125 and 6:00 PM is 18/24 = 0.75.
    const struct
    {
        sal_Int32 nKey;
        const char16_t* pText;
        sal_Int32 nDetected;
        double fValue;
    } aCases[] = {
        {0, u"2/13/96", 30, 35108}, {0, u"12.5%", 10, 0.125},    {0, u"$3.00", 20, 3},
        {0, u"1,234.5", 0, 1234.5}, {50, u"2/13/96", 50, 35108}, {0, u"true", 80, 1},
        {40, u"6:00 PM", 40, 0.75},
    };
    for (const auto& c : aCases)
    {
        EXPECT_EQ(c.nDetected, mxFormatter->detectNumberFormat(c.nKey, OUString(c.pText)))
            << OUString(c.pText);
        EXPECT_DOUBLE_EQ(c.fValue, mxFormatter->convertStringToNumber(c.nKey, OUString(c.pText)))
            << OUString(c.pText);
    }
    // An empty text is no number and does not count as 0, and February has no 30th. Both calls
    // have to refuse, so that a caller never gets a key for a text that has no value.
    for (const char16_t* pBad : {u"abc", u"", u"2/30/2024"})
    {
        EXPECT_THROW(mxFormatter->convertStringToNumber(0, OUString(pBad)),
                     util::NotNumericException);
        EXPECT_THROW(mxFormatter->detectNumberFormat(0, OUString(pBad)), util::NotNumericException);
    }
}

// A supplier made with a locale reads typed dates in that locale's order; ISO's form is read in
// every locale, and a form of another order is no date.
TEST_F(NumberFormatServices, ASuppliersLocaleOrdersTypedDates)
{
    // 39813 is 31 December 2008. In German order 1.2.08 is 1 February, 39479, not 2 January, and
    // 10:30 adds 10.5/24 = 0.4375. A day of 32 is refused and not carried over into the next
    // month.
    const struct
    {
        const char16_t* pLanguage;
        const char16_t* pCountry;
        const char16_t* pText;
        double fDays; // 0: no date
    } aCases[] = {
        {u"de", u"DE", u"31.12.2008", 39813},
        {u"de", u"DE", u"1.2.08", 39479},
        {u"de", u"DE", u"12/31/2008", 0},
        {u"de", u"DE", u"2008-12-31", 39813},
        {u"de", u"DE", u"31.12.2008 10:30", 39813.4375},
        {u"de", u"DE", u"32.12.2008", 0},
        {u"en", u"US", u"12/31/2008", 39813},
        {u"en", u"US", u"31.12.2008", 0},
        {u"en", u"GB", u"31/12/2008", 39813},
        {u"ja", u"JP", u"2008/12/31", 39813},
        {u"nl", u"NL", u"31-12-2008", 39813},
        {u"sv", u"SE", u"2008-12-31", 39813},
        {u"fr", u"FR", u"12/31/2008", 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pLanguage) + u"-" + c.pCountry + u" " + c.pText);
        // The locale is handed over as an argument on creation, so each case needs a supplier of
        // its own.
        orv::Reference<util::XNumberFormatsSupplier> xSupplier(
            mxContext->getServiceManager()->createInstanceWithArgumentsAndContext(
                u"com.tav.quor.util.NumberFormatsSupplier",
                {orv::Any(lang::Locale{c.pLanguage, c.pCountry, OUString()})}, mxContext),
            orv::QUERY_THROW);
        // Attaching replaces the supplier of the case before, so the one formatter serves all of
        // them.
        mxFormatter->attachNumberFormatsSupplier(xSupplier);
        if (c.fDays == 0)
        {
            EXPECT_THROW(mxFormatter->convertStringToNumber(0, OUString(c.pText)),
                         util::NotNumericException);
            continue;
        }
        EXPECT_DOUBLE_EQ(c.fDays, mxFormatter->convertStringToNumber(0, OUString(c.pText)));
        const sal_Int32 nKey = mxFormatter->detectNumberFormat(0, OUString(c.pText));
        const sal_Int16 nType = xSupplier->getNumberFormats()
                                    ->getByKey(nKey)
                                    ->getPropertyValue(u"Type")
                                    .get<sal_Int16>();
        // The type is a set of flags, and a date with a time can carry more than the date flag, so
        // the bit is tested and not the whole value.
        EXPECT_TRUE(nType & util::NumberFormat::DATE) << nType;
    }
    // An argument that is not a locale makes the creation fail instead of being passed over.
    EXPECT_THROW(
        mxContext->getServiceManager()->createInstanceWithArgumentsAndContext(
            u"com.tav.quor.util.NumberFormatsSupplier", {orv::Any(sal_Int32(7))}, mxContext),
        lang::IllegalArgumentException);
}

TEST_F(NumberFormatServices, FormatsAddedThroughTheSupplierObject)
{
    // Gets from the interface to the C++ object behind it. The result can be null, so it is
    // checked before use.
    QvNumberFormatsSupplierObj* pObj = QvNumberFormatsSupplierObj::getImplementation(mxSupplier);
    ASSERT_NE(nullptr, pObj);
    sal_Int32 nPos = 0;
    sal_Int16 nType = 0;
    sal_uInt32 nKey = 0;
    // The position, type and key are filled in by the call; the key is what the interface side is
    // asked for next.
    ASSERT_TRUE(pObj->GetNumberFormatter()->PutEntry(u"DD.MM.YYYY", nPos, nType, nKey));

    // The format was added on the C++ side and is read through the interface, which shows that
    // both work on the same table.
    orv::Reference<beans::XPropertySet> xFormat = mxSupplier->getNumberFormats()->getByKey(nKey);
    ASSERT_TRUE(xFormat.is());
    EXPECT_EQ(orv::Any(OUString(u"DD.MM.YYYY")), xFormat->getPropertyValue(u"FormatString"));
    EXPECT_EQ(orv::Any(util::NumberFormat::DATE), xFormat->getPropertyValue(u"Type"));
    lang::Locale aLocale;
    // No locale was given when the format was added, so it carries the supplier's own, US English.
    ASSERT_TRUE(xFormat->getPropertyValue(u"Locale") >>= aLocale);
    EXPECT_EQ(u"en", aLocale.Language);
    EXPECT_EQ(u"US", aLocale.Country);
    EXPECT_EQ(u"13.02.1996", mxFormatter->convertNumberToString(sal_Int32(nKey), 35108));

    orv::Reference<util::XNumberFormatTypes> xTypes(mxSupplier->getNumberFormats(),
                                                    orv::QUERY_THROW);
    // The standard formats have fixed keys: 70 for text, and 0 as the first index for this locale.
    EXPECT_EQ(70, xTypes->getStandardFormat(util::NumberFormat::TEXT, aLocale));
    EXPECT_EQ(0, xTypes->getStandardIndex(aLocale));
    // another supplier holds formats of its own
    orv::Reference<util::XNumberFormatsSupplier> xOther(
        create(u"com.tav.quor.util.NumberFormatsSupplier"), orv::QUERY_THROW);
    EXPECT_NE(orv::Any(OUString(u"DD.MM.YYYY")),
              xOther->getNumberFormats()->getByKey(nKey)->getPropertyValue(u"FormatString"));
}

TEST_F(NumberFormatServices, CodesAreLookedUpAndAddedThroughTheFormats)
{
    const orv::Reference<util::XNumberFormats> xFormats = mxSupplier->getNumberFormats();
    const lang::Locale aLocale{u"en", u"US", u""};
    // Looking up a code never adds it: a built-in code gives its fixed key, and one not yet held
    // gives -1.
    EXPECT_EQ(4, xFormats->queryKey(u"#,##0.00", aLocale, false));
    EXPECT_EQ(-1, xFormats->queryKey(u"0.0000", aLocale, false));

    // From here the code is held under a key of its own, and adding it again returns that key. A
    // built-in code is treated alike and comes back as 4, so callers can add without looking
    // first.
    const sal_Int32 nKey = xFormats->addNew(u"0.0000", aLocale);
    EXPECT_GT(nKey, 0);
    EXPECT_EQ(nKey, xFormats->queryKey(u"0.0000", aLocale, true));
    EXPECT_EQ(nKey, xFormats->addNew(u"0.0000", aLocale)); // held once
    EXPECT_EQ(u"3.1416", mxFormatter->convertNumberToString(nKey, 3.14159));
    EXPECT_EQ(4, xFormats->addNew(u"#,##0.00", aLocale));

    try
    {
        xFormats->addNew(u"0 Q", aLocale);
        // Reached only when no exception came; without it a missing exception would go unnoticed.
        FAIL() << "a code that is no format was added";
    }
    catch (const util::MalformedNumberFormatException& e)
    {
        // The exception carries the position in the code at which reading failed.
        EXPECT_GE(e.CheckPos, 0);
    }
    // The failed attempt must leave nothing behind in the table.
    EXPECT_EQ(-1, xFormats->queryKey(u"0 Q", aLocale, false));
}

TEST_F(NumberFormatServices, Preview)
{
    // The previewer is a second interface of the same formatter. It works from a code and not from
    // a key, so nothing has to be added first.
    orv::Reference<util::XNumberFormatPreviewer> xPreview(mxFormatter, orv::QUERY_THROW);
    const lang::Locale aLocale{u"en", u"US", u""};
    EXPECT_EQ(u"50.0%", xPreview->convertNumberToPreviewString(u"0.0%", 0.5, aLocale, true));
    EXPECT_EQ(u"Tuesday", xPreview->convertNumberToPreviewString(u"NNN", 35108, aLocale, true));
    // The same bad code raises a different exception here than it does from addNew, so a caller
    // that uses both has to catch both.
    EXPECT_THROW(xPreview->convertNumberToPreviewString(u"0 Q", 1, aLocale, true),
                 lang::IllegalArgumentException);
}

TEST_F(NumberFormatServices, SupplierOfAnotherKindLendsItsCodes)
{
    // The formatter cannot count on its own kind of supplier, so it must work through the
    // interfaces alone. Key 7 leads to the code 0.000, which shows 2 as 2.000, and for key 8,
    // where getByKey returns nothing, the general format is used.
    mxFormatter->attachNumberFormatsSupplier(new ForeignFormats);
    EXPECT_EQ(u"2.000", mxFormatter->convertNumberToString(7, 2));
    EXPECT_EQ(u"2.5", mxFormatter->convertNumberToString(8, 2.5)); // no such format
    EXPECT_DOUBLE_EQ(1.5, mxFormatter->convertStringToNumber(7, u"1.5"));
}

// What a format is, by key, as the helpers of the front ends read it through the formatter.
TEST_F(NumberFormatServices, FormatTypeAndPropertiesByKey)
{
    const orv::Reference<util::XNumberFormatTypes> xTypes(mxSupplier->getNumberFormats(),
                                                          orv::QUERY_THROW);
    const lang::Locale aLocale{u"en", u"US", OUString()};
    struct Case
    {
        sal_Int16 nType;
        const char* code;
    };
    const Case aCases[] = {
        {util::NumberFormat::DATE, "MM/DD/YY"},
        {util::NumberFormat::TEXT, "@"},
        {util::NumberFormat::PERCENT, "0%"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.code);
        // The key is looked up by type and not written out, then traced back to the type, the code
        // and the locale.
        const sal_Int32 nKey = xTypes->getStandardFormat(c.nType, aLocale);
        EXPECT_EQ(comphelper::getNumberFormatType(mxFormatter, nKey), c.nType);
        // The helper takes either the formatter or the formats themselves, and both ways must give
        // the same type.
        EXPECT_EQ(comphelper::getNumberFormatType(mxSupplier->getNumberFormats(), nKey), c.nType);
        OUString sCode;
        EXPECT_TRUE(comphelper::getNumberFormatProperty(mxFormatter, nKey, u"FormatString") >>=
                    sCode);
        EXPECT_EQ(sCode, OUString::createFromAscii(c.code));
        lang::Locale aFormatLocale;
        EXPECT_TRUE(comphelper::getNumberFormatProperty(mxFormatter, nKey, u"Locale") >>=
                    aFormatLocale);
        EXPECT_EQ(aFormatLocale.Language, u"en");
        // The helper answers an unknown property with an empty value, so callers need no handler
        // for an exception.
        EXPECT_FALSE(
            comphelper::getNumberFormatProperty(mxFormatter, nKey, u"Nonsense").hasValue());
    }
    // no formatter, no formats: nothing is known
    EXPECT_EQ(comphelper::getNumberFormatType(orv::Reference<util::XNumberFormatter>(), 0),
              util::NumberFormat::UNDEFINED);
    EXPECT_FALSE(comphelper::getNumberFormatProperty({}, 0, u"Type").hasValue());
    // A formatter without a supplier is a valid object that knows no formats; the type is
    // undefined, as it is for a null reference.
    const orv::Reference<util::XNumberFormatter> xUnattached(
        create(u"com.tav.quor.util.NumberFormatter"), orv::QUERY_THROW);
    EXPECT_EQ(comphelper::getNumberFormatType(xUnattached, 0), util::NumberFormat::UNDEFINED);
}

// The supplier's settings: the null date, which dates shown count from.
TEST_F(NumberFormatServices, NullDateIsASettingOfTheSupplier)
{
    // The settings are reached by querying the supplier itself for its property set.
    const orv::Reference<beans::XPropertySet> xSettings(mxSupplier, orv::QUERY_THROW);
    util::Date aDate;
    ASSERT_TRUE(xSettings->getPropertyValue(u"NullDate") >>= aDate);
    EXPECT_EQ(aDate.Day, 30);
    EXPECT_EQ(aDate.Month, 12);
    EXPECT_EQ(aDate.Year, 1899);
    // 0 in a date format shows the null date; day 1 after 1/1/1904 is 1/2/1904
    const orv::Reference<util::XNumberFormatTypes> xTypes(mxSupplier->getNumberFormats(),
                                                          orv::QUERY_THROW);
    const sal_Int32 nDate =
        xTypes->getStandardFormat(util::NumberFormat::DATE, lang::Locale{u"en", u"US", OUString()});
    aDate.Day = 1;
    aDate.Month = 1;
    aDate.Year = 1904;
    // The change reaches the formatter that is already attached, with no need to attach the
    // supplier again.
    xSettings->setPropertyValue(u"NullDate", orv::Any(aDate));
    EXPECT_EQ(mxFormatter->convertNumberToString(nDate, 1), u"01/02/04");
    // The preview counts from the supplier's null date too, although it is given only a code and
    // an empty locale.
    const orv::Reference<util::XNumberFormatPreviewer> xPreview(mxFormatter, orv::QUERY_THROW);
    EXPECT_EQ(xPreview->convertNumberToPreviewString(u"YYYY-MM-DD", 1, {}, true), u"1904-01-02");
    // A value that is not a date is refused with an exception.
    EXPECT_THROW(xSettings->setPropertyValue(u"NullDate", orv::Any(sal_Int32(3))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xSettings->getPropertyValue(u"Nothing"), beans::UnknownPropertyException);
}
