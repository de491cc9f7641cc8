// The join properties dialog of the query design.
#include <querydesign/queryjoindlg.hxx>

#include <querydesign/joincontroller.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <guikit/ctrl.hxx>

namespace dared
{

using rtl::OUString;

namespace
{
constexpr long JOIN_DLG_WIDTH = 400;
constexpr long JOIN_CONTROL_HEIGHT = 200;
constexpr long JOIN_BUTTON_WIDTH = 70;
constexpr long JOIN_BUTTON_HEIGHT = 24;
constexpr long JOIN_MARGIN = 8;
constexpr long JOIN_ROW = 22;
constexpr long HELP_HEIGHT = 48;

// The join help texts hold the placeholders %1 and %2, which KindSelectHdl fills with the two
// window names. The last entry is no help text but the list of kind names that kindNames() splits.
enum JoinHelpResId : sal_uInt16
{
    STR_QUERY_INNER_JOIN = 19386,
    STR_QUERY_OUTER_JOIN = 19387,
    STR_QUERY_FULL_JOIN = 19388,
    STR_QUERY_CROSS_JOIN = 19421,
    STR_JOIN_TYPE_HINT = 19414,
    STR_JOIN_KINDS = 19422
};

// The order of the names in the resource must match KINDS, since the constructor pairs the two by
// index. getToken moves nIndex past each separator and sets it to -1 after the last token: "A;B"
// gives "A" with nIndex 2, then "B" with -1, which ends the loop.
std::vector<OUString> kindNames()
{
    std::vector<OUString> aNames;
    const OUString aAll = ModuleResString(STR_JOIN_KINDS);
    sal_Int32 nIndex = 0;
    do
        aNames.push_back(aAll.getToken(0, ';', nIndex));
    while (nIndex >= 0);
    return aNames;
}
} // namespace

// The order of the steps matters. The boxes and buttons exist before the control group, whose
// notifications come back through reportValidity and touch m_pOK. The data is handed over before
// the group's final layOut, and selectJoinType runs once everything it updates is in place.
DlgQryJoin::DlgQryJoin(OJoinTableView* pParent, const TTableConnectionData& pConnectionData,
                       bool bAllowTableSelect)
    : ModalDialog(pParent), m_pView(pParent), m_pOrigConnData(pConnectionData)
{
    SetText(OUString(u"Join Properties"));
    m_pHelpText = std::make_unique<FixedText>(this);
    m_pHelpText->Show();
    m_pKind = std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    m_pNatural = std::make_unique<CheckBox>(this);
    m_pNatural->SetText(OUString(u"Natural"));
    m_pNatural->Show();
    m_pOK = std::make_unique<OKButton>(this);
    m_pOK->SetText(OUString(u"OK"));
    m_pOK->SetClickHdl(LINK(this, DlgQryJoin, OKClickHdl));
    m_pOK->Show();
    m_pCancel = std::make_unique<CancelButton>(this);
    m_pCancel->SetText(OUString(u"Cancel"));
    m_pCancel->Show();

    if (OJoinController* pController = pParent ? pParent->controller() : nullptr)
        m_xConnection = pController->getConnection();
    // The dialog edits a copy of the same kind as the original, so the dynamic casts give the same
    // answer for both. The original is only read here, which is why cancelling needs no restoring.
    m_pConnData = m_pOrigConnData->makeEmptyOfSameKind();
    m_pConnData->copyConnectionData(*m_pOrigConnData);
    const auto* pQuery = dynamic_cast<const OQueryTableConnectionData*>(m_pConnData.get());

    // Without a connection both flags stay false and the outer kinds are left out, except the
    // current one. If only the second call throws, bOuter keeps the answer it got.
    bool bOuter = false, bFull = false;
    try
    {
        if (m_xConnection.is())
        {
            bOuter = m_xConnection->getMetaData()->supportsOuterJoins();
            bFull = m_xConnection->getMetaData()->supportsFullOuterJoins();
        }
    }
    catch (const com::tav::quor::qdbc::SQLException&)
    {
        // What the metadata cannot tell is not offered.
        cppo::logDroppedException();
    }
    const std::vector<OUString> aNames = kindNames();
    for (size_t i = 0; i < std::size(KINDS); ++i)
    {
        const EJoinType e = KINDS[i];
        // The current kind stays offered so that the dialog shows what the join is.
        const bool bCurrent = pQuery && pQuery->joinType() == e;
        if (!bCurrent && ((e == EJoinType::FullOuter && !bFull) ||
                          ((e == EJoinType::LeftOuter || e == EJoinType::RightOuter) && !bOuter)))
            continue;
        // The list position can differ from the index in KINDS. For an inner join on a database
        // with outer but no full outer joins, the list is Inner, LeftOuter, RightOuter, Cross, so
        // Cross sits at position 3 though its index is 4. That is why the name is looked up by i
        // and the kind is stored as entry data, from which it is read back.
        const sal_uInt16 nPos = m_pKind->InsertEntry(i < aNames.size() ? aNames[i] : OUString());
        m_pKind->SetEntryData(nPos, reinterpret_cast<void*>(sal_IntPtr(e)));
    }
    m_pKind->SetSelectHdl(LINK(this, DlgQryJoin, KindSelectHdl));
    m_pKind->Show();
    // The initial state is set before the handler is attached, so it cannot run NaturalHdl, which
    // uses the control group that does not exist yet.
    m_pNatural->Check(pQuery && pQuery->isNatural());
    m_pNatural->SetToggleHdl(LINK(this, DlgQryJoin, NaturalHdl));

    m_pTableControl = std::make_unique<OTableListBoxControl>(
        this, pParent ? &pParent->tableWindowMap() : nullptr, this);
    m_pTableControl->Show();
    layOut();
    // The group's own constructor has already laid it out once, but without data initGrid returned
    // early. The columns and rows are made by the layOut call below, which needs this data and the
    // size set just before.
    m_pTableControl->takeConnectionData(m_pConnData);
    if (bAllowTableSelect)
        m_pTableControl->offerAllTables();
    else
        m_pTableControl->fixTables(m_pConnData);
    m_pTableControl->layOut();
    selectJoinType(pQuery ? pQuery->joinType() : EJoinType::Inner);
    // This has to follow selectJoinType: KindSelectHdl enables the Natural box for every kind but
    // Cross and would undo the disabling.
    if (OJoinController* pController = pParent ? pParent->controller() : nullptr;
        pController && pController->isReadOnly())
    {
        m_pKind->Enable(false);
        m_pNatural->Enable(false);
        m_pTableControl->Enable(false);
    }
}

DlgQryJoin::~DlgQryJoin()
{
    // The control group calls back into the dialog while it goes.
    m_pTableControl.reset();
}

// Stacks the rows from top to bottom, with nY as the top of the next one: kind and Natural at 8 +
// 200 + 8 = 216, help at 246, buttons at 302, and a dialog height of 302 + 24 + 8 = 334. The
// buttons are placed from the right edge, OK at x 244 and Cancel at 322, each followed by a margin
// of 8.
void DlgQryJoin::layOut()
{
    m_pTableControl->SetPosSizePixel(Point(0, JOIN_MARGIN),
                                     Size(JOIN_DLG_WIDTH, JOIN_CONTROL_HEIGHT));
    long nY = JOIN_MARGIN + JOIN_CONTROL_HEIGHT + JOIN_MARGIN;
    m_pKind->SetPosSizePixel(Point(JOIN_MARGIN, nY), Size(JOIN_DLG_WIDTH / 2, JOIN_ROW));
    m_pNatural->SetPosSizePixel(Point(JOIN_DLG_WIDTH / 2 + 2 * JOIN_MARGIN, nY),
                                Size(JOIN_DLG_WIDTH / 2 - 3 * JOIN_MARGIN, JOIN_ROW));
    nY += JOIN_ROW + JOIN_MARGIN;
    m_pHelpText->SetPosSizePixel(Point(JOIN_MARGIN, nY),
                                 Size(JOIN_DLG_WIDTH - 2 * JOIN_MARGIN, HELP_HEIGHT));
    nY += HELP_HEIGHT + JOIN_MARGIN;
    m_pOK->SetPosSizePixel(Point(JOIN_DLG_WIDTH - 2 * (JOIN_BUTTON_WIDTH + JOIN_MARGIN), nY),
                           Size(JOIN_BUTTON_WIDTH, JOIN_BUTTON_HEIGHT));
    m_pCancel->SetPosSizePixel(Point(JOIN_DLG_WIDTH - (JOIN_BUTTON_WIDTH + JOIN_MARGIN), nY),
                               Size(JOIN_BUTTON_WIDTH, JOIN_BUTTON_HEIGHT));
    SetOutputSizePixel(Size(JOIN_DLG_WIDTH, nY + JOIN_BUTTON_HEIGHT + JOIN_MARGIN));
}

// Finds the entry by its stored kind, as positions vary with what the database supports. A kind
// that is not listed leaves the selection as it was. The handler is called directly so that help
// text, grid and buttons follow a choice made in code.
void DlgQryJoin::selectJoinType(EJoinType eType)
{
    for (sal_uInt16 i = 0; i < m_pKind->GetEntryCount(); ++i)
        if (EJoinType(sal_IntPtr(m_pKind->GetEntryData(i))) == eType)
            m_pKind->SelectEntryPos(i);
    KindSelectHdl(m_pKind.get());
}

IMPL_LINK_NOARG(DlgQryJoin, KindSelectHdl)
{
    const sal_uInt16 nPos = m_pKind->GetSelectEntryPos();
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return 0;
    // Kept to notice below that the dialog is leaving Cross.
    const EJoinType eOld = m_eJoinType;
    m_eJoinType = EJoinType(sal_IntPtr(m_pKind->GetEntryData(nPos)));
    const OUString aFirst = m_pConnData->referencingTableData()
                                ? m_pConnData->referencingTableData()->windowName()
                                : OUString();
    const OUString aSecond = m_pConnData->referencedTableData()
                                 ? m_pConnData->referencedTableData()->windowName()
                                 : OUString();
    sal_uInt16 nHelp = STR_QUERY_INNER_JOIN;
    bool bSwap = false;
    switch (m_eJoinType)
    {
    case EJoinType::LeftOuter:
        nHelp = STR_QUERY_OUTER_JOIN;
        break;
    case EJoinType::RightOuter:
        nHelp = STR_QUERY_OUTER_JOIN;
        // A right join is explained as a left join with the tables exchanged: for windows A and B,
        // %1 becomes B and %2 becomes A.
        bSwap = true;
        break;
    case EJoinType::FullOuter:
        nHelp = STR_QUERY_FULL_JOIN;
        break;
    case EJoinType::Cross:
        nHelp = STR_QUERY_CROSS_JOIN;
        // A cross join compares no columns.
        m_pConnData->clearLines();
        m_pTableControl->takeConnectionData(m_pConnData);
        m_pNatural->Check(false);
        m_pTableControl->enableGrid(false);
        // Cross skips naturalToggled below, and with it the notifyGridChange that reports
        // validity, so the button is enabled here. It may still be disabled from an earlier kind
        // that had no pairs.
        m_pOK->Enable(true);
        break;
    default:
        break;
    }
    m_pNatural->Enable(m_eJoinType != EJoinType::Cross);
    if (eOld == EJoinType::Cross && m_eJoinType != EJoinType::Cross)
        m_pConnData->clearLines();
    if (m_eJoinType != EJoinType::Cross)
    {
        m_pTableControl->enableGrid(!m_pNatural->IsChecked());
        // Applies the Natural state to the data again and reports validity. Coming from Cross
        // without Natural there are no pairs, so OK is disabled until one is chosen.
        naturalToggled();
    }
    OUString aHelp = ModuleResString(nHelp)
                         .replaceAll(u"%1", bSwap ? aSecond : aFirst)
                         .replaceAll(u"%2", bSwap ? aFirst : aSecond);
    if (m_eJoinType != EJoinType::Inner)
        aHelp += u"\n" + ModuleResString(STR_JOIN_TYPE_HINT);
    m_pHelpText->SetText(aHelp);
    return 0;
}

IMPL_LINK_NOARG(DlgQryJoin, NaturalHdl)
{
    naturalToggled();
    return 0;
}

// Shared by the check box and the change of kind. Switching Natural on replaces the pairs by those
// found by name; switching it off keeps the pairs and opens them for editing.
void DlgQryJoin::naturalToggled()
{
    const bool bNatural = m_pNatural->IsChecked();
    if (auto* pQuery = dynamic_cast<OQueryTableConnectionData*>(m_pConnData.get()))
        pQuery->setNatural(bNatural);
    m_pTableControl->enableGrid(!bNatural);
    if (bNatural)
    {
        // The pairs are the columns both tables have.
        m_pConnData->clearLines();
        try
        {
            // Pairs are made by equal names: with ID, NAME, CITY on the left and ID, CITY on the
            // right, the lines are ID with ID and CITY with CITY. A side without a table or
            // columns gives no pairs.
            const auto xLeft = m_pConnData->referencingTableData()
                                   ? m_pConnData->referencingTableData()->getColumns()
                                   : nullptr;
            const auto xRight = m_pConnData->referencedTableData()
                                    ? m_pConnData->referencedTableData()->getColumns()
                                    : nullptr;
            if (xLeft.is() && xRight.is())
                for (const OUString& rName : xLeft->getElementNames())
                    if (xRight->hasByName(rName))
                        m_pConnData->addLine(rName, rName);
        }
        catch (const com::tav::quor::orv::Exception&)
        {
            // Columns that cannot be read pair with nothing.
            cppo::logDroppedException();
        }
        m_pTableControl->takeConnectionData(m_pConnData);
    }
    // Adds rows if the new pairs need them and reports validity. A natural join without a common
    // column has no lines and so disables OK.
    m_pTableControl->notifyGridChange();
    m_pTableControl->Invalidate();
}

// Called by the control group, which judges by the number of lines alone. The exception for Cross
// has to be made here, since the group does not know the kind.
void DlgQryJoin::reportValidity(bool bValid)
{
    m_pOK->Enable(bValid || m_eJoinType == EJoinType::Cross);
}

IMPL_LINK_NOARG(DlgQryJoin, OKClickHdl)
{
    // A cell still being edited is written to the data first. Cross has no pairs and natural pairs
    // were set by naturalToggled, so neither takes anything from the grid.
    if (m_eJoinType != EJoinType::Cross && !m_pNatural->IsChecked())
        m_pTableControl->saveGrid();
    // Until this point the chosen kind lives only in m_eJoinType, unlike the natural flag, which
    // is written on each toggle. A caller reading relationData() earlier sees the old kind.
    if (auto* pQuery = dynamic_cast<OQueryTableConnectionData*>(m_pConnData.get()))
        pQuery->setJoinType(m_eJoinType);
    EndDialog(RET_OK);
    return 0;
}

} // namespace dared
