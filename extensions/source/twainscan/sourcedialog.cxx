// The source selection dialog: SANE's devices in a list, OK takes the selected one.
#include "sourcedialog.hxx"

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace twainscan
{
namespace
{
// Puts the device names into a modal list box and hands back the one a person picked. chooseSource
// builds the dialog, runs it and, after OK, uses the list position as an index into the same
// vector that filled the list. The entries must therefore go in unsorted and without gaps, or the
// position would name another device.
class SourceDialog : public ModalDialog
{
public:
    SourceDialog(const std::vector<std::string>& rDevices, const std::string& rCurrent)
        : ModalDialog(nullptr)
    {
        SetText(rtl::OUString(u"Select Source"));
        SetOutputSizePixel(Size(360, 180));
        // The dialog owns its controls as children.
        m_pList = new ListBox(this);
        m_pList->SetId(LB_SOURCES);
        m_pList->SetPosSizePixel(Point(12, 12), Size(240, 156));
        for (const std::string& r : rDevices)
            m_pList->InsertEntry(
                rtl::OStringToOUString(rtl::OString(r.c_str(), r.size()), RTL_TEXTENCODING_UTF8));
        sal_uInt16 nSelected = 0;
        // The loop runs on after a match, so of equal names the last one is selected: with A, B, B
        // and B current that is position 2. A current name that is not listed leaves position 0.
        for (std::size_t i = 0; i < rDevices.size(); ++i)
            if (rDevices[i] == rCurrent)
                nSelected = sal_uInt16(i);
        m_pList->SelectEntryPos(nSelected);
        m_pList->Show();
        auto* pOk = new OKButton(this);
        pOk->SetId(BTN_SOURCE_OK);
        pOk->SetPosSizePixel(Point(264, 12), Size(84, 24));
        pOk->SetText(rtl::OUString(u"OK"));
        pOk->Show();
        auto* pCancel = new CancelButton(this);
        pCancel->SetId(BTN_SOURCE_CANCEL);
        pCancel->SetPosSizePixel(Point(264, 42), Size(84, 24));
        pCancel->SetText(rtl::OUString(u"Cancel"));
        pCancel->Show();
        m_pList->GrabFocus();
    }

    sal_uInt16 selected() const { return m_pList->GetSelectEntryPos(); }

private:
    ListBox* m_pList = nullptr;
};
} // namespace

std::optional<std::string> chooseSource(const std::vector<std::string>& rDevices,
                                        const std::string& rCurrent)
{
    // With no device there is nothing to preselect or choose, so no dialog appears.
    if (rDevices.empty())
        return std::nullopt;
    auto pDialog = std::make_unique<SourceDialog>(rDevices, rCurrent);
    if (pDialog->Execute() != RET_OK)
        return std::nullopt;
    const sal_uInt16 nPos = pDialog->selected();
    // A position outside the list counts as no choice.
    if (nPos >= rDevices.size())
        return std::nullopt;
    return rDevices[nPos];
}

} // namespace twainscan
