// Edit fields and combo boxes that take SQL names, dropping characters a name may not hold.
#include <control/sqlnameedit.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>

namespace dared
{

using rtl::OUString;

bool OSQLNameChecker::IsNameCharacter(sal_Unicode c, bool bFirst) const
{
    if ((c >= 'A' && c <= 'Z') || c == '_' || m_sAllowedChars.indexOf(c) >= 0)
        return true;
    if (c >= '0' && c <= '9')
        return !bFirst;
    return c >= 'a' && c <= 'z' && !m_bOnlyUpperCase;
}

bool OSQLNameChecker::CheckName(const OUString& /*rOldText*/, const OUString& rNewText,
                                OUString& rCorrected) const
{
    if (!m_bCheck)
        return false;
    rtl::OUStringBuffer aKept(rNewText.getLength());
    for (sal_Int32 i = 0; i < rNewText.getLength(); ++i)
        if (IsNameCharacter(rNewText[i], i == 0))
            aKept.append(rNewText[i]);
    if (aKept.getLength() == rNewText.getLength())
        return false;
    rCorrected = aKept.makeStringAndClear();
    return true;
}

OSQLNameEdit::OSQLNameEdit(Window* pParent, const OUString& rAllowedChars, WinBits nStyle)
    : Edit(pParent, nStyle), OSQLNameChecker(rAllowedChars)
{
}

void OSQLNameEdit::Modify()
{
    OUString sCorrected;
    if (CheckName(GetSavedValue(), GetText(), sCorrected))
    {
        const Selection aSel = GetSelection();
        const long nCursor = std::min<long>(aSel.Min(), sCorrected.getLength());
        SetText(sCorrected, Selection(nCursor, nCursor));
        SaveValue();
    }
    Edit::Modify();
}

OSQLNameComboBox::OSQLNameComboBox(Window* pParent, const OUString& rAllowedChars, WinBits nStyle)
    : ComboBox(pParent, nStyle), OSQLNameChecker(rAllowedChars)
{
}

void OSQLNameComboBox::Modify()
{
    OUString sCorrected;
    if (CheckName(GetSavedValue(), GetText(), sCorrected))
    {
        SetText(sCorrected);
        SaveValue();
    }
    ComboBox::Modify();
}

} // namespace dared
