// Text frames as text contents: each a text of its own, anchored at a place of the text it
// stands in.
#include "textapi.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <comphelper/propertysethelper.hxx>

namespace textdoc
{

namespace
{
// The table and the info object are function statics, built on the first call and shared by later
// ones, so a new property needs its row here as well as a branch in getPropertyValue and
// setPropertyValue.
orv::Reference<beans::XPropertySetInfo> framePropertyInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"IsFollowingTextFlow", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}
} // namespace

Frame::Frame(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<FrameData>& pData,
             const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText)
    : SilentProperties(pData->text, pCore), ContentBase(pCore, this), m_pData(pData)
{
    // ContentBase::m_pBody is the text the frame stands in, while pData->text, handed to the first
    // base above, is the frame's own text; the qualifier keeps the two apart.
    ContentBase::m_pBody = pBody;
    m_xText = xText;
}

void Frame::attach(const orv::Reference<text::XTextRange>& xRange)
{
    DocumentCore& rCore = *ContentBase::m_pCore;
    std::lock_guard aGuard(rCore.mutex);
    checkNotInserted();
    const Place a = requirePlace(xRange, rCore, 0);
    // An unnamed frame gets a free name, a named one is refused if the document already has that
    // name. This comes before insertFrame, so a refusal leaves the text as it was.
    if (m_pData->name.empty())
        m_pData->name =
            freeName(u"Frame", [&](const std::u16string& r) { return rCore.frameNamed(r); });
    else if (rCore.frameNamed(m_pData->name))
        throw lang::IllegalArgumentException(
            u"A frame of the name " + ou(m_pData->name) + u" exists", {}, 0);
    // Just the start of the range counts: for a range from 3 to 7 the frame is anchored at 3.
    a.pBody->insertFrame(a.nStart, m_pData);
    ContentBase::m_pBody = a.pBody;
    m_xText = a.xText;
    rCore.remember(m_pData.get(), static_cast<text::XTextFrame*>(this));
    rCore.changed();
}

// Holding a body is not enough: the frame's data must still be in that body's list, compared by
// pointer and not by name.
bool Frame::inText() const
{
    const auto& pIn = ContentBase::m_pBody;
    return pIn && std::find(pIn->frames.begin(), pIn->frames.end(), m_pData) != pIn->frames.end();
}

orv::Reference<text::XTextRange> Frame::getAnchor()
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    if (!inText())
        return {};
    // The position is read from the anchor at each call, and the range returned is empty, with
    // both ends at nAt.
    const sal_Int32 nAt = m_pData->anchor->pos;
    return makeRange(Place{ContentBase::m_pBody, m_xText, ContentBase::m_pCore, nAt, nAt});
}

void Frame::dispose()
{
    {
        std::lock_guard aGuard(ContentBase::m_pCore->mutex);
        if (inText())
        {
            std::erase(ContentBase::m_pBody->frames, m_pData);
            ContentBase::m_pCore->changed();
        }
        // The body is let go after the erase, which needs it. m_pData stays, so the name and the
        // property can still be read afterwards.
        ContentBase::m_pBody.reset();
        m_xText.clear();
    }
    // Called once the block above has released the guard, so this method does not hold the mutex
    // here.
    disposing();
}

void Frame::addEventListener(const orv::Reference<lang::XEventListener>& x)
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    addListener(x);
}

void Frame::removeEventListener(const orv::Reference<lang::XEventListener>& x)
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    removeListener(x);
}

OUString Frame::getName()
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    return ou(m_pData->name);
}

void Frame::setName(const OUString& rName)
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    const std::u16string aName(rName.getStr(), std::size_t(rName.getLength()));
    // A frame without a body takes any name; a clash then comes to light in attach.
    if (ContentBase::m_pBody && ContentBase::m_pCore->frameNamed(aName, m_pData.get()))
        throw lang::IllegalArgumentException(u"A frame of the name " + rName + u" exists", {}, 0);
    m_pData->name = aName;
    if (ContentBase::m_pBody)
        ContentBase::m_pCore->changed();
}

orv::Reference<beans::XPropertySetInfo> Frame::getPropertySetInfo()
{
    return framePropertyInfo();
}

orv::Any Frame::getPropertyValue(const OUString& rName)
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    if (rName == u"IsFollowingTextFlow")
        return orv::Any(m_pData->followTextFlow);
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

void Frame::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    std::lock_guard aGuard(ContentBase::m_pCore->mutex);
    // The name is tested before the value, so an unknown property raises UnknownPropertyException
    // whatever value comes with it.
    if (rName != u"IsFollowingTextFlow")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const std::optional<bool> b = flagValue(rValue);
    if (!b)
        throw lang::IllegalArgumentException(rName + u" takes a boolean", {}, 1);
    m_pData->followTextFlow = *b;
    if (ContentBase::m_pBody)
        ContentBase::m_pCore->changed();
}

orv::Sequence<OUString> Frame::getSupportedServiceNames()
{
    return {u"com.tav.quor.text.TextFrame", u"com.tav.quor.text.Text",
            u"com.tav.quor.text.TextContent"};
}

} // namespace textdoc
