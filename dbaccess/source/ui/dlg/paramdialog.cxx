// The dialog that asks for a statement's parameter values.
#include <dlg/paramdialog.hxx>

namespace dared
{

using rtl::OUString;

OParameterDialog::OParameterDialog(Window* pParent, const std::vector<OUString>& rNames)
    : Dialog(pParent)
{
    SetText(OUString(u"Parameter Input"));
    long nY = 6;
    for (size_t i = 0; i < rNames.size(); ++i)
    {
        auto pLabel = std::make_unique<FixedText>(this);
        pLabel->SetText(rNames[i].isEmpty() ? u"Parameter " + OUString::number(sal_Int32(i + 1))
                                            : rNames[i]);
        pLabel->SetPosSizePixel(Point(6, nY), Size(100, 14));
        pLabel->Show();
        auto pEdit = std::make_unique<Edit>(this);
        pEdit->SetPosSizePixel(Point(110, nY), Size(120, 14));
        pEdit->Show();
        m_aLabels.push_back(std::move(pLabel));
        m_aEdits.push_back(std::move(pEdit));
        nY += 20;
    }
    m_pOK = std::make_unique<OKButton>(this);
    m_pOK->SetPosSizePixel(Point(110, nY), Size(56, 20));
    m_pOK->Show();
    m_pCancel = std::make_unique<CancelButton>(this);
    m_pCancel->SetPosSizePixel(Point(174, nY), Size(56, 20));
    m_pCancel->Show();
    SetOutputSizePixel(Size(240, nY + 26));
}

OParameterDialog::~OParameterDialog() = default;

std::vector<OUString> OParameterDialog::getValues() const
{
    std::vector<OUString> aValues;
    for (const auto& pEdit : m_aEdits)
        aValues.push_back(pEdit->GetText());
    return aValues;
}

} // namespace dared
