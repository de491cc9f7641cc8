// The relation dialog: rules shown from and read into a working copy of the relation, which
// is written to the database on OK and copied back only when that succeeded.
#include <querydesign/relationdlg.hxx>

#include <dlg/sqlmessage.hxx>
#include <querydesign/joincontroller.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// The key rules of the database API.
enum KeyRule : sal_Int32
{
    RULE_CASCADE = 0,
    RULE_RESTRICT = 1,
    RULE_SET_NULL = 2,
    RULE_NO_ACTION = 3,
    RULE_SET_DEFAULT = 4
};

constexpr long DLG_WIDTH = 400;
constexpr long CONTROL_HEIGHT = 200;
constexpr long RULES_HEIGHT = 96;
constexpr long BUTTON_WIDTH = 70;
constexpr long BUTTON_HEIGHT = 24;
constexpr long MARGIN = 8;
constexpr long ROW = 18;

std::unique_ptr<RadioButton> radio(Window* pParent, const char16_t* pText, sal_uInt16 nId,
                                   bool bFirst)
{
    auto p = std::make_unique<RadioButton>(pParent, WB_TABSTOP | (bFirst ? WB_GROUP : 0));
    p->SetText(OUString(pText));
    p->SetId(nId);
    p->Show();
    return p;
}

ORelationTableConnectionData* asRelation(const TTableConnectionData& p)
{
    return dynamic_cast<ORelationTableConnectionData*>(p.get());
}
} // namespace

ORelationDialog::ORelationDialog(OJoinTableView* pParent,
                                 const TTableConnectionData& pConnectionData,
                                 bool bAllowTableSelect)
    : ModalDialog(pParent), m_pJoinView(pParent), m_pOrigConnData(pConnectionData)
{
    SetText(OUString(u"Relations"));
    m_pUpdateLine = std::make_unique<FixedLine>(this);
    m_pUpdateLine->SetText(OUString(u"Update options"));
    m_pUpdateLine->SetId(FL_CASC_UPD);
    m_pUpdateLine->Show();
    m_pUpdNoAction = radio(this, u"~No action", RB_NO_CASC_UPD, true);
    m_pUpdCascade = radio(this, u"~Update cascade", RB_CASC_UPD, false);
    m_pUpdSetNull = radio(this, u"~Set null", RB_CASC_UPD_NULL, false);
    m_pUpdSetDefault = radio(this, u"Set ~default", RB_CASC_UPD_DEFAULT, false);
    m_pDeleteLine = std::make_unique<FixedLine>(this);
    m_pDeleteLine->SetText(OUString(u"Delete options"));
    m_pDeleteLine->SetId(FL_CASC_DEL);
    m_pDeleteLine->Show();
    m_pDelNoAction = radio(this, u"N~o action", RB_NO_CASC_DEL, true);
    m_pDelCascade = radio(this, u"Delete ~cascade", RB_CASC_DEL, false);
    m_pDelSetNull = radio(this, u"Set ~null", RB_CASC_DEL_NULL, false);
    m_pDelSetDefault = radio(this, u"Set de~fault", RB_CASC_DEL_DEFAULT, false);
    m_pOK = std::make_unique<OKButton>(this);
    m_pOK->SetText(OUString(u"OK"));
    m_pOK->SetClickHdl(LINK(this, ORelationDialog, OKClickHdl));
    m_pOK->Show();
    m_pCancel = std::make_unique<CancelButton>(this);
    m_pCancel->SetText(OUString(u"Cancel"));
    m_pCancel->Show();
    m_pHelp = std::make_unique<HelpButton>(this);
    m_pHelp->SetText(OUString(u"Help"));
    // There is no help viewer to show the page.
    m_pHelp->Disable();
    m_pHelp->Show();

    if (OJoinController* pController = pParent ? pParent->controller() : nullptr)
        m_xConnection = pController->getConnection();

    m_pConnData = m_pOrigConnData->makeEmptyOfSameKind();
    m_pConnData->copyConnectionData(*m_pOrigConnData);
    showRules();

    m_pTableControl = std::make_unique<OTableListBoxControl>(
        this, pParent ? &pParent->tableWindowMap() : nullptr, this);
    m_pTableControl->Show();
    layOut();
    m_pTableControl->takeConnectionData(m_pConnData);
    if (bAllowTableSelect)
        m_pTableControl->offerAllTables();
    else
        m_pTableControl->fixTables(m_pConnData);
    m_pTableControl->layOut();
    m_pTableControl->notifyGridChange();
}

ORelationDialog::~ORelationDialog()
{
    // The control group calls back into the dialog while it goes.
    m_pTableControl.reset();
}

void ORelationDialog::layOut()
{
    m_pTableControl->SetPosSizePixel(Point(0, MARGIN), Size(DLG_WIDTH, CONTROL_HEIGHT));
    const long nTop = MARGIN + CONTROL_HEIGHT + MARGIN;
    const long nHalf = (DLG_WIDTH - 3 * MARGIN) / 2;
    const auto group = [&](FixedLine& rLine, long nX, std::initializer_list<RadioButton*> aButtons)
    {
        rLine.SetPosSizePixel(Point(nX, nTop), Size(nHalf, ROW));
        long nY = nTop + ROW;
        for (RadioButton* p : aButtons)
        {
            p->SetPosSizePixel(Point(nX + MARGIN, nY), Size(nHalf - MARGIN, ROW));
            nY += ROW;
        }
    };
    group(*m_pUpdateLine, MARGIN,
          {m_pUpdNoAction.get(), m_pUpdCascade.get(), m_pUpdSetNull.get(), m_pUpdSetDefault.get()});
    group(*m_pDeleteLine, 2 * MARGIN + nHalf,
          {m_pDelNoAction.get(), m_pDelCascade.get(), m_pDelSetNull.get(), m_pDelSetDefault.get()});
    const long nButtonTop = nTop + RULES_HEIGHT;
    long nX = DLG_WIDTH - 3 * (BUTTON_WIDTH + MARGIN);
    for (PushButton* p :
         {static_cast<PushButton*>(m_pOK.get()), static_cast<PushButton*>(m_pCancel.get()),
          static_cast<PushButton*>(m_pHelp.get())})
    {
        p->SetPosSizePixel(Point(nX, nButtonTop), Size(BUTTON_WIDTH, BUTTON_HEIGHT));
        nX += BUTTON_WIDTH + MARGIN;
    }
    SetOutputSizePixel(Size(DLG_WIDTH, nButtonTop + BUTTON_HEIGHT + MARGIN));
}

RadioButton& ORelationDialog::ruleButton(ControlId eId) const
{
    switch (eId)
    {
    case RB_NO_CASC_DEL:
        return *m_pDelNoAction;
    case RB_NO_CASC_UPD:
        return *m_pUpdNoAction;
    case RB_CASC_DEL:
        return *m_pDelCascade;
    case RB_CASC_UPD:
        return *m_pUpdCascade;
    case RB_CASC_DEL_NULL:
        return *m_pDelSetNull;
    case RB_CASC_DEL_DEFAULT:
        return *m_pDelSetDefault;
    case RB_CASC_UPD_NULL:
        return *m_pUpdSetNull;
    default:
        return *m_pUpdSetDefault;
    }
}

void ORelationDialog::checkRule(sal_Int32 nRule, RadioButton* pCascade, RadioButton* pNoAction,
                                RadioButton* pSetNull, RadioButton* pSetDefault)
{
    switch (nRule)
    {
    case RULE_CASCADE:
        pCascade->Check();
        break;
    case RULE_SET_NULL:
        pSetNull->Check();
        break;
    case RULE_SET_DEFAULT:
        pSetDefault->Check();
        break;
    case RULE_RESTRICT:
    case RULE_NO_ACTION:
    default:
        pNoAction->Check();
        break;
    }
}

void ORelationDialog::showRules()
{
    const ORelationTableConnectionData* pData = asRelation(m_pConnData);
    if (!pData)
        return;
    checkRule(pData->updateRules(), m_pUpdCascade.get(), m_pUpdNoAction.get(), m_pUpdSetNull.get(),
              m_pUpdSetDefault.get());
    checkRule(pData->deleteRules(), m_pDelCascade.get(), m_pDelNoAction.get(), m_pDelSetNull.get(),
              m_pDelSetDefault.get());
}

sal_Int32 ORelationDialog::ruleOfGroup(bool bNoAction, bool bSetNull, bool bSetDefault)
{
    if (bNoAction)
        return RULE_NO_ACTION;
    if (bSetNull)
        return RULE_SET_NULL;
    if (bSetDefault)
        return RULE_SET_DEFAULT;
    return RULE_CASCADE;
}

void ORelationDialog::reportValidity(bool bValid)
{
    if (m_pOK)
        m_pOK->Enable(bValid);
}

short ORelationDialog::Execute()
{
    const short nResult = ModalDialog::Execute();
    if (nResult == RET_CANCEL && m_bTriedOneUpdate)
        return RET_WRITE_ATTEMPTED;
    return nResult;
}

IMPL_LINK_NOARG(ORelationDialog, OKClickHdl)
{
    ORelationTableConnectionData* pData = asRelation(m_pConnData);
    ORelationTableConnectionData* pOrig = asRelation(m_pOrigConnData);
    if (!pData || !pOrig)
        return 0;
    // Restrict is shown as no action; left so, it stays restrict rather than rewriting the key.
    const auto keepRestrict = [](sal_Int32 nChosen, sal_Int32 nBefore)
    { return nChosen == RULE_NO_ACTION && nBefore == RULE_RESTRICT ? nBefore : nChosen; };
    pData->setDeleteRules(
        keepRestrict(ruleOfGroup(m_pDelNoAction->IsChecked(), m_pDelSetNull->IsChecked(),
                                 m_pDelSetDefault->IsChecked()),
                     pOrig->deleteRules()));
    pData->setUpdateRules(
        keepRestrict(ruleOfGroup(m_pUpdNoAction->IsChecked(), m_pUpdSetNull->IsChecked(),
                                 m_pUpdSetDefault->IsChecked()),
                     pOrig->updateRules()));
    m_pTableControl->saveGrid();
    try
    {
        // A relation the database holds (it has its key's name) and that stayed as it was is
        // not written again; a new one always is.
        const bool bUnchanged = !pOrig->connectionName().isEmpty() &&
                                ORelationTableConnectionData::sameRelation(*pData, *pOrig);
        if (bUnchanged || pData->update())
        {
            m_pOrigConnData->copyConnectionData(*m_pConnData);
            EndDialog(RET_OK);
            return 0;
        }
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLMessage(dbtools::SQLExceptionInfo(e), this);
    }
    catch (const orv::Exception&)
    {
        // The dialog stays open with the relation as it was entered.
        cppo::logDroppedException();
    }
    // A refused change stores the old key again; only where that failed too is it gone.
    m_bTriedOneUpdate = m_bTriedOneUpdate || !pOrig->isStored();
    showRules();
    m_pTableControl->takeConnectionData(m_pConnData);
    m_pTableControl->notifyGridChange();
    return 0;
}

} // namespace dared
