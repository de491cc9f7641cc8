// The SQL message box: an error chain turned into one or two texts beside a kind image, the
// standard buttons of a style word, and a More button that lists the whole chain.
#include <dlg/sqlmessage.hxx>

#include <misc/moduledbu.hxx>
#include <misc/windowtools.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/outdevstate.hxx>
#include <orv/Any.hxx>
#include <orv/TypeDescription.hxx>
#include <typelib/typedescription.h>

#include <algorithm>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
constexpr char16_t STR_PRODUCT_TITLE[] = u"Quor Base";
constexpr char16_t STR_EXPLAIN_22018[] =
    u"A value could not be converted: its text does not fit the type of the column it is for.";
constexpr char16_t STR_STATE_LABEL[] = u"SQL Status";
constexpr char16_t STR_CODE_LABEL[] = u"Error code";

// Image ids by kind: normal, high contrast; and the labels.
struct KindResources
{
    sal_uInt16 nImage;
    sal_uInt16 nImageHC;
    const char16_t* pLabel;
};
// The row order is the numbering slotOf returns: 0 for exceptions, 1 for warnings, 2 for contexts.
// A row moved here must be moved there as well.
constexpr KindResources KIND_RESOURCES[] = {
    {19203, 19228, u"SQL Exception"},
    {19204, 19229, u"SQL Warning"},
    {19205, 19230, u"Information"},
};
constexpr char16_t STR_DETAILS_LABEL[] = u"Details";

size_t slotOf(ErrorKind eKind)
{
    // Undefined shares slot 0 with exceptions, so these kinds stay within the three rows of
    // KIND_RESOURCES.
    switch (eKind)
    {
    case ErrorKind::SQLWarning:
        return 1;
    case ErrorKind::SQLContext:
        return 2;
    case ErrorKind::SQLException:
    case ErrorKind::Undefined:
        break;
    }
    return 0;
}

// Holds both ids and picks one only when asked, so an entry can be built before it is known
// whether the list that shows it has a dark background.
class ImageProvider final : public IImageProvider
{
public:
    ImageProvider(sal_uInt16 nNormal, sal_uInt16 nHighContrast)
        : m_nNormal(nNormal), m_nHighContrast(nHighContrast)
    {
    }
    sal_uInt16 provideImage(bool bHighContrast) const override
    {
        return bHighContrast ? m_nHighContrast : m_nNormal;
    }

private:
    sal_uInt16 m_nNormal;
    sal_uInt16 m_nHighContrast;
};

class LabelProvider final : public ILabelProvider
{
public:
    explicit LabelProvider(const char16_t* pLabel) : m_aLabel(pLabel) {}
    OUString provideLabel() const override { return m_aLabel; }

private:
    OUString m_aLabel;
};

// The application font unit rectangle in pixels of the dialog.
Rectangle appFontRect(const Window& rDialog, long nX, long nY, long nWidth, long nHeight)
{
    // The position is converted as a size as well, that is, as a distance from the dialog's top
    // left corner.
    const MapMode aAppFont(MAP_APPFONT);
    const Size aPos = rDialog.LogicToPixel(Size(nX, nY), aAppFont);
    const Size aSize = rDialog.LogicToPixel(Size(nWidth, nHeight), aAppFont);
    return Rectangle(Point(aPos.Width(), aPos.Height()), aSize);
}

void placeAt(Window& rChild, const Rectangle& rRect)
{
    rChild.SetPosSizePixel(rRect.TopLeft(), rRect.GetSize());
}

void addStandardButton(ButtonDialog& rDialog, StandardButtonType eType, sal_uInt16 nId,
                       bool bDefault)
{
    // The default button also receives the focus; the others are added without flags.
    rDialog.AddButton(eType, nId, bDefault ? BUTTONDIALOG_DEFBUTTON | BUTTONDIALOG_FOCUSBUTTON : 0);
}
} // namespace

std::shared_ptr<IImageProvider> ErrorChainProviders::getImageProvider(ErrorKind eKind)
{
    // The slot is a reference into the cache: the first request for a kind fills it and later
    // entries of that kind share the object. Entries hold it by shared pointer, so they stay
    // usable after the ErrorChainProviders that made them, a local in the constructors here, is
    // gone.
    std::shared_ptr<IImageProvider>& rSlot = m_aImages[slotOf(eKind)];
    if (!rSlot)
    {
        const KindResources& r = KIND_RESOURCES[slotOf(eKind)];
        rSlot = std::make_shared<ImageProvider>(r.nImage, r.nImageHC);
    }
    return rSlot;
}

std::shared_ptr<ILabelProvider> ErrorChainProviders::getLabelProvider(ErrorKind eKind,
                                                                      bool bDetails)
{
    // The details label has a slot of its own; with bDetails set, eKind has no influence on the
    // result.
    std::shared_ptr<ILabelProvider>& rSlot = bDetails ? m_pDetailsLabel : m_aLabels[slotOf(eKind)];
    if (!rSlot)
        rSlot = std::make_shared<LabelProvider>(bDetails ? STR_DETAILS_LABEL
                                                         : KIND_RESOURCES[slotOf(eKind)].pLabel);
    return rSlot;
}

// Reads the member named Details through the type description, so no C++ type for the context is
// needed here. The member's offset is added to the address of the value in the Any, and the string
// found there is returned as a copy. An error of another kind, a missing description or a type
// without such a member gives an empty string.
OUString contextDetails(const orv::Any& rError)
{
    // This test has to come first: the cast to a compound description below relies on the value
    // being a context.
    if (dbtools::SQLExceptionInfo(rError).getType() != ErrorKind::SQLContext)
        return OUString();
    orv::TypeDescription aType(rError.getValueType());
    const auto* pCompound = reinterpret_cast<const typelib_CompoundTypeDescription*>(aType.get());
    for (sal_Int32 i = 0; pCompound && i < pCompound->nMembers; ++i)
        if (OUString(pCompound->ppMemberNames[i]) == u"Details")
            return *reinterpret_cast<const OUString*>(static_cast<const char*>(rError.getValue()) +
                                                      pCompound->pMemberOffsets[i]);
    return OUString();
}

// Flattens the nested errors into a list in the order the iterator gives them. A context with
// details followed by an exception becomes three entries: the context, its details as a sub entry,
// and the exception. Whatever rChain held before is dropped, so a caller that wants to append must
// collect into a chain of its own.
void collectErrorChain(const dbtools::SQLExceptionInfo& rError, ErrorChainProviders& rProviders,
                       ErrorChain& rChain)
{
    rChain.clear();
    dbtools::SQLExceptionIteratorHelper aIter(rError);
    while (aIter.hasMoreElements())
    {
        const dbtools::SQLExceptionInfo aElement = aIter.next();
        const qdbc::SQLException* pError = aElement.getException();
        // The first element without an exception ends the collection; elements behind it are not
        // looked at.
        if (!pError)
            break;
        ErrorChainEntry aEntry;
        aEntry.eKind = aElement.getType();
        aEntry.pImage = rProviders.getImageProvider(aEntry.eKind);
        aEntry.pLabel = rProviders.getLabelProvider(aEntry.eKind, false);
        aEntry.aMessage = pError->Message;
        aEntry.aSQLState = pError->SQLState;
        // A code of 0 leaves the text empty, and OExceptionChainDialog then omits the line for it.
        if (pError->ErrorCode != 0)
            aEntry.aErrorCode = OUString::number(pError->ErrorCode);
        rChain.push_back(aEntry);
        const OUString aDetails = contextDetails(aElement.get());
        if (!aDetails.isEmpty())
        {
            // The sub entry must directly follow its context, since impl_layoutControls looks for
            // it at index 1. It gets no state or code of its own.
            ErrorChainEntry aSub;
            aSub.eKind = ErrorKind::SQLContext;
            aSub.pImage = rProviders.getImageProvider(ErrorKind::SQLContext);
            aSub.pLabel = rProviders.getLabelProvider(ErrorKind::SQLContext, true);
            aSub.bSubEntry = true;
            aSub.aMessage = aDetails;
            rChain.push_back(aSub);
        }
    }
}

// Removes one prefix at the very start together with the blanks after it; a prefix further inside
// the text stays. A text made of nothing but prefix and blanks becomes empty.
OUString stripMessagePrefix(const OUString& rText)
{
    const OUString aPrefix(OSQLMessageBox::MESSAGE_PREFIX);
    if (!rText.startsWith(aPrefix))
        return rText;
    sal_Int32 nStart = aPrefix.getLength();
    while (nStart < rText.getLength() && rText[nStart] == u' ')
        ++nStart;
    return rText.copy(nStart);
}

// ---- OSQLMessageBox -------------------------------------------------------------------------

OSQLMessageBox::OSQLMessageBox(Window* pParent, const dbtools::SQLExceptionInfo& rException,
                               WinBits nStyle, const OUString& rHelpURL)
    : ButtonDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE),
      m_pImage(std::make_unique<FixedImage>(this)), m_pPrimary(std::make_unique<FixedText>(this)),
      m_pSecondary(std::make_unique<FixedText>(this)), m_aHelpURL(rHelpURL)
{
    ErrorChainProviders aProviders;
    collectErrorChain(rException, aProviders, m_aChain);
    if (m_aChain.empty())
    {
        // A box without an entry would say nothing: it says that an error had no text.
        ErrorChainEntry aEntry;
        aEntry.eKind = ErrorKind::SQLException;
        aEntry.pImage = aProviders.getImageProvider(aEntry.eKind);
        aEntry.pLabel = aProviders.getLabelProvider(aEntry.eKind, false);
        aEntry.aMessage = u"An error occurred that gave no description.";
        // From here on the chain has at least one entry. impl_initialise and impl_layoutControls
        // take its front without checking.
        m_aChain.push_back(aEntry);
    }
    impl_initialise(nStyle, KindFromChain);
}

OSQLMessageBox::OSQLMessageBox(Window* pParent, const OUString& rTitle, const OUString& rMessage,
                               WinBits nStyle, MessageKind eKind,
                               const dbtools::SQLExceptionInfo* pAdditionalInfo)
    : ButtonDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE),
      m_pImage(std::make_unique<FixedImage>(this)), m_pPrimary(std::make_unique<FixedText>(this)),
      m_pSecondary(std::make_unique<FixedText>(this))
{
    // The context is built as entries: its type need not be known to the type system.
    ErrorChainProviders aProviders;
    // This entry is added even when rTitle is empty, which keeps the chain from being empty.
    // rTitle becomes the box's main text; the window's title bar shows STR_PRODUCT_TITLE instead.
    ErrorChainEntry aContext;
    aContext.eKind = ErrorKind::SQLContext;
    aContext.pImage = aProviders.getImageProvider(ErrorKind::SQLContext);
    aContext.pLabel = aProviders.getLabelProvider(ErrorKind::SQLContext, false);
    aContext.aMessage = rTitle;
    m_aChain.push_back(aContext);
    if (!rMessage.isEmpty())
    {
        // The copy takes over kind and image. The sub entry flag is what lets impl_layoutControls
        // show rMessage as the second text under a context.
        ErrorChainEntry aSub = aContext;
        aSub.pLabel = aProviders.getLabelProvider(ErrorKind::SQLContext, true);
        aSub.bSubEntry = true;
        aSub.aMessage = rMessage;
        m_aChain.push_back(aSub);
    }
    if (pAdditionalInfo && pAdditionalInfo->isValid())
    {
        // Collected separately because collectErrorChain clears its target, which would wipe the
        // title and message entries. With a title, a message and one further error the chain has
        // three entries, of which the box shows two and the More button lists all.
        ErrorChain aMore;
        collectErrorChain(*pAdditionalInfo, aProviders, aMore);
        m_aChain.insert(m_aChain.end(), aMore.begin(), aMore.end());
    }
    impl_initialise(nStyle, eKind);
}

OSQLMessageBox::~OSQLMessageBox() = default;

// The chain must be filled before this runs. The layout comes before the More button, because
// impl_addMoreButton counts the texts shown by asking whether the second one is visible.
void OSQLMessageBox::impl_initialise(WinBits nStyle, MessageKind eKind)
{
    SetText(OUString(STR_PRODUCT_TITLE));
    impl_layoutControls();
    if (eKind == KindFromChain)
    {
        // Only the first entry decides, so a warning that wraps an exception still gives a warning
        // box. An Undefined first entry leaves eKind at KindFromChain. A kind named by the caller
        // skips this switch.
        switch (m_aChain.front().eKind)
        {
        case ErrorKind::SQLException:
            eKind = KindError;
            break;
        case ErrorKind::SQLWarning:
            eKind = KindWarning;
            break;
        case ErrorKind::SQLContext:
            eKind = KindInfo;
            break;
        case ErrorKind::Undefined:
            break;
        }
    }
    m_eImageKind = eKind;
    impl_setImage(eKind);
    impl_createButtons(nStyle);
    impl_addMoreButton();
    // A dialog stands at its parent's origin unless placed: over a wizard that hid the wizard's
    // title and first controls. The box is centred on the window it speaks for.
    if (Window* pParent = GetParent())
    {
        const Size aParent = pParent->GetSizePixel();
        const Size aOwn = GetSizePixel();
        // A parent of 800 by 600 and a box of 400 by 200 give the position (200, 200). Where the
        // box is larger than its parent the difference is negative, and the limit of 0 keeps it at
        // the parent's origin.
        SetPosPixel(Point(std::max(0L, (aParent.Width() - aOwn.Width()) / 2),
                          std::max(0L, (aParent.Height() - aOwn.Height()) / 2)));
    }
}

void OSQLMessageBox::impl_setImage(MessageKind eKind)
{
    switch (eKind)
    {
    case KindError:
        m_pImage->SetImage(ErrorBox::GetStandardImage());
        break;
    case KindWarning:
        m_pImage->SetImage(WarningBox::GetStandardImage());
        break;
    case KindQuery:
        m_pImage->SetImage(QueryBox::GetStandardImage());
        break;
    case KindInfo:
    // KindFromChain gets here when the first entry's kind was Undefined; it shares the information
    // image.
    case KindFromChain:
        m_pImage->SetImage(InfoBox::GetStandardImage());
        break;
    }
}

// Works in two passes. The first places the image, the main text and, if there is one, the second
// text below it. When there is no second text, the second pass measures the main text again and
// aligns it with the image. The page size is set last, from the final rectangles.
void OSQLMessageBox::impl_layoutControls()
{
    const ErrorChainEntry& rFirst = m_aChain.front();
    OUString aSecondary;
    if (m_aChain.size() > 1)
    {
        const ErrorChainEntry& rSecond = m_aChain[1];
        const bool bFirstContext = rFirst.eKind == ErrorKind::SQLContext;
        const bool bSecondContext = rSecond.eKind == ErrorKind::SQLContext;
        // A second text appears in two cases: neither of the first two entries is a context, or
        // the second is the details of the context before it. A context followed by an exception
        // shows the context alone, and the exception is left to the More button.
        if ((!bFirstContext && !bSecondContext) || (bFirstContext && rSecond.bSubEntry))
            aSecondary = rSecond.aMessage;
    }

    Rectangle aImageRect = appFontRect(*this, 6, 6, 20, 20);
    placeAt(*m_pImage, aImageRect);
    m_pImage->Show();
    Rectangle aPrimaryRect = appFontRect(*this, 29, 6, 179, 16);
    m_pPrimary->SetText(stripMessagePrefix(rFirst.aMessage));
    placeAt(*m_pPrimary, aPrimaryRect);
    m_pPrimary->Show();
    m_pSecondary->SetText(stripMessagePrefix(aSecondary));
    Rectangle aSecondaryRect = appFontRect(*this, 29, 25, 179, 8);
    // The text is wrapped within the 179 units of width and the rectangle takes the measured size.
    // For an empty text the bottom is put above the top, so the height is not positive and the
    // Show call below hides the control.
    if (!aSecondary.isEmpty())
        aSecondaryRect = GetTextRect(aSecondaryRect, m_pSecondary->GetText(),
                                     TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK | TEXT_DRAW_LEFT);
    else
        aSecondaryRect.Bottom() = aSecondaryRect.Top() - 1;
    placeAt(*m_pSecondary, aSecondaryRect);
    m_pSecondary->Show(aSecondaryRect.GetHeight() > 0);

    Rectangle aLower = aSecondaryRect;
    if (aSecondary.isEmpty())
    {
        const Rectangle aMeasured =
            GetTextRect(aPrimaryRect, m_pPrimary->GetText(),
                        TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK | TEXT_DRAW_CENTER);
        // The measured size replaces the width too, and the page width below is taken from this
        // rectangle, so a short single text gives a narrow box.
        aPrimaryRect = Rectangle(aPrimaryRect.TopLeft(), aMeasured.GetSize());
        m_pPrimary->SetStyle(m_pPrimary->GetStyle() | WB_CENTER);
        const long nImageHeight = aImageRect.GetHeight();
        const long nPrimaryHeight = aPrimaryRect.GetHeight();
        // The lower of the two is centred on the taller. With an image 40 pixels high, a text of
        // 16 has its rectangle extended by 24 and is centred inside it, while a text of 100 keeps
        // its height and the image moves down by 30.
        if (nPrimaryHeight < nImageHeight)
        {
            aPrimaryRect.Bottom() += nImageHeight - nPrimaryHeight;
            m_pPrimary->SetStyle(m_pPrimary->GetStyle() | WB_VCENTER);
        }
        else
        {
            aImageRect.Move(0, (nPrimaryHeight - nImageHeight) / 2);
            placeAt(*m_pImage, aImageRect);
        }
        placeAt(*m_pPrimary, aPrimaryRect);
        // The main text is now the lowest text; the hidden second one must no longer determine the
        // page height.
        aLower = aPrimaryRect;
    }
    // The same border of 6 units that the image keeps at the left and top is added at the right
    // and bottom. The image counts for the height as well, as it can reach lower than the texts.
    const Size aBorder = LogicToPixel(Size(6, 6), MapMode(MAP_APPFONT));
    // The button row goes below the page.
    SetPageSizePixel(Size(aPrimaryRect.Right() + aBorder.Width(),
                          std::max(aLower.Bottom(), aImageRect.Bottom()) + aBorder.Height()));
}

// The button sets are tested in a fixed order and the first match wins, so a style with several
// set bits gets only the earliest set. In the sets of two or three buttons, one is the default
// only if its WB_DEF bit is given.
void OSQLMessageBox::impl_createButtons(WinBits nStyle)
{
    const auto isDefault = [nStyle](WinBits nBit) { return (nStyle & nBit) != 0; };
    if (nStyle & WB_YES_NO_CANCEL)
    {
        addStandardButton(*this, BUTTON_YES, RET_YES, isDefault(WB_DEF_YES));
        addStandardButton(*this, BUTTON_NO, RET_NO, isDefault(WB_DEF_NO));
        addStandardButton(*this, BUTTON_CANCEL, RET_CANCEL, isDefault(WB_DEF_CANCEL));
    }
    else if (nStyle & WB_OK_CANCEL)
    {
        addStandardButton(*this, BUTTON_OK, RET_OK, isDefault(WB_DEF_OK));
        addStandardButton(*this, BUTTON_CANCEL, RET_CANCEL, isDefault(WB_DEF_CANCEL));
    }
    else if (nStyle & WB_YES_NO)
    {
        addStandardButton(*this, BUTTON_YES, RET_YES, isDefault(WB_DEF_YES));
        addStandardButton(*this, BUTTON_NO, RET_NO, isDefault(WB_DEF_NO));
    }
    else if (nStyle & WB_RETRY_CANCEL)
    {
        addStandardButton(*this, BUTTON_RETRY, RET_RETRY, isDefault(WB_DEF_RETRY));
        addStandardButton(*this, BUTTON_CANCEL, RET_CANCEL, isDefault(WB_DEF_CANCEL));
    }
    else
        addStandardButton(*this, BUTTON_OK, RET_OK, true);

    if (m_aHelpURL.isEmpty())
        return;
    // Help is never the default button, and it appears only when there is a help URL to set the
    // help id from.
    addStandardButton(*this, BUTTON_HELP, RET_HELP, false);
    // "HID:" and digits name a numeric help id; any other URL is a help id of its own.
    const OUString aPrefix(u"HID:");
    // The digits pass through a number and back: "HID:007" becomes the help id "7", and "HID:abc"
    // becomes "0" because no digits can be read.
    if (m_aHelpURL.startsWith(aPrefix))
        SetHelpId(std::to_string(m_aHelpURL.copy(aPrefix.getLength()).toInt32()));
    else
        SetHelpId(rtl::OUStringToOString(m_aHelpURL, RTL_TEXTENCODING_UTF8).getStr());
}

void OSQLMessageBox::impl_addMoreButton()
{
    // The second text, when visible, is the chain's entry 1, so the entries shown are the first
    // one or two. Two exceptions in a row are both shown and need no button; a context followed by
    // an exception shows one of two, and the button is added.
    const size_t nShown = m_pSecondary->IsVisible() ? 2 : 1;
    if (m_aChain.size() <= nShown)
        return;
    AddButton(BUTTON_MORE, RET_MORE, 0);
    // The button can be fetched by its id only after AddButton has created it.
    PushButton* pMore = GetPushButton(RET_MORE);
    pMore->SetUniqueId(UID_MORE);
    pMore->SetClickHdl(LINK(this, OSQLMessageBox, OnMoreClicked));
}

IMPL_LINK_NOARG(OSQLMessageBox, OnMoreClicked)
{
    // The chain dialog works on a copy of the chain. The explanation it may append does not reach
    // m_aChain, so opening it repeatedly does not pile up entries.
    OExceptionChainDialog aDialog(this, m_aChain);
    aDialog.Execute();
    return 0;
}

// ---- OExceptionChainDialog ------------------------------------------------------------------

OExceptionChainDialog::OExceptionChainDialog(Window* pParent, const ErrorChain& rChain)
    : ModalDialog(pParent), m_pListLabel(std::make_unique<FixedText>(this)),
      m_pList(std::make_unique<QvTreeListBox>(this)),
      m_pDescLabel(std::make_unique<FixedText>(this)),
      m_pDescription(std::make_unique<MultiLineEdit>(this)),
      m_pOK(std::make_unique<OKButton>(this)), m_aChain(rChain)
{
    SetText(OUString(u"Error Details"));
    m_pListLabel->SetText(OUString(u"Errors and warnings encountered:"));
    m_pDescLabel->SetText(OUString(u"Description:"));
    m_pOK->SetText(OUString(u"OK"));
    // The captions may take two lines: the list's is longer than the list is wide.
    placeAt(*m_pListLabel, appFontRect(*this, 6, 3, 100, 16));
    placeAt(*m_pList, appFontRect(*this, 6, 20, 100, 82));
    placeAt(*m_pDescLabel, appFontRect(*this, 112, 3, 140, 16));
    placeAt(*m_pDescription, appFontRect(*this, 112, 20, 140, 82));
    placeAt(*m_pOK, appFontRect(*this, 202, 108, 50, 14));
    SetOutputSizePixel(appFontRect(*this, 0, 0, 258, 128).GetSize());
    for (Window* p :
         std::initializer_list<Window*>{m_pListLabel.get(), m_pList.get(), m_pDescLabel.get(),
                                        m_pDescription.get(), m_pOK.get()})
        p->Show();
    m_pList->SetSelectionMode(QV_SINGLE_SELECTION);
    m_pDescription->SetReadOnly();
    m_pList->SetSelectHdl(LINK(this, OExceptionChainDialog, OnEntrySelected));

    // Only the last entry's state is tested, after making sure there is a last entry. The
    // explanation goes behind it as one more entry, without state or code, so its description
    // consists of the text alone. It has to be appended before the loop below, which fills the
    // list.
    if (!m_aChain.empty() && m_aChain.back().aSQLState == STATE_INVALID_CHARACTER_VALUE)
    {
        ErrorChainProviders aProviders;
        ErrorChainEntry aExplanation;
        aExplanation.eKind = ErrorKind::Undefined;
        aExplanation.pImage = aProviders.getImageProvider(ErrorKind::SQLContext);
        aExplanation.pLabel = aProviders.getLabelProvider(ErrorKind::SQLContext, false);
        aExplanation.aMessage = STR_EXPLAIN_22018;
        m_aChain.push_back(aExplanation);
    }
    // Decided once, so the entries all take their images from the same set.
    const bool bHighContrast = IsDarkBackground(this);
    for (size_t i = 0; i < m_aChain.size(); ++i)
        insertEntry(bHighContrast, i, m_aChain[i]);
}

OExceptionChainDialog::~OExceptionChainDialog() = default;

void OExceptionChainDialog::insertEntry(bool bHighContrast, size_t nIndex,
                                        const ErrorChainEntry& rEntry)
{
    // The provider gives only an id; the image itself is loaded here from the module's resources.
    // bSubEntry is not consulted: details are inserted like the other entries and can be told
    // apart by their label and their place after the context.
    const Image aImage(MakeModuleResId(rEntry.pImage->provideImage(bHighContrast)));
    // The user data is the index into m_aChain disguised as a pointer, so the chain's order must
    // not change once the list is filled. The first entry's index 0 looks like a null pointer,
    // which is why the select handler tests the list entry and not its user data.
    m_pList->InsertEntry(rEntry.pLabel->provideLabel(), aImage, nullptr, false, 0xFFFFFFFF,
                         reinterpret_cast<void*>(nIndex));
}

IMPL_LINK_NOARG(OExceptionChainDialog, OnEntrySelected)
{
    QvLBoxEntry* pSelected = m_pList->FirstSelected();
    // With nothing selected the description is emptied, so that it does not keep the text of an
    // earlier selection.
    if (!pSelected)
    {
        m_pDescription->SetText(OUString());
        return 0;
    }
    const ErrorChainEntry& rEntry = m_aChain[reinterpret_cast<size_t>(pSelected->GetUserData())];
    // State and code each get a line if present, and a blank line then separates them from the
    // message. State 42000 with code 7 gives "SQL Status: 42000", "Error code: 7", a blank line
    // and the message; with neither, the text starts with the message. The message is shown in
    // full here, including a prefix that the box itself strips.
    OUString aText;
    if (!rEntry.aSQLState.isEmpty())
        aText += OUString(STR_STATE_LABEL) + u": " + rEntry.aSQLState + u"\n";
    if (!rEntry.aErrorCode.isEmpty())
        aText += OUString(STR_CODE_LABEL) + u": " + rEntry.aErrorCode + u"\n";
    if (!aText.isEmpty())
        aText += u"\n";
    aText += rEntry.aMessage;
    m_pDescription->SetText(aText);
    return 0;
}

void ShowSQLMessage(const dbtools::SQLExceptionInfo& rError, Window* pParent)
{
    // Without this test an invalid error would still bring up a box, with the constructor's text
    // for an error that gave no description.
    if (!rError.isValid())
        return;
    // The box is a temporary that lives until Execute returns; which button closed it is not
    // passed on to the caller.
    OSQLMessageBox(pParent, rError).Execute();
}

} // namespace dared
