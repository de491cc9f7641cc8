// The module's registration of view factories when drawings are not installed. The factories
// live to the end of the process, so this runs in a test program of its own, where nothing has
// registered them before.
#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshellbasekinds.hxx>

#include <appframe/docfac.hxx>
#include <itemstore/moduleoptions.hxx>

#include <gtest/gtest.h>

namespace
{
TEST(ViewFactoryModuleTest, DrawingsNotInstalledGetNoViewFactory)
{
    ASSERT_EQ(qd::BrevantViewShellBase::Factory(), nullptr) << "registered before the test";
    QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Draw, false);
    qd::RegisterViewShellBaseFactories();
    EXPECT_EQ(qd::GraphicDocShell::Factory().GetViewFactoryCount(), 0);
    EXPECT_EQ(qd::GraphicViewShellBase::Factory(), nullptr);
    EXPECT_EQ(qd::DrawDocShell::Factory().GetViewFactoryCount(), 4);
    QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Draw, true);
}
} // namespace
