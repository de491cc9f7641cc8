// Media objects: a movie or sound by the URL of its file, in a frame.
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

TYPEINIT1(QdrMediaObj, QdrRectObj);

QdrMediaObj::QdrMediaObj() : QdrRectObj(Rectangle()) {}

QdrMediaObj::QdrMediaObj(const Rectangle& rect) : QdrRectObj(rect) {}

QdrMediaObj::QdrMediaObj(const QdrMediaObj& r)
    : QdrRectObj(r), maURL(r.maURL), maMimeType(r.maMimeType), mbLoop(r.mbLoop), mbMute(r.mbMute)
{
}

QdrMediaObj::~QdrMediaObj() = default;

qdr::contact::ViewContactOfQdrMediaObj& QdrMediaObj::GetViewContact()
{
    if (!mpViewContact)
        mpViewContact = std::make_unique<qdr::contact::ViewContactOfQdrMediaObj>(*this);
    return *mpViewContact;
}

QdrObject* QdrMediaObj::Clone() const
{
    return new QdrMediaObj(*this);
}
