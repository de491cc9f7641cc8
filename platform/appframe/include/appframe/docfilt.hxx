// Filters (document formats a module reads and writes) and the matcher that finds the one for
// a name, a type, an extension or a file's content.

#pragma once

#include <basetools/errcode.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <memory>
#include <vector>

class QfxMedium;
class QvStream;

typedef sal_uInt32 QfxFilterFlags;
inline constexpr QfxFilterFlags QFX_FILTER_IMPORT = 0x00000001;
inline constexpr QfxFilterFlags QFX_FILTER_EXPORT = 0x00000002;
inline constexpr QfxFilterFlags QFX_FILTER_TEMPLATE = 0x00000004;
inline constexpr QfxFilterFlags QFX_FILTER_INTERNAL = 0x00000008;
inline constexpr QfxFilterFlags QFX_FILTER_TEMPLATEPATH = 0x00000010;
inline constexpr QfxFilterFlags QFX_FILTER_OWN = 0x00000020;
inline constexpr QfxFilterFlags QFX_FILTER_ALIEN = 0x00000040;
inline constexpr QfxFilterFlags QFX_FILTER_DEFAULT = 0x00000100;
inline constexpr QfxFilterFlags QFX_FILTER_NOTINSTALLED = 0x00000200;
inline constexpr QfxFilterFlags QFX_FILTER_NOTINFILEDLG = 0x00001000;
inline constexpr QfxFilterFlags QFX_FILTER_CONSULTSERVICE = 0x00020000;
inline constexpr QfxFilterFlags QFX_FILTER_ONEFILTER = 0x00040000;

class QfxFilter
{
public:
    // rWildcard: the file patterns, ';'-separated ("*.odp;*.otp").
    QfxFilter(const rtl::OUString& rName, const rtl::OUString& rWildcard, QfxFilterFlags nFlags,
              const rtl::OUString& rTypeName, const rtl::OUString& rServiceName,
              const rtl::OUString& rUserData = rtl::OUString(),
              const rtl::OUString& rMimeType = rtl::OUString());

    const rtl::OUString& GetName() const { return maName; }
    const rtl::OUString& GetFilterName() const { return maName; }
    const rtl::OUString& GetTypeName() const { return maTypeName; }
    const rtl::OUString& GetServiceName() const { return maServiceName; }
    const rtl::OUString& GetUserData() const { return maUserData; }
    const rtl::OUString& GetMimeType() const { return maMimeType; }
    const rtl::OUString& GetWildcard() const { return maWildcard; }
    QfxFilterFlags GetFilterFlags() const { return mnFlags; }
    // The first pattern, as "*.ext" (empty without patterns).
    rtl::OUString GetDefaultExtension() const;
    // Whether one of the patterns is "*.<ext>" (compared without case).
    bool MatchesExtension(const rtl::OUString& rExtension) const;
    bool CanImport() const { return (mnFlags & QFX_FILTER_IMPORT) != 0; }
    bool CanExport() const { return (mnFlags & QFX_FILTER_EXPORT) != 0; }
    bool IsOwnFormat() const { return (mnFlags & QFX_FILTER_OWN) != 0; }
    bool IsAllowedAsTemplate() const { return (mnFlags & QFX_FILTER_TEMPLATE) != 0; }

    // A test of a file's first bytes: true when they are of this filter's type. The stream is
    // at its start; the test may read as it likes.
    void SetDetector(std::function<bool(QvStream&)> aDetect) { maDetect = std::move(aDetect); }
    bool HasDetector() const { return bool(maDetect); }
    bool Detect(QvStream& rStream) const;

    // The filters of the process, registered by the modules at start-up (owned here).
    static const QfxFilter* RegisterFilter(std::unique_ptr<QfxFilter> pFilter);
    static const std::vector<std::unique_ptr<QfxFilter>>& GetFilters();
    static const QfxFilter* GetFilterByName(const rtl::OUString& rName);
    // The service's filter flagged default, else its first import filter.
    static const QfxFilter* GetDefaultFilter(const rtl::OUString& rServiceName);
    // For "private:factory/<short name>" URLs: the factory's default filter.
    static void RegisterFactory(const rtl::OUString& rShortName, const rtl::OUString& rServiceName);
    static const QfxFilter* GetDefaultFilterFromFactory(const rtl::OUString& rFactoryURL);
    static void ImplResetForTest();

private:
    rtl::OUString maName;
    rtl::OUString maWildcard;
    QfxFilterFlags mnFlags;
    rtl::OUString maTypeName;
    rtl::OUString maServiceName;
    rtl::OUString maUserData;
    rtl::OUString maMimeType;
    std::function<bool(QvStream&)> maDetect;
};

// Finds filters among all, or among one document service's. Every lookup takes the flags a
// filter must have and those it must not have.
class QfxFilterMatcher
{
public:
    QfxFilterMatcher();
    explicit QfxFilterMatcher(const rtl::OUString& rServiceName);

    const QfxFilter* GetFilter4FilterName(const rtl::OUString& rName, QfxFilterFlags nMust = 0,
                                          QfxFilterFlags nDont = QFX_FILTER_NOTINSTALLED) const;
    const QfxFilter* GetFilter4EA(const rtl::OUString& rTypeName, QfxFilterFlags nMust = 0,
                                  QfxFilterFlags nDont = QFX_FILTER_NOTINSTALLED) const;
    const QfxFilter* GetFilter4Extension(const rtl::OUString& rExtension, QfxFilterFlags nMust = 0,
                                         QfxFilterFlags nDont = QFX_FILTER_NOTINSTALLED) const;
    const QfxFilter* GetFilter4Mime(const rtl::OUString& rMime, QfxFilterFlags nMust = 0,
                                    QfxFilterFlags nDont = QFX_FILTER_NOTINSTALLED) const;
    // The medium's filter: its own if it has one that fits; else the first whose detector
    // accepts the content; else one for its extension (only among filters without a detector,
    // so that a file a detector refused is not taken for its name alone). ERRCODE_NONE with
    // *ppFilter set, ERRCODE_IO_NOTEXISTS when the file cannot be read, ERRCODE_ABORT
    // (ERRCODE_CLASS_ABORT) when no filter fits.
    ErrCode GuessFilter(QfxMedium& rMedium, const QfxFilter** ppFilter,
                        QfxFilterFlags nMust = QFX_FILTER_IMPORT,
                        QfxFilterFlags nDont = QFX_FILTER_NOTINSTALLED) const;

private:
    template <class Pred>
    const QfxFilter* ImplFind(const Pred& rPred, QfxFilterFlags nMust, QfxFilterFlags nDont) const;

    rtl::OUString maServiceName;
};
