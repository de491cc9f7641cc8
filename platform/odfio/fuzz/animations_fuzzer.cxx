// Animation elements from outside, read into the office's animation nodes: any input gives a
// tree or none; what a tree writes reads back and writes the same, and so does its clone.
#include <odfio/animimport.hxx>

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <cstdlib>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using NodeRef = orv::Reference<animations::XAnimationNode>;

NodeRef makeNode(const rtl::OUString& rService)
{
    static const orv::Reference<orv::XComponentContext> s_xContext = []
    {
        office::OfficeSetup aSetup;
        aSetup.components = {
            rtl::OUString::fromUtf8(office::programDirectory() + "/libanimcore.so")};
        return office::createOfficeContext(aSetup);
    }();
    return NodeRef(s_xContext->getServiceManager()->createInstanceWithContext(rService, s_xContext),
                   orv::QUERY);
}

// Targets stand in as their ids.
orv::Any resolve(const std::string& rId)
{
    return rId.empty() ? orv::Any() : orv::Any(rtl::OUString::fromUtf8(rId));
}

std::string name(const orv::Any& rTarget)
{
    rtl::OUString a;
    return (rTarget >>= a) ? std::string(a.toUtf8().view()) : std::string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const std::string aXml(reinterpret_cast<const char*>(data), size);
    const NodeRef xRoot = odfio::ImportAnimations(aXml, "fuzz.xml", &makeNode, &resolve);
    if (!xRoot.is())
        return 0;
    const odfio::XmlElement aFirst = odfio::ExportAnimationsElement(xRoot, &name);
    const NodeRef xBack = odfio::ImportAnimations(aFirst, &makeNode, &resolve);
    if (!(odfio::ExportAnimationsElement(xBack, &name) == aFirst))
        std::abort();
    const orv::Reference<com::tav::quor::util::XCloneable> xCloneable(xRoot, orv::QUERY);
    if (!xCloneable.is())
        std::abort(); // every node of the office's services copies itself
    const NodeRef xClone(xCloneable->createClone(), orv::QUERY);
    if (!xClone.is() || !(odfio::ExportAnimationsElement(xClone, &name) == aFirst))
        std::abort();
    return 0;
}
