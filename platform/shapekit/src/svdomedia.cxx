#include <shapekit/svdomedia.hxx>

TYPEINIT1(QdrMediaObj, QdrRectObj);

QdrMediaObj::QdrMediaObj() : QdrRectObj(Rectangle()) {}

QdrMediaObj::QdrMediaObj(const Rectangle& rect) : QdrRectObj(rect) {}

QdrObject* QdrMediaObj::Clone() const
{
    return new QdrMediaObj(*this);
}
