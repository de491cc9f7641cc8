// The embed API objects over a package file: transactions, listeners, read-only opening and
// stream objects that share one element.

#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/embed/XTransactionBroadcaster.hxx>
#include <com/tav/quor/embed/XTransactionListener.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <filesystem>
#include <string>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using embed::ElementModes::READ;
using embed::ElementModes::READWRITE;

namespace
{
// Appends one word and a space for each notification, so a single string comparison checks which
// calls came, in what order and how often. The spelling "commited" is the listener interface's
// own.
class Recorder : public cppo::WeakImplHelper<embed::XTransactionListener>
{
public:
    std::string sCalls;
    void preCommit(const lang::EventObject&) override { sCalls += "preCommit "; }
    void commited(const lang::EventObject&) override { sCalls += "commited "; }
    void preRevert(const lang::EventObject&) override { sCalls += "preRevert "; }
    void reverted(const lang::EventObject&) override { sCalls += "reverted "; }
    void disposing(const lang::EventObject&) override { sCalls += "disposing "; }
};

// Opens, writes and lets go of the stream in one expression, with no close or flush. The mode has
// no TRUNCATE, so the write overwrites from the start of the element. Tests that write one name
// twice use texts of equal length ("1", "2", "3"), as a shorter one could leave the end of the old
// text.
void write(const orv::Reference<embed::XStorage>& xStorage, const char16_t* pName,
           const std::string& s)
{
    xStorage->openStreamElement(pName, READWRITE)
        ->getOutputStream()
        ->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(s.data()),
                                             sal_Int32(s.size())));
}

// Asks for at most 1000 bytes, so a longer stream would come back cut. The sequence takes the
// length that was really read, which makes the result comparable as a whole.
std::string read(const orv::Reference<embed::XStorage>& xStorage, const char16_t* pName)
{
    orv::Sequence<sal_Int8> aData;
    xStorage->openStreamElement(pName, READ)->getInputStream()->readBytes(aData, 1000);
    return std::string(reinterpret_cast<const char*>(aData.getConstArray()),
                       std::size_t(aData.getLength()));
}

// The test framework builds a new fixture for each test, so each starts in its own folder with no
// doc.zip there. Opening that path with READWRITE then gives an empty root, while READ needs an
// earlier commit.
class StorageObject : public ::testing::Test
{
protected:
    rtl::OUString path() const { return rtl::OUString::fromUtf8(m_aDir.file("doc.zip")); }
    quortest::TempDir m_aDir{"storageobject"};
    const std::string m_sDir = m_aDir.path().string();
};

TEST_F(StorageObject, CommitWritesTheFileAndTellsListenersAroundIt)
{
    orv::Reference<embed::XStorage> xStorage = storagekit::openStorageFile(path(), READWRITE);
    // Held by a counted reference here, so the recorder outlives the dispose of the storage and
    // its string can still be read.
    rtl::Reference<Recorder> xRecorder = new Recorder;
    orv::Reference<embed::XTransactionBroadcaster>(xStorage, orv::QUERY_THROW)
        ->addTransactionListener(xRecorder.get());
    EXPECT_FALSE(xStorage->hasElements());
    write(xStorage, u"script", "CREATE TABLE");
    orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
    EXPECT_EQ("preCommit commited ", xRecorder->sCalls);
    write(xStorage, u"log", "not committed");
    // Dispose neither commits nor reverts: the recorder gains "disposing" alone, and the stream
    // "log" never reaches the file.
    orv::Reference<lang::XComponent>(xStorage, orv::QUERY_THROW)->dispose();
    EXPECT_EQ("preCommit commited disposing ", xRecorder->sCalls);

    orv::Reference<embed::XStorage> xAgain = storagekit::openStorageFile(path(), READ);
    EXPECT_EQ("CREATE TABLE", read(xAgain, u"script"));
    EXPECT_FALSE(xAgain->hasByName(u"log")) << "what was not committed is not in the file";
    // Starts at 0, which differs from READ (1), so an extraction that fails cannot pass as the
    // right mode.
    sal_Int32 nMode = 0;
    orv::Reference<beans::XPropertySet>(xAgain, orv::QUERY_THROW)->getPropertyValue(u"OpenMode") >>=
        nMode;
    EXPECT_EQ(READ, nMode);
    EXPECT_THROW(xAgain->openStreamElement(u"script", READWRITE), io::IOException);
    EXPECT_THROW(orv::Reference<embed::XTransactedObject>(xAgain, orv::QUERY_THROW)->commit(),
                 io::IOException);
}

TEST_F(StorageObject, RevertDropsChangesAndCutsOffOpenStreams)
{
    orv::Reference<embed::XStorage> xStorage = storagekit::openStorageFile(path(), READWRITE);
    write(xStorage, u"kept", "1");
    orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
    // This stream object is kept across the revert on purpose. Its element is gone afterwards, and
    // a write through it must fail with NotConnectedException instead of reaching freed data.
    orv::Reference<io::XStream> xOpen = xStorage->openStreamElement(u"dropped", READWRITE);
    orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->revert();
    EXPECT_TRUE(xStorage->hasByName(u"kept"));
    EXPECT_FALSE(xStorage->hasByName(u"dropped"));
    EXPECT_THROW(xOpen->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>(1)),
                 io::NotConnectedException);
}

// A copy leaves the root bound to its file; a move binds it to the new one, the old file as it
// was; a place that cannot be written changes nothing.
TEST_F(StorageObject, SavedElsewhereAsACopyOrAMove)
{
    orv::Reference<embed::XStorage> xStorage = storagekit::openStorageFile(path(), READWRITE);
    auto commit = [&]
    { orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit(); };
    write(xStorage, u"script", "1");
    commit();
    // From here the file holds "1" and the memory "2". The copy must take the state in memory, and
    // the file at path() must stay as the last commit left it.
    write(xStorage, u"script", "2");
    const rtl::OUString aCopy = rtl::OUString::fromUtf8(m_aDir.file("copy.zip"));
    storagekit::saveStorageFile(xStorage, aCopy, false);
    EXPECT_EQ("2", read(storagekit::openStorageFile(aCopy, READ), u"script"));
    EXPECT_EQ("1", read(storagekit::openStorageFile(path(), READ), u"script"));

    const rtl::OUString aNowhere = rtl::OUString::fromUtf8(m_aDir.file("no/such/dir.zip"));
    // The parent folders are missing, so both a copy and a move fail before anything is bound. The
    // checks further down then find "1" still in the first file.
    for (bool bBind : {false, true})
        EXPECT_THROW(storagekit::saveStorageFile(xStorage, aNowhere, bBind), io::IOException);

    const rtl::OUString aMoved = rtl::OUString::fromUtf8(m_aDir.file("moved.zip"));
    // After the move the three files show which write went where: doc.zip keeps "1", copy.zip
    // keeps "2", and the commit of "3" goes to moved.zip alone.
    storagekit::saveStorageFile(xStorage, aMoved, true);
    write(xStorage, u"script", "3");
    commit();
    EXPECT_EQ("3", read(storagekit::openStorageFile(aMoved, READ), u"script"));
    EXPECT_EQ("1", read(storagekit::openStorageFile(path(), READ), u"script"));
    EXPECT_EQ("2", read(storagekit::openStorageFile(aCopy, READ), u"script"));

    // A read-only root is copied, never bound elsewhere; a sub-storage is no package.
    orv::Reference<embed::XStorage> xReadOnly = storagekit::openStorageFile(aMoved, READ);
    const rtl::OUString aSecond = rtl::OUString::fromUtf8(m_aDir.file("second.zip"));
    // Binding needs a root opened for writing, and the refusal has to come before the target is
    // created, hence the check that second.zip does not exist.
    EXPECT_THROW(storagekit::saveStorageFile(xReadOnly, aSecond, true), io::IOException);
    EXPECT_FALSE(std::filesystem::exists(m_aDir.file("second.zip")));
    storagekit::saveStorageFile(xReadOnly, aSecond, false);
    EXPECT_EQ("3", read(storagekit::openStorageFile(aSecond, READ), u"script"));
    // READWRITE creates the sub-storage. It is refused even without binding, because only a root
    // stands for a whole package.
    orv::Reference<embed::XStorage> xSub = xStorage->openStorageElement(u"sub", READWRITE);
    EXPECT_THROW(storagekit::saveStorageFile(xSub, aSecond, false), io::IOException);
}

TEST_F(StorageObject, StreamsOnOneElementKeepTheirOwnPositionsAndWriteAccess)
{
    orv::Reference<embed::XStorage> xStorage =
        storagekit::createStorageObject(QotZipStorage::CreateEmpty(), READWRITE);
    orv::Reference<io::XStream> xWriter = xStorage->openStreamElement(u"data", READWRITE);
    // Leaves the writer at position 3. Its next write goes on from there and makes four bytes,
    // even though a reader was opened in between.
    xWriter->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>({1, 2, 3}));
    // A reader opened later does not take the writer's access or position away.
    orv::Reference<io::XStream> xReader = xStorage->openStreamElement(u"data", READ);
    EXPECT_FALSE(xReader->getOutputStream().is());
    xWriter->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>({4}));
    orv::Sequence<sal_Int8> aData;
    // Ten bytes are asked for and four come: the reader starts at 0 on its own position and sees
    // the byte written after it was opened.
    EXPECT_EQ(4, xReader->getInputStream()->readBytes(aData, 10));
    EXPECT_EQ(4, aData[3]);
    orv::Reference<io::XSeekable> xSeek(xWriter, orv::QUERY_THROW);
    EXPECT_EQ(4, xSeek->getPosition());
    // Writing 9 at position 1 gives 1, 9, 3, 4 and leaves the writer at position 2, where the
    // write after the rename puts its 8.
    xSeek->seek(1);
    xWriter->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>({9}));
    EXPECT_EQ(std::string("\x01\x09\x03\x04", 4), read(xStorage, u"data"));

    // An open stream is tied to the element and not to its name, so the writer goes on under the
    // new name and gives 1, 9, 8, 4.
    xStorage->renameElement(u"data", u"moved");
    xWriter->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>({8}));
    EXPECT_EQ(std::string("\x01\x09\x08\x04", 4), read(xStorage, u"moved"));
    EXPECT_THROW(xStorage->renameElement(u"data", u"x"), container::NoSuchElementException);
    write(xStorage, u"other", "o");
    EXPECT_THROW(xStorage->renameElement(u"other", u"moved"), container::ElementExistException);
    xStorage->removeElement(u"moved");
    // The reader was opened when the element was still called "data". Removing it as "moved" cuts
    // the reader off all the same.
    EXPECT_THROW(xReader->getInputStream()->readBytes(aData, 1), io::NotConnectedException);
    EXPECT_THROW(xStorage->isStreamElement(u"moved"), container::NoSuchElementException);
}
} // namespace
