// The registry through its interfaces: keys, typed values, persistence, read-only refusal,
// invalid keys, merging and failed writes.

#include "tempdirtest.hxx"

#include <writefailure.hxx>

#include <office/registry.hxx>

#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/InvalidValueException.hxx>
#include <com/tav/quor/registry/MergeConflictException.hxx>
#include <com/tav/quor/registry/RegistryValueType.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>

#include <functional>

namespace orv = com::tav::quor::orv;
namespace reg = com::tav::quor::registry;
using rtl::OUString;

namespace
{
using Key = orv::Reference<reg::XRegistryKey>;

// Drives the registry as its clients do, through openSimpleRegistry and the keys it hands out.
// Tests about keys and values alone open it without a file, while those about persistence, failed
// writes and merging use files in the test's directory and read them back or open them again. Keys
// are handles into a shared registry: they turn invalid when they or the registry are closed, or
// when their subtree is deleted. Changes reach the file on a flush or on close, so a test has to
// do one of these before it looks at the file.
class SimpleRegistryTest : public TempDirTest
{
protected:
    OUString file(const std::string& name) const { return OUString::fromUtf8(path(name)); }
};
} // namespace

TEST_F(SimpleRegistryTest, KeysAreAddressedRelativeToTheKeyOrAbsolutely)
{
    // The first flag asks for a read-only registry, the second allows creating one that does not
    // exist yet.
    auto registry = office::openSimpleRegistry(OUString(), false, true);
    Key root = registry->getRootKey();
    EXPECT_EQ(root->getKeyName(), OUString(u"/"));
    // Creates the missing level "a" on the way, which is then opened by itself below.
    Key b = root->createKey(u"a/b");
    EXPECT_EQ(b->getKeyName(), OUString(u"/a/b"));

    Key a = root->openKey(u"a");
    ASSERT_TRUE(a.is());
    EXPECT_EQ(a->openKey(u"b")->getKeyName(), OUString(u"/a/b"));
    EXPECT_EQ(b->openKey(u"/a")->getKeyName(), OUString(u"/a"));
    EXPECT_EQ(b->createKey(u"c")->getKeyName(), OUString(u"/a/b/c"));
    // Opening a key that does not exist gives an empty reference, not an exception.
    // getResolvedName needs no such key either: it just works out the name.
    EXPECT_FALSE(a->openKey(u"missing").is());
    EXPECT_EQ(a->getResolvedName(u"x/y"), OUString(u"/a/x/y"));

    // Lists the direct children with their full names. /a/b/c exists by now, but it is a
    // grandchild and must not appear.
    auto names = a->getKeyNames();
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_EQ(names[0], OUString(u"/a/b"));
    ASSERT_EQ(root->openKeys().getLength(), 1);
    EXPECT_EQ(root->openKeys()[0]->getKeyName(), OUString(u"/a"));
}

TEST_F(SimpleRegistryTest, ValuesKeepTheirTypeAndOtherTypesAreRefused)
{
    auto registry = office::openSimpleRegistry(OUString(), false, true);
    Key key = registry->getRootKey()->createKey(u"v");
    EXPECT_EQ(key->getValueType(), reg::RegistryValueType_NOT_DEFINED);

    struct Case
    {
        reg::RegistryValueType type;
        std::function<void()> set;
        std::function<bool()> readsBack;
    };
    // The entries must stand in the same order as the getters below, since the loop pairs them by
    // index.
    const Case cases[] = {
        {reg::RegistryValueType_LONG, [&] { key->setLongValue(-7); },
         [&] { return key->getLongValue() == -7; }},
        {reg::RegistryValueType_ASCII, [&] { key->setAsciiValue(u"libx.so"); },
         [&] { return key->getAsciiValue() == u"libx.so"; }},
        {reg::RegistryValueType_STRING, [&] { key->setStringValue(u"\u00e4 text"); },
         [&] { return key->getStringValue() == u"\u00e4 text"; }},
        {reg::RegistryValueType_STRINGLIST,
         [&] {
             key->setStringListValue({OUString(u"a"), OUString(u"b")});
         },
         [&] {
             return key->getStringListValue() ==
                    orv::Sequence<OUString>{OUString(u"a"), OUString(u"b")};
         }},
        {reg::RegistryValueType_ASCIILIST, [&] { key->setAsciiListValue({OUString(u"x")}); },
         [&] { return key->getAsciiListValue() == orv::Sequence<OUString>{OUString(u"x")}; }},
        {reg::RegistryValueType_LONGLIST,
         [&] {
             key->setLongListValue({1, 2});
         },
         [&] {
             return key->getLongListValue() == orv::Sequence<sal_Int32>{1, 2};
         }},
        {reg::RegistryValueType_BINARY,
         [&] {
             key->setBinaryValue({sal_Int8(0), sal_Int8(-1)});
         },
         [&] {
             return key->getBinaryValue() == orv::Sequence<sal_Int8>{sal_Int8(0), sal_Int8(-1)};
         }},
    };
    const std::function<void()> getters[] = {
        [&] { key->getLongValue(); },      [&] { key->getAsciiValue(); },
        [&] { key->getStringValue(); },    [&] { key->getStringListValue(); },
        [&] { key->getAsciiListValue(); }, [&] { key->getLongListValue(); },
        [&] { key->getBinaryValue(); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // All cases use the same key, so each set also has to replace the value and the type left
        // by the one before.
        cases[i].set();
        EXPECT_EQ(key->getValueType(), cases[i].type) << i;
        EXPECT_TRUE(cases[i].readsBack()) << i;
        // Every getter but the matching one must refuse the value. Even related types are not
        // converted, such as an ASCII value read as a string.
        for (std::size_t j = 0; j < std::size(getters); ++j)
        {
            if (j != i)
            {
                EXPECT_THROW(getters[j](), reg::InvalidValueException)
                    << "value " << i << " read as " << j;
            }
        }
    }
}

TEST_F(SimpleRegistryTest, ValuesPersistAndAReadOnlyRegistryRefusesWrites)
{
    {
        auto registry = office::openSimpleRegistry(file("r.qreg"), false, true);
        Key key = registry->getRootKey()->createKey(u"/IMPLEMENTATIONS/x/ORV/LOCATION");
        key->setAsciiValue(u"libx.so");
        registry->getRootKey()->createKey(u"list")->setStringListValue(
            {OUString(u"one"), OUString(u"two words")});
        // Closing writes the file, which the second half of the test opens again.
        registry->close();
        EXPECT_FALSE(registry->isValid());
    }
    auto registry = office::openSimpleRegistry(file("r.qreg"), true, false);
    EXPECT_TRUE(registry->isReadOnly());
    Key root = registry->getRootKey();
    EXPECT_TRUE(root->isReadOnly());
    EXPECT_EQ(root->openKey(u"/IMPLEMENTATIONS/x/ORV/LOCATION")->getAsciiValue(),
              OUString(u"libx.so"));
    EXPECT_EQ(root->openKey(u"list")->getStringListValue(),
              (orv::Sequence<OUString>{OUString(u"one"), OUString(u"two words")}));

    // Opened before the refused writes, and used after them to see that its two strings are still
    // there.
    Key list = root->openKey(u"list");
    const std::function<void()> writes[] = {
        [&] { root->createKey(u"new"); },  [&] { root->deleteKey(u"list"); },
        [&] { list->setLongValue(1); },    [&] { list->setStringValue(u"x"); },
        [&] { list->setBinaryValue({}); }, [&] { registry->destroy(); },
    };
    for (const auto& write : writes)
        EXPECT_THROW(write(), reg::InvalidRegistryException);
    EXPECT_FALSE(root->openKey(u"new").is());
    EXPECT_EQ(list->getStringListValue().getLength(), 2);
}

TEST_F(SimpleRegistryTest, KeysOfAClosedRegistryOrADeletedSubtreeAreInvalid)
{
    auto registry = office::openSimpleRegistry(OUString(), false, true);
    Key root = registry->getRootKey();
    Key child = root->createKey(u"a/b");
    EXPECT_TRUE(child->isValid());

    // Deleting "a" takes its child along, and the handle to the child has to notice this although
    // it was obtained earlier.
    root->deleteKey(u"a");
    EXPECT_FALSE(child->isValid());
    EXPECT_THROW(child->getValueType(), reg::InvalidRegistryException);
    // Deleting a key that is already gone is an error, and the root can't be deleted at all.
    EXPECT_THROW(root->deleteKey(u"a"), reg::InvalidRegistryException);
    EXPECT_THROW(root->deleteKey(u"/"), reg::InvalidRegistryException);

    Key again = root->createKey(u"x");
    // Closing a key ends this handle while the registry itself stays open.
    again->closeKey();
    EXPECT_FALSE(again->isValid());
    EXPECT_THROW(again->setLongValue(1), reg::InvalidRegistryException);

    registry->close();
    EXPECT_FALSE(root->isValid());
    EXPECT_THROW(root->createKey(u"y"), reg::InvalidRegistryException);
    EXPECT_THROW(registry->getRootKey(), reg::InvalidRegistryException);
}

TEST_F(SimpleRegistryTest, OpeningRefusesMissingAndUnparsableFilesNamingThem)
{
    EXPECT_THROW(office::openSimpleRegistry(file("missing.qreg"), false, false),
                 reg::InvalidRegistryException);
    // A refused open must not leave an empty file behind, or the next attempt would find one.
    EXPECT_FALSE(std::filesystem::exists(path("missing.qreg")));

    // The bad value stands on the third line, after a valid key, so the message has to contain the
    // file's path followed by ":3:".
    writeFile(path("bad.qreg"), "quor-registry 1\n\"/ok\"\n\"/a\" long nope\n");
    try
    {
        office::openSimpleRegistry(file("bad.qreg"), false, false);
        FAIL() << "an unparsable registry was opened";
    }
    catch (const reg::InvalidRegistryException& e)
    {
        EXPECT_NE(e.Message.indexOf(OUString::fromUtf8(path("bad.qreg") + ":3: bad long value")),
                  -1)
            << e.Message;
    }
}

TEST_F(SimpleRegistryTest, AFailedWriteLeavesTheFileAsItWas)
{
    auto registry = office::openSimpleRegistry(file("r.qreg"), false, true);
    registry->getRootKey()->createKey(u"first");
    // Brings the first key to the file, so there is a known content to compare with after the
    // failed write.
    office::flushRegistry(registry);
    std::string before = readFile(path("r.qreg"));
    ASSERT_NE(before.find("/first"), std::string::npos);

    registry->getRootKey()->createKey(u"second");
    {
        // Writes to files fail as long as this object lives, so its scope covers only the close.
        quortest::FileWritesFail aNoWrites;
        EXPECT_THROW(registry->close(), reg::InvalidRegistryException);
    }
    EXPECT_EQ(readFile(path("r.qreg")), before);
    // The failed close throws, but the registry is closed all the same: the second key is lost and
    // the old file remains.
    EXPECT_FALSE(registry->isValid());
}

TEST_F(SimpleRegistryTest, HeldFlushesWriteOnceWhenTheLastIsReleased)
{
    auto registry = office::openSimpleRegistry(file("held.qreg"), false, true);
    registry->getRootKey()->createKey(u"first");
    office::flushRegistry(registry);
    const std::string before = readFile(path("held.qreg"));
    {
        // Holds nest. When the inner one ends, the outer one still lives, so neither of the two
        // flushes may touch the file yet.
        office::HeldFlushes outer(registry);
        {
            office::HeldFlushes inner(registry);
            registry->getRootKey()->createKey(u"second");
            office::flushRegistry(registry);
        }
        registry->getRootKey()->createKey(u"third");
        office::flushRegistry(registry);
        EXPECT_EQ(readFile(path("held.qreg")), before) << "written while a hold lives";
        // Releasing the last hold writes what was held back, the change made under the inner hold
        // as well as the later one.
        outer.release();
        const std::string after = readFile(path("held.qreg"));
        EXPECT_NE(after.find("/second"), std::string::npos) << after;
        EXPECT_NE(after.find("/third"), std::string::npos) << after;
    }
    // Closing writes the changes however many holds live.
    office::HeldFlushes held(registry);
    registry->getRootKey()->createKey(u"fourth");
    registry->close();
    EXPECT_NE(readFile(path("held.qreg")).find("/fourth"), std::string::npos);
}

TEST_F(SimpleRegistryTest, MergeAddsKeysAndRefusesConflictsWithoutChangingAnything)
{
    {
        auto other = office::openSimpleRegistry(file("other.qreg"), false, true);
        other->getRootKey()->createKey(u"x/value")->setLongValue(2);
        other->getRootKey()->createKey(u"x/new")->setAsciiValue(u"n");
        // Closed first, because the merge below reads the keys from the file.
        other->close();
    }
    auto registry = office::openSimpleRegistry(OUString(), false, true);
    registry->mergeKey(u"/merged", file("other.qreg"));
    Key root = registry->getRootKey();
    EXPECT_EQ(root->openKey(u"/merged/x/value")->getLongValue(), 2);

    // The file has 2 at this place, so merging it under /clash meets a different value.
    root->createKey(u"/clash/x/value")->setLongValue(1);
    EXPECT_THROW(registry->mergeKey(u"/clash", file("other.qreg")), reg::MergeConflictException);
    EXPECT_EQ(root->openKey(u"/clash/x/value")->getLongValue(), 1);
    // x/new has no conflict of its own, but it must not be added either: the whole merge is
    // checked before anything is changed.
    EXPECT_FALSE(root->openKey(u"/clash/x/new").is());

    EXPECT_THROW(registry->mergeKey(u"/m", file("missing.qreg")), reg::InvalidRegistryException);
}

TEST_F(SimpleRegistryTest, KeysDeeperThanTheFileAllowsAreRefused)
{
    // levels(3) gives "/d/d/d", an absolute name with three levels.
    auto levels = [](int n)
    {
        std::u16string name;
        for (int i = 0; i < n; ++i)
            name += u"/d";
        return OUString(name.c_str());
    };
    {
        auto other = office::openSimpleRegistry(file("deep.qreg"), false, true);
        other->getRootKey()->createKey(levels(100))->setLongValue(1);
        other->close();
    }
    auto registry = office::openSimpleRegistry(file("r.qreg"), false, true);
    Key root = registry->getRootKey();
    EXPECT_EQ(root->createKey(levels(128))->getKeyName(), levels(128));
    EXPECT_THROW(root->createKey(levels(129)), reg::InvalidRegistryException);
    // The limit counts from the root, not within the name that is passed: one more level below a
    // key at 128 makes 129.
    EXPECT_THROW(root->openKey(levels(128))->createKey(u"d"), reg::InvalidRegistryException);
    // Looking up a name that is too deep is no error, the key is merely not found.
    EXPECT_FALSE(root->openKey(levels(129)).is());

    // A merge that would nest too deep changes nothing; one that fits goes in.
    EXPECT_THROW(registry->mergeKey(u"/m" + levels(28), file("deep.qreg")),
                 reg::InvalidRegistryException);
    // The target has 29 levels and the file adds 100, which makes 129. Not even /m may exist
    // afterwards, so the depth has to be checked before the target key is made.
    EXPECT_FALSE(root->openKey(u"/m").is());
    // One level less fits exactly: 1 for /m, 27 below it and 100 from the file make 128.
    registry->mergeKey(u"/m" + levels(27), file("deep.qreg"));
    EXPECT_EQ(root->openKey(u"/m" + levels(127))->getLongValue(), 1);

    // What was accepted writes a file that opens again.
    registry->close();
    auto reopened = office::openSimpleRegistry(file("r.qreg"), true, false);
    EXPECT_TRUE(reopened->getRootKey()->openKey(levels(128)).is());
}

TEST_F(SimpleRegistryTest, DestroyRemovesTheFile)
{
    auto registry = office::openSimpleRegistry(file("d.qreg"), false, true);
    // The file exists as soon as the registry is opened for creation, before any key is made or
    // flushed.
    EXPECT_TRUE(std::filesystem::exists(path("d.qreg")));
    registry->destroy();
    EXPECT_FALSE(std::filesystem::exists(path("d.qreg")));
    EXPECT_FALSE(registry->isValid());
}
