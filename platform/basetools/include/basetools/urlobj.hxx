// URLs as the office handles them: scheme, optional authority, a path of "/"-separated
// segments, query and fragment, kept percent-encoded. File URLs convert to and from system
// paths; a "smart" protocol turns input without a scheme (a system path for the file protocol)
// into a URL of that protocol.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <string>

enum INetProtocol
{
    INET_PROT_NOT_VALID = 0,
    INET_PROT_FILE,
    INET_PROT_HTTP,
    INET_PROT_HTTPS,
    INET_PROT_FTP,
    INET_PROT_MAILTO,
    INET_PROT_PRIVATE,
    INET_PROT_GENERIC
};

class INetURLObject
{
public:
    enum DecodeMechanism
    {
        NO_DECODE,
        DECODE_TO_IURI,
        DECODE_WITH_CHARSET,
        DECODE_UNAMBIGUOUS
    };
    enum EncodeMechanism
    {
        ENCODE_ALL,
        WAS_ENCODED,
        NOT_CANONIC
    };
    enum FSysStyle
    {
        FSYS_DETECT,
        FSYS_UNX
    };
    static constexpr sal_Int32 LAST_SEGMENT = -1;

    INetURLObject() = default;
    explicit INetURLObject(const rtl::OUString& url) { SetURL(url); }
    INetURLObject(const rtl::OUString& url, INetProtocol smartProtocol);

    bool SetURL(const rtl::OUString& url);
    bool SetSmartURL(const rtl::OUString& url);
    void SetSmartProtocol(INetProtocol protocol) { meSmartProtocol = protocol; }

    bool HasError() const { return meProtocol == INET_PROT_NOT_VALID; }
    INetProtocol GetProtocol() const { return meProtocol; }
    rtl::OUString GetScheme() const;

    /** The URL without its fragment. */
    rtl::OUString GetMainURL(DecodeMechanism mechanism = NO_DECODE) const;
    /** The URL without a password in its authority. */
    rtl::OUString GetURLNoPass(DecodeMechanism mechanism = NO_DECODE) const;
    /** Puts the password (encoded) into the authority's user information; false, with the URL
        unchanged, for a URL without an authority or of a file. */
    bool SetPass(const rtl::OUString& rPassword);
    rtl::OUString GetURLNoMark(DecodeMechanism mechanism = NO_DECODE) const
    {
        return GetMainURL(mechanism);
    }
    rtl::OUString GetMark(DecodeMechanism mechanism = DECODE_TO_IURI) const;
    bool HasMark() const { return mbHasFragment; }
    rtl::OUString GetHost(DecodeMechanism mechanism = DECODE_TO_IURI) const;
    rtl::OUString GetURLPath(DecodeMechanism mechanism = DECODE_TO_IURI) const;
    rtl::OUString GetParam(DecodeMechanism mechanism = DECODE_TO_IURI) const;

    sal_Int32 getSegmentCount() const;
    /** The segment (the last by default), decoded as asked. */
    rtl::OUString getName(sal_Int32 index = LAST_SEGMENT,
                          DecodeMechanism mechanism = DECODE_TO_IURI) const;
    rtl::OUString GetName(DecodeMechanism mechanism = NO_DECODE) const
    {
        return getName(LAST_SEGMENT, mechanism);
    }
    rtl::OUString GetLastName(DecodeMechanism mechanism = DECODE_TO_IURI) const
    {
        return getName(LAST_SEGMENT, mechanism);
    }
    /** The last segment without its extension. */
    rtl::OUString getBase(DecodeMechanism mechanism = DECODE_TO_IURI) const;
    rtl::OUString GetBase() const { return getBase(); }
    /** What follows the last "." of the last segment (empty when there is none). */
    rtl::OUString getExtension(DecodeMechanism mechanism = DECODE_TO_IURI) const;
    rtl::OUString GetExtension(DecodeMechanism mechanism = DECODE_TO_IURI) const
    {
        return getExtension(mechanism);
    }
    bool hasExtension() const;
    bool setExtension(const rtl::OUString& extension);
    bool SetExtension(const rtl::OUString& extension) { return setExtension(extension); }
    bool removeExtension();
    /** Replaces the last segment. */
    bool setName(const rtl::OUString& name);
    bool SetName(const rtl::OUString& name) { return setName(name); }

    /** Adds a segment (encoded unless WAS_ENCODED; a "/" in it is encoded). */
    bool insertName(const rtl::OUString& name, EncodeMechanism mechanism = ENCODE_ALL);
    bool Append(const rtl::OUString& name, EncodeMechanism mechanism = ENCODE_ALL)
    {
        return insertName(name, mechanism);
    }
    bool removeSegment();
    bool hasFinalSlash() const;
    bool setFinalSlash();
    bool removeFinalSlash();

    /** The system path of a file URL; empty for other protocols. */
    rtl::OUString getFSysPath(FSysStyle style = FSYS_DETECT) const;
    rtl::OUString PathToFileName() const { return getFSysPath(); }

    static rtl::OUString decode(const rtl::OUString& text,
                                DecodeMechanism mechanism = DECODE_TO_IURI);
    /** Percent-encodes everything but unreserved characters and those in keep. */
    static rtl::OUString encode(const rtl::OUString& text, const char* keep = "");
    static rtl::OUString GetFileURLFromSystemPath(const rtl::OUString& path);

    bool operator==(const INetURLObject& r) const
    {
        return GetMainURL() == r.GetMainURL() && GetMark() == r.GetMark();
    }
    bool operator!=(const INetURLObject& r) const { return !(*this == r); }

private:
    void clear();
    std::string build(bool withFragment, bool withPassword) const;
    std::string lastSegment() const;
    void setLastSegment(const std::string& encoded);

    INetProtocol meProtocol = INET_PROT_NOT_VALID;
    INetProtocol meSmartProtocol = INET_PROT_NOT_VALID;
    std::string maScheme;
    bool mbHasAuthority = false;
    std::string maAuthority;
    std::string maPath;
    bool mbHasQuery = false;
    std::string maQuery;
    bool mbHasFragment = false;
    std::string maFragment;
};
