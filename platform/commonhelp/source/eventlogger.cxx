// Loggers over the program's log: a level of Java's count becomes one of the log's own.
#include <comphelper/eventlogger.hxx>

#include <osl/log.hxx>
#include <rtl/string.hxx>
#include <rtl/ustrbuf.hxx>

#include <vector>

namespace comphelper
{
namespace
{
// Filters messages by level, converts them to UTF-8 and hands them to the log. logResource goes
// through message, which finds a text by its number and fills in the arguments, and then through
// log, as a plain message does. The same level mapping decides whether a message is wanted and
// under which level it is written.
osl::LogLevel levelOf(sal_Int32 nLevel)
{
    // The thresholds are tested from the highest down, so a level between two of them falls to the
    // lower one.
    if (nLevel >= LogLevel::SEVERE)
        return osl::LogLevel::Error;
    if (nLevel >= LogLevel::WARNING)
        return osl::LogLevel::Warning;
    if (nLevel >= LogLevel::CONFIG)
        return osl::LogLevel::Info;
    return osl::LogLevel::Debug;
}
} // namespace

EventLogger::EventLogger(const rtl::OUString& rName) : m_aName(rName) {}

bool EventLogger::isLoggable(sal_Int32 nLevel) const
{
    return osl::logEnabled(levelOf(nLevel));
}

void EventLogger::log(sal_Int32 nLevel, const rtl::OUString& rMessage) const
{
    if (!isLoggable(nLevel))
        return;
    const rtl::OString aName = rtl::OUStringToOString(m_aName, RTL_TEXTENCODING_UTF8);
    const rtl::OString aText = rtl::OUStringToOString(rMessage, RTL_TEXTENCODING_UTF8);
    // The text goes in as an argument of "%s", so a percent sign in a message is printed and not
    // read as a format.
    osl::log(levelOf(nLevel), aName.getStr(), "%s", aText.getStr());
}

ResourceBasedEventLogger::ResourceBasedEventLogger(const rtl::OUString& rName, Messages aMessages)
    : EventLogger(rName), m_aMessages(std::move(aMessages))
{
}

rtl::OUString
ResourceBasedEventLogger::message(sal_Int32 nMessageId,
                                  std::initializer_list<rtl::OUString> aArguments) const
{
    rtl::OUString aText = m_aMessages ? m_aMessages(nMessageId) : rtl::OUString();
    // Without a lookup function, or with no text for the number, the number itself is reported: 12
    // gives "message 12".
    if (aText.isEmpty())
        aText = u"message " + rtl::OUString::number(nMessageId);
    const std::vector<rtl::OUString> aGiven(aArguments);
    // One pass: a "$2$" inside an argument stays as it is.
    rtl::OUStringBuffer aOut;
    for (sal_Int32 i = 0; i < aText.getLength(); ++i)
    {
        const sal_Unicode c = aText[i];
        if (c == u'$' && i + 2 < aText.getLength() && aText[i + 1] >= u'1' &&
            aText[i + 1] <= u'6' && aText[i + 2] == u'$')
        {
            // With the arguments {"a"}, "$1$ of $2$" becomes "a of ": a placeholder without an
            // argument vanishes, while "$7$" is copied as plain text.
            const std::size_t n = std::size_t(aText[i + 1] - u'1');
            if (n < aGiven.size())
                aOut.append(aGiven[n]);
            // Skips the digit and the closing sign; the loop's own step passes the opening one.
            i += 2;
            continue;
        }
        aOut.append(c);
    }
    return aOut.makeStringAndClear();
}

void ResourceBasedEventLogger::logResource(sal_Int32 nLevel, sal_Int32 nMessageId,
                                           std::initializer_list<rtl::OUString> aArguments) const
{
    // Checked here as well as in log, so that a message nobody wants costs no text lookup.
    if (!isLoggable(nLevel))
        return;
    log(nLevel, message(nMessageId, aArguments));
}

} // namespace comphelper
