// Parses component URLs ("orv:connection;protocol;name") and their descriptors with parameters.
#pragma once

#include <rtl/malformeduriexception.hxx>
#include <rtl/ustring.hxx>

#include <array>
#include <utility>
#include <vector>

namespace cppo
{

/** A connection or protocol descriptor: a kind name and parameters,
    "kind[,key=value]...", such as "socket,host=localhost,port=2002".

    - The kind is kept as written (compared case-sensitively by its users); it consists of ASCII
      letters, digits, ".", "-" and "_".
    - Keys consist of the same characters and are matched without regard to ASCII case; a key
      may appear once.
    - White space around the kind, a key or a value is not part of it.
    - A value runs to the next ","; "%" followed by two hexadecimal digits stands for a byte of
      its UTF-8 form, so "%2C" is a "," and "%25" a "%". ";" must be written "%3B".
    Anything else raises rtl::MalformedUriException with a message saying what is wrong. */
class OrvUrlDescriptor
{
public:
    explicit OrvUrlDescriptor(const rtl::OUString& rDescriptor);

    /** The whole text as given. */
    const rtl::OUString& getDescriptor() const { return m_aDescriptor; }
    /** The kind name as written. */
    const rtl::OUString& getName() const { return m_aName; }
    bool hasParameter(const rtl::OUString& rKey) const;
    /** The decoded value; empty for a parameter that is absent. */
    rtl::OUString getParameter(const rtl::OUString& rKey) const;

private:
    const std::pair<rtl::OUString, rtl::OUString>* find(const rtl::OUString& rKey) const;

    rtl::OUString m_aDescriptor;
    rtl::OUString m_aName;
    // Keys in ASCII lower case, in the order written.
    std::vector<std::pair<rtl::OUString, rtl::OUString>> m_aParameters;
};

/** A component URL, "orv:" + connection descriptor + ";" + protocol descriptor + ";" + object
    name, for example "orv:socket,host=localhost,port=2002;vrp;QuorOffice.ServiceManager".
    The scheme is matched without regard to ASCII case; the object name is not empty and holds
    no white space, control characters or ";". Both descriptors follow OrvUrlDescriptor's
    grammar. A malformed text raises rtl::MalformedUriException. */
class OrvUrl
{
public:
    explicit OrvUrl(const rtl::OUString& rUrl);

    const OrvUrlDescriptor& getConnection() const { return m_aConnection; }
    const OrvUrlDescriptor& getProtocol() const { return m_aProtocol; }
    const rtl::OUString& getObjectName() const { return m_aObjectName; }

private:
    // The connection text, the protocol text and the object name.
    explicit OrvUrl(const std::array<rtl::OUString, 3>& rParts);

    OrvUrlDescriptor m_aConnection;
    OrvUrlDescriptor m_aProtocol;
    rtl::OUString m_aObjectName;
};

} // namespace cppo
