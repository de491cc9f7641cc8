// Listener objects an owner registers once with a source it wraps: each event is passed on to
// the owner's own listeners with the owner as source, so clients never see the wrapped source
// and their registrations survive an exchange of it. A multiplexer is a member of its owner and
// counts on the owner's reference count.

#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertiesChangeListener.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/form/DatabaseParameterEvent.hxx>
#include <com/tav/quor/form/XDatabaseParameterListener.hxx>
#include <com/tav/quor/form/XLoadListener.hxx>
#include <com/tav/quor/form/XResetListener.hxx>
#include <com/tav/quor/form/XSubmitListener.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/qdb/RowChangeEvent.hxx>
#include <com/tav/quor/qdb/SQLErrorEvent.hxx>
#include <com/tav/quor/qdb/XRowSetApproveListener.hxx>
#include <com/tav/quor/qdb/XSQLErrorListener.hxx>
#include <com/tav/quor/qdbc/XRowSetListener.hxx>
#include <cppo/interfacecontainer.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/weak.hxx>
#include <osl/mutex.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace form = com::tav::quor::form;
namespace frame = com::tav::quor::frame;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;

/** Passes its reference counting to the parent; its own count is never used. */
class OQbaWeakSubObject : public cppo::OWeakObject
{
public:
    explicit OQbaWeakSubObject(cppo::OWeakObject& rParent) : m_rParent(rParent) {}

    void acquire() noexcept override { m_rParent.acquire(); }
    void release() noexcept override { m_rParent.release(); }

protected:
    /** The parent as the source of passed-on events. */
    orv::Reference<orv::XInterface> parentSource() const
    {
        return orv::Reference<orv::XInterface>(static_cast<orv::XWeak*>(&m_rParent));
    }

    cppo::OWeakObject& m_rParent;
};

/** Calls the method on every listener of the container that offers L, in container order. A
    listener's exception ends the pass and reaches the caller. */
template <class L, class E>
void notifyListeners(cppo::OInterfaceContainerHelper& rListeners, void (L::*pMethod)(const E&),
                     const E& rEvent)
{
    cppo::OInterfaceIteratorHelper aIt(rListeners);
    while (aIt.hasMoreElements())
    {
        orv::Reference<L> xListener(aIt.next(), orv::QUERY);
        if (xListener.is())
            (xListener.get()->*pMethod)(rEvent);
    }
}

/** Asks every listener of the container that offers L in container order; the first that
    refuses ends the asking. No listener refuses, so an empty container approves. */
template <class L, class E>
bool approveByListeners(cppo::OInterfaceContainerHelper& rListeners, bool (L::*pMethod)(const E&),
                        const E& rEvent)
{
    cppo::OInterfaceIteratorHelper aIt(rListeners);
    while (aIt.hasMoreElements())
    {
        orv::Reference<L> xListener(aIt.next(), orv::QUERY);
        if (xListener.is() && !(xListener.get()->*pMethod)(rEvent))
            return false;
    }
    return true;
}

/** The shared part of every multiplexer for the listener interface L: the object's interfaces,
    then L and XEventListener; disposing of the wrapped source is left to the owner. */
template <class L> class OQbaMultiplexerBase : public OQbaWeakSubObject, public L
{
public:
    explicit OQbaMultiplexerBase(cppo::OWeakObject& rParent) : OQbaWeakSubObject(rParent) {}

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = OQbaWeakSubObject::queryInterface(rType);
        if (!aRet.hasValue())
            aRet = cppo::queryInterface(rType, static_cast<L*>(this),
                                        static_cast<lang::XEventListener*>(this));
        return aRet;
    }
    void acquire() noexcept override { OQbaWeakSubObject::acquire(); }
    void release() noexcept override { OQbaWeakSubObject::release(); }

    void disposing(const lang::EventObject&) override {}

protected:
    /** A copy of the event with the parent as source. */
    template <class E> E resourced(const E& rEvent) const
    {
        E aCopy(rEvent);
        aCopy.Source = parentSource();
        return aCopy;
    }
};

/** A multiplexer with one listener container over the owner's mutex; the owner adds, removes,
    counts and disposes through the container itself. */
template <class L>
class OQbaPlainMultiplexer : public OQbaMultiplexerBase<L>, public cppo::OInterfaceContainerHelper
{
public:
    OQbaPlainMultiplexer(cppo::OWeakObject& rParent, osl::Mutex& rMutex)
        : OQbaMultiplexerBase<L>(rParent), cppo::OInterfaceContainerHelper(rMutex)
    {
    }

protected:
    template <class E> void forward(void (L::*pMethod)(const E&), const E& rEvent)
    {
        notifyListeners<L>(*this, pMethod, this->resourced(rEvent));
    }
    template <class E> bool approve(bool (L::*pMethod)(const E&), const E& rEvent)
    {
        return approveByListeners<L>(*this, pMethod, this->resourced(rEvent));
    }
};

/** A multiplexer with listener containers keyed by property name (exact comparison); the empty
    name registers for every property. */
template <class L> class OQbaKeyedMultiplexer : public OQbaMultiplexerBase<L>
{
public:
    OQbaKeyedMultiplexer(cppo::OWeakObject& rParent, osl::Mutex& rMutex)
        : OQbaMultiplexerBase<L>(rParent), m_aListeners(rMutex)
    {
    }

    void addInterface(const rtl::OUString& rName, const orv::Reference<orv::XInterface>& rListener)
    {
        m_aListeners.addInterface(rName, rListener);
    }
    void removeInterface(const rtl::OUString& rName,
                         const orv::Reference<orv::XInterface>& rListener)
    {
        m_aListeners.removeInterface(rName, rListener);
    }
    /** The listeners under all names together. */
    sal_Int32 getOverallLen() const
    {
        sal_Int32 nLen = 0;
        for (const rtl::OUString& rName : m_aListeners.getContainedTypes())
            if (cppo::OInterfaceContainerHelper* pCont = m_aListeners.getContainer(rName))
                nLen += pCont->getLength();
        return nLen;
    }
    /** Tells every listener `disposing` with the parent as source and empties all containers. */
    void disposeAndClear()
    {
        m_aListeners.disposeAndClear(lang::EventObject(this->parentSource()));
    }
    /** The listeners registered under exactly this name; null before the first of them. */
    cppo::OInterfaceContainerHelper* getContainer(const rtl::OUString& rName) const
    {
        return m_aListeners.getContainer(rName);
    }

protected:
    /** Passes the event to the listeners of its property, then to those of every property. An
        event for the empty name reaches those once, not twice. */
    void forward(void (L::*pMethod)(const beans::PropertyChangeEvent&),
                 const beans::PropertyChangeEvent& rEvent)
    {
        const beans::PropertyChangeEvent aEvent(this->resourced(rEvent));
        if (!aEvent.PropertyName.isEmpty())
            if (cppo::OInterfaceContainerHelper* pCont =
                    m_aListeners.getContainer(aEvent.PropertyName))
                notifyListeners<L>(*pCont, pMethod, aEvent);
        if (cppo::OInterfaceContainerHelper* pCont = m_aListeners.getContainer(rtl::OUString()))
            notifyListeners<L>(*pCont, pMethod, aEvent);
    }

private:
    cppo::OMultiTypeInterfaceContainerHelperVar<rtl::OUString> m_aListeners;
};

class QbaXRowSetMultiplexer : public OQbaPlainMultiplexer<qdbc::XRowSetListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    void cursorMoved(const lang::EventObject& rEvent) override;
    void rowChanged(const lang::EventObject& rEvent) override;
    void rowSetChanged(const lang::EventObject& rEvent) override;
};

class QbaXLoadMultiplexer : public OQbaPlainMultiplexer<form::XLoadListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    void loaded(const lang::EventObject& rEvent) override;
    void unloading(const lang::EventObject& rEvent) override;
    void unloaded(const lang::EventObject& rEvent) override;
    void reloading(const lang::EventObject& rEvent) override;
    void reloaded(const lang::EventObject& rEvent) override;
};

class QbaXRowSetApproveMultiplexer : public OQbaPlainMultiplexer<qdb::XRowSetApproveListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    bool approveCursorMove(const lang::EventObject& rEvent) override;
    bool approveRowChange(const qdb::RowChangeEvent& rEvent) override;
    bool approveRowSetChange(const lang::EventObject& rEvent) override;
};

class QbaXSQLErrorMultiplexer : public OQbaPlainMultiplexer<qdb::XSQLErrorListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    void errorOccurred(const qdb::SQLErrorEvent& rEvent) override;
};

class QbaXParameterMultiplexer : public OQbaPlainMultiplexer<form::XDatabaseParameterListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    bool approveParameter(const form::DatabaseParameterEvent& rEvent) override;
};

class QbaXSubmitMultiplexer : public OQbaPlainMultiplexer<form::XSubmitListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    bool approveSubmit(const lang::EventObject& rEvent) override;
};

class QbaXResetMultiplexer : public OQbaPlainMultiplexer<form::XResetListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    bool approveReset(const lang::EventObject& rEvent) override;
    void resetted(const lang::EventObject& rEvent) override;
};

class QbaXPropertiesChangeMultiplexer
    : public OQbaPlainMultiplexer<beans::XPropertiesChangeListener>
{
public:
    using OQbaPlainMultiplexer::OQbaPlainMultiplexer;

    void propertiesChange(const orv::Sequence<beans::PropertyChangeEvent>& rEvents) override;
};

/** Keeps the last status it passed on, for the owner to give a listener that registers later. */
class QbaXStatusMultiplexer : public OQbaPlainMultiplexer<frame::XStatusListener>
{
public:
    QbaXStatusMultiplexer(cppo::OWeakObject& rParent, osl::Mutex& rMutex)
        : OQbaPlainMultiplexer(rParent, rMutex), m_rMutex(rMutex)
    {
    }

    void statusChanged(const frame::FeatureStateEvent& rEvent) override;

    /** Empty until the first event arrives. */
    frame::FeatureStateEvent getLastEvent() const;

private:
    osl::Mutex& m_rMutex;
    // Kept without its source, the owner: the owner holding a reference to itself would
    // never go.
    frame::FeatureStateEvent m_aLastKnownStatus;
    bool m_bKnown = false;
};

class QbaXPropertyChangeMultiplexer : public OQbaKeyedMultiplexer<beans::XPropertyChangeListener>
{
public:
    using OQbaKeyedMultiplexer::OQbaKeyedMultiplexer;

    void propertyChange(const beans::PropertyChangeEvent& rEvent) override;
};

/** A veto is a listener's exception: it ends the delivery and reaches the caller. */
class QbaXVetoableChangeMultiplexer : public OQbaKeyedMultiplexer<beans::XVetoableChangeListener>
{
public:
    using OQbaKeyedMultiplexer::OQbaKeyedMultiplexer;

    void vetoableChange(const beans::PropertyChangeEvent& rEvent) override;
};

} // namespace dared
