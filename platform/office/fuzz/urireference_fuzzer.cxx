// URI references from outside (links in documents, command line arguments, macros): a text the
// factory takes is split into parts that put together give the text again; one it refuses gives
// no reference. Every two bytes are one UTF-16 code unit, so lone surrogates come too.
#include "urireference.hxx"

#include <com/tav/quor/uri/XUriReference.hxx>
#include <com/tav/quor/uri/XUriReferenceFactory.hxx>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace uri = com::tav::quor::uri;
using rtl::OUString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<sal_Unicode> aUnits;
    for (size_t i = 0; i + 1 < size; i += 2)
        aUnits.push_back(sal_Unicode(data[i] | (data[i + 1] << 8)));
    const OUString aText(aUnits.data(), sal_Int32(aUnits.size()));
    static const orv::Reference<uri::XUriReferenceFactory> s_xFactory(
        office::createUriReferenceFactory({}), orv::QUERY);
    const orv::Reference<uri::XUriReference> xRef = s_xFactory->parse(aText);
    if (!xRef.is())
        return 0;
    if (xRef->getUriReference() != aText || xRef->isAbsolute() == xRef->getScheme().isEmpty())
        std::abort();
    const OUString aSpecific = (xRef->hasAuthority() ? u"//" + xRef->getAuthority() : OUString()) +
                               xRef->getPath() +
                               (xRef->hasQuery() ? u"?" + xRef->getQuery() : OUString());
    const OUString aWhole = (xRef->isAbsolute() ? xRef->getScheme() + u":" : OUString()) +
                            xRef->getSchemeSpecificPart() +
                            (xRef->hasFragment() ? u"#" + xRef->getFragment() : OUString());
    if (aSpecific != xRef->getSchemeSpecificPart() || aWhole != aText)
        std::abort();
    return 0;
}
