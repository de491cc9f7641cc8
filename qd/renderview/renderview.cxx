// qdrenderview: renders the window of a presentation to a PNG file, for a person to look at how
// a view is laid out. The window is built as the office builds it: the module's services are
// served by an office context, the view shell base starts its drawing framework, and the
// panes, views and tool bars come from configuration requests through the module's factories,
// which the module controller finds in the configuration.
//
//   qdrenderview <out.png> [slide|notes|handout|outline|sorter] [width height]

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbasekinds.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/frameworkservices.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/childwin.hxx>
#include <appframe/viewfrm.hxx>
#include <cppo/factory.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/drawing/framework/AnchorBindingMode.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
namespace orv = com::tav::quor::orv;
using qd::framework::FrameworkHelper;

bool readSize(const char* p, long& rValue)
{
    char* pEnd = nullptr;
    const long n = std::strtol(p, &pEnd, 10);
    if (!*p || *pEnd || n < 16 || n > 8192)
        return false;
    rValue = n;
    return true;
}

struct ViewChoice
{
    const char* sName;
    const rtl::OUString* pViewURL;
};

const ViewChoice VIEWS[] = {
    {"slide", &FrameworkHelper::BrevantViewUrl},      {"notes", &FrameworkHelper::NotesViewUrl},
    {"handout", &FrameworkHelper::HandoutViewUrl},    {"outline", &FrameworkHelper::OutlineViewUrl},
    {"sorter", &FrameworkHelper::SlideSorterViewUrl},
};

// Runs the loop until the framework has nothing left to do: queued requests, posted events
// and the updater's retries on the loop's clock.
void settle(qd::ViewShellBase& rBase)
{
    auto* pController = dynamic_cast<qd::framework::ConfigurationController*>(
        rBase.GetDrawController()->getConfigurationController().get());
    for (int i = 0; i < 4 && pController; ++i)
    {
        pController->ProcessAllRequests();
        Application::ProcessPending();
        Application::AdvanceTime(1500);
    }
}

bool render(const rtl::OUString& rsViewURL, long nWidth, long nHeight, const char* pFile)
{
    qd::DrawDocShell aDocShell;
    QdDrawDocument* pDocument = aDocShell.GetDoc();
    pDocument->CreateFirstPages();
    pDocument->StopWorkStartupDelay();
    if (rsViewURL == FrameworkHelper::SlideSorterViewUrl)
    {
        // Slides to sort: the second selected, the third with a transition, the fourth
        // hidden from the show.
        for (sal_uInt16 n = 1; n < 7; ++n)
            pDocument->InsertNewSlide(sal_uInt16(n - 1));
        pDocument->GetQdPage(1, PK_STANDARD)->SetSelected(true);
        pDocument->GetQdPage(2, PK_STANDARD)->setTransitionType(1);
        pDocument->GetQdPage(3, PK_STANDARD)->SetExcluded(true);
    }
    QfxViewFrame aFrame(&aDocShell);
    aFrame.GetWindow().SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
    aFrame.GetWindow().Show();
    qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
    qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
    qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);

    bool bWritten = false;
    {
        qd::BrevantViewShellBase aBase(&aFrame, aDocShell.GetDoc());
        aBase.Activate(false);
        aBase.ResizeWithoutZoom(Point(0, 0), Size(nWidth, nHeight));
        aBase.CompleteInitialization(rsViewURL);
        settle(aBase);
        const std::shared_ptr<qd::ViewShell> pMain = aBase.GetMainViewShell();
        if (!pMain)
        {
            std::fprintf(stderr, "qdrenderview: the framework made no view\n");
            return false;
        }
        // What the configuration holds, for the person who looks at the picture.
        const auto xController = aBase.GetDrawController()->getConfigurationController();
        const orv::Sequence<orv::Reference<com::tav::quor::drawing::framework::XResourceId>> aIds =
            xController->getCurrentConfiguration()->getResources(
                {}, rtl::OUString(),
                com::tav::quor::drawing::framework::AnchorBindingMode_INDIRECT);
        for (const auto& xId : aIds)
            std::printf("%s\n", FrameworkHelper::ResourceIdToString(xId).toUtf8().getStr());
        if (QdPage* pPage = pMain->GetActualPage())
            pMain->SetZoomRect(Rectangle(Point(0, 0), pPage->GetSize()));
        // The first paint asks for what is drawn later (the sorter's previews render while
        // the loop is idle); the picture is the second.
        RenderWindow(aFrame.GetWindow());
        settle(aBase);
        bWritten = RenderWindowToPNG(aFrame.GetWindow(), rtl::OUString::fromUtf8(pFile));
        if (!bWritten)
            std::fprintf(stderr, "qdrenderview: could not write '%s'\n", pFile);
    }
    QfxChildWindow::ImplResetFactoriesForTest();
    return bWritten;
}
} // namespace

// qdrenderview OUT.png [view [width height]]: builds a presentation window through the drawing
// framework and writes it to OUT.png; 2 for a wrong command line, 1 when the office does not
// start or nothing was written.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3 && argc != 5)
    {
        std::fprintf(stderr,
                     "usage: %s <out.png> [slide|notes|handout|outline|sorter] [width height]\n",
                     argv[0]);
        return 2;
    }
    const rtl::OUString* pViewURL = &FrameworkHelper::BrevantViewUrl;
    if (argc >= 3)
    {
        pViewURL = nullptr;
        for (const ViewChoice& r : VIEWS)
            if (!std::strcmp(argv[2], r.sName))
                pViewURL = r.pViewURL;
        if (!pViewURL)
        {
            std::fprintf(stderr, "qdrenderview: '%s' is no view\n", argv[2]);
            return 2;
        }
    }
    long nWidth = 800;
    long nHeight = 600;
    if (argc == 5 && (!readSize(argv[3], nWidth) || !readSize(argv[4], nHeight)))
    {
        std::fprintf(stderr, "qdrenderview: the size must be two numbers from 16 to 8192\n");
        return 2;
    }

    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    orv::Reference<orv::XComponentContext> xContext;
    try
    {
        // The build's configuration, which holds the module's factory table; read only.
        office::OfficeSetup aSetup;
        aSetup.configuration = rtl::OUString::fromUtf8(office::programDirectory() + "/../config");
        xContext = office::createOfficeContext(aSetup);
        // The module's services come from the copy linked here, not from its component
        // library: the controller and the factories must share one tunnel identity.
        const orv::Reference<com::tav::quor::container::XSet> xServices(
            xContext->getServiceManager(), orv::QUERY_THROW);
        for (const cppo::ImplementationEntry* p = qd::framework::GetImplementationEntries();
             p->create; ++p)
            xServices->insert(
                orv::Any(p->createFactory(p->create, p->getImplementationName(),
                                          p->getSupportedServiceNames(), p->moduleCounter)));
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "qdrenderview: the office did not start: %s\n",
                     e.Message.toUtf8().getStr());
        return 1;
    }
    office::setProcessComponentContext(xContext);
    const bool bWritten = render(*pViewURL, nWidth, nHeight, argv[1]);
    office::setProcessComponentContext({});
    if (const orv::Reference<com::tav::quor::lang::XComponent> xComponent(xContext, orv::QUERY);
        xComponent.is())
        xComponent->dispose();
    Application::ImplResetForTest();
    return bWritten ? 0 : 1;
}
