// The draw view shell's insertion of hyperlinks (as a text field or as a button) and of the
// date, time, page, file and author fields.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <slideshow/showclickaction.hxx>
#include <view/outliner.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <itemstore/useroptions.hxx>
#include <appframe/request.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/svdview.hxx>

#include <algorithm>
#include <memory>

using rtl::OUString;
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace presentation = com::tav::quor::presentation;

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_INSERT_FLD_DATE_VAR = 27357, SID_INSERT_FLD_DATE_FIX = 27358,
                     SID_INSERT_FLD_TIME_VAR = 27359, SID_INSERT_FLD_TIME_FIX = 27360,
                     SID_INSERT_FLD_PAGE = 27361, SID_INSERT_FLD_FILE = 27363,
                     SID_INSERT_FLD_AUTHOR = 27364;
// A form button's type that makes it open its target URL.
constexpr sal_Int16 FORM_BUTTON_URL = 3;
// Means a button only together with FmFormInventor; the pair serves both to recognise a marked
// button and to have the factory make a new one.
constexpr sal_uInt16 FORM_BUTTON_ID = 2;
// In logical units, like the rectangle it goes into; a new button has this size whatever the
// length of its label.
const Size BUTTON_SIZE(4000, 1000);
const Size MIN_FIELD_FRAME(1000, 500);

// The centre of the window's visible area in logical units.
Point windowCentre(const ::Window& rWindow)
{
    // The middle is found in pixels and then converted, so the window's current mapping decides
    // which point of the page it is. An output of 800 by 600 pixels converts the point (400, 300).
    const Size aPixels = rWindow.GetOutputSizePixel();
    return rWindow.PixelToLogic(Point(aPixels.Width() / 2, aPixels.Height() / 2));
}

// Both parts are compared, since an identifier has its meaning only within its inventor.
bool isFormButton(const QdrObject& rObj)
{
    return rObj.GetObjInventor() == FmFormInventor && rObj.GetObjIdentifier() == FORM_BUTTON_ID;
}

// The button's control model takes the label and the target; telling a media file's URL from
// others is not built yet, so none is dispatched internally.
void setButtonTarget(QdrObject& rButton, const OUString& rText, const OUString& rURL,
                     const OUString& rTarget)
{
    const auto* pControl = dynamic_cast<QdrOrvObj*>(&rButton);
    const orv::Reference<beans::XPropertySet> xModel =
        pControl ? pControl->GetOrvControlModel() : orv::Reference<beans::XPropertySet>();
    // An object that is no control, or a control without a model, is left unchanged and no error
    // is reported.
    if (!xModel.is())
        return;
    xModel->setPropertyValue(u"Label", orv::Any(rText));
    xModel->setPropertyValue(u"TargetURL", orv::Any(rURL));
    // An empty target does not overwrite the frame name the model already has.
    if (!rTarget.isEmpty())
        xModel->setPropertyValue(u"TargetFrame", orv::Any(rTarget));
    // The type is set last, so a model that throws at one of the earlier properties keeps the type
    // it had.
    xModel->setPropertyValue(u"ButtonType", orv::Any(FORM_BUTTON_URL));
}
} // namespace

// Puts a link into the edited text and leaves it selected. The selection is one position wide,
// which is the width IsCursorOnHyperlink looks for.
void DrawViewShell::InsertURLFieldAtSelection(OutlinerView& rOLV, const OUString& rURL,
                                              const OUString& rText)
{
    // the target frame is not kept in an edited text
    const ESelection aOld = rOLV.GetSelection();
    rOLV.InsertField(QvxFieldItem(QvxURLField(rURL, rText, OUString(), 2), EE_FEATURE_FIELD));
    // The new selection is worked out from the one saved before the insertion and keeps its
    // direction. A selection from 3 to 8 becomes 3 to 4, one from 8 back to 3 becomes 4 back to 3,
    // and a bare cursor at 5 becomes 5 to 6.
    ESelection aSel = aOld;
    if (aOld.nEndPos < aOld.nStartPos)
        aSel.nStartPos = sal_uInt16(aOld.nEndPos + 1);
    else
        aSel.nEndPos = sal_uInt16(aOld.nStartPos + 1);
    rOLV.SetSelection(aSel);
}

// During a text edit the link goes in at the selection, and pPos has no effect. Otherwise it
// becomes a text frame of its own, which does keep the target frame.
void DrawViewShell::InsertURLField(const OUString& rURL, const OUString& rText,
                                   const OUString& rTarget, const Point* pPos)
{
    if (!mpDrawView)
        return;
    if (OutlinerView* pOLV =
            mpDrawView->IsTextEdit() ? mpDrawView->GetTextEditOutlinerView() : nullptr)
    {
        InsertURLFieldAtSelection(*pOLV, rURL, rText);
        return;
    }
    insertFieldFrame(QvxFieldItem(QvxURLField(rURL, rText, rTarget, 2), EE_FEATURE_FIELD), pPos);
}

// Makes a text frame that holds just the one field and hands it to the view. pPos is the frame's
// top left corner; null centres the frame in the window.
void DrawViewShell::insertFieldFrame(const QvxFieldItem& rField, const Point* pPos)
{
    ::Window* pWindow = GetActiveWindow();
    QdrOutliner* pOutliner = GetDoc() ? GetDoc()->GetInternalOutliner() : nullptr;
    if (!pWindow || !pOutliner || !mpDrawView)
        return;
    pOutliner->Init(OUTLINERMODE_TEXTOBJECT);
    const sal_uInt16 nOutlinerMode = pOutliner->GetMode();
    // The outliner belongs to the document and may still hold other text. It is emptied before the
    // field goes in, so the paragraph object taken from it contains the field alone.
    pOutliner->Clear();
    pOutliner->QuickInsertField(rField, ESelection());
    std::unique_ptr<OutlinerParaObject> pText(pOutliner->CreateParaObject());
    auto* pFrame = new QdrRectObj(OBJ_TEXT, Rectangle());
    pFrame->SetModel(GetDoc());
    // The painter's layout measures the text as it shows it: the field's representation. A
    // field that shows nothing yet (the file name of a document never saved) still gets a
    // frame a person can find and click.
    const Size aMeasured = QdrGetTextSize(*pWindow, *pFrame, *pText, 0);
    // Width and height are raised to the minimum separately: a text measured at 3200 by 420 gets a
    // frame of 3200 by 500, and an empty one gets 1000 by 500.
    const Size aSize(std::max(aMeasured.Width(), MIN_FIELD_FRAME.Width()),
                     std::max(aMeasured.Height(), MIN_FIELD_FRAME.Height()));
    // Half the final size is taken off, so the enlarged frame is centred too. With the centre at
    // (10000, 7000) and a size of 3200 by 500, the top left corner is (8400, 6750).
    const Point aTopLeft =
        pPos ? *pPos : windowCentre(*pWindow) - Point(aSize.Width() / 2, aSize.Height() / 2);
    pFrame->SetLogicRect(Rectangle(aTopLeft, aSize));
    // The frame takes over the text here, after it was measured; pText must not be used from this
    // point on.
    pFrame->SetOutlinerParaObject(pText.release());
    mpDrawView->InsertObjectAtView(pFrame);
    pOutliner->Init(nOutlinerMode);
    pOutliner->Clear();
}

// The slots match the cases of MakeCommandField, so a new field command needs an entry in both.
bool DrawViewShell::IsFieldCommand(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SID_INSERT_FLD_DATE_VAR:
    case SID_INSERT_FLD_DATE_FIX:
    case SID_INSERT_FLD_TIME_VAR:
    case SID_INSERT_FLD_TIME_FIX:
    case SID_INSERT_FLD_PAGE:
    case SID_INSERT_FLD_FILE:
    case SID_INSERT_FLD_AUTHOR:
        return true;
    default:
        return false;
    }
}

// Makes the field for a command, owned by the caller, or returns null for a slot that is no field
// command. ExecuteFieldCommand relies on that null to turn down foreign slots.
std::unique_ptr<QvxFieldData> DrawViewShell::MakeCommandField(sal_uInt16 nSlot,
                                                              const QdDrawDocument* pDoc)
{
    const DateTime aNow = qvx::GetFieldNow();
    switch (nSlot)
    {
    case SID_INSERT_FLD_DATE_VAR:
    case SID_INSERT_FLD_DATE_FIX:
        // The fixed and the variable command start from the same current date and differ only in
        // the field's type; the time commands below work alike.
        return std::make_unique<QvxDateField>(aNow.GetDateOf(), nSlot == SID_INSERT_FLD_DATE_FIX
                                                                    ? QVXFIELDTYPE_FIX
                                                                    : QVXFIELDTYPE_VAR);
    case SID_INSERT_FLD_TIME_VAR:
    case SID_INSERT_FLD_TIME_FIX:
        return std::make_unique<QvxExtTimeField>(aNow.GetTimeOf(), nSlot == SID_INSERT_FLD_TIME_FIX
                                                                       ? QVXFIELDTYPE_FIX
                                                                       : QVXFIELDTYPE_VAR);
    case SID_INSERT_FLD_PAGE:
        return std::make_unique<QvxPageField>();
    case SID_INSERT_FLD_FILE:
    {
        const DrawDocShell* pShell = pDoc ? pDoc->GetDocSh() : nullptr;
        // A document that was never saved, or no document at all, gives an empty file name.
        // insertFieldFrame's minimum size keeps such a field visible as a frame.
        return std::make_unique<QvxExtFileField>(
            pShell && !pShell->IsNewDocument() ? pShell->GetMediumName() : OUString(),
            QVXFIELDTYPE_VAR, 0);
    }
    case SID_INSERT_FLD_AUTHOR:
    {
        const QvtUserOptions aUser;
        // The author is read from the user options now and stored as a fixed field.
        return std::make_unique<QvxAuthorField>(aUser.GetFirstName(), aUser.GetLastName(),
                                                aUser.GetID(), QVXFIELDTYPE_FIX, 0);
    }
    default:
        return nullptr;
    }
}

void DrawViewShell::ExecuteFieldCommand(QfxRequest& rReq)
{
    const std::unique_ptr<QvxFieldData> pField = MakeCommandField(rReq.GetSlot(), GetDoc());
    if (!pField || !mpDrawView)
    {
        rReq.Ignore();
        return;
    }
    // The item is built from the field that pField owns, and pField is declared first so that it
    // outlives the item.
    const QvxFieldItem aItem(*pField, EE_FEATURE_FIELD);
    // An edited text takes the field at its selection; without one, the field gets its own frame
    // in the centre of the window.
    if (OutlinerView* pOLV =
            mpDrawView->IsTextEdit() ? mpDrawView->GetTextEditOutlinerView() : nullptr)
        pOLV->InsertField(aItem);
    else
        insertFieldFrame(aItem, nullptr);
    rReq.Done();
}

// Gives the first marked object the link, or makes a new button if nothing is marked. Unlike in
// insertFieldFrame, pPos is the centre of the new button, not its corner.
void DrawViewShell::InsertURLButton(const OUString& rURL, const OUString& rText,
                                    const OUString& rTarget, const Point* pPos)
{
    if (!mpDrawView)
        return;
    DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    // The URL is resolved against the document's name before it is stored, for buttons and click
    // actions alike; without a document shell the base is empty.
    const OUString aURL =
        AbsoluteDocumentUrl(rURL, pDocShell ? pDocShell->GetMediumName() : OUString());
    try
    {
        if (const QdrMark* pMark = mpDrawView->GetMarkedObjectList().GetMark(0))
        {
            QdrObject* pMarked = pMark->GetMarkedQdrObj();
            // A form button takes label, URL and frame into its model. Another object only gets a
            // click action that opens the URL, so rText and rTarget are not used for it.
            if (isFormButton(*pMarked))
                setButtonTarget(*pMarked, rText, aURL, rTarget);
            else if (QdAnimationInfo* pInfo = FindAnimationInfo(pMarked, true))
            {
                pInfo->meClickAction = sal_Int32(presentation::ClickAction_DOCUMENT);
                pInfo->maBookmark = aURL;
            }
            // With a mark present no new button is made, even if the marked object could not take
            // the link.
            return;
        }
        QdrPageView* pPageView = mpDrawView->GetQdrPageView();
        ::Window* pWindow = GetActiveWindow();
        if (!pPageView || !pWindow)
            return;
        // Only the form layer makes buttons; without it the factory gives none.
        std::unique_ptr<QdrObject> pButton(QdrObjFactory::MakeNewObject(
            FmFormInventor, FORM_BUTTON_ID, pPageView->GetPage(), GetDoc()));
        if (!pButton)
            return;
        // The target is set while pButton still owns the object. If the model throws, the button
        // is destroyed during unwinding and the page never receives it.
        setButtonTarget(*pButton, rText, aURL, rTarget);
        const Point aCentre = pPos ? *pPos : windowCentre(*pWindow);
        // Half of 4000 by 1000 is taken off the centre: (10000, 7000) puts the top left corner at
        // (8000, 6500).
        pButton->SetLogicRect(Rectangle(
            aCentre - Point(BUTTON_SIZE.Width() / 2, BUTTON_SIZE.Height() / 2), BUTTON_SIZE));
        mpDrawView->InsertObjectAtView(pButton.release());
    }
    catch (const orv::Exception&)
    {
        // a control model that refuses a property leaves the object as it was
        cppo::logDroppedException();
    }
}
} // namespace qd
