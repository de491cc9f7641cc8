#include <stlsheet.hxx>

#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>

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
    explicit ModifyListenerForewarder(QdStyleSheet& sheet) : mrSheet(sheet)
    {
        StartListening(sheet);
    }
    void Notify(QfxBroadcaster&, const QfxHint&) override { mrSheet.NotifyModifyListeners(); }

private:
    QdStyleSheet& mrSheet;
};

namespace
{
rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

const sal_uInt16 aGraphicRanges[] = {1000, 1011, 1013, 1032, 1047, 1053, 1065,
                                     1085, 1089, 1090, 1091, 1101, 1102, 1122,
                                     3989, 4034, 1087, 1088, 1171, 1226, 0};
const sal_uInt16 aCellRanges[] = {1000, 1011, 1013, 1032, 1047, 1053, 1065, 1085, 1089,
                                  1090, 3989, 4034, 1231, 1234, 1087, 1087, 0};

struct HelpIdName
{
    sal_uInt32 nHelpId;
    const char* pName;
};

const HelpIdName aApiNames[] = {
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
    sal_uInt16 nLayout;
    sal_uInt16 nPseudo;
};

// Compared in this order, exactly.
const StylePair aStylePairs[] = {
    {STR_LAYOUT_TITLE, STR_PSEUDOSHEET_TITLE},
    {STR_LAYOUT_SUBTITLE, STR_PSEUDOSHEET_SUBTITLE},
    {STR_LAYOUT_BACKGROUND, STR_PSEUDOSHEET_BACKGROUND},
    {STR_LAYOUT_BACKGROUNDOBJECTS, STR_PSEUDOSHEET_BACKGROUNDOBJECTS},
    {STR_LAYOUT_NOTES, STR_PSEUDOSHEET_NOTES},
};

const rtl::OUString& separator()
{
    static const rtl::OUString aSep(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return aSep;
}
} // namespace

TYPEINIT1(QdStyleSheet, QfxStyleSheet)

QdStyleSheet::QdStyleSheet(const rtl::OUString& name, QfxStyleSheetBasePool& pool,
                           QfxStyleFamily family, sal_uInt16 mask)
    : QfxStyleSheet(name, pool, family, mask), maApiName(name)
{
}

QdStyleSheet::QdStyleSheet(const QdStyleSheet& r)
    : QfxStyleSheet(r), cppo::BaseMutex(),
      cppo::ImplHelper<style::XStyle, lang::XServiceInfo, lang::XComponent,
                       util::XModifyBroadcaster>(),
      maApiName(r.maApiName)
{
}

// The attribute set goes first, then the forwarder, before the broadcaster it listens to.
QdStyleSheet::~QdStyleSheet()
{
    SetItemSetPtr(nullptr, true);
    mpModifyListenerForewarder.reset();
}

bool QdStyleSheet::Load(QvStream& stream, sal_uInt16 version)
{
    const bool loaded = QfxStyleSheet::Load(stream, version);
    SetMask(GetMask() & ~sal_uInt16(0x2000));
    return loaded;
}

QdStyleSheetPool* QdStyleSheet::GetQdPool()
{
    return PTR_CAST(QdStyleSheetPool, &rPool);
}

rtl::Reference<QdStyleSheet> QdStyleSheet::CreateUserStyle(QfxStyleSheetBasePool& pool,
                                                           QfxStyleFamily family)
{
    rtl::OUString name;
    for (sal_Int32 n = 1;; ++n)
    {
        name = "user" + rtl::OUString::number(n);
        if (!pool.Find(name, family, QFXSTYLEBIT_ALL))
            break;
    }
    return new QdStyleSheet(name, pool, family, QFXSTYLEBIT_USERDEF);
}

rtl::OUString QdStyleSheet::GetFamilyString(QfxStyleFamily family)
{
    return rtl::OUString::createFromAscii(family == QFX_STYLE_FAMILY_FRAME ? "cell" : "graphics");
}

bool QdStyleSheet::SetParent(const rtl::OUString& name)
{
    if (!QfxStyleSheet::SetParent(name))
        return false;
    if (nFamily == QFX_STYLE_FAMILY_PSEUDO)
        return true;
    if (name.isEmpty())
    {
        GetItemSet().SetParent(nullptr);
        Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        return true;
    }
    QfxStyleSheetBase* parent = rPool.Find(name, nFamily, QFXSTYLEBIT_ALL);
    if (!parent)
        return false;
    GetItemSet().SetParent(&parent->GetItemSet());
    Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    return true;
}

void QdStyleSheet::SetHelpId(const rtl::OUString& helpFile, sal_uInt32 id)
{
    QfxStyleSheet::SetHelpId(helpFile, id);
    if (id >= 59855 && id <= 59863)
    {
        maApiName = "outline" + rtl::OUString(sal_Unicode(u'1' + (id - 59855)));
        return;
    }
    for (const HelpIdName& entry : aApiNames)
    {
        if (entry.nHelpId == id)
        {
            maApiName = rtl::OUString::createFromAscii(entry.pName);
            return;
        }
    }
}

QfxItemSet& QdStyleSheet::GetItemSet()
{
    if (nFamily != QFX_STYLE_FAMILY_PARA && nFamily != QFX_STYLE_FAMILY_PAGE &&
        nFamily != QFX_STYLE_FAMILY_FRAME)
    {
        if (QdStyleSheet* real = FindRealLayoutStyleSheet())
            return real->GetItemSet();
    }
    if (!pSet)
    {
        const sal_uInt16* ranges = nFamily == QFX_STYLE_FAMILY_FRAME ? aCellRanges : aGraphicRanges;
        SetItemSetPtr(new QfxItemSet(rPool.GetPool(), ranges), true);
    }
    return *pSet;
}

bool QdStyleSheet::IsReferenced() const
{
    const sal_uInt16 count = GetListenerCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        QfxListener* listener = GetListener(i);
        if (!listener || listener == static_cast<const QfxListener*>(this))
            continue;
        if (auto* obj = dynamic_cast<QdrAttrObj*>(listener))
        {
            if (obj->IsInserted())
                return true;
        }
        else if (auto* sheet = dynamic_cast<QfxStyleSheet*>(listener))
        {
            if (sheet->IsReferenced())
                return true;
        }
    }
    // an automation client that listens and is a style itself may use this sheet
    auto& listeners = const_cast<cppo::OInterfaceContainerHelper&>(maModifyListeners);
    osl::MutexGuard guard(m_aMutex);
    for (const orv::Reference<orv::XInterface>& element : *listeners.snapshot())
    {
        orv::Reference<style::XStyle> style(element, orv::QUERY);
        if (style.is() && style->isInUse())
            return true;
    }
    return false;
}

void QdStyleSheet::Notify(QfxBroadcaster& bc, const QfxHint& hint)
{
    QfxStyleSheet::Notify(bc, hint);
    const auto* simple = PTR_CAST(QfxSimpleHint, &hint);
    if (simple && simple->GetId() == QFX_HINT_DATACHANGED && nFamily == QFX_STYLE_FAMILY_PSEUDO)
    {
        if (QdStyleSheet* real = FindRealLayoutStyleSheet())
            real->Broadcast(hint);
    }
}

void QdStyleSheet::ScaleToFontHeight(QfxItemSet& set, bool onlyMissingItems)
{
    QdStyleSheet* sheet = this;
    if (nFamily == QFX_STYLE_FAMILY_PSEUDO)
        sheet = FindRealLayoutStyleSheet();
    if (!sheet || sheet->GetFamily() != QFX_STYLE_FAMILY_PAGE ||
        sheet->GetName().indexOf(res(STR_LAYOUT_OUTLINE)) < 0)
        return;
    if (set.GetItemState(EE_CHAR_FONTHEIGHT, true) != QFX_ITEM_SET)
        return;

    const QfxItemSet& own = sheet->GetItemSet();
    const auto* newHeight = PTR_CAST(QvxFontHeightItem, &set.Get(EE_CHAR_FONTHEIGHT));
    const auto* oldHeight = PTR_CAST(QvxFontHeightItem, &own.Get(EE_CHAR_FONTHEIGHT));
    // without the sheet's own height there is no ratio to scale by
    if (!newHeight || !oldHeight || oldHeight->GetHeight() == 0)
        return;
    const double h1 = newHeight->GetHeight();
    const double h0 = oldHeight->GetHeight();
    // truncated toward zero; narrowing then wraps as the 16-bit fields do (never a double
    // converted out of range)
    auto scaled = [h1, h0](double value) { return long(h1 * (value / h0)); };
    auto wanted = [&](sal_uInt16 which)
    { return !(onlyMissingItems && set.GetItemState(which, true) == QFX_ITEM_SET); };

    if (wanted(EE_PARA_BULLET))
        if (const auto* bullet = PTR_CAST(QvxBulletItem, &own.Get(EE_PARA_BULLET)))
        {
            QvxBulletItem item(*bullet);
            item.SetWidth(scaled(double(bullet->GetWidth())));
            set.Put(item);
        }

    if (wanted(EE_PARA_LRSPACE))
        if (const auto* lr = PTR_CAST(QvxLRSpaceItem, &own.Get(EE_PARA_LRSPACE)))
        {
            QvxLRSpaceItem item(*lr);
            item.SetTxtLeft(sal_uInt16(scaled(double(lr->GetTxtLeft()))), 100);
            item.SetTxtFirstLineOfst(short(scaled(double(lr->GetTxtFirstLineOfst()))), 100);
            set.Put(item);
        }

    if (wanted(EE_PARA_ULSPACE))
        if (const auto* ul = PTR_CAST(QvxULSpaceItem, &own.Get(EE_PARA_ULSPACE)))
        {
            QvxULSpaceItem item(*ul);
            item.SetLower(sal_uInt16(scaled(double(ul->GetLower()))), 100);
            item.SetUpper(sal_uInt16(scaled(double(ul->GetUpper()))), 100);
            set.Put(item);
        }
}

QdStyleSheet* QdStyleSheet::FindPseudoStyleSheet()
{
    rtl::OUString name = GetName();
    const sal_Int32 sep = name.indexOf(separator());
    if (sep >= 0)
        name = name.copy(sep + separator().getLength());

    bool mapped = false;
    for (const StylePair& pair : aStylePairs)
    {
        if (name == res(pair.nLayout))
        {
            name = res(pair.nPseudo);
            mapped = true;
            break;
        }
    }
    if (!mapped)
    {
        const rtl::OUString outline = res(STR_LAYOUT_OUTLINE);
        if (name.indexOf(outline) >= 0)
            name = res(STR_PSEUDOSHEET_OUTLINE) +
                   name.copy(std::min(outline.getLength(), name.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(rPool.Find(name, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL));
}

QdStyleSheet* QdStyleSheet::FindRealLayoutStyleSheet()
{
    rtl::OUString layout;
    if (QdStyleSheetPool* pool = GetQdPool(); pool && pool->GetDocument())
        layout = pool->GetDocument()->GetCurrentLayoutName();
    if (layout.isEmpty())
    {
        for (const auto& sheet : rPool.GetStyles())
        {
            if (sheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
            {
                layout = sheet->GetName();
                break;
            }
        }
    }
    const sal_Int32 sep = layout.indexOf(separator());
    // A page's layout name may come with or without the separator and a style behind it.
    rtl::OUString prefix =
        sep >= 0 ? layout.copy(0, sep + separator().getLength()) : layout + separator();

    const rtl::OUString& name = GetName();
    rtl::OUString style;
    bool mapped = false;
    for (const StylePair& pair : aStylePairs)
    {
        if (name == res(pair.nPseudo))
        {
            style = res(pair.nLayout);
            mapped = true;
            break;
        }
    }
    if (!mapped)
    {
        const rtl::OUString pseudoOutline = res(STR_PSEUDOSHEET_OUTLINE);
        if (name.indexOf(pseudoOutline) >= 0)
            style = res(STR_LAYOUT_OUTLINE) +
                    name.copy(std::min(pseudoOutline.getLength(), name.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(
        rPool.Find(prefix + style, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
}

std::vector<rtl::Reference<QdStyleSheet>> QdStyleSheet::CollectChildSheets(QdStyleSheet& sheet)
{
    std::vector<rtl::Reference<QdStyleSheet>> children;
    const sal_uInt16 count = sheet.GetListenerCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        auto* child = dynamic_cast<QdStyleSheet*>(sheet.GetListener(i));
        if (child && child->GetParent() == sheet.GetName())
            children.emplace_back(child);
    }
    return children;
}

// ---------------------------------------------------------------------------- automation

orv::Reference<orv::XInterface> QdStyleSheet::self()
{
    return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(this));
}

orv::Any QdStyleSheet::queryInterface(const orv::Type& type)
{
    orv::Any result = ImplHelper::queryInterface(type);
    if (result.hasValue())
        return result;
    return QfxStyleSheet::queryInterface(type);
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
        catch (...)
        {
        }
    }
    QfxStyleSheet::release();
}

void QdStyleSheet::ThrowIfDisposed()
{
    if (mbDisposed)
        throw lang::DisposedException(rtl::OUString(), self());
}

rtl::OUString QdStyleSheet::getName()
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    return GetApiName();
}

void QdStyleSheet::setName(const rtl::OUString& name)
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    if (!IsUserDefined())
        return;
    if (SetName(name))
    {
        maApiName = name;
        Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    }
}

bool QdStyleSheet::isUserDefined()
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    return IsUserDefined();
}

bool QdStyleSheet::isInUse()
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    return IsReferenced();
}

rtl::OUString QdStyleSheet::getParentStyle()
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    if (!GetParent().isEmpty())
        if (auto* parent =
                dynamic_cast<QdStyleSheet*>(rPool.Find(GetParent(), nFamily, QFXSTYLEBIT_ALL)))
            return parent->GetStoredApiName();
    return rtl::OUString();
}

void QdStyleSheet::setParentStyle(const rtl::OUString& name)
{
    SolarMutexGuard guard;
    ThrowIfDisposed();
    if (!IsUserDefined())
        return;
    if (name.isEmpty())
    {
        SetParent(rtl::OUString());
        return;
    }
    for (const auto& sheet : rPool.GetStyles())
    {
        auto* candidate = dynamic_cast<QdStyleSheet*>(sheet.get());
        if (!candidate || candidate->GetFamily() != nFamily ||
            candidate->GetStoredApiName() != name)
            continue;
        if (candidate != this)
            SetParent(candidate->GetName());
        return;
    }
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

namespace
{
const char* const aServiceNames[] = {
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

bool QdStyleSheet::supportsService(const rtl::OUString& name)
{
    return cppo::supportsService(this, name);
}

orv::Sequence<rtl::OUString> QdStyleSheet::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> names(sal_Int32(std::size(aServiceNames)));
    for (sal_Int32 i = 0; i < names.getLength(); ++i)
        names.getArray()[i] = rtl::OUString::createFromAscii(aServiceNames[i]);
    return names;
}

void QdStyleSheet::OnDispose() {}

void QdStyleSheet::dispose()
{
    {
        osl::MutexGuard guard(m_aMutex);
        if (mbDisposed || mbInDispose)
            return;
        mbInDispose = true;
    }
    // keeps the sheet alive while the listeners hear of it
    const orv::Reference<orv::XInterface> keep(self());
    try
    {
        const lang::EventObject event(self());
        maModifyListeners.disposeAndClear(event);
        maEventListeners.disposeAndClear(event);
        OnDispose();
    }
    catch (const orv::RuntimeException&)
    {
        osl::MutexGuard guard(m_aMutex);
        mbDisposed = true;
        mbInDispose = false;
        throw;
    }
    catch (const orv::Exception& e)
    {
        {
            osl::MutexGuard guard(m_aMutex);
            mbDisposed = true;
            mbInDispose = false;
        }
        throw orv::RuntimeException("unexpected ORV exception caught: " + e.Message,
                                    orv::Reference<orv::XInterface>());
    }
    catch (...)
    {
        osl::MutexGuard guard(m_aMutex);
        mbDisposed = true;
        mbInDispose = false;
        throw;
    }
    osl::MutexGuard guard(m_aMutex);
    mbDisposed = true;
    mbInDispose = false;
}

void QdStyleSheet::addEventListener(const orv::Reference<lang::XEventListener>& listener)
{
    osl::ClearableMutexGuard guard(m_aMutex);
    if (mbDisposed || mbInDispose)
    {
        guard.clear();
        if (listener.is())
            listener->disposing(lang::EventObject(self()));
        return;
    }
    guard.clear();
    maEventListeners.addInterface(listener);
}

void QdStyleSheet::removeEventListener(const orv::Reference<lang::XEventListener>& listener)
{
    maEventListeners.removeInterface(listener);
}

void QdStyleSheet::addModifyListener(const orv::Reference<util::XModifyListener>& listener)
{
    osl::ClearableMutexGuard guard(m_aMutex);
    if (mbDisposed || mbInDispose)
    {
        guard.clear();
        if (listener.is())
            listener->disposing(lang::EventObject(self()));
        return;
    }
    if (!mpModifyListenerForewarder)
        mpModifyListenerForewarder = std::make_unique<ModifyListenerForewarder>(*this);
    guard.clear();
    maModifyListeners.addInterface(listener);
}

void QdStyleSheet::removeModifyListener(const orv::Reference<util::XModifyListener>& listener)
{
    {
        osl::MutexGuard guard(m_aMutex);
        if (mbDisposed || mbInDispose)
            return;
    }
    maModifyListeners.removeInterface(listener);
}

void QdStyleSheet::NotifyModifyListeners()
{
    const lang::EventObject event(self());
    maModifyListeners.notifyEach(&util::XModifyListener::modified, event);
}

orv::Sequence<orv::Type> QdStyleSheet::getTypes()
{
    return ImplHelper::getTypes();
}

orv::Sequence<sal_Int8> QdStyleSheet::getImplementationId()
{
    return ImplHelper::getImplementationId();
}
