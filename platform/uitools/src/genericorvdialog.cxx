// The base of dialogs offered as components: the title property, initialisation and execution of
// the dialog's window.
#include <uitools/genericorvdialog.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <cppo/typeprovider.hxx>
#include <guikit/dialog.hxx>
#include <guikit/svapp.hxx>
#include <osl/mutex.hxx>

namespace qvt
{

OGenericOrvDialog::OGenericOrvDialog()
    : OGenericOrvDialog_BASE(m_aMutex), OPropertyContainer(rBHelper)
{
    // The property is bound to the address of msTitle, so a title set through the property and one
    // set through setTitle end up in the same string, which execute reads.
    registerProperty(rtl::OUString(u"Title"), PROPERTY_ID_TITLE,
                     com::tav::quor::beans::PropertyAttribute::TRANSIENT, &msTitle,
                     orv::typeOf<rtl::OUString>());
}

OGenericOrvDialog::~OGenericOrvDialog()
{
    destroyDialog();
}

orv::Any OGenericOrvDialog::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OGenericOrvDialog_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> OGenericOrvDialog::getTypes()
{
    return cppo::OTypeCollection(OGenericOrvDialog_BASE::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

void OGenericOrvDialog::setTitle(const rtl::OUString& aTitle)
{
    osl::MutexGuard aGuard(m_aMutex);
    msTitle = aTitle;
}

void OGenericOrvDialog::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    // Arguments are applied in order, so the last of two with the same name wins. One that holds
    // neither a NamedValue nor a PropertyValue is skipped.
    for (const orv::Any& rArgument : aArguments)
    {
        com::tav::quor::beans::NamedValue aNamed;
        com::tav::quor::beans::PropertyValue aProperty;
        if (rArgument >>= aNamed)
            setPropertyValue(aNamed.Name, aNamed.Value);
        else if (rArgument >>= aProperty)
            setPropertyValue(aProperty.Name, aProperty.Value);
    }
}

sal_Int16 OGenericOrvDialog::execute()
{
    SolarMutexGuard aSolarGuard;
    Dialog* pDialog = nullptr;
    {
        // Held only while the window is created and titled. Keeping it during Execute would block
        // setTitle in other threads for as long as the dialog is open.
        osl::MutexGuard aGuard(m_aMutex);
        if (!mpDialog)
            mpDialog = createDialogWindow(nullptr);
        pDialog = mpDialog;
        // An empty title leaves the window with the text it was created with.
        if (pDialog && !msTitle.isEmpty())
            pDialog->SetText(msTitle);
    }
    if (!pDialog)
        return 0;
    const sal_Int16 nResult = pDialog->Execute();
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Runs before the window is destroyed, so an override can still read its controls; it is
        // called with m_aMutex held.
        executedDialog(nResult);
        destroyDialog();
    }
    return nResult;
}

void OGenericOrvDialog::executedDialog(sal_Int16) {}

void OGenericOrvDialog::destroyDialog()
{
    delete mpDialog;
    // The reset makes a second call harmless, such as the one from the destructor, and lets the
    // next execute create a fresh window.
    mpDialog = nullptr;
}

} // namespace qvt
