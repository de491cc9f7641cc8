// Undoes and redoes a change of a formula document's format.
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

rtl::OUString QmFormatAction::GetComment() const
{
    return office::getResourceManager()
        .findString("qm", QM_RID_UNDO_FORMAT)
        .value_or(rtl::OUString());
}
