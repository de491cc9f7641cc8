// The attribute dialogs of the marked objects or the open text: line, area, characters and
// paragraphs. Each runs its dialog once (without arguments) and writes what it gives back to
// the view.
#pragma once

#include <func/fupoor.hxx>

#include <itemstore/itemset.hxx>
#include <shapekit/attrfielddlg.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_ATTRIBUTES_AREA = 10142; // "FormatArea"
inline constexpr sal_uInt16 SID_ATTRIBUTES_LINE = 10143; // "FormatLine"
inline constexpr sal_uInt16 SID_CHAR_DLG = 10296;        // "FontDialog"
inline constexpr sal_uInt16 SID_PARA_DLG = 10297;        // "ParagraphDialog"
inline constexpr sal_uInt16 SID_PARA_NEWLINE = 27501;    // "NewLine"
inline constexpr sal_uInt16 SID_PARA_LINESPACE = 27502;  // "LineSpace"

/** The text attributes of the view's selection as the character and bullet dialogs take them:
    over the view shell's pool where there is one, else the document's. */
QfxItemSet TextDialogAttributes(const ViewShell* pViewShell, const View& rView,
                                QdDrawDocument& rDoc);

/** While it lives, the attribute dialogs made show lengths in the document's unit
    (millimetres without one). */
class DocumentLengthUnit
{
public:
    explicit DocumentLengthUnit(const QdDrawDocument* pDoc);

private:
    QvxDialogLengthUnit maScope;
};

class FuLine : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    void Activate() override {}
    void Deactivate() override {}

private:
    using FuPoor::FuPoor;
};

class FuArea : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    void Activate() override {}
    void Deactivate() override {}

private:
    using FuPoor::FuPoor;
};

class FuChar : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    void Activate() override {}
    void Deactivate() override {}

private:
    using FuPoor::FuPoor;
};

class FuParagraph : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    void Activate() override {}
    void Deactivate() override {}

private:
    using FuPoor::FuPoor;
};
} // namespace qd
