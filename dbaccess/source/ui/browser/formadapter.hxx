// A stand-in for a database form that passes nearly every call on to the form attached to it,
// which its owner exchanges at will. Clients keep their listener registrations across an
// exchange, and the events they hear always name the adapter as source. The adapter answers
// its parent, its name and its child components itself.

#pragma once

#include <misc/moduledbu.hxx>
#include <browser/sbamultiplexer.hxx>

#include <com/tav/quor/awt/XTabControllerModel.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/form/XDatabaseParameterBroadcaster.hxx>
#include <com/tav/quor/form/XForm.hxx>
#include <com/tav/quor/form/XLoadable.hxx>
#include <com/tav/quor/form/XReset.hxx>
#include <com/tav/quor/form/XSubmit.hxx>
#include <com/tav/quor/io/XPersistObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdb/XResultSetAccess.hxx>
#include <com/tav/quor/qdb/XRowSetApproveBroadcaster.hxx>
#include <com/tav/quor/qdb/XSQLErrorBroadcaster.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <cppo/implbase.hxx>

#include <type_traits>
#include <utility>
#include <vector>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace container = com::tav::quor::container;
namespace io = com::tav::quor::io;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;

using QbaXFormAdapter_Base1 =
    cppo::WeakImplHelper<qdbc::XResultSetMetaDataSupplier, qdb::XResultSetAccess,
                         qdbc::XResultSetUpdate, qdbc::XRowSet, qdb::XRowSetApproveBroadcaster,
                         qdbcx::XRowLocate, qdbc::XRowUpdate, qdbc::XRow, qdbcx::XColumnsSupplier,
                         qdbc::XColumnLocate, qdbc::XParameters, qdbcx::XDeleteRows>;
using QbaXFormAdapter_Base2 =
    cppo::ImplHelper<qdbc::XWarningsSupplier, qdbc::XCloseable, form::XLoadable,
                     qdb::XSQLErrorBroadcaster, form::XDatabaseParameterBroadcaster, form::XForm,
                     form::XSubmit, awt::XTabControllerModel, lang::XComponent,
                     beans::XFastPropertySet, beans::XMultiPropertySet, container::XNamed>;
using QbaXFormAdapter_Base3 =
    cppo::ImplHelper<io::XPersistObject, beans::XPropertySet, util::XCancellable,
                     beans::XPropertyState, form::XReset, container::XNameContainer,
                     container::XIndexContainer, container::XContainer,
                     container::XEnumerationAccess, beans::XPropertyChangeListener>;

/** Safe for use from several threads: the attached form, the parent, the children, their names
    and the own name are read and changed under the adapter's mutex, while calls into the form,
    the children and listeners are made outside it, so that a form firing on another thread
    cannot deadlock against the adapter. */
class QbaXFormAdapter : public QbaXFormAdapter_Base1,
                        public QbaXFormAdapter_Base2,
                        public QbaXFormAdapter_Base3
{
public:
    QbaXFormAdapter();
    ~QbaXFormAdapter() override;

    /** Attaches the form (empty lets go of the current one); the load listeners hear
        `unloaded` of a loaded old form and `loaded` of a loaded new one. */
    void AttachForm(const orv::Reference<qdbc::XRowSet>& xNewMaster);
    // The form is returned by value as a counted reference, so a caller can keep using it while
    // another thread attaches a different one: the old form lives at least until the caller lets
    // go. The answer is a snapshot, and a second call may return another form. Code that makes
    // several related calls should fetch the form once and keep it in a local.
    orv::Reference<qdbc::XRowSet> getAttachedForm() const;

    // XInterface, XTypeProvider: the three groups in order.
    orv::Any queryInterface(const orv::Type& rType) override;
    // The reference count sits in the WeakImplHelper of the first base group. The two ImplHelper
    // groups bring interfaces but no count of their own, so this one override sends a reference
    // taken through any of the three groups to the same counter. Without it acquire() would be
    // ambiguous between the bases.
    void acquire() noexcept override { QbaXFormAdapter_Base1::acquire(); }
    // Must go to the same base as acquire(), or the count would not balance and the adapter would
    // be destroyed too early or not at all.
    void release() noexcept override { QbaXFormAdapter_Base1::release(); }
    // Has to cover the same three groups as queryInterface(): an interface added to one of the
    // base aliases should be both queryable and listed here.
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override;

    // XResultSetMetaDataSupplier, XResultSetAccess
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    orv::Reference<qdbc::XResultSet> createResultSet() override;

    // XResultSetUpdate
    void insertRow() override;
    // The update methods further down only change the current row's buffer. It takes this call, or
    // insertRow() when on the insert row, to write the values to the database; cancelRowUpdates()
    // discards them instead.
    void updateRow() override;
    void deleteRow() override;
    void cancelRowUpdates() override;
    void moveToInsertRow() override;
    void moveToCurrentRow() override;

    // XRowSet, XResultSet
    void execute() override;
    void addRowSetListener(const orv::Reference<qdbc::XRowSetListener>& xListener) override;
    void removeRowSetListener(const orv::Reference<qdbc::XRowSetListener>& xListener) override;
    bool next() override;
    bool isBeforeFirst() override;
    bool isAfterLast() override;
    bool isFirst() override;
    bool isLast() override;
    void beforeFirst() override;
    void afterLast() override;
    bool first() override;
    bool last() override;
    sal_Int32 getRow() override;
    bool absolute(sal_Int32 nRow) override;
    bool relative(sal_Int32 nRows) override;
    bool previous() override;
    void refreshRow() override;
    bool rowUpdated() override;
    bool rowInserted() override;
    bool rowDeleted() override;
    orv::Reference<orv::XInterface> getStatement() override;

    // XRowSetApproveBroadcaster
    void
    addRowSetApproveListener(const orv::Reference<qdb::XRowSetApproveListener>& xListener) override;
    void removeRowSetApproveListener(
        const orv::Reference<qdb::XRowSetApproveListener>& xListener) override;

    // XRowLocate
    orv::Any getBookmark() override;
    // A bookmark has a meaning only for the result set that gave it out. The adapter outlives an
    // exchange of forms but bookmarks do not, so a client should drop the ones it holds when
    // another form is attached.
    bool moveToBookmark(const orv::Any& rBookmark) override;
    bool moveRelativeToBookmark(const orv::Any& rBookmark, sal_Int32 nRows) override;
    // Both bookmarks have to come from the form attached now; values from two different forms
    // cannot be compared.
    sal_Int32 compareBookmarks(const orv::Any& rFirst, const orv::Any& rSecond) override;
    bool hasOrderedBookmarks() override;
    sal_Int32 hashBookmark(const orv::Any& rBookmark) override;

    // XRowUpdate
    void updateNull(sal_Int32 nColumn) override;
    void updateBoolean(sal_Int32 nColumn, bool x) override;
    void updateByte(sal_Int32 nColumn, sal_Int8 x) override;
    void updateShort(sal_Int32 nColumn, sal_Int16 x) override;
    void updateInt(sal_Int32 nColumn, sal_Int32 x) override;
    void updateLong(sal_Int32 nColumn, sal_Int64 x) override;
    void updateFloat(sal_Int32 nColumn, float x) override;
    void updateDouble(sal_Int32 nColumn, double x) override;
    void updateString(sal_Int32 nColumn, const rtl::OUString& x) override;
    void updateBytes(sal_Int32 nColumn, const orv::Sequence<sal_Int8>& x) override;
    void updateDate(sal_Int32 nColumn, const util::Date& x) override;
    void updateTime(sal_Int32 nColumn, const util::Time& x) override;
    void updateTimestamp(sal_Int32 nColumn, const util::DateTime& x) override;
    void updateBinaryStream(sal_Int32 nColumn, const orv::Reference<io::XInputStream>& x,
                            sal_Int32 nLength) override;
    void updateCharacterStream(sal_Int32 nColumn, const orv::Reference<io::XInputStream>& x,
                               sal_Int32 nLength) override;
    void updateObject(sal_Int32 nColumn, const orv::Any& x) override;
    void updateNumericObject(sal_Int32 nColumn, const orv::Any& x, sal_Int32 nScale) override;

    // XRow: without a form every value reads as NULL.
    bool wasNull() override;
    // The return value alone does not tell NULL from a real value: getInt() gives 0 for a stored 0
    // as well as for NULL. A caller that needs the difference asks wasNull() directly after the
    // getter and before reading another column, because wasNull() speaks of the last value read.
    rtl::OUString getString(sal_Int32 nColumn) override;
    bool getBoolean(sal_Int32 nColumn) override;
    sal_Int8 getByte(sal_Int32 nColumn) override;
    sal_Int16 getShort(sal_Int32 nColumn) override;
    sal_Int32 getInt(sal_Int32 nColumn) override;
    sal_Int64 getLong(sal_Int32 nColumn) override;
    float getFloat(sal_Int32 nColumn) override;
    double getDouble(sal_Int32 nColumn) override;
    orv::Sequence<sal_Int8> getBytes(sal_Int32 nColumn) override;
    util::Date getDate(sal_Int32 nColumn) override;
    util::Time getTime(sal_Int32 nColumn) override;
    util::DateTime getTimestamp(sal_Int32 nColumn) override;
    orv::Reference<io::XInputStream> getBinaryStream(sal_Int32 nColumn) override;
    orv::Reference<io::XInputStream> getCharacterStream(sal_Int32 nColumn) override;
    orv::Any getObject(sal_Int32 nColumn,
                       const orv::Reference<container::XNameAccess>& xTypeMap) override;
    orv::Reference<qdbc::XRef> getRef(sal_Int32 nColumn) override;
    orv::Reference<qdbc::XBlob> getBlob(sal_Int32 nColumn) override;
    orv::Reference<qdbc::XClob> getClob(sal_Int32 nColumn) override;
    orv::Reference<qdbc::XArray> getArray(sal_Int32 nColumn) override;

    // XColumnsSupplier, XColumnLocate
    orv::Reference<container::XNameAccess> getColumns() override;
    sal_Int32 findColumn(const rtl::OUString& rName) override;

    // XParameters
    void setNull(sal_Int32 nIndex, sal_Int32 nSqlType) override;
    // The adapter has no member that keeps parameter values. What is set through this group
    // belongs to the form attached at the time and does not move to the next one, so parameters
    // have to be set again after an exchange.
    void setObjectNull(sal_Int32 nIndex, sal_Int32 nSqlType,
                       const rtl::OUString& rTypeName) override;
    void setBoolean(sal_Int32 nIndex, bool x) override;
    void setByte(sal_Int32 nIndex, sal_Int8 x) override;
    void setShort(sal_Int32 nIndex, sal_Int16 x) override;
    void setInt(sal_Int32 nIndex, sal_Int32 x) override;
    void setLong(sal_Int32 nIndex, sal_Int64 x) override;
    void setFloat(sal_Int32 nIndex, float x) override;
    void setDouble(sal_Int32 nIndex, double x) override;
    void setString(sal_Int32 nIndex, const rtl::OUString& x) override;
    void setBytes(sal_Int32 nIndex, const orv::Sequence<sal_Int8>& x) override;
    void setDate(sal_Int32 nIndex, const util::Date& x) override;
    void setTime(sal_Int32 nIndex, const util::Time& x) override;
    void setTimestamp(sal_Int32 nIndex, const util::DateTime& x) override;
    void setBinaryStream(sal_Int32 nIndex, const orv::Reference<io::XInputStream>& x,
                         sal_Int32 nLength) override;
    void setCharacterStream(sal_Int32 nIndex, const orv::Reference<io::XInputStream>& x,
                            sal_Int32 nLength) override;
    void setObject(sal_Int32 nIndex, const orv::Any& x) override;
    void setObjectWithInfo(sal_Int32 nIndex, const orv::Any& x, sal_Int32 nTargetSqlType,
                           sal_Int32 nScale) override;
    void setRef(sal_Int32 nIndex, const orv::Reference<qdbc::XRef>& x) override;
    void setBlob(sal_Int32 nIndex, const orv::Reference<qdbc::XBlob>& x) override;
    void setClob(sal_Int32 nIndex, const orv::Reference<qdbc::XClob>& x) override;
    void setArray(sal_Int32 nIndex, const orv::Reference<qdbc::XArray>& x) override;
    void clearParameters() override;

    // XDeleteRows
    orv::Sequence<sal_Int32> deleteRows(const orv::Sequence<orv::Any>& rRows) override;

    // XWarningsSupplier, XCloseable
    orv::Any getWarnings() override;
    void clearWarnings() override;
    void close() override;

    // XLoadable
    void load() override;
    void unload() override;
    void reload() override;
    bool isLoaded() override;
    // A listener may be added before there is a form. It waits in m_aLoadListeners, and
    // StartListening() registers that multiplexer once a form is attached.
    void addLoadListener(const orv::Reference<form::XLoadListener>& xListener) override;
    void removeLoadListener(const orv::Reference<form::XLoadListener>& xListener) override;

    // XSQLErrorBroadcaster, XDatabaseParameterBroadcaster
    void addSQLErrorListener(const orv::Reference<qdb::XSQLErrorListener>& xListener) override;
    void removeSQLErrorListener(const orv::Reference<qdb::XSQLErrorListener>& xListener) override;
    void addParameterListener(
        const orv::Reference<form::XDatabaseParameterListener>& xListener) override;
    void removeParameterListener(
        const orv::Reference<form::XDatabaseParameterListener>& xListener) override;

    // XForm, XFormComponent, XChild: the parent is the adapter's own.
    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;

    // XSubmit
    void submit(const orv::Reference<awt::XControl>& xControl,
                const awt::MouseEvent& rMouseEvt) override;
    void addSubmitListener(const orv::Reference<form::XSubmitListener>& xListener) override;
    void removeSubmitListener(const orv::Reference<form::XSubmitListener>& xListener) override;

    // XTabControllerModel: the adapter has no control models, so no tab order or groups.
    bool getGroupControl() override { return false; }
    // The value is dropped, so getGroupControl() still answers false after setGroupControl(true).
    void setGroupControl(bool) override {}
    // The models are not kept, and getControlModels() goes on returning an empty sequence after
    // this call.
    void setControlModels(const orv::Sequence<orv::Reference<awt::XControlModel>>&) override {}
    orv::Sequence<orv::Reference<awt::XControlModel>> getControlModels() override { return {}; }
    void setGroup(const orv::Sequence<orv::Reference<awt::XControlModel>>&,
                  const rtl::OUString&) override
    {
    }
    // Agrees with the empty getGroup(): a caller that loops from 0 up to this count never asks for
    // a group.
    sal_Int32 getGroupCount() override { return 0; }
    // Both output arguments are left as they came in. A caller that passes variables already in
    // use gets its old contents back, not an empty group.
    void getGroup(sal_Int32, orv::Sequence<orv::Reference<awt::XControlModel>>&,
                  rtl::OUString&) override
    {
    }
    // As in getGroup(), the output sequence is not cleared; an unknown name is not reported
    // either.
    void getGroupByName(const rtl::OUString&,
                        orv::Sequence<orv::Reference<awt::XControlModel>>&) override
    {
    }

    // XComponent
    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override;
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override;

    // XFastPropertySet, XMultiPropertySet, XPropertySet: "Name" is the adapter's own.
    void setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue) override;
    orv::Any getFastPropertyValue(sal_Int32 nHandle) override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValues(const orv::Sequence<rtl::OUString>& rNames,
                           const orv::Sequence<orv::Any>& rValues) override;
    orv::Sequence<orv::Any> getPropertyValues(const orv::Sequence<rtl::OUString>& rNames) override;
    void addPropertiesChangeListener(
        const orv::Sequence<rtl::OUString>& rNames,
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;
    // Takes no names, unlike the add method: the listener is removed as a whole and cannot give up
    // single properties.
    void removePropertiesChangeListener(
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;
    void firePropertiesChangeEvent(
        const orv::Sequence<rtl::OUString>& rNames,
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override;
    void addVetoableChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override;
    void removeVetoableChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override;

    // XNamed
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rName) override;

    // XPersistObject
    rtl::OUString getServiceName() override;
    void write(const orv::Reference<io::XObjectOutputStream>& xOut) override;
    void read(const orv::Reference<io::XObjectInputStream>& xIn) override;

    // XCancellable, XReset
    void cancel() override;
    void reset() override;
    void addResetListener(const orv::Reference<form::XResetListener>& xListener) override;
    void removeResetListener(const orv::Reference<form::XResetListener>& xListener) override;

    // XPropertyState
    beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    orv::Sequence<beans::PropertyState>
    getPropertyStates(const orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    orv::Any getPropertyDefault(const rtl::OUString& rName) override;

    // XElementAccess of the three child containers
    orv::Type getElementType() override;
    // Speaks of the adapter's own children, not of those in the attached form. The containers by
    // name and by index are two views of the same m_aChildren and m_aChildNames, so an element
    // inserted through one can be found through the other.
    bool hasElements() override;

    // XNameContainer, XNameReplace, XNameAccess
    void insertByName(const rtl::OUString& rName, const orv::Any& rElement) override;
    void removeByName(const rtl::OUString& rName) override;
    void replaceByName(const rtl::OUString& rName, const orv::Any& rElement) override;
    orv::Any getByName(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;

    // XIndexContainer, XIndexReplace, XIndexAccess
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override;
    void removeByIndex(sal_Int32 nIndex) override;
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override;
    sal_Int32 getCount() override;
    orv::Any getByIndex(sal_Int32 nIndex) override;

    // XEnumerationAccess, XContainer
    orv::Reference<container::XEnumeration> createEnumeration() override;
    void
    addContainerListener(const orv::Reference<container::XContainerListener>& xListener) override;
    void removeContainerListener(
        const orv::Reference<container::XContainerListener>& xListener) override;

    // XPropertyChangeListener: the children's names and the disposal of the form or a child.
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override;
    // The event's Source tells whether the form or a child has gone. The reference to it has to be
    // dropped here: formAs() would otherwise go on handing calls to a disposed form, and the
    // containers would go on offering a disposed child.
    void disposing(const lang::EventObject& rEvent) override;

private:
    /** The form as I, empty without a form or when it lacks I. */
    template <class I> orv::Reference<I> formAs() const
    {
        // QUERY asks the object for the interface and leaves the reference empty if it is not
        // supported; an empty form also gives an empty result. getAttachedForm() has returned by
        // the time the query runs, so no lock taken inside it is held during the call into the
        // form. The form is looked up anew each time, so two calls in a row can reach different
        // forms.
        return orv::Reference<I>(getAttachedForm(), orv::QUERY);
    }
    /** The method's result on the form, or the default without the form or its interface. */
    template <class I, class R, class... P, class... A>
    R forwardOr(R (I::*pMethod)(P...), std::type_identity_t<R> aDefault, A&&... aArgs)
    {
        const orv::Reference<I> xForm = formAs<I>();
        // The default stands in for a missing form or interface only. An exception thrown by the
        // form passes through to the caller and is not turned into the default.
        return xForm.is() ? (xForm.get()->*pMethod)(std::forward<A>(aArgs)...) : aDefault;
    }
    /** Calls the method on the form; nothing without the form or its interface. */
    template <class I, class... P, class... A> void forward(void (I::*pMethod)(P...), A&&... aArgs)
    {
        // The reference lives in the if statement and so holds the form for the whole call. A call
        // that finds no form is dropped silently, and the caller gets no sign of it. Only methods
        // returning void match the pointer type; one with a result has to go through forwardOr(),
        // where a default must be chosen.
        if (const orv::Reference<I> xForm = formAs<I>(); xForm.is())
            (xForm.get()->*pMethod)(std::forward<A>(aArgs)...);
    }

    /** Adds the listener; the first one registers the multiplexer with the form. */
    template <class I, class L>
    void addMultiplexed(OQbaPlainMultiplexer<L>& rMultiplexer, const orv::Reference<L>& xListener,
                        void (I::*pAdd)(const orv::Reference<L>&));
    /** Removes the listener; once none is left the multiplexer leaves the form. */
    template <class I, class L>
    void removeMultiplexed(OQbaPlainMultiplexer<L>& rMultiplexer,
                           const orv::Reference<L>& xListener,
                           void (I::*pRemove)(const orv::Reference<L>&));
    // The counterpart of addMultiplexed() for listeners tied to a property name. pAdd takes the
    // name too, so the multiplexer is registered with the form for a given property and not for
    // the form as a whole. L is deduced from the multiplexer, the listener and the method pointer,
    // and all three must agree exactly: a reference to a derived listener type does not compile.
    template <class L>
    void addKeyed(OQbaKeyedMultiplexer<L>& rMultiplexer, const rtl::OUString& rName,
                  const orv::Reference<L>& xListener,
                  void (beans::XPropertySet::*pAdd)(const rtl::OUString&,
                                                    const orv::Reference<L>&));
    // Needs the same name as the matching addKeyed() call, as a listener may be registered under
    // several names. The method passed must be the removing partner of the one used for adding, a
    // pairing the compiler cannot check because both have the same signature.
    template <class L>
    void removeKeyed(OQbaKeyedMultiplexer<L>& rMultiplexer, const rtl::OUString& rName,
                     const orv::Reference<L>& xListener,
                     void (beans::XPropertySet::*pRemove)(const rtl::OUString&,
                                                          const orv::Reference<L>&));

    /** Registers (or deregisters) every multiplexer that holds listeners with the form, and
        the adapter as the form's event listener. */
    void StartListening(const orv::Reference<qdbc::XRowSet>& xForm);
    // Takes the form as an argument, so it can work on one that m_xMainForm no longer holds. It
    // has to undo everything StartListening() registered: a multiplexer left behind on the old
    // form would keep passing that form's events to the clients as if they came from the adapter.
    void StopListening(const orv::Reference<qdbc::XRowSet>& xForm);
    /** Calls the load listeners directly, with the adapter as source. */
    void notifyLoadListeners(void (form::XLoadListener::*pMethod)(const lang::EventObject&));

    // The adapter inherits XInterface along many paths, so a plain conversion of this would be
    // ambiguous. Getting the reference in one place gives events a single, consistent source. The
    // result is counted and must not be created while the count is still zero, as in the
    // constructor: releasing it would destroy the object.
    orv::Reference<orv::XInterface> self();
    // Being const, it can read m_nNamePropHandle but not set it.
    sal_Int32 nameHandle() const;

    /** The element as a child, its name read (set first when one is given); throws
        IllegalArgumentException for an element that is no form component with properties. */
    orv::Reference<form::XFormComponent>
    checkedChild(const orv::Any& rElement, const rtl::OUString* pName, rtl::OUString& rReadName);
    // pName is a pointer so that "no name given" differs from an empty name. With null the child
    // keeps the name it already has; otherwise checkedChild() sets the given name on it first. The
    // child and the name read back must enter the two vectors at the same position.
    void implInsert(sal_Int32 nIndex, const orv::Any& rElement, const rtl::OUString* pName);
    // The position found in m_aChildNames is also the child's position in m_aChildren: with the
    // names "A", "B", "C", looking up "B" gives 1, and m_aChildren[1] is that child.
    sal_Int32 implIndexOf(const rtl::OUString& rName);
    // One function serves each kind of container event, the listener method being passed in. The
    // event has to be filled in beforehand, while the change is made, since by the time listeners
    // run outside the mutex another thread may have altered the children.
    void notifyContainer(
        void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
        const container::ContainerEvent& rEvent);

    // As the first member it is constructed before all the others and destroyed after them.
    OModuleClient m_aModuleClient;
    // Empty while no form is attached. Read it through getAttachedForm() or under the mutex,
    // because AttachForm() may replace it from another thread.
    orv::Reference<qdbc::XRowSet> m_xMainForm;
    // Mutable so that const methods such as getAttachedForm() can lock it. It is declared ahead of
    // the multiplexers and listener containers and therefore outlives them; keep that order, since
    // a container helper works with a mutex owned by someone else.
    mutable osl::Mutex m_aMutex;

    // This multiplexer is served from two sides: by the form's own load events and by
    // notifyLoadListeners() during an exchange. The second is needed because a form that was
    // loaded before it was attached has no reason to fire `loaded` again.
    QbaXLoadMultiplexer m_aLoadListeners;
    QbaXRowSetMultiplexer m_aRowSetListeners;
    QbaXRowSetApproveMultiplexer m_aRowSetApproveListeners;
    QbaXSQLErrorMultiplexer m_aErrorListeners;
    QbaXParameterMultiplexer m_aParameterListeners;
    QbaXSubmitMultiplexer m_aSubmitListeners;
    QbaXResetMultiplexer m_aResetListeners;
    // Held by property name, as is the vetoable one below; these two go through addKeyed() and
    // removeKeyed().
    QbaXPropertyChangeMultiplexer m_aPropertyChangeListeners;
    QbaXVetoableChangeMultiplexer m_aVetoablePropertyChangeListeners;
    QbaXPropertiesChangeMultiplexer m_aPropertiesChangeListeners;

    // A plain container and not a multiplexer, because here the adapter itself is the broadcaster.
    // Its listeners wait for the end of the adapter, which is not the same as the end of a form
    // that can be exchanged.
    cppo::OInterfaceContainerHelper m_aDisposeListeners;
    // Also a plain container: insertions, removals and replacements happen in the adapter's own
    // child list, so there is no form to register with.
    cppo::OInterfaceContainerHelper m_aContainerListeners;

    // A counted reference, which keeps the parent alive until setParent() or disposal replaces or
    // clears it.
    orv::Reference<orv::XInterface> m_xParent;
    // The order is the index order that clients see, so removing a child moves all later ones down
    // by one.
    std::vector<orv::Reference<form::XFormComponent>> m_aChildren;
    // Runs parallel to m_aChildren: entry i is the name of child i, and both must change together
    // under one lock. Taking child 1 out of "A", "B", "C" has to leave two entries in each vector;
    // if only the children were shortened, index 1 would hold the third child under the name "B".
    // A child can also be renamed from outside, which is why the adapter listens to the children's
    // names and updates this copy.
    std::vector<rtl::OUString> m_aChildNames;
    rtl::OUString m_sName;
    // The handle under which "Name" is reached through the fast property calls; -1 until one has
    // been set.
    sal_Int32 m_nNamePropHandle = -1;
};

} // namespace dared
