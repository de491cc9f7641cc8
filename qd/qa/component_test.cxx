// The office loads the presentation module's library by name, as it loads every component.
#include <officefixture.hxx>

#include <gtest/gtest.h>

class PresentationComponent : public officetest::OfficeFixture
{
};

TEST_F(PresentationComponent, OfficeRegistersTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libpdmodule.so")}));
    ASSERT_TRUE(m_xContext.is());
    EXPECT_TRUE(ServiceFactory().is());
}
