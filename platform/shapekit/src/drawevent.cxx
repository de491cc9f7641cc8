// Drawing hints as document events.
#include <shapekit/drawevent.hxx>

#include <shapekit/svdhint.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>

// Turns a drawing hint into a document event: the hint's kind picks the event name, and the shape
// or page it concerns becomes the source. True comes back only when there is a source; on false
// the event may already carry a name and should be ignored.
bool QvxCreateDrawEvent(const QdrHint& rHint, com::tav::quor::document::EventObject& rEvent)
{
    const QdrObject* pObj = rHint.GetObject();
    const QdrPage* pPage = rHint.GetPage();
    switch (rHint.GetKind())
    {
    case HINT_OBJINSERTED:
        rEvent.EventName = u"ShapeInserted";
        break;
    case HINT_OBJREMOVED:
        rEvent.EventName = u"ShapeRemoved";
        break;
    case HINT_OBJCHG:
        rEvent.EventName = u"ShapeModified";
        break;
    case HINT_PAGEORDERCHG:
        if (!pPage)
            return false;
        rEvent.EventName = u"PageOrderModified";
        rEvent.Source = const_cast<QdrPage*>(pPage)->getOrvPage();
        return rEvent.Source.is();
    default:
        return false;
    }
    if (!pObj)
        return false;
    // An object without a page of its own is tested against the hint's page.
    const QdrPage* pObjPage = pObj->GetPage() ? pObj->GetPage() : pPage;
    if (pObjPage && pObjPage->IsBackgroundObj(*pObj))
        return false;
    rEvent.Source = const_cast<QdrObject*>(pObj)->getOrvShape();
    return rEvent.Source.is();
}
