// The document's page style "Standard": the page's size, margins, header and footer spacing and
// text grid, as style properties.
#include "textapi.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <comphelper/propertysethelper.hxx>

#include <cmath>
#include <iterator>

namespace textdoc
{
namespace
{
// The page's lengths by property name.
struct PageLength
{
    // Matched exactly, case included; a different spelling counts as an unknown property.
    const char16_t* pName;
    sal_Int32 PageFormat::*pMember;
};

// Setting and getting both go through this table, so a row added here is readable and writable at
// once. getPropertySetInfo keeps a list of its own and needs the same entry for the property to be
// announced.
constexpr PageLength PAGE_LENGTHS[] = {
    {u"LeftMargin", &PageFormat::leftMargin},
    {u"RightMargin", &PageFormat::rightMargin},
    {u"TopMargin", &PageFormat::topMargin},
    {u"BottomMargin", &PageFormat::bottomMargin},
    {u"Width", &PageFormat::width},
    {u"Height", &PageFormat::height},
    {u"HeaderHeight", &PageFormat::headerHeight},
    {u"HeaderBodyDistance", &PageFormat::headerBodyDistance},
    {u"FooterBodyDistance", &PageFormat::footerBodyDistance},
};

// A page is at most 10 m across.
constexpr double MAX_PAGE_LENGTH = 1000000;

// Returns a pointer into the static table, which stays valid, or null for a name it does not hold.
// "GridDisplay" is not in it, so callers handle that name first.
const PageLength* lengthNamed(const OUString& rName)
{
    for (const PageLength& r : PAGE_LENGTHS)
        if (rName == r.pName)
            return &r;
    return nullptr;
}
} // namespace

orv::Reference<beans::XPropertySetInfo> PageStyle::getPropertySetInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"LeftMargin", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"RightMargin", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"TopMargin", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"BottomMargin", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"Width", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"Height", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"HeaderHeight", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"HeaderBodyDistance", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"FooterBodyDistance", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"GridDisplay", 0, orv::typeOf<bool>(), 0, 0},
    };
    // Built at the first call and shared by all page styles. It holds no document data, so the
    // document's mutex is not needed here.
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}

// Lengths are set from any number, rounded to the nearest hundredth of a millimetre; the grid
// from a boolean or a number (not 0: shown).
void PageStyle::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    std::lock_guard aGuard(m_pCore->mutex);
    PageFormat& rPage = m_pCore->pData->page;
    if (rName == u"GridDisplay")
    {
        // The boolean is tried before the number, and a value that is neither leaves the page as
        // it was.
        bool b = false;
        double f = 0;
        if (rValue >>= b)
            rPage.gridDisplay = b;
        else if (rValue >>= f)
            rPage.gridDisplay = f != 0;
        else
            throw lang::IllegalArgumentException(u"GridDisplay takes a boolean", {}, 1);
        // Reached only after a value was accepted, so a rejected one does not mark the document
        // modified. Setting the value it already has does.
        m_pCore->markModified();
        return;
    }
    const PageLength* pLength = lengthNamed(rName);
    if (!pLength)
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    double f = 0;
    // NaN needs the isfinite test because both comparisons are false for it. The range is tested
    // before rounding: -0.4 is refused although it would round to 0. The upper bound also keeps
    // the rounded value well inside sal_Int32.
    if (!(rValue >>= f) || !std::isfinite(f) || f < 0 || f > MAX_PAGE_LENGTH)
        throw lang::IllegalArgumentException(
            rName + u" takes a length from 0 to 1000000 hundredths of a millimetre", {}, 1);
    // lround takes halves away from zero, so 2000.5 is stored as 2001. The member pointer from the
    // table picks the field to write.
    rPage.*(pLength->pMember) = sal_Int32(std::lround(f));
    m_pCore->markModified();
}

orv::Any PageStyle::getPropertyValue(const OUString& rName)
{
    std::lock_guard aGuard(m_pCore->mutex);
    const PageFormat& rPage = m_pCore->pData->page;
    if (rName == u"GridDisplay")
        return orv::Any(rPage.gridDisplay);
    const PageLength* pLength = lengthNamed(rName);
    if (!pLength)
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    // Comes back as a sal_Int32, whatever number type it was set from.
    return orv::Any(rPage.*(pLength->pMember));
}

void PageStyle::setName(const OUString&)
{
    // The one page style keeps its name: the master page of the stored document is "Standard".
}

// An empty name means no parent, which is already the case, so it is accepted and changes nothing.
void PageStyle::setParentStyle(const OUString& rParent)
{
    if (!rParent.isEmpty())
        throw container::NoSuchElementException(u"A page style has no parent", {});
}

orv::Sequence<OUString> PageStyle::getSupportedServiceNames()
{
    return {u"com.tav.quor.style.PageStyle", u"com.tav.quor.style.Style"};
}

} // namespace textdoc
