// The Adabas statistics dialog: three steps read the sizes, the data devspaces and the
// configured devspace names from the system tables, each only when the metadata lists SELECT
// on its table; an error ends its own step only.
#include <dlg/adabasstat.hxx>

#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{

// Shows figures about a database, all read while the dialog is being constructed. The constructor
// lays out the controls, runs up to three reading steps over the given connection and then makes
// the fields read-only. Each step looks for a schema in which SELECT on its system table is
// listed, builds a FROM clause with that schema and fills its fields. The steps share the
// metadata, the schema name and a flag that lets the next step run. Missing access or missing rows
// lead to one message per dialog, however many steps meet them.
constexpr sal_Int32 STAT_PAGES_PER_UNIT = 256;
constexpr long STAT_LABEL_X = 12;
constexpr long STAT_LABEL_WIDTH = 170;
constexpr long STAT_FIELD_X = 186;
constexpr long STAT_FIELD_WIDTH = 180;
constexpr long STAT_LINE_WIDTH = STAT_FIELD_X + STAT_FIELD_WIDTH - 6;
constexpr long STAT_BUTTON_X = STAT_FIELD_X + STAT_FIELD_WIDTH + 12;
constexpr long STAT_DIALOG_WIDTH = STAT_BUTTON_X + 84;
constexpr long STAT_ROW = 28;
constexpr long STAT_LIST_ROWS = 3;

// Called from a destructor, possibly while another exception is on its way, so an exception must
// not escape: it would end the program. An object that offers no XComponent is left alone.
void disposeQuietly(const orv::Reference<orv::XInterface>& xObject)
{
    const orv::Reference<lang::XComponent> xComponent(xObject, orv::QUERY);
    if (!xComponent.is())
        return;
    try
    {
        xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // what is thrown away cannot be used any more either way
        cppo::logDroppedException();
    }
}

/** Disposes a step's statement or a metadata result on every way out of the step. */
template <class Interface> struct DisposeGuard
{
    // Results and rows declared after a guard are released before it, so the statement is disposed
    // once its readers are gone.
    orv::Reference<Interface> xObject;
    ~DisposeGuard() { disposeQuietly(xObject); }
};
using StatementGuard = DisposeGuard<qdbc::XStatement>;

} // namespace

OAdabasStatistics::OAdabasStatistics(Window* pParent, const OUString& rUser,
                                     const orv::Reference<qdbc::XConnection>& xConnection,
                                     const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_pFileLine(std::make_unique<FixedLine>(this)),
      m_pSysDevspaceLabel(std::make_unique<FixedText>(this)),
      m_pSysDevspace(std::make_unique<OPropEditCtrl>(this, AdabasStatisticsRes::HelpSystemDevspace,
                                                     -1, WB_BORDER | WB_TABSTOP)),
      m_pTransactionLogLabel(std::make_unique<FixedText>(this)),
      m_pTransactionLog(std::make_unique<OPropEditCtrl>(
          this, AdabasStatisticsRes::HelpTransactionLog, -1, WB_BORDER | WB_TABSTOP)),
      m_pDataDevspacesLabel(std::make_unique<FixedText>(this)),
      m_pDataDevspaces(std::make_unique<OPropListBoxCtrl>(
          this, AdabasStatisticsRes::HelpDataDevspaces, -1, WB_BORDER | WB_TABSTOP)),
      m_pSizeLine(std::make_unique<FixedLine>(this)),
      m_pSizeLabel(std::make_unique<FixedText>(this)),
      m_pSize(std::make_unique<OPropEditCtrl>(this, AdabasStatisticsRes::HelpSize, -1,
                                              WB_BORDER | WB_TABSTOP)),
      m_pFreeSizeLabel(std::make_unique<FixedText>(this)),
      m_pFreeSize(std::make_unique<OPropEditCtrl>(this, AdabasStatisticsRes::HelpFreeSize, -1,
                                                  WB_BORDER | WB_TABSTOP)),
      m_pMemoryUseLabel(std::make_unique<FixedText>(this)),
      m_pMemoryUse(std::make_unique<OPropNumericEditCtrl>(this, AdabasStatisticsRes::HelpMemoryUse,
                                                          -1, WB_BORDER | WB_TABSTOP)),
      m_pOK(std::make_unique<OKButton>(this)), m_xConnection(xConnection), m_xORB(xORB)
{
    // The layout must come first: it sets the title that reportUnavailable shows and the empty
    // state of the memory field that readSizes may fill. The fields are locked after the reading
    // has put its values in.
    layout();
    if (m_xConnection.is())
        readStatistics(rUser);
    setReadOnly();
}

OAdabasStatistics::~OAdabasStatistics()
{
    // Drops the references without disposing the connection, which belongs to the caller;
    // OAdabasDetailsPage disposes it after this dialog is gone.
    m_xMeta.clear();
    m_xConnection.clear();
}

void OAdabasStatistics::layout()
{
    SetText(OUString(u"Database Statistics"));
    m_pFileLine->SetText(OUString(u"Database files"));
    m_pSysDevspaceLabel->SetText(OUString(u"SYSTEMDEVSPACE:"));
    m_pTransactionLogLabel->SetText(OUString(u"TRANSACTIONLOG:"));
    m_pDataDevspacesLabel->SetText(OUString(u"DATADEVSPACE:"));
    m_pSizeLine->SetText(OUString(u"Database sizes"));
    m_pSizeLabel->SetText(OUString(u"Size (MB):"));
    m_pFreeSizeLabel->SetText(OUString(u"Free space (MB):"));
    m_pMemoryUseLabel->SetText(OUString(u"Memory utilization (in %):"));
    m_pOK->SetText(OUString(u"OK"));
    m_pSysDevspace->SetAccessibleName(OUString(u"System devspace"));
    m_pTransactionLog->SetAccessibleName(OUString(u"Transaction log"));
    m_pDataDevspaces->SetAccessibleName(OUString(u"Data devspaces"));
    m_pSize->SetAccessibleName(OUString(u"Size"));
    m_pFreeSize->SetAccessibleName(OUString(u"Free space"));
    m_pMemoryUse->SetAccessibleName(OUString(u"Memory utilization"));
    // A percentage the sizes read may put outside 0 to 100 is shown as it is.
    m_pMemoryUse->SetMin(SAL_MIN_INT32);
    // The field starts out empty instead of showing a number, and stays so when the sizes cannot
    // be read.
    m_pMemoryUse->EnableEmptyFieldValue();
    m_pMemoryUse->SetEmptyFieldValue();

    long nY = 8;
    const auto placeLine = [&](FixedLine& rLine)
    {
        rLine.SetPosSizePixel(Point(6, nY), Size(STAT_LINE_WIDTH, 16));
        nY += 22;
    };
    // A field of several rows grows by 18 pixels for each further row, and nY moves on by the same
    // amount. The list with 3 rows is 22 + 2 * 18 = 58 high and moves nY by 28 + 36 = 64, which
    // keeps the gap of 6 below it.
    const auto placeRow = [&](FixedText& rLabel, Window& rField, long nRows = 1)
    {
        rLabel.SetPosSizePixel(Point(STAT_LABEL_X, nY + 3), Size(STAT_LABEL_WIDTH, 18));
        rField.SetPosSizePixel(Point(STAT_FIELD_X, nY),
                               Size(STAT_FIELD_WIDTH, 22 + (nRows - 1) * 18));
        nY += STAT_ROW + (nRows - 1) * 18;
    };
    placeLine(*m_pFileLine);
    placeRow(*m_pSysDevspaceLabel, *m_pSysDevspace);
    placeRow(*m_pTransactionLogLabel, *m_pTransactionLog);
    // Every devspace in sight: a read-only list cannot be opened or scrolled.
    placeRow(*m_pDataDevspacesLabel, *m_pDataDevspaces, STAT_LIST_ROWS);
    nY += 6;
    placeLine(*m_pSizeLine);
    placeRow(*m_pSizeLabel, *m_pSize);
    placeRow(*m_pFreeSizeLabel, *m_pFreeSize);
    placeRow(*m_pMemoryUseLabel, *m_pMemoryUse);
    m_pOK->SetPosSizePixel(Point(STAT_BUTTON_X, 8), Size(72, 26));
    for (Window* p : std::initializer_list<Window*>{
             m_pFileLine.get(), m_pSysDevspaceLabel.get(), m_pSysDevspace.get(),
             m_pTransactionLogLabel.get(), m_pTransactionLog.get(), m_pDataDevspacesLabel.get(),
             m_pDataDevspaces.get(), m_pSizeLine.get(), m_pSizeLabel.get(), m_pSize.get(),
             m_pFreeSizeLabel.get(), m_pFreeSize.get(), m_pMemoryUseLabel.get(), m_pMemoryUse.get(),
             m_pOK.get()})
        p->Show();
    // nY has passed the last row by now, so the dialog's height follows the rows placed above.
    SetSizePixel(Size(STAT_DIALOG_WIDTH, nY + 8));
}

void OAdabasStatistics::setReadOnly()
{
    for (OPropEditCtrl* p :
         {m_pSysDevspace.get(), m_pTransactionLog.get(), m_pSize.get(), m_pFreeSize.get()})
        p->SetSpecialReadOnly(true);
    m_pDataDevspaces->SetSpecialReadOnly(true);
    m_pMemoryUse->SetSpecialReadOnly(true);
}

// Searches all schemas for a listed SELECT privilege on rTable and leaves the schema of the
// matching row in rSchema. The table name goes in without quotes, unlike the one given to
// fromClause. On false, rSchema may still have changed: it holds the schema of the last row looked
// at, or its old value when there was no row.
bool OAdabasStatistics::findSelectableTable(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                            const OUString& rTable, OUString& rSchema)
{
    if (!xMeta.is())
        return false;
    const DisposeGuard<qdbc::XResultSet> aPrivileges{
        xMeta->getTablePrivileges(orv::Any(), OUString(u"%"), rTable)};
    const orv::Reference<qdbc::XRow> xRow(aPrivileges.xObject, orv::QUERY);
    if (!xRow.is())
        return false;
    while (aPrivileges.xObject->next())
    {
        rSchema = xRow->getString(2);
        const OUString aPrivilege = xRow->getString(6);
        // wasNull speaks of the value read last, so it has to follow the read of the privilege and
        // not that of the schema. Rows for other privileges, such as INSERT, are passed over.
        if (!xRow->wasNull() && aPrivilege == u"SELECT")
            return true;
    }
    return false;
}

OUString OAdabasStatistics::fromClause(const OUString& rSchema, const OUString& rTable) const
{
    // The schema is passed as the name to quote, while rTable must arrive already quoted. With
    // double quotes as the quote character, schema DBA and "DATADEVSPACES" give FROM
    // "DBA"."DATADEVSPACES". The leading space lets callers append the clause straight to the
    // column list.
    return u" FROM " +
           dbtools::quoteTableName(m_xMeta, rSchema, dbtools::EComposeRule::eInDataManipulation) +
           u"." + rTable;
}

void OAdabasStatistics::readStatistics(const OUString& rUser)
{
    OUString aSchema = rUser.toAsciiUpperCase();
    try
    {
        m_xMeta = m_xConnection->getMetaData();
    }
    catch (const qdbc::SQLException& e)
    {
        // The constructor is still running and this dialog is not on screen yet, so messages get
        // its parent as their window. Without metadata no step can check its table, so none is
        // started.
        ShowSQLError(dbtools::SQLExceptionInfo(e), GetParent());
        return;
    }
    // Each step sets the flag right after its check: an error later in the step ends only that
    // step, and the next one still runs.
    bool bCanSelect = false;
    // Catches what a step throws, so that the dialog still opens with the figures that could be
    // read. SQL errors are shown to the user, other exceptions are just logged.
    const auto runStep = [&](void (OAdabasStatistics::*pStep)(OUString&, bool&))
    {
        try
        {
            (this->*pStep)(aSchema, bCanSelect);
        }
        catch (const qdbc::SQLException& e)
        {
            ShowSQLError(dbtools::SQLExceptionInfo(e), GetParent());
        }
        catch (const orv::Exception&)
        {
            // a figure that cannot be read for another reason leaves its field empty
            cppo::logDroppedException();
        }
    };
    runStep(&OAdabasStatistics::readSizes);
    // If readSizes throws during its privilege check, the flag is still false and both later steps
    // are skipped. If it throws in its query, the flag is already true and this step runs.
    if (bCanSelect)
        runStep(&OAdabasStatistics::readDataDevspaces);
    // The flag now carries the result of the DATADEVSPACES check. Had that check thrown, the true
    // value from readSizes would still stand and the configuration would be read.
    if (bCanSelect)
        runStep(&OAdabasStatistics::readConfiguration);
}

void OAdabasStatistics::readSizes(OUString& rSchema, bool& rCanSelect)
{
    // The assignment happens only once the search has returned, and the schema found here goes
    // straight into the query below.
    rCanSelect = findSelectableTable(m_xMeta, OUString(u"SERVERDBSTATISTICS"), rSchema);
    if (!rCanSelect)
    {
        reportUnavailable();
        return;
    }
    StatementGuard aGuard{m_xConnection->createStatement()};
    const orv::Reference<qdbc::XResultSet> xResult = aGuard.xObject->executeQuery(
        u"SELECT SERVERDBSIZE, UNUSEDPAGES" + fromClause(rSchema, u"\"SERVERDBSTATISTICS\""));
    const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (!xRow.is() || !xResult->next())
    {
        reportUnavailable();
        return;
    }
    // Both counts are cut to whole units before the percentage is worked out from them. 2048 pages
    // with 600 unused become 8 and 2, so the field shows (8 - 2) / 8 = 75 percent. Fewer than 256
    // pages give a size of 0, and the test below then avoids the division.
    const sal_Int32 nSize = xRow->getInt(1) / STAT_PAGES_PER_UNIT;
    const sal_Int32 nFree = xRow->getInt(2) / STAT_PAGES_PER_UNIT;
    m_pSize->SetText(OUString::number(nSize));
    m_pFreeSize->SetText(OUString::number(nFree));
    // No share of nothing: an empty database leaves the use unsaid.
    if (nSize != 0)
        m_pMemoryUse->SetValue(sal_Int64(double(nSize - nFree) / double(nSize) * 100.0));
}

void OAdabasStatistics::readDataDevspaces(OUString& rSchema, bool& rCanSelect)
{
    // Searches again instead of reusing the schema of the previous step, as this table may be
    // listed under another one.
    rCanSelect = findSelectableTable(m_xMeta, OUString(u"DATADEVSPACES"), rSchema);
    if (!rCanSelect)
    {
        reportUnavailable();
        return;
    }
    StatementGuard aGuard{m_xConnection->createStatement()};
    const orv::Reference<qdbc::XResultSet> xResult = aGuard.xObject->executeQuery(
        u"SELECT DEVSPACENAME" + fromClause(rSchema, u"\"DATADEVSPACES\""));
    const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    while (xRow.is() && xResult->next())
        m_pDataDevspaces->InsertEntry(xRow->getString(1));
    // A readable table without rows is reported in the same way as a table that may not be read.
    if (m_pDataDevspaces->GetEntryCount() == 0)
        reportUnavailable();
}

void OAdabasStatistics::readConfiguration(OUString& rSchema, bool& /*rCanSelect*/)
{
    // This is the last step, so the outcome of its check is not passed on through the flag.
    if (!findSelectableTable(m_xMeta, OUString(u"CONFIGURATION"), rSchema))
    {
        reportUnavailable();
        return;
    }
    // The table checked is the one read: its name is quoted as the other steps' are, so a
    // server that folds plain names to lower case reads it too.
    const OUString aFrom = fromClause(rSchema, u"\"CONFIGURATION\"");
    StatementGuard aGuard{m_xConnection->createStatement()};
    // Puts the second column of the first matching row into the field and ignores further rows. It
    // returns false, with the field untouched, when nothing matches. Both calls share one
    // statement, and the first result is released when the lambda returns, before the second query
    // runs.
    const auto firstValue = [&](const OUString& rWhere, OPropEditCtrl& rField)
    {
        const orv::Reference<qdbc::XResultSet> xResult =
            aGuard.xObject->executeQuery(u"SELECT *" + aFrom + u" WHERE " + rWhere);
        const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (!xRow.is() || !xResult->next())
            return false;
        rField.SetText(xRow->getString(2));
        return true;
    };
    // The percent signs stand for any run of characters, so a description such as SYSTEM DEVSPACE
    // NAME matches. The two lookups are independent: a missing system devspace does not stop the
    // search for the transaction log.
    if (!firstValue(u"DESCRIPTION LIKE 'SYS%DEVSPACE%NAME'", *m_pSysDevspace))
        reportUnavailable();
    if (!firstValue(u"DESCRIPTION = 'TRANSACTION LOG NAME'", *m_pTransactionLog))
        reportUnavailable();
}

void OAdabasStatistics::reportUnavailable()
{
    // Several steps can end up here in one run, and readConfiguration can call twice; the user
    // sees the message once.
    if (m_bUnavailableReported)
        return;
    OSQLMessageBox aBox(GetParent(), GetText(), ModuleResString(AdabasStatisticsRes::Unavailable),
                        WB_OK | WB_DEF_OK, OSQLMessageBox::KindInfo);
    aBox.Execute();
    m_bUnavailableReported = true;
}

} // namespace dared
