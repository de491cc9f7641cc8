// The headless dialog factory: a dialog shows itself by handing a record of what it displays to
// the toolkit's modal script, which answers for the user.

#include <appframe/dialogfactory.hxx>

#include <guikit/msgbox.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>

namespace orv = com::tav::quor::orv;

VclAbstractDialog::~VclAbstractDialog() = default;
QfxAbstractDialogFactory::~QfxAbstractDialogFactory() = default;

namespace
{
class ScriptErrorDialog : public VclAbstractDialog
{
public:
    explicit ScriptErrorDialog(const orv::Any& rException)
    {
        maRecord.aKind = u"ScriptErrorDialog";
        maRecord.aTitle = rException.getValueTypeName();
        // Every exception starts with the members of the base exception.
        if (rException.getValueTypeClass() == orv::TypeClass_EXCEPTION)
            maRecord.aMessage = static_cast<const orv::Exception*>(rException.getValue())->Message;
    }

    short Execute() override { return ModalScript::ImplAnswer(maRecord); }

private:
    ModalRecord maRecord;
};

class DialogFactory : public QfxAbstractDialogFactory
{
public:
    VclAbstractDialog* CreateScriptErrorDialog(Window*, const orv::Any& rException) override
    {
        return new ScriptErrorDialog(rException);
    }
};
} // namespace

QfxAbstractDialogFactory* QfxAbstractDialogFactory::Create()
{
    static DialogFactory s_aFactory;
    return &s_aFactory;
}
