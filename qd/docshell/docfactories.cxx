// The document factories of presentations and drawings, made on first use.

#include <DrawDocShell.hxx>

#include <appframe/docfac.hxx>

namespace qd
{
QfxObjectFactory& DrawDocShell::Factory()
{
    static QfxObjectFactory s_aFactory(rtl::OUString(u"qbrevant"));
    return s_aFactory;
}

QfxObjectFactory& GraphicDocShell::Factory()
{
    static QfxObjectFactory s_aFactory(rtl::OUString(u"qdraw"));
    return s_aFactory;
}
} // namespace qd
