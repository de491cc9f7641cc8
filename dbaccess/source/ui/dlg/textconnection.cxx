// The text file settings group and the text connection settings dialog.
#include <dlg/textconnection.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <guikit/msgbox.hxx>

#include <vector>

namespace dared
{

using rtl::OUString;

namespace
{

// Display names and character codes, tab separated, in pairs.
constexpr char16_t FIELD_SEPARATORS[] = u";\t59\t,\t44\t:\t58\t{Tab}\t9\t{Space}\t32";
// The second element of each pair is the character's code in decimal, so showSeparator and
// separatorFromCombo can translate between what the box shows and what the item set holds.
constexpr char16_t TEXT_DELIMITERS[] = u"\"\t34\t'\t39";
constexpr char16_t NONE_ENTRY[] = u"{None}";
// refuse() replaces #1 and #2 with control labels or, for the wildcard message, with the extension
// itself.
constexpr char16_t MSG_EMPTY[] = u"#1 must be set.";
constexpr char16_t MSG_SAME[] = u"#1 and #2 must be different.";
constexpr char16_t MSG_WILDCARD[] = u"Wildcards such as ?,* are not allowed in #1.";

constexpr long LABEL_X = 6;
constexpr long FIELD_X = 156;

// Splits a tab separated list into its tokens. getToken moves nIndex behind the token it returned
// and sets it to -1 after the last one, which ends the loop. The text delimiter list gives four
// tokens: the double quote, 34, the single quote, 39. Names stand at the even positions, codes at
// the odd ones. An empty list still gives one empty token, because the body runs before the test.
std::vector<OUString> tokensOf(const OUString& rList)
{
    std::vector<OUString> aTokens;
    sal_Int32 nIndex = 0;
    do
        aTokens.push_back(rList.getToken(0, '\t', nIndex));
    while (nIndex >= 0);
    return aTokens;
}

OUString withoutMnemonics(const OUString& rText)
{
    return rText.replaceAll(u"~", u"");
}

const QfxStringItem* stringItem(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return PtrCast<QfxStringItem>(&rSet.Get(nId, true));
}

// A setting whose item can't be had as a string item reads as the empty string, so callers need no
// null check.
OUString textSettingOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const QfxStringItem* p = stringItem(rSet, nId);
    return p ? p->GetValue() : OUString();
}

} // namespace

// The controls are children of pParent, not of this window, so their positions count from the
// parent's origin. All of them are created whatever nSections says; the sections not wanted are
// merely hidden, and the other methods can read any control without asking first.
OTextConnectionHelper::OTextConnectionHelper(Window* pParent, sal_uInt32 nSections, long nTop)
    : Control(pParent), m_nSections(nSections), m_aFieldList(FIELD_SEPARATORS),
      m_aTextList(TEXT_DELIMITERS), m_aNone(NONE_ENTRY), m_aExtensionHeading(pParent),
      m_aTxt(pParent), m_aCsv(pParent), m_aCustom(pParent), m_aCustomExtension(pParent),
      m_aCustomHint(pParent), m_aRowFormat(pParent), m_aFieldLabel(pParent), m_aField(pParent),
      m_aTextLabel(pParent), m_aText(pParent), m_aDecimalLabel(pParent), m_aDecimal(pParent),
      m_aThousandsLabel(pParent), m_aThousands(pParent), m_aHeader(pParent),
      m_aCharSetLine(pParent), m_aCharSetLabel(pParent), m_aCharSet(pParent)
{
    long nY = nTop;
    // Puts one control at the current height and moves down by its height plus 6 only when bNext
    // is set; a label passes false so that its box lands in the same row. With nTop 8 and no
    // extension section, the row format line is at 8, the four boxes at 30, 58, 86 and 114, and
    // the header check box at 142.
    const auto row = [&nY](Window& rWindow, const OUString& rText, long nX, long nWidth,
                           long nHeight, bool bShow, bool bNext)
    {
        rWindow.SetText(rText);
        rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
        rWindow.Show(bShow);
        if (bNext)
            nY += nHeight + 6;
    };
    // hidden sections take no room: the later ones move up
    const bool bExt = m_nSections & TextSection::Extension;
    row(m_aExtensionHeading, OUString(u"Specify the type of files you want to access"), LABEL_X,
        380, 18, bExt, bExt);
    row(m_aTxt, OUString(u"Plain text files (*.txt)"), LABEL_X + 6, 300, 18, bExt, bExt);
    row(m_aCsv, OUString(u"'Comma separated value' files (*.csv)"), LABEL_X + 6, 300, 18, bExt,
        bExt);
    row(m_aCustom, OUString(u"Custom:"), LABEL_X + 6, 80, 18, bExt, false);
    row(m_aCustomExtension, OUString(), LABEL_X + 96, 100, 22, bExt, false);
    row(m_aCustomHint, OUString(u"Custom: *.abc"), LABEL_X + 206, 150, 18, bExt, bExt);
    const bool bSep = m_nSections & TextSection::Separators;
    row(m_aRowFormat, OUString(u"Row Format"), LABEL_X, 380, 16, bSep, bSep);
    // Runs parallel to LABELS below: the same index must mean the same setting in both.
    const std::pair<FixedText*, ComboBox*> aBoxes[] = {{&m_aFieldLabel, &m_aField},
                                                       {&m_aTextLabel, &m_aText},
                                                       {&m_aDecimalLabel, &m_aDecimal},
                                                       {&m_aThousandsLabel, &m_aThousands}};
    const char16_t* const LABELS[] = {u"Field separator", u"Text separator", u"Decimal separator",
                                      u"Thousands separator"};
    for (std::size_t i = 0; i < std::size(aBoxes); ++i)
    {
        row(*aBoxes[i].first, OUString(LABELS[i]), LABEL_X + 6, 140, 18, bSep, false);
        row(*aBoxes[i].second, OUString(), FIELD_X, 100, 22, bSep, bSep);
        aBoxes[i].second->SetModifyHdl(LINK(this, OTextConnectionHelper, OnSettingChanged));
    }
    const std::vector<OUString> aFieldTokens = tokensOf(m_aFieldList);
    // Only the names go into the box. Entry n of the box therefore belongs to token 2n of the
    // list, and its code to token 2n + 1; separatorFromCombo counts on that.
    for (std::size_t i = 0; i < aFieldTokens.size(); i += 2)
        m_aField.InsertEntry(aFieldTokens[i]);
    const std::vector<OUString> aTextTokens = tokensOf(m_aTextList);
    for (std::size_t i = 0; i < aTextTokens.size(); i += 2)
        m_aText.InsertEntry(aTextTokens[i]);
    // Must stay the last entry: separatorFromCombo recognises "none" by its position at the end of
    // the box.
    m_aText.InsertEntry(m_aNone);
    // These two boxes have entries to pick, so a selection is reported as well as typing. The
    // decimal and thousands boxes get no entries and need only the modify handler set above.
    for (ComboBox* p : {&m_aField, &m_aText})
        p->SetSelectHdl(LINK(this, OTextConnectionHelper, OnSettingChanged));
    const bool bHead = m_nSections & TextSection::HeaderLine;
    row(m_aHeader, OUString(u"~Text contains headers"), LABEL_X + 6, 300, 18, bHead, bHead);
    m_aHeader.SetToggleHdl(LINK(this, OTextConnectionHelper, OnSettingChanged));
    const bool bChar = m_nSections & TextSection::CharacterSet;
    row(m_aCharSetLine, OUString(u"Data conversion"), LABEL_X, 380, 16, bChar, bChar);
    row(m_aCharSetLabel, OUString(u"~Character set"), LABEL_X + 6, 140, 18, bChar, false);
    row(m_aCharSet, OUString(), FIELD_X, 220, 22, bChar, bChar);
    m_aCharSet.SetSelectHdl(LINK(this, OTextConnectionHelper, OnSettingChanged));
    m_aCustomExtension.SetModifyHdl(LINK(this, OTextConnectionHelper, OnSettingChanged));
    for (RadioButton* p : {&m_aTxt, &m_aCsv, &m_aCustom})
        p->SetClickHdl(LINK(this, OTextConnectionHelper, OnExtensionChoice));
    // The state until fillFromSet or a click changes it: csv is chosen, so the custom edit and its
    // hint are disabled to match. A helper without the extension section keeps csv, which
    // validateSettings then accepts.
    m_aCsv.Check();
    m_aCustomExtension.Enable(false);
    m_aCustomHint.Enable(false);
    // the group is its controls; this window itself holds nothing
    SetPosSizePixel(Point(0, nTop), Size(1, 1));
}

OTextConnectionHelper::~OTextConnectionHelper() = default;

// For the custom choice a leading "*." is dropped, and only when the text before the first dot is
// exactly "*": "*.abc" gives "abc" and "*.tar.gz" gives "tar.gz", while "abc" and ".abc" come back
// as typed.
OUString OTextConnectionHelper::currentExtension() const
{
    if (m_aTxt.IsChecked())
        return OUString(u"txt");
    if (m_aCsv.IsChecked())
        return OUString(u"csv");
    OUString aExtension = m_aCustomExtension.GetText();
    if (const sal_Int32 nDot = aExtension.indexOf('.');
        nDot >= 0 && aExtension.copy(0, nDot) == u"*")
        aExtension = aExtension.copy(nDot + 1);
    return aExtension;
}

// The comparison is exact, so "TXT" or an empty extension is shown as a custom one.
void OTextConnectionHelper::showExtension(const OUString& rExtension)
{
    if (rExtension == u"txt")
        m_aTxt.Check();
    else if (rExtension == u"csv")
        m_aCsv.Check();
    else
    {
        m_aCustom.Check();
        m_aCustomExtension.SetText(rExtension);
    }
}

// Turns the shown text into the character to store. "{Tab}" is entry 3 of the field list, so its
// code is token 7, "9", and the result is a real tab. Text that is no entry of the box is returned
// whole, as typed.
OUString OTextConnectionHelper::separatorFromCombo(const ComboBox& rBox,
                                                   const OUString& rList) const
{
    const OUString aText = rBox.GetText();
    const sal_uInt16 nPos = rBox.GetEntryPos(aText);
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return aText;
    // Has to come before the code lookup. "{None}" is at position 2 of the text box but has no
    // pair in the list, so the lookup would ask for token 5 of 4 and return the display name as
    // the delimiter.
    if (&rBox == &m_aText && nPos == rBox.GetEntryCount() - 1)
        return OUString();
    const std::vector<OUString> aTokens = tokensOf(rList);
    const std::size_t nCode = 2 * std::size_t(nPos) + 1;
    if (nCode >= aTokens.size())
        return aText;
    const sal_Unicode c = sal_Unicode(aTokens[nCode].toInt32());
    return OUString(&c, 1);
}

// The way back from separatorFromCombo: a stored tab is shown as "{Tab}". Only a value of exactly
// one character is matched with the list; of any other value the first character is shown, and an
// empty one becomes "{None}" in the text delimiter box and blank elsewhere.
void OTextConnectionHelper::showSeparator(const OUString& rValue, ComboBox& rBox,
                                          const OUString& rList)
{
    const std::vector<OUString> aTokens = tokensOf(rList);
    for (std::size_t i = 0; i + 1 < aTokens.size(); i += 2)
        if (!rValue.isEmpty() && sal_Unicode(aTokens[i + 1].toInt32()) == rValue[0] &&
            rValue.getLength() == 1)
        {
            rBox.SetText(aTokens[i]);
            return;
        }
    if (&rBox == &m_aText && rValue.isEmpty())
        rBox.SetText(m_aNone);
    else
        rBox.SetText(rValue.isEmpty() ? OUString() : rValue.copy(0, 1));
}

// Shows the values of the wanted sections; with bValid false the controls keep what they have.
// Only the extension is remembered here for the later comparison. For the rest, saveValues has to
// be called after this.
void OTextConnectionHelper::fillFromSet(const QfxItemSet& rSet, bool bValid)
{
    if (!bValid)
        return;
    if (m_nSections & TextSection::Extension)
    {
        m_aSavedExtension = textSettingOf(rSet, AdminItem::Extension);
        showExtension(m_aSavedExtension);
    }
    if (m_nSections & TextSection::HeaderLine)
    {
        const auto* p = PtrCast<QfxBoolItem>(&rSet.Get(AdminItem::HeaderLine, true));
        m_aHeader.Check(p && p->GetValue());
    }
    if (m_nSections & TextSection::Separators)
    {
        showSeparator(textSettingOf(rSet, AdminItem::FieldDelimiter), m_aField, m_aFieldList);
        showSeparator(textSettingOf(rSet, AdminItem::StringDelimiter), m_aText, m_aTextList);
        m_aDecimal.SetText(textSettingOf(rSet, AdminItem::DecimalDelimiter));
        m_aThousands.SetText(textSettingOf(rSet, AdminItem::ThousandDelimiter));
    }
    if (m_nSections & TextSection::CharacterSet)
        m_aCharSet.SelectEntryByIanaName(textSettingOf(rSet, AdminItem::CharSet));
}

// The texts are kept under the address of their box. For a box never saved, the lookup in
// putChangedItems gives an empty string, so any text in it would count as changed.
void OTextConnectionHelper::saveValues()
{
    for (ComboBox* p : {&m_aField, &m_aText, &m_aDecimal, &m_aThousands})
        m_aSavedTexts[p] = p->GetText();
    m_bSavedHeader = m_aHeader.IsChecked();
    m_aCharSet.SaveValue();
}

void OTextConnectionHelper::disableControls()
{
    // The element type is spelled out because a braced list of pointers to different control
    // classes has no common type to deduce.
    for (Window* p : std::initializer_list<Window*>{&m_aFieldLabel, &m_aTextLabel, &m_aDecimalLabel,
                                                    &m_aThousandsLabel, &m_aField, &m_aText,
                                                    &m_aDecimal, &m_aThousands, &m_aHeader,
                                                    &m_aCharSetLine, &m_aCharSetLabel, &m_aCharSet})
        p->Enable(false);
}

// Writes only what differs from the saved state and only for the wanted sections. bChanged is
// passed through, so a caller can chain several such calls: the result is true if it was true
// already or if something was put here. The saved values are not moved on; until saveValues runs,
// a second call puts the same items again.
bool OTextConnectionHelper::putChangedItems(QfxItemSet& rSet, bool bChanged)
{
    if ((m_nSections & TextSection::Extension) && currentExtension() != m_aSavedExtension)
    {
        rSet.Put(QfxStringItem(AdminItem::Extension, currentExtension()));
        bChanged = true;
    }
    if ((m_nSections & TextSection::HeaderLine) && m_aHeader.IsChecked() != m_bSavedHeader)
    {
        rSet.Put(QfxBoolItem(AdminItem::HeaderLine, m_aHeader.IsChecked()));
        bChanged = true;
    }
    if (m_nSections & TextSection::Separators)
    {
        // Compares the display texts, not the characters they stand for, because display texts are
        // what saveValues kept.
        const auto changed = [this](const ComboBox& r) { return r.GetText() != m_aSavedTexts[&r]; };
        // The decimal and thousands boxes have no list of names, so the first character typed is
        // the value: ".5" is stored as ".".
        const auto first = [](const ComboBox& r)
        { return r.GetText().isEmpty() ? OUString() : r.GetText().copy(0, 1); };
        // All four items are built up front, changed or not; the flag beside each one decides
        // whether it reaches the set.
        const std::pair<bool, QfxStringItem> aPuts[] = {
            {changed(m_aField),
             QfxStringItem(AdminItem::FieldDelimiter, separatorFromCombo(m_aField, m_aFieldList))},
            {changed(m_aText),
             QfxStringItem(AdminItem::StringDelimiter, separatorFromCombo(m_aText, m_aTextList))},
            {changed(m_aDecimal), QfxStringItem(AdminItem::DecimalDelimiter, first(m_aDecimal))},
            {changed(m_aThousands),
             QfxStringItem(AdminItem::ThousandDelimiter, first(m_aThousands))}};
        for (const auto& [bPut, aItem] : aPuts)
            if (bPut)
            {
                rSet.Put(aItem);
                bChanged = true;
            }
    }
    // The call stands on the right of && and does not depend on bChanged, so the character set is
    // stored even when an earlier section has already reported a change.
    if ((m_nSections & TextSection::CharacterSet) &&
        m_aCharSet.StoreSelectedCharSet(rSet, AdminItem::CharSet))
        bChanged = true;
    return bChanged;
}

// Always returns false, so that validateSettings can report a problem and leave in one statement.
// The focus moves only after the box is closed, to the control the user has to correct.
bool OTextConnectionHelper::refuse(const OUString& rMessage, const OUString& r1, const OUString& r2,
                                   Window& rFocus)
{
    // The labels carry "~" as the mark of their shortcut key, which would show up as a plain
    // character in a message.
    m_aLastMessage = withoutMnemonics(rMessage.replaceAll(u"#1", r1).replaceAll(u"#2", r2));
    ErrorBox(nullptr, WB_OK, m_aLastMessage).Execute();
    rFocus.GrabFocus();
    return false;
}

// Checks in a fixed order and stops at the first problem. The field and decimal separators are
// required. The display texts are compared, so "{None}" as text delimiter does not clash with an
// empty thousands separator, although separatorFromCombo turns it into an empty string.
bool OTextConnectionHelper::validateSettings()
{
    const OUString aField = m_aField.GetText(), aText = m_aText.GetText(),
                   aDecimal = m_aDecimal.GetText(), aThousands = m_aThousands.GetText();
    const OUString lField = m_aFieldLabel.GetText(), lText = m_aTextLabel.GetText(),
                   lDecimal = m_aDecimalLabel.GetText(), lThousands = m_aThousandsLabel.GetText();
    if (aField.isEmpty())
        return refuse(OUString(MSG_EMPTY), lField, OUString(), m_aField);
    if (aDecimal.isEmpty())
        return refuse(OUString(MSG_EMPTY), lDecimal, OUString(), m_aDecimal);
    if (aText == aField)
        return refuse(OUString(MSG_SAME), lText, lField, m_aText);
    if (aDecimal == aThousands)
        return refuse(OUString(MSG_SAME), lDecimal, lThousands, m_aDecimal);
    if (aThousands == aField)
        return refuse(OUString(MSG_SAME), lField, lThousands, m_aField);
    if (aDecimal == aField)
        return refuse(OUString(MSG_SAME), lField, lDecimal, m_aField);
    if (aThousands == aText)
        return refuse(OUString(MSG_SAME), lText, lThousands, m_aText);
    if (aDecimal == aText)
        return refuse(OUString(MSG_SAME), lText, lDecimal, m_aText);
    // The extension is read through currentExtension, so the "*." a user may type in front is
    // already gone: "*.abc" passes, but "*.*" leaves "*" and is refused.
    const OUString aExtension = currentExtension();
    if (aExtension.indexOf('*') >= 0 || aExtension.indexOf('?') >= 0)
        return refuse(OUString(MSG_WILDCARD), aExtension, OUString(), m_aCustomExtension);
    return true;
}

IMPL_LINK(OTextConnectionHelper, OnSettingChanged, void*, /*pControl*/)
{
    // The listener is handed this helper as the argument, not the control that changed.
    m_aModified.Call(this);
    return 0;
}

IMPL_LINK(OTextConnectionHelper, OnExtensionChoice, RadioButton*, /*pButton*/)
{
    // The custom edit can be typed in only while its button is chosen. Its text is left alone, so
    // it is there again when the user comes back to it.
    const bool bCustom = m_aCustom.IsChecked();
    m_aCustomExtension.Enable(bCustom);
    m_aCustomHint.Enable(bCustom);
    m_aModified.Call(this);
    return 0;
}

// rItems is kept by reference and written to by OnOK, so the set has to outlive the dialog.
TextConnectionSettingsDialog::TextConnectionSettingsDialog(Window* pParent, QfxItemSet& rItems)
    : ModalDialog(pParent), m_rItems(rItems), m_aOK(this), m_aCancel(this)
{
    SetText(OUString(u"Text Connection Settings"));
    m_pSettings = std::make_unique<OTextConnectionHelper>(
        this, TextSection::Separators | TextSection::HeaderLine | TextSection::CharacterSet, 8);
    // The order matters: saveValues records what the controls show, so it has to follow the
    // filling. The other way round, OK would take every value read from the set for a change.
    m_pSettings->fillFromSet(rItems, true);
    m_pSettings->saveValues();
    m_aOK.SetPosSizePixel(Point(400, 8), Size(70, 24));
    m_aCancel.SetPosSizePixel(Point(400, 38), Size(70, 24));
    m_aOK.Show();
    m_aCancel.Show();
    m_aOK.SetClickHdl(LINK(this, TextConnectionSettingsDialog, OnOK));
    SetOutputSizePixel(Size(480, 260));
}

IMPL_LINK(TextConnectionSettingsDialog, OnOK, PushButton*, /*pButton*/)
{
    // While the settings clash the dialog stays open and the set is untouched.
    if (!m_pSettings->validateSettings())
        return 0;
    // This is the only place where the dialog writes to the caller's set, so Cancel leaves it as
    // it was. The result is not used: the dialog ends with RET_OK even if nothing was changed.
    m_pSettings->putChangedItems(m_rItems, false);
    EndDialog(RET_OK);
    return 0;
}

} // namespace dared
