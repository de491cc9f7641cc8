// rtl::MalformedUriException: raised by parsers of URI-like texts, with a message saying what is
// wrong. A plain C++ exception, not one of the component model.
#pragma once

#include <rtl/ustring.hxx>

namespace rtl
{

// Default visibility: it is thrown in one library and caught in another.
class SAL_DLLPUBLIC_EXPORT MalformedUriException
{
public:
    explicit MalformedUriException(const OUString& rMessage) : m_aMessage(rMessage) {}

    const OUString& getMessage() const { return m_aMessage; }

private:
    OUString m_aMessage;
};

} // namespace rtl
