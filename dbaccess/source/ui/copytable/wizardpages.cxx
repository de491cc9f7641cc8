// The copy-table wizard's pages: options, column pairing, column selection and column types.
#include <copytable/wizardpages.hxx>

#include <misc/dbuitools.hxx>
#include <misc/objectnamecheck.hxx>
#include <misc/objecttools.hxx>

#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <tabledesign/designcatalog.hxx>

#include <algorithm>
#include <cassert>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

// Passed to the name check so that a new name is judged as a table's, not a query's.
constexpr sal_Int32 COMMAND_TABLE = 0;
// Stands in as the text length when the database reports 0, which means it sets no maximum.
constexpr sal_Int32 NO_LIMIT = 65535;
constexpr char16_t STR_NAME_TAKEN_CONTEXT[] = u"Please enter another name.";
constexpr char16_t STR_NAME_TOO_LONG[] = u"The table name is longer than the database allows.";
constexpr char16_t STR_KEY_NAME_TAKEN[] =
    u"A column of the source already has the name of the primary key column:";
constexpr char16_t STR_NO_TABLE_NAME[] = u"Please enter the name of a table of the database.";
constexpr char16_t STR_COLUMN_TAKEN[] = u"The column name \"$column$\" is already used.";
// The list box shows its ticks as text. The state itself is kept in OWizNameMatching's m_aChecks,
// and this prefix only mirrors it, so both must change together.
constexpr char16_t STR_CHECKED[] = u"[x] ";
constexpr char16_t STR_UNCHECKED[] = u"[ ] ";

// Placing a control also shows it. A page that does not want a control simply never places it, as
// OWizTypeSelect does with its recognition row.
void place(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

} // namespace

// Without a destination connection the options get no handlers and the key controls no name or
// length limit, so everything below the placing of the controls depends on xDestination.
OCopyTable::OCopyTable(OCopyTableWizard* pWizard)
    : OWizardPage(pWizard), m_aNameLabel(this), m_aName(this), m_aDefData(this), m_aDef(this),
      m_aView(this), m_aAppend(this), m_aKey(this), m_aKeyLabel(this), m_aKeyName(this)
{
    m_aNameLabel.SetText(u"Ta~ble name");
    m_aDefData.SetText(u"~Definition and data");
    m_aDef.SetText(u"Def~inition");
    m_aView.SetText(u"A~s table view");
    m_aAppend.SetText(u"Append ~data");
    m_aKey.SetText(u"Create ~primary key");
    m_aKeyLabel.SetText(u"Name");
    place(m_aNameLabel, 12, 14, 120, 18);
    place(m_aName, 140, 12, 300, 24);
    place(m_aDefData, 24, 56, 300, 20);
    place(m_aDef, 24, 80, 300, 20);
    place(m_aView, 24, 104, 300, 20);
    place(m_aAppend, 24, 128, 300, 20);
    place(m_aKey, 24, 170, 300, 20);
    place(m_aKeyLabel, 44, 198, 80, 18);
    place(m_aKeyName, 140, 196, 200, 24);
    m_aName.SetMaxTextLen(NO_LIMIT);
    const orv::Reference<qdbc::XConnection>& xDestination = pWizard->destinationConnection();
    if (xDestination.is())
    {
        if (!pWizard->destinationSupportsViews())
            m_aView.Disable();
        m_bKeyAllowed = pWizard->destinationSupportsPrimaryKey();
        m_aKey.Enable(m_bKeyAllowed);
        // The four options share one handler, which tells them apart by the button's address.
        for (RadioButton* p : {&m_aDefData, &m_aDef, &m_aView, &m_aAppend})
            p->SetToggleHdl(LINK(this, OCopyTable, ImplOptionHdl));
        m_aKey.SetToggleHdl(LINK(this, OCopyTable, ImplKeyHdl));
        m_aKeyLabel.Disable();
        m_aKeyName.Disable();
        // The wizard offers a name no source column has. commitToWizard asks the same method again
        // for whatever the user made of it.
        m_aKeyName.SetText(pWizard->uniqueKeyColumnName(u"ID"));
        const sal_Int32 nMax = pWizard->maxColumnNameLength();
        // A maximum of 0 means that the database sets none. Passing the 0 on as the limit would
        // not say that.
        m_aKeyName.SetMaxTextLen(nMax ? nMax : NO_LIMIT);
    }
}

// Full copy is the default, so an operation without a button of its own here also ends up at
// definition and data.
RadioButton& OCopyTable::option(CopyOperation e)
{
    switch (e)
    {
    case CopyOperation::COPY_DEFINITION_ONLY:
        return m_aDef;
    case CopyOperation::CREATE_AS_VIEW:
        return m_aView;
    case CopyOperation::APPEND_DATA:
        return m_aAppend;
    default:
        return m_aDefData;
    }
}

// The tick is refused when the destination has no primary keys. The label and name field follow
// the box's resulting state rather than bCreate, so they cannot be open beside an unticked box.
void OCopyTable::presetKeyColumn(bool bCreate, const OUString& rName)
{
    m_aKey.Check(m_bKeyAllowed && bCreate);
    m_aKeyName.SetText(rName);
    m_aKeyLabel.Enable(m_aKey.IsChecked());
    m_aKeyName.Enable(m_aKey.IsChecked());
}

// A view asked of a destination that has none falls back to definition and data. The handler is
// called by hand as well, because without a connection none is linked, and the wizard's operation
// must follow the button in either case.
void OCopyTable::selectOperationOption(CopyOperation eOperation)
{
    RadioButton* pButton = &option(eOperation);
    if (eOperation == CopyOperation::CREATE_AS_VIEW && !m_aView.IsEnabled())
        pButton = &m_aDefData;
    pButton->Check();
    ImplOptionHdl(pButton);
}

// Toggling reports both the button switched off and the one switched on, and only the latter may
// act. Going from definition to view, m_aDef arrives unchecked and returns, then m_aView turns
// Next and the key controls off and sets CREATE_AS_VIEW.
IMPL_LINK(OCopyTable, ImplOptionHdl, Button*, pButton)
{
    if (pButton == &m_aAppend)
    {
        if (!m_aAppend.IsChecked())
            return 0;
        m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::NEXT, true);
        // Appending makes no table, so there is no key column to create. The box keeps its tick
        // while disabled, and the user finds it again on returning to another option.
        m_aKey.Disable();
        m_aKeyLabel.Disable();
        m_aKeyName.Disable();
        m_pWizard->setOperationKind(CopyOperation::APPEND_DATA);
        return 0;
    }
    if (!static_cast<RadioButton*>(pButton)->IsChecked())
        return 0;
    const bool bView = pButton == &m_aView;
    // For a view the wizard can only be finished from here, since there are no columns to choose
    // or change. ActivatePage has already enabled Finish.
    m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::NEXT, !bView);
    const bool bKey = m_bKeyAllowed && !bView;
    m_aKey.Enable(bKey);
    // The name field needs both the enabled box and its tick. Enabling it with the box alone would
    // offer a name for a key that is not going to be made.
    m_aKeyLabel.Enable(bKey && m_aKey.IsChecked());
    m_aKeyName.Enable(bKey && m_aKey.IsChecked());
    m_pWizard->setOperationKind(bView                ? CopyOperation::CREATE_AS_VIEW
                                : pButton == &m_aDef ? CopyOperation::COPY_DEFINITION_ONLY
                                                     : CopyOperation::COPY_DEFINITION_AND_DATA);
    return 0;
}

IMPL_LINK(OCopyTable, ImplKeyHdl, Button*, /*pButton*/)
{
    m_aKeyLabel.Enable(m_aKey.IsChecked());
    m_aKeyName.Enable(m_aKey.IsChecked());
    return 0;
}

// The operation on entry is remembered so that commitToWizard can tell when the user has switched
// away from appending.
void OCopyTable::ActivatePage()
{
    m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::FINISH, true);
    m_ePreviousOperation = m_pWizard->operationKind();
    m_aName.GrabFocus();
}

// The saved name is read back from the edit, not taken from the wizard, so that commitToWizard
// later compares two texts that both went through the field.
void OCopyTable::fillFromWizard()
{
    m_aName.SetText(m_pWizard->destinationName());
    m_sSavedName = m_aName.GetText();
    clearFirstActivation();
}

// Hands the key choice, operation and name to the wizard and returns false to keep the user on the
// page. The checks run from the name to its length to the key column; appending then takes its own
// way through checkAppendTarget, and other operations store the composed name.
bool OCopyTable::commitToWizard()
{
    // IsEnabled is tested besides the tick because a disabled box keeps its tick: choosing "Create
    // primary key" and then a view must not create a key. The choice is stored before the checks
    // below, as the key name check reads it back from the wizard.
    const bool bKey = m_bKeyAllowed && m_aKey.IsEnabled() && m_aKey.IsChecked();
    m_pWizard->setCreateKeyColumn(bKey, bKey ? m_aKeyName.GetText() : OUString());
    const OUString aName = m_aName.GetText();
    // The table made is named as the destination lists it: typed without its catalog, a taken
    // name would pass the check.
    OUString aMade = aName;
    const orv::Reference<qdbc::XConnection>& xDestination = m_pWizard->destinationConnection();
    // Appending needs a table that exists, so the test for a taken name, the length and the key
    // column apply only when something new is made.
    if (m_pWizard->operationKind() != CopyOperation::APPEND_DATA && xDestination.is())
    {
        dbtools::SQLExceptionInfo aError;
        bool bValid = true;
        try
        {
            if (!aName.isEmpty())
                aMade = composeTableNameAsListed(xDestination, aName);
            // bValid starts as true and only validateName can clear it, so when a call in this
            // block raises IllegalArgumentException the name goes on to the next checks.
            DynamicTableOrQueryNameCheck aCheck(xDestination, COMMAND_TABLE);
            bValid = aCheck.validateName(aMade, aError);
        }
        catch (const com::tav::quor::lang::IllegalArgumentException&)
        {
            // Without a names tool the database judges the name when the table is made.
            cppo::logDroppedException();
        }
        if (!bValid)
        {
            // The advice is chained behind the check's own error, so the user sees the cause first
            // and then what to do.
            aError.append(dbtools::SQLExceptionInfo::TYPE::SQLContext, STR_NAME_TAKEN_CONTEXT);
            ShowSQLError(aError, m_pWizard);
            return false;
        }
        OUString aCatalog, aSchema, aTable;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xDestination->getMetaData();
        // Only the table part counts towards the limit. If "sales.orders" splits into the schema
        // "sales" and the table "orders", 6 characters are compared, not 12. A limit of 0 means
        // that there is none.
        dbtools::qualifiedNameComponents(xMeta, aName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        const sal_Int32 nMax = xMeta->getMaxTableNameLength();
        if (nMax && aTable.getLength() > nMax)
        {
            ErrorBox(m_pWizard, WB_OK, STR_NAME_TOO_LONG).Execute();
            return false;
        }
        // uniqueKeyColumnName gives back a free name unchanged, so a different answer means that
        // the name is taken. With a source column "ID", the key name "ID" comes back altered and
        // the page stays open.
        if (m_pWizard->createsKeyColumn() &&
            m_pWizard->keyColumnName() !=
                m_pWizard->uniqueKeyColumnName(m_pWizard->keyColumnName()))
        {
            InfoBox(m_pWizard, OUString(STR_KEY_NAME_TAKEN) + u" " + m_pWizard->keyColumnName())
                .Execute();
            return false;
        }
    }
    if (aName != m_sSavedName || m_pWizard->operationKind() == CopyOperation::APPEND_DATA)
    {
        if (m_pWizard->operationKind() == CopyOperation::APPEND_DATA)
        {
            if (!checkAppendTarget())
                return false;
            // The table's name as the catalog lists it.
            m_sSavedName = aName;
            return true;
        }
        else if (m_ePreviousOperation == CopyOperation::APPEND_DATA)
        {
            // The name has changed and the page was entered with appending chosen. Both remembered
            // values are brought up to date before the call, so the second pass finds an unchanged
            // name, skips this block and stores the name. Without these two assignments the call
            // would repeat itself without end.
            m_sSavedName = aName;
            m_ePreviousOperation = m_pWizard->operationKind();
            return commitToWizard();
        }
    }
    m_pWizard->setDestinationName(aMade);
    m_sSavedName = aName;
    if (aName.isEmpty())
    {
        ErrorBox(m_pWizard, WB_OK, STR_NO_TABLE_NAME).Execute();
        return false;
    }
    return true;
}

// Readies the wizard for appending to an existing table by pairing the columns by position, as a
// start that OWizNameMatching can then change. False, with a message already shown, when the table
// is not found or one of the paired columns has a type with no exact match.
bool OCopyTable::checkAppendTarget()
{
    // Columns left from an earlier choice, whether of a new table or of another target, must not
    // mix with those read from this table.
    m_pWizard->dropDestinationColumns();
    const OUString aName = m_aName.GetText();
    const orv::Reference<com::tav::quor::beans::XPropertySet> xTable =
        m_pWizard->findDestinationTable(aName);
    if (!xTable.is())
    {
        ErrorBox(m_pWizard, WB_OK, STR_NO_TABLE_NAME).Execute();
        return false;
    }
    const size_t nSource = m_pWizard->sourceColumns().aOrder.size();
    // Both lists have one entry per source column, and -1 marks a column that is not copied. With
    // 5 source columns and a table of 3, the first three become {1, 1}, {2, 2} and {3, 3}, and the
    // last two stay {-1, -1}.
    m_pWizard->columnPositions().assign(nSource, {-1, -1});
    m_pWizard->columnTypes().assign(nSource, -1);
    ObjectCopySource aExisting(m_pWizard->destinationConnection(), xTable);
    // The reader of source columns serves here for the existing table too: it is wrapped as a copy
    // source, and its columns land in the destination set.
    m_pWizard->readSourceColumns(aExisting, m_pWizard->destinationColumns());
    const auto& rOrder = m_pWizard->destinationColumns().aOrder;
    const size_t n = std::min(rOrder.size(), nSource);
    for (size_t i = 0; i < n; ++i)
    {
        m_pWizard->columnPositions()[i] = {sal_Int32(i + 1), sal_Int32(i + 1)};
        bool bExact = true;
        const TOTypeInfoSP pType = m_pWizard->mapColumnType(*rOrder[i], bExact);
        if (!bExact)
        {
            m_pWizard->reportUnsupportedType(rOrder[i]->GetName());
            return false;
        }
        // The type kept is the target column's, not the source's. VARCHAR stands in when the
        // wizard finds no type.
        m_pWizard->columnTypes()[i] = pType ? pType->nType : sal_Int32(DataType::VARCHAR);
    }
    return true;
}

OWizNameMatching::OWizNameMatching(OCopyTableWizard* pWizard)
    : OWizardPage(pWizard), m_aSourceLabel(this), m_aDestLabel(this), m_aSource(this),
      m_aDestination(this), m_aSourceUp(this), m_aSourceDown(this), m_aDestUp(this),
      m_aDestDown(this), m_aAll(this), m_aNone(this)
{
    place(m_aSourceLabel, 12, 8, 230, 32);
    place(m_aDestLabel, 290, 8, 230, 32);
    place(m_aSource, 12, 44, 230, 240);
    place(m_aDestination, 290, 44, 230, 240);
    place(m_aSourceUp, 246, 60, 36, 26);
    place(m_aSourceDown, 246, 90, 36, 26);
    place(m_aDestUp, 524, 60, 30, 26);
    place(m_aDestDown, 524, 90, 30, 26);
    place(m_aAll, 12, 292, 100, 26);
    place(m_aNone, 120, 292, 100, 26);
    m_aSourceUp.SetText(u"^");
    m_aDestUp.SetText(u"^");
    m_aSourceDown.SetText(u"v");
    m_aDestDown.SetText(u"v");
    m_aAll.SetText(u"~All");
    m_aNone.SetText(u"Non~e");
    for (PushButton* p :
         {&m_aSourceUp, &m_aSourceDown, &m_aDestUp, &m_aDestDown, &m_aAll, &m_aNone})
        p->SetClickHdl(LINK(this, OWizNameMatching, ImplButtonHdl));
    m_aSource.SetDoubleClickHdl(LINK(this, OWizNameMatching, ImplToggleHdl));
}

// The lists are not filled here but in ActivatePage, on every visit.
void OWizNameMatching::fillFromWizard()
{
    clearFirstActivation();
}

// In the source list the entry's text is the column name behind a prefix, such as "[x] ID", so
// code that needs the column must go through the entry data, not the text.
OUString OWizNameMatching::entryText(const OUString& rName, bool bCheck, bool bChecks)
{
    return bChecks ? OUString(bCheck ? STR_CHECKED : STR_UNCHECKED) + rName : rName;
}

// The entry data points at the wizard's own column descriptions. The list does not own them, and
// its entries hold good only while the wizard keeps that column set.
void OWizNameMatching::fill(ListBox& rList, const std::vector<OColumnDescription*>& rOrder,
                            bool bChecks)
{
    rList.Clear();
    for (OColumnDescription* pColumn : rOrder)
    {
        const sal_uInt16 nPos = rList.InsertEntry(entryText(pColumn->GetName(), true, bChecks));
        rList.SetEntryData(nPos, pColumn);
    }
}

// Each visit starts again from the wizard's column order with every source column ticked, so moves
// and ticks from an earlier visit do not last.
void OWizNameMatching::ActivatePage()
{
    m_aSourceLabel.SetText(u"Source table:\n" + m_pWizard->sourceName());
    m_aDestLabel.SetText(u"Destination table:\n" + m_pWizard->destinationName());
    fill(m_aSource, m_pWizard->sourceColumns().aOrder, true);
    fill(m_aDestination, m_pWizard->destinationColumns().aOrder, false);
    // One flag per source entry, in list order. It has to come after fill, since the entry count
    // sets its size.
    m_aChecks.assign(m_aSource.GetEntryCount(), true);
    // With fewer than two entries there is nowhere to move one.
    m_aSourceUp.Enable(m_aSource.GetEntryCount() > 1);
    m_aSourceDown.Enable(m_aSource.GetEntryCount() > 1);
    m_aDestUp.Enable(m_aDestination.GetEntryCount() > 1);
    m_aDestDown.Enable(m_aDestination.GetEntryCount() > 1);
    m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::NEXT, false);
    m_aSource.GrabFocus();
}

// A position past the end counts as unticked, which also covers the list box's value for "not
// found".
bool OWizNameMatching::isChecked(sal_uInt16 nPos) const
{
    return nPos < m_aChecks.size() && m_aChecks[nPos];
}

// An entry's text can be changed here only by removing and inserting it. That drops its data and
// selection, so both are read beforehand and put back at the same position.
void OWizNameMatching::setChecked(sal_uInt16 nPos, bool bCheck)
{
    if (nPos >= m_aChecks.size())
        return;
    m_aChecks[nPos] = bCheck;
    auto* pColumn = static_cast<OColumnDescription*>(m_aSource.GetEntryData(nPos));
    const bool bSelected = m_aSource.GetSelectEntryCount() && m_aSource.GetSelectEntryPos() == nPos;
    m_aSource.RemoveEntry(nPos);
    m_aSource.InsertEntry(entryText(pColumn->GetName(), bCheck, true), nPos);
    m_aSource.SetEntryData(nPos, pColumn);
    if (bSelected)
        m_aSource.SelectEntryPos(nPos);
}

// Moves the selected entry by one place, stopping at the ends. In a list of 3, moving down from
// position 2 gives min(3, 2) = 2, so nothing happens.
void OWizNameMatching::moveEntry(ListBox& rList, bool bUp)
{
    if (!rList.GetSelectEntryCount())
        return;
    const sal_uInt16 nPos = rList.GetSelectEntryPos();
    const sal_uInt16 nNew =
        bUp ? (nPos ? nPos - 1 : 0) : std::min<sal_uInt16>(nPos + 1, rList.GetEntryCount() - 1);
    if (nNew == nPos)
        return;
    const OUString aText = rList.GetEntry(nPos);
    void* pData = rList.GetEntryData(nPos);
    rList.RemoveEntry(nPos);
    rList.InsertEntry(aText, nNew);
    rList.SetEntryData(nNew, pData);
    rList.SelectEntryPos(nNew);
    // Only the source list has ticks. As an entry moves exactly one place, swapping the two flags
    // keeps m_aChecks in step with the list; a longer move would have to shift the flags between
    // as well.
    if (&rList == &m_aSource)
    {
        const bool bMoved = m_aChecks[nPos];
        m_aChecks[nPos] = m_aChecks[nNew];
        m_aChecks[nNew] = bMoved;
    }
}

// The last branch serves both All and None: each row is set to whether the button was All.
IMPL_LINK(OWizNameMatching, ImplButtonHdl, Button*, pButton)
{
    if (pButton == &m_aSourceUp || pButton == &m_aSourceDown)
        moveEntry(m_aSource, pButton == &m_aSourceUp);
    else if (pButton == &m_aDestUp || pButton == &m_aDestDown)
        moveEntry(m_aDestination, pButton == &m_aDestUp);
    else
        for (sal_uInt16 i = 0; i < m_aSource.GetEntryCount(); ++i)
            setChecked(i, pButton == &m_aAll);
    return 0;
}

IMPL_LINK(OWizNameMatching, ImplToggleHdl, ListBox*, /*pList*/)
{
    if (m_aSource.GetSelectEntryCount())
        setChecked(m_aSource.GetSelectEntryPos(), !isChecked(m_aSource.GetSelectEntryPos()));
    return 0;
}

// Pairs the lists row by row: the source column in row i feeds the destination column in row i.
// Rows beyond the shorter list, and unticked ones, keep the -1 that marks a column left out.
bool OWizNameMatching::commitToWizard()
{
    auto& rPositions = m_pWizard->columnPositions();
    auto& rTypes = m_pWizard->columnTypes();
    const ColumnSet& rSource = m_pWizard->sourceColumns();
    const ColumnSet& rDest = m_pWizard->destinationColumns();
    rPositions.assign(rSource.aOrder.size(), {-1, -1});
    rTypes.assign(rSource.aOrder.size(), -1);
    sal_Int32 nParameter = 0;
    const sal_uInt16 n = std::min(m_aSource.GetEntryCount(), m_aDestination.GetEntryCount());
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        auto* pLeft = static_cast<OColumnDescription*>(m_aSource.GetEntryData(i));
        auto* pRight = static_cast<OColumnDescription*>(m_aDestination.GetEntryData(i));
        // The results are indexed by the column's place in the source, not by its row, because the
        // user may have reordered the list.
        const sal_Int32 s = rSource.indexOf(pLeft);
        if (s < 0)
            continue;
        if (!isChecked(i))
            continue;
        // The parameter number counts only ticked rows and so has no gaps, while the second number
        // is the destination column's place from 1. With A, B, C beside X, Y, Z and B unticked, A
        // gets {1, 1}, B stays {-1, -1} and C gets {2, 3}.
        rPositions[s] = {++nParameter, rDest.indexOf(pRight) + 1};
        bool bExact = true;
        const TOTypeInfoSP pType = m_pWizard->mapColumnType(*pRight, bExact);
        rTypes[s] = pType ? pType->nType : sal_Int32(DataType::VARCHAR);
    }
    return true;
}

OWizColumnSelect::OWizColumnSelect(OCopyTableWizard* pWizard)
    : OWizardPage(pWizard), m_aSource(this), m_aDestination(this), m_aRight(this),
      m_aAllRight(this), m_aLeft(this), m_aAllLeft(this)
{
    place(m_aSource, 12, 12, 220, 300);
    place(m_aDestination, 320, 12, 220, 300);
    place(m_aRight, 244, 80, 64, 26);
    place(m_aAllRight, 244, 112, 64, 26);
    place(m_aLeft, 244, 160, 64, 26);
    place(m_aAllLeft, 244, 192, 64, 26);
    m_aRight.SetText(u">");
    m_aAllRight.SetText(u">>");
    m_aLeft.SetText(u"<");
    m_aAllLeft.SetText(u"<<");
    for (PushButton* p : {&m_aRight, &m_aAllRight, &m_aLeft, &m_aAllLeft})
        p->SetClickHdl(LINK(this, OWizColumnSelect, ImplButtonHdl));
    m_aSource.SetDoubleClickHdl(LINK(this, OWizColumnSelect, ImplDoubleClickHdl));
    m_aDestination.SetDoubleClickHdl(LINK(this, OWizColumnSelect, ImplDoubleClickHdl));
}

// The destination list owns the descriptions behind its entries and must free them. Those behind
// the source list belong to the wizard and are left alone.
OWizColumnSelect::~OWizColumnSelect()
{
    clearList(m_aDestination, true);
}

// bDelete may be true only for the destination list while it still owns its entries. For the
// source list it would destroy the wizard's columns, and after a commit those already handed over.
void OWizColumnSelect::clearList(MultiListBox& rList, bool bDelete)
{
    if (bDelete)
        for (sal_uInt16 i = 0; i < rList.GetEntryCount(); ++i)
            delete static_cast<OColumnDescription*>(rList.GetEntryData(i));
    rList.Clear();
}

// The source list borrows the wizard's descriptions, hence no deletion there, while copies still
// in the destination list are freed.
void OWizColumnSelect::fillFromWizard()
{
    clearList(m_aSource, false);
    clearList(m_aDestination, true);
    for (OColumnDescription* pColumn : m_pWizard->sourceColumns().aOrder)
    {
        const sal_uInt16 nPos = m_aSource.InsertEntry(pColumn->GetName());
        m_aSource.SetEntryData(nPos, pColumn);
    }
    if (m_aSource.GetEntryCount())
        m_aSource.SelectEntryPos(0);
    clearFirstActivation();
}

// With no destination columns yet, the page starts from the full source list. Otherwise the
// destination list is rebuilt from the wizard's columns.
void OWizColumnSelect::ActivatePage()
{
    if (m_pWizard->destinationColumns().aOrder.empty())
        fillFromWizard();
    clearList(m_aDestination, true);
    for (OColumnDescription* pColumn : m_pWizard->destinationColumns().aOrder)
    {
        const sal_uInt16 nPos = m_aDestination.InsertEntry(pColumn->GetName());
        // The list takes a copy because commitToWizard drops the wizard's destination columns
        // before handing over those of the list. Sharing the pointer would leave the list with
        // destroyed objects.
        m_aDestination.SetEntryData(nPos, new OColumnDescription(*pColumn));
        m_aSource.RemoveEntry(pColumn->GetName());
    }
    updateButtons();
    m_aAllRight.GrabFocus();
}

// Ownership of each description passes from the list to the wizard, in list order.
bool OWizColumnSelect::commitToWizard()
{
    m_pWizard->dropDestinationColumns();
    for (sal_uInt16 i = 0; i < m_aDestination.GetEntryCount(); ++i)
        m_pWizard->putDestinationColumn(
            i, std::unique_ptr<OColumnDescription>(
                   static_cast<OColumnDescription*>(m_aDestination.GetEntryData(i))));
    // The wizard owns the descriptions now, so the entries are cleared without deleting.
    // ActivatePage makes new copies on the next visit.
    clearList(m_aDestination, false);
    const auto eLast = m_pWizard->lastButton();
    // Leaving backwards is allowed with nothing chosen; going on or finishing needs at least one
    // column.
    if (eLast == OCopyTableWizard::LastButton::BACK || eLast == OCopyTableWizard::LastButton::NONE)
        return true;
    return !m_pWizard->destinationColumns().aOrder.empty();
}

IMPL_LINK(OWizColumnSelect, ImplButtonHdl, Button*, pButton)
{
    const bool bRight = pButton == &m_aRight || pButton == &m_aAllRight;
    move(bRight ? m_aSource : m_aDestination, bRight ? m_aDestination : m_aSource,
         pButton == &m_aAllRight || pButton == &m_aAllLeft);
    // The first remaining source column is selected so that the button can be pressed again at
    // once.
    if (m_aSource.GetEntryCount())
        m_aSource.SelectEntryPos(0);
    return 0;
}

IMPL_LINK(OWizColumnSelect, ImplDoubleClickHdl, MultiListBox*, pList)
{
    move(*pList, pList == &m_aSource ? m_aDestination : m_aSource, false);
    return 0;
}

// Moves the selected entries, or all of them, in either direction. The target is filled first and
// the entries are removed from rFrom afterwards, since moveColumn and the loop over positions need
// the list unchanged.
void OWizColumnSelect::move(MultiListBox& rFrom, MultiListBox& rTo, bool bAll)
{
    OUString aExtra;
    try
    {
        if (m_pWizard->destinationConnection().is())
            aExtra = m_pWizard->destinationConnection()->getMetaData()->getExtraNameCharacters();
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        // When the database cannot be asked, names are adapted as if it allowed no extra
        // characters, and the move goes on.
        aExtra = OUString();
    }
    const sal_Int32 nMax = m_pWizard->maxColumnNameLength();
    // The names present in the target list. moveColumn adds each new one, so that two columns
    // moved together cannot end up with the same name.
    std::set<OUString> aNames;
    for (sal_uInt16 i = 0; i < rTo.GetEntryCount(); ++i)
        aNames.insert(rTo.GetEntry(i));
    std::vector<sal_uInt16> aMoved;
    if (bAll)
        for (sal_uInt16 i = 0; i < rFrom.GetEntryCount(); ++i)
            aMoved.push_back(i);
    else
        for (sal_uInt16 i = 0; i < rFrom.GetSelectEntryCount(); ++i)
            aMoved.push_back(rFrom.GetSelectEntryPos(i));
    // Positions shift as entries are removed, so the texts are noted and the removal goes by text.
    std::vector<OUString> aTexts;
    for (sal_uInt16 nPos : aMoved)
    {
        aTexts.push_back(rFrom.GetEntry(nPos));
        moveColumn(rTo, aNames, rFrom.GetEntry(nPos), aExtra, nMax);
    }
    for (auto it = aTexts.rbegin(); it != aTexts.rend(); ++it)
    {
        // Entries leaving the destination list take their own copy with them, which must be
        // deleted while the entry can still give its pointer. Entries leaving the source list are
        // only borrowed.
        if (&rFrom == &m_aDestination)
            for (sal_uInt16 i = 0; i < rFrom.GetEntryCount(); ++i)
                if (rFrom.GetEntry(i) == *it)
                    delete static_cast<OColumnDescription*>(rFrom.GetEntryData(i));
        rFrom.RemoveEntry(*it);
    }
    updateButtons();
}

void OWizColumnSelect::moveColumn(MultiListBox& rTo, std::set<OUString>& rNames,
                                  const OUString& rName, const OUString& rExtra, sal_Int32 nMax)
{
    // Going right, a new description is built from the wizard's source column, so the source
    // entry's pointer is not passed on.
    if (&rTo == &m_aDestination)
    {
        if (const OColumnDescription* pSource = m_pWizard->sourceColumns().find(rName))
            createDestinationColumn(rTo, *pSource, rNames, rName, rExtra, nMax);
        return;
    }
    // Back to the source list, at the source column's place among those still there.
    OUString aSourceName;
    // The map leads from source name to destination name, so going back means searching its
    // values. A column named "Order Nr" in the source and "Order_Nr" in the destination is found
    // as "Order Nr" again. Without an entry the two names are taken to be the same.
    for (const auto& rEntry : m_pWizard->columnNameMap())
        if (m_pWizard->namesEqual(rEntry.second, rName))
        {
            aSourceName = rEntry.first;
            break;
        }
    if (aSourceName.isEmpty())
        aSourceName = rName;
    const OColumnDescription* pSource = m_pWizard->sourceColumns().find(aSourceName);
    if (!pSource)
        return;
    const sal_Int32 nSourcePos = m_pWizard->sourceColumns().indexOf(pSource);
    // The place is just behind the last entry that comes earlier in the source. With source
    // columns A, B, C, D and only A and D in the list, C gets position 1, between the two.
    sal_uInt16 nInsert = 0;
    for (sal_uInt16 i = 0; i < m_aSource.GetEntryCount(); ++i)
        if (m_pWizard->sourceColumns().indexOf(
                static_cast<OColumnDescription*>(m_aSource.GetEntryData(i))) < nSourcePos)
            nInsert = i + 1;
    const sal_uInt16 nPos = m_aSource.InsertEntry(aSourceName, nInsert);
    m_aSource.SetEntryData(nPos, const_cast<OColumnDescription*>(pSource));
    rNames.insert(aSourceName);
    // The column is no longer in the destination, so its old name must not linger in the map when
    // it is chosen again.
    m_pWizard->forgetNameMapping(aSourceName);
}

// Builds the destination's version of a source column: a name the database takes and no other
// column has, a type of the destination, and a size fitted to that type. The description made here
// belongs to the destination list.
void OWizColumnSelect::createDestinationColumn(MultiListBox& rTo, const OColumnDescription& rSource,
                                               std::set<OUString>& rNames, const OUString& rName,
                                               const OUString& rExtra, sal_Int32 nMax)
{
    // The names are compared by the wizard's namesEqual rather than by a plain lookup in the set,
    // so that names it treats as equal collide here too.
    const OUString aNew = m_pWizard->adaptColumnName(
        [&](const OUString& r)
        {
            return std::any_of(rNames.begin(), rNames.end(),
                               [&](const OUString& s) { return m_pWizard->namesEqual(s, r); });
        },
        rName, rExtra, nMax);
    auto* pCopy = new OColumnDescription(rSource);
    pCopy->SetName(aNew);
    bool bExact = true;
    const TOTypeInfoSP pType = m_pWizard->mapColumnType(rSource, bExact);
    const sal_Int32 nPrecision = rSource.GetPrecision();
    pCopy->adoptType(pType, false, false);
    // The source's own length is set again after the type is adopted, so that fitSizeToType works
    // from it and not from what the type brought along. It must therefore come before that call.
    if (nPrecision > 0)
        pCopy->SetPrecision(nPrecision);
    fitSizeToType(*pCopy);
    if (!m_pWizard->destinationSupportsPrimaryKey())
        pCopy->SetPrimaryKey(false);
    const sal_uInt16 nPos = rTo.InsertEntry(aNew);
    rTo.SetEntryData(nPos, pCopy);
    rNames.insert(aNew);
    // A type without an exact match does not stop the move. The column is already in the list with
    // the type found, and the user is told.
    if (!bExact)
        m_pWizard->reportUnsupportedType(aNew, pType);
}

// Called after each change of the lists. An empty destination leaves nothing for the name map to
// describe, so leftovers are dropped there.
void OWizColumnSelect::updateButtons()
{
    const bool bAny = m_aDestination.GetEntryCount() > 0;
    if (!bAny)
        m_pWizard->columnNameMap().clear();
    m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::FINISH, bAny);
    m_pWizard->enableNavigationButton(OCopyTableWizard::LastButton::NEXT,
                                      bAny &&
                                          m_pWizard->operationKind() != CopyOperation::APPEND_DATA);
}

OColumnDescription* OWizTypeSelectList::columnAt(sal_uInt16 nPos) const
{
    return static_cast<OColumnDescription*>(GetEntryData(nPos));
}

// One unsuitable column rules out the whole selection. An empty selection counts as suitable, so
// Command has to test for that case itself.
bool OWizTypeSelectList::selectionMayBeKey() const
{
    if (!GetSelectEntryCount())
        return true;
    if (!m_bKeyAllowed)
        return false;
    for (sal_uInt16 i = 0; i < GetSelectEntryCount(); ++i)
    {
        const OColumnDescription* pColumn = columnAt(GetSelectEntryPos(i));
        if (!pColumn || !pColumn->GetTypeInfo() || pColumn->GetTypeInfo()->nSearchType == 0)
            return false;
    }
    return true;
}

// A plain right click is kept from the base class, so that it cannot change a multiple selection
// before Command offers the menu for it.
void OWizTypeSelectList::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (rMEvt.IsRight() && !rMEvt.GetModifier())
        return;
    MultiListBox::MouseButtonDown(rMEvt);
}

// Opens the key menu for the selection; opened from the keyboard, it appears at the list's origin
// because there is no mouse position.
void OWizTypeSelectList::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU)
        return MultiListBox::Command(rCEvt);
    if (!selectionMayBeKey() || !GetSelectEntryCount())
        return;
    PopupMenu aMenu;
    aMenu.InsertItem(MENU_PRIMARY_KEY, u"Primary Key");
    if (aMenu.Execute(this, rCEvt.IsMouseEvent() ? rCEvt.GetMousePosPixel() : Point()) !=
        MENU_PRIMARY_KEY)
        return;
    // The selected columns change their key state, the others leave the key.
    for (sal_uInt16 i = 0; i < GetEntryCount(); ++i)
        if (OColumnDescription* pColumn = columnAt(i))
        {
            // The menu sets the key of the whole table, not just of the selection. If A is the key
            // and only B is selected, B becomes the key and A leaves it; if both are selected, A
            // leaves and B joins.
            const bool bKey = IsEntryPosSelected(i) ? !pColumn->IsPrimaryKey() : false;
            pColumn->SetPrimaryKey(bKey);
            // A key column may not hold NULL. Leaving the key later does not make the column
            // nullable again.
            if (bKey)
                pColumn->SetIsNullable(qdbc::ColumnValue::NO_NULLS);
        }
    // Runs the select handler, so the page shows the changed key state of the current column.
    Select();
}

// ---- the type page's property editor

OWizTypeSelectControl::OWizTypeSelectControl(OWizTypeSelect* pPage, OCopyTableWizard* pWizard)
    : OFieldDescControl(pPage, nullptr), m_pPage(pPage), m_pWizard(pWizard)
{
}

// Done here while this class's overrides still answer; once the base destructor runs, virtual
// calls no longer reach them.
OWizTypeSelectControl::~OWizTypeSelectControl()
{
    HideAllRows();
}

bool OWizTypeSelectControl::isLeftOut(sal_uInt16 nRow)
{
    // The wizard makes no defaults, formats or automatic values of its own.
    return nRow == FIELD_ROW_DEFAULT || nRow == FIELD_ROW_FORMAT ||
           nRow == FIELD_ROW_AUTOINCREMENT || nRow == FIELD_ROW_AUTOINCREMENT_STATEMENT;
}

// Must leave out the same rows as HideRow, so that a row never shown is never hidden either.
void OWizTypeSelectControl::ShowRow(sal_uInt16 nRow)
{
    if (!isLeftOut(nRow))
        OFieldDescControl::ShowRow(nRow);
}

void OWizTypeSelectControl::HideRow(sal_uInt16 nRow)
{
    if (!isLeftOut(nRow))
        OFieldDescControl::HideRow(nRow);
}

orv::Reference<com::tav::quor::util::XNumberFormatter> OWizTypeSelectControl::GetFormatter()
{
    return m_pWizard->numberFormatter();
}

com::tav::quor::lang::Locale OWizTypeSelectControl::GetLocale() const
{
    return m_pWizard->locale();
}

// A new name takes its own way out: renameShownColumn checks it against the other columns and
// stores the column only if it is accepted. For a new type, the type name is brought up to date
// before the column is stored.
void OWizTypeSelectControl::NotifyValueChanged(sal_Int32, sal_uInt16 nValueId)
{
    if (nValueId == FIELD_PROPERTY_COLUMNNAME)
        return m_pPage->renameShownColumn();
    if (nValueId == FIELD_PROPERTY_TYPE)
        m_pPage->shownTypeChanged();
    StoreColumn(GetCurrentColumn());
}

const TypeInfoMap& OWizTypeSelectControl::GetTypeInfoMap() const
{
    return m_pWizard->destinationTypeInfo();
}

// The index holds iterators into the type map, hence the step through second. A position outside
// it, such as -1 for no selection, gives no type.
TOTypeInfoSP OWizTypeSelectControl::GetTypeInfoAt(sal_Int32 nPos) const
{
    const auto& rIndex = m_pWizard->destinationTypeIndex();
    return nPos >= 0 && size_t(nPos) < rIndex.size() ? rIndex[size_t(nPos)]->second : nullptr;
}

bool OWizTypeSelectControl::AllowsAutoIncrementStatement() const
{
    return m_pPage->autoIncrementEnabled();
}

OUString OWizTypeSelectControl::GetAutoIncrementStatement() const
{
    return m_pPage->autoIncrementValue();
}

orv::Reference<qdbc::XDatabaseMetaData> OWizTypeSelectControl::GetDatabaseMetaData()
{
    const auto& xConnection = m_pWizard->destinationConnection();
    return xConnection.is() ? xConnection->getMetaData() : nullptr;
}

orv::Reference<qdbc::XConnection> OWizTypeSelectControl::GetConnection()
{
    return m_pWizard->destinationConnection();
}

// ---- the type page

OWizTypeSelect::OWizTypeSelect(OCopyTableWizard* pWizard, bool bWithRecognition)
    : OWizardPage(pWizard), m_aColumns(this), m_aEditor(this, pWizard), m_aRowsLabel(this),
      m_aKey(this), m_aRowCount(this), m_aRecognize(this)
{
    // The editor starts at 40: with 272 it ends at 312, level with this list (12 + 300), and with
    // 210 it ends at 250, above the recognition row at 258.
    place(m_aColumns, 12, 12, 200, 300);
    place(m_aKey, 224, 12, 200, 20);
    // Without recognition the editor reaches down to the list's bottom.
    place(m_aEditor, 224, 40, 320, bWithRecognition ? 210 : 272);
    m_aKey.SetText(u"Primary ~key");
    m_aRowsLabel.SetText(u"Lines (max)");
    m_aRecognize.SetText(u"~Auto");
    m_aRowCount.SetText(u"10");
    // Without recognition these three controls are never placed and so stay out of sight.
    if (bWithRecognition)
    {
        place(m_aRowsLabel, 224, 262, 110, 18);
        place(m_aRowCount, 340, 260, 80, 24);
        place(m_aRecognize, 430, 258, 80, 26);
    }
    m_aColumns.SetSelectHdl(LINK(this, OWizTypeSelect, ImplSelectHdl));
    m_aRecognize.SetClickHdl(LINK(this, OWizTypeSelect, ImplRecognizeHdl));
    m_aKey.SetToggleHdl(LINK(this, OWizTypeSelect, ImplKeyHdl));
    m_aEditor.Show();
    try
    {
        m_bKeyAllowed = pWizard->destinationSupportsPrimaryKey();
        ReadConnectionAutoIncrementSettings(pWizard->destinationConnection(),
                                            m_bAutoIncrementEnabled, m_aAutoIncrementValue);
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        // A database that cannot answer is treated as having no primary keys, even if that
        // question succeeded and reading the auto-increment settings failed. The page itself stays
        // usable.
        m_bKeyAllowed = false;
    }
    m_aKey.Enable(m_bKeyAllowed);
    // The list's menu and the check box must agree on whether a key can be set.
    m_aColumns.setKeyAllowed(m_bKeyAllowed);
}

void OWizTypeSelect::fillFromWizard()
{
    // m_pShown and the editor point at the wizard's destination columns, which the derivation
    // below may replace, so both let go first.
    m_pShown = nullptr;
    m_aEditor.DisplayColumn(nullptr);
    m_aColumns.Clear();
    sal_Int32 nBreak = 0;
    m_pWizard->deriveDestinationColumns(nBreak);
    for (OColumnDescription* pColumn : m_pWizard->destinationColumns().aOrder)
    {
        const sal_uInt16 nPos = m_aColumns.InsertEntry(pColumn->GetName());
        m_aColumns.SetEntryData(nPos, pColumn);
    }
    clearFirstActivation();
}

// fillFromWizard clears the first-activation mark, so the mark is saved and put back around it.
void OWizTypeSelect::ActivatePage()
{
    const bool bFirst = isFirstActivation();
    fillFromWizard();
    m_bFirstActivation = bFirst;
    if (m_nRowToShow < m_aColumns.GetEntryCount())
        m_aColumns.SelectEntryPos(m_nRowToShow);
    // The requested row counts for one activation only; the next starts at the first column.
    m_nRowToShow = 0;
    // Selecting from code does not run the select handler, so it is called here. m_pShown is null
    // at this point, so nothing is saved back.
    ImplSelectHdl(&m_aColumns);
}

// With several columns selected this is the first of them, which is the one the editor shows.
OColumnDescription* OWizTypeSelect::selectedColumn() const
{
    return m_aColumns.GetSelectEntryCount()
               ? static_cast<OColumnDescription*>(
                     m_aColumns.GetEntryData(m_aColumns.GetSelectEntryPos()))
               : nullptr;
}

// May be called only while a column is shown, since the editor has no name row otherwise. The same
// holds for typeList and the type row.
Edit& OWizTypeSelect::nameEdit()
{
    Window* pRow = m_aEditor.GetRowControl(FIELD_ROW_NAME);
    assert(pRow && "a column is shown");
    return *static_cast<Edit*>(pRow);
}

ListBox& OWizTypeSelect::typeList()
{
    Window* pRow = m_aEditor.GetRowControl(FIELD_ROW_TYPE);
    assert(pRow && "a column is shown");
    return *static_cast<ListBox*>(pRow);
}

void OWizTypeSelect::showColumn(OColumnDescription* pColumn)
{
    m_aEditor.DisplayColumn(pColumn);
    m_aKey.Check(pColumn && pColumn->IsPrimaryKey());
}

// Takes the name typed in the editor for pColumn. True when it was accepted or there was nothing
// to change, and an emptied field gets the old name back. False when the name is taken: the old
// one is shown again, and m_bDuplicateName keeps the page from being committed.
bool OWizTypeSelect::takeNewName(OColumnDescription* pColumn)
{
    Window* pName = m_aEditor.GetRowControl(FIELD_ROW_NAME);
    const OUString aOld = pColumn->GetName();
    const OUString aNew = pName ? pName->GetText().trim() : OUString();
    if (aNew.isEmpty() || aNew == aOld)
    {
        if (pName)
            pName->SetText(aOld);
        m_bDuplicateName = false;
        return true;
    }
    bool bDuplicate = false;
    for (sal_uInt16 i = 0; i < m_aColumns.GetEntryCount(); ++i)
        bDuplicate = bDuplicate || m_pWizard->namesEqual(m_aColumns.GetEntry(i), aNew);
    // The key column the wizard is going to add is not in the list, so its name is checked
    // separately.
    bDuplicate = bDuplicate || (m_pWizard->createsKeyColumn() &&
                                m_pWizard->namesEqual(m_pWizard->keyColumnName(), aNew));
    if (bDuplicate)
    {
        ErrorBox(m_pWizard, WB_OK, OUString(STR_COLUMN_TAKEN).replaceFirst(u"$column$", aNew))
            .Execute();
        showColumn(pColumn);
        m_bDuplicateName = true;
        return false;
    }
    m_bDuplicateName = false;
    pColumn->SetName(aNew);
    pName->SetText(aNew);
    // The map's value must follow the new name, or the source column would no longer lead to this
    // destination column.
    for (auto& rEntry : m_pWizard->columnNameMap())
        if (m_pWizard->namesEqual(rEntry.second, aOld))
        {
            rEntry.second = aNew;
            break;
        }
    const sal_Int32 nPos = m_pWizard->destinationColumns().indexOf(pColumn);
    // The old name is passed along because the description already carries the new one.
    m_pWizard->renameDestinationColumn(size_t(nPos), pColumn, aOld);
    // The entry is found by its description, since its text is still the old name. It is then
    // replaced at the same position with its data and selection kept.
    sal_uInt16 nEntry = 0;
    while (nEntry < m_aColumns.GetEntryCount() && m_aColumns.columnAt(nEntry) != pColumn)
        ++nEntry;
    const bool bSelected = m_aColumns.IsEntryPosSelected(nEntry);
    m_aColumns.RemoveEntry(nEntry);
    m_aColumns.InsertEntry(aNew, nEntry);
    m_aColumns.SetEntryData(nEntry, pColumn);
    m_aColumns.SelectEntryPos(nEntry, bSelected);
    return true;
}

void OWizTypeSelect::renameShownColumn()
{
    if (m_pShown && takeNewName(m_pShown))
        m_aEditor.StoreColumn(m_pShown);
}

void OWizTypeSelect::shownTypeChanged()
{
    if (m_pShown && m_pShown->GetTypeInfo())
        m_pShown->SetTypeName(m_pShown->GetTypeInfo()->aTypeName);
}

// Stores the editor's values in pColumn. The name comes first, so a refused one stops before
// anything else is written.
bool OWizTypeSelect::saveColumn(OColumnDescription* pColumn)
{
    if (!takeNewName(pColumn))
        return false;
    m_aEditor.StoreColumn(pColumn);
    // A length beyond what the type holds would only be refused when the table is made.
    const TOTypeInfoSP pType = pColumn->GetTypeInfo();
    // With a type that holds 255, a typed length of 300 becomes 255. A type precision of 0 gives
    // no limit to cut to.
    if (pType && pType->nPrecision > 0 && pColumn->GetPrecision() > pType->nPrecision)
        pColumn->SetPrecision(pType->nPrecision);
    if (pType && pType->nMaximumScale > 0)
        fitSizeToType(*pColumn);
    // The size may just have been cut, so the editor is shown the stored values again.
    if (pColumn == m_pShown)
        m_aEditor.DisplayColumn(pColumn);
    return true;
}

// The column left is saved only if the wizard still has it, as its description may be gone after
// the columns were derived anew. Whether or not the save succeeds, the newly selected column is
// shown.
IMPL_LINK(OWizTypeSelect, ImplSelectHdl, ListBox*, /*pList*/)
{
    // The column left keeps what was typed for it; a taken name is refused there.
    if (m_pShown && m_pShown != selectedColumn() &&
        m_pWizard->destinationColumns().indexOf(m_pShown) >= 0)
        saveColumn(m_pShown);
    m_pShown = selectedColumn();
    showColumn(m_pShown);
    return 0;
}

IMPL_LINK(OWizTypeSelect, ImplKeyHdl, Button*, /*pButton*/)
{
    if (OColumnDescription* pColumn = selectedColumn(); pColumn && m_bKeyAllowed)
    {
        // What has been typed so far is stored first, because showing the column again below would
        // overwrite it with the old values.
        m_aEditor.StoreColumn(pColumn);
        pColumn->SetPrimaryKey(m_aKey.IsChecked());
        if (pColumn->IsPrimaryKey())
            pColumn->SetIsNullable(qdbc::ColumnValue::NO_NULLS);
        m_aEditor.DisplayColumn(pColumn);
    }
    return 0;
}

// With no column selected there is nothing to save, and the page may be left.
bool OWizTypeSelect::commitToWizard()
{
    OColumnDescription* pColumn = selectedColumn();
    return !pColumn || (saveColumn(pColumn) && !m_bDuplicateName);
}

// Does nothing here, so recognizeTypes then only derives the columns again and shows them.
void OWizTypeSelect::runSampleRecognition(sal_Int32) {}

// Starts from freshly derived columns, so an earlier recognition does not influence this one. A
// line count that is not a number is read as 0.
void OWizTypeSelect::recognizeTypes()
{
    sal_Int32 nBreak = 0;
    m_pWizard->deriveDestinationColumns(nBreak);
    runSampleRecognition(m_aRowCount.GetText().toInt32());
    ActivatePage();
}

IMPL_LINK(OWizTypeSelect, ImplRecognizeHdl, Button*, /*pButton*/)
{
    recognizeTypes();
    return 0;
}

} // namespace dared
