// The office loads the formula editor's library by name, as it loads every component.
#include <officefixture.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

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

TEST_F(FormulaComponent, FormulaDocumentByServiceName)
{
    namespace orv = com::tav::quor::orv;
    namespace beans = com::tav::quor::beans;
    namespace lang = com::tav::quor::lang;
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libformulaed.so")}));
    orv::Reference<orv::XInterface> xDoc =
        ServiceFactory()->createInstance(u"com.tav.quor.formula.FormulaProperties");
    ASSERT_TRUE(xDoc.is());
    orv::Reference<lang::XServiceInfo> xInfo(xDoc, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(rtl::OUString(u"com.tav.quor.comp.math.FormulaDocument"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.OfficeDocument"));

    orv::Reference<beans::XPropertySet> xProps(xDoc, orv::QUERY);
    ASSERT_TRUE(xProps.is());
    xProps->setPropertyValue(u"Formula", orv::makeAny(rtl::OUString(u"a^2 + b^2 = c^2")));
    EXPECT_EQ(orv::Any(rtl::OUString(u"a^2 + b^2 = c^2")), xProps->getPropertyValue(u"Formula"));
    const orv::Reference<beans::XPropertySetInfo> xSetInfo = xProps->getPropertySetInfo();
    ASSERT_TRUE(xSetInfo.is());
    EXPECT_EQ(62, xSetInfo->getProperties().getLength());
    EXPECT_TRUE(xSetInfo->hasPropertyByName(u"RelativeFontHeightLimits"));
    EXPECT_THROW(xProps->setPropertyValue(u"Alignment", orv::makeAny(sal_Int16(7))),
                 lang::IllegalArgumentException);

    // Each request is a new document.
    orv::Reference<beans::XPropertySet> xOther(
        ServiceFactory()->createInstance(u"com.tav.quor.formula.FormulaProperties"), orv::QUERY);
    ASSERT_TRUE(xOther.is());
    EXPECT_EQ(orv::Any(rtl::OUString()), xOther->getPropertyValue(u"Formula"));
}
