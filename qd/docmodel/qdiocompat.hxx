// A versioned record frame on a stream: a 32-bit length (counting itself), a 16-bit version,
// then the data. Closing a read frame moves past the rest of the record; closing a write frame
// fills in the length.
#pragma once

#include <basetools/stream.hxx>
#include <sal/types.h>

inline constexpr sal_uInt16 QDIOCOMPAT_READ = 1;
inline constexpr sal_uInt16 QDIOCOMPAT_WRITE = 2;

class QdIOCompat
{
public:
    /** Opens the frame; writing writes the version, reading reads it in place of the given one.
        A read record whose length cannot be (shorter than its own header, or reaching past the
        stream's end) puts the stream in error, so nothing after it is trusted. */
    QdIOCompat(QvStream& rStream, sal_uInt16 nMode, sal_uInt16 nVersion = 0);
    ~QdIOCompat();
    QdIOCompat(const QdIOCompat&) = delete;
    QdIOCompat& operator=(const QdIOCompat&) = delete;

    sal_uInt16 GetVersion() const { return mnVersion; }
    sal_uInt32 GetRecordLength() const { return mnCompatLen; }

private:
    void OpenRecord();
    void CloseRecord();

    QvStream& mrStream;
    sal_uInt32 mnCompatLen = 0;
    sal_uInt64 mnStartPos = 0;
    sal_uInt16 mnMode;
    bool mbOpen = false;
    sal_uInt16 mnVersion;
};
