// The text tool: a click on empty space creates a text frame that grows with its text, a drag
// one of the dragged size; a click on a text object opens its text; while a text is open the
// keys go to it. Leaving a frame empty removes it.
#pragma once

#include <func/fuconstr.hxx>

#include <basetools/weakbase.hxx>

class FontList;
class OutlinerView;
class QdrTextObj;
class QvxURLField;

namespace qd
{
class FuText : public FuConstruct
{
public:
    /** Unlike the other functions, DoExecute is left to the caller. */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    void DoExecute(QfxRequest& rReq) override;
    /** The text tool asked for again while current (typing, ToolEdit): with no text open, the
        one marked text object's text opens as DoExecute opens it. */
    void ReceiveRequest(QfxRequest& rReq) override;
    bool KeyInput(const KeyEvent& rKEvt) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    void Deactivate() override;
    bool SwitchToSelection() override;
    /** Over a link of the text being edited, its URL (decoded) as quick or balloon help. */
    bool RequestHelp(const HelpEvent& rHEvt) override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** The frame attribute sets: a new frame's (before its creation ends), a fit-to-size
        tool's and the growing one's (after it), each adjusting the frame to its text. */
    void ApplyNewFrameAttributes(QdrTextObj& rText) const;
    void ApplyFitToSizeAttributes(QdrTextObj& rText) const;
    void ApplyAutoGrowAttributes(QdrTextObj& rText) const;

    /** The object as a text the text tool edits (frames, placeholders, rectangles, ellipses
        and tables of the drawing layer); null for any other. */
    static QdrTextObj* EditableText(QdrObject* pObj);
    /** Opens the current text object's text; false when it cannot be edited. */
    bool EnterTextEdit();
    /** An empty placeholder of a slide opens without its prompt, still counted empty (so
        that leaving it empty brings the prompt back); whether it was one. */
    bool ClearPlaceholderText();
    QdrObject* GetCurrentTextObject() const { return mxTextObj.get(); }

    /** The font of the text one size of the font list larger (or smaller): the selection of
        the outliner view (all its text when nothing is selected), or without one every text
        of the view's marked text objects, with the objects' own font heights. Nothing
        without font list or view. */
    static void GrowOrShrinkFont(bool bGrow, OutlinerView* pOLV, const FontList* pFontList,
                                 View* pView);

protected:
    FuText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    void disposing() override;

private:
    void endTextEdit();
    /** A link clicked in a text opens through the frame's dispatcher, in the frame or, with
        bNewFrame, in one of its own. */
    void openURL(const QvxURLField& rURL, bool bNewFrame);
    /** Backspace at the very start of a text whose first paragraph has its bullet switched
        off by hand brings the bullets back; whether it did. */
    bool toggleBulletsAtStart(const KeyEvent& rKEvt);
    /** The open text's caret goes where the pointer stands on it (a double click opened it
        there); elsewhere it stays at the end. */
    void placeCaretAtPointer();
    /** A press in another cell of the table being edited: with Shift the cells from the edited
        one to it are selected and the selection tool comes back, else that cell is edited with
        the caret under the press. False for a press the edit view takes as it is. */
    bool pressInTableCell(const MouseEvent& rMEvt);
    bool isPresentation() const;
    /** The frame takes the size its text needs, as its attributes say. */
    void adjustFrame(QdrTextObj& rText) const;
    /** A frame made by a click grows in both directions from where it was clicked. */
    void applyClickFrameAttributes(QdrTextObj& rText) const;

    ::tools::WeakReference<QdrObject> mxTextObj;
    bool mbFirstObjectCreated = false;
};
} // namespace qd
