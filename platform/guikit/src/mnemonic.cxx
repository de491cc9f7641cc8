// Keyboard mnemonics given to texts automatically.
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>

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
