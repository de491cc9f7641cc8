// The application framework's link manager as the drawing clients use it: counted link objects
// registered with a manager, file links with their display names, and the update of all links.
// A file link names a file outside the document, so updating links reads other files: when the
// caller asks for the user's consent, nothing is updated unless the consent handler says yes,
// and there is no handler until one is installed.

#pragma once

#include <basetools/ref.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <vector>

class Window;

namespace qfx2
{

class LinkManager;

/** Update modes of a link. */
inline constexpr sal_uInt16 LINKUPDATE_ALWAYS = 1;
inline constexpr sal_uInt16 LINKUPDATE_ONCALL = 3;
/** Link type of a file link to a part of another document. */
inline constexpr sal_uInt16 OBJECT_CLIENT_FILE = 0x90;

class QvBaseLink : public QvRefBase
{
public:
    QvBaseLink(sal_uInt16 updateMode, sal_uInt32 contentType);

    sal_uInt16 GetUpdateMode() const { return mnUpdateMode; }
    sal_uInt32 GetContentType() const { return mnContentType; }
    sal_uInt16 GetObjType() const { return mnObjType; }
    LinkManager* GetLinkManager() const { return mpLinkManager; }
    /** Connects the link to its source (no data is read). */
    bool GetRealObject();
    bool IsConnected() const { return mbConnected; }

    /** Asks the source for fresh data: the data-changed hook runs. */
    bool Update();

    /** The source went away. */
    virtual void Closed();
    /** New data of the source, of the given type; the stand-in reads no source and hands an
        empty value. */
    virtual void DataChanged(const rtl::OUString& mimeType, const com::tav::quor::orv::Any& value);

protected:
    ~QvBaseLink() override;

private:
    friend class LinkManager;

    sal_uInt16 mnUpdateMode;
    sal_uInt32 mnContentType;
    sal_uInt16 mnObjType = 0;
    LinkManager* mpLinkManager = nullptr;
    bool mbConnected = false;
    rtl::OUString maFileName;
    rtl::OUString maFilterName;
    rtl::OUString maRange;
};

class LinkManager
{
public:
    LinkManager() = default;
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;
    ~LinkManager();

    /** Registers a file link to fileName (range: the part of it, filter: how to read it). */
    bool InsertFileLink(QvBaseLink& link, sal_uInt16 fileType, const rtl::OUString& fileName,
                        const rtl::OUString* filterName = nullptr,
                        const rtl::OUString* range = nullptr);
    /** Drops the link (it is disconnected and loses its manager). */
    void Remove(QvBaseLink* link);
    void RemoveAllLinks();

    sal_uInt16 GetLinkCount() const { return sal_uInt16(maLinks.size()); }
    QvBaseLink* GetLink(sal_uInt16 pos) const
    {
        return pos < maLinks.size() ? maLinks[pos].get() : nullptr;
    }
    /** File name, range and filter of a registered link; false for a link it does not hold. */
    bool GetDisplayNames(const QvBaseLink* link, rtl::OUString* type, rtl::OUString* file,
                         rtl::OUString* range, rtl::OUString* filter) const;

    /** Updates every link. With askUpdate the consent handler decides first; without a handler
        the answer is no. */
    void UpdateAllLinks(bool askUpdate, bool callErrHdl, bool updateGrfLinks, Window* parent);

    /** The user's answer to "update the links of this document?". */
    void SetUpdateConsentHdl(std::function<bool(const LinkManager&)> hdl)
    {
        maConsentHdl = std::move(hdl);
    }

private:
    std::vector<tools::QvRef<QvBaseLink>> maLinks;
    std::function<bool(const LinkManager&)> maConsentHdl;
};

} // namespace qfx2
