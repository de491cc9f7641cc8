// The master page container: descriptors put and found by token, and the origin a descriptor's URL
// tells.

#include <toolpanel/masterpagecontainer.hxx>

namespace qd::toolpanel::controls
{
MasterPageDescriptor::MasterPageDescriptor(Token nToken, MasterPageOrigin eOrigin,
                                           sal_Int32 nTemplateIndex, const rtl::OUString& rsURL)
    : maToken(nToken), meOrigin(eOrigin), mnTemplateIndex(nTemplateIndex), msURL(rsURL)
{
}

MasterPageURLClass MasterPageDescriptor::GetURLClassification()
{
    if (mnURLClassification < 0)
    {
        // Case-sensitive, in this order: a URL with both "presnt" and "layout" is a
        // presentation template.
        if (msURL.isEmpty())
            mnURLClassification = MASTERPAGE_URL_EMPTY;
        else if (msURL.indexOf(u"presnt") >= 0)
            mnURLClassification = MASTERPAGE_URL_PRESENTATION;
        else if (msURL.indexOf(u"layout") >= 0)
            mnURLClassification = MASTERPAGE_URL_LAYOUT;
        else if (msURL.indexOf(u"educate") >= 0)
            mnURLClassification = MASTERPAGE_URL_EDUCATION;
        else
            mnURLClassification = MASTERPAGE_URL_OTHER;
    }
    return static_cast<MasterPageURLClass>(mnURLClassification);
}

void MasterPageContainer::PutDescriptor(const SharedMasterPageDescriptor& rpDescriptor)
{
    osl::MutexGuard aGuard(maMutex);
    for (auto& pDescriptor : maDescriptors)
    {
        if (pDescriptor->maToken == rpDescriptor->maToken)
        {
            pDescriptor = rpDescriptor;
            return;
        }
    }
    maDescriptors.push_back(rpDescriptor);
}

SharedMasterPageDescriptor MasterPageContainer::FindLocked(MasterPageDescriptor::Token aToken) const
{
    for (const auto& pDescriptor : maDescriptors)
        if (pDescriptor->maToken == aToken)
            return pDescriptor;
    return {};
}

MasterPageOrigin MasterPageContainer::GetOriginForToken(MasterPageDescriptor::Token aToken)
{
    osl::MutexGuard aGuard(maMutex);
    const SharedMasterPageDescriptor pDescriptor = FindLocked(aToken);
    return pDescriptor ? pDescriptor->meOrigin : MASTERPAGE_ORIGIN_UNKNOWN;
}

sal_Int32 MasterPageContainer::GetTemplateIndexForToken(MasterPageDescriptor::Token aToken)
{
    osl::MutexGuard aGuard(maMutex);
    const SharedMasterPageDescriptor pDescriptor = FindLocked(aToken);
    return pDescriptor ? pDescriptor->mnTemplateIndex : -1;
}

SharedMasterPageDescriptor
MasterPageContainer::GetDescriptorForToken(MasterPageDescriptor::Token aToken)
{
    osl::MutexGuard aGuard(maMutex);
    return FindLocked(aToken);
}
} // namespace qd::toolpanel::controls
