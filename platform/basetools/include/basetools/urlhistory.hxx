// The process's history of the URLs it opened: links to them show as visited.
#pragma once

#include <basetools/urlobj.hxx>

class INetURLHistory
{
public:
    static INetURLHistory& GetOrCreate();

    /** Remembers the URL without its fragment; only file, HTTP, HTTPS and FTP URLs are kept. */
    void PutUrl(const INetURLObject& rURL);
    /** Whether the URL, without its fragment, was opened; false for any other protocol. */
    bool QueryUrl(const INetURLObject& rURL) const;
};
