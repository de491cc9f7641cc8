// Calls by name through the control's call layer against the same calls on the office objects;
// see README.md.
#include <calllayer.hxx>

#include <comautomation/officeserver.hxx>

#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/script/XInvocation2.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <office/bootstrap.hxx>

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;

// Each figure is a mean over this many calls, since a single one can be too short for the clock to
// resolve.
constexpr int CALLS = 10000;

// Mean time of a call in microseconds. The loop and the call through std::function are included,
// the same for each of the three ways; they weigh most on the direct figures, which are the
// shortest.
double microsPerCall(const std::function<void()>& rCall)
{
    auto aStart = std::chrono::steady_clock::now();
    for (int i = 0; i < CALLS; ++i)
        rCall();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - aStart)
               .count() /
           CALLS;
}

// Wraps an office object so that its members can be called by name. The object goes in as the only
// construction argument, and QUERY_THROW raises an exception instead of giving back an empty
// reference, so main uses the result untested.
orv::Reference<script::XInvocation2>
invocationOf(const orv::Reference<lang::XSingleServiceFactory>& x, const orv::Any& rValue)
{
    orv::Sequence<orv::Any> aArgs(1);
    aArgs[0] = rValue;
    return orv::Reference<script::XInvocation2>(x->createInstanceWithArguments(aArgs),
                                                orv::QUERY_THROW);
}

void report(const char* pWhat, double fDirect, double fInvocation, double fControl)
{
    std::printf("%-14s direct %8.3f us  invocation %8.3f us  control %8.3f us  "
                "control/invocation %5.2f  control/direct %7.1f\n",
                pWhat, fDirect, fInvocation, fControl, fControl / fInvocation, fControl / fDirect);
}
} // namespace

// Times a property read and a method with three arguments, each made directly on the interface,
// through the office's invocation service and through the control's call layer. All three ways
// reach the same office, because the automation server gets the same context.
int main()
{
    office::OfficeSetup aSetup;
    for (const char16_t* p :
         {u"libtypeconverter.so", u"libscriptsupport.so", u"libdesktop.so", u"libpdmodule.so"})
        aSetup.components.push_back(p);
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<frame::XComponentLoader> xLoader(
        xFactory->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY_THROW);
    // The document must be open before the automation part below, which finds it again by asking
    // the desktop for the active frame.
    orv::Reference<lang::XComponent> xDoc =
        xLoader->loadComponentFromURL(u"private:factory/qbrevant", u"_blank", 0, {});
    orv::Reference<drawing::XDrawPages> xPages =
        orv::Reference<drawing::XDrawPagesSupplier>(xDoc, orv::QUERY_THROW)->getPageCollection();
    orv::Reference<frame::XDispatchProvider> xProvider(
        xFactory->createInstance(u"com.tav.quor.drawing.ModuleDispatcher"), orv::QUERY_THROW);
    // The direct and the invocation calls use this URL, filled in by hand; the control's side gets
    // its own object for the same command from ParseUrlStrict.
    com::tav::quor::util::URL aUrl;
    aUrl.Complete = u".orv:Bold";
    aUrl.Protocol = u".orv:";
    aUrl.Path = u"Bold";

    orv::Reference<lang::XSingleServiceFactory> xInvocationFactory(
        xFactory->createInstance(u"com.tav.quor.script.Invocation"), orv::QUERY_THROW);
    auto xPagesInvocation = invocationOf(xInvocationFactory, orv::Any(xPages));
    auto xProviderInvocation = invocationOf(xInvocationFactory, orv::Any(xProvider));

    comautomation::OfficeAutomationServer aServer(xContext);
    CComPtr<IDispatch> xManager;
    aServer.CreateServiceManager(&xManager);
    CComPtr<IDispatch> xPagesDispatch;
    CComPtr<IDispatch> xProviderDispatch;
    CComPtr<IDispatch> xUrlDispatch;
    CComVariant aName(u"com.tav.quor.drawing.ModuleDispatcher");
    kvroffice::InvokeMethodGetDispatch(xManager, u"createInstance", &aName, 1, &xProviderDispatch);
    kvroffice::ParseUrlStrict(xManager, u".orv:Bold", &xUrlDispatch);
    CComPtr<IDispatch> xDesktop;
    CComVariant aDesktop(u"com.tav.quor.frame.Desktop");
    kvroffice::InvokeMethodGetDispatch(xManager, u"createInstance", &aDesktop, 1, &xDesktop);
    {
        // The pages of the same document, reached through the automation server.
        CComVariant aFrames;
        // Frame, controller and model are only steps on the way to the pages. Their pointers end
        // with this block, and only xPagesDispatch is kept for the timing.
        CComPtr<IDispatch> xFrame;
        CComPtr<IDispatch> xController;
        CComPtr<IDispatch> xModel;
        kvroffice::InvokeMethodGetDispatch(xDesktop, u"getActiveFrame", nullptr, 0, &xFrame);
        kvroffice::InvokeMethodGetDispatch(xFrame, u"getController", nullptr, 0, &xController);
        kvroffice::InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel);
        kvroffice::InvokeMethodGetDispatch(xModel, u"getPageCollection", nullptr, 0,
                                           &xPagesDispatch);
    }
    // The pointers start out null, so a step above that handed out nothing shows here, before a
    // timing loop would use it.
    if (!xPagesDispatch || !xProviderDispatch || !xUrlDispatch)
    {
        std::fprintf(stderr, "the automation server did not hand out the objects\n");
        return 1;
    }

    // Each timed call adds something from its result, and the sum is printed at the end, so the
    // compiler cannot drop a call as unused.
    sal_Int32 nSink = 0;
    double fDirect = microsPerCall([&] { nSink += xPages->getCount(); });
    double fInvocation =
        microsPerCall([&] { nSink += xPagesInvocation->getValue(u"Count").get<sal_Int32>(); });
    // Reads the variant's long member directly, so Count has to arrive as a 32-bit integer.
    double fControl = microsPerCall(
        [&] { nSink += kvroffice::GetPropertyAsVariant(xPagesDispatch, u"Count").lVal; });
    report("property read", fDirect, fInvocation, fControl);

    fDirect = microsPerCall([&] { nSink += xProvider->queryDispatch(aUrl, u"", 0).is(); });
    // The arguments for the invocation are packed once, outside the timed call, so its figure
    // holds the call and not their conversion to Any.
    orv::Sequence<orv::Any> aArgs(3);
    aArgs[0] <<= aUrl;
    aArgs[1] <<= rtl::OUString();
    aArgs[2] <<= sal_Int32(0);
    fInvocation = microsPerCall(
        [&]
        {
            // The out parameters are new in every call, and making them is part of the measured
            // time.
            orv::Sequence<sal_Int16> aOutIndex;
            orv::Sequence<orv::Any> aOut;
            nSink +=
                xProviderInvocation->invoke(u"queryDispatch", aArgs, aOutIndex, aOut).hasValue();
        });
    fControl = microsPerCall(
        [&]
        {
            // Arguments for IDispatch go in reverse order: the method takes URL, target frame name
            // and flags, so the array holds 0, the empty name and then the URL. Unlike the
            // invocation's, they are built anew in each call and are counted.
            CComVariant aCall[3] = {CComVariant(LONG(0)), CComVariant(u""),
                                    CComVariant(xUrlDispatch.p())};
            CComVariant aResult;
            kvroffice::InvokeMethodByName(xProviderDispatch, u"queryDispatch", aCall, 3, &aResult);
            // Adds the variant's type code and not a 0 or 1 as the other two ways do, so the
            // checksum shows that results were used but does not compare them.
            nSink += aResult.vt;
        });
    report("3-arg method", fDirect, fInvocation, fControl);
    std::printf("(checksum %d)\n", static_cast<int>(nSink));
    // The document goes first, while the context it was created from is still alive.
    xDoc->dispose();
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return 0;
}
