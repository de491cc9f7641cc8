// The query designer's SQL editor: highlighted SQL in the source-view font, with its modifications
// reported after a pause.
#include <control/sqledit.hxx>

#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>
#include <controller/singledoccontroller.hxx>

#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <guikit/outdevstate.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/hint.hxx>

namespace dared
{

using rtl::OUString;

OSqlEdit::OSqlEdit(Window* pParent, OSingleDocumentController& rController, WinBits nStyle)
    : MultiLineEditSyntaxHighlight(pParent, nStyle, HighlighterLanguage::SQL),
      m_rController(rController)
{
    SetHelpId("38839");
    m_timerUndoActionCreation.SetTimeout(UNDO_DELAY_MS);
    m_timerUndoActionCreation.SetTimeoutHdl(LINK(this, OSqlEdit, OnUndoActivated));
    m_timerInvalidate.SetTimeout(STATE_INTERVAL_MS);
    m_timerInvalidate.SetTimeoutHdl(LINK(this, OSqlEdit, OnInvalidateTimer));
    m_timerInvalidate.Start();
    ImplApplyFont();
    StartListening(m_SourceViewConfig);
    StartListening(m_ColorConfig);
}

OSqlEdit::~OSqlEdit()
{
    if (m_timerUndoActionCreation.IsActive())
        m_timerUndoActionCreation.Stop();
    m_timerInvalidate.Stop();
    EndListening(m_SourceViewConfig);
    EndListening(m_ColorConfig);
}

void OSqlEdit::ImplApplyFont()
{
    OUString sName = m_SourceViewConfig.GetFontName();
    if (sName.isEmpty())
        sName = OutputDevice::GetDefaultFont(DEFAULTFONT_FIXED, MsLangId::LANGUAGE_USER_INTERFACE,
                                             DEFAULTFONT_FLAGS_ONLYONE)
                    .GetName();
    const Font aFont(sName, Size(0, m_SourceViewConfig.GetFontHeight()));
    // The field font of the edit: the toolkit has no style settings to carry it.
    SetControlFont(aFont);
}

void OSqlEdit::Modify()
{
    // The highlighting edit's own Modify highlights and calls its handler; what the view
    // sees comes after that.
    MultiLineEditSyntaxHighlight::Modify();
    if (m_timerUndoActionCreation.IsActive())
        m_timerUndoActionCreation.Stop();
    m_timerUndoActionCreation.Start();
    if (!m_rController.isModified())
        m_rController.setModified(true);
    m_rController.InvalidateFeature(ID_EXECUTE_SQL);
    m_rController.InvalidateFeature(ID_CUT);
    m_rController.InvalidateFeature(ID_COPY);
    m_lnkTextModifyHdl.Call(nullptr);
}

IMPL_LINK_NOARG(OSqlEdit, OnUndoActivated)
{
    const OUString aText = GetText();
    if (aText != m_strOrigText)
    {
        // Modify noted the change already; a save since then leaves the text unmodified, though
        // its undo step comes after it.
        const bool bModified = m_rController.isModified();
        m_rController.addUndoActionAndInvalidate(new OSqlEditUndoAct(this, m_strOrigText));
        if (!bModified)
            m_rController.setModified(false);
        m_strOrigText = aText;
    }
    return 0;
}

IMPL_LINK_NOARG(OSqlEdit, OnInvalidateTimer)
{
    m_rController.InvalidateFeature(ID_CUT);
    m_rController.InvalidateFeature(ID_COPY);
    if (!m_bStopTimer)
        m_timerInvalidate.Start();
    return 0;
}

void OSqlEdit::SetText(const OUString& rText)
{
    if (m_timerUndoActionCreation.IsActive())
    {
        m_timerUndoActionCreation.Stop();
        LINK(this, OSqlEdit, OnUndoActivated).Call(nullptr);
    }
    MultiLineEditSyntaxHighlight::SetText(rText);
    m_strOrigText = rText;
}

void OSqlEdit::SetTextFromUndo(const OUString& rText)
{
    // No action for typing not yet gathered: the undo manager is running one, and an action
    // added now would drop the actions after it, the running one among them. The step's redo
    // holds the text typed, so nothing is lost.
    m_timerUndoActionCreation.Stop();
    MultiLineEditSyntaxHighlight::SetText(rText);
    m_timerUndoActionCreation.Stop();
    m_strOrigText = rText;
}

void OSqlEdit::GetFocus()
{
    m_strOrigText = GetText();
    MultiLineEditSyntaxHighlight::GetFocus();
}

void OSqlEdit::KeyInput(const KeyEvent& rKEvt)
{
    m_rController.InvalidateFeature(ID_CUT);
    m_rController.InvalidateFeature(ID_COPY);
    const KeyFuncType eFunc = rKEvt.GetKeyCode().GetFunction();
    if (eFunc == KEYFUNC_CUT || eFunc == KEYFUNC_COPY || eFunc == KEYFUNC_PASTE)
    {
        m_bAccelAction = true;
        MultiLineEditSyntaxHighlight::KeyInput(rKEvt);
        m_bAccelAction = false;
        return;
    }
    MultiLineEditSyntaxHighlight::KeyInput(rKEvt);
}

void OSqlEdit::StopUpdateTimer()
{
    m_bStopTimer = true;
    if (m_timerInvalidate.IsActive())
        m_timerInvalidate.Stop();
}

void OSqlEdit::StartUpdateTimer()
{
    m_bStopTimer = false;
    if (!m_timerInvalidate.IsActive())
        m_timerInvalidate.Start();
}

void OSqlEdit::Notify(QfxBroadcaster& rBC, const QfxHint&)
{
    if (&rBC == &m_SourceViewConfig)
        ImplApplyFont();
    else if (&rBC == &m_ColorConfig)
        UpdateData();
}

OCommentUndoAction::OCommentUndoAction(sal_uInt16 nCommentId)
    : m_strComment(ModuleResString(nCommentId))
{
}

OSqlEditUndoAct::OSqlEditUndoAct(OSqlEdit* pOwner, const OUString& rText)
    : OCommentUndoAction(STR_QUERY_UNDO_MODIFYSQLEDIT), m_pOwner(pOwner), m_strNextText(rText)
{
}

void OSqlEditUndoAct::ExchangeText()
{
    const OUString aCurrent = m_pOwner->GetText();
    m_pOwner->SetTextFromUndo(m_strNextText);
    m_strNextText = aCurrent;
}

} // namespace dared
