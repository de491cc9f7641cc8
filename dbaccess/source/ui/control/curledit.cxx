// The connection URL field of the administration pages.
#include <control/curledit.hxx>

#include <control/propertyctrls.hxx>

#include <guikit/ctrl.hxx>

#include <algorithm>

namespace dared
{

OConnectionURLEdit::OConnectionURLEdit(Window* pParent, bool bShowPrefix, WinBits nStyle)
    : Edit(pParent, nStyle), m_bShowPrefix(bShowPrefix)
{
}

OConnectionURLEdit::~OConnectionURLEdit()
{
    // The children go with the window; forget them first so that nothing reaches them.
    Edit* pSubEdit = m_pSubEdit;
    FixedText* pPrefix = m_pForcedPrefix;
    m_pSubEdit = nullptr;
    m_pForcedPrefix = nullptr;
    delete pSubEdit;
    delete pPrefix;
}

void OConnectionURLEdit::SetTextNoPrefix(const rtl::OUString& rText)
{
    if (m_pSubEdit)
        m_pSubEdit->SetText(rText);
}

rtl::OUString OConnectionURLEdit::GetTextNoPrefix() const
{
    return m_pSubEdit ? m_pSubEdit->GetText() : Edit::GetText();
}

void OConnectionURLEdit::SetText(const rtl::OUString& rStr)
{
    SetText(rStr, Selection());
}

void OConnectionURLEdit::SetText(const rtl::OUString& rStr, const Selection& /*rSelection*/)
{
    if (!m_pSubEdit)
    {
        // inside this field's border, with none of its own
        m_pSubEdit = new Edit(this, WB_NOBORDER);
        // what is typed there changes the field: its own modify handler hears of it
        m_pSubEdit->SetModifyHdl(LINK(this, OConnectionURLEdit, OnSubEditModified));
    }
    if (!m_pForcedPrefix)
    {
        m_pForcedPrefix = new FixedText(this, 0);
        SetSpecialReadOnlyLook(*m_pForcedPrefix, true);
    }
    if (m_bShowPrefix)
        m_pForcedPrefix->Show();
    else
        m_pForcedPrefix->Hide();

    rtl::OUString sPrefix;
    if (!rStr.isEmpty())
    {
        const dataaccess::DATASOURCE_TYPE eType = m_aTypeCollection.getType(rStr);
        if (eType != dataaccess::DST_UNKNOWN)
            sPrefix = m_aTypeCollection.getDatasourcePrefix(eType);
    }
    m_pForcedPrefix->SetText(sPrefix);

    const Size aSize = GetSizePixel();
    long nTextWidth = 0;
    if (m_bShowPrefix)
    {
        nTextWidth = GetTextWidth(sPrefix) + 2;
        m_pForcedPrefix->SetPosSizePixel(Point(1, 1),
                                         Size(nTextWidth, std::max<long>(aSize.Height() - 2, 0)));
    }
    m_pSubEdit->SetPosSizePixel(Point(nTextWidth + 1, 1),
                                Size(std::max<long>(aSize.Width() - nTextWidth - 2, 0),
                                     std::max<long>(aSize.Height() - 2, 0)));
    m_pSubEdit->Show();
    m_pSubEdit->SetText(rStr.isEmpty() ? rStr : m_aTypeCollection.cutPrefix(rStr));
}

rtl::OUString OConnectionURLEdit::GetText() const
{
    if (m_pForcedPrefix)
        return m_pForcedPrefix->GetText() + GetTextNoPrefix();
    return Edit::GetText();
}

void OConnectionURLEdit::ShowPrefix(bool bShowPrefix)
{
    m_bShowPrefix = bShowPrefix;
    if (!m_pForcedPrefix)
        return;
    if (bShowPrefix)
        m_pForcedPrefix->Show();
    else
        m_pForcedPrefix->Hide();
}

IMPL_LINK(OConnectionURLEdit, OnSubEditModified, Edit*, /*pEdit*/)
{
    Modify();
    return 0;
}

void OConnectionURLEdit::GetFocus()
{
    // What is typed goes into the part after the prefix.
    if (m_pSubEdit)
        return m_pSubEdit->GrabFocus();
    Edit::GetFocus();
}

} // namespace dared
