#pragma once
// A listener of both kinds of a document's named events: it writes down what it hears, so that
// a test compares the events, their sources and their order.
#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/EventObject.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/document/XEventListener.hxx>
#include <cppo/implbase.hxx>

#include <string>
#include <vector>

namespace qdtest
{
class DocumentEventLog
    : public cppo::WeakImplHelper<com::tav::quor::document::XDocumentEventListener,
                                  com::tav::quor::document::XEventListener>
{
public:
    struct Heard
    {
        std::string aName;
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xSource;
        bool bNewerKind;
    };

    void documentEventOccured(const com::tav::quor::document::DocumentEvent& rEvent) override
    {
        maHeard.push_back({std::string(rEvent.EventName.toUtf8().view()), rEvent.Source, true});
    }
    void notifyEvent(const com::tav::quor::document::EventObject& rEvent) override
    {
        maHeard.push_back({std::string(rEvent.EventName.toUtf8().view()), rEvent.Source, false});
    }
    void disposing(const com::tav::quor::lang::EventObject&) override { ++mnDisposings; }

    /** The names heard by listeners of one kind, in order. */
    std::vector<std::string> Names(bool bNewerKind) const
    {
        std::vector<std::string> aNames;
        for (const Heard& r : maHeard)
            if (r.bNewerKind == bNewerKind)
                aNames.push_back(r.aName);
        return aNames;
    }

    std::vector<Heard> maHeard;
    int mnDisposings = 0;
};
} // namespace qdtest
