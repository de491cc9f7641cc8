/*
 * Checks how broadcasters deliver hints to listeners, through a recorder that writes each hint it
 * gets into one shared log. A test registers recorders, broadcasts, and compares the whole log, so
 * order, repeats and missing calls all show. The cases cover listeners that leave, die or are
 * copied, a broadcaster that dies first, and the process-wide source font, whose change goes out
 * as a hint from each live configuration.
 */
#include <itemstore/brdcst.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/sourceviewconfig.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Shared by all recorders, so each test clears it first. Leftovers are real: in the
// dying-broadcaster test the second broadcaster is destroyed before its listener "a", which logs
// after the last check.
std::vector<std::string> g_log;

struct Recorder : public QfxListener
{
    std::string name;
    std::function<void(Recorder&, QfxBroadcaster&, const QfxHint&)> onNotify;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void Notify(QfxBroadcaster& bc, const QfxHint& hint) override
    {
        // PTR_CAST gives null for a hint of another type, which is logged as "?". A simple hint
        // with id 16 sent to "last" gives "last:16".
        const QfxSimpleHint* simple = PTR_CAST(QfxSimpleHint, &hint);
        g_log.push_back(name + ":" + (simple ? std::to_string(simple->GetId()) : std::string("?")));
        // Must stay the last step: the callback may destroy this recorder, so no member may be
        // touched after it returns.
        if (onNotify)
            onNotify(*this, bc, hint);
    }
};

// Counts the ListenersGone calls, to show when the broadcaster finds itself without listeners.
struct CountingBroadcaster : public QfxBroadcaster
{
    int gone = 0;
    void ListenersGone() override { ++gone; }
};

} // namespace

TEST(QfxBroadcaster, NotifiesInRegistrationOrder)
{
    g_log.clear();
    QfxBroadcaster bc;
    Recorder a("a"), b("b"), c("c");
    b.StartListening(bc);
    a.StartListening(bc);
    c.StartListening(bc);
    EXPECT_FALSE(c.StartListening(bc, true)); // no duplicate
    bc.Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:8", "a:8", "c:8"}));
    EXPECT_EQ(bc.GetListenerCount(), 3);
    EXPECT_EQ(bc.GetListener(1), &a);
}

TEST(QfxBroadcaster, ListenersMayLeaveOrDieDuringNotify)
{
    g_log.clear();
    CountingBroadcaster bc;
    auto dying = std::make_unique<Recorder>("dying");
    Recorder leaving("leaving"), last("last");
    leaving.onNotify = [](Recorder& self, QfxBroadcaster& b, const QfxHint&)
    { self.EndListening(b); };
    Recorder* raw = dying.get();
    // Destroys the recorder from inside its own Notify; the two registered after it must still be
    // reached.
    raw->onNotify = [&dying](Recorder&, QfxBroadcaster&, const QfxHint&) { dying.reset(); };
    raw->StartListening(bc);
    leaving.StartListening(bc);
    last.StartListening(bc);

    bc.Broadcast(QfxSimpleHint(16));
    EXPECT_EQ(g_log, (std::vector<std::string>{"dying:16", "leaving:16", "last:16"}));
    EXPECT_EQ(dying, nullptr);
    EXPECT_EQ(bc.GetListenerCount(), 1); // cleared entries are gone after the broadcast
    g_log.clear();
    bc.Broadcast(QfxSimpleHint(16));
    EXPECT_EQ(g_log, (std::vector<std::string>{"last:16"}));
    // One listener has died and one has left, but "last" remains, so the count stays 0 until it
    // leaves too.
    EXPECT_EQ(bc.gone, 0);
    last.EndListening(bc);
    EXPECT_EQ(bc.gone, 1);
}

TEST(QfxBroadcaster, DyingBroadcasterSendsHintAndDetaches)
{
    g_log.clear();
    Recorder a("a");
    {
        QfxBroadcaster bc;
        a.StartListening(bc);
        a.StartListening(bc); // twice
        EXPECT_TRUE(a.IsListening(bc));
    }
    // Two registrations make two entries, so the dying hint (id 1) arrives twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:1", "a:1"}));
    EXPECT_EQ(a.GetBroadcasterCount(), 0);

    // A listener that dies first leaves no entry behind.
    QfxBroadcaster bc;
    {
        Recorder gone("gone");
        gone.StartListening(bc);
    }
    EXPECT_FALSE(bc.HasListeners());
    g_log.clear();
    bc.Broadcast(QfxSimpleHint(8));
    EXPECT_TRUE(g_log.empty());

    // A copy of a listener listens to the same broadcasters.
    a.StartListening(bc);
    Recorder copy(a);
    // The copy took over the name "a" as well; without a new one the log could not tell the two
    // apart.
    copy.name = "copy";
    bc.Broadcast(QfxSimpleHint(8));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:8", "copy:8"}));
}

TEST(SourceViewConfig, AFontChangeReachesEveryConfiguration)
{
    g_log.clear();
    qvt::SourceViewConfig aFirst;
    EXPECT_TRUE(aFirst.GetFontName().isEmpty()) << "no name until one is set";
    EXPECT_EQ(aFirst.GetFontHeight(), 10);
    Recorder aOne("one");
    Recorder aTwo("two");
    {
        qvt::SourceViewConfig aSecond;
        aOne.StartListening(aFirst);
        aTwo.StartListening(aSecond);
        qvt::SourceViewConfig::SetFont(rtl::OUString(u"DejaVu Sans Mono"), 12);
        EXPECT_EQ(aSecond.GetFontName(), rtl::OUString(u"DejaVu Sans Mono"));
        EXPECT_EQ(aSecond.GetFontHeight(), 12);
    }
    // A configuration that is gone said so (hint 1, dying) and is told nothing more.
    qvt::SourceViewConfig::SetFont(rtl::OUString(), 10);
    // The second SetFont also restores the empty name and 10 points, which the checks at the start
    // of this test rely on if it runs again in the same process.
    EXPECT_EQ(g_log, (std::vector<std::string>{"one:4097", "two:4097", "two:1", "one:4097"}));
}
