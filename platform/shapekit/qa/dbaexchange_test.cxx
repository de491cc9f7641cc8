// The data access descriptor's text form, which programs outside the process read, and the
// transferable's formats by command type.
#include <shapekit/dbaexchange.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
using qvx::DataAccessDescriptorProperty;
using qvx::ODataAccessDescriptor;
using rtl::OString;
using rtl::OUString;

TEST(DataAccessDescriptor, TextFormKeepsWhatOutsideProgramsCanUse)
{
    ODataAccessDescriptor aDescriptor;
    aDescriptor[DataAccessDescriptorProperty::DataSource] <<= OUString(u"Fruit = \u00e4pfel");
    // The value holds a real line break and a backslash followed by t. Both are escaped in the
    // text, as \n and \\, so that the value stays on one line and the backslash with its t is not
    // taken for an escape when read back.
    aDescriptor[DataAccessDescriptorProperty::Command] <<= OUString(u"SELECT 1\nFROM \\t");
    aDescriptor[DataAccessDescriptorProperty::CommandType] <<= sal_Int32(2);
    aDescriptor[DataAccessDescriptorProperty::Selection] <<=
        orv::Sequence<orv::Any>{orv::Any(sal_Int32(1)), orv::Any(sal_Int32(3))};
    // A flag that is false still gets its line: it counts as set, unlike a property never given.
    aDescriptor[DataAccessDescriptorProperty::BookmarkSelection] <<= false;
    // No form outside the process: left out.
    aDescriptor[DataAccessDescriptorProperty::Cursor] <<= sal_Int32(7);
    const OString aText = aDescriptor.toText();
    // The text is UTF-8, so the a umlaut takes two bytes. The data source's name has an equals
    // sign of its own, and reading back works only if the first one in the line ends the entry's
    // name.
    EXPECT_STREQ(aText.getStr(), "DataSourceName=Fruit = \xc3\xa4pfel\n"
                                 "Command=SELECT 1\\nFROM \\\\t\n"
                                 "CommandType=2\n"
                                 "Selection=1,3\n"
                                 "BookmarkSelection=false\n");

    ODataAccessDescriptor aRead;
    ASSERT_TRUE(ODataAccessDescriptor::fromText(aText, aRead));
    OUString aCommand;
    aRead[DataAccessDescriptorProperty::Command] >>= aCommand;
    EXPECT_EQ(aCommand, u"SELECT 1\nFROM \\t");
    orv::Sequence<orv::Any> aRows;
    ASSERT_TRUE(aRead[DataAccessDescriptorProperty::Selection] >>= aRows);
    ASSERT_EQ(aRows.getLength(), 2);
    EXPECT_EQ(aRows[1], orv::Any(sal_Int32(3)));
    // The cursor was never written, so reading leaves it unset and does not put in a default.
    EXPECT_FALSE(aRead.has(DataAccessDescriptorProperty::Cursor));
    // Writing the descriptor read back must give the same bytes, which also covers the entries not
    // checked one by one above.
    EXPECT_EQ(aRead.toText(), aText);
}

TEST(DataAccessDescriptor, TextNotInItsFormIsRefusedWhole)
{
    // Each text breaks one rule of the form and is otherwise right, so a failure points to the
    // rule. 99999999999, for one, is all digits but above 2147483647, the largest 32-bit value.
    const char* const aBad[] = {
        "Command=x",                 // no line end
        "Command\n",                 // no value
        "Table=x\n",                 // no such entry
        "Command=a\nCommand=b\n",    // twice
        "CommandType=1x\n",          // not a number
        "CommandType=99999999999\n", // beyond 32 bits
        "Command=a\\tb\n",           // no such escape
        "Command=a\\\n",             // escape cut off
        "BookmarkSelection=yes\n",   // not a flag
        "Selection=1,,3\n",          // an empty row
    };
    for (const char* p : aBad)
    {
        SCOPED_TRACE(p);
        ODataAccessDescriptor aDescriptor;
        // Filled beforehand to show that a refused text leaves the target alone. In the case with
        // two commands the first line is good by itself, yet its "a" must not replace "kept".
        aDescriptor[DataAccessDescriptorProperty::Command] <<= OUString(u"kept");
        EXPECT_FALSE(ODataAccessDescriptor::fromText(OString(p), aDescriptor));
        OUString aCommand;
        aDescriptor[DataAccessDescriptorProperty::Command] >>= aCommand;
        EXPECT_EQ(aCommand, u"kept");
    }
}

TEST(DataAccessDescriptor, TransferableOffersTheFormatOfItsCommandType)
{
    const std::pair<sal_Int32, std::vector<sal_uInt32>> aCases[] = {
        {0, {QOT_FORMATSTR_ID_DBACCESS_TABLE}},
        {1, {QOT_FORMATSTR_ID_DBACCESS_QUERY}},
        {2, {QOT_FORMATSTR_ID_DBACCESS_COMMAND}},
        {3, {}},
    };
    for (const auto& [nType, aFormats] : aCases)
    {
        SCOPED_TRACE(nType);
        // Held by a reference, so that the object lives while the helper below reads from it.
        rtl::Reference<qvx::ODataAccessObjectTransferable> xObject =
            new qvx::ODataAccessObjectTransferable(u"Fruit", OUString(), nType, u"fruit", {});
        EXPECT_EQ(xObject->GetTransferDataFormats(), aFormats);
        // Another program reads the text form through the component interface.
        TransferableDataHelper aData(xObject.get());
        // Only tables (0) and queries (1) count as objects. A command (2) has a format and can be
        // read as text, but is not reported as an object; type 3 offers nothing at all.
        EXPECT_EQ(
            qvx::ODataAccessObjectTransferable::canExtractObjectDescriptor(aData.GetFormats()),
            nType < 2);
        // Type 3 has no format, so aFormats[0] below would reach past the end.
        if (aFormats.empty())
            continue;
        orv::Sequence<sal_Int8> aBytes;
        ASSERT_TRUE(aData.GetSequence(aFormats[0], aBytes));
        // Built with the length, as the bytes are not ended by a zero; one included in them would
        // make the comparison fail.
        EXPECT_EQ(
            OString(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
            "DataSourceName=Fruit\nCommand=fruit\nCommandType=" + OString::number(nType) + "\n");
    }
}

namespace
{
/** Another program's offer: the bytes given in one format. */
class ForeignOffer : public TransferableHelper
{
public:
    ForeignOffer(sal_uInt32 nFormat, std::string aText)
        : mnFormat(nFormat), maText(std::move(aText))
    {
    }

protected:
    void AddSupportedFormats() override { AddFormat(mnFormat); }
    // Answers false for a format other than its own, which tells the caller that there is no data.
    bool GetData(sal_uInt32 nFormat) override
    {
        // Copies the characters alone, without the string's closing zero, as the reader expects
        // just the text.
        return nFormat == mnFormat && SetBytes(std::vector<sal_Int8>(maText.begin(), maText.end()));
    }

private:
    sal_uInt32 mnFormat;
    std::string maText;
};
} // namespace

TEST(DataAccessDescriptor, ComponentTransferableOffersItsKindAndIsReadBack)
{
    for (const bool bForm : {true, false})
    {
        SCOPED_TRACE(bForm);
        // The kind is carried by the format alone: the text expected below is the same for a form
        // and a report.
        const sal_uInt32 nFormat =
            bForm ? QOT_FORMATSTR_ID_DBACCESS_FORM : QOT_FORMATSTR_ID_DBACCESS_REPORT;
        rtl::Reference<qvx::OComponentTransferable> xObject = new qvx::OComponentTransferable(
            u"Shop", u"file:///tmp/shop.odb", bForm, u"Sales/Entry");
        EXPECT_EQ(xObject->GetTransferDataFormats(), std::vector<sal_uInt32>{nFormat});
        TransferableDataHelper aData(xObject.get());
        orv::Sequence<sal_Int8> aBytes;
        ASSERT_TRUE(aData.GetSequence(nFormat, aBytes));
        EXPECT_EQ(
            OString(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
            "DataSourceName=Shop\nDatabaseLocation=file:///tmp/shop.odb\nCommand=Sales/Entry\n");
        EXPECT_TRUE(
            qvx::OComponentTransferable::canExtractComponentDescriptor(aData.GetFormats(), bForm));
        // Asking for the other kind has to fail, or a report could be taken for a form.
        EXPECT_FALSE(
            qvx::OComponentTransferable::canExtractComponentDescriptor(aData.GetFormats(), !bForm));
        const ODataAccessDescriptor aRead =
            qvx::OComponentTransferable::extractComponentDescriptor(aData, bForm);
        OUString aPath;
        aRead[DataAccessDescriptorProperty::Command] >>= aPath;
        EXPECT_EQ(aPath, u"Sales/Entry");
        // The wrong kind gives an empty descriptor, so callers can test the result with empty()
        // instead of handling an error.
        EXPECT_TRUE(qvx::OComponentTransferable::extractComponentDescriptor(aData, !bForm).empty());
    }
    // Another program's text that names no element, or is not in the form, is no component.
    const char* const aBad[] = {"DataSourceName=Shop\n", "Command=Entry\n", "Command=Entry",
                                "Command=Entry\nCursor=1\n"};
    for (const char* p : aBad)
    {
        SCOPED_TRACE(p);
        rtl::Reference<ForeignOffer> xOffer = new ForeignOffer(QOT_FORMATSTR_ID_DBACCESS_FORM, p);
        EXPECT_TRUE(qvx::OComponentTransferable::extractComponentDescriptor(
                        TransferableDataHelper(xOffer.get()), true)
                        .empty());
    }
}

TEST(DataAccessDescriptor, PropertyValuesCarryTheOfficesNames)
{
    // Inside the process nothing is left out: the connection, cursor, column and component are
    // passed on here, though the cursor, for one, is dropped from the text form.
    ODataAccessDescriptor aDescriptor;
    aDescriptor[DataAccessDescriptorProperty::DataSource] <<= OUString(u"Shop");
    aDescriptor[DataAccessDescriptorProperty::Connection] <<= sal_Int32(1);
    aDescriptor[DataAccessDescriptorProperty::Command] <<= OUString(u"Orders");
    aDescriptor[DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    aDescriptor[DataAccessDescriptorProperty::Cursor] <<= sal_Int32(2);
    aDescriptor[DataAccessDescriptorProperty::ColumnObject] <<= sal_Int32(3);
    aDescriptor[DataAccessDescriptorProperty::BookmarkSelection] <<= false;
    aDescriptor[DataAccessDescriptorProperty::Component] <<= sal_Int32(4);
    const orv::Sequence<com::tav::quor::beans::PropertyValue> aValues =
        aDescriptor.createPropertyValueSequence();
    std::vector<std::string> aNames;
    for (const auto& rValue : aValues)
        aNames.push_back(rValue.Name.toUtf8().getStr());
    // Some names differ from the enumerators: DataSource becomes "DataSourceName", Connection
    // "ActiveConnection" and ColumnObject "Column". Whoever reads the sequence looks for these
    // strings, so they must not change along with the enumerators.
    EXPECT_EQ(aNames, (std::vector<std::string>{"DataSourceName", "ActiveConnection", "Command",
                                                "CommandType", "Cursor", "Column",
                                                "BookmarkSelection", "Component"}));

    // Read back, an unknown name passed over and what was held before dropped.
    auto aMore = aValues;
    // Grows the sequence from 8 to 9 values; the new last one gets only a name.
    aMore.realloc(aMore.getLength() + 1);
    aMore[aMore.getLength() - 1].Name = u"Frame";
    ODataAccessDescriptor aRead;
    // Set before the call and absent from the values, so it shows that initializeFrom replaces the
    // content and does not merge into it.
    aRead[DataAccessDescriptorProperty::Filter] <<= OUString(u"x");
    aRead.initializeFrom(aMore);
    EXPECT_FALSE(aRead.has(DataAccessDescriptorProperty::Filter));
    OUString aCommand;
    aRead[DataAccessDescriptorProperty::Command] >>= aCommand;
    EXPECT_EQ(aCommand, u"Orders");
    // Starts at 0, so that an extraction that fails cannot pass for the expected 2.
    sal_Int32 nCursor = 0;
    aRead[DataAccessDescriptorProperty::Cursor] >>= nCursor;
    EXPECT_EQ(nCursor, 2);
    // Nine values went in and eight come out: the unknown "Frame" is neither kept nor a reason to
    // refuse the others.
    EXPECT_EQ(aRead.createPropertyValueSequence().getLength(), 8);
}

} // namespace
