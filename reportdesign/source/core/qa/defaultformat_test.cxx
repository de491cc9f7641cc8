// Formatted fields bound to a column of the report's data get the default number format of the
// column's type, read from a dBASE table the test writes.
#include "dbfwriter.hxx"
#include "formattedfield.hxx"
#include "reportdefinition.hxx"
#include "testcontroller.hxx"

#include <reportmodel.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <dbcommon/dbtools.hxx>
#include <office/bootstrap.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
using rtl::OUString;

// The standard keys of the office's number formats supplier.
constexpr sal_Int32 KEY_NUMBER = 0;
// These keys differ from 0, the key a test field starts with, so finding one proves that a format
// was assigned. KEY_NUMBER is itself 0, so a numeric column leaves the key looking untouched.
constexpr sal_Int32 KEY_DATE = 30;
constexpr sal_Int32 KEY_TEXT = 70;
constexpr sal_Int32 KEY_LOGICAL = 80;

// Gives the report model a real connection and counts how often it is asked for. The tests use
// that count to tell whether the report's statement was composed again or the columns already read
// were used.
class ConnectedController : public rpttest::TestController
{
public:
    orv::Reference<qdbc::XConnection> getConnection() const override
    {
        // The counter is mutable because getConnection() is const in the base class.
        ++nConnectionRequests;
        return xConnection;
    }
    orv::Reference<qdbc::XConnection> xConnection;
    mutable int nConnectionRequests = 0;
};

class DefaultFormatTest : public ::testing::Test
{
protected:
    // The tables are written before the connection is opened on their folder. The controller is
    // deliberately not attached here: a test calls connect() when it wants one, so the state
    // without a controller can be tested too.
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("rptformat");
        m_aDir = m_pTempDir->path().string();
        // A column is given as name, dBASE type letter, length and decimals: C is character, N
        // numeric, D a date written as YYYYMMDD, L logical. The four columns thus cover four kinds
        // of number format.
        rpttest::writeDbf(
            m_aDir + "/items.dbf",
            {{"NAME", 'C', 8, 0}, {"PRICE", 'N', 8, 2}, {"DAY", 'D', 8, 0}, {"PAID", 'L', 1, 0}},
            {{"pen", "1.50", "20260101", "T"}, {"ink", "7.00", "20260102", "F"}});
        // the same column name with another type, for a change of the report's command
        rpttest::writeDbf(m_aDir + "/notes.dbf", {{"DAY", 'C', 10, 0}}, {{"monday"}});

        office::OfficeSetup setup;
        setup.components = {u"libdbasedrv.so", u"libnumberformats.so"};
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        orv::Reference<qdbc::XDriverManager> xManager(
            xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        OUString aFolder;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(m_aDir.c_str()), aFolder);
        // The connection is to the folder, and its files are the tables: the command "items" means
        // items.dbf.
        m_aController.xConnection = xManager->getConnection(u"qdbc:dbase:" + aFolder);
        ASSERT_TRUE(m_aController.xConnection.is()) << "the dBASE driver gave no connection";
        m_xFormats.set(xFactory->createInstance(u"com.tav.quor.util.NumberFormatsSupplier"),
                       orv::QUERY_THROW);

        m_pDefinition = new reportdesign::OReportDefinition(m_xContext);
        // The reference keeps the definition alive; m_pDefinition is a plain pointer beside it for
        // calls the interface does not offer, such as getSdrModel().
        m_xReport = m_pDefinition;
        m_xReport->setCommand(u"items");
        // Type 0 takes the command as a table name. The tests below also use 1 for a stored query
        // and 2 for an SQL statement.
        m_xReport->setCommandType(0);
        m_pModel = m_pDefinition->getSdrModel();
        ASSERT_TRUE(m_pModel);
    }
    // Taken down from the inside out: the model lets go of the controller, then the report, the
    // connection and the context are disposed, each before what it was built on. The folder goes
    // last, once the connection to its tables is closed.
    void TearDown() override
    {
        if (m_pModel)
            m_pModel->detachController();
        m_pModel.reset();
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(m_aController.xConnection, orv::QUERY_THROW)->dispose();
        m_aController.xConnection.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }

    // what the designer's controller does when it takes up a report
    void connect()
    {
        // The report itself is added to the undo environment, since the tests change its command
        // as well as the data fields of its controls.
        m_pModel->attachController(m_aController);
        m_pModel->GetUndoEnv().AddElement(m_xReport);
    }

    // A field that is not yet in the report, so the environment does not see these setters and the
    // key stays as given. Key 0 stands for no format of its own; another value is an explicit
    // choice.
    orv::Reference<report::XFormattedField> field(const OUString& rDataField,
                                                  sal_Int32 nFormatKey = 0)
    {
        orv::Reference<report::XFormattedField> xField(
            new reportdesign::OFormattedField(orv::Reference<orv::XComponentContext>()));
        xField->setFormatsSupplier(m_xFormats);
        xField->setFormatKey(nFormatKey);
        xField->setDataField(rDataField);
        return xField;
    }
    // inserted into the detail section, as the designer inserts a control
    sal_Int32 insert(const OUString& rDataField, sal_Int32 nFormatKey = 0)
    {
        // The key is read after add(), so the result is what the insertion left in the field: the
        // column's format, or nFormatKey if nothing was assigned.
        orv::Reference<report::XFormattedField> xField = field(rDataField, nFormatKey);
        orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)
            ->add(orv::Reference<drawing::XShape>(xField, orv::QUERY_THROW));
        return xField->getFormatKey();
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<util::XNumberFormatsSupplier> m_xFormats;
    // Does not own the definition; valid as long as m_xReport holds it.
    reportdesign::OReportDefinition* m_pDefinition = nullptr;
    orv::Reference<report::XReportDefinition> m_xReport;
    std::shared_ptr<rptui::OReportModel> m_pModel;
    ConnectedController m_aController;
};

// The rows share one report and one connection, so the final count also covers the rows whose name
// is not found: a failed lookup must not cause another request.
TEST_F(DefaultFormatTest, InsertedFieldsGetTheFormatOfTheirColumnOrKeepTheirOwn)
{
    connect();
    const struct
    {
        const char16_t* pDataField;
        sal_Int32 nKeyBefore;
        sal_Int32 nKeyAfter;
    } aCases[] = {
        {u"field:[NAME]", 0, KEY_TEXT},
        {u"field:[DAY]", 0, KEY_DATE},
        {u"field:[PAID]", 0, KEY_LOGICAL},
        {u"field:[PRICE]", 0, KEY_NUMBER},
        {u"field:[DAY]", 5, 5},     // an explicit format stays
        {u"DAY", 0, 0},             // no "field:[" prefix
        {u"field:[DAY", 0, 0},      // no closing "]"
        {u"field:[day]", 0, 0},     // names are compared exactly
        {u"field:[MISSING]", 0, 0}, // no such column
        {u"rpt:[DAY]", 0, 0},       // a formula, not a field
    };
    // The data field is printed with a failure, since the keys alone would not tell which row it
    // was.
    for (const auto& c : aCases)
        EXPECT_EQ(c.nKeyAfter, insert(c.pDataField, c.nKeyBefore))
            << OUString(c.pDataField).toUtf8().getStr();
    // the statement was composed once for all of them
    EXPECT_EQ(1, m_aController.nConnectionRequests);
}

TEST_F(DefaultFormatTest, ChangingTheDataFieldAssignsTheNewColumnsFormat)
{
    // The field starts with "NAME", which lacks the "field:[" prefix. Inserting it therefore
    // assigns nothing, and the key is still 0 when the data field changes.
    connect();
    orv::Reference<report::XFormattedField> xField = field(u"NAME");
    orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)
        ->add(orv::Reference<drawing::XShape>(xField, orv::QUERY_THROW));
    EXPECT_EQ(0, xField->getFormatKey());
    // Drops what the insertion recorded, so the count of two below belongs to the change of the
    // data field alone.
    m_aController.aUndo.Clear();
    xField->setDataField(u"field:[DAY]");
    EXPECT_EQ(KEY_DATE, xField->getFormatKey());
    // the format is recorded before the change that caused it, so one undo each takes them back
    ASSERT_EQ(2, m_aController.aUndo.GetUndoActionCount());
    {
        // Undo and redo set properties of the field, and the locked environment does not record
        // these as new actions or assign a format in answer to them.
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        // The first undo takes back the data field, the action recorded last, and the key is still
        // the date's. The second brings the key back to 0. Two redos then apply both again, the
        // format first.
        ASSERT_TRUE(m_aController.aUndo.Undo());
        EXPECT_EQ(OUString(u"NAME"), xField->getDataField());
        EXPECT_EQ(KEY_DATE, xField->getFormatKey());
        ASSERT_TRUE(m_aController.aUndo.Undo());
        EXPECT_EQ(0, xField->getFormatKey());
        ASSERT_TRUE(m_aController.aUndo.Redo());
        ASSERT_TRUE(m_aController.aUndo.Redo());
    }
    EXPECT_EQ(OUString(u"field:[DAY]"), xField->getDataField());
    EXPECT_EQ(KEY_DATE, xField->getFormatKey());
    // the key now set is the field's own: another column does not replace it
    xField->setDataField(u"field:[NAME]");
    // The key is no longer 0, so it counts as an explicit format although it was assigned
    // automatically, and the text column does not change it.
    EXPECT_EQ(KEY_DATE, xField->getFormatKey());
}

TEST_F(DefaultFormatTest, OnlyACommandChangeComposesTheStatementAgain)
{
    connect();
    EXPECT_EQ(KEY_DATE, insert(u"field:[DAY]"));
    EXPECT_EQ(1, m_aController.nConnectionRequests);

    // The caption has no bearing on the columns, so the ones already read stay in use.
    m_xReport->setCaption(u"Items");
    EXPECT_EQ(KEY_DATE, insert(u"field:[DAY]"));
    EXPECT_EQ(1, m_aController.nConnectionRequests);

    // Both tables have a column DAY, a date in items and characters in notes. The text key below
    // can therefore come only from the new table, not from columns kept from the old one.
    m_xReport->setCommand(u"notes");
    EXPECT_EQ(1, m_aController.nConnectionRequests); // composed when a field needs it
    EXPECT_EQ(KEY_TEXT, insert(u"field:[DAY]"));
    EXPECT_EQ(2, m_aController.nConnectionRequests);

    // Type and command change one after the other, but there is one request for both, because the
    // statement is composed at the next insertion: 2 becomes 3. Changing the escape processing
    // makes it 4.
    m_xReport->setCommandType(2);
    m_xReport->setCommand(u"SELECT DAY FROM items");
    EXPECT_EQ(KEY_DATE, insert(u"field:[DAY]"));
    // Escape processing is part of how the command is read, so changing it discards the known
    // columns although the command text is the same.
    m_xReport->setEscapeProcessing(false);
    EXPECT_EQ(KEY_DATE, insert(u"field:[DAY]"));
    EXPECT_EQ(4, m_aController.nConnectionRequests);
}

// Both parameters are compared with NAME, a character column, so a parameter gives the text
// format. The name DAY is a column as well as a parameter, and the date key shows that the column
// was taken.
TEST_F(DefaultFormatTest, ParametersAreFoundLikeColumnsAndColumnsWin)
{
    connect();
    m_xReport->setCommandType(2);
    m_xReport->setCommand(u"SELECT DAY FROM items WHERE NAME = :wanted OR NAME = :DAY");
    EXPECT_EQ(KEY_TEXT, insert(u"field:[wanted]"));
    EXPECT_EQ(KEY_DATE, insert(u"field:[DAY]"));
}

TEST_F(DefaultFormatTest, NothingIsAssignedWithoutAControllerOrAStatement)
{
    // no controller: nothing, and the columns are read once one is there
    orv::Reference<report::XFormattedField> xField = field(u"field:[DAY]");
    orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)
        ->add(orv::Reference<drawing::XShape>(xField, orv::QUERY_THROW));
    // Inserted too early, the field keeps key 0 even though DAY is a good column. It is not marked
    // as done, so the later change to PAID can still assign the logical format.
    EXPECT_EQ(0, xField->getFormatKey());
    connect();
    xField->setDataField(u"field:[PAID]");
    EXPECT_EQ(KEY_LOGICAL, xField->getFormatKey());

    // a statement that does not parse, and a query (no stored queries here): nothing, retried
    m_xReport->setCommandType(2);
    m_xReport->setCommand(u"SELECT FROM WHERE");
    // Inserted twice, so that a failure remembered wrongly as a result would show as well as a
    // crash on the second try.
    EXPECT_EQ(0, insert(u"field:[DAY]"));
    EXPECT_EQ(0, insert(u"field:[DAY]"));
    // A statement that fails is tried again at later insertions, so the count so far is taken as a
    // base instead of a fixed number.
    const int nRequests = m_aController.nConnectionRequests;
    m_xReport->setCommandType(1);
    m_xReport->setCommand(u"items");
    // One request more for the query, even though it finds nothing to assign.
    EXPECT_EQ(0, insert(u"field:[DAY]"));
    EXPECT_EQ(nRequests + 1, m_aController.nConnectionRequests);

    // a table that is not there composes, but describes nothing: not asked again
    m_xReport->setCommandType(0);
    m_xReport->setCommand(u"absent");
    // Two insertions, one request: the statement for the missing table could be composed, so its
    // empty set of columns is kept. This is the difference from the statement above that did not
    // parse.
    EXPECT_EQ(0, insert(u"field:[DAY]"));
    EXPECT_EQ(0, insert(u"field:[DAY]"));
    EXPECT_EQ(nRequests + 2, m_aController.nConnectionRequests);
}

// Calls the mapping function directly, with no report, table or connection, so column types that
// the dBASE table above does not have can be checked as well.
TEST(DefaultNumberFormat, ColumnTypesMapToTheStandardFormatOfTheirKind)
{
    office::OfficeSetup setup;
    setup.components = {u"libnumberformats.so"};
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    orv::Reference<util::XNumberFormatsSupplier> xSupplier(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.util.NumberFormatsSupplier", xContext),
        orv::QUERY_THROW);
    // The supplier's formats object is used through two interfaces: XNumberFormatTypes to find a
    // standard key, XNumberFormats below to read the format behind a key.
    orv::Reference<util::XNumberFormatTypes> xTypes(xSupplier->getNumberFormats(),
                                                    orv::QUERY_THROW);
    const lang::Locale aLocale{u"en", u"US", u""};
    namespace DataType = qdbc::DataType;
    namespace NumberFormat = util::NumberFormat;
    // The scale and the currency flag are inputs too: DECIMAL with scale 2 is a number without the
    // flag and a currency with it.
    const struct
    {
        sal_Int32 nDataType;
        sal_Int32 nScale;
        bool bCurrency;
        sal_Int16 nFormatType;
    } aCases[] = {
        {DataType::INTEGER, 0, false, NumberFormat::NUMBER},
        {DataType::DECIMAL, 2, false, NumberFormat::NUMBER},
        {DataType::DECIMAL, 2, true, NumberFormat::CURRENCY},
        {DataType::DOUBLE, 0, true, NumberFormat::CURRENCY},
        {DataType::VARCHAR, 0, true, NumberFormat::TEXT}, // currency means nothing for text
        {DataType::LONGVARCHAR, 0, false, NumberFormat::TEXT},
        {DataType::DATE, 0, false, NumberFormat::DATE},
        {DataType::TIME, 0, false, NumberFormat::TIME},
        {DataType::TIMESTAMP, 0, false, NumberFormat::DATETIME},
        {DataType::BIT, 0, false, NumberFormat::LOGICAL},
        {DataType::BOOLEAN, 0, false, NumberFormat::LOGICAL},
    };
    orv::Reference<util::XNumberFormats> xFormats = xSupplier->getNumberFormats();
    for (const auto& c : aCases)
    {
        // Checked in two ways: the format behind the key has the expected type, and the key is the
        // standard one of that type for the locale, not just some format of the same type.
        const sal_Int32 nKey =
            dbtools::getDefaultNumberFormat(c.nDataType, c.nScale, c.bCurrency, xTypes, aLocale);
        sal_Int16 nType = 0;
        xFormats->getByKey(nKey)->getPropertyValue(u"Type") >>= nType;
        EXPECT_EQ(c.nFormatType, nType) << "column type " << c.nDataType;
        EXPECT_EQ(nKey, xTypes->getStandardFormat(c.nFormatType, aLocale));
    }
    // binary and unknown columns, and no formatter, get the general format
    for (sal_Int32 nDataType : {DataType::BLOB, DataType::VARBINARY, DataType::OTHER, 4711})
        EXPECT_EQ(0, dbtools::getDefaultNumberFormat(nDataType, 0, false, xTypes, aLocale));
    // With no formats object there is nothing to look up, so even a date column gives 0.
    EXPECT_EQ(0, dbtools::getDefaultNumberFormat(DataType::DATE, 0, false, nullptr, aLocale));
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}

} // namespace
