// The insert-object dialog: a new object of an offered kind, or one made from a file.
#include <shapekit/insdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <iterator>

// Three modal dialogs collect the data for inserting an object, a floating frame or an applet.
// Their constructors create controls under fixed ids and preset them; the getters find the
// controls by those ids and read what they hold at that moment, so the dialog must still exist
// when its result is fetched. The frame and applet dialogs have an OkHdl that uses the dialog's
// own getter to check the one required field before ending with RET_OK. In the object dialog, list
// entries follow the order of maServers, because GetClassId uses the selected position as an
// index.
QvxInsertObjectDialog::QvxInsertObjectDialog(Window* pParent,
                                             const std::vector<QvxObjectServer>& rServers)
    : ModalDialog(pParent), maServers(rServers)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Insert OLE Object"));
    SetOutputSizePixel(Size(360, 200));
    placeControl<RadioButton>(this, RB_NEW, 12, 12, 160, 20, u"Create ~new")->Check();
    placeControl<RadioButton>(this, RB_FILE, 12, 120, 160, 20, u"Create from ~file");
    auto* pList = placeControl<ListBox>(this, LB_SERVERS, 24, 38, 220, 76);
    for (const QvxObjectServer& r : maServers)
        pList->InsertEntry(r.aName);
    // The first kind is preselected, so a class id is available without a click whenever servers
    // are offered.
    if (!maServers.empty())
        pList->SelectEntryPos(0);
    placeControl<Edit>(this, ED_FILE, 24, 146, 220, 22);
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

// Tells the caller which other getter matters: GetClassId and GetFilePath return their control's
// content without looking at the radio buttons.
bool QvxInsertObjectDialog::IsCreateNew() const
{
    return GetControl<RadioButton>(RB_NEW)->IsChecked();
}

rtl::OUString QvxInsertObjectDialog::GetClassId() const
{
    const sal_uInt16 nPos = GetControl<ListBox>(LB_SERVERS)->GetSelectEntryPos();
    // A position outside maServers, which includes whatever an empty list reports, gives an empty
    // class id.
    return nPos < maServers.size() ? maServers[nPos].aClassId : rtl::OUString();
}

rtl::OUString QvxInsertObjectDialog::GetFilePath() const
{
    return GetControl<Edit>(ED_FILE)->GetText();
}

// ---- floating frame ---------------------------------------------------------------------------

QvxInsertFloatingFrameDialog::QvxInsertFloatingFrameDialog(Window* pParent,
                                                           const QvxFloatingFrame& rFrame)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    using Scrolling = QvxFloatingFrame::Scrolling;
    SetText(rtl::OUString(u"Floating Frame"));
    SetOutputSizePixel(Size(420, 236));
    placeControl<FixedText>(this, 0, 12, 14, 80, 20, u"~Name");
    placeControl<Edit>(this, ED_NAME, 96, 12, 220, 22)->SetText(rFrame.aName);
    placeControl<FixedText>(this, 0, 12, 44, 80, 20, u"~Contents");
    placeControl<Edit>(this, ED_URL, 96, 42, 220, 22)->SetText(rFrame.aURL);
    // Each run of radio buttons between other controls is one group.
    placeControl<FixedText>(this, FT_SCROLL, 12, 76, 140, 20, u"Scroll bar");
    // Ties a button id to its scrolling value. aScrollText runs parallel to this array, so an
    // entry added or moved here needs the same change there.
    const std::pair<sal_uInt16, Scrolling> aScrolling[] = {{RB_SCROLL_YES, Scrolling::Yes},
                                                           {RB_SCROLL_NO, Scrolling::No},
                                                           {RB_SCROLL_AUTO, Scrolling::Auto}};
    const char16_t* const aScrollText[] = {u"~On", u"O~ff", u"Au~tomatic"};
    // The rows fall at 98, 122 and 146, and the button whose value equals the frame's is checked.
    long nY = 98;
    for (size_t i = 0; i < std::size(aScrolling); ++i, nY += 24)
        placeControl<RadioButton>(this, aScrolling[i].first, 24, nY, 128, 20, aScrollText[i])
            ->Check(rFrame.eScrolling == aScrolling[i].second);
    placeControl<FixedText>(this, FT_BORDER, 168, 76, 140, 20, u"Border");
    placeControl<RadioButton>(this, RB_BORDER_ON, 180, 98, 128, 20, u"O~n")->Check(rFrame.bBorder);
    placeControl<RadioButton>(this, RB_BORDER_OFF, 180, 122, 128, 20, u"Of~f")
        ->Check(!rFrame.bBorder);
    placeControl<FixedText>(this, 0, 12, 176, 120, 20, u"Spacing ~width");
    auto* pWidth = placeControl<NumericField>(this, NF_MARGIN_WIDTH, 136, 174, 80, 22);
    placeControl<FixedText>(this, 0, 12, 204, 120, 20, u"Spacing ~height");
    auto* pHeight = placeControl<NumericField>(this, NF_MARGIN_HEIGHT, 136, 202, 80, 22);
    // The pairs hold pointers to the fields, so the loop sets up the real controls. The limits 0
    // and 999 are in place before the value is set.
    for (auto [pField, nValue] :
         {std::pair{pWidth, rFrame.nMarginWidth}, std::pair{pHeight, rFrame.nMarginHeight}})
    {
        pField->SetMin(0);
        pField->SetMax(999);
        pField->SetValue(nValue);
    }
    placeControl<OKButton>(this, BTN_OK, 336, 12, 72, 24, u"OK")
        ->SetClickHdl(LINK(this, QvxInsertFloatingFrameDialog, OkHdl));
    placeControl<CancelButton>(this, BTN_CANCEL, 336, 42, 72, 24, u"Cancel");
}

// Builds a new frame from the controls alone; nothing of the frame passed to the constructor is
// kept apart from what they show. The address is trimmed, the name is taken as typed.
QvxFloatingFrame QvxInsertFloatingFrameDialog::GetFrame() const
{
    QvxFloatingFrame aFrame;
    aFrame.aName = GetControl<Edit>(ED_NAME)->GetText();
    aFrame.aURL = GetControl<Edit>(ED_URL)->GetText().trim();
    // Automatic is what remains when neither of the other two buttons is checked.
    aFrame.eScrolling =
        GetControl<RadioButton>(RB_SCROLL_YES)->IsChecked()  ? QvxFloatingFrame::Scrolling::Yes
        : GetControl<RadioButton>(RB_SCROLL_NO)->IsChecked() ? QvxFloatingFrame::Scrolling::No
                                                             : QvxFloatingFrame::Scrolling::Auto;
    // Reading the off button makes a border the result unless it was expressly turned off.
    aFrame.bBorder = !GetControl<RadioButton>(RB_BORDER_OFF)->IsChecked();
    aFrame.nMarginWidth = sal_Int32(GetControl<NumericField>(NF_MARGIN_WIDTH)->GetValue());
    aFrame.nMarginHeight = sal_Int32(GetControl<NumericField>(NF_MARGIN_HEIGHT)->GetValue());
    return aFrame;
}

// A frame that shows nothing is no frame: OK waits for its contents.
IMPL_LINK_NOARG(QvxInsertFloatingFrameDialog, OkHdl)
{
    // Going through GetFrame tests the trimmed address, so one made of blanks counts as empty. The
    // dialog then stays open with the cursor in the field to fill.
    if (GetFrame().aURL.isEmpty())
    {
        GetControl<Edit>(ED_URL)->GrabFocus();
        return 0;
    }
    EndDialog(RET_OK);
    return 1;
}

// ---- applet -----------------------------------------------------------------------------------

QvxInsertAppletDialog::QvxInsertAppletDialog(Window* pParent, const QvxApplet& rApplet)
    : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Applet"));
    SetOutputSizePixel(Size(420, 240));
    placeControl<FixedText>(this, 0, 12, 14, 80, 20, u"~Class");
    placeControl<Edit>(this, ED_CODE, 96, 12, 220, 22)->SetText(rApplet.aCode);
    placeControl<FixedText>(this, 0, 12, 44, 80, 20, u"Class ~location");
    placeControl<Edit>(this, ED_CODE_BASE, 96, 42, 220, 22)->SetText(rApplet.aCodeBase);
    placeControl<FixedText>(this, 0, 12, 74, 80, 20, u"~Name");
    placeControl<Edit>(this, ED_NAME, 96, 72, 220, 22)->SetText(rApplet.aName);
    placeControl<FixedText>(this, 0, 12, 104, 80, 20, u"~Options");
    rtl::OUString aOptions;
    // Writes one key=value line per parameter, the form ParseOptions reads. A parameter without a
    // value, such as loop, becomes "loop=" and comes back as loop with an empty value.
    for (const auto& [aKey, aValue] : rApplet.aParameters)
        aOptions += aKey + u"=" + aValue + u"\n";
    placeControl<MultiLineEdit>(this, ED_OPTIONS, 96, 102, 220, 124)->SetText(aOptions);
    placeControl<OKButton>(this, BTN_OK, 336, 12, 72, 24, u"OK")
        ->SetClickHdl(LINK(this, QvxInsertAppletDialog, OkHdl));
    placeControl<CancelButton>(this, BTN_CANCEL, 336, 42, 72, 24, u"Cancel");
}

// The class, its location and the name lose surrounding blanks here; the options are trimmed line
// by line in ParseOptions.
QvxApplet QvxInsertAppletDialog::GetApplet() const
{
    QvxApplet aApplet;
    aApplet.aCode = GetControl<Edit>(ED_CODE)->GetText().trim();
    aApplet.aCodeBase = GetControl<Edit>(ED_CODE_BASE)->GetText().trim();
    aApplet.aName = GetControl<Edit>(ED_NAME)->GetText().trim();
    aApplet.aParameters = ParseOptions(GetControl<MultiLineEdit>(ED_OPTIONS)->GetText());
    return aApplet;
}

// Turns the options text into name and value pairs, one for a line that isn't blank. Order is
// kept, and a repeated name yields a pair each time.
std::vector<std::pair<rtl::OUString, rtl::OUString>>
QvxInsertAppletDialog::ParseOptions(const rtl::OUString& rOptions)
{
    std::vector<std::pair<rtl::OUString, rtl::OUString>> aParameters;
    sal_Int32 nIndex = 0;
    while (nIndex >= 0)
    {
        // getToken moves nIndex past the line break and sets it to -1 after the last token, which
        // ends the loop. As this happens before the blank line test, continue can't get stuck on
        // the same line. For "a=1\n" the second token is empty and is skipped.
        const rtl::OUString aLine = rOptions.getToken(0, u'\n', nIndex).trim();
        if (aLine.isEmpty())
            continue;
        // Only the first equals sign separates, so "src=a?b=c" gives src and "a?b=c". A line
        // without one is a name with an empty value, while "=5" gives an empty name with the value
        // 5.
        const sal_Int32 nEquals = aLine.indexOf(u'=');
        if (nEquals < 0)
            aParameters.emplace_back(aLine, rtl::OUString());
        else
            aParameters.emplace_back(aLine.copy(0, nEquals).trim(), aLine.copy(nEquals + 1).trim());
    }
    return aParameters;
}

// An applet without a class runs nothing: OK waits for it.
IMPL_LINK_NOARG(QvxInsertAppletDialog, OkHdl)
{
    // Only the class is required; location, name and options may stay empty. A class of blanks
    // alone is trimmed to nothing by GetApplet and keeps the dialog open.
    if (GetApplet().aCode.isEmpty())
    {
        GetControl<Edit>(ED_CODE)->GrabFocus();
        return 0;
    }
    EndDialog(RET_OK);
    return 1;
}
