// Documents in windows on a display: what `quoroffice FILE...` runs. Each document the desktop
// loads is shown by the first view of its kind in a view frame whose top window carries the
// document's name; closing that window closes the document, and the loop ends with the last
// window. When the display goes away first, every modified document is stored beside its file
// (or in the working directory when it has none) before it is closed, so no work is lost.

#include "documentwindows.hxx"

#include "componentwindow.hxx"

#include <appframe/basemodel.hxx>
#include <appframe/docfac.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/viewfrm.hxx>
#include <desktop/desktop.hxx>
#include <guikit/display.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.hxx>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace util = com::tav::quor::util;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

// A window's size when the document's view does not ask for one.
constexpr long WINDOW_WIDTH = 1024;
constexpr long WINDOW_HEIGHT = 768;

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// A command-line argument as the URL the desktop loads: URLs (a scheme, or the office's own
// ".component:" and ".orv:" names, before any slash) stay, paths become file URLs (relative
// ones against the working directory).
OUString urlOf(const std::string& rArg)
{
    const size_t nColon = rArg.find(':');
    if (nColon != std::string::npos && nColon > 0 && rArg.find('/') > nColon &&
        (rArg[0] != '.' || rArg.rfind(".component:", 0) == 0 || rArg.rfind(".orv:", 0) == 0))
        return OUString::fromUtf8(rArg);
    std::string aPath = rArg;
    char aCwd[4096];
    if (aPath[0] != '/' && getcwd(aCwd, sizeof(aCwd)))
        aPath = std::string(aCwd) + "/" + aPath;
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath), aUrl) !=
        osl::FileBase::E_None)
        return OUString::fromUtf8(rArg); // the desktop names what it cannot load
    return aUrl;
}

// The last segment of a URL, for the window's title.
OUString titleOf(const OUString& rUrl)
{
    const sal_Int32 nSlash = rUrl.lastIndexOf('/');
    return nSlash >= 0 && nSlash + 1 < rUrl.getLength() ? rUrl.copy(nSlash + 1) : rUrl;
}

OUString argumentOf(const orv::Sequence<beans::PropertyValue>& rArgs, const char16_t* pName)
{
    OUString aValue;
    for (const beans::PropertyValue& rArg : rArgs)
        if (rArg.Name == pName)
            rArg.Value >>= aValue;
    return aValue;
}

class DocumentWindows;

// One document shown in one top window.
struct Shown
{
    orv::Reference<lang::XComponent> xDocument;
    OUString aUrl;
    std::unique_ptr<QfxViewFrame> pFrame;
    std::unique_ptr<QfxViewShell> pViewShell;
    DocumentWindows* pOwner = nullptr;
    bool bCloseAsked = false;
};

class DocumentWindows : public cppo::WeakImplHelper<lang::XMain, lang::XServiceInfo>
{
public:
    explicit DocumentWindows(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    // Arguments: "--display=NAME" (else the display DISPLAY names), then the documents' paths
    // or URLs. 0 when every window was closed, 1 when a document could not be shown or the
    // display went away, 2 for no display.
    sal_Int32 run(const orv::Sequence<OUString>& rArguments) override;

    OUString getImplementationName() override
    {
        return desktop::DOCUMENT_WINDOWS_IMPLEMENTATION_NAME;
    }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(desktop::DOCUMENT_WINDOWS_SERVICE_NAME)};
    }

private:
    bool show(const orv::Reference<frame::XComponentLoader>& xLoader, const std::string& rArg);
    void close(Shown& rShown);
    void saveInEmergency(Shown& rShown);
    static long windowEvent(void* pThis, void* pData);
    static long closeLater(void* pThis, void* pData);
    // Components that are no documents (".component:" URLs) in windows of their own.
    bool showComponent(const OUString& rUrl);
    static long closeComponentsLater(void* pThis, void* pData);

    orv::Reference<orv::XComponentContext> m_xContext;
    std::vector<std::unique_ptr<Shown>> m_aShown;
    std::vector<std::unique_ptr<desktop::ComponentWindow>> m_aComponents;
};

bool DocumentWindows::show(const orv::Reference<frame::XComponentLoader>& xLoader,
                           const std::string& rArg)
{
    const OUString aUrl = urlOf(rArg);
    if (aUrl.startsWith(u".component:"))
        return showComponent(aUrl);
    orv::Reference<lang::XComponent> xDocument;
    try
    {
        xDocument = xLoader->loadComponentFromURL(aUrl, OUString(u"_blank"), 0, {});
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quoroffice: %s\n", utf8(e.Message).c_str());
        return false;
    }
    QfxObjectShell* pShell = QfxBaseModel::ObjectShellOf(xDocument);
    const QfxObjectFactory* pFactory = pShell ? &pShell->GetFactory() : nullptr;
    if (!pFactory || pFactory->GetViewFactoryCount() == 0)
    {
        std::fprintf(stderr, "quoroffice: %s: the document has no view to show it in\n",
                     rArg.c_str());
        if (orv::Reference<util::XCloseable> xClose(xDocument, orv::QUERY); xClose.is())
            xClose->close(true);
        return false;
    }

    auto pShown = std::make_unique<Shown>();
    pShown->xDocument = xDocument;
    pShown->aUrl = aUrl;
    pShown->pOwner = this;
    pShown->pFrame = std::make_unique<QfxViewFrame>(pShell, true);
    WorkWindow& rWindow = pShown->pFrame->GetWindow();
    rWindow.SetText(titleOf(aUrl));
    rWindow.SetPosSizePixel(Point(0, 0), Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    pShown->pViewShell.reset(
        pFactory->GetViewFactory(0).CreateInstance(pShown->pFrame.get(), nullptr));
    rWindow.AddEventListener(Link(pShown.get(), &DocumentWindows::windowEvent));
    QfxViewFrame::SetCurrent(pShown->pFrame.get());
    if (pShown->pViewShell)
    {
        pShown->pViewShell->Activate(false);
        pShown->pViewShell->ResizeWithoutZoom(Point(), rWindow.GetOutputSizePixel());
    }
    rWindow.Show();
    m_aShown.push_back(std::move(pShown));
    return true;
}

bool DocumentWindows::showComponent(const OUString& rUrl)
{
    std::unique_ptr<desktop::ComponentWindow> pShown =
        desktop::ComponentWindow::Open(m_xContext, rUrl, WINDOW_WIDTH, WINDOW_HEIGHT,
                                       Link(this, &DocumentWindows::closeComponentsLater));
    if (!pShown)
        return false;
    m_aComponents.push_back(std::move(pShown));
    return true;
}

long DocumentWindows::closeComponentsLater(void* pThis, void*)
{
    auto& rSelf = *static_cast<DocumentWindows*>(pThis);
    std::erase_if(rSelf.m_aComponents, [](const auto& p) { return p->IsCloseAsked(); });
    if (rSelf.m_aShown.empty() && rSelf.m_aComponents.empty())
        Application::Quit();
    return 0;
}

long DocumentWindows::windowEvent(void* pThis, void* pData)
{
    // A close asked by the window manager: the window dies with its frame, which is not done
    // from inside the window's own event.
    auto* pShown = static_cast<Shown*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    // The view takes the whole window, whoever resized it (the person, through the display).
    if (nId == VCLEVENT_WINDOW_RESIZE && pShown->pViewShell && pShown->pFrame)
        pShown->pViewShell->ResizeWithoutZoom(Point(),
                                              pShown->pFrame->GetWindow().GetOutputSizePixel());
    if (nId != VCLEVENT_WINDOW_CLOSE || pShown->bCloseAsked)
        return 0;
    pShown->bCloseAsked = true;
    Application::PostUserEvent(Link(pShown->pOwner, &DocumentWindows::closeLater));
    return 0;
}

long DocumentWindows::closeLater(void* pThis, void*)
{
    auto& rSelf = *static_cast<DocumentWindows*>(pThis);
    for (auto it = rSelf.m_aShown.begin(); it != rSelf.m_aShown.end();)
    {
        if (!(*it)->bCloseAsked)
        {
            ++it;
            continue;
        }
        rSelf.close(**it);
        it = rSelf.m_aShown.erase(it);
    }
    if (rSelf.m_aShown.empty() && rSelf.m_aComponents.empty())
        Application::Quit();
    return 0;
}

void DocumentWindows::close(Shown& rShown)
{
    // The view goes before its frame, the frame before the document it shows.
    rShown.pViewShell.reset();
    rShown.pFrame.reset();
    try
    {
        if (orv::Reference<util::XCloseable> xClose(rShown.xDocument, orv::QUERY); xClose.is())
            xClose->close(true);
        else
            rShown.xDocument->dispose();
    }
    catch (const orv::Exception& e)
    {
        // A document that refuses to close is disposed: the office is ending.
        std::fprintf(stderr, "quoroffice: %s\n", utf8(e.Message).c_str());
        rShown.xDocument->dispose();
    }
}

void DocumentWindows::saveInEmergency(Shown& rShown)
{
    const orv::Reference<util::XModifiable> xModifiable(rShown.xDocument, orv::QUERY);
    const orv::Reference<frame::XStorable> xStorable(rShown.xDocument, orv::QUERY);
    const orv::Reference<frame::XModel> xModel(rShown.xDocument, orv::QUERY);
    if (!xModifiable.is() || !xStorable.is() || !xModel.is() || !xModifiable->isModified())
        return;
    // Beside the document's own file, which is left as it was: "talk.odp" becomes
    // "talk.recovered.odp"; a document without a file goes to the working directory.
    OUString aUrl = xModel->getURL();
    if (aUrl.isEmpty())
        aUrl = urlOf("untitled.odp");
    const sal_Int32 nSlash = aUrl.lastIndexOf('/');
    const sal_Int32 nDot = aUrl.lastIndexOf('.');
    const OUString aTarget =
        nDot > nSlash ? aUrl.copy(0, nDot) + u".recovered" + aUrl.copy(nDot) : aUrl + u".recovered";
    beans::PropertyValue aFilter;
    aFilter.Name = OUString(u"FilterName");
    aFilter.Value <<= argumentOf(xModel->getArgs(), u"FilterName");
    beans::PropertyValue aOverwrite;
    aOverwrite.Name = OUString(u"Overwrite");
    aOverwrite.Value <<= true;
    try
    {
        xStorable->storeToURL(aTarget, {aFilter, aOverwrite});
        std::fprintf(stderr, "quoroffice: the display went away; %s was saved as %s\n",
                     utf8(titleOf(aUrl)).c_str(), utf8(aTarget).c_str());
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quoroffice: the display went away; %s could not be saved: %s\n",
                     utf8(titleOf(aUrl)).c_str(), utf8(e.Message).c_str());
    }
}

sal_Int32 DocumentWindows::run(const orv::Sequence<OUString>& rArguments)
{
    std::string aDisplay;
    bool bDisplayNamed = false;
    std::vector<std::string> aFiles;
    for (const OUString& rArg : rArguments)
    {
        const std::string aArg = utf8(rArg);
        if (aArg.rfind("--display=", 0) == 0)
        {
            aDisplay = aArg.substr(10);
            bDisplayNamed = true;
        }
        else if (!aArg.empty())
            aFiles.push_back(aArg);
    }

    SolarMutexGuard aGuard;
    std::string aError;
    const bool bOpened = bDisplayNamed ? guikit::OpenX11Display(aDisplay.c_str(), aError)
                                       : guikit::ChooseDisplay(false, aError);
    if (!bOpened || guikit::GetDisplayKind() != guikit::DisplayKind::X11)
    {
        std::fprintf(stderr, "quoroffice: no display for the document windows: %s\n",
                     aError.empty() ? "DISPLAY is not set" : aError.c_str());
        return 2;
    }

    sal_Int32 nStatus = 0;
    const orv::Reference<frame::XComponentLoader> xLoader(
        m_xContext->getServiceManager()->createInstanceWithContext(
            OUString(desktop::DESKTOP_SERVICE_NAME), m_xContext),
        orv::QUERY);
    for (const std::string& rFile : aFiles)
        if (!xLoader.is() || !show(xLoader, rFile))
            nStatus = 1;

    if (!m_aShown.empty() || !m_aComponents.empty())
        Application::Execute();
    m_aComponents.clear();
    if (!m_aShown.empty())
    {
        // The loop ended under open windows: the display is gone.
        nStatus = 1;
        for (const auto& pShown : m_aShown)
            saveInEmergency(*pShown);
    }
    while (!m_aShown.empty())
    {
        close(*m_aShown.back());
        m_aShown.pop_back();
    }
    guikit::CloseDisplay();
    return nStatus;
}
} // namespace

namespace desktop
{
orv::Reference<orv::XInterface>
createDocumentWindows(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new DocumentWindows(xContext));
}
} // namespace desktop
