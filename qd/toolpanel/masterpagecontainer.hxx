// The one list of every master page the task pane offers: those of the edited documents, the
// first master of each presentation template, and the default master. Entries are addressed
// by tokens; their page objects and previews are made lazily, by cost, cheap work at once and
// expensive work by the preview queue in idle time.
#pragma once

#include <basetools/link.hxx>
#include <basetools/gen.hxx>
#include <guikit/image.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

class QdPage;

namespace qd::toolpanel::controls
{
class MasterPageDescriptor;
typedef std::shared_ptr<MasterPageDescriptor> SharedMasterPageDescriptor;

/** A light handle on the shared container; handles differ only in the preview size they ask
    for. */
class MasterPageContainer
{
public:
    typedef sal_Int32 Token;
    static constexpr Token NO_TOKEN = -1;

    enum Origin
    {
        ORIGIN_DOCUMENT,
        ORIGIN_TEMPLATE,
        ORIGIN_DEFAULT,
        ORIGIN_UNKNOWN
    };
    enum PreviewSize
    {
        SIZE_SMALL,
        SIZE_LARGE
    };
    enum PreviewState
    {
        PREVIEW_READY,
        PREVIEW_POSSIBLE,
        PREVIEW_PENDING,
        PREVIEW_NONE
    };

    MasterPageContainer();
    ~MasterPageContainer();

    /** A listener is called with a MasterPageContainerChangeEvent*; it is added once. */
    void AddChangeListener(const Link& rLink);
    void RemoveChangeListener(const Link& rLink);

    void SetPreviewSize(PreviewSize eSize);
    PreviewSize GetPreviewSize() const { return mePreviewSize; }
    Size GetPreviewSizePixel() const;

    /** The token of the entry the descriptor was merged into or inserted as. */
    Token InsertOrUpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor);

    /** Locks and unlocks an entry; a document entry no one locks any more goes. */
    void AcquireToken(Token aToken);
    void ReleaseToken(Token aToken);

    int GetTokenCount() const;
    bool HasToken(Token aToken) const;
    Token GetTokenForIndex(int nIndex);
    Token GetTokenForURL(const rtl::OUString& rsURL);
    Token GetTokenForPageName(const rtl::OUString& rsPageName);
    Token GetTokenForStyleName(const rtl::OUString& rsStyleName);
    Token GetTokenForPageObject(const QdPage* pPage);

    rtl::OUString GetURLForToken(Token aToken);
    rtl::OUString GetPageNameForToken(Token aToken);
    rtl::OUString GetStyleNameForToken(Token aToken);
    Origin GetOriginForToken(Token aToken);
    sal_Int32 GetTemplateIndexForToken(Token aToken);
    SharedMasterPageDescriptor GetDescriptorForToken(Token aToken);

    /** The master page; with bLoad a template is loaded for it when need be. */
    QdPage* GetPageObjectForToken(Token aToken, bool bLoad = true);
    /** The container document's slide that shows a template's or the default's master. */
    QdPage* GetSlideForToken(Token aToken, bool bLoad = true);

    Image GetPreviewForToken(Token aToken);
    PreviewState GetPreviewState(Token aToken);
    /** Hands the entry to the preview queue; whether it was queued. */
    bool RequestPreview(Token aToken);
    void InvalidatePreview(Token aToken);

    class Implementation;

private:
    std::shared_ptr<Implementation> mpImpl;
    PreviewSize mePreviewSize = SIZE_SMALL;
};

/** What a change listener receives. */
class MasterPageContainerChangeEvent
{
public:
    enum EventType
    {
        ENTRY_ADDED,
        ENTRY_REMOVED,
        ENTRY_PREVIEW_CHANGED,
        PREVIEW_SIZE_CHANGED,
        ENTRY_DATA_CHANGED,
        ENTRY_MOVED,
        ENTRIES_MOVED
    };
    EventType meEventType;
    MasterPageContainer::Token maChildToken;
};
} // namespace qd::toolpanel::controls
