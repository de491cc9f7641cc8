// The chart module as the report designer meets it: a chart document with a database data
// provider, a title and its stored form, and the provider's rows.
#pragma once

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/XFormattedString.hxx>
#include <com/tav/quor/chart2/XTitle.hxx>
#include <com/tav/quor/chart2/XTitled.hxx>
#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>

#include "chartview.hxx"

#include <awtbridge/inplaceview.hxx>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chartmodel
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace chart2 = com::tav::quor::chart2;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

/** The rows a provider read: column names, then the values of each row as text. */
struct ChartData
{
    std::vector<OUString> aColumns;
    std::vector<std::vector<OUString>> aRows;
};

struct OUStringLess
{
    bool operator()(const OUString& a, const OUString& b) const { return a.compareTo(b) < 0; }
};

class DatabaseDataProvider
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<chart2::data::XDatabaseDataProvider, beans::XPropertySet,
                                           beans::XPropertySetInfo, lang::XInitialization,
                                           lang::XServiceInfo>
{
public:
    DatabaseDataProvider();

    // XDatabaseDataProvider: each attribute is the property of its name.
    orv::Sequence<OUString> getMasterFields() override
    {
        return get<orv::Sequence<OUString>>(u"MasterFields");
    }
    void setMasterFields(const orv::Sequence<OUString>& r) override
    {
        setPropertyValue(u"MasterFields", orv::Any(r));
    }
    orv::Sequence<OUString> getDetailFields() override
    {
        return get<orv::Sequence<OUString>>(u"DetailFields");
    }
    void setDetailFields(const orv::Sequence<OUString>& r) override
    {
        setPropertyValue(u"DetailFields", orv::Any(r));
    }
    OUString getCommand() override { return get<OUString>(u"Command"); }
    void setCommand(const OUString& r) override { setPropertyValue(u"Command", orv::Any(r)); }
    sal_Int32 getCommandType() override { return get<sal_Int32>(u"CommandType"); }
    void setCommandType(sal_Int32 n) override { setPropertyValue(u"CommandType", orv::Any(n)); }
    OUString getFilter() override { return get<OUString>(u"Filter"); }
    void setFilter(const OUString& r) override { setPropertyValue(u"Filter", orv::Any(r)); }
    bool getEscapeProcessing() override { return get<bool>(u"EscapeProcessing"); }
    void setEscapeProcessing(bool b) override
    {
        setPropertyValue(u"EscapeProcessing", orv::Any(b));
    }
    sal_Int32 getRowLimit() override { return get<sal_Int32>(u"RowLimit"); }
    void setRowLimit(sal_Int32 n) override { setPropertyValue(u"RowLimit", orv::Any(n)); }
    orv::Reference<qdbc::XConnection> getActiveConnection() override
    {
        return get<orv::Reference<qdbc::XConnection>>(u"ActiveConnection");
    }
    void setActiveConnection(const orv::Reference<qdbc::XConnection>& x) override
    {
        setPropertyValue(u"ActiveConnection", orv::Any(x));
    }
    /** Reads the command's rows (at most the row limit, when there is one). */
    void execute() override;
    /** Reads at most nLimit rows of the command; all of them for 0. */
    void read(sal_Int32 nLimit);

    // XPropertySet
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;
    void
    addPropertyChangeListener(const OUString& rName,
                              const orv::Reference<beans::XPropertyChangeListener>& x) override;
    void
    removePropertyChangeListener(const OUString& rName,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override;
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    // XPropertySetInfo
    orv::Sequence<beans::Property> getProperties() override;
    beans::Property getPropertyByName(const OUString& rName) override;
    bool hasPropertyByName(const OUString& rName) override;

    /** The connection, plain or as the named value "ActiveConnection". */
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    OUString getImplementationName() override;
    bool supportsService(const OUString& rName) override;
    orv::Sequence<OUString> getSupportedServiceNames() override;

    ChartData getData() const;

protected:
    void disposing() override;

private:
    orv::Any value(const OUString& rName) const;
    template <class T> T get(const char16_t* pName) const { return value(pName).template get<T>(); }

    std::map<OUString, orv::Any, OUStringLess> m_aValues;
    std::vector<std::pair<OUString, orv::Reference<beans::XPropertyChangeListener>>> m_aListeners;
    ChartData m_aData;
};

class FormattedString : public cppo::WeakImplHelper<chart2::XFormattedString, lang::XServiceInfo>
{
public:
    OUString getString() override;
    void setString(const OUString& r) override;
    OUString getImplementationName() override;
    bool supportsService(const OUString& rName) override;
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    osl::Mutex m_aMutex;
    OUString m_aText;
};

class Title : public cppo::WeakImplHelper<chart2::XTitle, lang::XServiceInfo>
{
public:
    orv::Sequence<orv::Reference<chart2::XFormattedString>> getText() override;
    void setText(const orv::Sequence<orv::Reference<chart2::XFormattedString>>& r) override;
    OUString getImplementationName() override;
    bool supportsService(const OUString& rName) override;
    orv::Sequence<OUString> getSupportedServiceNames() override;

    /** The runs' texts one after the other. */
    OUString getWholeText();

private:
    osl::Mutex m_aMutex;
    orv::Sequence<orv::Reference<chart2::XFormattedString>> m_aText;
};

/** A chart document: its data provider and data arguments, its title and its class ("chart:bar"
    unless the stored chart names another); stored as an OpenDocument chart's content.xml, or
    as a report's chart when its provider reads a connection's rows. */
class ChartModel
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<chart2::XChartDocument, chart2::data::XDataReceiver,
                                           chart2::XTitled, document::XStorageBasedDocument,
                                           lang::XServiceInfo, embed::XVisualObject,
                                           embed::XInplaceDocument, util::XModifiable>
{
public:
    explicit ChartModel(const orv::Reference<orv::XComponentContext>& xContext);

    // XModel: the chart shows in no frame of its own here.
    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>&) override {}
    void disconnectController(const orv::Reference<frame::XController>&) override {}
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;
    orv::Reference<frame::XController> getCurrentController() override { return {}; }
    void setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    orv::Reference<chart2::data::XDataProvider> getDataProvider() override;
    void attachDataProvider(const orv::Reference<chart2::data::XDataProvider>& x) override;
    void setArguments(const orv::Sequence<beans::PropertyValue>& rArguments) override;
    orv::Reference<chart2::XTitle> getTitleObject() override;
    void setTitleObject(const orv::Reference<chart2::XTitle>& x) override;

    // XStorageBasedDocument: "content.xml" of the storage
    void loadFromStorage(const orv::Reference<embed::XStorage>& xStorage,
                         const orv::Sequence<beans::PropertyValue>&) override;
    void storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                        const orv::Sequence<beans::PropertyValue>&) override;
    void switchToStorage(const orv::Reference<embed::XStorage>& xStorage) override;
    orv::Reference<embed::XStorage> getDocumentStorage() override;
    void addStorageChangeListener(const orv::Reference<document::XStorageChangeListener>&) override
    {
    }
    void
    removeStorageChangeListener(const orv::Reference<document::XStorageChangeListener>&) override
    {
    }

    OUString getImplementationName() override;
    bool supportsService(const OUString& rName) override;
    orv::Sequence<OUString> getSupportedServiceNames() override;

    // XVisualObject: the chart keeps the size its container gives it; its picture is a PNG.
    void setVisualAreaSize(sal_Int64, const com::tav::quor::awt::Size&) override {}
    com::tav::quor::awt::Size getVisualAreaSize(sal_Int64) override { return {}; }
    embed::VisualRepresentation getPreferredVisualRepresentation(sal_Int64) override;
    sal_Int32 getMapUnit(sal_Int64) override { return 0; }

    // XInplaceDocument: the chart and a line for its title in the container's window.
    void showInplaceView(const orv::Reference<com::tav::quor::awt::XWindow>& xParent,
                         const com::tav::quor::awt::Rectangle& rArea,
                         const orv::Reference<embed::XEmbeddedObject>& xObject) override;
    void setInplaceArea(const com::tav::quor::awt::Rectangle& rArea) override;
    void hideInplaceView() override;
    bool isInplaceViewShown() override;
    awtbridge::InplaceEditView* GetInplaceView() const { return m_pInplaceView.get(); }

    // XModifiable: set by an edit in the chart's own view; nobody is told of a change.
    bool isModified() override;
    void setModified(bool bModified) override;
    void addModifyListener(const orv::Reference<util::XModifyListener>&) override {}
    void removeModifyListener(const orv::Reference<util::XModifyListener>&) override {}

    /** The title's whole text; empty without a title. */
    OUString getTitleText();
    /** A title of that one text; none for an empty text. */
    void setTitleText(const OUString& rText);

    /** What a stored chart's content says, read back by loadFromStorage. */
    void setStoredClass(const OUString& rClass, const OUString& rTitle);

protected:
    void disposing() override;

private:
    bool hasCategories() const;
    /** The class, categories, title and the provider's settings, as one text; under the mutex. */
    OUString stateKey();

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<chart2::data::XDataProvider> m_xProvider;
    orv::Reference<chart2::XTitle> m_xTitle;
    orv::Reference<embed::XStorage> m_xStorage;
    orv::Sequence<beans::PropertyValue> m_aArguments;
    OUString m_aClass = u"chart:bar";
    sal_Int32 m_nControllerLocks = 0;
    std::string m_aLoadedContent; // content.xml as read, empty for a new chart
    OUString m_aLoadedState;
    std::unique_ptr<awtbridge::InplaceEditView> m_pInplaceView;
    bool m_bModified = false;
};
} // namespace chartmodel
