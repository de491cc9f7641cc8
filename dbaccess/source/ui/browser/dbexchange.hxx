// The clipboard and drag object of a table, query or rows of the data source browser: the data
// access descriptor always, and for a whole table or query its rows as rich text and HTML,
// rendered when a reader asks for them.

#pragma once

#include <copytable/tokenwriter.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <cppo/implbase.hxx>
#include <shapekit/dbaexchange.hxx>

#include <vector>

namespace dared
{

class ODataClipboard final
    : public cppo::ImplInheritanceHelper<qvx::ODataAccessObjectTransferable,
                                         com::tav::quor::lang::XEventListener>
{
public:
    /** Rows of a row set: the selection (row numbers from 1, empty for all) of the cursor. */
    ODataClipboard(const orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet,
                   const orv::Sequence<orv::Any>& rSelection,
                   const orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor);
    /** A table (command type 0) or query (1) of a data source, with its connection when there
        is one; xDataSource resolves queries for the exporters. */
    ODataClipboard(const rtl::OUString& rDataSource, sal_Int32 nCommandType,
                   const rtl::OUString& rCommand,
                   const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                   const rtl::Reference<dataaccess::ODataSource>& xDataSource);
    ~ODataClipboard() override;

    /** The connection or cursor went away: nothing is offered any more. */
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    bool WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                     sal_uInt32 nFormat) override;
    void ObjectReleased() override;

private:
    void listenTo(const orv::Reference<orv::XInterface>& xObject, bool bListen);
    void stopListening();
    void dropExporters();

    // Keeps the exporters alive while they are pointed to.
    std::vector<orv::Reference<com::tav::quor::lang::XEventListener>> m_aEventListeners;
    OHTMLImportExport* m_pHtml = nullptr;
    ORTFImportExport* m_pRtf = nullptr;
};

} // namespace dared
