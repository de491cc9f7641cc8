// An object edited in place in its container's window: the object's picture over its area and
// an edit line (a chart's title, a formula's command text) along the bottom of the window.
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>

class Edit;
class Window;

namespace awtbridge
{
/** The toolkit's rectangle of a component rectangle. */
Rectangle ToRectangle(const com::tav::quor::awt::Rectangle& rArea);

/** The end of an in-place editing that asks the object to go back to running; an object gone
    or refusing is left as it is. */
std::function<void()>
EndByRunning(const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObject);

class InplaceEditView
{
public:
    struct Line
    {
        long nHeight;    // in pixels
        bool bMultiLine; // a formula's text takes several lines, a title one
    };

    /** aPaint draws the object into the picture window (again after every change of the line,
        whose text it is given);
        aChanged hears each change of the line; aEnd (from the main loop, never inside a key
        handler, since the view goes with it) the person's Escape in the line. The line starts
        with rText, all selected to be typed over, and has the keys. */
    InplaceEditView(Window& rParent, const Rectangle& rArea, const rtl::OUString& rText, Line aLine,
                    std::function<void(Window&, const rtl::OUString&)> aPaint,
                    std::function<void(const rtl::OUString&)> aChanged, std::function<void()> aEnd);
    ~InplaceEditView();
    InplaceEditView(const InplaceEditView&) = delete;
    InplaceEditView& operator=(const InplaceEditView&) = delete;

    void SetArea(const Rectangle& rArea);
    Window& GetPictureWindow() const;
    Edit& GetLine() const;

private:
    class Picture;
    template <class Base> class LineOf;
    void LineChanged();
    void RequestEnd();
    DECL_LINK(EndHdl, void*);

    Window& mrParent;
    long mnLineHeight;
    std::function<void(Window&, const rtl::OUString&)> maPaint;
    std::function<void(const rtl::OUString&)> maChanged;
    std::function<void()> maEnd;
    std::unique_ptr<Picture> mpPicture;
    std::unique_ptr<Edit> mpLine;
    sal_uInt32 mnEndEvent = 0;
};
} // namespace awtbridge
