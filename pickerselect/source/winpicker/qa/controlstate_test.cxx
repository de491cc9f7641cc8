// The picker's controls before, during and after its dialog: queued commands replayed in order,
// the live controls' readers and writers, the values kept when the person confirms, the preview
// of a real bitmap and the help tip.

#include "pickertesthelper.hxx"
#include "../winfileopenimpl.hxx"

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/TemplateDescription.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

using namespace pickertest;
namespace lang = com::tav::quor::lang;
namespace Actions = dialogs::ControlActions;
namespace Results = dialogs::ExecutableDialogResults;
namespace Templates = dialogs::TemplateDescription;

namespace
{
// Each test gets a folder holding a.odp and builds its picker through make(), because the template
// differs from test to test. make() fills both picker members; m_pPicker is a bare pointer to the
// object m_xPicker keeps alive.
class PickerControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogScript::Reset();
        quortest::writeFile(m_aDir.file("a.odp"), "x");
        // The office's resources give the custom controls their labels.
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void TearDown() override
    {
        DialogScript::Reset();
        // A test can end before it reaches make(), as when convert is missing, hence the check
        // that there is a picker.
        if (m_xPicker.is())
            orv::Reference<lang::XComponent>(m_xPicker, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<dialogs::XFilePickerControlAccess> make(sal_Int16 nTemplate)
    {
        m_xPicker = makePicker(m_pPicker);
        orv::Reference<lang::XInitialization>(m_xPicker, orv::QUERY_THROW)
            ->initialize({orv::Any(nTemplate)});
        m_xPicker->setStartDirectory(url(m_aDir.path().string()));
        return orv::Reference<dialogs::XFilePickerControlAccess>(m_xPicker, orv::QUERY_THROW);
    }

    quortest::TempDir m_aDir{"pickercontrols"};
    CFilePicker* m_pPicker = nullptr;
    orv::Reference<dialogs::XFilePicker2> m_xPicker;
};

// Turns the outcome of a call into text that can be compared: "invalid index @3" for an
// IllegalArgumentException with that message at argument 3, "none" when nothing was thrown.
// Exceptions of other types pass through and fail the test.
std::string failure(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const lang::IllegalArgumentException& e)
    {
        return std::string(e.Message.toUtf8().getStr()) + " @" + std::to_string(e.ArgumentPosition);
    }
    return "none";
}
} // namespace

// Three stages: commands given before execute() are queued, the script finds them replayed in the
// live controls and changes these, and after OK the picker answers with the values the controls
// closed with.
TEST_F(PickerControls, QueuedCommandsAnswerFirstAndReplayInOrder)
{
    auto xControls = make(Templates::FILEOPEN_LINK_PREVIEW_IMAGE_TEMPLATE);
    // The same action twice with opposite values: the first answers a question before the dialog,
    // the second decides the box once both are replayed.
    xControls->setControlValue(CTRL_PREVIEW, Actions::CHECK_STATE, orv::Any(true));
    xControls->setControlValue(CTRL_PREVIEW, Actions::CHECK_STATE, orv::Any(false));
    xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::ADD_ITEMS,
                               orv::Any(orv::Sequence<OUString>{u"one", u"two", u"three"}));
    // The number is no item text. Queued, it is taken without complaint and leaves no trace in the
    // replayed list; the same call on the running dialog is refused at argument 3.
    xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::ADD_ITEM,
                               orv::Any(sal_Int32(42)));
    xControls->setControlLabel(CTRL_LINK, u"As ~link");
    xControls->setControlEnabled(CTRL_LINK, false);
    // The oldest queued value answers; labels and values never set answer nothing.
    EXPECT_EQ(orv::Any(true), xControls->getControlValue(CTRL_PREVIEW, Actions::CHECK_STATE));
    EXPECT_EQ(OUString(u"As ~link"), xControls->getControlLabel(CTRL_LINK));
    EXPECT_EQ(OUString(), xControls->getControlLabel(CTRL_IMAGE_TEMPLATE_LIST));
    EXPECT_FALSE(xControls->getControlValue(CTRL_READONLY, Actions::CHECK_STATE).hasValue());

    struct Row
    {
        const char* pWhat;
        std::function<void()> aCall;
        const char* pFailure;
    };
    std::vector<std::string> aSeen;
    // The script fills these inside execute(). The two flags start as true, the opposite of what
    // is expected, so a script that did not run would show.
    bool bPreviewChecked = true;
    bool bLinkEnabled = true;
    OUString aListLabel;
    orv::Any aItems;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            bPreviewChecked = rDialog.GetControl<CheckBox>(CTRL_PREVIEW)->IsChecked();
            bLinkEnabled = rDialog.FindChildById(CTRL_LINK)->IsEnabled();
            aListLabel = xControls->getControlLabel(CTRL_IMAGE_TEMPLATE_LIST);
            // Read before the rows below, one of which deletes an item.
            aItems = xControls->getControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::GET_ITEMS);
            // The rows run in the order written and build on each other: the list has three items
            // until "delete the first" leaves "two" and "three", so index 1 then means "three".
            // The indexes come as 8, 16 and 32 bit integers, and each of these widths is accepted.
            const Row aRows[] = {
                {"select none",
                 [&]
                 {
                     // -1 is in range and takes the selection away; -2 further down is refused.
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST,
                                                Actions::SET_SELECT_ITEM_INDEX,
                                                orv::Any(sal_Int16(-1)));
                 },
                 "none"},
                {"select past the end",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST,
                                                Actions::SET_SELECT_ITEM_INDEX,
                                                orv::Any(sal_Int32(7)));
                 },
                 "invalid index @3"},
                {"select below -1",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST,
                                                Actions::SET_SELECT_ITEM_INDEX,
                                                orv::Any(sal_Int8(-2)));
                 },
                 "invalid index @3"},
                {"add a number",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::ADD_ITEM,
                                                orv::Any(sal_Int32(42)));
                 },
                 "invalid value type or any has no value @3"},
                {"delete past the end",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::DELETE_ITEM,
                                                orv::Any(sal_Int32(5)));
                 },
                 "inavlid item position @3"},
                {"delete the first",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::DELETE_ITEM,
                                                orv::Any(sal_Int16(0)));
                 },
                 "none"},
                {"select two",
                 [&]
                 {
                     xControls->setControlValue(CTRL_IMAGE_TEMPLATE_LIST,
                                                Actions::SET_SELECT_ITEM_INDEX,
                                                orv::Any(sal_Int32(1)));
                 },
                 "none"},
                {"check with a string",
                 [&] {
                     xControls->setControlValue(CTRL_LINK, Actions::CHECK_STATE,
                                                orv::Any(OUString(u"yes")));
                 },
                 "invalid value type or any has no value @3"},
                {"the filter box is not the caller's",
                 [&]
                 { xControls->setControlValue(3, Actions::ADD_ITEM, orv::Any(OUString(u"x"))); },
                 "none"},
            };
            for (const Row& r : aRows)
                aSeen.push_back(std::string(r.pWhat) + ": " + failure(r.aCall));
            // The replay left the box unchecked; this is the state it closes with and the one the
            // picker keeps.
            xControls->setControlValue(CTRL_PREVIEW, Actions::CHECK_STATE, orv::Any(true));
            rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->SetText(u"a.odp");
            // The name box gets the focus before Return, which then confirms a.odp, the file SetUp
            // wrote.
            rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->GrabFocus();
            key(KEY_RETURN);
        });
    ASSERT_EQ(Results::OK, m_xPicker->execute());
    EXPECT_FALSE(bPreviewChecked) << "replayed in order: true, then false";
    EXPECT_FALSE(bLinkEnabled);
    EXPECT_EQ(OUString(u"Image ~template:"), aListLabel); // the label of 209, from the resources
    EXPECT_EQ(orv::Any(orv::Sequence<OUString>{u"one", u"two", u"three"}), aItems);
    const std::vector<std::string> aExpected = {
        "select none: none",
        "select past the end: invalid index @3",
        "select below -1: invalid index @3",
        "add a number: invalid value type or any has no value @3",
        "delete past the end: inavlid item position @3",
        "delete the first: none",
        "select two: none",
        "check with a string: invalid value type or any has no value @3",
        "the filter box is not the caller's: none",
    };
    EXPECT_EQ(aExpected, aSeen);
    // After OK the values the controls had are kept: the list shows "three" at index 1.
    EXPECT_EQ(orv::Any(true), xControls->getControlValue(CTRL_PREVIEW, Actions::CHECK_STATE));
    EXPECT_EQ(orv::Any(OUString(u"three")),
              xControls->getControlValue(CTRL_IMAGE_TEMPLATE_LIST, Actions::GET_SELECTED_ITEM));
    EXPECT_EQ(orv::Any(sal_Int32(1)), xControls->getControlValue(CTRL_IMAGE_TEMPLATE_LIST,
                                                                 Actions::GET_SELECTED_ITEM_INDEX));
}

// The box is queued as unchecked, then checked in the dialog. Escape throws that change away: the
// picker still answers false, the queued value, and there are no selected URLs.
TEST_F(PickerControls, CancelKeepsWhatWasQueuedBefore)
{
    auto xControls = make(Templates::FILEOPEN_READONLY_VERSION);
    xControls->setControlValue(CTRL_READONLY, Actions::CHECK_STATE, orv::Any(false));
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            rDialog.GetControl<CheckBox>(CTRL_READONLY)->Check(true);
            key(KEY_ESCAPE);
        });
    ASSERT_EQ(Results::CANCEL, m_xPicker->execute());
    EXPECT_EQ(orv::Any(false), xControls->getControlValue(CTRL_READONLY, Actions::CHECK_STATE));
    EXPECT_EQ(orv::Sequence<OUString>{}, m_xPicker->getSelectedUrls());
}

TEST_F(PickerControls, TheCustomControlsStandBesideTheStandardOnes)
{
    make(Templates::FILEOPEN_READONLY_VERSION);
    // Gathered while the dialog runs, because its windows can be found only there, and compared
    // afterwards.
    std::vector<long> aLefts;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // Screen coordinates, so that the edges compare even between windows with different
            // parents.
            auto left = [&](sal_uInt16 nId)
            { return rDialog.FindChildById(nId)->OutputToScreenPixel(Point()).X(); };
            // Index 0 is the read-only box, 1 the version list, 2 the file type box, 3 the version
            // label, 4 the file name label; the comparisons after the dialog rely on this order.
            aLefts = {left(CTRL_READONLY), left(CTRL_VERSION_LIST), left(STD_FILE_TYPE_BOX),
                      left(CTRL_VERSION_LABEL), left(STD_FILE_NAME_LABEL)};
            EXPECT_EQ(rDialog.FindChildById(STD_FILE_TYPE_BOX)->GetSizePixel(),
                      rDialog.FindChildById(CTRL_READONLY)->GetSizePixel());
            key(KEY_ESCAPE);
        });
    m_xPicker->execute();
    // Stops here when the script did not run, before the elements are read.
    ASSERT_EQ(5u, aLefts.size());
    EXPECT_EQ(aLefts[2], aLefts[0]); // check box and list under the file type box
    EXPECT_EQ(aLefts[2], aLefts[1]);
    EXPECT_EQ(aLefts[4], aLefts[3]); // the list's label under the file name label
}

TEST_F(PickerControls, ThePreviewShowsARealBitmapUnscaledInItsMiddle)
{
    // A 100 x 50 red bitmap file written by ImageMagick, an independent writer.
    std::string aBytes;
    // The picture goes to convert's standard output, the "-", and from there into aBytes, so no
    // file is needed.
    const int nStatus =
        quortest::run({"convert", "-size", "100x50", "xc:#FF0000", "BMP3:-"}, &aBytes);
    ASSERT_EQ(0, nStatus) << "ImageMagick's convert is needed: apt-get install imagemagick";
    make(Templates::FILEOPEN_LINK_PREVIEW);
    orv::Reference<dialogs::XFilePreview> xPreview(m_xPicker, orv::QUERY_THROW);
    EXPECT_EQ(orv::Sequence<sal_Int16>{1}, xPreview->getImageFormats());
    // 2 is refused for the format before the data matter; a string is refused for its type,
    // although its text is the "BM" a bitmap file begins with.
    EXPECT_EQ("unsupported image format @1", failure([&] { xPreview->showImage(2, orv::Any()); }));
    EXPECT_EQ("invalid image data @2",
              failure([&] { xPreview->showImage(1, orv::Any(OUString(u"BM"))); }));
    xPreview->showImage(
        1, orv::Any(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aBytes.data()),
                                            sal_Int32(aBytes.size()))));
    // Accepted with no window yet: the wish is kept, and the window made for the dialog follows
    // it.
    EXPECT_TRUE(xPreview->setPreviewVisible(true));
    EXPECT_FALSE(xPreview->isPreviewVisible()); // no window before the dialog
    sal_Int32 nWidth = 0, nHeight = 0;
    long nListWidth = 0, nRoom = 0;
    Bitmap aPicture;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            EXPECT_TRUE(xPreview->isPreviewVisible());
            nWidth = xPreview->getPreviewWidth();
            nHeight = xPreview->getPreviewHeight();
            nListWidth = fileList(rDialog).GetSizePixel().Width();
            // The width the list would have alone, between the dialog's two margins.
            nRoom = rDialog.GetSizePixel().Width() - 2 * PickerDialog::MARGIN;
            // Painted into a bitmap while the dialog runs, since the window goes with it.
            aPicture = RenderWindow(
                *m_pPicker->implementation().preview().currentPreview().getWindowHandle());
            key(KEY_ESCAPE);
        });
    m_xPicker->execute();
    EXPECT_EQ(nRoom / 2, nListWidth); // the list gives half its room
    // The window has to be larger than the picture, or there would be no background beside and
    // below it to probe.
    ASSERT_GT(nWidth, 100);
    ASSERT_GT(nHeight, 50);
    BitmapReadAccess aAccess(aPicture);
    // The same halving as in PreviewWindow::Paint, so nX and nY are the picture's top left corner:
    // (100, 75) in a window of 300 x 200.
    const long nX = (nWidth - 100) / 2;
    const long nY = (nHeight - 50) / 2;
    struct Probe
    {
        long x, y;
        bool bRed;
    };
    // The middle and points just inside two opposite corners have to be red, points just outside
    // must not be. A picture scaled down would miss the corners, one scaled up would cover the
    // points outside. With the corner at (100, 75) the probes are (150, 100), (102, 77) and (197,
    // 122), then (97, 100) and (150, 128).
    for (const Probe& p :
         {Probe{nX + 50, nY + 25, true}, Probe{nX + 2, nY + 2, true}, Probe{nX + 97, nY + 47, true},
          Probe{nX - 3, nY + 25, false}, Probe{nX + 50, nY + 53, false}})
    {
        // The row comes first: y, then x.
        const BitmapColor c = aAccess.GetColor(p.y, p.x);
        EXPECT_EQ(p.bRed, c.GetRed() == 255 && c.GetGreen() == 0 && c.GetBlue() == 0)
            << p.x << "," << p.y;
    }
}

TEST_F(PickerControls, HelpOnACustomControlShowsTheListenersTextUntilTheNextKey)
{
    make(Templates::FILEOPEN_LINK_PREVIEW);
    // The bare pointer serves setHelp(); the reference made from it next owns the listener.
    auto* pListener = new RecordingListener;
    const orv::Reference<dialogs::XFilePickerListener> xListener(pListener);
    // 127 characters: more than fit on one line of the tip.
    pListener->setHelp(u"Shows the picture of the file chosen beside the list of files, at its own "
                       u"size, in the middle of the room the list leaves free.");
    orv::Reference<dialogs::XFilePickerNotifier>(m_xPicker, orv::QUERY_THROW)
        ->addPickerListener(xListener);
    // Each flag starts as the opposite of what is expected, so a script that did not run fails the
    // test.
    bool bShownOnOk = true, bShownOnPreview = false, bClosedByKey = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            const CHelpTipWindow& rTip = m_pPicker->implementation().helpTip();
            rDialog.FindChildById(STD_OK)->GrabFocus();
            key(KEY_F1);
            bShownOnOk = rTip.isShown();
            rDialog.FindChildById(CTRL_PREVIEW)->GrabFocus();
            key(KEY_F1);
            // At least two lines show that the long text was wrapped.
            bShownOnPreview = rTip.isShown() && rTip.getLines().size() >= 2;
            // Shift closes the tip and leaves the dialog open; the Escape after it ends the
            // dialog.
            key(KEY_SHIFT);
            bClosedByKey = !rTip.isShown();
            key(KEY_ESCAPE);
        });
    m_xPicker->execute();
    EXPECT_FALSE(bShownOnOk) << "help on OK is the system's own";
    EXPECT_TRUE(bShownOnPreview);
    EXPECT_TRUE(bClosedByKey);
}
