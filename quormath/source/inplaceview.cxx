// The formula edited in place (inplaceview.hxx): its picture over the object's area, redrawn
// after every change of the command line, which ends the editing on Escape.
#include <inplaceview.hxx>

#include <docsh.hxx>

#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <algorithm>

namespace
{
// The map mode that fits the formula's own size into the pixels given.
MapMode fittingMapMode(QmDocShell& rDoc, const Size& rPixels)
{
    const Size aOwn = rDoc.GetFormulaSize();
    VirtualDevice aScreen;
    aScreen.SetMapMode(MapMode(MAP_100TH_MM));
    const Size aOwnPixels = aScreen.LogicToPixel(aOwn);
    MapMode aMode(MAP_100TH_MM);
    if (aOwnPixels.Width() <= 0 || aOwnPixels.Height() <= 0 || rPixels.Width() <= 0 ||
        rPixels.Height() <= 0)
        return aMode;
    // the smaller of the two scales, so that the whole formula shows
    const bool bByWidth = sal_Int64(rPixels.Width()) * aOwnPixels.Height() <=
                          sal_Int64(rPixels.Height()) * aOwnPixels.Width();
    const Fraction aScale = bByWidth ? Fraction(rPixels.Width(), aOwnPixels.Width())
                                     : Fraction(rPixels.Height(), aOwnPixels.Height());
    aMode.SetScaleX(aScale);
    aMode.SetScaleY(aScale);
    return aMode;
}
} // namespace

std::vector<sal_uInt8> QmRenderFormulaPNG(QmDocShell& rDoc)
{
    VirtualDevice aDevice;
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    const Size aPixels = aDevice.LogicToPixel(rDoc.GetFormulaSize());
    if (aPixels.Width() <= 0 || aPixels.Height() <= 0 || !aDevice.SetOutputSizePixel(aPixels))
        return {};
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    Point aPos(0, 0);
    rDoc.DrawFormula(aDevice, aPos);
    std::vector<sal_uInt8> aPNG;
    // the picture is taken in pixels
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    if (!EncodeBitmapToPNG(aDevice.GetBitmap(Point(0, 0), aPixels), aPNG))
        return {};
    return aPNG;
}

// The formula over the object's area; a click puts the keys into the command line.
class QmInplaceView::Graphic : public Window
{
public:
    Graphic(QmInplaceView& rView, Window& rParent) : Window(&rParent), mrView(rView)
    {
        SetBackground(Wallpaper(Color(COL_WHITE)));
    }
    void Paint(const Rectangle&) override
    {
        SetMapMode(fittingMapMode(mrView.mrDoc, GetOutputSizePixel()));
        Point aPos(0, 0);
        mrView.mrDoc.DrawFormula(*this, aPos);
    }
    void MouseButtonDown(const MouseEvent&) override { mrView.GetCommandWindow().GrabFocus(); }

private:
    QmInplaceView& mrView;
};

// The formula's text: each change reaches the document at once, Escape ends the editing.
class QmInplaceView::Command : public MultiLineEdit
{
public:
    Command(QmInplaceView& rView, Window& rParent) : MultiLineEdit(&rParent), mrView(rView) {}
    void KeyInput(const KeyEvent& rKEvt) override
    {
        if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        {
            mrView.RequestEnd();
            return;
        }
        MultiLineEdit::KeyInput(rKEvt);
    }
    void Modify() override
    {
        MultiLineEdit::Modify();
        mrView.TextChanged();
    }

private:
    QmInplaceView& mrView;
};

QmInplaceView::QmInplaceView(QmDocShell& rDoc, Window& rParent, const Rectangle& rArea,
                             std::function<void()> aEnd)
    : mrDoc(rDoc), mrParent(rParent), maEnd(std::move(aEnd)),
      mpGraphic(std::make_unique<Graphic>(*this, rParent)),
      mpCommand(std::make_unique<Command>(*this, rParent))
{
    mpCommand->SetText(mrDoc.GetFormulaText(), Selection(0, mrDoc.GetFormulaText().getLength()));
    SetArea(rArea);
    mpGraphic->Show();
    mpCommand->Show();
    mpCommand->GrabFocus();
}

QmInplaceView::~QmInplaceView()
{
    if (mnEndEvent)
        Application::RemoveUserEvent(mnEndEvent);
    // A container's window that went first took the view's windows with it.
    if (!Window::IsAlive(mpGraphic.get()))
        static_cast<void>(mpGraphic.release());
    if (!Window::IsAlive(mpCommand.get()))
        static_cast<void>(mpCommand.release());
    if (!Window::IsAlive(&mrParent))
        return;
    mpGraphic.reset();
    mpCommand.reset();
    // the container's window shows what lay under the view again
    mrParent.Invalidate();
}

void QmInplaceView::SetArea(const Rectangle& rArea)
{
    mpGraphic->SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
    mpGraphic->Invalidate();
    ArrangeCommand();
}

void QmInplaceView::ArrangeCommand()
{
    const Size aParent = mrParent.GetOutputSizePixel();
    const long nHeight = std::min(COMMAND_HEIGHT, aParent.Height());
    mpCommand->SetPosSizePixel(Point(0, aParent.Height() - nHeight),
                               Size(aParent.Width(), nHeight));
}

Window& QmInplaceView::GetGraphicWindow() const
{
    return *mpGraphic;
}

MultiLineEdit& QmInplaceView::GetCommandWindow() const
{
    return *mpCommand;
}

void QmInplaceView::TextChanged()
{
    mrDoc.ChangeFormulaText(mpCommand->GetText());
    mpGraphic->Invalidate();
}

void QmInplaceView::RequestEnd()
{
    // the view goes with the end, so the key handler that asked must return first
    if (!mnEndEvent)
        mnEndEvent = Application::PostUserEvent(LINK(this, QmInplaceView, EndHdl));
}

IMPL_LINK_NOARG(QmInplaceView, EndHdl)
{
    mnEndEvent = 0;
    if (maEnd)
        maEnd();
    return 0;
}
