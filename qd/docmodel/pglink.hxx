// The link of a slide to a slide of another presentation file: the link manager refreshes the
// slide from its source. The link's source is the page's file and bookmark names.
#pragma once

#include <appframe/linkmgr.hxx>

class QdPage;

class QdPageLink : public qfx2::QvBaseLink
{
public:
    /** Sets the page's link file and bookmark names. */
    QdPageLink(QdPage& rPage, const rtl::OUString& rFileName, const rtl::OUString& rBookmarkName);

    QdPage& GetPage() const { return mrPage; }

    /** The source went: the page forgets both link names. */
    void Closed() override;
    /** Refreshes the slide from the source file's slide of the bookmark name. */
    void DataChanged(const rtl::OUString& rMimeType,
                     const com::tav::quor::orv::Any& rValue) override;

private:
    ~QdPageLink() override;

    QdPage& mrPage;
};
