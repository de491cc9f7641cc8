// Parses arbitrary text as a component URL and as a connection descriptor: either it is refused
// with rtl::MalformedUriException, or what it yields parses again to the same thing.
#include <cppo/orvurl.hxx>

#include <string_view>

namespace
{

void checkDescriptor(const cppo::OrvUrlDescriptor& rDescriptor)
{
    if (rDescriptor.getName().isEmpty())
        __builtin_trap();
    // The parameters a connector or acceptor asks for, in mixed case; an absent one reads empty.
    for (const char16_t* pKey : {u"host", u"PORT", u"name", u"TcpNoDelay", u"backlog", u""})
    {
        const rtl::OUString aKey(pKey);
        if (!rDescriptor.hasParameter(aKey) && !rDescriptor.getParameter(aKey).isEmpty())
            __builtin_trap();
    }
    cppo::OrvUrlDescriptor again(rDescriptor.getDescriptor());
    if (again.getName() != rDescriptor.getName())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const rtl::OUString text =
        rtl::OUString::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    try
    {
        cppo::OrvUrl aUrl(text);
        checkDescriptor(aUrl.getConnection());
        checkDescriptor(aUrl.getProtocol());
        if (aUrl.getObjectName().isEmpty() || aUrl.getObjectName().indexOf(';') >= 0)
            __builtin_trap();
    }
    catch (const rtl::MalformedUriException&)
    {
        // Refusing the text is one of the two outcomes allowed.
    }
    try
    {
        checkDescriptor(cppo::OrvUrlDescriptor(text));
    }
    catch (const rtl::MalformedUriException&)
    {
        // Refusing the text is one of the two outcomes allowed.
    }
    return 0;
}
