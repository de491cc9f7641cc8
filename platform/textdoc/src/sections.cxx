// Text sections as text contents: named whole paragraphs of a text, shown or hidden, protected
// or not.
#include "textapi.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <comphelper/propertysethelper.hxx>

namespace textdoc
{

namespace
{
// Built once and shared by all sections, as it describes the properties and holds no values.
orv::Reference<beans::XPropertySetInfo> sectionPropertyInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"IsVisible", 0, orv::typeOf<bool>(), 0, 0},
        {u"IsProtected", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}
} // namespace

// Tries a boolean first, then a number, and returns nothing for other values, so the caller can
// word the error with its own property name.
std::optional<bool> flagValue(const orv::Any& rValue)
{
    if (bool b = false; rValue >>= b)
        return b;
    if (double f = 0; rValue >>= f)
        return f != 0;
    return std::nullopt;
}

// An empty pBody stands for a section not yet in a text; attach then supplies body and text. The
// name and flags live in pData and can be set before that.
Section::Section(const std::shared_ptr<DocumentCore>& pCore,
                 const std::shared_ptr<SectionData>& pData, const std::shared_ptr<TextBody>& pBody,
                 const orv::Reference<text::XText>& xText)
    : ContentBase(pCore, this), m_pData(pData)
{
    m_pBody = pBody;
    m_xText = xText;
}

void Section::attach(const orv::Reference<text::XTextRange>& xRange)
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkNotInserted();
    const Place a = requirePlace(xRange, *m_pCore, 0);
    // An unnamed section gets a free name, while a given name has to be unused. This is settled
    // before the insertion, so a name clash leaves the body unchanged.
    if (m_pData->name.empty())
        m_pData->name =
            freeName(u"Section", [&](const std::u16string& r) { return m_pCore->sectionNamed(r); });
    else if (m_pCore->sectionNamed(m_pData->name))
        throw lang::IllegalArgumentException(
            u"A section of the name " + ou(m_pData->name) + u" exists", {}, 0);
    if (!a.pBody->insertSection(a.nStart, a.nEnd, m_pData))
        throw lang::IllegalArgumentException(
            u"A section can hold another or lie in it, but not overlap it", {}, 0);
    // Set only once the insertion has succeeded, so a refused section still counts as not
    // inserted.
    m_pBody = a.pBody;
    m_xText = a.xText;
    m_pCore->remember(m_pData.get(), static_cast<text::XTextContent*>(this));
    m_pCore->changed();
}

// Having a body is not enough, since the body's list may have lost the section while this object
// lives on. It looks for the same data object, not an equal name, and relies on the caller holding
// the mutex.
bool Section::inText() const
{
    return m_pBody && std::find(m_pBody->sections.begin(), m_pBody->sections.end(), m_pData) !=
                          m_pBody->sections.end();
}

orv::Reference<text::XTextRange> Section::getAnchor()
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (!inText())
        return {};
    // Keeps the range from running backwards: with the start at 8 and the end at 7 it is the empty
    // range at 8.
    return makeRange(Place{m_pBody, m_xText, m_pCore, m_pData->start->pos,
                           std::max(m_pData->start->pos, m_pData->end->pos)});
}

// The paragraphs stay; only the section goes.
void Section::dispose()
{
    {
        // The lock covers this block only, so disposing() below is called without the mutex held.
        // A repeated call finds no body and does not report a change again.
        std::lock_guard aGuard(m_pCore->mutex);
        if (inText())
        {
            std::erase(m_pBody->sections, m_pData);
            m_pCore->changed();
        }
        m_pBody.reset();
        m_xText.clear();
    }
    disposing();
}

OUString Section::getName()
{
    std::lock_guard aGuard(m_pCore->mutex);
    return ou(m_pData->name);
}

void Section::setName(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const std::u16string aName(rName.getStr(), std::size_t(rName.getLength()));
    // Uniqueness matters only within a document, so a section not yet inserted takes any name and
    // attach checks it later. Emptying the name before insertion makes attach choose one.
    if (m_pBody && m_pCore->sectionNamed(aName, m_pData.get()))
        throw lang::IllegalArgumentException(u"A section of the name " + rName + u" exists", {}, 0);
    m_pData->name = aName;
    if (m_pBody)
        m_pCore->changed();
}

orv::Reference<beans::XPropertySetInfo> Section::getPropertySetInfo()
{
    return sectionPropertyInfo();
}

orv::Any Section::getPropertyValue(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    if (rName == u"IsVisible")
        return orv::Any(m_pData->visible);
    if (rName == u"IsProtected")
        return orv::Any(m_pData->isProtected);
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

// A boolean, or a number not 0 for true.
void Section::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    std::lock_guard aGuard(m_pCore->mutex);
    // The name is checked before the value, so an unknown property is reported as such whatever
    // the value. It also lets the choice below treat anything but "IsVisible" as "IsProtected".
    if (rName != u"IsVisible" && rName != u"IsProtected")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const std::optional<bool> b = flagValue(rValue);
    if (!b)
        throw lang::IllegalArgumentException(rName + u" takes a boolean", {}, 1);
    (rName == u"IsVisible" ? m_pData->visible : m_pData->isProtected) = *b;
    // Before insertion the flag is just stored in the section's data, as no document has changed
    // yet.
    if (m_pBody)
        m_pCore->changed();
}

orv::Sequence<OUString> Section::getSupportedServiceNames()
{
    return {u"com.tav.quor.text.TextSection", u"com.tav.quor.text.TextContent"};
}

} // namespace textdoc
