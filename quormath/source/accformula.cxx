// The accessible object of the formula view's graphic window.
#include <accformula.hxx>

#include <awtbridge/accwindow.hxx>
#include <docsh.hxx>
#include <edittextsrc.hxx>
#include <editwin.hxx>
#include <node.hxx>
#include <view.hxx>

#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/TextSegment.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/accessible.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <office/resource.hxx>
#include <shapekit/acctexthelper.hxx>
#include <shapekit/editeng.hxx>
#include <utilkit/accstateset.hxx>
#include <utilkit/syslocale.hxx>

#include <algorithm>
#include <vector>

using com::tav::quor::lang::IndexOutOfBoundsException;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::Reference;
using com::tav::quor::orv::RuntimeException;
using com::tav::quor::orv::Sequence;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;

namespace
{
const char16_t* const aServices[] = {
    u"com::tav::quor::accessibility::Accessible",
    u"com::tav::quor::accessibility::AccessibleComponent",
    u"com::tav::quor::accessibility::AccessibleContext",
    u"com::tav::quor::accessibility::AccessibleText",
};

// The formula view's object offers all four, the command window's the first three.
constexpr size_t FORMULA_SERVICES = 4;
constexpr size_t EDIT_SERVICES = 3;

bool inServices(const rtl::OUString& rName, size_t nCount)
{
    return std::any_of(aServices, aServices + nCount,
                       [&](const char16_t* p) { return rName == p; });
}

Sequence<rtl::OUString> serviceNames(size_t nCount)
{
    std::vector<rtl::OUString> aNames(aServices, aServices + nCount);
    return Sequence<rtl::OUString>(aNames.data(), sal_Int32(aNames.size()));
}

awt::Rectangle toAwt(const Rectangle& r)
{
    return awt::Rectangle(r.Left(), r.Top(), r.GetWidth(), r.GetHeight());
}

Reference<acc::XAccessibleStateSet> stateSet(const std::set<sal_Int16>& rStates)
{
    auto* pSet = new utl::AccessibleStateSetHelper;
    Reference<acc::XAccessibleStateSet> xSet(pSet);
    for (sal_Int16 n : rStates)
        pSet->AddState(n);
    return xSet;
}

void checkIndex(sal_Int32 nIndex, sal_Int32 nLimit)
{
    if (nIndex < 0 || nIndex > nLimit)
        throw IndexOutOfBoundsException();
}

// Each code unit's end position in the text drawn in the node's font.
std::vector<sal_Int32> endPositions(QmGraphicWindow& rWin, const QmNode& rNode,
                                    const rtl::OUString& rText)
{
    std::vector<sal_Int32> aPos(size_t(std::max<sal_Int32>(1, rText.getLength())), 0);
    rWin.Push();
    rWin.SetFont(rNode.GetFont());
    rWin.GetTextArray(rText, aPos.data());
    rWin.Pop();
    return aPos;
}

rtl::OUString ownText(const QmNode& rNode)
{
    rtl::OUStringBuffer aBuf;
    rNode.AppendAccessibleText(aBuf);
    return aBuf.makeStringAndClear();
}
} // namespace

Rectangle qmacc::WindowBoundsInParent(const Window* pWindow)
{
    if (!pWindow)
        return Rectangle(Point(0, 0), Size(0, 0));
    Rectangle aRect = pWindow->GetWindowExtentsRelative(nullptr);
    if (const Window* pParent = pWindow->GetAccessibleParentWindow())
    {
        const Rectangle aParent = pParent->GetWindowExtentsRelative(nullptr);
        aRect.Move(-aParent.Left(), -aParent.Top());
    }
    return aRect;
}

Point qmacc::WindowScreenLocation(const Window* pWindow)
{
    return pWindow ? pWindow->GetWindowExtentsRelative(nullptr).TopLeft() : Point(0, 0);
}

sal_Int32 qmacc::WindowIndexInParent(const Window* pWindow)
{
    const Window* pParent = pWindow ? pWindow->GetAccessibleParentWindow() : nullptr;
    if (!pParent)
        return -1;
    const sal_uInt16 nCount = pParent->GetAccessibleChildWindowCount();
    for (sal_uInt16 j = 0; j < nCount; ++j)
        if (pParent->GetAccessibleChildWindow(j) == pWindow)
            return j;
    return -1;
}

std::set<sal_Int16> qmacc::WindowStates(const Window& rWin)
{
    std::set<sal_Int16> aStates{STATE_ENABLED, STATE_FOCUSABLE};
    if (rWin.HasFocus())
        aStates.insert(STATE_FOCUSED);
    if (rWin.IsActive())
        aStates.insert(STATE_ACTIVE);
    if (rWin.IsVisible())
        aStates.insert(STATE_SHOWING);
    if (rWin.IsReallyVisible())
        aStates.insert(STATE_VISIBLE);
    if (rWin.GetBackground().GetColor().GetColor() != COL_TRANSPARENT)
        aStates.insert(STATE_OPAQUE);
    return aStates;
}

sal_Int32 qmacc::WindowBackground(const Window& rWin)
{
    const Wallpaper& rBack = rWin.GetDisplayBackground();
    if (rBack.IsGradient())
        return sal_Int32(guikit::look::FIELD);
    return sal_Int32(rBack.GetColor().GetColor());
}

bool qmacc::TextChange(const rtl::OUString& rOld, const rtl::OUString& rNew,
                       rtl::OUString& rDeleted, rtl::OUString& rInserted)
{
    acc::TextSegment aDeleted;
    acc::TextSegment aInserted;
    if (!accessibility::GetTextChange(rOld, rNew, aDeleted, aInserted))
        return false;
    rDeleted = aDeleted.SegmentText;
    rInserted = aInserted.SegmentText;
    return true;
}

QmGraphicAccessible::QmGraphicAccessible(QmGraphicWindow* pWindow)
    : QmAccessibleWindowPart(pWindow),
      maName(office::getResourceManager().findString("qm", 20808).value_or(rtl::OUString())),
      mpWindow(pWindow)
{
}

QmGraphicWindow& QmGraphicAccessible::window() const
{
    if (!mpWindow)
        throw RuntimeException();
    return *mpWindow;
}

void QmGraphicAccessible::ClearWindow()
{
    std::vector<Reference<acc::XAccessibleEventListener>> aListeners;
    {
        SolarMutexGuard aGuard;
        mpWindow = nullptr;
        forgetWindow();
        aListeners.swap(maListeners);
    }
    const com::tav::quor::lang::EventObject aEvent(static_cast<acc::XAccessible*>(this));
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

void QmGraphicAccessible::NotifyAccessibleEvent(sal_Int16 nId, const Any& rOld, const Any& rNew)
{
    if (maListeners.empty())
        return;
    acc::AccessibleEventObject aEvent;
    aEvent.Source = static_cast<acc::XAccessible*>(this);
    aEvent.EventId = nId;
    aEvent.NewValue = rNew;
    aEvent.OldValue = rOld;
    // A listener may remove itself while it hears the event.
    const std::vector<Reference<acc::XAccessibleEventListener>> aListeners(maListeners);
    for (const auto& xListener : aListeners)
        xListener->notifyEvent(aEvent);
}

QmDocShell* QmGraphicAccessible::GetDocument() const
{
    return mpWindow ? mpWindow->GetViewShell().GetDoc() : nullptr;
}

rtl::OUString QmGraphicAccessible::GetFormulaText() const
{
    QmDocShell* pDoc = GetDocument();
    if (!pDoc)
        return rtl::OUString();
    pDoc->LayOutFormula();
    const QmNode* pTree = pDoc->GetFormulaTree();
    if (!pTree)
        return rtl::OUString();
    // Each node remembers where its own text starts in the whole.
    rtl::OUStringBuffer aText;
    pTree->AppendAccessibleText(aText);
    return aText.makeStringAndClear();
}

rtl::OUString QmGraphicAccessible::getImplementationName()
{
    return rtl::OUString(u"QmGraphicAccessible");
}

bool QmGraphicAccessible::supportsService(const rtl::OUString& rName)
{
    return inServices(rName, FORMULA_SERVICES);
}

Sequence<rtl::OUString> QmGraphicAccessible::getSupportedServiceNames()
{
    return serviceNames(FORMULA_SERVICES);
}

Reference<acc::XAccessible> QmGraphicAccessible::getAccessibleChild(sal_Int32)
{
    throw IndexOutOfBoundsException();
}

rtl::OUString QmGraphicAccessible::getAccessibleDescription()
{
    SolarMutexGuard aGuard;
    QmDocShell* pDoc = GetDocument();
    return pDoc ? pDoc->GetFormulaText() : rtl::OUString();
}

Reference<acc::XAccessibleStateSet> QmGraphicAccessible::getAccessibleStateSet()
{
    SolarMutexGuard aGuard;
    if (!mpWindow)
        return stateSet({qmacc::STATE_DEFUNC});
    return stateSet(qmacc::WindowStates(*mpWindow));
}

Reference<acc::XAccessible> QmGraphicAccessible::getAccessibleAtPoint(const awt::Point& rPoint)
{
    return containsPoint(rPoint) ? this : nullptr;
}

bool QmGraphicAccessible::setCaretPosition(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, getCharacterCount() - 1);
    return false;
}

sal_Unicode QmGraphicAccessible::getCharacter(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nIndex, aText.getLength() - 1);
    return aText[nIndex];
}

Sequence<com::tav::quor::beans::PropertyValue>
QmGraphicAccessible::getCharacterAttributes(sal_Int32 nIndex, const Sequence<rtl::OUString>&)
{
    SolarMutexGuard aGuard;
    checkIndex(nIndex, getCharacterCount() - 1);
    return Sequence<com::tav::quor::beans::PropertyValue>();
}

sal_Int32 QmGraphicAccessible::getCharacterCount()
{
    SolarMutexGuard aGuard;
    return GetFormulaText().getLength();
}

awt::Rectangle QmGraphicAccessible::getCharacterBounds(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QmGraphicWindow& rWin = window();
    QmDocShell* pDoc = GetDocument();
    if (!pDoc)
        throw RuntimeException();
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nIndex, aText.getLength());
    // An index behind the text gives the last character's box moved right by its width.
    const bool bBehind = nIndex == aText.getLength();
    if (bBehind && nIndex > 0)
        --nIndex;
    const awt::Rectangle aNone(0, 0, 0, 0);
    const QmNode* pTree = pDoc->GetFormulaTree();
    const QmNode* pNode = pTree ? pTree->FindNodeByAccessibleIndex(nIndex) : nullptr;
    if (!pNode)
        return aNone;
    const rtl::OUString aOwn = ownText(*pNode);
    const sal_Int32 k = nIndex - pNode->GetAccessibleIndex();
    if (k < 0 || k >= aOwn.getLength())
        return aNone;
    Point aPos(rWin.GetFormulaOrigin().X() + pNode->GetLeft() - pTree->GetLeft(),
               rWin.GetFormulaOrigin().Y() + pNode->GetTop() - pTree->GetTop());
    const std::vector<sal_Int32> aEnds = endPositions(rWin, *pNode, aOwn);
    long nWidth = aEnds[size_t(k)];
    if (k > 0)
    {
        aPos.X() += aEnds[size_t(k - 1)];
        nWidth = aEnds[size_t(k)] - aEnds[size_t(k - 1)];
    }
    const Point aPixPos = rWin.LogicToPixel(aPos);
    const Size aPixSize = rWin.LogicToPixel(Size(nWidth, pNode->GetHeight()));
    awt::Rectangle aResult(aPixPos.X(), aPixPos.Y(), aPixSize.Width(), aPixSize.Height());
    if (bBehind)
        aResult.X += aResult.Width;
    return aResult;
}

sal_Int32 QmGraphicAccessible::getIndexAtPoint(const awt::Point& rPoint)
{
    SolarMutexGuard aGuard;
    QmDocShell* pDoc = GetDocument();
    const QmNode* pTree = pDoc ? pDoc->GetFormulaTree() : nullptr;
    if (!mpWindow || !pTree)
        return -1;
    // Accessible indexes are only set once the text was asked for.
    GetFormulaText();
    const Point aLogic =
        mpWindow->PixelToLogic(Point(rPoint.X, rPoint.Y)) - mpWindow->GetFormulaOrigin();
    const QmPoint aInTree{sal_Int32(aLogic.X() + pTree->GetLeft()),
                          sal_Int32(aLogic.Y() + pTree->GetTop())};
    if (pTree->OrientedDistance(aInTree) > 0)
        return -1;
    const QmNode* pNode = pTree->FindNearestNode(aInTree);
    if (!pNode)
        return -1;
    const Rectangle aNodeRect(
        Point(pNode->GetLeft() - pTree->GetLeft(), pNode->GetTop() - pTree->GetTop()),
        Size(pNode->GetWidth(), pNode->GetHeight()));
    if (!aNodeRect.IsInside(aLogic))
        return -1;
    const rtl::OUString aOwn = ownText(*pNode);
    if (aOwn.isEmpty() || pNode->GetAccessibleIndex() < 0)
        return -1;
    const std::vector<sal_Int32> aEnds = endPositions(*mpWindow, *pNode, aOwn);
    for (sal_Int32 k = 0; k < aOwn.getLength(); ++k)
        if (aEnds[size_t(k)] + aNodeRect.Left() > aLogic.X())
            return pNode->GetAccessibleIndex() + k;
    return -1;
}

bool QmGraphicAccessible::setSelection(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    const sal_Int32 nLen = getCharacterCount();
    checkIndex(nStart, nLen - 1);
    checkIndex(nEnd, nLen - 1);
    return false;
}

rtl::OUString QmGraphicAccessible::getText()
{
    SolarMutexGuard aGuard;
    return GetFormulaText();
}

rtl::OUString QmGraphicAccessible::getTextRange(sal_Int32 nStart, sal_Int32 nEnd)
{
    SolarMutexGuard aGuard;
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nStart, aText.getLength());
    checkIndex(nEnd, aText.getLength());
    const sal_Int32 nFrom = std::min(nStart, nEnd);
    return aText.copy(nFrom, std::max(nStart, nEnd) - nFrom);
}

namespace
{
acc::TextSegment noSegment()
{
    return acc::TextSegment(rtl::OUString(), -1, -1);
}

// The one character at nAt of the text, when it lies inside it and single characters are asked.
acc::TextSegment characterSegment(const rtl::OUString& rText, sal_Int32 nAt, sal_Int16 nType)
{
    if (nType != qmacc::TEXT_TYPE_CHARACTER || nAt < 0 || nAt >= rText.getLength())
        return noSegment();
    return acc::TextSegment(rText.copy(nAt, 1), nAt, nAt + 1);
}
} // namespace

acc::TextSegment QmGraphicAccessible::getTextAtIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nIndex, aText.getLength());
    return characterSegment(aText, nIndex, nType);
}

acc::TextSegment QmGraphicAccessible::getTextBeforeIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nIndex, aText.getLength());
    return characterSegment(aText, nIndex - 1, nType);
}

acc::TextSegment QmGraphicAccessible::getTextBehindIndex(sal_Int32 nIndex, sal_Int16 nType)
{
    SolarMutexGuard aGuard;
    const rtl::OUString aText = GetFormulaText();
    checkIndex(nIndex, aText.getLength());
    return characterSegment(aText, nIndex + 1, nType);
}

bool QmGraphicAccessible::copyText(sal_Int32 nStartIndex, sal_Int32 nEndIndex)
{
    Reference<com::tav::quor::datatransfer::clipboard::XClipboard> xClipboard;
    rtl::OUString aText;
    {
        SolarMutexGuard aGuard;
        xClipboard = window().GetClipboard();
        if (!xClipboard.is())
            return false;
        aText = getTextRange(nStartIndex, nEndIndex);
    }
    // The clipboard tells its listeners, which may need the user-interface mutex themselves.
    SolarMutexReleaser aReleaser;
    xClipboard->setContents(new guikit::TextDataObject(aText), nullptr);
    return true;
}

void QmGraphicAccessible::addEventListener(
    const Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    if (!rListener.is() || !mpWindow)
        return;
    maListeners.push_back(rListener);
}

void QmGraphicAccessible::removeEventListener(
    const Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    auto it = std::find(maListeners.begin(), maListeners.end(), rListener);
    if (it != maListeners.end())
        maListeners.erase(it);
}

// ---- the command window's edit window ------------------------------------------------------

QmEditAccessible::QmEditAccessible(QmEditWindow* pWindow)
    : QmAccessibleWindowPart(pWindow),
      maName(office::getResourceManager().findString("qm", 20825).value_or(rtl::OUString())),
      mpWindow(pWindow)
{
}

QmEditAccessible::~QmEditAccessible()
{
    // The helper's edit source asks this object for the window while it goes.
    mpTextHelper.reset();
}

void QmEditAccessible::InitTextHelper()
{
    SolarMutexGuard aGuard;
    if (mpTextHelper || !mpWindow || !mpWindow->GetEditEngine() || !mpWindow->GetEditView())
        return;
    mpTextHelper = std::make_unique<accessibility::AccessibleTextHelper>(
        std::make_unique<QmEditSource>(mpWindow, *this));
    mpTextHelper->SetEventSource(static_cast<acc::XAccessible*>(this));
    mpTextHelper->SetFocus(mpWindow->HasFocus());
}

void QmEditAccessible::SetTextFocus(bool bHaveFocus)
{
    SolarMutexGuard aGuard;
    if (mpTextHelper)
        mpTextHelper->SetFocus(bHaveFocus);
}

void QmEditAccessible::ClearWindow()
{
    SolarMutexGuard aGuard;
    if (mpWindow)
        if (EditEngine* pEngine = mpWindow->GetEditEngine())
            pEngine->SetNotifyHdl(Link());
    mpWindow = nullptr;
    forgetWindow();
    if (mpTextHelper)
    {
        // The edit source and its forwarders go first; they find no window any more.
        mpTextHelper->SetEditSource(nullptr);
        mpTextHelper->Dispose();
        mpTextHelper.reset();
    }
}

accessibility::AccessibleTextHelper& QmEditAccessible::textHelper() const
{
    if (!mpTextHelper)
        throw RuntimeException();
    return *mpTextHelper;
}

rtl::OUString QmEditAccessible::getImplementationName()
{
    return rtl::OUString(u"QmEditAccessible");
}

bool QmEditAccessible::supportsService(const rtl::OUString& rName)
{
    return inServices(rName, EDIT_SERVICES);
}

Sequence<rtl::OUString> QmEditAccessible::getSupportedServiceNames()
{
    return serviceNames(EDIT_SERVICES);
}

sal_Int32 QmEditAccessible::getAccessibleChildCount()
{
    SolarMutexGuard aGuard;
    return textHelper().GetChildCount();
}

Reference<acc::XAccessible> QmEditAccessible::getAccessibleChild(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    return textHelper().GetChild(nIndex);
}

Reference<acc::XAccessibleStateSet> QmEditAccessible::getAccessibleStateSet()
{
    SolarMutexGuard aGuard;
    if (!mpWindow || !mpTextHelper)
        return stateSet({qmacc::STATE_DEFUNC});
    std::set<sal_Int16> aStates = qmacc::WindowStates(*mpWindow);
    aStates.insert(qmacc::STATE_MULTI_LINE);
    return stateSet(aStates);
}

Reference<acc::XAccessible> QmEditAccessible::getAccessibleAtPoint(const awt::Point& rPoint)
{
    SolarMutexGuard aGuard;
    return textHelper().GetAt(rPoint);
}

void QmEditAccessible::addEventListener(const Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    if (mpTextHelper)
        mpTextHelper->AddEventListener(rListener);
}

void QmEditAccessible::removeEventListener(
    const Reference<acc::XAccessibleEventListener>& rListener)
{
    SolarMutexGuard aGuard;
    if (mpTextHelper)
        mpTextHelper->RemoveEventListener(rListener);
}

// ---- the window-level answers ------------------------------------------------------------

template <class... Ifc> Window& QmAccessibleWindowPart<Ifc...>::anyWindow() const
{
    if (!mpAnyWindow)
        throw RuntimeException();
    return *mpAnyWindow;
}

template <class... Ifc> bool QmAccessibleWindowPart<Ifc...>::containsPoint(const awt::Point& rPoint)
{
    SolarMutexGuard aGuard;
    const Size aSize = anyWindow().GetSizePixel();
    return rPoint.X >= 0 && rPoint.X < aSize.Width() && rPoint.Y >= 0 && rPoint.Y < aSize.Height();
}

template <class... Ifc> awt::Rectangle QmAccessibleWindowPart<Ifc...>::getBounds()
{
    SolarMutexGuard aGuard;
    return toAwt(qmacc::WindowBoundsInParent(&anyWindow()));
}

template <class... Ifc> awt::Point QmAccessibleWindowPart<Ifc...>::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

template <class... Ifc> awt::Point QmAccessibleWindowPart<Ifc...>::getLocationOnScreen()
{
    SolarMutexGuard aGuard;
    const Point aPos = qmacc::WindowScreenLocation(&anyWindow());
    return awt::Point(aPos.X(), aPos.Y());
}

template <class... Ifc> awt::Size QmAccessibleWindowPart<Ifc...>::getSize()
{
    SolarMutexGuard aGuard;
    const Size aSize = anyWindow().GetSizePixel();
    return awt::Size(aSize.Width(), aSize.Height());
}

template <class... Ifc> void QmAccessibleWindowPart<Ifc...>::grabFocus()
{
    SolarMutexGuard aGuard;
    anyWindow().GrabFocus();
}

template <class... Ifc> sal_Int32 QmAccessibleWindowPart<Ifc...>::getForeground()
{
    SolarMutexGuard aGuard;
    return sal_Int32(anyWindow().GetTextColor().GetColor());
}

template <class... Ifc> sal_Int32 QmAccessibleWindowPart<Ifc...>::getBackground()
{
    SolarMutexGuard aGuard;
    return qmacc::WindowBackground(anyWindow());
}

template <class... Ifc> sal_Int32 QmAccessibleWindowPart<Ifc...>::getAccessibleIndexInParent()
{
    SolarMutexGuard aGuard;
    return qmacc::WindowIndexInParent(mpAnyWindow);
}

template <class... Ifc>
Reference<acc::XAccessible> QmAccessibleWindowPart<Ifc...>::getAccessibleParent()
{
    SolarMutexGuard aGuard;
    Window* pParent = anyWindow().GetAccessibleParentWindow();
    return pParent ? awtbridge::GetAccessibleOfWindow(pParent) : nullptr;
}

template <class... Ifc>
Reference<acc::XAccessibleRelationSet> QmAccessibleWindowPart<Ifc...>::getAccessibleRelationSet()
{
    return new utl::AccessibleRelationSetHelper;
}

template <class... Ifc> com::tav::quor::lang::Locale QmAccessibleWindowPart<Ifc...>::getLocale()
{
    // The office has no separate user-interface locale: the system locale stands for it.
    return QvtSysLocale().GetLocale();
}

template class QmAccessibleWindowPart<acc::XAccessibleText, acc::XAccessibleEventBroadcaster>;
template class QmAccessibleWindowPart<acc::XAccessibleEventBroadcaster>;
