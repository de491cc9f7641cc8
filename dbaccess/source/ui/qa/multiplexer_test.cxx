// The listener multiplexers: events of each kind reach the owner's listeners with the owner as
// source, a throwing listener ends the pass, disposing tells all and empties the containers.
#include <browser/sbamultiplexer.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
namespace multiplexertest
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace form = com::tav::quor::form;
namespace frame = com::tav::quor::frame;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

struct Call
{
    std::string sWho;
    std::string sMethod;
    orv::Reference<orv::XInterface> xSource;
};

/** An owner holding one multiplexer of each kind over its mutex. */
class Owner : public cppo::OWeakObject
{
public:
    explicit Owner(bool& rDestroyed) : m_rDestroyed(rDestroyed) {}
    ~Owner() override { m_rDestroyed = true; }

    orv::Reference<orv::XInterface> self() { return *this; }

    osl::Mutex m_aMutex;
    dared::QbaXRowSetMultiplexer m_aRowSet{*this, m_aMutex};
    dared::QbaXPropertiesChangeMultiplexer m_aProperties{*this, m_aMutex};
    dared::QbaXStatusMultiplexer m_aStatus{*this, m_aMutex};
    dared::QbaXPropertyChangeMultiplexer m_aProperty{*this, m_aMutex};
    dared::QbaXVetoableChangeMultiplexer m_aVetoable{*this, m_aMutex};
    dared::QbaXLoadMultiplexer m_aLoad{*this, m_aMutex};
    dared::QbaXRowSetApproveMultiplexer m_aApprove{*this, m_aMutex};
    dared::QbaXSQLErrorMultiplexer m_aError{*this, m_aMutex};
    dared::QbaXParameterMultiplexer m_aParameter{*this, m_aMutex};
    dared::QbaXSubmitMultiplexer m_aSubmit{*this, m_aMutex};
    dared::QbaXResetMultiplexer m_aReset{*this, m_aMutex};

private:
    bool& m_rDestroyed;
};

/** Records every call into a shared log; throws from an event method when told to. */
class Listener
    : public cppo::WeakImplHelper<
          qdbc::XRowSetListener, beans::XPropertiesChangeListener, frame::XStatusListener,
          beans::XPropertyChangeListener, beans::XVetoableChangeListener, form::XLoadListener,
          qdb::XRowSetApproveListener, qdb::XSQLErrorListener, form::XDatabaseParameterListener,
          form::XSubmitListener, form::XResetListener>
{
public:
    Listener(std::string sWho, std::vector<Call>& rLog) : m_sWho(std::move(sWho)), m_rLog(rLog) {}

    bool m_bThrow = false;
    bool m_bApprove = true;
    std::function<void()> m_aOnCall;

    void disposing(const lang::EventObject& rEvent) override { log("disposing", rEvent.Source); }
    void cursorMoved(const lang::EventObject& rEvent) override
    {
        log("cursorMoved", rEvent.Source);
    }
    void rowChanged(const lang::EventObject& rEvent) override { log("rowChanged", rEvent.Source); }
    void rowSetChanged(const lang::EventObject& rEvent) override
    {
        log("rowSetChanged", rEvent.Source);
    }
    void propertiesChange(const orv::Sequence<beans::PropertyChangeEvent>& rEvents) override
    {
        // One entry per element, so that the source of each is checked.
        for (const beans::PropertyChangeEvent& rEvent : rEvents)
            log("propertiesChange", rEvent.Source);
    }
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        log("statusChanged", rEvent.Source);
    }
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        log("propertyChange", rEvent.Source);
    }
    void vetoableChange(const beans::PropertyChangeEvent& rEvent) override
    {
        if (m_bThrow)
            throw beans::PropertyVetoException(OUString(), orv::Reference<orv::XInterface>());
        log("vetoableChange", rEvent.Source);
    }

    void loaded(const lang::EventObject& rEvent) override { log("loaded", rEvent.Source); }
    void unloading(const lang::EventObject& rEvent) override { log("unloading", rEvent.Source); }
    void unloaded(const lang::EventObject& rEvent) override { log("unloaded", rEvent.Source); }
    void reloading(const lang::EventObject& rEvent) override { log("reloading", rEvent.Source); }
    void reloaded(const lang::EventObject& rEvent) override { log("reloaded", rEvent.Source); }
    bool approveCursorMove(const lang::EventObject& rEvent) override
    {
        return answer("approveCursorMove", rEvent.Source);
    }
    bool approveRowChange(const qdb::RowChangeEvent& rEvent) override
    {
        // The copy keeps the event's own fields.
        EXPECT_EQ(rEvent.Action, 2);
        EXPECT_EQ(rEvent.Rows, 3);
        return answer("approveRowChange", rEvent.Source);
    }
    bool approveRowSetChange(const lang::EventObject& rEvent) override
    {
        return answer("approveRowSetChange", rEvent.Source);
    }
    void errorOccurred(const qdb::SQLErrorEvent& rEvent) override
    {
        EXPECT_TRUE(rEvent.Reason.hasValue());
        log("errorOccurred", rEvent.Source);
    }
    bool approveParameter(const form::DatabaseParameterEvent& rEvent) override
    {
        return answer("approveParameter", rEvent.Source);
    }
    bool approveSubmit(const lang::EventObject& rEvent) override
    {
        return answer("approveSubmit", rEvent.Source);
    }
    bool approveReset(const lang::EventObject& rEvent) override
    {
        return answer("approveReset", rEvent.Source);
    }
    void resetted(const lang::EventObject& rEvent) override { log("resetted", rEvent.Source); }

private:
    bool answer(const char* pMethod, const orv::Reference<orv::XInterface>& xSource)
    {
        log(pMethod, xSource);
        return m_bApprove;
    }
    void log(const char* pMethod, const orv::Reference<orv::XInterface>& xSource)
    {
        if (m_aOnCall)
            m_aOnCall();
        if (m_bThrow && std::string(pMethod) != "disposing")
            throw lang::IllegalArgumentException();
        m_rLog.push_back({m_sWho, pMethod, xSource});
    }

    std::string m_sWho;
    std::vector<Call>& m_rLog;
};

struct Fixture
{
    bool bDestroyed = false;
    Owner* pOwner = new Owner(bDestroyed);
    orv::Reference<orv::XInterface> xOwner = pOwner->self();
    orv::Reference<orv::XInterface> xWrapped = *new cppo::OWeakObject;
    std::vector<Call> aLog;
    rtl::Reference<Listener> xA = new Listener("A", aLog);
    rtl::Reference<Listener> xB = new Listener("B", aLog);
};

beans::PropertyChangeEvent changeOf(const orv::Reference<orv::XInterface>& xSource,
                                    const char* pName)
{
    beans::PropertyChangeEvent aEvent;
    aEvent.Source = xSource;
    aEvent.PropertyName = OUString::createFromAscii(pName);
    aEvent.NewValue <<= sal_Int32(7);
    return aEvent;
}

orv::Reference<orv::XInterface> asInterface(const rtl::Reference<Listener>& xListener)
{
    return orv::Reference<orv::XInterface>(static_cast<qdbc::XRowSetListener*>(xListener.get()));
}

using Fire = std::function<void(Owner&, const orv::Reference<orv::XInterface>&)>;

qdb::RowChangeEvent rowChangeOf(const orv::Reference<orv::XInterface>& xSource)
{
    qdb::RowChangeEvent aEvent;
    aEvent.Source = xSource;
    aEvent.Action = 2;
    aEvent.Rows = 3;
    return aEvent;
}

qdb::SQLErrorEvent errorOf(const orv::Reference<orv::XInterface>& xSource)
{
    qdb::SQLErrorEvent aEvent;
    aEvent.Source = xSource;
    aEvent.Reason <<= OUString("table dropped");
    return aEvent;
}

form::DatabaseParameterEvent parametersOf(const orv::Reference<orv::XInterface>& xSource)
{
    form::DatabaseParameterEvent aEvent;
    aEvent.Source = xSource;
    return aEvent;
}

/** One event method of a plain multiplexer of the owner, and the calls it makes per listener. */
struct PlainCase
{
    const char* pMethod;
    std::function<cppo::OInterfaceContainerHelper&(Owner&)> aContainer;
    std::function<lang::XEventListener&(Owner&)> aMultiplexer;
    Fire aFire;
    size_t nPerListener;
};

template <class M>
PlainCase plainCase(const char* pMethod, M Owner::*pMux, Fire aFire, size_t n = 1)
{
    return {pMethod, [pMux](Owner& r) -> cppo::OInterfaceContainerHelper& { return r.*pMux; },
            [pMux](Owner& r) -> lang::XEventListener& { return r.*pMux; }, std::move(aFire), n};
}

using Ask = std::function<bool(Owner&, const orv::Reference<orv::XInterface>&)>;

/** One approval method of a multiplexer of the owner. */
struct ApproveCase
{
    const char* pMethod;
    std::function<cppo::OInterfaceContainerHelper&(Owner&)> aContainer;
    std::function<lang::XEventListener&(Owner&)> aMultiplexer;
    Ask aAsk;
};

template <class M> ApproveCase approveCase(const char* pMethod, M Owner::*pMux, Ask aAsk)
{
    return {pMethod, [pMux](Owner& r) -> cppo::OInterfaceContainerHelper& { return r.*pMux; },
            [pMux](Owner& r) -> lang::XEventListener& { return r.*pMux; }, std::move(aAsk)};
}

const std::vector<ApproveCase>& approveCases()
{
    static const std::vector<ApproveCase> aCases{
        approveCase("approveCursorMove", &Owner::m_aApprove,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aApprove.approveCursorMove(lang::EventObject(x)); }),
        approveCase("approveRowChange", &Owner::m_aApprove,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aApprove.approveRowChange(rowChangeOf(x)); }),
        approveCase("approveRowSetChange", &Owner::m_aApprove,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aApprove.approveRowSetChange(lang::EventObject(x)); }),
        approveCase("approveParameter", &Owner::m_aParameter,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aParameter.approveParameter(parametersOf(x)); }),
        approveCase("approveSubmit", &Owner::m_aSubmit,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aSubmit.approveSubmit(lang::EventObject(x)); }),
        approveCase("approveReset", &Owner::m_aReset,
                    [](Owner& r, const orv::Reference<orv::XInterface>& x)
                    { return r.m_aReset.approveReset(lang::EventObject(x)); }),
    };
    return aCases;
}

std::vector<PlainCase> makePlainCases()
{
    std::vector<PlainCase> aCases{
        plainCase("cursorMoved", &Owner::m_aRowSet,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aRowSet.cursorMoved(lang::EventObject(x)); }),
        plainCase("rowChanged", &Owner::m_aRowSet,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aRowSet.rowChanged(lang::EventObject(x)); }),
        plainCase("rowSetChanged", &Owner::m_aRowSet,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aRowSet.rowSetChanged(lang::EventObject(x)); }),
        plainCase(
            "propertiesChange", &Owner::m_aProperties,
            [](Owner& r, const orv::Reference<orv::XInterface>& x) {
                r.m_aProperties.propertiesChange({changeOf(x, "Name"), changeOf(x, "Width")});
            },
            2),
        plainCase("statusChanged", &Owner::m_aStatus,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  {
                      frame::FeatureStateEvent aEvent;
                      aEvent.Source = x;
                      aEvent.IsEnabled = true;
                      r.m_aStatus.statusChanged(aEvent);
                  }),
        plainCase("loaded", &Owner::m_aLoad,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aLoad.loaded(lang::EventObject(x)); }),
        plainCase("unloading", &Owner::m_aLoad,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aLoad.unloading(lang::EventObject(x)); }),
        plainCase("unloaded", &Owner::m_aLoad,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aLoad.unloaded(lang::EventObject(x)); }),
        plainCase("reloading", &Owner::m_aLoad,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aLoad.reloading(lang::EventObject(x)); }),
        plainCase("reloaded", &Owner::m_aLoad,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aLoad.reloaded(lang::EventObject(x)); }),
        plainCase("errorOccurred", &Owner::m_aError,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aError.errorOccurred(errorOf(x)); }),
        plainCase("resetted", &Owner::m_aReset,
                  [](Owner& r, const orv::Reference<orv::XInterface>& x)
                  { r.m_aReset.resetted(lang::EventObject(x)); }),
    };
    for (const ApproveCase& rApprove : approveCases())
        aCases.push_back({rApprove.pMethod, rApprove.aContainer, rApprove.aMultiplexer,
                          [aAsk = rApprove.aAsk](Owner& r, const orv::Reference<orv::XInterface>& x)
                          { aAsk(r, x); },
                          1});
    return aCases;
}

const std::vector<PlainCase>& plainCases()
{
    static const std::vector<PlainCase> aCases = makePlainCases();
    return aCases;
}

TEST(MultiplexerTest, PlainKindsForwardWithOwnerAsSourceStopAtThrowAndDispose)
{
    for (const PlainCase& rCase : plainCases())
    {
        SCOPED_TRACE(rCase.pMethod);
        Fixture f;
        cppo::OInterfaceContainerHelper& rListeners = rCase.aContainer(*f.pOwner);
        rListeners.addInterface(asInterface(f.xA));
        rListeners.addInterface(asInterface(f.xB));

        rCase.aFire(*f.pOwner, f.xWrapped);
        ASSERT_EQ(f.aLog.size(), 2 * rCase.nPerListener);
        for (size_t i = 0; i < f.aLog.size(); ++i)
        {
            EXPECT_EQ(f.aLog[i].sWho, i < rCase.nPerListener ? "A" : "B");
            EXPECT_EQ(f.aLog[i].sMethod, rCase.pMethod);
            EXPECT_TRUE(f.aLog[i].xSource == f.xOwner);
            EXPECT_FALSE(f.aLog[i].xSource == f.xWrapped);
        }

        // A throwing listener ends the pass: the exception reaches the caller, B is not told.
        f.aLog.clear();
        f.xA->m_bThrow = true;
        EXPECT_THROW(rCase.aFire(*f.pOwner, f.xWrapped), lang::IllegalArgumentException);
        EXPECT_TRUE(f.aLog.empty());

        // Disposing by the wrapped source is left to the owner: nobody is told.
        f.xA->m_bThrow = false;
        rCase.aMultiplexer(*f.pOwner).disposing(lang::EventObject(f.xWrapped));
        EXPECT_TRUE(f.aLog.empty());
        EXPECT_EQ(rListeners.getLength(), 2);

        f.aLog.clear();
        rListeners.disposeAndClear(lang::EventObject(f.xOwner));
        ASSERT_EQ(f.aLog.size(), 2u);
        EXPECT_EQ(f.aLog[0].sMethod, "disposing");
        EXPECT_EQ(f.aLog[1].sMethod, "disposing");
        EXPECT_EQ(rListeners.getLength(), 0);
        f.aLog.clear();
        rCase.aFire(*f.pOwner, f.xWrapped);
        EXPECT_TRUE(f.aLog.empty());
    }
}

/** The listeners' answers in registration order, the result and who was asked. */
struct AnswerCase
{
    std::vector<bool> aAnswers;
    bool bApproved;
    std::vector<std::string> aAsked;
};

TEST(MultiplexerTest, ApprovalsStopAtTheFirstRefusalAndApproveWithoutListeners)
{
    const std::vector<AnswerCase> aAnswerCases{
        {{}, true, {}},
        {{true, true}, true, {"A", "B"}},
        {{false, true}, false, {"A"}},
        {{true, false}, false, {"A", "B"}},
    };
    for (const ApproveCase& rCase : approveCases())
        for (const AnswerCase& rAnswers : aAnswerCases)
        {
            SCOPED_TRACE(std::string(rCase.pMethod) + " of " +
                         std::to_string(rAnswers.aAnswers.size()));
            Fixture f;
            const rtl::Reference<Listener> aListeners[] = {f.xA, f.xB};
            for (size_t i = 0; i < rAnswers.aAnswers.size(); ++i)
            {
                aListeners[i]->m_bApprove = rAnswers.aAnswers[i];
                rCase.aContainer(*f.pOwner).addInterface(asInterface(aListeners[i]));
            }
            EXPECT_EQ(rCase.aAsk(*f.pOwner, f.xWrapped), rAnswers.bApproved);
            std::vector<std::string> aAsked;
            for (const Call& rCall : f.aLog)
            {
                aAsked.push_back(rCall.sWho);
                EXPECT_EQ(rCall.sMethod, rCase.pMethod);
                EXPECT_TRUE(rCall.xSource == f.xOwner);
            }
            EXPECT_EQ(aAsked, rAnswers.aAsked);
        }
}

TEST(MultiplexerTest, StatusIsStoredWithOwnerAsSourceBeforeAnyListenerHearsOfIt)
{
    Fixture f;
    dared::QbaXStatusMultiplexer& rStatus = f.pOwner->m_aStatus;
    EXPECT_FALSE(rStatus.getLastEvent().Source.is());
    bool bStoredFirst = false;
    f.xA->m_aOnCall = [&]
    {
        const frame::FeatureStateEvent aLast = rStatus.getLastEvent();
        bStoredFirst = aLast.IsEnabled && aLast.Source == f.xOwner;
    };
    rStatus.addInterface(asInterface(f.xA));
    frame::FeatureStateEvent aEvent;
    aEvent.Source = f.xWrapped;
    aEvent.IsEnabled = true;
    aEvent.State <<= OUString("on");
    rStatus.statusChanged(aEvent);
    EXPECT_TRUE(bStoredFirst);
    EXPECT_TRUE(rStatus.getLastEvent().State == orv::Any(OUString("on")));

    // The kept event does not keep its owner: the owner goes with the last other reference.
    rStatus.removeInterface(asInterface(f.xA));
    f.aLog.clear();
    f.xOwner.clear();
    EXPECT_TRUE(f.bDestroyed);
}

/** A property change event for a name, and the listeners that hear of it, in order. */
struct KeyedCase
{
    const char* pProperty;
    std::vector<std::string> aHeard;
};

TEST(MultiplexerTest, KeyedKindsTellThePropertysListenersThenThoseOfEveryProperty)
{
    const std::vector<KeyedCase> aCases{
        {"Name", {"A", "B"}},
        {"Width", {"B"}},
        {"name", {"B"}},
        // The listeners of every property hear of a change of the empty name once.
        {"", {"B"}},
    };
    for (bool bVetoable : {false, true})
        for (const KeyedCase& rCase : aCases)
        {
            SCOPED_TRACE(std::string(rCase.pProperty) + (bVetoable ? " vetoable" : ""));
            Fixture f;
            auto add = [&](const char* pName, const rtl::Reference<Listener>& x)
            {
                if (bVetoable)
                    f.pOwner->m_aVetoable.addInterface(OUString::createFromAscii(pName),
                                                       asInterface(x));
                else
                    f.pOwner->m_aProperty.addInterface(OUString::createFromAscii(pName),
                                                       asInterface(x));
            };
            add("", f.xB);
            add("Name", f.xA);
            const beans::PropertyChangeEvent aEvent = changeOf(f.xWrapped, rCase.pProperty);
            if (bVetoable)
                f.pOwner->m_aVetoable.vetoableChange(aEvent);
            else
                f.pOwner->m_aProperty.propertyChange(aEvent);
            std::vector<std::string> aHeard;
            for (const Call& rCall : f.aLog)
            {
                aHeard.push_back(rCall.sWho);
                EXPECT_EQ(rCall.sMethod, bVetoable ? "vetoableChange" : "propertyChange");
                EXPECT_TRUE(rCall.xSource == f.xOwner);
            }
            EXPECT_EQ(aHeard, rCase.aHeard);
        }
}

TEST(MultiplexerTest, KeyedBookkeepingVetoAndDispose)
{
    Fixture f;
    dared::QbaXVetoableChangeMultiplexer& rVeto = f.pOwner->m_aVetoable;
    rVeto.addInterface("Name", asInterface(f.xA));
    rVeto.addInterface("", asInterface(f.xB));
    rVeto.removeInterface("Width", asInterface(f.xA));
    EXPECT_EQ(rVeto.getOverallLen(), 2);

    // A veto ends the delivery before the listeners of every property hear of it.
    f.xA->m_bThrow = true;
    EXPECT_THROW(rVeto.vetoableChange(changeOf(f.xWrapped, "Name")), beans::PropertyVetoException);
    EXPECT_TRUE(f.aLog.empty());

    rVeto.removeInterface("Name", asInterface(f.xA));
    EXPECT_EQ(rVeto.getOverallLen(), 1);
    rVeto.addInterface("Name", asInterface(f.xA));
    rVeto.disposeAndClear();
    ASSERT_EQ(f.aLog.size(), 2u);
    for (const Call& rCall : f.aLog)
    {
        EXPECT_EQ(rCall.sMethod, "disposing");
        EXPECT_TRUE(rCall.xSource == f.xOwner);
    }
    EXPECT_EQ(rVeto.getOverallLen(), 0);
}

TEST(MultiplexerTest, AnswersItsListenerInterfacesAndCountsOnTheOwner)
{
    Fixture f;
    lang::XEventListener& rMux = f.pOwner->m_aRowSet;
    orv::Reference<qdbc::XRowSetListener> xRowSet(&rMux, orv::QUERY);
    ASSERT_TRUE(xRowSet.is());
    EXPECT_TRUE(orv::Reference<lang::XEventListener>(&rMux, orv::QUERY).is());
    EXPECT_FALSE(orv::Reference<beans::XPropertyChangeListener>(&rMux, orv::QUERY).is());

    // A reference to the multiplexer keeps its owner alive.
    f.xOwner.clear();
    EXPECT_FALSE(f.bDestroyed);
    xRowSet.clear();
    EXPECT_TRUE(f.bDestroyed);
}
} // namespace multiplexertest
} // namespace
