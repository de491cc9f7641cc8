// The links of one slide for a tool that moves a presentation with its linked files: the URLs
// of its text fields, media objects and picture click targets as lists ("a|b|"), and their
// relocation into a new base folder.
#pragma once

#include <rtl/ustring.hxx>

class QdPage;

namespace qd::hyperlinks
{

/** The URL relocated into the new base: the base followed by its file name (after the last
    "\\", else the last "/"). Web and remote URLs ("http", "https", "ftp", "file://host") stay;
    so does a URL with no separator. */
rtl::OUString Relocate(const rtl::OUString& rURL, const rtl::OUString& rNewBase);

/** The URL of every URL field in the texts of the slide's objects, each followed by "|". */
rtl::OUString GetHyperlinkList(const QdPage& rSlide);
/** The objects whose text is one URL field: the field's URL relocated. */
void RelocateHyperlinks(QdPage& rSlide, const rtl::OUString& rNewBase);
/** The URL of every media object of the slide, each followed by "|". */
rtl::OUString GetMediaUrlList(QdPage& rSlide);
/** Each media object's URL relocated; one with no file name to take along stops it there,
    leaving that object and those after it as they were. */
void RelocateMediaUrls(QdPage& rSlide, const rtl::OUString& rNewBase);
/** The click target of every picture object that has one, each followed by "|". */
rtl::OUString GetGraphicBookmarkList(QdPage& rSlide);
void RelocateGraphicBookmarks(QdPage& rSlide, const rtl::OUString& rNewBase);

} // namespace qd::hyperlinks
