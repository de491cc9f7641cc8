// The entry of a statement's parameter values: the parameters' names in a list, one value
// field for the chosen one, a button that travels to the next parameter not yet seen, OK and
// Cancel. A changed value is checked against its parameter's type before another parameter
// is chosen or the dialog is left with OK.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/timer.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>

#include <optional>
#include <vector>

namespace dared
{

/** The value text in the form the parameter's type takes ("Type", a data type number): numbers
    without blanks or a leading "+", dates as YYYY-MM-DD, times as HH:MM:SS, booleans as "1" or
    "0"; nothing when the text is no value of that type. A parameter without a type, or of a
    type without a fixed form, takes every text as it is. */
std::optional<rtl::OUString> normalizeParameterValue(
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xParameter,
    const rtl::OUString& rText);

class OParameterDialog : public ModalDialog
{
public:
    // "$name$" is the parameter's name.
    static constexpr const char16_t* ERROR_MESSAGE =
        u"The value entered is not valid for the parameter \"$name$\".\nPlease enter a value "
        u"of the parameter's type.";
    static constexpr sal_uInt16 NO_PARAMETER = 0xFFFF;
    // How long a parameter has to be shown before it counts as seen.
    static constexpr sal_uInt32 VISIT_DELAY_MS = 1000;

    OParameterDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xParameters,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OParameterDialog() override;

    /** Name and value of every parameter listed, in the container's order; after OK the values
        in their parameters' types' form. */
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& finalValues() const
    {
        return m_aFinalValues;
    }

    // The controls, as a person works them.
    ListBox& parameterList() { return m_aAllParams; }
    Edit& valueField() { return m_aParam; }
    const FixedText& valueLabel() const { return m_aValueLabel; }
    PushButton& nextButton() { return m_aTravelNext; }
    OKButton& okButton() { return m_aOK; }
    CancelButton& cancelButton() { return m_aCancel; }
    bool isVisitDelayRunning() const { return m_aVisitDelay.IsActive(); }

private:
    // The value field: it runs the validation when it loses the focus, unless switched off.
    class ValueEdit : public Edit
    {
    public:
        explicit ValueEdit(Window* pParent) : Edit(pParent, WB_BORDER | WB_TABSTOP) {}
        void LoseFocus() override;
        ::Link m_aLoseFocusHdl;
    };

    enum : sal_uInt8
    {
        VISITED = 0x01,
        MODIFIED = 0x02
    };

    void listParameters(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xParameters);
    void setUpControls();
    /** True when the current value is valid (or there is nothing to check). */
    bool validateCurrentValue();
    /** False when the current value is invalid and the list went back to its parameter. */
    bool chooseParameter();
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    parameterAt(sal_uInt16 nPos) const;
    void makeOkDefault();

    DECL_LINK(OnParameterChosen, void*);
    DECL_LINK(OnValueEdited, void*);
    DECL_LINK(OnValueLoseFocus, void*);
    DECL_LINK(OnVisitDelayElapsed, void*);
    DECL_LINK(OnDialogButton, PushButton*);

    // The value field comes first in the tab order: the dialog opens with the focus in it.
    FixedText m_aValueLabel;
    ValueEdit m_aParam;
    FixedLine m_aNamesFrame;
    ListBox m_aAllParams;
    PushButton m_aTravelNext;
    OKButton m_aOK;
    CancelButton m_aCancel;

    sal_uInt16 m_nCurrentlySelected = NO_PARAMETER;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> m_xParams;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::vector<sal_uInt8> m_aVisitedParams;
    Timer m_aVisitDelay;
    bool m_bNeedErrorOnCurrent = true;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> m_aFinalValues;
};

} // namespace dared
