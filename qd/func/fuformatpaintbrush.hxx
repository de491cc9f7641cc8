// The format paintbrush: with formatting copied into the module's format clipboard, a click on
// an object pastes it onto that object; Escape, or a clipboard emptied by the paste, brings the
// function before back.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_FORMATPAINTBRUSH = 5715;

class FuFormatPaintBrush : public FuPoor
{
public:
    /** DoExecute is not run: the function waits for the mouse. */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    bool KeyInput(const KeyEvent& rKEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    void Activate() override {}
    void Deactivate() override {}

private:
    using FuPoor::FuPoor;
    /** The hit tolerance of two pixels in logical units. */
    long hitTolerance() const;
};
} // namespace qd
