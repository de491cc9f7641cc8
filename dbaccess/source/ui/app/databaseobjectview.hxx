// The launchers that open one database object (a table, query or view in its designer, a
// table or query in the data browser, the relation design, a report design) in a new top
// frame: each names the component URL and the load arguments its controller reads.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;

class DatabaseObjectView
{
public:
    using Arguments = orv::Sequence<com::tav::quor::beans::PropertyValue>;

    DatabaseObjectView(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame,
        const rtl::OUString& rComponentURL);
    virtual ~DatabaseObjectView();
    DatabaseObjectView(const DatabaseObjectView&) = delete;
    DatabaseObjectView& operator=(const DatabaseObjectView&) = delete;

    /** rDataSource holds a data source name or an XDataSource. */
    orv::Reference<com::tav::quor::lang::XComponent>
    openNamedObject(const orv::Any& rDataSource, const rtl::OUString& rObjectName,
                    const Arguments& rExtraArgs);
    orv::Reference<com::tav::quor::lang::XComponent>
    openNewObject(const orv::Reference<com::tav::quor::qdbc::XDataSource>& xDataSource);

    /** Why the last open gave nothing (empty after a success): the caller shows it. */
    const rtl::OUString& lastFailure() const { return m_sLastFailure; }
    const rtl::OUString& componentURL() const { return m_sComponentURL; }
    /** The frame the object opens in instead of a new top frame (the preview's). */
    void setTargetFrame(const orv::Reference<com::tav::quor::frame::XComponentLoader>& xFrame)
    {
        m_xFrameLoader = xFrame;
    }

    /** The load arguments the launcher passes for the object (before the caller's extras). */
    Arguments loadArguments(const orv::Any& rDataSource, const rtl::OUString& rObjectName);

protected:
    virtual orv::Reference<com::tav::quor::lang::XComponent>
    openObject(const orv::Any& rDataSource, const rtl::OUString& rObjectName,
               const Arguments& rExtraArgs);
    virtual void fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                                   const rtl::OUString& rObjectName);

    orv::Reference<com::tav::quor::qdbc::XConnection> fetchActiveConnection() const;
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>&
    getApplicationUI() const
    {
        return m_xApplication;
    }
    orv::Reference<com::tav::quor::lang::XComponent> loadComponent(const Arguments& rArgs);
    void setFailure(const rtl::OUString& rWhy) { m_sLastFailure = rWhy; }

private:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<com::tav::quor::frame::XFrame> m_xParentFrame;
    orv::Reference<com::tav::quor::frame::XComponentLoader> m_xFrameLoader;
    orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI> m_xApplication;
    rtl::OUString m_sComponentURL;
    rtl::OUString m_sLastFailure;
};

class QueryDesigner : public DatabaseObjectView
{
public:
    QueryDesigner(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame, bool bCreateView,
        bool bPreferSQLView);

protected:
    void fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                           const rtl::OUString& rObjectName) override;

private:
    sal_Int32 m_nCommandType;
    bool m_bPreferSQLView;
};

class TableDesigner : public DatabaseObjectView
{
public:
    TableDesigner(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame);

protected:
    orv::Reference<com::tav::quor::lang::XComponent>
    openObject(const orv::Any& rDataSource, const rtl::OUString& rObjectName,
               const Arguments& rExtraArgs) override;
    void fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                           const rtl::OUString& rObjectName) override;

private:
    orv::Reference<orv::XInterface> queryProvidedTableEditor(const rtl::OUString& rTableName) const;
};

class ResultSetBrowser : public DatabaseObjectView
{
public:
    ResultSetBrowser(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame, bool bTable);

protected:
    void fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                           const rtl::OUString& rObjectName) override;

private:
    bool m_bTable;
};

class RelationDesigner : public DatabaseObjectView
{
public:
    RelationDesigner(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame);
};

class ReportDesigner : public DatabaseObjectView
{
public:
    ReportDesigner(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xApplication,
        const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame);
};

} // namespace dared
