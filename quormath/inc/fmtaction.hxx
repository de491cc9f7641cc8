// The undo action of a change of a formula document's whole format.
#pragma once

#include <format.hxx>

#include <uitools/undo.hxx>

class QmDocShell;

// Resource text of the format change shown in the undo list.
constexpr sal_uInt32 QM_RID_UNDO_FORMAT = 20504;

// One change of a document's whole format: undo sets the old format, redo the new one.
class QmFormatAction : public QfxUndoAction
{
public:
    QmFormatAction(QmDocShell* pDocShell, const QmFormat& rOldFormat, const QmFormat& rNewFormat);

    void Undo() override;
    void Redo() override;
    // Another formula document gets the new format; any other target stays as it is.
    void Repeat(QfxRepeatTarget& rTarget) override;
    rtl::OUString GetComment() const override;

private:
    QmDocShell* mpDocShell;
    QmFormat maOldFormat;
    QmFormat maNewFormat;
};
