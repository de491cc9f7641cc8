// The office loads the formula editor's library by name, as it loads every component.
#include <officefixture.hxx>

#include <gtest/gtest.h>

class FormulaComponent : public officetest::OfficeFixture
{
};

TEST_F(FormulaComponent, OfficeRegistersTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libformulaed.so")}));
    ASSERT_TRUE(m_xContext.is());
    ASSERT_TRUE(ServiceFactory().is());
}
