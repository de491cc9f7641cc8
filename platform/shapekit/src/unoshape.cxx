#include <shapekit/unoshape.hxx>

bool QvxShape::SetFillAttribute(sal_uInt16, const rtl::OUString&, QfxItemSet&, QdrModel*)
{
    // the model keeps no named dash, line end, gradient, hatch or bitmap tables yet, so no
    // name resolves
    return false;
}
