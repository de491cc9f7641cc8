// Keyboard mnemonics given to texts automatically.
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>
#include <guikit/outdev.hxx>
#include <rtl/ustrbuf.hxx>

#include <vector>

namespace
{
// The character as a mnemonic: upper case for a letter, 0 for one no key gives.
sal_Unicode mnemonicOf(sal_Unicode c)
{
    if (c >= 'a' && c <= 'z')
        return sal_Unicode(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return c;
    return 0;
}

bool isWordChar(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c > 0x7F;
}
} // namespace

void MnemonicGenerator::RegisterMnemonic(const rtl::OUString& rText)
{
    if (const sal_Unicode c = mnemonicOf(GetMnemonicChar(rText)))
        maTaken.insert(c);
}

bool MnemonicGenerator::IsTaken(sal_Unicode c) const
{
    const sal_Unicode cMnemonic = mnemonicOf(c);
    return cMnemonic && maTaken.count(cMnemonic) > 0;
}

rtl::OUString MnemonicGenerator::CreateMnemonic(const rtl::OUString& rText)
{
    if (GetMnemonicChar(rText))
    {
        RegisterMnemonic(rText);
        return rText;
    }
    // The shown characters by their place in the text: "~~" is a tilde shown, not a marker.
    std::vector<sal_Int32> aInitials;
    std::vector<sal_Int32> aOthers;
    sal_Unicode cBefore = ' ';
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (mnemonicOf(c))
            (isWordChar(cBefore) ? aOthers : aInitials).push_back(i);
        if (c == '~')
            ++i;
        cBefore = c;
    }
    for (const std::vector<sal_Int32>* pCandidates : {&aInitials, &aOthers})
        for (const sal_Int32 nPos : *pCandidates)
        {
            const sal_Unicode c = mnemonicOf(rText[nPos]);
            if (maTaken.count(c))
                continue;
            maTaken.insert(c);
            return rText.copy(0, nPos) + rtl::OUString(u"~") + rText.copy(nPos);
        }
    return rText;
}

sal_Unicode GetAltMnemonicChar(const KeyCode& rKeyCode)
{
    if (rKeyCode.GetModifier() != KEY_MOD2)
        return 0;
    const sal_uInt16 nCode = rKeyCode.GetCode();
    if (nCode >= KEY_A && nCode < KEY_A + 26)
        return sal_Unicode('A' + (nCode - KEY_A));
    if (nCode >= KEY_0 && nCode <= KEY_9)
        return sal_Unicode('0' + (nCode - KEY_0));
    return 0;
}

void DrawMnemonicText(OutputDevice& rDev, const Rectangle& rRect, const rtl::OUString& rText,
                      sal_uInt16 nStyle)
{
    // The mnemonic marker is not shown: "~~" stands for a tilde, a single one is dropped.
    rtl::OUStringBuffer aShown;
    sal_Int32 nMnemonic = -1; // where the mnemonic character is shown
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == '~' && !(i + 1 < rText.getLength() && rText[i + 1] == '~'))
        {
            if (nMnemonic < 0 && i + 1 < rText.getLength())
                nMnemonic = aShown.getLength();
            continue;
        }
        aShown.append(rText[i]);
        if (rText[i] == '~')
            ++i;
    }
    const rtl::OUString aText = aShown.makeStringAndClear();
    const sal_uInt16 nDrawStyle = nStyle & ~TEXT_DRAW_MNEMONIC;
    rDev.DrawText(rRect, aText, nDrawStyle);
    // With TEXT_DRAW_MNEMONIC the mnemonic character of a one-line text is underlined.
    if (!(nStyle & TEXT_DRAW_MNEMONIC) || nMnemonic < 0 ||
        (nStyle & (TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK)))
        return;
    const Rectangle aBound = rDev.GetTextRect(rRect, aText, nDrawStyle);
    const long nX = aBound.Left() + rDev.GetTextWidth(aText.copy(0, nMnemonic));
    const long nWidth = rDev.GetTextWidth(aText.copy(nMnemonic, 1));
    const long nY = aBound.Top() + rDev.GetFontMetric().GetAscent() + 1;
    if (nWidth <= 0 || ((nStyle & TEXT_DRAW_CLIP) && !rRect.IsInside(Point(nX, nY))))
        return;
    rDev.Push(PUSH_LINECOLOR);
    rDev.SetLineColor(rDev.GetTextColor());
    rDev.DrawLine(Point(nX, nY), Point(nX + nWidth - 1, nY));
    rDev.Pop();
}
