// The field in which a connection URL is typed: the fixed prefix of the URL's kind is shown
// as text that cannot be changed, in front of an inner edit that holds the rest; reading the
// field gives the whole URL again.

#pragma once

#include <dataaccess/dsntypes.hxx>
#include <guikit/edit.hxx>

class FixedText;

namespace dared
{

class OConnectionURLEdit : public Edit
{
public:
    OConnectionURLEdit(Window* pParent, bool bShowPrefix = true,
                       WinBits nStyle = WB_TABSTOP | WB_BORDER);
    ~OConnectionURLEdit() override;

    void SetText(const rtl::OUString& rStr) override;
    /** The selection is not used. */
    void SetText(const rtl::OUString& rStr, const Selection& rSelection);
    rtl::OUString GetText() const override;
    /** What was typed after the prefix. */
    virtual rtl::OUString GetTextNoPrefix() const;
    virtual void SetTextNoPrefix(const rtl::OUString& rText);
    void ShowPrefix(bool bShowPrefix);
    /** The text after the prefix as it was when last saved: what a refused entry goes back to. */
    void SaveValueNoPrefix() { m_aSavedNoPrefix = GetTextNoPrefix(); }
    const rtl::OUString& GetSavedValueNoPrefix() const { return m_aSavedNoPrefix; }

    Edit* GetSubEdit() const override { return m_pSubEdit; }
    FixedText* GetPrefixWindow() const { return m_pForcedPrefix; }
    void GetFocus() override;

private:
    DECL_LINK(OnSubEditModified, Edit*);

    dataaccess::ODsnTypeCollection m_aTypeCollection;
    FixedText* m_pForcedPrefix = nullptr; // a child: deleted with this window
    Edit* m_pSubEdit = nullptr;           // a child as well
    bool m_bShowPrefix;
    rtl::OUString m_aSavedNoPrefix;
};

} // namespace dared
