// The task pane's shared list of master pages, as far as the selectors of the task pane ask
// it: descriptors by token, with their origin and template index.
#pragma once

#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

namespace qd::toolpanel::controls
{
/** Where a master page came from. */
enum MasterPageOrigin : sal_Int32
{
    MASTERPAGE_ORIGIN_DOCUMENT = 0, // the open document's own master pages
    MASTERPAGE_ORIGIN_TEMPLATE = 1, // read from a template by the container filler
    MASTERPAGE_ORIGIN_DEFAULT = 2,  // made by the container filler when it starts
    MASTERPAGE_ORIGIN_UNKNOWN = 3,  // what the container reports for a token it does not know
};

/** What the URL of a master page says of its template folder; the sorted list orders by it. */
enum MasterPageURLClass : sal_Int32
{
    MASTERPAGE_URL_OTHER = 0,
    MASTERPAGE_URL_LAYOUT = 1,
    MASTERPAGE_URL_PRESENTATION = 2,
    MASTERPAGE_URL_EDUCATION = 3,
    MASTERPAGE_URL_EMPTY = 4,
};

class MasterPageDescriptor
{
public:
    typedef sal_Int32 Token;

    MasterPageDescriptor(Token nToken, MasterPageOrigin eOrigin, sal_Int32 nTemplateIndex,
                         const rtl::OUString& rsURL);

    Token maToken;
    MasterPageOrigin meOrigin;
    sal_Int32 mnTemplateIndex;
    rtl::OUString msURL;

    /** Computed from the URL on first use and kept. */
    MasterPageURLClass GetURLClassification();

private:
    sal_Int32 mnURLClassification = -1;
};

typedef std::shared_ptr<MasterPageDescriptor> SharedMasterPageDescriptor;

class MasterPageContainer
{
public:
    void PutDescriptor(const SharedMasterPageDescriptor& rpDescriptor);

    MasterPageOrigin GetOriginForToken(MasterPageDescriptor::Token aToken);
    sal_Int32 GetTemplateIndexForToken(MasterPageDescriptor::Token aToken);
    SharedMasterPageDescriptor GetDescriptorForToken(MasterPageDescriptor::Token aToken);

private:
    SharedMasterPageDescriptor FindLocked(MasterPageDescriptor::Token aToken) const;

    osl::Mutex maMutex;
    std::vector<SharedMasterPageDescriptor> maDescriptors;
};
} // namespace qd::toolpanel::controls
