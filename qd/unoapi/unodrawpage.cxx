#include <unoapi/unodrawpage.hxx>

#include <docmodel/drawdoc.hxx>
#include <pres.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdresid.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/tunnel.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{

enum HeaderFooterHandle : sal_Int32
{
    IS_HEADER_VISIBLE = 26,
    HEADER_TEXT = 27,
    IS_FOOTER_VISIBLE = 28,
    FOOTER_TEXT = 29,
    IS_PAGE_NUMBER_VISIBLE = 30,
    IS_DATE_TIME_VISIBLE = 31,
    IS_DATE_TIME_FIXED = 32,
    DATE_TIME_TEXT = 33,
    DATE_TIME_FORMAT = 34,
    TRANSITION_DURATION = 39
};

using Property = QdGenericDrawPage::Property;

// Slides have no header; notes pages, the handout page and the handout master show all nine
// settings; other masters and drawing pages none.
const Property aAllHeaderFooter[] = {
    {u"IsHeaderVisible", IS_HEADER_VISIBLE, false},
    {u"HeaderText", HEADER_TEXT, true},
    {u"IsFooterVisible", IS_FOOTER_VISIBLE, false},
    {u"FooterText", FOOTER_TEXT, true},
    {u"IsPageNumberVisible", IS_PAGE_NUMBER_VISIBLE, false},
    {u"IsDateTimeVisible", IS_DATE_TIME_VISIBLE, false},
    {u"IsDateTimeFixed", IS_DATE_TIME_FIXED, false},
    {u"DateTimeText", DATE_TIME_TEXT, true},
    {u"DateTimeFormat", DATE_TIME_FORMAT, false},
    {u"TransitionDuration", TRANSITION_DURATION, false}, // slides only
};
constexpr std::size_t nAllHeaderFooter = 9;
constexpr std::size_t nSlideOffset = 2; // a slide starts at "IsFooterVisible"

void chooseProperties(const QdXBrevantDocument& rModel, const QdPage* pPage,
                      const Property*& rpProps, std::size_t& rnCount)
{
    rpProps = aAllHeaderFooter;
    rnCount = 0;
    if (!pPage)
        return;
    const PageKind eKind = pPage->GetPageKind();
    if (pPage->IsMasterPage())
    {
        if (eKind == PK_HANDOUT)
            rnCount = nAllHeaderFooter;
        return;
    }
    if (!rModel.IsImpressDocument())
        return;
    if (eKind == PK_STANDARD)
    {
        rpProps = aAllHeaderFooter + nSlideOffset;
        rnCount = nAllHeaderFooter - nSlideOffset + 1;
        return;
    }
    rnCount = nAllHeaderFooter;
}

sal_Int32 slideIndex(const QdPage& rPage)
{
    return (sal_Int32(rPage.GetPageNum()) - 1) >> 1;
}

bool startsWith(const OUString& rText, const OUString& rPrefix)
{
    return rText.getLength() >= rPrefix.getLength() &&
           rText.copy(0, rPrefix.getLength()) == rPrefix;
}

bool allDigits(const OUString& rText, sal_Int32 nFrom)
{
    for (sal_Int32 i = nFrom; i < rText.getLength(); ++i)
        if (rText[i] < u'0' || rText[i] > u'9')
            return false;
    return true;
}

} // namespace

orv::Reference<orv::XInterface> CreatePageApiObject(QdPage* pPage)
{
    if (!pPage || !pPage->GetModel())
        return {};
    QdXBrevantDocument* pModel =
        QdXBrevantDocument::getImplementation(pPage->GetModel()->getOrvModel());
    if (!pModel)
        return {};
    if (pPage->IsMasterPage())
        return static_cast<cppo::OWeakObject*>(new QdMasterPage(*pModel, pPage));
    return static_cast<cppo::OWeakObject*>(new QdDrawPage(*pModel, pPage));
}

// ---------------------------------------------------------------------------------------------
// the common page object

QdGenericDrawPage::QdGenericDrawPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : SilentProperties(pPage)
{
    chooseProperties(rModel, pPage, mpProperties, mnProperties);
}

QdPage* QdGenericDrawPage::GetPage() const
{
    return static_cast<QdPage*>(GetQdrPage());
}

rtl::Reference<QdXBrevantDocument> QdGenericDrawPage::GetModel() const
{
    const QdPage* pPage = GetPage();
    if (!pPage || !pPage->GetModel())
        return {};
    // the drawing model names its automation model; a page moved to another document follows
    return QdXBrevantDocument::getImplementation(pPage->GetModel()->getOrvModel());
}

QdPage& QdGenericDrawPage::CheckPageNotDisposed() const
{
    QdPage* pPage = GetPage();
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    if (!pPage || !xModel.is() || !xModel->GetDoc())
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdGenericDrawPage*>(this)));
    return *pPage;
}

const orv::Sequence<sal_Int8>& QdGenericDrawPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdGenericDrawPage* QdGenericDrawPage::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdGenericDrawPage>(x);
}

sal_Int64 QdGenericDrawPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QvxDrawPage::getSomething(rId);
}

orv::Sequence<OUString> QdGenericDrawPage::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.GenericDrawPage"};
}

OUString QdGenericDrawPage::GetPageApiName(const QdPage* pPage)
{
    if (!pPage)
        return OUString();
    const OUString aName = pPage->GetRealName();
    if (!aName.isEmpty())
        return aName;
    return u"page" + OUString::number(slideIndex(*pPage) + 1);
}

const Property* QdGenericDrawPage::FindProperty(const OUString& rName) const
{
    for (std::size_t i = 0; i < mnProperties; ++i)
        if (rName == mpProperties[i].pName)
            return &mpProperties[i];
    return nullptr;
}

orv::Reference<beans::XPropertySetInfo> QdGenericDrawPage::getPropertySetInfo()
{
    std::vector<beans::Property> aProps;
    for (std::size_t i = 0; i < mnProperties; ++i)
    {
        const Property& r = mpProperties[i];
        const orv::Type aType = r.bString                          ? orv::typeOf<OUString>()
                                : r.nHandle == DATE_TIME_FORMAT    ? orv::typeOf<sal_Int32>()
                                : r.nHandle == TRANSITION_DURATION ? orv::typeOf<double>()
                                                                   : orv::typeOf<bool>();
        aProps.push_back(beans::Property(r.pName, r.nHandle, aType, 0));
    }
    cppo::OPropertyArrayHelper aArray(aProps.data(), static_cast<sal_Int32>(aProps.size()));
    return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
}

// Sets one page property by its handle, converting the value as the property's type asks;
// an unknown name or a value of the wrong type throws and changes nothing.
void QdGenericDrawPage::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    const Property* pProp = FindProperty(rName);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const auto wrongType = [this]() {
        return lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 1);
    };
    if (pProp->nHandle == TRANSITION_DURATION)
    {
        // any integer or floating-point number, stored as given
        double fSeconds = 0.0;
        sal_Int64 nSeconds = 0;
        if (rValue >>= fSeconds)
            rPage.setTransitionDuration(fSeconds);
        else if (rValue >>= nSeconds)
            rPage.setTransitionDuration(double(nSeconds));
        else
            throw wrongType();
        if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
            xModel->SetModified();
        return;
    }
    qd::HeaderFooterSettings aSettings = rPage.getHeaderFooterSettings();
    if (pProp->bString)
    {
        OUString aText;
        if (!(rValue >>= aText))
            throw wrongType();
        (pProp->nHandle == HEADER_TEXT   ? aSettings.headerText
         : pProp->nHandle == FOOTER_TEXT ? aSettings.footerText
                                         : aSettings.dateTimeText) = aText;
    }
    else if (pProp->nHandle == DATE_TIME_FORMAT)
    {
        sal_Int32 nFormat = 0;
        if (!(rValue >>= nFormat))
            throw wrongType();
        aSettings.dateTimeFormat = nFormat;
    }
    else
    {
        bool bValue = false;
        if (rValue.getValueType() != orv::typeOf<bool>() || !(rValue >>= bValue))
            throw wrongType();
        switch (pProp->nHandle)
        {
        case IS_HEADER_VISIBLE:
            aSettings.headerVisible = bValue;
            break;
        case IS_FOOTER_VISIBLE:
            aSettings.footerVisible = bValue;
            break;
        case IS_PAGE_NUMBER_VISIBLE:
            aSettings.pageNumberVisible = bValue;
            break;
        case IS_DATE_TIME_VISIBLE:
            aSettings.dateTimeVisible = bValue;
            break;
        default:
            aSettings.dateTimeFixed = bValue;
            break;
        }
    }
    // the page and its master repaint only for a real change
    if (aSettings != rPage.getHeaderFooterSettings())
        rPage.setHeaderFooterSettings(aSettings);
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
        xModel->SetModified();
}

orv::Any QdGenericDrawPage::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QdPage& rPage = CheckPageNotDisposed();
    const Property* pProp = FindProperty(rName);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    const qd::HeaderFooterSettings& r = rPage.getHeaderFooterSettings();
    switch (HeaderFooterHandle(pProp->nHandle))
    {
    case IS_HEADER_VISIBLE:
        return orv::Any(r.headerVisible);
    case HEADER_TEXT:
        return orv::Any(r.headerText);
    case IS_FOOTER_VISIBLE:
        return orv::Any(r.footerVisible);
    case FOOTER_TEXT:
        return orv::Any(r.footerText);
    case IS_PAGE_NUMBER_VISIBLE:
        return orv::Any(r.pageNumberVisible);
    case IS_DATE_TIME_VISIBLE:
        return orv::Any(r.dateTimeVisible);
    case IS_DATE_TIME_FIXED:
        return orv::Any(r.dateTimeFixed);
    case DATE_TIME_TEXT:
        return orv::Any(r.dateTimeText);
    case DATE_TIME_FORMAT:
        return orv::Any(r.dateTimeFormat);
    case TRANSITION_DURATION:
        // the stored duration: reading back half of it would halve it on every copy
        return orv::Any(rPage.getTransitionDuration());
    }
    return orv::Any();
}

// ---------------------------------------------------------------------------------------------
// slides, notes pages, the handout page

QdDrawPage::QdDrawPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : ImplInheritanceHelper(rModel, pPage)
{
}

const orv::Sequence<sal_Int8>& QdDrawPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 QdDrawPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QdGenericDrawPage::getSomething(rId);
}

OUString QdDrawPage::getName()
{
    SolarMutexGuard aGuard;
    return GetPageApiName(&CheckPageNotDisposed());
}

void QdDrawPage::setName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    if (rPage.GetPageKind() == PK_NOTES)
        return;
    OUString aName = rName;
    const sal_Int32 nSlide = slideIndex(rPage);
    if (!startsWith(aName, u"page"))
    {
        if (startsWith(aName, QdResId(STR_PAGE_NUMBERED).toString() + " "))
            aName = OUString();
    }
    else if (aName.getLength() > 4 && allDigits(aName, 4) &&
             aName.copy(4).toInt64() == sal_Int64(nSlide) + 1)
        aName = OUString();
    rPage.SetName(aName);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument& rDoc = *xModel->GetDoc();
    if (nSlide >= 0)
        if (QdPage* pNotes = rDoc.GetQdPage(sal_uInt16(nSlide), PK_NOTES))
            pNotes->SetName(aName);
    xModel->SetModified();
}

orv::Reference<drawing::XDrawPage> QdDrawPage::getMasterPage()
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    if (!rPage.TRG_HasMasterPage())
        return {};
    return orv::Reference<drawing::XDrawPage>(rPage.TRG_GetMasterPage().getOrvPage(), orv::QUERY);
}

void QdDrawPage::setMasterPage(const orv::Reference<drawing::XDrawPage>& x)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    QdMasterPage* pObject = QdMasterPage::getImplementation(x);
    QdPage* pMaster = pObject ? pObject->GetPage() : nullptr;
    if (!pMaster || !pObject->GetModel().is())
        return;
    rPage.TRG_ClearMasterPage();
    rPage.TRG_SetMasterPage(*pMaster);
    rPage.SetBorder(pMaster->GetLftBorder(), pMaster->GetUppBorder(), pMaster->GetRgtBorder(),
                    pMaster->GetLwrBorder());
    rPage.SetSize(pMaster->GetSize());
    rPage.SetOrientation(pMaster->GetOrientation());
    rPage.SetLayoutName(pMaster->GetLayoutName());

    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument& rDoc = *xModel->GetDoc();
    const sal_Int32 nSlide = slideIndex(rPage);
    QdPage* pNotes = nSlide >= 0 ? rDoc.GetQdPage(sal_uInt16(nSlide), PK_NOTES) : nullptr;
    auto* pNotesMaster = dynamic_cast<QdPage*>(rDoc.GetMasterPage(pMaster->GetPageNum() + 1));
    if (pNotes && pNotesMaster)
    {
        pNotes->TRG_ClearMasterPage();
        pNotes->TRG_SetMasterPage(*pNotesMaster);
        pNotes->SetLayoutName(pNotesMaster->GetLayoutName());
    }
    xModel->SetModified();
}

OUString QdDrawPage::getImplementationName()
{
    return u"QdDrawPage";
}

orv::Sequence<OUString> QdDrawPage::getSupportedServiceNames()
{
    orv::Sequence<OUString> aNames = QdGenericDrawPage::getSupportedServiceNames();
    std::vector<OUString> aAll(aNames.begin(), aNames.end());
    aAll.push_back(u"com.tav.quor.drawing.DrawPage");
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    if (xModel.is() && xModel->IsImpressDocument())
        aAll.push_back(u"com.tav.quor.presentation.DrawPage");
    return orv::Sequence<OUString>(aAll.data(), sal_Int32(aAll.size()));
}

// ---------------------------------------------------------------------------------------------
// master pages

QdMasterPage::QdMasterPage(QdXBrevantDocument& rModel, QdPage* pPage)
    : QdGenericDrawPage(rModel, pPage)
{
}

const orv::Sequence<sal_Int8>& QdMasterPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdMasterPage* QdMasterPage::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdMasterPage>(x);
}

sal_Int64 QdMasterPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QdGenericDrawPage::getSomething(rId);
}

OUString QdMasterPage::getName()
{
    SolarMutexGuard aGuard;
    const OUString aLayout = CheckPageNotDisposed().GetLayoutName();
    const sal_Int32 nSep = aLayout.indexOf(QD_LT_SEPARATOR);
    return nSep < 0 ? aLayout : aLayout.copy(0, nSep);
}

void QdMasterPage::setName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage& rPage = CheckPageNotDisposed();
    if (rPage.GetPageKind() == PK_NOTES)
        return;
    rPage.SetName(rName);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    xModel->GetDoc()->RenameLayoutTemplate(rPage.GetLayoutName(), rName);
    xModel->SetModified();
}

OUString QdMasterPage::getImplementationName()
{
    return u"QdMasterPage";
}

orv::Sequence<OUString> QdMasterPage::getSupportedServiceNames()
{
    orv::Sequence<OUString> aNames = QdGenericDrawPage::getSupportedServiceNames();
    std::vector<OUString> aAll(aNames.begin(), aNames.end());
    aAll.push_back(u"com.tav.quor.drawing.MasterPage");
    if (const QdPage* pPage = GetPage(); pPage && pPage->GetPageKind() == PK_HANDOUT)
        aAll.push_back(u"com.tav.quor.presentation.HandoutMasterPage");
    return orv::Sequence<OUString>(aAll.data(), sal_Int32(aAll.size()));
}
