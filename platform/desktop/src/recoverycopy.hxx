// The recovery copies of documents: where they go and how they are written, for the document
// windows (when the office ends under them) and the automatic recovery (every few minutes).
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <string>
#include <vector>

class QfxFilter;

namespace desktop::recovery
{
rtl::OUString
argumentOf(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs,
           const char16_t* pName);

// The format a document of a kind is saved in when it has none yet, and its file extension.
struct KindFormat
{
    const char16_t* pFactory;
    const char16_t* pFilter;
    const char16_t* pExtension;
    const char16_t* pTitle; // as the file dialog offers it
};
const KindFormat* formatOf(const rtl::OUString& rFactory);

// A format Save As offers for a kind: the filter that writes it, its title in the file
// dialog, its extension (".ppt").
struct SaveType
{
    rtl::OUString aFilter;
    rtl::OUString aTitle;
    rtl::OUString aExtension;
};
// The kind's own format first, then each other format of the kind that the office both reads
// and writes (a file saved in it opens again); registered filters only.
std::vector<SaveType> saveTypesOf(const rtl::OUString& rFactory);

// The filter a document was loaded with, when it writes too: a document of another
// program's format is saved in it only when one of the office's filters writes that format.
const QfxFilter*
writingFilterOf(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel);
bool isForeign(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel);
// "talk.pot" as the kind's own format names it: "talk.odp".
rtl::OUString withExtension(const rtl::OUString& rName, const rtl::OUString& rExtension);
std::string systemPathOf(const rtl::OUString& rUrl);

// "talk.odp" becomes "talk.recovered.odp".
std::string recoveredName(const std::string& rFileName);
// Where the recovery copy of a document of the folder goes, in the order tried: beside it,
// then the user's folder ($QUOR_USER_DIR/backup, one folder per document folder, so that two
// "talk.odp" of different folders keep apart). rFileName is "talk.recovered.odp".
std::vector<std::string> recoveryPlaces(const std::string& rFolder, const std::string& rFileName);

// The copies of documents that were never saved: $QUOR_USER_DIR/backup/new, offered at the next
// start without documents. newDocumentCopies lists them, the newest first.
std::string newDocumentsFolder();
std::vector<std::string> newDocumentCopies();
// The file name a new document's copies take ("untitled-PID-N.odp"), the same for each of its
// copies while the process lives.
std::string
untitledNameOf(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel,
               const std::string& rExtension);

// Where a copy is written: beside the document first, or only in the user's folder (the
// automatic copies, which never touch the document's folder).
enum class Places
{
    BesideFirst,
    UsersFolder
};
// Writes the modified document's recovery copy (in its filter, or the kind's own format when
// that writes nothing: the template "talk.pot" gives "talk.recovered.odp"; a document without a
// file goes to newDocumentsFolder whatever ePlaces says) and says on stderr where, after pWhy. The
// path written, empty when none could be.
std::string
storeRecoveryCopy(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel,
                  const rtl::OUString& rFactory, Places ePlaces, const char* pWhy);
// The same for a document that is no model (a database document): beside its file, in its own
// format; nothing for one without a file.
std::string
storeRecoveryCopy(const com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable>& xStorable,
                  Places ePlaces, const char* pWhy);
} // namespace desktop::recovery
