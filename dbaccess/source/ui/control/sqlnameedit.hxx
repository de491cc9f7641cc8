// Fields that take SQL names: while the user types they drop every character a name may not
// have.

#pragma once

#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class OSQLNameChecker
{
public:
    explicit OSQLNameChecker(rtl::OUString aAllowedChars)
        : m_sAllowedChars(std::move(aAllowedChars))
    {
    }

    /** Letters A to Z, "_" and the extra characters; digits after the first character; a to z
        unless only upper case is allowed. */
    bool IsNameCharacter(sal_Unicode c, bool bFirst) const;
    /** True with rCorrected = rNewText without the characters a name may not have, when it had
        some; false (rCorrected untouched) otherwise or when checking is off. */
    bool CheckName(const rtl::OUString& rOldText, const rtl::OUString& rNewText,
                   rtl::OUString& rCorrected) const;

    void setUpperCase(bool bUpperCase) { m_bOnlyUpperCase = bUpperCase; }
    void setCheck(bool bCheck) { m_bCheck = bCheck; }

private:
    rtl::OUString m_sAllowedChars;
    bool m_bOnlyUpperCase = false;
    bool m_bCheck = true;
};

class OSQLNameEdit : public Edit, public OSQLNameChecker
{
public:
    OSQLNameEdit(Window* pParent, const rtl::OUString& rAllowedChars, WinBits nStyle = WB_BORDER);

    void Modify() override;
};

class OSQLNameComboBox : public ComboBox, public OSQLNameChecker
{
public:
    OSQLNameComboBox(Window* pParent, const rtl::OUString& rAllowedChars,
                     WinBits nStyle = WB_BORDER);

    void Modify() override;
};

} // namespace dared
