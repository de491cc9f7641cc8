// A temporary dBASE folder reached as the office reaches it: an office context that loads the
// driver component, and its driver manager.
#pragma once

#include "dbasetest.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <osl/file.h>

namespace dbasetest
{

// Gives a test a ready driver manager over an office context to which it adds the driver library
// libdbasedrv.so. SetUp creates the context, then asks its service manager for the driver manager;
// TearDown lets go of them in the opposite order, before the base class finishes. Tests derive
// from the class and reach the folder through url() and m_xManager.
class OfficeFolderTest : public TempDir
{
protected:
    void SetUp() override
    {
        TempDir::SetUp();
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdbasedrv.so"));
        m_xContext = office::createOfficeContext(setup);
        com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> factory(
            m_xContext->getServiceManager(), com::tav::quor::orv::QUERY_THROW);
        // QUERY_THROW makes a missing service an exception here, not a null reference in a later
        // test.
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                       com::tav::quor::orv::QUERY_THROW);
    }
    void TearDown() override
    {
        m_xManager.clear();
        // googletest runs TearDown even after SetUp threw, so the context may still be empty.
        if (m_xContext.is())
            com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>(
                m_xContext, com::tav::quor::orv::QUERY)
                ->dispose();
        m_xContext.clear();
        TempDir::TearDown();
    }
    rtl::OUString folderUrl() const
    {
        rtl::OUString fileUrl;
        rtl::OUString system = ou(m_sDir);
        osl_getFileURLFromSystemPath(system.pData, &fileUrl.pData);
        return fileUrl;
    }
    rtl::OUString url() const { return rtl::OUString(u"qdbc:dbase:") + folderUrl(); }

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDriverManager> m_xManager;
};

} // namespace dbasetest
