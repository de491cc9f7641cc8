// The database creation wizard's controls for opening an existing document: the recent documents
// list and the open button.
#include <control/opendoccontrols.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/XImageManager.hxx>
#include <com/tav/quor/ui/XImageManagerSupplier.hxx>
#include <com/tav/quor/ui/XModuleUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <basetools/urlobj.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <guikit/graphic.hxx>
#include <guikit/help.hxx>
#include <itemstore/historyoptions.hxx>
#include <office/context.hxx>
#include <uitools/filenotation.hxx>

#include <algorithm>

namespace dared
{

namespace
{
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
namespace ui = com::tav::quor::ui;
using rtl::OUString;

// The class-specific style bit the open button carries besides the caller's.
constexpr WinBits OPEN_BUTTON_STYLE = WinBits(0x8000);
// The gap between the open button's frame, its image and its text, in pixels.
constexpr long BUTTON_GAP = 4;

orv::Reference<lang::XMultiServiceFactory> processServiceFactory()
{
    orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return {};
    return orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY);
}

orv::Reference<orv::XInterface> createProcessService(const char16_t* pName)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory = processServiceFactory();
    return xFactory.is() ? xFactory->createInstance(pName) : orv::Reference<orv::XInterface>();
}

/** The value of that name in a property list; empty text when missing or not text. */
OUString stringProperty(const orv::Sequence<beans::PropertyValue>& rProps, const char16_t* pName)
{
    OUString sValue;
    for (const beans::PropertyValue& rProp : rProps)
        if (rProp.Name == pName)
        {
            rProp.Value >>= sValue;
            break;
        }
    return sValue;
}

/** The document service of a filter, empty when the factory does not know the filter. */
OUString documentServiceOf(const orv::Reference<container::XNameAccess>& xFilters,
                           const OUString& rFilter)
{
    if (!xFilters.is() || rFilter.isEmpty())
        return {};
    try
    {
        if (!xFilters->hasByName(rFilter))
            return {};
        orv::Sequence<beans::PropertyValue> aProps;
        xFilters->getByName(rFilter) >>= aProps;
        return stringProperty(aProps, u"DocumentService");
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return {};
    }
}
} // namespace

OpenDocumentListBox::OpenDocumentListBox(Window* pParent, const char* pAsciiModuleName,
                                         WinBits nStyle)
    : ListBox(pParent, nStyle)
{
    FillDocumentList(pAsciiModuleName);
}

void OpenDocumentListBox::FillDocumentList(const char* pAsciiModuleName)
{
    const OUString sService = OUString::createFromAscii(pAsciiModuleName);
    const orv::Sequence<orv::Sequence<beans::PropertyValue>> aHistory =
        QvtHistoryOptions().GetList(ePICKLIST);
    orv::Reference<container::XNameAccess> xFilters;
    try
    {
        xFilters.set(createProcessService(u"com.tav.quor.document.FilterFactory"), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Without a filter factory no entry has a document service: the list stays empty.
        cppo::logDroppedException();
    }
    for (const orv::Sequence<beans::PropertyValue>& rEntry : aHistory)
    {
        const OUString sURL = stringProperty(rEntry, u"URL");
        const OUString sFilter = stringProperty(rEntry, u"Filter");
        OUString sTitle = stringProperty(rEntry, u"Title");
        const OUString sPassword = stringProperty(rEntry, u"Password");
        if (documentServiceOf(xFilters, sFilter) != sService)
            continue;
        INetURLObject aURL(sURL);
        if (!sPassword.isEmpty())
            aURL.SetPass(sPassword);
        if (sTitle.isEmpty())
            sTitle = aURL.GetLastName(INetURLObject::DECODE_WITH_CHARSET);
        const sal_uInt16 nPos = InsertEntry(sTitle);
        m_aURLs[nPos] = StringPair(aURL.GetMainURL(INetURLObject::NO_DECODE), sFilter);
    }
}

OpenDocumentListBox::StringPair OpenDocumentListBox::GetSelectedEntry() const
{
    const sal_uInt16 nSelected = GetSelectEntryPos();
    if (nSelected == LISTBOX_ENTRY_NOTFOUND)
        return {};
    auto it = m_aURLs.find(nSelected);
    return it == m_aURLs.end() ? StringPair() : it->second;
}

OUString OpenDocumentListBox::GetSelectedDocumentURL() const
{
    return GetSelectedEntry().first;
}

OUString OpenDocumentListBox::GetSelectedDocumentFilter() const
{
    return GetSelectedEntry().second;
}

void OpenDocumentListBox::RequestHelp(const HelpEvent& rHEvt)
{
    if (!(rHEvt.GetMode() & HELPMODE_QUICK) || !IsEnabled())
        return;
    const Point aMousePos = ScreenToOutputPixel(rHEvt.GetMousePosPixel());
    const sal_uInt16 nPos = GetEntryPosAt(aMousePos);
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return;
    auto it = m_aURLs.find(nPos);
    if (it == m_aURLs.end())
        return;
    const long nLine = ImplLineHeight();
    const long nTop = long(nPos - GetTopEntry()) * nLine;
    const Point aTopLeft = OutputToScreenPixel(Point(0, nTop));
    const Rectangle aScreenRect(aTopLeft, Size(GetSizePixel().Width(), nLine));
    const OUString sLocation = INetURLObject(it->second.first).GetURLNoPass();
    Help::ShowQuickHelp(this, aScreenRect,
                        qvt::OFileNotation(sLocation).get(qvt::OFileNotation::N_SYSTEM));
}

OpenDocumentButton::OpenDocumentButton(Window* pParent, const char* pAsciiModuleName,
                                       WinBits nStyle)
    : PushButton(pParent, nStyle), m_sModule(OUString::createFromAscii(pAsciiModuleName))
{
    InitFromCommand(m_sModule);
}

void OpenDocumentButton::InitFromCommand(const OUString& rModuleName)
{
    static constexpr char16_t OPEN_COMMAND[] = u".orv:Open";
    SetText(OUString(u" ") + GetCommandLabel(OPEN_COMMAND, rModuleName));
    m_aImage = GetCommandImage(OPEN_COMMAND, rModuleName);
    SetStyle(GetStyle() | OPEN_BUTTON_STYLE);
    Invalidate();
}

void OpenDocumentButton::Paint(const Rectangle& rRect)
{
    if (!m_aImage)
    {
        PushButton::Paint(rRect);
        return;
    }
    const Rectangle aRect(Point(), GetSizePixel());
    ImplDrawFace(aRect, IsPressed());
    const Size aImageSize = m_aImage.GetSizePixel();
    const long nImageY = (aRect.GetHeight() - aImageSize.Height()) / 2;
    DrawBitmapEx(Point(BUTTON_GAP, nImageY), m_aImage.GetBitmapEx());
    Rectangle aText(aRect);
    aText.Left() = BUTTON_GAP + aImageSize.Width() + BUTTON_GAP;
    ImplDrawText(aText, GetText(), TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
}

Size OpenDocumentButton::GetOptimalSize(long nMaxWidth) const
{
    Size aSize = PushButton::GetOptimalSize(nMaxWidth);
    if (!!m_aImage)
    {
        const Size aImageSize = m_aImage.GetSizePixel();
        aSize.Width() += aImageSize.Width() + BUTTON_GAP;
        aSize.Height() = std::max(aSize.Height(), aImageSize.Height() + 2 * BUTTON_GAP);
    }
    return aSize;
}

OUString GetCommandLabel(const OUString& rCommandURL, const OUString& rModuleName)
{
    if (rCommandURL.isEmpty() || rModuleName.isEmpty())
        return {};
    try
    {
        orv::Reference<container::XNameAccess> xModules(
            createProcessService(u"com.tav.quor.frame.UICommandDescription"), orv::QUERY);
        if (!xModules.is())
            return {};
        orv::Reference<container::XNameAccess> xCommands(xModules->getByName(rModuleName),
                                                         orv::QUERY);
        if (!xCommands.is())
            return {};
        orv::Sequence<beans::PropertyValue> aProps;
        xCommands->getByName(rCommandURL) >>= aProps;
        return stringProperty(aProps, u"Label");
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return {};
    }
}

Image GetCommandImage(const OUString& rCommandURL, const OUString& rModuleName)
{
    if (rCommandURL.isEmpty() || rModuleName.isEmpty())
        return {};
    try
    {
        orv::Reference<ui::XModuleUIConfigurationManagerSupplier> xSupplier(
            createProcessService(u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier"),
            orv::QUERY);
        if (!xSupplier.is())
            return {};
        orv::Reference<ui::XImageManagerSupplier> xManager(
            xSupplier->getUIConfigurationManager(rModuleName), orv::QUERY);
        orv::Reference<ui::XImageManager> xImages =
            xManager.is() ? xManager->getImageManager() : orv::Reference<ui::XImageManager>();
        if (!xImages.is())
            return {};
        const orv::Sequence<orv::Reference<com::tav::quor::graphic::XGraphic>> aImages =
            xImages->getImages(0, {rCommandURL});
        if (aImages.getLength() == 0 || !aImages[0].is())
            return {};
        return Image(Graphic(aImages[0]).GetBitmapEx());
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return {};
    }
}

} // namespace dared
