// The scanner's source manager over SANE: the sources are SANE's devices, the default source
// is the one chosen last (else SANE_DEFAULT_DEVICE, else the first device), and a transfer is
// one SANE scan turned into a device-independent bitmap (BITMAPINFOHEADER, colour table,
// bottom-up rows padded to four bytes). Every SANE call runs in a child process of its own:
// a backend that hangs (the test backend cancels its reader thread asynchronously and can leave
// a libc lock held) then hangs that child, never the office.

#pragma once

#include <sal/types.h>

#include <string>
#include <vector>

namespace twainscan
{

class SaneSource
{
public:
    SaneSource() = default;
    ~SaneSource();
    SaneSource(const SaneSource&) = delete;
    SaneSource& operator=(const SaneSource&) = delete;

    /** SANE set up and its devices listed, each asked of the helper with a bound: this blocks,
        so it runs on a thread of its own, never the user interface's. False, with why, when the
        scanner cannot be used; without any device it is true, and the list is empty. */
    bool setUp(std::string& rWhy);
    /** The devices the last set-up found. */
    const std::vector<std::string>& devices() const { return m_aDevices; }

    /** SANE opened as the last set-up found it; false when it could not be set up. */
    bool openManager();
    void closeManager();
    bool isManagerOpen() const { return m_bManagerOpen; }

    /** The source scans go to; false without any device. */
    bool defaultSource(std::string& rName);
    /** The choice of the source for later scans, in a dialog of the devices; false without
        any device or when the dialog is cancelled. */
    bool userSelect(std::string& rName);
    bool openSource(const std::string& rName);
    void closeSource();

    enum class Result
    {
        DONE,
        CANCELLED,
        FAILED
    };
    /** One scan of the open source into rDIB; rError says why it failed. The horizontal and
        vertical resolution (dots per inch) go into the header; none: left 0. */
    Result scan(std::vector<sal_uInt8>& rDIB, std::string& rError);

private:
    /** The device scans go to among rNames; false when there is none. */
    static bool defaultOf(const std::vector<std::string>& rNames, std::string& rName);

    bool m_bSetUp = false;
    std::vector<std::string> m_aDevices;
    bool m_bManagerOpen = false;
    std::string m_aSource; // the open source's device name; empty: none
};

/** The name of the device chosen last in this process (empty: none). */
std::string& chosenSource();

} // namespace twainscan
