// The missing report extension's dialog: its message names the extension from the office
// configuration.
#include <dlg/extensionnotpresent.hxx>

#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/system/XSystemShellExecute.hxx>
#include <cppo/exception.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;

namespace
{
// Only a web page is opened: the address comes from a configuration that another program may
// have written, and the system would run whatever its scheme names.
bool isWebAddress(const OUString& rURL)
{
    const OUString aLower = rURL.toAsciiLowerCase();
    for (const char16_t* pScheme : {u"http://", u"https://"})
        if (aLower.startsWith(pScheme) && aLower.getLength() > OUString(pScheme).getLength())
            return true;
    return false;
}
} // namespace

OExtensionNotPresentDialog::OExtensionNotPresentDialog(
    Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_aImage(this), m_aMessage(this),
      m_aDownload(this, WB_TABSTOP | WB_DEFBUTTON), m_aCancel(this), m_xORB(xORB)
{
    SetText(OUString(u"Report Design Extension"));
    m_aImage.SetText(OUString(u"Warning"));
    m_aImage.SetImage(WarningBox::GetStandardImage());
    m_aDownload.SetText(OUString(u"~Download..."));
    m_aDownload.SetClickHdl(LINK(this, OExtensionNotPresentDialog, OnDownload));
    m_aMessage.SetText(ModuleResString(STR_EXTENSION_NOT_PRESENT)
                           .replaceAll(u"%RPT_EXTENSION_NAME", readExtensionSetting(u"Name")));
    SetOutputSizePixel(LogicToPixel(Size(200, 70), MapMode(MAP_APPFONT)));
    m_aImage.SetPosSizePixel(LogicToPixel(Point(6, 6), MapMode(MAP_APPFONT)),
                             LogicToPixel(Size(32, 32), MapMode(MAP_APPFONT)));
    m_aMessage.SetPosSizePixel(LogicToPixel(Point(42, 6), MapMode(MAP_APPFONT)),
                               LogicToPixel(Size(152, 40), MapMode(MAP_APPFONT)));
    m_aDownload.SetSizePixel(LogicToPixel(Size(60, 14), MapMode(MAP_APPFONT)));
    m_aCancel.SetSizePixel(LogicToPixel(Size(50, 14), MapMode(MAP_APPFONT)));
    layoutAroundMessage();
    for (Window* p :
         std::initializer_list<Window*>{&m_aImage, &m_aMessage, &m_aDownload, &m_aCancel})
        p->Show();
}

void OExtensionNotPresentDialog::layoutAroundMessage()
{
    const Size aOldMessage = m_aMessage.GetSizePixel();
    const Rectangle aText =
        m_aMessage.GetTextRect(Rectangle(Point(0, 0), Size(aOldMessage.Width(), 0x7FFF)),
                               m_aMessage.GetText(), TEXT_DRAW_MULTILINE | TEXT_DRAW_LEFT);
    const long nMargin = LogicToPixel(Size(48, 0), MapMode(MAP_APPFONT)).Width();
    m_aMessage.SetSizePixel(aText.GetSize());
    const Size aOld = GetOutputSizePixel();
    const Size aNew(nMargin + aText.GetWidth(),
                    aText.GetHeight() + aOld.Height() - aOldMessage.Height());
    SetOutputSizePixel(aNew);
    const long nButtonHeight = LogicToPixel(Size(0, 14), MapMode(MAP_APPFONT)).Height();
    const long nY = aNew.Height() - nButtonHeight - 5;
    m_aDownload.SetPosPixel(Point(aNew.Width() / 2 - m_aDownload.GetSizePixel().Width() - 8, nY));
    m_aCancel.SetPosPixel(Point(aNew.Width() / 2 + 8, nY));
}

OUString OExtensionNotPresentDialog::downloadAddress() const
{
    OUString aURL = readExtensionSetting(u"DownloadURL").trim();
    if (aURL.isEmpty())
        aURL = FALLBACK_DOWNLOAD_URL;
    return isWebAddress(aURL) ? aURL : OUString();
}

IMPL_LINK_NOARG(OExtensionNotPresentDialog, OnDownload)
{
    EndDialog(RET_OK);
    try
    {
        const OUString aURL = downloadAddress();
        if (aURL.isEmpty() || !m_xORB.is())
            return 0;
        const orv::Reference<sys::XSystemShellExecute> xExecute(
            m_xORB->createInstance(u"com.tav.quor.system.SystemShellExecute"), orv::QUERY);
        if (xExecute.is())
            xExecute->execute(aURL, OUString(), 0);
    }
    catch (const orv::Exception&)
    {
        // The dialog has closed; the page is simply not opened.
        cppo::logDroppedException();
    }
    return 0;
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
