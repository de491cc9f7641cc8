// The search and replace of a page or shape: the descriptor, text matched in each object's
// paragraphs, the found ranges and their replacement.

#include <unoapi/unosearch.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/tunnel.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <string>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
OUString foldAscii(const OUString& rText)
{
    std::u16string aFolded(rText.getStr(), std::size_t(rText.getLength()));
    for (char16_t& c : aFolded)
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c - 'A' + 'a');
    return OUString(aFolded.data(), sal_Int32(aFolded.size()));
}

/** The first match in the paragraph at or after nFrom: start and end, or false. An empty
    search string matches nothing, so that a walk over the matches ends. */
bool findInText(const OUString& rText, sal_Int32 nFrom, QdOrvSearchReplaceDescriptor& rDesc,
                sal_Int32& rStart, sal_Int32& rEnd)
{
    OUString aSearch = rDesc.getSearchString();
    if (aSearch.isEmpty())
        return false;
    OUString aText = rText;
    if (!rDesc.IsCaseSensitive())
    {
        aText = foldAscii(aText);
        aSearch = foldAscii(aSearch);
    }
    for (sal_Int32 nPos = nFrom; nPos <= aText.getLength();)
    {
        const sal_Int32 nFound = aText.indexOf(aSearch, nPos);
        if (nFound < 0)
            return false;
        const sal_Int32 nEnd = nFound + aSearch.getLength();
        const bool bWordBefore = nFound > 0 && aText[nFound - 1] > 0x20;
        const bool bWordAfter = nEnd < aText.getLength() && aText[nEnd] > 0x20;
        if (!rDesc.IsWords() || (!bWordBefore && !bWordAfter))
        {
            rStart = nFound;
            rEnd = nEnd;
            return true;
        }
        nPos = nFound + 1;
    }
    return false;
}

EditTextObject* textOf(QdrObject* pObj)
{
    auto* pText = dynamic_cast<QdrTextObj*>(pObj);
    OutlinerParaObject* pPara = pText ? pText->GetOutlinerParaObject() : nullptr;
    return pPara ? &pPara->GetTextObject() : nullptr;
}

/** The first match in the object's text at or after (paragraph, position). */
rtl::Reference<QdOrvFoundRange> findInObject(QdrObject& rObj, sal_uInt16 nPara, sal_Int32 nFrom,
                                             QdOrvSearchReplaceDescriptor& rDesc)
{
    EditTextObject* pText = textOf(&rObj);
    if (!pText)
        return nullptr;
    for (sal_uInt16 n = nPara; n < pText->GetParagraphCount(); ++n, nFrom = 0)
    {
        sal_Int32 nStart = 0, nEnd = 0;
        if (findInText(pText->paras()[n].aText, nFrom, rDesc, nStart, nEnd))
            return new QdOrvFoundRange(rObj, n, nStart, nEnd);
    }
    return nullptr;
}

void collect(QdrObjList& rList, std::vector<QdrObject*>& rObjects)
{
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
    {
        QdrObject* pObj = rList.GetObj(i);
        rObjects.push_back(pObj);
        if (QdrObjList* pSub = pObj->GetSubList())
            collect(*pSub, rObjects);
    }
}

/** The text of the range becomes the replacement; character attributes after it move with
    the text, those inside end with the replacement. */
void replaceRange(const QdOrvFoundRange& rRange, const OUString& rReplacement)
{
    QdrObject* pObj = rRange.GetObject();
    EditTextObject* pText = textOf(pObj);
    if (!pText || rRange.GetParagraph() >= pText->GetParagraphCount())
        return;
    EEParaData& rPara = pText->paras()[rRange.GetParagraph()];
    const sal_Int32 nStart = rRange.GetStart();
    const sal_Int32 nEnd = std::min(rRange.GetEnd(), rPara.aText.getLength());
    rPara.aText = rPara.aText.copy(0, nStart) + rReplacement + rPara.aText.copy(nEnd);
    const sal_Int32 nNewEnd = nStart + rReplacement.getLength();
    const auto moved = [&](sal_uInt16 nPos) -> sal_uInt16
    {
        if (nPos >= nEnd)
            return sal_uInt16(nPos - nEnd + nNewEnd);
        return sal_uInt16(nPos > nStart ? std::min<sal_Int32>(nPos, nNewEnd) : nPos);
    };
    for (EECharAttrib& rAttrib : rPara.aCharAttribs)
    {
        rAttrib.nStart = moved(rAttrib.nStart);
        rAttrib.nEnd = moved(rAttrib.nEnd);
    }
    rPara.aWrongs.clear();
    pObj->SetChanged();
    pObj->BroadcastObjectChange();
}

class FindAllAccess : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    explicit FindAllAccess(std::vector<orv::Reference<text::XTextRange>>&& rRanges)
        : maRanges(std::move(rRanges))
    {
    }
    sal_Int32 getCount() override { return sal_Int32(maRanges.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(maRanges[std::size_t(nIndex)]);
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<text::XTextRange>>(); }
    bool hasElements() override { return !maRanges.empty(); }

private:
    std::vector<orv::Reference<text::XTextRange>> maRanges;
};

class PageSearch : public cppo::WeakImplHelper<util::XReplaceable>
{
public:
    explicit PageSearch(const orv::Reference<drawing::XDrawPage>& xPage)
        : mxPage(xPage), maSearch(xPage.get())
    {
    }
    orv::Reference<util::XSearchDescriptor> createSearchDescriptor() override
    {
        return maSearch.createSearchDescriptor();
    }
    orv::Reference<container::XIndexAccess>
    findAll(const orv::Reference<util::XSearchDescriptor>& x) override
    {
        return maSearch.findAll(x);
    }
    orv::Reference<orv::XInterface>
    findFirst(const orv::Reference<util::XSearchDescriptor>& x) override
    {
        return maSearch.findFirst(x);
    }
    orv::Reference<orv::XInterface>
    findNext(const orv::Reference<orv::XInterface>& xStart,
             const orv::Reference<util::XSearchDescriptor>& x) override
    {
        return maSearch.findNext(xStart, x);
    }
    orv::Reference<util::XReplaceDescriptor> createReplaceDescriptor() override
    {
        return maSearch.createReplaceDescriptor();
    }
    sal_Int32 replaceAll(const orv::Reference<util::XSearchDescriptor>& x) override
    {
        return maSearch.replaceAll(x);
    }

private:
    orv::Reference<drawing::XDrawPage> mxPage;
    QdOrvSearchReplaceShape maSearch;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// descriptor

const orv::Sequence<sal_Int8>& QdOrvSearchReplaceDescriptor::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        return cppo::createTunnelId();
    }();
    return s_aId;
}

QdOrvSearchReplaceDescriptor*
QdOrvSearchReplaceDescriptor::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdOrvSearchReplaceDescriptor>(x);
}

sal_Int64 QdOrvSearchReplaceDescriptor::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

bool* QdOrvSearchReplaceDescriptor::FindFlag(const OUString& rName)
{
    if (rName == u"SearchBackwards")
        return &mbBackwards;
    if (rName == u"SearchCaseSensitive")
        return &mbCaseSensitive;
    if (rName == u"SearchWords")
        return &mbWords;
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

orv::Reference<beans::XPropertySetInfo> QdOrvSearchReplaceDescriptor::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    static const orv::Reference<beans::XPropertySetInfo> s_xInfo = []
    {
        const beans::Property aProps[] = {
            {u"SearchBackwards", 0, orv::typeOf<bool>(), 0},
            {u"SearchCaseSensitive", 1, orv::typeOf<bool>(), 0},
            {u"SearchWords", 2, orv::typeOf<bool>(), 0},
        };
        cppo::OPropertyArrayHelper aArray(aProps, 3);
        return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
    }();
    return s_xInfo;
}

void QdOrvSearchReplaceDescriptor::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    bool* pFlag = FindFlag(rName);
    bool bValue = false;
    if (!(rValue >>= bValue))
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 1);
    *pFlag = bValue;
}

orv::Any QdOrvSearchReplaceDescriptor::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    return orv::Any(*FindFlag(rName));
}

void QdOrvSearchReplaceDescriptor::addPropertyChangeListener(
    const OUString&, const orv::Reference<beans::XPropertyChangeListener>&)
{
    // the options change only by their setter, which tells no one
}

void QdOrvSearchReplaceDescriptor::removePropertyChangeListener(
    const OUString&, const orv::Reference<beans::XPropertyChangeListener>&)
{
    // nothing was registered
}

void QdOrvSearchReplaceDescriptor::addVetoableChangeListener(
    const OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
    // no option is constrained
}

void QdOrvSearchReplaceDescriptor::removeVetoableChangeListener(
    const OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
    // nothing was registered
}

// ---------------------------------------------------------------------------------------------
// found range

QdOrvFoundRange::QdOrvFoundRange(QdrObject& rObject, sal_uInt16 nPara, sal_Int32 nStart,
                                 sal_Int32 nEnd)
    : mxObject(&rObject), mnPara(nPara), mnStart(nStart), mnEnd(nEnd)
{
}

const orv::Sequence<sal_Int8>& QdOrvFoundRange::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        return cppo::createTunnelId();
    }();
    return s_aId;
}

QdOrvFoundRange* QdOrvFoundRange::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdOrvFoundRange>(x);
}

sal_Int64 QdOrvFoundRange::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

OUString QdOrvFoundRange::getString()
{
    SolarMutexGuard aGuard;
    EditTextObject* pText = textOf(mxObject.get());
    if (!pText || mnPara >= pText->GetParagraphCount())
        return OUString();
    const OUString& rText = pText->paras()[mnPara].aText;
    const sal_Int32 nStart = std::min(mnStart, rText.getLength());
    return rText.copy(nStart, std::min(mnEnd, rText.getLength()) - nStart);
}

// ---------------------------------------------------------------------------------------------
// the search

QdOrvSearchReplaceShape::QdOrvSearchReplaceShape(drawing::XDrawPage* pPage) : mpPage(pPage) {}

QdOrvSearchReplaceShape::QdOrvSearchReplaceShape(drawing::XShape* pShape) : mpShape(pShape) {}

QdOrvSearchReplaceShape::~QdOrvSearchReplaceShape() = default;

std::vector<QdrObject*> QdOrvSearchReplaceShape::Objects() const
{
    std::vector<QdrObject*> aObjects;
    if (mpPage)
    {
        QvxDrawPage* pPage = QvxDrawPage::getImplementation(mpPage);
        if (QdrPage* pDrawPage = pPage ? pPage->GetQdrPage() : nullptr)
            collect(*pDrawPage, aObjects);
    }
    else if (QvxShape* pShape = QvxShape::getImplementation(mpShape))
    {
        if (QdrObject* pObj = pShape->GetQdrObject())
        {
            aObjects.push_back(pObj);
            if (QdrObjList* pSub = pObj->GetSubList())
                collect(*pSub, aObjects);
        }
    }
    return aObjects;
}

orv::Reference<util::XSearchDescriptor> QdOrvSearchReplaceShape::createSearchDescriptor()
{
    return new QdOrvSearchReplaceDescriptor;
}

orv::Reference<util::XReplaceDescriptor> QdOrvSearchReplaceShape::createReplaceDescriptor()
{
    return new QdOrvSearchReplaceDescriptor;
}

orv::Reference<container::XIndexAccess>
QdOrvSearchReplaceShape::findAll(const orv::Reference<util::XSearchDescriptor>& xDesc)
{
    SolarMutexGuard aGuard;
    QdOrvSearchReplaceDescriptor* pDesc = QdOrvSearchReplaceDescriptor::getImplementation(xDesc);
    if (!pDesc)
        return {};
    std::vector<orv::Reference<text::XTextRange>> aRanges;
    for (QdrObject* pObj : Objects())
        for (rtl::Reference<QdOrvFoundRange> xFound = findInObject(*pObj, 0, 0, *pDesc);
             xFound.is();
             xFound = findInObject(*pObj, xFound->GetParagraph(), xFound->GetEnd(), *pDesc))
            aRanges.push_back(xFound.get());
    return new FindAllAccess(std::move(aRanges));
}

orv::Reference<orv::XInterface>
QdOrvSearchReplaceShape::findFirst(const orv::Reference<util::XSearchDescriptor>& xDesc)
{
    SolarMutexGuard aGuard;
    QdOrvSearchReplaceDescriptor* pDesc = QdOrvSearchReplaceDescriptor::getImplementation(xDesc);
    if (!pDesc)
        return {};
    // shapes without text are passed over: a later shape's match is still found
    for (QdrObject* pObj : Objects())
        if (rtl::Reference<QdOrvFoundRange> xFound = findInObject(*pObj, 0, 0, *pDesc); xFound.is())
            return static_cast<text::XTextRange*>(xFound.get());
    return {};
}

orv::Reference<orv::XInterface>
QdOrvSearchReplaceShape::findNext(const orv::Reference<orv::XInterface>& xStartAt,
                                  const orv::Reference<util::XSearchDescriptor>& xDesc)
{
    SolarMutexGuard aGuard;
    QdOrvSearchReplaceDescriptor* pDesc = QdOrvSearchReplaceDescriptor::getImplementation(xDesc);
    if (!pDesc)
        return {};
    // after a found range its own object goes on after it; a shape is searched from its start
    QdrObject* pStartObj = nullptr;
    sal_uInt16 nPara = 0;
    sal_Int32 nFrom = 0;
    if (const QdOrvFoundRange* pRange = QdOrvFoundRange::getImplementation(xStartAt))
    {
        pStartObj = pRange->GetObject();
        nPara = pRange->GetParagraph();
        nFrom = pRange->GetEnd();
    }
    else if (const QvxShape* pShape = QvxShape::getImplementation(xStartAt))
        pStartObj = pShape->GetQdrObject();
    const std::vector<QdrObject*> aObjects = Objects();
    auto it = std::find(aObjects.begin(), aObjects.end(), pStartObj);
    if (!pStartObj || it == aObjects.end())
        return {};
    for (; it != aObjects.end(); ++it, nPara = 0, nFrom = 0)
        if (rtl::Reference<QdOrvFoundRange> xFound = findInObject(**it, nPara, nFrom, *pDesc);
            xFound.is())
            return static_cast<text::XTextRange*>(xFound.get());
    return {};
}

sal_Int32 QdOrvSearchReplaceShape::replaceAll(const orv::Reference<util::XSearchDescriptor>& xDesc)
{
    SolarMutexGuard aGuard;
    QdOrvSearchReplaceDescriptor* pDesc = QdOrvSearchReplaceDescriptor::getImplementation(xDesc);
    if (!pDesc)
        return 0;
    const OUString aReplacement = pDesc->getReplaceString();
    sal_Int32 nCount = 0;
    QdrModel* pModel = nullptr;
    for (QdrObject* pObj : Objects())
        for (rtl::Reference<QdOrvFoundRange> xFound = findInObject(*pObj, 0, 0, *pDesc);
             xFound.is();
             xFound = findInObject(*pObj, xFound->GetParagraph(),
                                   xFound->GetStart() + aReplacement.getLength(), *pDesc))
        {
            replaceRange(*xFound, aReplacement);
            pModel = pObj->GetModel();
            ++nCount;
        }
    if (pModel)
        pModel->SetChanged(true);
    return nCount;
}

orv::Reference<util::XReplaceable> CreatePageSearch(const orv::Reference<drawing::XDrawPage>& xPage)
{
    return new PageSearch(xPage);
}
