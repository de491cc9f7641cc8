// The windows of an object edited in place (inplaceview.hxx): the picture is drawn by the
// object's own painter and redrawn after every change of the line, which ends on Escape.
#include <awtbridge/inplaceview.hxx>

#include <cppo/exception.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <orv/WeakReference.hxx>

#include <com/tav/quor/embed/EmbedStates.hxx>

#include <algorithm>

namespace awtbridge
{
namespace embed = com::tav::quor::embed;
namespace orv = com::tav::quor::orv;

Rectangle ToRectangle(const com::tav::quor::awt::Rectangle& rArea)
{
    return Rectangle(Point(rArea.X, rArea.Y), Size(rArea.Width, rArea.Height));
}

std::function<void()> EndByRunning(const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    orv::WeakReference<embed::XEmbeddedObject> xWeak(xObject);
    return [xWeak]()
    {
        const orv::Reference<embed::XEmbeddedObject> xObj(xWeak);
        if (!xObj.is())
            return;
        try
        {
            xObj->changeState(embed::EmbedStates::RUNNING);
        }
        catch (const orv::Exception&)
        {
            // an object that cannot go back stays as it is; the view stays with it
            cppo::logDroppedException();
        }
    };
}

// The object over its area; a click puts the keys into the line.
class InplaceEditView::Picture : public Window
{
public:
    Picture(InplaceEditView& rView, Window& rParent) : Window(&rParent), mrView(rView)
    {
        SetBackground(Wallpaper(Color(COL_WHITE)));
    }
    void Paint(const Rectangle&) override
    {
        if (mrView.maPaint)
            mrView.maPaint(*this, mrView.GetLine().GetText());
    }
    void MouseButtonDown(const MouseEvent&) override { mrView.GetLine().GrabFocus(); }

private:
    InplaceEditView& mrView;
};

// The line: each change reaches the object at once, Escape ends the editing.
template <class Base> class InplaceEditView::LineOf : public Base
{
public:
    LineOf(InplaceEditView& rView, Window& rParent) : Base(&rParent), mrView(rView) {}
    void KeyInput(const KeyEvent& rKEvt) override
    {
        if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        {
            mrView.RequestEnd();
            return;
        }
        Base::KeyInput(rKEvt);
    }
    void Modify() override
    {
        Base::Modify();
        mrView.LineChanged();
    }

private:
    InplaceEditView& mrView;
};

InplaceEditView::InplaceEditView(Window& rParent, const Rectangle& rArea,
                                 const rtl::OUString& rText, Line aLine,
                                 std::function<void(Window&, const rtl::OUString&)> aPaint,
                                 std::function<void(const rtl::OUString&)> aChanged,
                                 std::function<void()> aEnd)
    : mrParent(rParent), mnLineHeight(aLine.nHeight), maPaint(std::move(aPaint)),
      maChanged(std::move(aChanged)), maEnd(std::move(aEnd)),
      mpPicture(std::make_unique<Picture>(*this, rParent))
{
    if (aLine.bMultiLine)
        mpLine = std::make_unique<LineOf<MultiLineEdit>>(*this, rParent);
    else
        mpLine = std::make_unique<LineOf<Edit>>(*this, rParent);
    mpLine->SetText(rText, Selection(0, rText.getLength()));
    SetArea(rArea);
    mpPicture->Show();
    mpLine->Show();
    mpLine->GrabFocus();
}

InplaceEditView::~InplaceEditView()
{
    if (mnEndEvent)
        Application::RemoveUserEvent(mnEndEvent);
    // A container's window that went first took the view's windows with it.
    if (!Window::IsAlive(mpPicture.get()))
        static_cast<void>(mpPicture.release());
    if (!Window::IsAlive(mpLine.get()))
        static_cast<void>(mpLine.release());
    if (!Window::IsAlive(&mrParent))
        return;
    mpPicture.reset();
    mpLine.reset();
    // the container's window shows what lay under the view again
    mrParent.Invalidate();
}

void InplaceEditView::SetArea(const Rectangle& rArea)
{
    mpPicture->SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
    mpPicture->Invalidate();
    const Size aParent = mrParent.GetOutputSizePixel();
    const long nHeight = std::min(mnLineHeight, aParent.Height());
    mpLine->SetPosSizePixel(Point(0, aParent.Height() - nHeight), Size(aParent.Width(), nHeight));
}

Window& InplaceEditView::GetPictureWindow() const
{
    return *mpPicture;
}

Edit& InplaceEditView::GetLine() const
{
    return *mpLine;
}

void InplaceEditView::LineChanged()
{
    if (maChanged)
        maChanged(mpLine->GetText());
    mpPicture->Invalidate();
}

void InplaceEditView::RequestEnd()
{
    if (!mnEndEvent)
        mnEndEvent = Application::PostUserEvent(LINK(this, InplaceEditView, EndHdl));
}

IMPL_LINK_NOARG(InplaceEditView, EndHdl)
{
    mnEndEvent = 0;
    if (maEnd)
        maEnd();
    return 0;
}
} // namespace awtbridge
