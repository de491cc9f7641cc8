// The editor of the query designer's SQL view: highlighted SQL in the source-view font, every
// change marking the document modified, changes gathered into one undo action a second after
// the typing stops, and the cut and copy states refreshed every 200 ms while the view is
// active.

#pragma once

#include <guikit/timer.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/sourceviewconfig.hxx>
#include <uitools/colorcfg.hxx>
#include <uitools/editsyntaxhighlighter.hxx>
#include <uitools/undo.hxx>
#include <misc/moduledbu.hxx>

namespace dared
{

class OSingleDocumentController;

class OSqlEdit : public MultiLineEditSyntaxHighlight, public QfxListener
{
public:
    static constexpr sal_uInt16 ID_CUT = 5710;
    static constexpr sal_uInt16 ID_COPY = 5711;
    static constexpr sal_uInt16 ID_EXECUTE_SQL = 10721;
    static constexpr sal_uInt32 UNDO_DELAY_MS = 1000;
    static constexpr sal_uInt32 STATE_INTERVAL_MS = 200;

    /** The controller of the design view the edit belongs to; it must outlive the edit. */
    OSqlEdit(Window* pParent, OSingleDocumentController& rController, WinBits nStyle = 0);
    ~OSqlEdit() override;

    /** Gathers pending changes into their undo action first; the new text is no undo step. */
    void SetText(const rtl::OUString& rText) override;
    /** The text an undo or redo step puts back: no undo action of its own. */
    void SetTextFromUndo(const rtl::OUString& rText);
    void GetFocus() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Modify() override;

    /** Whether a cut, copy or paste key is being handled. */
    bool IsInKeyAction() const { return m_bAccelAction; }
    void StopUpdateTimer();
    void StartUpdateTimer();
    void SetModifyHdl(const Link& rLink) { m_lnkTextModifyHdl = rLink; }

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void ImplApplyFont();
    DECL_LINK(OnUndoActivated, void*);
    DECL_LINK(OnInvalidateTimer, void*);

    OSingleDocumentController& m_rController;
    Timer m_timerInvalidate;
    Timer m_timerUndoActionCreation;
    Link m_lnkTextModifyHdl;
    rtl::OUString m_strOrigText; ///< the text as of the last undo action
    bool m_bAccelAction = false;
    bool m_bStopTimer = false;
    qvt::SourceViewConfig m_SourceViewConfig;
    qvtools::ColorConfig m_ColorConfig;
};

/** A comment undo action of the module: its comment is a module string. While it exists the
    module's resources stay, even with no window of the module open. */
class OCommentUndoAction : public QfxUndoAction
{
public:
    explicit OCommentUndoAction(sal_uInt16 nCommentId);
    rtl::OUString GetComment() const override { return m_strComment; }

private:
    OModuleClient m_aModuleClient;
    rtl::OUString m_strComment;
};

/** Puts an earlier text of the edit back; undo and redo exchange the edit's text and the
    action's, so undoing twice returns to the text before the first undo. */
class OSqlEditUndoAct : public OCommentUndoAction
{
public:
    OSqlEditUndoAct(OSqlEdit* pOwner, const rtl::OUString& rText);
    void Undo() override { ExchangeText(); }
    void Redo() override { ExchangeText(); }

private:
    void ExchangeText();

    OSqlEdit* m_pOwner;
    rtl::OUString m_strNextText;
};

} // namespace dared
