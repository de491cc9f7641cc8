// The office as a component's test reaches it: a context whose service manager has the given
// component libraries registered through the host's loader, disposed after the test.
//
//   class MyComponent : public officetest::OfficeFixture {};
//   TEST_F(MyComponent, ...)
//   {
//       ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libmine.so")}));
//       ...
//   }
//
// Bare library names are looked for in the office's program directory, which the host finds
// from its own library, so the tests run from any working directory.
#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace officetest
{
class OfficeFixture : public ::testing::Test
{
protected:
    // Builds the office with the libraries registered, and the configuration of the directory
    // (a file URL; none by default); when the office refuses one, the test fails with the
    // office's message and the context stays empty.
    void StartOffice(const std::vector<rtl::OUString>& rComponents,
                     const rtl::OUString& rConfiguration = {});
    // The service manager as a service factory; empty before StartOffice.
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>
    ServiceFactory() const;
    void TearDown() override;

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
};
} // namespace officetest
