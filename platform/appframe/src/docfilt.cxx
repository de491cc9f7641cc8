// Filters, the filter matcher and media.

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <itemstore/items.hxx>

#include <map>

namespace
{
// The one list of registered filters, built on first use so that registration works however early
// it comes. It owns the filters through unique_ptr, so the raw pointers handed out by the lookups
// stay good while the vector grows. Registration order is search order, which decides between
// several filters that fit.
std::vector<std::unique_ptr<QfxFilter>>& filters()
{
    static std::vector<std::unique_ptr<QfxFilter>> aList;
    return aList;
}

// Maps the short name in a factory URL to a service name. GetDefaultFilterFromFactory goes through
// it to reach the filter list.
std::map<rtl::OUString, rtl::OUString>& factoryServices()
{
    static std::map<rtl::OUString, rtl::OUString> aMap;
    return aMap;
}

// True when r has every bit of nMust and no bit of nDont. With flags 5, nMust 1 and nDont 2 pass,
// while nDont 4 fails; zero for both accepts any filter.
bool hasFlags(const QfxFilter& r, QfxFilterFlags nMust, QfxFilterFlags nDont)
{
    return (r.GetFilterFlags() & nMust) == nMust && (r.GetFilterFlags() & nDont) == 0;
}
} // namespace

QfxFilter::QfxFilter(const rtl::OUString& rName, const rtl::OUString& rWildcard,
                     QfxFilterFlags nFlags, const rtl::OUString& rTypeName,
                     const rtl::OUString& rServiceName, const rtl::OUString& rUserData,
                     const rtl::OUString& rMimeType)
    : maName(rName), maWildcard(rWildcard), mnFlags(nFlags), maTypeName(rTypeName),
      maServiceName(rServiceName), maUserData(rUserData), maMimeType(rMimeType)
{
}

// Gives the first pattern as it stands, with its star and dot: "*.abc;*.abd" yields "*.abc".
rtl::OUString QfxFilter::GetDefaultExtension() const
{
    sal_Int32 nEnd = maWildcard.indexOf(';');
    return nEnd < 0 ? maWildcard : maWildcard.copy(0, nEnd);
}

// Expects the extension without its dot and ignores ASCII case. Patterns are compared as text, not
// expanded, so "*.*" does not match every extension.
bool QfxFilter::MatchesExtension(const rtl::OUString& rExtension) const
{
    if (rExtension.isEmpty())
        return false;
    sal_Int32 nIndex = 0;
    // getToken moves nIndex past each separator and sets it to -1 after the last token, so a
    // single pattern is still tested once. For "*.abc; *.abd" and "ABD" the second round trims the
    // blank and matches.
    do
    {
        rtl::OUString aPattern = maWildcard.getToken(0, ';', nIndex).trim();
        if (aPattern.startsWith("*.") && aPattern.copy(2).equalsIgnoreAsciiCase(rExtension))
            return true;
    } while (nIndex >= 0);
    return false;
}

bool QfxFilter::Detect(QvStream& rStream) const
{
    if (!maDetect)
        return false;
    // The stream is shared by all detectors GuessFilter tries, so each must start at the
    // beginning, wherever the last reader stopped.
    rStream.Seek(0);
    bool bYes = maDetect(rStream);
    // A detector may read past the end of a short file; the error is cleared and the position put
    // back so that neither reaches the next reader.
    rStream.ResetError();
    rStream.Seek(0);
    return bYes;
}

// Takes ownership in any case: a refused filter is destroyed with the parameter. The returned
// pointer stays valid until ImplResetForTest.
const QfxFilter* QfxFilter::RegisterFilter(std::unique_ptr<QfxFilter> pFilter)
{
    if (!pFilter || GetFilterByName(pFilter->GetName()))
        return nullptr; // one filter per name
    filters().push_back(std::move(pFilter));
    return filters().back().get();
}

const std::vector<std::unique_ptr<QfxFilter>>& QfxFilter::GetFilters()
{
    return filters();
}

const QfxFilter* QfxFilter::GetFilterByName(const rtl::OUString& rName)
{
    for (const auto& p : filters())
        if (p->GetName() == rName)
            return p.get();
    return nullptr;
}

// A filter flagged as default wins wherever it stands in the list. Otherwise the service's first
// importing filter is taken: with A importing and B flagged, registered in that order, A is only
// remembered and B returned.
const QfxFilter* QfxFilter::GetDefaultFilter(const rtl::OUString& rServiceName)
{
    const QfxFilter* pFirst = nullptr;
    for (const auto& p : filters())
    {
        if (p->GetServiceName() != rServiceName)
            continue;
        if (p->GetFilterFlags() & QFX_FILTER_DEFAULT)
            return p.get();
        if (!pFirst && p->CanImport())
            pFirst = p.get();
    }
    return pFirst;
}

void QfxFilter::RegisterFactory(const rtl::OUString& rShortName, const rtl::OUString& rServiceName)
{
    // Registering a short name again replaces its service.
    factoryServices()[rShortName] = rServiceName;
}

const QfxFilter* QfxFilter::GetDefaultFilterFromFactory(const rtl::OUString& rFactoryURL)
{
    static const rtl::OUString aPrefix(u"private:factory/");
    if (!rFactoryURL.startsWith(aPrefix))
        return nullptr;
    rtl::OUString aName = rFactoryURL.copy(aPrefix.getLength());
    sal_Int32 nParam = aName.indexOf('?');
    // Parameters do not take part in the lookup: "private:factory/abc?x=1" looks up "abc".
    if (nParam >= 0)
        aName = aName.copy(0, nParam);
    auto it = factoryServices().find(aName);
    return it == factoryServices().end() ? nullptr : GetDefaultFilter(it->second);
}

// Every filter pointer handed out before dangles after this, including one a medium still holds.
void QfxFilter::ImplResetForTest()
{
    filters().clear();
    factoryServices().clear();
}

// ---- QfxFilterMatcher -----------------------------------------------------------------------

QfxFilterMatcher::QfxFilterMatcher() = default;

// Limits all lookups to the filters of one service; an empty name searches them all.
QfxFilterMatcher::QfxFilterMatcher(const rtl::OUString& rServiceName) : maServiceName(rServiceName)
{
}

// The search behind all lookups. Flags are tested before the predicate, so a costly one such as
// content detection runs only for filters that qualify.
template <class Pred>
const QfxFilter* QfxFilterMatcher::ImplFind(const Pred& rPred, QfxFilterFlags nMust,
                                            QfxFilterFlags nDont) const
{
    for (const auto& p : filters())
    {
        if (!maServiceName.isEmpty() && p->GetServiceName() != maServiceName)
            continue;
        if (hasFlags(*p, nMust, nDont) && rPred(*p))
            return p.get();
    }
    return nullptr;
}

const QfxFilter* QfxFilterMatcher::GetFilter4FilterName(const rtl::OUString& rName,
                                                        QfxFilterFlags nMust,
                                                        QfxFilterFlags nDont) const
{
    return ImplFind([&](const QfxFilter& r) { return r.GetName() == rName; }, nMust, nDont);
}

const QfxFilter* QfxFilterMatcher::GetFilter4EA(const rtl::OUString& rTypeName,
                                                QfxFilterFlags nMust, QfxFilterFlags nDont) const
{
    return ImplFind([&](const QfxFilter& r) { return r.GetTypeName() == rTypeName; }, nMust, nDont);
}

const QfxFilter* QfxFilterMatcher::GetFilter4Extension(const rtl::OUString& rExtension,
                                                       QfxFilterFlags nMust,
                                                       QfxFilterFlags nDont) const
{
    // Takes both ".abc" and "abc", since MatchesExtension wants no dot.
    rtl::OUString aExt = rExtension.startsWith(".") ? rExtension.copy(1) : rExtension;
    return ImplFind([&](const QfxFilter& r) { return r.MatchesExtension(aExt); }, nMust, nDont);
}

const QfxFilter* QfxFilterMatcher::GetFilter4Mime(const rtl::OUString& rMime, QfxFilterFlags nMust,
                                                  QfxFilterFlags nDont) const
{
    // Without the check for empty, an unknown MIME type would match the first filter that has none
    // registered.
    return ImplFind([&](const QfxFilter& r)
                    { return !rMime.isEmpty() && r.GetMimeType() == rMime; },
                    nMust, nDont);
}

// Tries the medium's own filter, then the content, then the extension. On failure *ppFilter is
// null and the error tells an unreadable medium from an unknown format.
ErrCode QfxFilterMatcher::GuessFilter(QfxMedium& rMedium, const QfxFilter** ppFilter,
                                      QfxFilterFlags nMust, QfxFilterFlags nDont) const
{
    *ppFilter = nullptr;
    if (const QfxFilter* pOwn = rMedium.GetFilter())
    {
        // An own filter that is out of scope or has the wrong flags is no error; the guessing goes
        // on as if none were set.
        bool bInScope = maServiceName.isEmpty() || pOwn->GetServiceName() == maServiceName;
        if (bInScope && hasFlags(*pOwn, nMust, nDont))
        {
            *ppFilter = pOwn;
            return ERRCODE_NONE;
        }
    }
    QvStream* pStream = rMedium.GetInStream();
    if (!pStream)
        return ERRCODE_IO_NOTEXISTS;
    const QfxFilter* pFound = ImplFind(
        [&](const QfxFilter& r) { return r.HasDetector() && r.Detect(*pStream); }, nMust, nDont);
    if (!pFound)
    {
        rtl::OUString aExt = rMedium.GetURLObject().getExtension();
        // Filters with a detector are left out here, as theirs has already refused the content; a
        // matching extension must not overrule that.
        pFound = ImplFind([&](const QfxFilter& r)
                          { return !r.HasDetector() && r.MatchesExtension(aExt); },
                          nMust, nDont);
    }
    if (!pFound)
        return ERRCODE_CLASS_ABORT;
    *ppFilter = pFound;
    return ERRCODE_NONE;
}

// ---- QfxMedium ------------------------------------------------------------------------------

QfxMedium::QfxMedium(const rtl::OUString& rName, StreamMode nOpenMode, bool bDirect,
                     const QfxFilter* pFilter, QfxItemSet* pSet)
    : maName(rName), mnOpenMode(nOpenMode), mbDirect(bDirect), mpFilter(pFilter), mpSet(pSet)
{
    maURL = rName.startsWith("/") ? INetURLObject(rtl::OUString(u"file://") + rName)
                                  : INetURLObject(rName);
}

QfxMedium::~QfxMedium() = default;

rtl::OUString QfxMedium::GetPhysicalName() const
{
    return maURL.GetProtocol() == INET_PROT_FILE ? maURL.getFSysPath() : rtl::OUString();
}

bool QfxMedium::IsRemote() const
{
    return maURL.GetProtocol() != INET_PROT_FILE;
}

bool QfxMedium::IsViewOnly() const
{
    const QfxBoolItem* pItem = mpSet ? mpSet->GetItem<QfxBoolItem>(SID_VIEWONLY, false) : nullptr;
    return pItem && pItem->GetValue();
}

// Opens the file on first use and keeps the stream, which the medium owns. A failed attempt is not
// kept, so the next call tries again.
QvStream* QfxMedium::GetInStream()
{
    if (mpInStream)
        return mpInStream.get();
    rtl::OUString aPath = GetPhysicalName();
    if (aPath.isEmpty())
    {
        mnError = ERRCODE_IO_NOTSUPPORTED;
        return nullptr;
    }
    auto pStream = std::make_unique<QvFileStream>(aPath, STREAM_STD_READ);
    if (!pStream->IsOpen() || pStream->GetError())
    {
        mnError = pStream->GetError() ? pStream->GetError() : ERRCODE_IO_NOTEXISTS;
        return nullptr;
    }
    mpInStream = std::move(pStream);
    return mpInStream.get();
}

// Pointers from GetInStream dangle afterwards; the next call there opens the file anew.
void QfxMedium::CloseInStream()
{
    mpInStream.reset();
}

TYPEINIT1(QfxUnoAnyItem, QfxPoolItem);

bool QfxUnoAnyItem::operator==(const QfxPoolItem& r) const
{
    // The type is compared first, as the cast is valid only for another QfxUnoAnyItem.
    return Type() == r.Type() && maValue == static_cast<const QfxUnoAnyItem&>(r).maValue;
}

QfxPoolItem* QfxUnoAnyItem::Clone(QfxItemPool*) const
{
    return new QfxUnoAnyItem(*this);
}
