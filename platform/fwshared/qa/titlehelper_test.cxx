// Titles of documents and the untitled numbers they lease.
#include <comphelper/numberedcollection.hxx>
#include <framework/titlehelper.hxx>

#include <com/tav/quor/frame/TitleChangedEvent.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// Tests for the untitled number pool and the title helper that draws on it. desktopNumbers() makes
// a pool with a known prefix, and titleOf() ties an owner to a helper and that pool, so a test
// only has to ask for the title. Stub models supply nothing but a URL, and the recorder keeps what
// listeners are told. Lifetimes are part of what is tested: dropping a helper or a model must free
// its number, so the order in which references are cleared matters.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8());
}

// A model with a URL and nothing else.
class Model : public cppo::WeakImplHelper<frame::XModel>
{
public:
    // The default empty URL makes the model untitled, so its title has to come from a leased
    // number.
    explicit Model(OUString aURL = {}) : m_sURL(std::move(aURL)) {}
    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return m_sURL; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>&) override {}
    void disconnectController(const orv::Reference<frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return {}; }
    void setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    OUString m_sURL;
};

// Keeps titles and sources in two parallel vectors, one entry in each per event, so a test can
// check their order and number.
class TitleRecorder : public cppo::WeakImplHelper<frame::XTitleChangeListener>
{
public:
    void titleChanged(const frame::TitleChangedEvent& e) override
    {
        titles.push_back(str(e.Title));
        sources.push_back(e.Source);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> titles;
    std::vector<orv::Reference<orv::XInterface>> sources;
};

rtl::Reference<comphelper::NumberedCollection> desktopNumbers()
{
    rtl::Reference<comphelper::NumberedCollection> x(new comphelper::NumberedCollection);
    // The prefix ends in a space because the helper appends the number directly: "Untitled " and 1
    // give "Untitled 1".
    x->setUntitledPrefix(u"Untitled ");
    return x;
}

rtl::Reference<framework::TitleHelper>
titleOf(const orv::Reference<orv::XInterface>& xOwner,
        const rtl::Reference<comphelper::NumberedCollection>& xNumbers)
{
    // The factory may be null here, as no title in these tests is made through it.
    rtl::Reference<framework::TitleHelper> x(new framework::TitleHelper(nullptr));
    x->setOwner(xOwner);
    x->connectWithUntitledNumbers(xNumbers.get());
    return x;
}
} // namespace

TEST(NumberedCollection, LeasesTheSmallestFreeNumberAndKeepsItPerComponent)
{
    auto xNumbers = desktopNumbers();
    orv::Reference<frame::XModel> a(new Model), b(new Model), c(new Model);
    EXPECT_EQ(xNumbers->leaseNumber(a), 1);
    EXPECT_EQ(xNumbers->leaseNumber(b), 2);
    EXPECT_EQ(xNumbers->leaseNumber(a), 1); // the same component keeps its number
    xNumbers->releaseNumberForComponent(a);
    EXPECT_EQ(xNumbers->leaseNumber(c), 1); // the gap is filled first
    // Number 2 belongs to b, since a gave up 1 and c took it. Releasing by number frees it without
    // naming the component, so a, which holds nothing now, gets 2 next.
    xNumbers->releaseNumber(2);
    EXPECT_EQ(xNumbers->leaseNumber(a), 2);
    xNumbers->releaseNumber(7);             // nobody's: nothing happens
    xNumbers->releaseNumberForComponent(b); // holds none any more: nothing happens
    b.clear();
    // A component that died gives its number back.
    orv::Reference<frame::XModel> d(new Model);
    // Model d is made before c dies, so the two can't share an address and d is sure to be a new
    // component to the collection.
    c.clear();
    EXPECT_EQ(xNumbers->leaseNumber(d), 1);
    EXPECT_EQ(str(xNumbers->getUntitledPrefix()), "Untitled ");

    // Null components and number 0 are errors, unlike the unheld number 7 above, which is ignored.
    EXPECT_THROW(xNumbers->leaseNumber(nullptr), lang::IllegalArgumentException);
    EXPECT_THROW(xNumbers->releaseNumber(0), lang::IllegalArgumentException);
    EXPECT_THROW(xNumbers->releaseNumberForComponent(nullptr), lang::IllegalArgumentException);
}

TEST(TitleHelper, AnUntitledModelLeasesItsNumberAndGivesItBack)
{
    auto xNumbers = desktopNumbers();
    orv::Reference<frame::XModel> a(new Model), b(new Model);
    auto xTitleA = titleOf(a, xNumbers);
    auto xTitleB = titleOf(b, xNumbers);
    EXPECT_EQ(str(xTitleA->getTitle()), "Untitled 1");
    EXPECT_EQ(str(xTitleB->getTitle()), "Untitled 2");
    EXPECT_EQ(str(xTitleA->getTitle()), "Untitled 1");
    // Model a is still alive at this point, so number 1 can only come back through the helper's
    // destructor.
    xTitleA.clear(); // the helper goes with its document: number 1 is free again
    orv::Reference<frame::XModel> c(new Model);
    // The helper is a temporary: it lives until the end of this statement, long enough for the
    // title to be read.
    EXPECT_EQ(str(titleOf(c, xNumbers)->getTitle()), "Untitled 1");
}

TEST(TitleHelper, TitlesComeFromOutsideThenTheUrlThenTheNumber)
{
    auto xNumbers = desktopNumbers();
    const struct
    {
        const char16_t* pURL;
        const char* pTitle;
    } aCases[] = {
        {u"file:///tmp/reports/Sales%20by%20region.lrp", "Sales by region.lrp"},
        {u"file:///tmp/%C3%A9t%C3%A9.lrp?x=1#top", "\xc3\xa9t\xc3\xa9.lrp"},
        {u"file:///tmp/100%25%zz.lrp", "100%%zz.lrp"},
        {u"", "Untitled 1"},
    };
    // The cases cover escaped spaces, a two-byte UTF-8 character with a query and fragment to cut
    // off, an escaped percent sign followed by a broken escape that stays as written, and no URL
    // at all.
    for (const auto& r : aCases)
    {
        orv::Reference<frame::XModel> xModel(new Model(r.pURL));
        EXPECT_EQ(str(titleOf(xModel, xNumbers)->getTitle()), r.pTitle) << r.pTitle;
    }

    orv::Reference<frame::XModel> xModel(new Model(u"file:///tmp/a.lrp"));
    auto xTitle = titleOf(xModel, xNumbers);
    rtl::Reference<TitleRecorder> xRecorder(new TitleRecorder);
    xTitle->addTitleChangeListener(xRecorder.get());
    // A title the owner makes itself is told, and the helper's own stays.
    xTitle->tellTitleChanged(u"a.lrp : Summary");
    // tellTitleChanged() only passes its text on to listeners, so the title still comes from the
    // URL.
    EXPECT_EQ(str(xTitle->getTitle()), "a.lrp");
    xTitle->setTitle(u"Quarterly");
    EXPECT_EQ(str(xTitle->getTitle()), "Quarterly");
    xTitle->removeTitleChangeListener(xRecorder.get());
    xTitle->setTitle(u"Ignored by the removed listener");
    // Three changes were announced but two recorded, as the listener was removed before the last
    // one.
    ASSERT_EQ(xRecorder->titles, (std::vector<std::string>{"a.lrp : Summary", "Quarterly"}));
    // The event must name the model as its source, not the helper. The model is queried for
    // XInterface first so that pointers of the same interface are compared.
    for (const auto& xSource : xRecorder->sources)
        EXPECT_EQ(xSource.get(), orv::Reference<orv::XInterface>(xModel, orv::QUERY).get());

    // Without untitled numbers there is no number to give.
    rtl::Reference<framework::TitleHelper> xBare(new framework::TitleHelper(nullptr));
    // A living owner is set, so the missing numbers alone lead to the plain title.
    orv::Reference<frame::XModel> xOwner(new Model);
    xBare->setOwner(xOwner);
    EXPECT_EQ(str(xBare->getTitle()), "Untitled");
}
