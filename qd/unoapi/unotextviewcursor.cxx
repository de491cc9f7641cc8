// The text view cursor of a view: every movement answers neutrally and moves nothing.

#include <unoapi/unotextviewcursor.hxx>

#include <guikit/svapp.hxx>

namespace orv = com::tav::quor::orv;

bool QdXTextViewCursor::screenDown()
{
    SolarMutexGuard aGuard;
    return false;
}

bool QdXTextViewCursor::screenUp()
{
    SolarMutexGuard aGuard;
    return false;
}

orv::Reference<com::tav::quor::text::XTextViewCursor> CreateTextViewCursor(qd::View* pView)
{
    return new QdXTextViewCursor(pView);
}
