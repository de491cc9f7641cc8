// Undoes and redoes a change of a formula document's format or text.
#include <fmtaction.hxx>

#include <docsh.hxx>

#include <office/resource.hxx>

QmFormatAction::QmFormatAction(QmDocShell* pDocShell, const QmFormat& rOldFormat,
                               const QmFormat& rNewFormat)
    : mpDocShell(pDocShell), maOldFormat(rOldFormat), maNewFormat(rNewFormat)
{
}

void QmFormatAction::Undo()
{
    mpDocShell->ApplyFormat(maOldFormat);
}

void QmFormatAction::Redo()
{
    mpDocShell->ApplyFormat(maNewFormat);
}

void QmFormatAction::Repeat(QfxRepeatTarget& rTarget)
{
    if (auto* pShell = dynamic_cast<QmDocShell*>(&rTarget))
        pShell->ApplyFormat(maNewFormat);
}

rtl::OUString QmUndoComment(sal_uInt32 nId)
{
    return office::getResourceManager().findString("qm", nId).value_or(rtl::OUString());
}

rtl::OUString QmFormatAction::GetComment() const
{
    return QmUndoComment(QM_RID_UNDO_FORMAT);
}

QmTextAction::QmTextAction(QmDocShell* pDocShell, const rtl::OUString& rOldText,
                           const rtl::OUString& rNewText)
    : mpDocShell(pDocShell), maOldText(rOldText), maNewText(rNewText)
{
}

void QmTextAction::Undo()
{
    mpDocShell->RestoreFormulaText(maOldText);
}

void QmTextAction::Redo()
{
    mpDocShell->RestoreFormulaText(maNewText);
}

rtl::OUString QmTextAction::GetComment() const
{
    return QmUndoComment(QM_RID_UNDO_TEXT);
}
