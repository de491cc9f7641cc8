// The window title of a document: the title set from outside, else its URL's last segment decoded,
// else "Untitled" with a leased number.
#include <framework/titlehelper.hxx>

#include <com/tav/quor/frame/TitleChangedEvent.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

namespace framework
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Works out a document's title on request and tells listeners when it changes. getTitle() prefers
// a title given to setTitle(); otherwise it asks the owner for its URL each time, so a changed URL
// shows at the next call. Without a URL it leases a number once and keeps it until the destructor
// returns it. One mutex guards this state, but listeners are called after it is released.
constexpr char16_t UNTITLED[] = u"Untitled";

// Returns -1 for anything but a hex digit, so callers must test the result before calculating with
// it.
int hexValue(sal_Unicode c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The last segment of a URL's path, its escapes decoded as UTF-8 (an escape that is none is
// kept as written).
OUString lastSegment(const OUString& rURL)
{
    OUString aPath = rURL;
    // The path ends at the first '?' or '#', whichever comes earlier. It must be cut before the
    // last '/' is looked for, since a query may contain slashes itself.
    const sal_Int32 nEnd =
        std::min(aPath.indexOf('?') < 0 ? aPath.getLength() : aPath.indexOf('?'),
                 aPath.indexOf('#') < 0 ? aPath.getLength() : aPath.indexOf('#'));
    aPath = aPath.copy(0, nEnd);
    // Without any slash lastIndexOf() gives -1, so the copy starts at 0 and takes the whole path.
    const OUString aSegment = aPath.copy(aPath.lastIndexOf('/') + 1);
    // Bytes are gathered first and decoded together, because one character may span several
    // escapes: "%C3%A9" is a single letter.
    std::string aBytes;
    for (sal_Int32 i = 0; i < aSegment.getLength(); ++i)
    {
        const sal_Unicode c = aSegment[i];
        // Both digits must exist and be valid. In "100%25%zz.lrp", "%25" gives 2 * 16 + 5 = 37, a
        // percent sign, while "%zz" fails the test and is copied character by character.
        if (c == '%' && i + 2 < aSegment.getLength() && hexValue(aSegment[i + 1]) >= 0 &&
            hexValue(aSegment[i + 2]) >= 0)
        {
            aBytes += char(hexValue(aSegment[i + 1]) * 16 + hexValue(aSegment[i + 2]));
            i += 2;
        }
        else
            aBytes += std::string(OUString(c).toUtf8());
    }
    return OUString::fromUtf8(aBytes);
}
} // namespace

TitleHelper::TitleHelper(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xFactory(xFactory), m_aListeners(m_aMutex)
{
}

TitleHelper::~TitleHelper()
{
    if (!m_xNumbers.is() || m_nLeasedNumber == 0)
        return;
    // An exception that left a destructor would end the program, so it is logged and dropped here.
    try
    {
        m_xNumbers->releaseNumber(m_nLeasedNumber);
    }
    catch (const orv::Exception&)
    {
        // The numbers' owner may be gone already; then nobody holds the number either.
        cppo::logDroppedException();
    }
}

void TitleHelper::setOwner(const orv::Reference<orv::XInterface>& xOwner)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xOwner = xOwner;
}

void TitleHelper::connectWithUntitledNumbers(
    const orv::Reference<frame::XUntitledNumbers>& xNumbers)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xNumbers = xNumbers;
}

// Called by getTitle() with the mutex held. A leased number of 0 means none yet; once set, it is
// reused so that repeated calls give the same title.
OUString TitleHelper::untitledTitle()
{
    const orv::Reference<orv::XInterface> xOwner = m_xOwner.get();
    if (!m_xNumbers.is() || !xOwner.is())
        return UNTITLED;
    if (m_nLeasedNumber == 0)
        m_nLeasedNumber = m_xNumbers->leaseNumber(xOwner);
    return m_xNumbers->getUntitledPrefix() + OUString::number(m_nLeasedNumber);
}

OUString TitleHelper::getTitle()
{
    osl::MutexGuard aGuard(m_aMutex);
    // This flag, rather than an empty m_sTitle, decides, so even an empty title set from outside
    // is kept.
    if (m_bExternalTitle)
        return m_sTitle;
    orv::Reference<frame::XModel> xModel(m_xOwner.get(), orv::QUERY);
    const OUString aURL = xModel.is() ? xModel->getURL() : OUString();
    m_sTitle = aURL.isEmpty() ? untitledTitle() : lastSegment(aURL);
    return m_sTitle;
}

void TitleHelper::setTitle(const OUString& rTitle)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_bExternalTitle = true;
        m_sTitle = rTitle;
    }
    // Called outside the block above, once the new title is stored and the lock released, so a
    // listener asking for the title gets the new one.
    tellTitleChanged(rTitle);
}

void TitleHelper::tellTitleChanged(const OUString& rTitle)
{
    // The event is filled under the lock, then sent without it, so that a listener can call back
    // or wait for another thread. Without an owner the helper names itself as the source.
    frame::TitleChangedEvent aEvent;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aEvent.Source = m_xOwner.get();
        if (!aEvent.Source.is())
            aEvent.Source = static_cast<frame::XTitle*>(this);
        aEvent.Title = rTitle;
    }
    for (const orv::Reference<orv::XInterface>& x : m_aListeners.getElements())
        if (orv::Reference<frame::XTitleChangeListener> xListener(x, orv::QUERY); xListener.is())
            xListener->titleChanged(aEvent);
}

void TitleHelper::addTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    if (xListener.is())
        m_aListeners.addInterface(xListener);
}

void TitleHelper::removeTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    m_aListeners.removeInterface(xListener);
}

} // namespace framework
