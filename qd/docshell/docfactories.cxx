// The document factories of presentations and drawings, made on first use.

#include <docshell/drawdocshell.hxx>

#include <appframe/docfac.hxx>

namespace qd
{
namespace
{
// Flag 1: the factory's documents can be embedded.
constexpr sal_uInt32 FACTORY_FLAGS = 1;
} // namespace

QvGlobalName DrawDocShell::GetClassId()
{
    return QvGlobalName(0x9176E48A, 0x637A, 0x4D1F, 0x80, 0x3B, 0x99, 0xD9, 0xBF, 0xAC, 0x10, 0x47);
}

QvGlobalName GraphicDocShell::GetClassId()
{
    return QvGlobalName(0x4BAB8970, 0x8A3B, 0x45B3, 0x99, 0x1C, 0xCB, 0xEE, 0xAC, 0x6B, 0xD5, 0xE3);
}

QfxObjectFactory& DrawDocShell::Factory()
{
    static QfxObjectFactory s_aFactory(GetClassId(), FACTORY_FLAGS, rtl::OUString(u"qbrevant"));
    return s_aFactory;
}

QfxObjectFactory& GraphicDocShell::Factory()
{
    static QfxObjectFactory s_aFactory(GetClassId(), FACTORY_FLAGS, rtl::OUString(u"qdraw"));
    return s_aFactory;
}
} // namespace qd
