// The form grid view: a grid browser over the rows of a form another frame owns.
#include <browser/exsrcbrw.hxx>

#include <browser/brwview.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/form/XGridColumnFactory.hxx>
#include <com/tav/quor/form/XLoadable.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace dared
{

using rtl::OUString;

namespace
{
// These three are served by this controller itself: queryDispatch answers them with this object
// and dispatch carries them out. A further command of this kind has to be added in both places.
constexpr char16_t ATTACH_TO_FORM[] = u".orv:FormSlots/AttachToForm";
constexpr char16_t ADD_GRID_COLUMN[] = u".orv:FormSlots/AddGridColumn";
constexpr char16_t CLEAR_VIEW[] = u".orv:FormSlots/ClearView";
// The frame search flag that looks in the parent frame.
constexpr sal_Int32 SEARCH_PARENT = 1;

// The record commands another frame's form controller serves for the attached form.
constexpr const char16_t* REDIRECTED_COMMANDS[] = {
    u".orv:FormSlots/moveToFirst", u".orv:FormSlots/moveToPrev", u".orv:FormSlots/moveToNext",
    u".orv:FormSlots/moveToLast",  u".orv:FormSlots/moveToNew",  u".orv:FormSlots/undoRecord"};
} // namespace

// The listener container shares the controller's mutex instead of having one of its own.
QbaExternalSourceBrowser::QbaExternalSourceBrowser(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ImplInheritanceHelper(xORB), m_aModifyListeners(getMutex())
{
}

QbaExternalSourceBrowser::~QbaExternalSourceBrowser() = default;

OUString QbaExternalSourceBrowser::getImplementationName_Static()
{
    return OUString(u"org.lumivex.comp.vov.OFormGridView");
}

orv::Sequence<OUString> QbaExternalSourceBrowser::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.FormGridView")};
}

orv::Reference<orv::XInterface>
QbaExternalSourceBrowser::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // Picks one of several paths to XInterface, which would otherwise be ambiguous.
    return static_cast<frame::XDispatchProvider*>(new QbaExternalSourceBrowser(xORB));
}

bool QbaExternalSourceBrowser::supportsService(const OUString& rServiceName)
{
    return cppo::supportsService(this, rServiceName);
}

orv::Reference<com::tav::quor::awt::XWindow> QbaExternalSourceBrowser::getComponentWindow()
{
    return ZAVOrvHelper::GetInterface(getView());
}

// The base class asks for a row set and gets an adapter that stands in for whatever form is
// attached later. The member points to the same object, which is how attachMasterForm can exchange
// the form behind it while the base keeps its row set.
orv::Reference<qdbc::XRowSet> QbaExternalSourceBrowser::createRowSetComponent()
{
    m_xDataSourceImpl = new QbaXFormAdapter;
    return m_xDataSourceImpl.get();
}

void QbaExternalSourceBrowser::dispose()
{
    if (isDisposed())
        return;
    // The order counts: modify listeners are told while the object is still whole, and the form's
    // load listener is removed while the adapter can still name the form. The adapter is released
    // last, after the base class has finished with it.
    m_aModifyListeners.disposeAndClear(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
    stopFormListening();
    QbaXDataBrowserController::dispose();
    // The base let go of the adapter with its row set.
    m_xDataSourceImpl.clear();
}

orv::Reference<frame::XDispatch>
QbaExternalSourceBrowser::queryDispatch(const util::URL& rURL, const OUString& rTargetFrameName,
                                        sal_Int32 nSearchFlags)
{
    // A provider asked below may ask this controller again: that inner request gets nothing.
    if (m_bInQueryDispatch)
        return {};
    // Resets the flag on every way out, by return or by exception. A flag left set would make all
    // later requests come back empty.
    struct Flag
    {
        bool& r;
        explicit Flag(bool& rFlag) : r(rFlag) { r = true; }
        ~Flag() { r = false; }
    } aInQuery(m_bInQueryDispatch);
    orv::Reference<frame::XDispatch> xResult;
    const OUString& rComplete = rURL.Complete;
    if (rComplete == ATTACH_TO_FORM || rComplete == ADD_GRID_COLUMN || rComplete == CLEAR_VIEW)
        xResult = this;
    else if (std::any_of(std::begin(REDIRECTED_COMMANDS), std::end(REDIRECTED_COMMANDS),
                         [&](const char16_t* p) { return rComplete == p; }))
    {
        // Works on a copy, as the request itself must stay unchanged for the fallback below. The
        // URL is split into its parts, given the mark and put together again, so that the mark
        // also reaches the complete URL.
        util::URL aURL = rURL;
        const orv::Reference<util::XURLTransformer>& xTransformer = getURLTransformer();
        if (xTransformer.is())
            xTransformer->parseStrict(aURL);
        aURL.Mark = OUString(u"DB/FormGridView");
        if (xTransformer.is())
            xTransformer->assemble(aURL);
        const orv::Reference<frame::XDispatchProvider> xProvider(getFrame(), orv::QUERY);
        // The caller's search flags are replaced, so the request goes to the parent frame, where
        // the controller of the attached form can answer it.
        if (xProvider.is())
            xResult = xProvider->queryDispatch(aURL, rTargetFrameName, SEARCH_PARENT);
    }
    // Reached for all other commands, and for a record command that found no provider or no
    // answer; the base class then gets the original URL and flags.
    if (!xResult.is())
        xResult = OGenericOrvController::queryDispatch(rURL, rTargetFrameName, nSearchFlags);
    return xResult;
}

orv::Sequence<orv::Reference<frame::XDispatch>> QbaExternalSourceBrowser::queryDispatches(
    const orv::Sequence<frame::DispatchDescriptor>& rDescriptors)
{
    // One slot for each request in the same order, empty where nothing serves the command. Each
    // request goes through queryDispatch on its own, so the rules there hold here too.
    orv::Sequence<orv::Reference<frame::XDispatch>> aResult(rDescriptors.getLength());
    for (sal_Int32 i = 0; i < rDescriptors.getLength(); ++i)
        aResult[i] = queryDispatch(rDescriptors[i].FeatureURL, rDescriptors[i].FrameName,
                                   rDescriptors[i].SearchFlags);
    return aResult;
}

void QbaExternalSourceBrowser::dispatch(const util::URL& rURL,
                                        const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const OUString& rComplete = rURL.Complete;
    if (rComplete == ADD_GRID_COLUMN)
    {
        addGridColumn(rArgs);
        return;
    }
    if (rComplete == CLEAR_VIEW)
    {
        clearGrid();
        return;
    }
    if (rComplete == ATTACH_TO_FORM)
    {
        // The adapter comes from createRowSetComponent and is gone after dispose; without it there
        // is nothing to attach a form to.
        if (!m_xDataSourceImpl)
            return;
        for (const beans::PropertyValue& rArg : rArgs)
        {
            // The first MasterForm argument that holds an interface decides, and later ones are
            // not looked at. If it is no row set, the present form stays attached; detaching is
            // the task of the ClearView command.
            if (rArg.Name != u"MasterForm" ||
                rArg.Value.getValueTypeClass() != orv::TypeClass_INTERFACE)
                continue;
            const orv::Reference<qdbc::XRowSet> xMaster(rArg.Value, orv::QUERY);
            if (xMaster.is())
                attachMasterForm(xMaster);
            return;
        }
        return;
    }
    OGenericOrvController::dispatch(rURL, rArgs);
}

// The arguments of the wrong type are ignored; a property the column refuses is skipped.
void QbaExternalSourceBrowser::addGridColumn(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OUString aType;
    sal_Int16 nPosition = -1;
    orv::Sequence<beans::PropertyValue> aProperties;
    for (const beans::PropertyValue& rArg : rArgs)
    {
        if (rArg.Name == u"ColumnType")
            rArg.Value >>= aType;
        else if (rArg.Name == u"ColumnPosition" &&
                 rArg.Value.getValueType() == orv::typeOf<sal_Int16>())
            rArg.Value >>= nPosition;
        else if (rArg.Name == u"ColumnProperties")
            rArg.Value >>= aProperties;
    }
    if (aType.isEmpty())
        aType = OUString(u"TextField");
    const rtl::Reference<FmGridModel>& xModel = getGridModel();
    if (!xModel.is())
        return;
    // A model that cannot create columns raises an exception here, before anything has been
    // changed.
    const orv::Reference<form::XGridColumnFactory> xFactory(
        static_cast<container::XIndexContainer*>(xModel.get()), orv::QUERY_THROW);
    const orv::Reference<beans::XPropertySet> xColumn = xFactory->createColumn(aType);
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xColumn.is() ? xColumn->getPropertySetInfo() : orv::Reference<beans::XPropertySetInfo>();
    // Properties the column does not know are passed over without an exception. The try stands
    // inside the loop, so one refused value does not cost the remaining ones.
    for (const beans::PropertyValue& rProperty : aProperties)
    {
        if (!xInfo.is() || !xInfo->hasPropertyByName(rProperty.Name))
            continue;
        try
        {
            xColumn->setPropertyValue(rProperty.Name, rProperty.Value);
        }
        catch (const orv::Exception&)
        {
            // The column keeps its default for a value it cannot take; the others still go in.
            cppo::logDroppedException();
        }
    }
    const orv::Reference<container::XIndexContainer> xColumns(
        static_cast<container::XIndexContainer*>(xModel.get()));
    // Brings the position into the range from 0 to the column count. With three columns, 7 becomes
    // 3 and appends, 2 stays 2, and the default of -1 becomes 0 and puts the column in front.
    const sal_Int32 nAt =
        std::max<sal_Int32>(std::min<sal_Int32>(nPosition, xColumns->getCount()), 0);
    xColumns->insertByIndex(nAt, orv::Any(xColumn));
}

// The outside form's cursor is put back where it stood before it was attached.
void QbaExternalSourceBrowser::attachMasterForm(const orv::Reference<qdbc::XRowSet>& xMaster)
{
    // clearGrid calls this with an empty reference. Both queries then give nothing, the old form
    // is detached, and the method ends before the steps that need a form.
    const orv::Reference<qdbcx::XRowLocate> xLocate(xMaster, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xProps(xMaster, orv::QUERY);
    orv::Any aOldPosition;
    bool bWasInsertRow = false;
    bool bBeforeFirst = true;
    bool bAfterLast = true;
    try
    {
        if (xLocate.is() && xMaster.is())
        {
            bBeforeFirst = xMaster->isBeforeFirst();
            bAfterLast = xMaster->isAfterLast();
            // A bookmark needs a current row, so none is asked for while the cursor stands before
            // the first or after the last row.
            if (!bBeforeFirst && !bAfterLast)
                aOldPosition = xLocate->getBookmark();
        }
        // The insert row is remembered separately, since it is reached by moveToInsertRow and not
        // by a bookmark.
        if (xProps.is())
            xProps->getPropertyValue(u"IsNew") >>= bWasInsertRow;
    }
    catch (const orv::Exception&)
    {
        // A form that cannot tell where it stands is attached as it is.
        cppo::logDroppedException();
    }

    // Must come before AttachForm: stopFormListening asks the adapter for its form, and after the
    // exchange that would be the new one, leaving this object registered at the old form.
    stopFormListening();
    m_xDataSourceImpl->AttachForm(xMaster);
    startFormListening();
    if (!xMaster.is())
        return;

    // The columns find their fields in the form now attached.
    if (QbaGridControl* pGrid = getGridWindow())
        pGrid->columnsChanged();
    onRowSetLoaded();
    InvalidateAll();
    // Loading the grid may have moved the cursor, so it is restored last. The insert row takes
    // precedence, then the bookmark, then the two ends: a cursor on the fifth row has both end
    // flags false and returns by its bookmark, while one after the last row has no bookmark and
    // goes to afterLast.
    const orv::Reference<qdbc::XResultSetUpdate> xUpdate(xMaster, orv::QUERY);
    try
    {
        if (bWasInsertRow && xUpdate.is())
            xUpdate->moveToInsertRow();
        else if (xLocate.is() && aOldPosition.hasValue())
            xLocate->moveToBookmark(aOldPosition);
        else if (bBeforeFirst)
            xMaster->beforeFirst();
        else if (bAfterLast)
            xMaster->afterLast();
    }
    catch (const orv::Exception&)
    {
        // The form stays where the grid left it.
        cppo::logDroppedException();
    }
}

void QbaExternalSourceBrowser::clearGrid()
{
    // Detaches the form first, so that the load listener is gone and the grid has no rows behind
    // it when its columns are removed.
    attachMasterForm({});
    if (const rtl::Reference<FmGridModel>& xModel = getGridModel(); xModel.is())
        xModel->removeAllColumns();
}

void QbaExternalSourceBrowser::startFormListening()
{
    if (!m_xDataSourceImpl)
        return;
    // Registers at the form the adapter holds now, so it has to follow AttachForm. A form that is
    // not loadable is attached without load events.
    const orv::Reference<form::XLoadable> xLoadable(m_xDataSourceImpl->getAttachedForm(),
                                                    orv::QUERY);
    if (xLoadable.is())
        xLoadable->addLoadListener(this);
}

void QbaExternalSourceBrowser::stopFormListening()
{
    if (!m_xDataSourceImpl)
        return;
    const orv::Reference<form::XLoadable> xLoadable(m_xDataSourceImpl->getAttachedForm(),
                                                    orv::QUERY);
    if (xLoadable.is())
        xLoadable->removeLoadListener(this);
}

bool QbaExternalSourceBrowser::isAttachedForm(const orv::Reference<orv::XInterface>& xSource) const
{
    if (!m_xDataSourceImpl)
        return false;
    const orv::Reference<orv::XInterface> xForm(m_xDataSourceImpl->getAttachedForm(), orv::QUERY);
    // Both sides are compared as XInterface, the one interface whose reference identifies an
    // object. With no form attached the answer is false, even for an event without a source.
    return xForm.is() && xForm == xSource;
}

void QbaExternalSourceBrowser::disposing(const lang::EventObject& rSource)
{
    // When the attached form goes away, the grid lets go of it before the base class handles the
    // event; for other sources the base acts alone.
    if (isAttachedForm(rSource.Source))
        clearGrid();
    QbaXDataBrowserController::disposing(rSource);
}

void QbaExternalSourceBrowser::unloading(const lang::EventObject& rEvent)
{
    // Once the form is unloaded its rows are gone, so the view is emptied just as when the form is
    // disposed. Showing it again takes a new AttachToForm command.
    if (isAttachedForm(rEvent.Source))
        clearGrid();
}

void QbaExternalSourceBrowser::modified()
{
    // The base class updates its own state first, so a listener that asks the controller in return
    // finds the change already taken in.
    QbaXDataBrowserController::modified();
    m_aModifyListeners.notifyEach(&util::XModifyListener::modified,
                                  lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
}

void QbaExternalSourceBrowser::addModifyListener(
    const orv::Reference<util::XModifyListener>& xListener)
{
    m_aModifyListeners.addInterface(xListener);
}

void QbaExternalSourceBrowser::removeModifyListener(
    const orv::Reference<util::XModifyListener>& xListener)
{
    m_aModifyListeners.removeInterface(xListener);
}

} // namespace dared
