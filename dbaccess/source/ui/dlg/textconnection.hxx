// The settings of a folder of delimited text files as one group of controls: the extension
// read, the separators, the header line and the character set; and the dialog that shows them
// for an item set.

#pragma once

#include <control/charsetlistbox.hxx>
#include <dlg/adminpages.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <map>
#include <memory>

class QfxItemSet;

namespace dared
{

namespace TextSection
{
enum : sal_uInt32
{
    Extension = 1,
    Separators = 2,
    HeaderLine = 4,
    CharacterSet = 8,
    All = 15
};
}

class OTextConnectionHelper : public Control
{
public:
    /** Places its controls from nTop down in the parent, only the wanted sections. */
    OTextConnectionHelper(Window* pParent, sal_uInt32 nSections, long nTop = 0);
    ~OTextConnectionHelper() override;

    void setModifiedLink(const Link& rLink) { m_aModified = rLink; }
    void fillFromSet(const QfxItemSet& rSet, bool bValid);
    bool putChangedItems(QfxItemSet& rSet, bool bChanged);
    /** The first clash of the settings reported in an error box and false; true when sound. */
    bool validateSettings();
    rtl::OUString currentExtension() const;
    void showExtension(const rtl::OUString& rExtension);
    /** The values the next putChangedItems compares with: the ones shown now. */
    void saveValues();
    /** A read-only source: every control but the extension's. */
    void disableControls();

    // The controls, as a person works them.
    RadioButton& txtButton() { return m_aTxt; }
    RadioButton& csvButton() { return m_aCsv; }
    RadioButton& customButton() { return m_aCustom; }
    Edit& customExtension() { return m_aCustomExtension; }
    ComboBox& fieldSeparator() { return m_aField; }
    ComboBox& textDelimiter() { return m_aText; }
    ComboBox& decimalSeparator() { return m_aDecimal; }
    ComboBox& thousandsSeparator() { return m_aThousands; }
    CheckBox& headerLine() { return m_aHeader; }
    CharSetListBox& charSet() { return m_aCharSet; }
    /** The text of the last message the validation showed. */
    const rtl::OUString& lastMessage() const { return m_aLastMessage; }

private:
    DECL_LINK(OnSettingChanged, void*);
    DECL_LINK(OnExtensionChoice, RadioButton*);
    /** The separator a box names: its list's character, the typed text, or empty for none. */
    rtl::OUString separatorFromCombo(const ComboBox& rBox, const rtl::OUString& rList) const;
    void showSeparator(const rtl::OUString& rValue, ComboBox& rBox, const rtl::OUString& rList);
    bool refuse(const rtl::OUString& rMessage, const rtl::OUString& r1, const rtl::OUString& r2,
                Window& rFocus);

    sal_uInt32 m_nSections;
    rtl::OUString m_aFieldList;
    rtl::OUString m_aTextList;
    rtl::OUString m_aNone;
    rtl::OUString m_aSavedExtension;
    rtl::OUString m_aLastMessage;
    Link m_aModified;
    std::map<const ComboBox*, rtl::OUString> m_aSavedTexts;
    bool m_bSavedHeader = false;

    FixedText m_aExtensionHeading;
    RadioButton m_aTxt;
    RadioButton m_aCsv;
    RadioButton m_aCustom;
    Edit m_aCustomExtension;
    FixedText m_aCustomHint;
    FixedLine m_aRowFormat;
    FixedText m_aFieldLabel;
    ComboBox m_aField;
    FixedText m_aTextLabel;
    ComboBox m_aText;
    FixedText m_aDecimalLabel;
    ComboBox m_aDecimal;
    FixedText m_aThousandsLabel;
    ComboBox m_aThousands;
    CheckBox m_aHeader;
    FixedLine m_aCharSetLine;
    FixedText m_aCharSetLabel;
    CharSetListBox m_aCharSet;
};

/** The text settings of an item set, all but the extension, in a modal dialog. */
class TextConnectionSettingsDialog : public ModalDialog
{
public:
    TextConnectionSettingsDialog(Window* pParent, QfxItemSet& rItems);
    OTextConnectionHelper& settings() { return *m_pSettings; }

private:
    DECL_LINK(OnOK, PushButton*);

    QfxItemSet& m_rItems;
    std::unique_ptr<OTextConnectionHelper> m_pSettings;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
