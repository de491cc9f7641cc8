// A named logger whose records go to the program's log (osl::log) at levels counted as Java's
// logging counts them, and one whose messages are texts of a resource table by number.
#pragma once

#include <rtl/ustring.hxx>

#include <functional>
#include <initializer_list>

namespace comphelper
{

// The levels of a record: the higher, the more it matters.
namespace LogLevel
{
constexpr sal_Int32 SEVERE = 1000;
constexpr sal_Int32 WARNING = 900;
constexpr sal_Int32 INFO = 800;
constexpr sal_Int32 CONFIG = 700;
constexpr sal_Int32 FINE = 500;
constexpr sal_Int32 FINER = 400;
constexpr sal_Int32 FINEST = 300;
} // namespace LogLevel

class EventLogger
{
public:
    explicit EventLogger(const rtl::OUString& rName);
    virtual ~EventLogger() = default;
    EventLogger(const EventLogger&) = default;
    EventLogger& operator=(const EventLogger&) = default;

    const rtl::OUString& getName() const { return m_aName; }
    // Whether a record of the level reaches the log: SEVERE as an error, WARNING as a warning,
    // INFO and CONFIG as information, the finer ones as details (see QUOR_LOG).
    bool isLoggable(sal_Int32 nLevel) const;
    // Writes the record under the logger's name when its level is loggable.
    void log(sal_Int32 nLevel, const rtl::OUString& rMessage) const;

private:
    rtl::OUString m_aName;
};

// The messages of a resource table: a number gives a text in which $1$ ... $6$ stand for the
// arguments of the record.
class ResourceBasedEventLogger : public EventLogger
{
public:
    using Messages = std::function<rtl::OUString(sal_Int32 nId)>;
    ResourceBasedEventLogger(const rtl::OUString& rName, Messages aMessages);

    // Nothing is looked up or converted when the level is not loggable. Arguments past the
    // sixth are not used.
    void logResource(sal_Int32 nLevel, sal_Int32 nMessageId,
                     std::initializer_list<rtl::OUString> aArguments = {}) const;
    // The message of the number with the arguments put in its places.
    rtl::OUString message(sal_Int32 nMessageId,
                          std::initializer_list<rtl::OUString> aArguments) const;

private:
    Messages m_aMessages;
};

} // namespace comphelper
