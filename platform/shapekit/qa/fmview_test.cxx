// The form view's field controls: a text field bound to the column a data access descriptor
// names, or nothing when the descriptor does not name one completely.
#include <shapekit/fmview.hxx>
#include <shapekit/svdoorv.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qvx::DataAccessDescriptorProperty;

// Runs FmFormView::CreateFieldControl over a table of descriptors, each lacking a different part
// or none, and expects a control only for the complete one. Each row fills a fresh descriptor, and
// what the control's model then holds is read back property by property, with stringOf for the
// texts. A property that yields no string leaves the result empty, so it shows up as a failed
// comparison.
rtl::OUString stringOf(const QdrOrvObj& rControl, const char16_t* pName)
{
    rtl::OUString s;
    rControl.GetOrvControlModel()->getPropertyValue(rtl::OUString(pName)) >>= s;
    return s;
}

// A null text means the property is never put into the descriptor, while an empty one is put in
// with an empty value; both must lead to no control.
struct DescriptorCase
{
    const char* pWhat;
    const char16_t* pSource;
    const char16_t* pCommand;
    const char16_t* pColumn;
    bool bControl;
};

TEST(FmFormView, AFieldControlNeedsDataSourceCommandAndColumn)
{
    const DescriptorCase aCases[] = {
        {"all three", u"Bibliography", u"biblio", u"Author", true},
        {"no column", u"Bibliography", u"biblio", nullptr, false},
        {"no command", u"Bibliography", nullptr, u"Author", false},
        {"no data source", nullptr, u"biblio", u"Author", false},
        {"an empty column", u"Bibliography", u"biblio", u"", false},
    };
    for (const DescriptorCase& c : aCases)
    {
        qvx::ODataAccessDescriptor aDescriptor;
        if (c.pSource)
            aDescriptor[DataAccessDescriptorProperty::DataSource] <<= rtl::OUString(c.pSource);
        if (c.pCommand)
            aDescriptor[DataAccessDescriptorProperty::Command] <<= rtl::OUString(c.pCommand);
        if (c.pColumn)
            aDescriptor[DataAccessDescriptorProperty::ColumnName] <<= rtl::OUString(c.pColumn);
        // The command type is given in each row, so a refusal can only come from one of the three
        // texts.
        aDescriptor[DataAccessDescriptorProperty::CommandType] <<= sal_Int32(1);
        // The caller owns the control that is returned, hence the unique_ptr.
        std::unique_ptr<QdrOrvObj> pControl(FmFormView::CreateFieldControl(aDescriptor));
        // Past this check a null control is an expected refusal, and the row ends there.
        ASSERT_EQ(pControl != nullptr, c.bControl) << c.pWhat;
        if (!pControl)
            continue;
        EXPECT_EQ(pControl->GetModelServiceName(),
                  rtl::OUString(u"com.tav.quor.form.component.TextField"));
        ASSERT_TRUE(pControl->GetOrvControlModel().is());
        // The expected values are written out because just one row gets this far. A second
        // accepted row with other names would need them taken from the row. The column name serves
        // both as the bound field and as the label.
        EXPECT_EQ(stringOf(*pControl, u"DataField"), rtl::OUString(u"Author"));
        EXPECT_EQ(stringOf(*pControl, u"Label"), rtl::OUString(u"Author"));
        EXPECT_EQ(stringOf(*pControl, u"DataSourceName"), rtl::OUString(u"Bibliography"));
        EXPECT_EQ(stringOf(*pControl, u"Command"), rtl::OUString(u"biblio"));
        // Starting from -1 keeps a failed read from passing as the expected 1.
        sal_Int32 nType = -1;
        pControl->GetOrvControlModel()->getPropertyValue(rtl::OUString(u"CommandType")) >>= nType;
        EXPECT_EQ(nType, 1);
        EXPECT_EQ(pControl->GetLogicRect(), Rectangle(Point(), Size(5000, 700)));
    }
}
} // namespace
