// The undo actions of a formula document: a change of its whole format, a change of its text.
#pragma once

#include <format.hxx>

#include <uitools/undo.hxx>

class QmDocShell;

// Resource texts of the format change and the text change shown in the undo list.
constexpr sal_uInt32 QM_RID_UNDO_FORMAT = 20504;
constexpr sal_uInt32 QM_RID_UNDO_TEXT = 20505;
rtl::OUString QmUndoComment(sal_uInt32 nId);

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

// One change of a document's formula text as the person made it in the command window: undo
// sets the text before it, redo the text after it, in the document and the command window.
class QmTextAction : public QfxUndoAction
{
public:
    QmTextAction(QmDocShell* pDocShell, const rtl::OUString& rOldText,
                 const rtl::OUString& rNewText);

    void Undo() override;
    void Redo() override;
    rtl::OUString GetComment() const override;

private:
    QmDocShell* mpDocShell;
    rtl::OUString maOldText;
    rtl::OUString maNewText;
};
