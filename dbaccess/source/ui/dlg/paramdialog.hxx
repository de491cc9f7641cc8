// The entry of a statement's parameter values: one field per parameter, named as the
// statement names it, and OK and Cancel.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>

#include <memory>
#include <vector>

namespace dared
{

class OParameterDialog : public Dialog
{
public:
    /** An empty name is shown as "Parameter" and its number. */
    OParameterDialog(Window* pParent, const std::vector<rtl::OUString>& rNames);
    ~OParameterDialog() override;

    size_t getParameterCount() const { return m_aEdits.size(); }
    rtl::OUString getLabel(size_t nPos) const { return m_aLabels[nPos]->GetText(); }
    Edit& getValueField(size_t nPos) { return *m_aEdits[nPos]; }
    OKButton& getOKButton() { return *m_pOK; }
    CancelButton& getCancelButton() { return *m_pCancel; }
    /** The texts typed, in the order of the parameters. */
    std::vector<rtl::OUString> getValues() const;

private:
    std::vector<std::unique_ptr<FixedText>> m_aLabels;
    std::vector<std::unique_ptr<Edit>> m_aEdits;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
};

} // namespace dared
