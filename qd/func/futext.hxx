// The text tool: a click on empty space creates a text frame that grows with its text, a drag
// one of the dragged size; a click on a text object opens its text; while a text is open the
// keys go to it. Leaving a frame empty removes it.
#pragma once

#include <func/fuconstr.hxx>

#include <basetools/weakbase.hxx>

class QdrTextObj;

namespace qd
{
class FuText : public FuConstruct
{
public:
    /** Unlike the other functions, DoExecute is left to the caller. */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    void DoExecute(QfxRequest& rReq) override;
    bool KeyInput(const KeyEvent& rKEvt) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    void Deactivate() override;
    bool SwitchToSelection() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** The frame attribute sets: a new frame's (before its creation ends), a fit-to-size
        tool's and the growing one's (after it), each adjusting the frame to its text. */
    void ApplyNewFrameAttributes(QdrTextObj& rText) const;
    void ApplyFitToSizeAttributes(QdrTextObj& rText) const;
    void ApplyAutoGrowAttributes(QdrTextObj& rText) const;

    /** The object as a text the text tool edits (frames, placeholders, rectangles and
        ellipses of the drawing layer); null for any other. */
    static QdrTextObj* EditableText(QdrObject* pObj);
    /** Opens the current text object's text; false when it cannot be edited. */
    bool EnterTextEdit();
    /** An empty placeholder of a slide opens without its prompt, still counted empty (so
        that leaving it empty brings the prompt back); whether it was one. */
    bool ClearPlaceholderText();
    QdrObject* GetCurrentTextObject() const { return mxTextObj.get(); }

protected:
    FuText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    void disposing() override;

private:
    void endTextEdit();
    /** The open text's caret goes where the pointer stands on it (a double click opened it
        there); elsewhere it stays at the end. */
    void placeCaretAtPointer();
    bool isPresentation() const;
    /** The frame takes the size its text needs, as its attributes say. */
    void adjustFrame(QdrTextObj& rText) const;
    /** A frame made by a click grows in both directions from where it was clicked. */
    void applyClickFrameAttributes(QdrTextObj& rText) const;

    ::tools::WeakReference<QdrObject> mxTextObj;
    bool mbFirstObjectCreated = false;
};
} // namespace qd
