// The missing report extension's dialog: its message names the extension from the office
// configuration.
#include <dlg/extensionnotpresent.hxx>

#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

OExtensionNotPresentDialog::OExtensionNotPresentDialog(
    Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_aMessage(this), m_xORB(xORB)
{
    m_aMessage.SetText(ModuleResString(STR_EXTENSION_NOT_PRESENT)
                           .replaceAll(u"%RPT_EXTENSION_NAME", readExtensionSetting(u"Name")));
}

OUString OExtensionNotPresentDialog::readExtensionSetting(const OUString& rName) const
{
    if (!m_xORB.is())
        return {};
    try
    {
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            m_xORB->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY);
        if (!xProvider.is())
            return {};
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0, orv::Any(OUString(u"/org.lumivex.Office.ReportDesign/Extension")),
            beans::PropertyState_DIRECT_VALUE));
        const orv::Reference<container::XNameAccess> xNode(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
        OUString aValue;
        if (xNode.is() && xNode->hasByName(rName))
            xNode->getByName(rName) >>= aValue;
        return aValue;
    }
    catch (const orv::Exception&)
    {
        // A configuration without the extension's node names no extension.
        return {};
    }
}

} // namespace dared
