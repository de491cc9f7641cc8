// The master page observer: the watched documents' master page names, compared after each page
// order change, and the listeners told of the differences.

#include <viewshell/masterpageobserver.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <itemstore/brdcst.hxx>
#include <osl/mutex.hxx>
#include <shapekit/svdhint.hxx>

#include <algorithm>
#include <map>
#include <vector>

namespace qd
{
namespace
{
// Two masters of the same name give one entry, so removing one of them leaves the set as it was
// and Notify reports nothing.
std::set<rtl::OUString> masterNamesOf(QdDrawDocument& rDocument)
{
    std::set<rtl::OUString> aNames;
    for (sal_uInt16 i = 0; i < rDocument.GetMasterQdPageCount(PK_STANDARD); ++i)
        if (QdPage* pPage = rDocument.GetMasterQdPage(i, PK_STANDARD))
            aNames.insert(pPage->GetName());
    return aNames;
}
} // namespace

// Holds the state behind the public class and is itself the listener on each watched document. The
// map's keys are plain pointers that AddEventListener dereferences, so a document has to be
// unregistered before it is destroyed.
class MasterPageObserver::Implementation : public QfxListener
{
public:
    struct Watched
    {
        std::set<rtl::OUString> aNames;
        int nRegistrations = 0;
    };
    std::map<QdDrawDocument*, Watched> maDocuments;
    std::vector<Link> maListeners;

    ~Implementation() override { EndListeningAll(); }

    void send(MasterPageObserverEvent::EventType eType, QdDrawDocument& rDocument,
              const rtl::OUString& rName)
    {
        MasterPageObserverEvent aEvent{eType, rDocument, rName};
        // a listener may remove itself or others while it is called
        const std::vector<Link> aListeners = maListeners;
        // The loop runs over the copy, so a change of the list cannot disturb it, and looks each
        // listener up in the live list first: one removed by an earlier call of this round is no
        // longer called, and one added meanwhile is not reached by this round.
        for (const Link& rListener : aListeners)
            if (std::find(maListeners.begin(), maListeners.end(), rListener) != maListeners.end())
                rListener.Call(&aEvent);
    }

    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override
    {
        const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
        auto* pDocument = dynamic_cast<QdDrawDocument*>(&rBroadcaster);
        // a standard master inserted before its notes master is reported once both are in
        if (!pHint || pHint->GetKind() != HINT_PAGEORDERCHG || !pDocument ||
            pDocument->GetMasterQdPageCount(PK_STANDARD) !=
                pDocument->GetMasterQdPageCount(PK_NOTES))
            return;
        const auto aFound = maDocuments.find(pDocument);
        if (aFound == maDocuments.end())
            return;
        const std::set<rtl::OUString> aNow = masterNamesOf(*pDocument);
        const std::set<rtl::OUString> aBefore = aFound->second.aNames;
        // The new names are stored before anyone is told, so a listener that calls
        // GetMasterPageNames already gets the new state. The loops use local copies because a
        // listener may unregister the document and so erase the entry. With {A, B} before and {B,
        // C} now, C is reported as added, then A as removed; a rename shows in the same way.
        aFound->second.aNames = aNow;
        for (const rtl::OUString& rName : aNow)
            if (!aBefore.count(rName))
                send(MasterPageObserverEvent::ET_MASTER_PAGE_ADDED, *pDocument, rName);
        for (const rtl::OUString& rName : aBefore)
            if (!aNow.count(rName))
                send(MasterPageObserverEvent::ET_MASTER_PAGE_REMOVED, *pDocument, rName);
    }
};

namespace
{
// Cleared when the module's resources end the observer: a later call makes a new one.
MasterPageObserver* pInstance = nullptr;
} // namespace

MasterPageObserver& MasterPageObserver::Instance()
{
    if (!pInstance)
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        if (!pInstance)
        {
            pInstance = new MasterPageObserver;
            // kept until the module ends; without the module's resources, until the process
            if (QdGlobalResourceContainer* pContainer = QdGlobalResourceContainer::Instance())
                pContainer->AddResource(pInstance);
        }
    }
    return *pInstance;
}

MasterPageObserver::MasterPageObserver() : mpImpl(std::make_unique<Implementation>()) {}

MasterPageObserver::~MasterPageObserver()
{
    if (pInstance == this)
        pInstance = nullptr;
}

void MasterPageObserver::RegisterDocument(QdDrawDocument& rDocument)
{
    // The first call makes the entry. Each later call reads the names afresh without sending an
    // event, while listening starts only when the count was 0.
    Implementation::Watched& rWatched = mpImpl->maDocuments[&rDocument];
    rWatched.aNames = masterNamesOf(rDocument);
    if (rWatched.nRegistrations++ == 0)
        mpImpl->StartListening(rDocument);
}

void MasterPageObserver::UnregisterDocument(QdDrawDocument& rDocument)
{
    // An unknown document is left alone, as the test for it comes before the decrement. With two
    // registrations the first call lowers the count to 1 and returns; the second reaches 0, stops
    // the listening and drops the names.
    const auto aFound = mpImpl->maDocuments.find(&rDocument);
    if (aFound == mpImpl->maDocuments.end() || --aFound->second.nRegistrations > 0)
        return;
    mpImpl->EndListening(rDocument);
    mpImpl->maDocuments.erase(aFound);
}

std::set<rtl::OUString> MasterPageObserver::GetMasterPageNames(QdDrawDocument& rDocument) const
{
    const auto aFound = mpImpl->maDocuments.find(&rDocument);
    return aFound == mpImpl->maDocuments.end() ? std::set<rtl::OUString>() : aFound->second.aNames;
}

void MasterPageObserver::AddEventListener(const Link& rListener)
{
    if (std::find(mpImpl->maListeners.begin(), mpImpl->maListeners.end(), rListener) !=
        mpImpl->maListeners.end())
        return;
    // The listener goes in first, because send calls only what is in the list. The loop below
    // walks a copy of the map, so registering or unregistering a document during a call does not
    // break the iteration.
    mpImpl->maListeners.push_back(rListener);
    // every name in descending order, document by document
    for (auto& [pDocument, rWatched] : std::map(mpImpl->maDocuments))
        for (auto aName = rWatched.aNames.rbegin(); aName != rWatched.aNames.rend(); ++aName)
            mpImpl->send(MasterPageObserverEvent::ET_MASTER_PAGE_EXISTS, *pDocument, *aName);
}

void MasterPageObserver::RemoveEventListener(const Link& rListener)
{
    auto& rListeners = mpImpl->maListeners;
    rListeners.erase(std::remove(rListeners.begin(), rListeners.end(), rListener),
                     rListeners.end());
}
} // namespace qd
