/*
 * Turns a description of a database column into a drawing object that holds a text field control.
 * The descriptor has to name a data source, a command and a column; if one is missing, no object
 * is made. The values are put into a fresh property bag, which becomes the control's model, and
 * the caller receives the finished object.
 */
#include <shapekit/fmview.hxx>

#include <shapekit/fmgridif.hxx>
#include <shapekit/svdoorv.hxx>

#include <rtl/ref.hxx>

namespace orv = com::tav::quor::orv;
using qvx::DataAccessDescriptorProperty;

namespace
{
rtl::OUString stringOf(const qvx::ODataAccessDescriptor& r, DataAccessDescriptorProperty e)
{
    rtl::OUString s;
    // A missing entry, or one that holds no string, leaves the result empty, which the caller
    // treats as not given.
    if (r.has(e))
        r[e] >>= s;
    return s;
}
} // namespace

QdrOrvObj* FmFormView::CreateFieldControl(const qvx::ODataAccessDescriptor& rDescriptor)
{
    const rtl::OUString aSource = stringOf(rDescriptor, DataAccessDescriptorProperty::DataSource);
    const rtl::OUString aCommand = stringOf(rDescriptor, DataAccessDescriptorProperty::Command);
    const rtl::OUString aColumn = stringOf(rDescriptor, DataAccessDescriptorProperty::ColumnName);
    if (aSource.isEmpty() || aCommand.isEmpty() || aColumn.isEmpty())
        return nullptr;
    // The command type is optional and stays 0 when the descriptor lacks it.
    sal_Int32 nCommandType = 0;
    if (rDescriptor.has(DataAccessDescriptorProperty::CommandType))
        rDescriptor[DataAccessDescriptorProperty::CommandType] >>= nCommandType;

    // The reference keeps the bag alive while it is filled, and lets go of it when the function
    // returns.
    rtl::Reference<FmPropertyBag> xModel(new FmPropertyBag);
    const orv::Type aString = orv::typeOf<rtl::OUString>();
    for (const char16_t* pName : {u"Name", u"Label", u"DataField", u"DataSourceName", u"Command"})
        xModel->declareProperty(rtl::OUString(pName), aString, orv::Any(rtl::OUString()));
    xModel->declareProperty(rtl::OUString(u"CommandType"), orv::typeOf<sal_Int32>(),
                            orv::Any(sal_Int32(0)));
    for (const char16_t* pName : {u"Name", u"Label", u"DataField"})
        xModel->setPropertyValue(rtl::OUString(pName), orv::Any(aColumn));
    xModel->setPropertyValue(rtl::OUString(u"DataSourceName"), orv::Any(aSource));
    xModel->setPropertyValue(rtl::OUString(u"Command"), orv::Any(aCommand));
    xModel->setPropertyValue(rtl::OUString(u"CommandType"), orv::Any(nCommandType));

    auto* pControl = new QdrOrvObj(rtl::OUString(u"com.tav.quor.form.component.TextField"));
    pControl->SetOrvControlModel(xModel.get());
    // The control sits at the origin with a fixed size, since the descriptor gives no position.
    pControl->SetLogicRect(Rectangle(Point(), Size(FIELD_CONTROL_WIDTH, FIELD_CONTROL_HEIGHT)));
    return pControl;
}
