// The undo action of a page's header and footer settings: the old and new settings applied to the
// page in turn.

#include <docmodel/headerfooterundo.hxx>
#include <slots/editslots.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>

namespace
{
using qd::SID_SWITCHPAGE;
}

// Keeps two complete copies of one page's header and footer settings and writes one of them back;
// undo and redo differ only in the copy they hand to apply, which then has the current view switch
// page.
TYPEINIT1(QdHeaderFooterUndoAction, QdUndoAction);

// Reads the old settings from the page, so it must run before the new ones are set there.
QdHeaderFooterUndoAction::QdHeaderFooterUndoAction(QdDrawDocument* pDoc, QdPage* pPage,
                                                   const qd::HeaderFooterSettings& rNewSettings)
    : QdUndoAction(pDoc), mpPage(pPage), maOldSettings(pPage->getHeaderFooterSettings()),
      maNewSettings(rNewSettings)
{
}

QdHeaderFooterUndoAction::QdHeaderFooterUndoAction(const QdHeaderFooterUndoAction& rOther) =
    default;

QdHeaderFooterUndoAction::~QdHeaderFooterUndoAction() = default;

void QdHeaderFooterUndoAction::apply(const qd::HeaderFooterSettings& rSettings)
{
    mpPage->setHeaderFooterSettings(rSettings);
    // No current frame: the settings still change.
    if (QfxViewFrame* pFrame = QfxViewFrame::Current())
        pFrame->GetDispatcher()->Execute(SID_SWITCHPAGE,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}

void QdHeaderFooterUndoAction::Undo()
{
    apply(maOldSettings);
}

void QdHeaderFooterUndoAction::Redo()
{
    apply(maNewSettings);
}
