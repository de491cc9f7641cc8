// The slide's link lists: URLs of fields, media and picture click targets collected, and moved into
// a new base folder.

#include <unoapi/unohyperlinks.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/qdpage.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdomedia.hxx>

#include <memory>

using rtl::OUString;

namespace qd::hyperlinks
{
namespace
{
constexpr sal_uInt16 WHICH_FIELD = 4038;

const QvxURLField* urlFieldOf(const EECharAttrib& rAttrib)
{
    if (!rAttrib.pItem || rAttrib.pItem->Which() != WHICH_FIELD)
        return nullptr;
    const auto* pItem = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get());
    return pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr;
}

/** The attribute of a text that is nothing but one field (a URL button), or null. */
const EECharAttrib* onlyField(const EditTextObject& rText)
{
    if (rText.paras().size() != 1)
        return nullptr;
    const EEParaData& rPara = rText.paras().front();
    if (rPara.aText.getLength() != 1)
        return nullptr;
    for (const EECharAttrib& rAttrib : rPara.aCharAttribs)
        if (rAttrib.pItem && rAttrib.pItem->Which() == WHICH_FIELD && rAttrib.nStart == 0 &&
            rAttrib.nEnd == 1)
            return &rAttrib;
    return nullptr;
}

bool isWebOrRemote(const OUString& rURL)
{
    const sal_Int32 nColon = rURL.indexOf(':');
    if (nColon < 0)
        return false;
    const OUString aScheme = rURL.copy(0, nColon);
    if (aScheme == u"http" || aScheme == u"https" || aScheme == u"ftp")
        return true;
    // a file URL with a host names another machine's file
    return aScheme == u"file" && !rURL.startsWith(u"file:///");
}

// Picture objects (which carry click targets) in the slide's drawing order, groups not entered.
template <class F> void forEachPicture(QdPage& rSlide, F&& f)
{
    for (sal_uInt32 i = 0; i < rSlide.GetObjCount(); ++i)
    {
        QdrObject* pObj = rSlide.GetObj(i);
        if (pObj && pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_GRAF)
            if (QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pObj))
                f(*pInfo);
    }
}

// Media objects in the slide's drawing order, groups not entered; f answers false to stop.
template <class F> void forEachMedia(QdPage& rSlide, F&& f)
{
    for (sal_uInt32 i = 0; i < rSlide.GetObjCount(); ++i)
        if (auto* pMedia = dynamic_cast<QdrMediaObj*>(rSlide.GetObj(i)); pMedia && !f(*pMedia))
            return;
}
} // namespace

OUString Relocate(const OUString& rURL, const OUString& rNewBase)
{
    if (isWebOrRemote(rURL))
        return rURL;
    sal_Int32 nSep = rURL.lastIndexOf('\\');
    if (nSep < 0)
        nSep = rURL.lastIndexOf('/');
    // no file name to take along: this one stays, the others are still relocated
    if (nSep < 0)
        return rURL;
    return rNewBase + rURL.copy(nSep + 1);
}

OUString GetHyperlinkList(const QdPage& rSlide)
{
    OUString aList;
    for (sal_uInt32 i = 0; i < rSlide.GetObjCount(); ++i)
    {
        const QdrObject* pObj = rSlide.GetObj(i);
        const OutlinerParaObject* pText = pObj ? pObj->GetOutlinerParaObject() : nullptr;
        if (!pText)
            continue;
        for (const EEParaData& rPara : pText->GetTextObject().paras())
            for (const EECharAttrib& rAttrib : rPara.aCharAttribs)
                if (const QvxURLField* pField = urlFieldOf(rAttrib))
                    aList += pField->GetURL() + "|";
    }
    return aList;
}

void RelocateHyperlinks(QdPage& rSlide, const OUString& rNewBase)
{
    for (sal_uInt32 i = 0; i < rSlide.GetObjCount(); ++i)
    {
        QdrObject* pObj = rSlide.GetObj(i);
        const OutlinerParaObject* pText = pObj ? pObj->GetOutlinerParaObject() : nullptr;
        const EECharAttrib* pButton = pText ? onlyField(pText->GetTextObject()) : nullptr;
        const QvxURLField* pField = pButton ? urlFieldOf(*pButton) : nullptr;
        if (!pField)
            continue;
        const OUString aURL = Relocate(pField->GetURL(), rNewBase);
        if (aURL == pField->GetURL())
            continue;
        auto pNew = std::make_unique<OutlinerParaObject>(*pText);
        QvxURLField aMoved(aURL, pField->GetRepresentation(), pField->GetTargetFrame(),
                           pField->GetFormat());
        for (EECharAttrib& rAttrib : pNew->GetTextObject().paras().front().aCharAttribs)
            if (urlFieldOf(rAttrib))
                rAttrib.pItem = std::make_shared<QvxFieldItem>(aMoved);
        pObj->SetOutlinerParaObject(pNew.release());
    }
}

OUString GetMediaUrlList(QdPage& rSlide)
{
    OUString aList;
    forEachMedia(rSlide,
                 [&](const QdrMediaObj& rMedia)
                 {
                     aList += rMedia.getURL() + "|";
                     return true;
                 });
    return aList;
}

void RelocateMediaUrls(QdPage& rSlide, const OUString& rNewBase)
{
    forEachMedia(rSlide,
                 [&](QdrMediaObj& rMedia)
                 {
                     const OUString& rURL = rMedia.getURL();
                     if (!isWebOrRemote(rURL) && rURL.indexOf('\\') < 0 && rURL.indexOf('/') < 0)
                         return false;
                     rMedia.setURL(Relocate(rURL, rNewBase));
                     return true;
                 });
}

OUString GetGraphicBookmarkList(QdPage& rSlide)
{
    OUString aList;
    forEachPicture(rSlide, [&](const QdAnimationInfo& rInfo) { aList += rInfo.maBookmark + "|"; });
    return aList;
}

void RelocateGraphicBookmarks(QdPage& rSlide, const OUString& rNewBase)
{
    forEachPicture(rSlide, [&](QdAnimationInfo& rInfo)
                   { rInfo.maBookmark = Relocate(rInfo.maBookmark, rNewBase); });
}

} // namespace qd::hyperlinks
