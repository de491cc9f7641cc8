// The office loads the formula editor's library by name, as it loads every component.
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

#include <com/tav/quor/orv/Exception.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

TEST(FormulaComponent, OfficeRegistersTheLibrary)
{
    office::OfficeSetup aSetup;
    aSetup.components = {rtl::OUString(u"libformulaed.so")};
    orv::Reference<orv::XComponentContext> xContext;
    try
    {
        xContext = office::createOfficeContext(aSetup);
    }
    catch (const orv::Exception& e)
    {
        FAIL() << rtl::OUStringToOString(e.Message, RTL_TEXTENCODING_UTF8).getStr();
    }
    ASSERT_TRUE(xContext.is());
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(), orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
}
