// The five kinds of document window: their factories registered, their first views, the modules
// they install and the commands they refuse.

#include <viewshell/viewshellbasekinds.hxx>
#include <slots/editslots.hxx>

#include <docshell/drawdocshell.hxx>
#include <controller/drawcontroller.hxx>
#include <viewshell/updatelockmanager.hxx>
#include <viewshell/frameworkaccess.hxx>
#include <viewshell/frameworkaccess.hxx>

#include <uitools/accelerator.hxx>
#include <appframe/docfac.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfac.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <itemstore/moduleoptions.hxx>

#include <memory>

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using qd::framework::FrameworkAccess;

namespace qd
{
// Turns the five kinds of document window into view factories that the document types can open. At
// start-up each kind gets one factory, kept in a static slot and registered with its document
// type's factory. When a window is opened, the factory's create function finds the frame's
// document, constructs the shell and completes its initialization with the kind's first view.
// During that initialization the virtual InitializeFramework installs the kind's modules on the
// controller, so it must not be called before a controller exists. The outline and slide sorter
// kinds inherit modules, accelerators and command filtering from the normal presentation kind and
// differ in their first view.
TYPEINIT1(GraphicViewShellBase, ViewShellBase);
TYPEINIT1(BrevantViewShellBase, ViewShellBase);
TYPEINIT1(OutlineViewShellBase, BrevantViewShellBase);
TYPEINIT1(SlideSorterViewShellBase, BrevantViewShellBase);
TYPEINIT1(PresentationViewShellBase, ViewShellBase);

namespace
{
// What a drawing document has no use for.
constexpr sal_uInt16 aPresentationOnlySlots[] = {27010, 27011, 27069, 27070,
                                                 27416, 27417, 27421, 27430};
constexpr sal_uInt16 STR_VIEWSHELL_DESCRIPTION = 20000;

// Gives null for a missing frame, for a frame without an object shell and for an object shell of
// another class, so the constructors below may receive a null document.
QdDrawDocument* documentOf(QfxViewFrame* pFrame)
{
    auto* pDocShell = pFrame ? dynamic_cast<DrawDocShell*>(pFrame->GetObjectShell()) : nullptr;
    return pDocShell ? pDocShell->GetDoc() : nullptr;
}

// One static slot for each Kind the template is instantiated with. The slot owns the factory until
// the program ends, which the raw pointers held by the document factories rely on.
template <class Kind> struct FactorySlot
{
    static inline std::unique_ptr<QfxViewFactory> s_pFactory;
};

template <class Kind> QfxViewShell* createKind(QfxViewFrame* pFrame, QfxViewShell*)
{
    // The unique_ptr holds the shell while CompleteInitialization runs: an exception there deletes
    // the half-initialized shell. Ownership passes to the caller only with the release at the end.
    auto pShell = std::make_unique<Kind>(pFrame, documentOf(pFrame));
    // GetFirstViewURL is static and chosen by Kind at compile time, so a derived kind that
    // declares its own hides the inherited one. An empty result leaves the choice to the
    // document's view data.
    pShell->CompleteInitialization(Kind::GetFirstViewURL());
    return pShell.release();
}

// Document factories keep pointers to the view factories: a second registration keeps the
// first factory instead of replacing it.
template <class Kind> void registerKind(sal_uInt16 nViewNo)
{
    std::unique_ptr<QfxViewFactory>& rpFactory = FactorySlot<Kind>::s_pFactory;
    if (!rpFactory)
        rpFactory = std::make_unique<QfxViewFactory>(&Kind::CreateInstance, &Kind::InitFactory,
                                                     nViewNo, STR_VIEWSHELL_DESCRIPTION);
    // Runs on a repeated call too, when the factory already exists. It must come after the slot is
    // filled, because InitFactory does nothing while Factory() returns null.
    Kind::InitFactory();
}
} // namespace

// Defines the members that QD_VIEW_FACTORY_MEMBERS declares. DocShell names the class whose
// document factory receives the view factory, so it decides which document type offers the kind.
#define QD_VIEW_FACTORY_IMPL(Kind, DocShell)                                                       \
    void Kind::RegisterFactory(sal_uInt16 nViewNo)                                                 \
    {                                                                                              \
        registerKind<Kind>(nViewNo);                                                               \
    }                                                                                              \
    QfxViewFactory* Kind::Factory()                                                                \
    {                                                                                              \
        return FactorySlot<Kind>::s_pFactory.get();                                                \
    }                                                                                              \
    QfxViewShell* Kind::CreateInstance(QfxViewFrame* pFrame, QfxViewShell* pOldShell)              \
    {                                                                                              \
        return createKind<Kind>(pFrame, pOldShell);                                                \
    }                                                                                              \
    void Kind::InitFactory()                                                                       \
    {                                                                                              \
        if (QfxViewFactory* pFactory = Factory())                                                  \
            DocShell::Factory().RegisterViewFactory(*pFactory);                                    \
    }

QD_VIEW_FACTORY_IMPL(GraphicViewShellBase, GraphicDocShell)
QD_VIEW_FACTORY_IMPL(BrevantViewShellBase, DrawDocShell)
QD_VIEW_FACTORY_IMPL(OutlineViewShellBase, DrawDocShell)
QD_VIEW_FACTORY_IMPL(SlideSorterViewShellBase, DrawDocShell)
QD_VIEW_FACTORY_IMPL(PresentationViewShellBase, DrawDocShell)
#undef QD_VIEW_FACTORY_IMPL

void RegisterViewShellBaseFactories()
{
    const QvtModuleOptions aOptions;
    // The two options are tested independently, so both groups can be registered. Number 1 is used
    // twice without a clash, since the drawing kind goes to GraphicDocShell's factory and the
    // presentation kinds to DrawDocShell's.
    if (aOptions.IsBrevant())
    {
        BrevantViewShellBase::RegisterFactory(1);
        SlideSorterViewShellBase::RegisterFactory(2);
        OutlineViewShellBase::RegisterFactory(3);
        PresentationViewShellBase::RegisterFactory(4);
    }
    if (aOptions.IsDraw())
        GraphicViewShellBase::RegisterFactory(1);
}

GraphicViewShellBase::GraphicViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
    // Accelerators belong to the frame, so a shell without one skips this step.
    if (pFrame)
        pFrame->SetAcceleratorTable(&qvt::AcceleratorTable::ForModule("qdraw"));
}

GraphicViewShellBase::~GraphicViewShellBase() = default;

void GraphicViewShellBase::Execute(QfxRequest& rRequest)
{
    // A listed slot is ignored here and never reaches the base class; the others pass through
    // unchanged. Slot 27011, for example, ends at Ignore, while 27012 is handed on.
    for (sal_uInt16 nSlot : aPresentationOnlySlots)
        if (rRequest.GetSlot() == nSlot)
        {
            rRequest.Ignore();
            return;
        }
    ViewShellBase::Execute(rRequest);
}

rtl::OUString GraphicViewShellBase::GetFirstViewURL()
{
    return FrameworkAccess::GraphicViewUrl;
}

BrevantViewShellBase::BrevantViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
    // The outline and slide sorter kinds get this table as well, through this constructor.
    if (pFrame)
        pFrame->SetAcceleratorTable(&qvt::AcceleratorTable::ForModule("brevant"));
}

BrevantViewShellBase::~BrevantViewShellBase() = default;

void BrevantViewShellBase::Execute(QfxRequest& rRequest)
{
    // Derived kinds without an Execute of their own refuse this command too.
    if (rRequest.GetSlot() == SID_LEFT_PANE_DRAW)
        rRequest.Ignore();
    else
        ViewShellBase::Execute(rRequest);
}

rtl::OUString BrevantViewShellBase::GetFirstViewURL()
{
    return rtl::OUString();
}

OutlineViewShellBase::OutlineViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : BrevantViewShellBase(pFrame, pDocument)
{
}

OutlineViewShellBase::~OutlineViewShellBase() = default;

rtl::OUString OutlineViewShellBase::GetFirstViewURL()
{
    return FrameworkAccess::OutlineViewUrl;
}

SlideSorterViewShellBase::SlideSorterViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : BrevantViewShellBase(pFrame, pDocument)
{
}

SlideSorterViewShellBase::~SlideSorterViewShellBase() = default;

rtl::OUString SlideSorterViewShellBase::GetFirstViewURL()
{
    return FrameworkAccess::SlideSorterViewUrl;
}

PresentationViewShellBase::PresentationViewShellBase(QfxViewFrame* pFrame,
                                                     QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
    // Comes before the early returns below, so that the lock manager is disabled even for a shell
    // without a frame or without frame properties.
    GetUpdateLockManager()->Disable();
    // The show's frame gets no tool bars of its own accord. A failure here leaves the object
    // unbuilt: the exception ends the construction.
    if (!pFrame)
        return;
    const orv::Reference<beans::XPropertySet> xFrameProperties(
        pFrame->GetFrame().GetFrameInterface(), orv::QUERY);
    if (!xFrameProperties.is())
        return;
    orv::Reference<beans::XPropertySet> xLayouter;
    // The extraction fails when the property holds no object of this interface, and the layouter
    // is then left alone.
    if (xFrameProperties->getPropertyValue(u"LayoutManager") >>= xLayouter)
        if (xLayouter.is())
            xLayouter->setPropertyValue(u"AutomaticToolbars", orv::Any(false));
}

PresentationViewShellBase::~PresentationViewShellBase() = default;

rtl::OUString PresentationViewShellBase::GetFirstViewURL()
{
    return FrameworkAccess::PresentationViewUrl;
}

void GraphicViewShellBase::InitializeFramework()
{
    // The controller is the one CompleteInitialization has made before it calls this override.
    qd::framework::InitializeDrawModules(GetDrawController());
}

void BrevantViewShellBase::InitializeFramework()
{
    qd::framework::InitializeBrevantModules(GetDrawController());
}

void PresentationViewShellBase::InitializeFramework()
{
    qd::framework::InitializePresentationModules(GetDrawController());
}
} // namespace qd
