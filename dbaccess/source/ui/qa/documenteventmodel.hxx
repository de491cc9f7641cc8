// For the tests of a controller's frame: a document that records the names of the document
// events sent to it, and a controller of that document.
#pragma once

#include <controller/genericcontroller.hxx>

#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <cppo/implbase.hxx>

#include <string>
#include <vector>

namespace frametest
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
using rtl::OUString;
using Events = std::vector<std::string>;

// Stands in for a document in which only the event log has behaviour. Listeners are dropped on
// registration, so a notified event is recorded but passed on to nobody, and the remaining model
// calls do nothing or answer with an empty reference, an empty value or false.
class EventModel : public cppo::WeakImplHelper<frame::XModel, document::XDocumentEventBroadcaster>
{
public:
    void addDocumentEventListener(const orv::Reference<document::XDocumentEventListener>&) override
    {
    }
    void
    removeDocumentEventListener(const orv::Reference<document::XDocumentEventListener>&) override
    {
    }
    void notifyDocumentEvent(const OUString& rName, const orv::Reference<frame::XController2>&,
                             const orv::Any& rSupplement) override
    {
        m_aEvents.push_back(rName.toUtf8().getStr());
        // Sticky: one event with a supplement turns this false for the rest of the model's life,
        // since take() empties the names but leaves the flag alone.
        m_bSupplementEmpty = m_bSupplementEmpty && !rSupplement.hasValue();
    }
    bool attachResource(const OUString&,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<com::tav::quor::beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>&) override {}
    void disconnectController(const orv::Reference<frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return {}; }
    void setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    // Swapping with an empty list hands over the names in arrival order and clears the log, so a
    // second call with no event in between returns an empty list.
    Events take()
    {
        Events a;
        a.swap(m_aEvents);
        return a;
    }
    Events m_aEvents;
    bool m_bSupplementEmpty = true;
};

class DocumentController : public dared::OGenericOrvController
{
public:
    explicit DocumentController(const orv::Reference<frame::XModel>& xModel)
        : dared::OGenericOrvController(orv::Reference<com::tav::quor::util::XURLTransformer>()),
          m_xModel(xModel)
    {
    }
    // Agrees whatever the argument and without calling the base class, so this controller never
    // holds up a suspend.
    bool suspend(bool) override { return true; }
    orv::Reference<frame::XModel> getModel() override { return m_xModel; }

private:
    // Keeps the model alive as long as the controller. EventModel ignores connectController and
    // setCurrentController, so it holds no reference back and the two form no cycle.
    orv::Reference<frame::XModel> m_xModel;
};

} // namespace frametest
