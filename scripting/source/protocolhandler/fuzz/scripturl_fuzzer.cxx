// Script URLs come from documents: the URI reference parser and the location the macro gate
// reads from them must hold up on any text. The input's bytes are taken as UTF-16 code units
// (little-endian pairs), so every character, lone surrogates included, can occur.

#include "../scriptlocation.hxx"
#include "urireference.hxx"

#include <com/tav/quor/uri/XUriReference.hxx>
#include <com/tav/quor/uri/XUriReferenceFactory.hxx>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace orv = com::tav::quor::orv;
namespace uri = com::tav::quor::uri;
using rtl::OUString;

namespace
{
void check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

OUString textOf(const std::uint8_t* pData, std::size_t nSize)
{
    std::u16string aUnits;
    for (std::size_t i = 0; i + 1 < nSize; i += 2)
        aUnits.push_back(static_cast<char16_t>(pData[i] | (pData[i + 1] << 8)));
    return OUString(aUnits.data(), static_cast<sal_Int32>(aUnits.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const orv::Reference<uri::XUriReferenceFactory> s_xFactory(
        office::createUriReferenceFactory({}), orv::QUERY);
    const OUString aText = textOf(pData, nSize);
    const orv::Reference<uri::XUriReference> xUri = s_xFactory->parse(aText);
    scripting_protocolhandler::scriptLocationOfQuery(aText);
    const bool bDocument = scripting_protocolhandler::isDocumentScript(xUri);
    if (!xUri.is())
    {
        check(bDocument); // what cannot be parsed is held to the document's rules
        return 0;
    }
    // The parts put together give the text again.
    OUString aJoined = xUri->isAbsolute() ? xUri->getScheme() + u":" : OUString();
    aJoined += xUri->getSchemeSpecificPart();
    if (xUri->hasFragment())
        aJoined += u"#" + xUri->getFragment();
    check(aJoined == aText);
    check(xUri->getUriReference() == aText);
    check(xUri->getScheme().indexOf(':') < 0);
    check(!xUri->hasQuery() || aText.indexOf(u"?" + xUri->getQuery()) >= 0);
    return 0;
}
