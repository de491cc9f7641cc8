// Controls of code-built dialogs (the drawing layer's and the modules'): made, numbered, placed
// and shown at once.
#pragma once

#include <guikit/window.hxx>
#include <rtl/ustring.hxx>

namespace shapekit
{
// The dialog owns the control as its child.
template <class T>
T* placeControl(Window* pParent, sal_uInt16 nId, long x, long y, long w, long h,
                const rtl::OUString& rText = rtl::OUString())
{
    auto* p = new T(pParent);
    p->SetId(nId);
    p->SetPosSizePixel(Point(x, y), Size(w, h));
    if (!rText.isEmpty())
        p->SetText(rText);
    p->Show();
    return p;
}
} // namespace shapekit
