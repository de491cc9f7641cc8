// The improvement program's core as the office reaches it.

#include <office/bootstrap.hxx>

#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lmximprovement/XCore.hxx>
#include <comphelper/uieventslogger.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace lmximprovement = com::tav::quor::lmximprovement;
using comphelper::UiEventsLogger;
using rtl::OUString;

// Loads the core from its library into a fresh office context and takes it through one logging
// session, from service names to termination. Events go in through UiEventsLogger's static calls
// and are read back through xCore, so both sides must see the same logger state. The order counts:
// each expected number builds on the events logged before it.
TEST(ImprovementCore, ReportsTheLoggerAndShutsItDownAtTermination)
{
    office::OfficeSetup aSetup;
    aSetup.components.push_back(u"libfeedbackcore.so");
    auto xContext = office::createOfficeContext(aSetup);
    // QUERY_THROW ends the test here if the service cannot be created, before an empty reference
    // is used.
    orv::Reference<lmximprovement::XCore> xCore(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.lmximprovement.Core", xContext),
        orv::QUERY_THROW);

    orv::Reference<lang::XServiceInfo> xInfo(xCore, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.extensions.lmximprovecore.Core"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.lmximprovement.Core"));
    // Service names are matched by case, and the implementation name is not one of them.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.lmximprovement.core"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.comp.extensions.lmximprovecore.Core"));

    EXPECT_FALSE(xCore->getUiEventsLoggerEnabled());
    UiEventsLogger::logEvent(); // not counted while disabled
    UiEventsLogger::setEnabled(true);
    EXPECT_TRUE(xCore->getUiEventsLoggerEnabled());
    UiEventsLogger::logEvent();
    UiEventsLogger::logEvent();
    // Three events were logged, the first while disabled: 3 - 1 = 2.
    EXPECT_EQ(2, xCore->getSessionLogEventCount());
    xCore->inviteUser();

    orv::Reference<frame::XTerminateListener> xListener(xCore, orv::QUERY_THROW);
    const lang::EventObject aEvent;
    EXPECT_NO_THROW(xListener->queryTermination(aEvent)); // never vetoes
    // Asking alone must leave the logger running; only the notification stops it.
    EXPECT_TRUE(xCore->getUiEventsLoggerEnabled());
    xListener->notifyTermination(aEvent);
    // What the logger reports after its shutdown, unchecked by the core.
    EXPECT_FALSE(xCore->getUiEventsLoggerEnabled());
    UiEventsLogger::logEvent();
    // Still 2, not 3: the event after termination is dropped.
    EXPECT_EQ(2, xCore->getSessionLogEventCount());

    // The test's own references go before the context that made the core is disposed.
    xCore.clear();
    xInfo.clear();
    xListener.clear();
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}
