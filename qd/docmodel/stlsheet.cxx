// The module's style sheet: family and parent, help ids, the pseudo and real layout sheets found
// for each other, the hints it broadcasts and its listeners.

#include <docmodel/stlsheet.hxx>

#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

using namespace com::tav::quor;

/** Tells the sheet's modify listeners of every hint the sheet broadcasts. */
class ModifyListenerForewarder : public QfxListener
{
public:
    explicit ModifyListenerForewarder(QdStyleSheet& rSheet) : mrSheet(rSheet)
    {
        StartListening(rSheet);
    }
    void Notify(QfxBroadcaster&, const QfxHint&) override { mrSheet.NotifyModifyListeners(); }

private:
    QdStyleSheet& mrSheet;
};

namespace
{
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

const sal_uInt16 GRAPHIC_RANGES[] = {1000, 1011, 1013, 1032, 1047, 1053, 1065,
                                     1085, 1089, 1090, 1091, 1101, 1102, 1122,
                                     3989, 4034, 1087, 1088, 1171, 1226, 0};
const sal_uInt16 CELL_RANGES[] = {1000, 1011, 1013, 1032, 1047, 1053, 1065, 1085, 1089,
                                  1090, 3989, 4034, 1231, 1234, 1087, 1087, 0};

struct HelpIdName
{
    sal_uInt32 mnHelpId;
    const char* mpName;
};

const HelpIdName API_NAMES[] = {
    {59853, "title"},
    {59869, "subtitle"},
    {59865, "background"},
    {59864, "backgroundobjects"},
    {59866, "notes"},
    {59838, "standard"},
    {59839, "objectwitharrow"},
    {59840, "objectwithshadow"},
    {59841, "objectwithoutfill"},
    {59842, "text"},
    {59843, "textbody"},
    {59844, "textbodyjustfied"},
    {59845, "textbodyindent"},
    {59846, "title"},
    {59847, "title1"},
    {59848, "title2"},
    {59849, "headline"},
    {59850, "headline1"},
    {59851, "headline2"},
    {59852, "measure"},
};

struct StylePair
{
    sal_uInt16 mnLayout;
    sal_uInt16 mnPseudo;
};

// Compared in this order, exactly.
const StylePair STYLE_PAIRS[] = {
    {STR_LAYOUT_TITLE, STR_PSEUDOSHEET_TITLE},
    {STR_LAYOUT_SUBTITLE, STR_PSEUDOSHEET_SUBTITLE},
    {STR_LAYOUT_BACKGROUND, STR_PSEUDOSHEET_BACKGROUND},
    {STR_LAYOUT_BACKGROUNDOBJECTS, STR_PSEUDOSHEET_BACKGROUNDOBJECTS},
    {STR_LAYOUT_NOTES, STR_PSEUDOSHEET_NOTES},
};

const rtl::OUString& separator()
{
    static const rtl::OUString s_aSep(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return s_aSep;
}
} // namespace

TYPEINIT1(QdStyleSheet, QfxStyleSheet)

QdStyleSheet::QdStyleSheet(const rtl::OUString& rName, QfxStyleSheetBasePool& rPool,
                           QfxStyleFamily eFamily, sal_uInt16 nMask)
    : QfxStyleSheet(rName, rPool, eFamily, nMask), mxPool(PTR_CAST(QdStyleSheetPool, &rPool)),
      maApiName(rName)
{
    if (mxPool.is())
        mxPool->maTiedSheets.insert(this);
}

QdStyleSheet::QdStyleSheet(const QdStyleSheet& rSource)
    : QfxStyleSheet(rSource), cppo::BaseMutex(), ImplHelper(), mxPool(rSource.mxPool),
      maApiName(rSource.maApiName)
{
    if (mxPool.is())
        mxPool->maTiedSheets.insert(this);
}

// The attribute set goes first, then the forwarder, before the broadcaster it listens to.
QdStyleSheet::~QdStyleSheet()
{
    if (mxPool.is())
        mxPool->maTiedSheets.erase(this);
    SetItemSetPtr(nullptr, true);
    mpModifyListenerForewarder.reset();
}

bool QdStyleSheet::Load(QvStream& rStream, sal_uInt16 nVersion)
{
    const bool bLoaded = QfxStyleSheet::Load(rStream, nVersion);
    SetMask(GetMask() & ~sal_uInt16(0x2000));
    return bLoaded;
}

QdStyleSheetPool* QdStyleSheet::GetQdPool()
{
    return mxPool.get();
}

rtl::Reference<QdStyleSheet> QdStyleSheet::CreateUserStyle(QfxStyleSheetBasePool& rPool,
                                                           QfxStyleFamily eFamily)
{
    rtl::OUString aName;
    for (sal_Int32 n = 1;; ++n)
    {
        aName = "user" + rtl::OUString::number(n);
        if (!rPool.Find(aName, eFamily, QFXSTYLEBIT_ALL))
            break;
    }
    return new QdStyleSheet(aName, rPool, eFamily, QFXSTYLEBIT_USERDEF);
}

rtl::OUString QdStyleSheet::GetFamilyString(QfxStyleFamily eFamily)
{
    return rtl::OUString::createFromAscii(eFamily == QFX_STYLE_FAMILY_FRAME ? "cell" : "graphics");
}

bool QdStyleSheet::SetParent(const rtl::OUString& rName)
{
    if (!QfxStyleSheet::SetParent(rName))
        return false;
    if (nFamily == QFX_STYLE_FAMILY_PSEUDO)
        return true;
    if (rName.isEmpty())
    {
        GetItemSet().SetParent(nullptr);
        Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        return true;
    }
    QfxStyleSheetBase* pParent = rPool.Find(rName, nFamily, QFXSTYLEBIT_ALL);
    if (!pParent)
        return false;
    GetItemSet().SetParent(&pParent->GetItemSet());
    Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    return true;
}

void QdStyleSheet::SetHelpId(const rtl::OUString& rHelpFile, sal_uInt32 nId)
{
    QfxStyleSheet::SetHelpId(rHelpFile, nId);
    if (nId >= 59855 && nId <= 59863)
    {
        maApiName = "outline" + rtl::OUString(sal_Unicode(u'1' + (nId - 59855)));
        return;
    }
    for (const HelpIdName& rEntry : API_NAMES)
    {
        if (rEntry.mnHelpId == nId)
        {
            maApiName = rtl::OUString::createFromAscii(rEntry.mpName);
            return;
        }
    }
}

QfxItemSet& QdStyleSheet::GetItemSet()
{
    if (nFamily != QFX_STYLE_FAMILY_PARA && nFamily != QFX_STYLE_FAMILY_PAGE &&
        nFamily != QFX_STYLE_FAMILY_FRAME)
    {
        if (QdStyleSheet* pReal = FindRealLayoutStyleSheet())
            return pReal->GetItemSet();
    }
    if (!pSet)
    {
        const sal_uInt16* pRanges =
            nFamily == QFX_STYLE_FAMILY_FRAME ? CELL_RANGES : GRAPHIC_RANGES;
        SetItemSetPtr(new QfxItemSet(rPool.GetPool(), pRanges), true);
    }
    return *pSet;
}

bool QdStyleSheet::IsReferenced() const
{
    const sal_uInt16 nCount = GetListenerCount();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QfxListener* pListener = GetListener(i);
        if (!pListener || pListener == static_cast<const QfxListener*>(this))
            continue;
        if (auto* pObj = dynamic_cast<QdrAttrObj*>(pListener))
        {
            if (pObj->IsInserted())
                return true;
        }
        else if (auto* pSheet = dynamic_cast<QfxStyleSheet*>(pListener))
        {
            if (pSheet->IsReferenced())
                return true;
        }
    }
    // an automation client that listens and is a style itself may use this sheet
    auto& rListeners = const_cast<cppo::OInterfaceContainerHelper&>(maModifyListeners);
    osl::MutexGuard aGuard(m_aMutex);
    for (const orv::Reference<orv::XInterface>& rElement : *rListeners.snapshot())
    {
        orv::Reference<style::XStyle> xStyle(rElement, orv::QUERY);
        if (xStyle.is() && xStyle->isInUse())
            return true;
    }
    return false;
}

void QdStyleSheet::Notify(QfxBroadcaster& rBc, const QfxHint& rHint)
{
    QfxStyleSheet::Notify(rBc, rHint);
    const auto* pSimple = PTR_CAST(QfxSimpleHint, &rHint);
    if (pSimple && pSimple->GetId() == QFX_HINT_DATACHANGED && nFamily == QFX_STYLE_FAMILY_PSEUDO)
    {
        if (QdStyleSheet* pReal = FindRealLayoutStyleSheet())
            pReal->Broadcast(rHint);
    }
}

void QdStyleSheet::ScaleToFontHeight(QfxItemSet& rSet, bool bOnlyMissingItems)
{
    QdStyleSheet* pSheet = this;
    if (nFamily == QFX_STYLE_FAMILY_PSEUDO)
        pSheet = FindRealLayoutStyleSheet();
    if (!pSheet || pSheet->GetFamily() != QFX_STYLE_FAMILY_PAGE ||
        pSheet->GetName().indexOf(res(STR_LAYOUT_OUTLINE)) < 0)
        return;
    if (rSet.GetItemState(EE_CHAR_FONTHEIGHT, true) != QFX_ITEM_SET)
        return;

    const QfxItemSet& rOwn = pSheet->GetItemSet();
    const auto* pNewHeight = PTR_CAST(QvxFontHeightItem, &rSet.Get(EE_CHAR_FONTHEIGHT));
    const auto* pOldHeight = PTR_CAST(QvxFontHeightItem, &rOwn.Get(EE_CHAR_FONTHEIGHT));
    // without the sheet's own height there is no ratio to scale by
    if (!pNewHeight || !pOldHeight || pOldHeight->GetHeight() == 0)
        return;
    const double fNewHeight = pNewHeight->GetHeight();
    const double fOldHeight = pOldHeight->GetHeight();
    // truncated toward zero; narrowing then wraps as the 16-bit fields do (never a double
    // converted out of range)
    auto scaled = [fNewHeight, fOldHeight](double fValue)
    { return long(fNewHeight * (fValue / fOldHeight)); };
    auto wanted = [&](sal_uInt16 nWhich)
    { return !(bOnlyMissingItems && rSet.GetItemState(nWhich, true) == QFX_ITEM_SET); };

    if (wanted(EE_PARA_BULLET))
        if (const auto* pBullet = PTR_CAST(QvxBulletItem, &rOwn.Get(EE_PARA_BULLET)))
        {
            QvxBulletItem aItem(*pBullet);
            aItem.SetWidth(scaled(double(pBullet->GetWidth())));
            rSet.Put(aItem);
        }

    if (wanted(EE_PARA_LRSPACE))
        if (const auto* pLr = PTR_CAST(QvxLRSpaceItem, &rOwn.Get(EE_PARA_LRSPACE)))
        {
            QvxLRSpaceItem aItem(*pLr);
            aItem.SetTxtLeft(sal_uInt16(scaled(double(pLr->GetTxtLeft()))), 100);
            aItem.SetTxtFirstLineOfst(short(scaled(double(pLr->GetTxtFirstLineOfst()))), 100);
            rSet.Put(aItem);
        }

    if (wanted(EE_PARA_ULSPACE))
        if (const auto* pUl = PTR_CAST(QvxULSpaceItem, &rOwn.Get(EE_PARA_ULSPACE)))
        {
            QvxULSpaceItem aItem(*pUl);
            aItem.SetLower(sal_uInt16(scaled(double(pUl->GetLower()))), 100);
            aItem.SetUpper(sal_uInt16(scaled(double(pUl->GetUpper()))), 100);
            rSet.Put(aItem);
        }
}

QdStyleSheet* QdStyleSheet::FindPseudoStyleSheet()
{
    rtl::OUString aName = GetName();
    const sal_Int32 nSep = aName.indexOf(separator());
    if (nSep >= 0)
        aName = aName.copy(nSep + separator().getLength());

    bool bMapped = false;
    for (const StylePair& rPair : STYLE_PAIRS)
    {
        if (aName == res(rPair.mnLayout))
        {
            aName = res(rPair.mnPseudo);
            bMapped = true;
            break;
        }
    }
    if (!bMapped)
    {
        const rtl::OUString aOutline = res(STR_LAYOUT_OUTLINE);
        if (aName.indexOf(aOutline) >= 0)
            aName = res(STR_PSEUDOSHEET_OUTLINE) +
                    aName.copy(std::min(aOutline.getLength(), aName.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(rPool.Find(aName, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL));
}

QdStyleSheet* QdStyleSheet::FindRealLayoutStyleSheet()
{
    rtl::OUString aLayout;
    if (QdStyleSheetPool* pPool = GetQdPool(); pPool && pPool->GetDocument())
        aLayout = pPool->GetDocument()->GetCurrentLayoutName();
    if (aLayout.isEmpty())
    {
        for (const auto& rSheet : rPool.GetStyles())
        {
            if (rSheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
            {
                aLayout = rSheet->GetName();
                break;
            }
        }
    }
    const sal_Int32 nSep = aLayout.indexOf(separator());
    // A page's layout name may come with or without the separator and a style behind it.
    rtl::OUString aPrefix =
        nSep >= 0 ? aLayout.copy(0, nSep + separator().getLength()) : aLayout + separator();

    const rtl::OUString& rName = GetName();
    rtl::OUString aStyle;
    bool bMapped = false;
    for (const StylePair& rPair : STYLE_PAIRS)
    {
        if (rName == res(rPair.mnPseudo))
        {
            aStyle = res(rPair.mnLayout);
            bMapped = true;
            break;
        }
    }
    if (!bMapped)
    {
        const rtl::OUString aPseudoOutline = res(STR_PSEUDOSHEET_OUTLINE);
        if (rName.indexOf(aPseudoOutline) >= 0)
            aStyle = res(STR_LAYOUT_OUTLINE) +
                     rName.copy(std::min(aPseudoOutline.getLength(), rName.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(
        rPool.Find(aPrefix + aStyle, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
}

std::vector<rtl::Reference<QdStyleSheet>> QdStyleSheet::CollectChildSheets(QdStyleSheet& rSheet)
{
    std::vector<rtl::Reference<QdStyleSheet>> aChildren;
    const sal_uInt16 nCount = rSheet.GetListenerCount();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        auto* pChild = dynamic_cast<QdStyleSheet*>(rSheet.GetListener(i));
        if (pChild && pChild->GetParent() == rSheet.GetName())
            aChildren.emplace_back(pChild);
    }
    return aChildren;
}

// ---------------------------------------------------------------------------- automation

orv::Reference<orv::XInterface> QdStyleSheet::Self()
{
    return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(this));
}

orv::Any QdStyleSheet::queryInterface(const orv::Type& rType)
{
    orv::Any aResult = ImplHelper::queryInterface(rType);
    if (aResult.hasValue())
        return aResult;
    return QfxStyleSheet::queryInterface(rType);
}

void QdStyleSheet::acquire() noexcept
{
    QfxStyleSheet::acquire();
}

void QdStyleSheet::release() noexcept
{
    // the last reference: dispose while the count still holds the sheet
    if (m_refCount == 1 && !mbDisposed && !mbInDispose)
    {
        try
        {
            dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // dispose lets only runtime exceptions of the component model out, with the sheet
            // marked disposed; the last release has no caller to tell of a listener's failure.
            cppo::logDroppedException();
        }
    }
    QfxStyleSheet::release();
}

void QdStyleSheet::ThrowIfDisposed()
{
    if (mbDisposed)
        throw lang::DisposedException(rtl::OUString(), Self());
}

rtl::OUString QdStyleSheet::getName()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return GetApiName();
}

void QdStyleSheet::setName(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    if (!IsUserDefined())
        return;
    if (SetName(rName))
    {
        maApiName = rName;
        Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    }
}

bool QdStyleSheet::isUserDefined()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return IsUserDefined();
}

bool QdStyleSheet::isInUse()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return IsReferenced();
}

rtl::OUString QdStyleSheet::getParentStyle()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    if (!GetParent().isEmpty())
        if (auto* pParent =
                dynamic_cast<QdStyleSheet*>(rPool.Find(GetParent(), nFamily, QFXSTYLEBIT_ALL)))
            return pParent->GetStoredApiName();
    return rtl::OUString();
}

void QdStyleSheet::setParentStyle(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    if (!IsUserDefined())
        return;
    if (rName.isEmpty())
    {
        SetParent(rtl::OUString());
        return;
    }
    for (const auto& rSheet : rPool.GetStyles())
    {
        auto* pCandidate = dynamic_cast<QdStyleSheet*>(rSheet.get());
        if (!pCandidate || pCandidate->GetFamily() != nFamily ||
            pCandidate->GetStoredApiName() != rName)
            continue;
        if (pCandidate != this)
            SetParent(pCandidate->GetName());
        return;
    }
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

namespace
{
const char* const SERVICE_NAMES[] = {
    "com.tav.quor.style.Style",
    "com.tav.quor.drawing.FillProperties",
    "com.tav.quor.drawing.LineProperties",
    "com.tav.quor.drawing.ShadowProperties",
    "com.tav.quor.drawing.ConnectorProperties",
    "com.tav.quor.drawing.MeasureProperties",
    "com.tav.quor.style.ParagraphProperties",
    "com.tav.quor.style.CharacterProperties",
    "com.tav.quor.drawing.TextProperties",
    "com.tav.quor.drawing.Text",
};
}

rtl::OUString QdStyleSheet::getImplementationName()
{
    return u"QdStyleSheet";
}

bool QdStyleSheet::supportsService(const rtl::OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<rtl::OUString> QdStyleSheet::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> aNames(sal_Int32(std::size(SERVICE_NAMES)));
    for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
        aNames.getArray()[i] = rtl::OUString::createFromAscii(SERVICE_NAMES[i]);
    return aNames;
}

void QdStyleSheet::OnDispose()
{
    if (mxPool.is())
        mxPool->maTiedSheets.erase(this);
    mxPool.clear();
}

void QdStyleSheet::ReleaseItemSet()
{
    SetItemSetPtr(nullptr, true);
}

void QdStyleSheet::dispose()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (mbDisposed || mbInDispose)
            return;
        mbInDispose = true;
    }
    // keeps the sheet alive while the listeners hear of it
    const orv::Reference<orv::XInterface> xKeep(Self());
    try
    {
        const lang::EventObject aEvent(Self());
        maModifyListeners.disposeAndClear(aEvent);
        maEventListeners.disposeAndClear(aEvent);
        OnDispose();
    }
    catch (const orv::RuntimeException&)
    {
        osl::MutexGuard aGuard(m_aMutex);
        mbDisposed = true;
        mbInDispose = false;
        throw;
    }
    catch (const orv::Exception& e)
    {
        {
            osl::MutexGuard aGuard(m_aMutex);
            mbDisposed = true;
            mbInDispose = false;
        }
        throw orv::RuntimeException("unexpected ORV exception caught: " + e.Message,
                                    orv::Reference<orv::XInterface>());
    }
    catch (...)
    {
        osl::MutexGuard aGuard(m_aMutex);
        mbDisposed = true;
        mbInDispose = false;
        throw;
    }
    osl::MutexGuard aGuard(m_aMutex);
    mbDisposed = true;
    mbInDispose = false;
}

void QdStyleSheet::addEventListener(const orv::Reference<lang::XEventListener>& rListener)
{
    osl::ClearableMutexGuard aGuard(m_aMutex);
    if (mbDisposed || mbInDispose)
    {
        aGuard.clear();
        if (rListener.is())
            rListener->disposing(lang::EventObject(Self()));
        return;
    }
    aGuard.clear();
    maEventListeners.addInterface(rListener);
}

void QdStyleSheet::removeEventListener(const orv::Reference<lang::XEventListener>& rListener)
{
    maEventListeners.removeInterface(rListener);
}

void QdStyleSheet::addModifyListener(const orv::Reference<util::XModifyListener>& rListener)
{
    osl::ClearableMutexGuard aGuard(m_aMutex);
    if (mbDisposed || mbInDispose)
    {
        aGuard.clear();
        if (rListener.is())
            rListener->disposing(lang::EventObject(Self()));
        return;
    }
    if (!mpModifyListenerForewarder)
        mpModifyListenerForewarder = std::make_unique<ModifyListenerForewarder>(*this);
    aGuard.clear();
    maModifyListeners.addInterface(rListener);
}

void QdStyleSheet::removeModifyListener(const orv::Reference<util::XModifyListener>& rListener)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (mbDisposed || mbInDispose)
            return;
    }
    maModifyListeners.removeInterface(rListener);
}

void QdStyleSheet::NotifyModifyListeners()
{
    const lang::EventObject aEvent(Self());
    maModifyListeners.notifyEach(&util::XModifyListener::modified, aEvent);
}

orv::Sequence<orv::Type> QdStyleSheet::getTypes()
{
    return ImplHelper::getTypes();
}

orv::Sequence<sal_Int8> QdStyleSheet::getImplementationId()
{
    return ImplHelper::getImplementationId();
}
