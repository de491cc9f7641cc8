// The update check: downloads the server's code list archive, unpacks it and compares it with what
// is installed.
#include "updatecheck.hxx"

#include "md5checksum.hxx"
#include "unzipper.hxx"

#include <sys/resource.h>
#include <unistd.h>

bool FetchCodeList(const UpdateCheckSettings& rSettings, HTTPSock& rSock)
{
    if (rSettings.aVersion.empty() || rSettings.aTempFolder.empty())
        return false;
    const std::string aLocal = rSettings.aTempFolder + "/codelist.zip";
    // The server keeps the Windows separator in its folder names.
    const std::string aServer = rSettings.aVersion + "\\codelist.txt.zip";
    if (!rSock.Download(aLocal, aServer))
        return false;
    return ExtractZipTo(aLocal, rSettings.aTempFolder, false);
}

bool CheckUpdateList(const UpdateCheckSettings& rSettings)
{
    const std::string aInstalled = CMD5Checksum::GetMD5(rSettings.aInstallFolder + "/codelist.txt");
    const std::string aOffered = CMD5Checksum::GetMD5(rSettings.aTempFolder + "/codelist.txt");
    return aInstalled != aOffered;
}

UpdateCheckOutcome RunUpdateCheck(const UpdateCheckSettings& rSettings, HTTPSock& rSock,
                                  UpdateCheckWindow& rWindow)
{
    // A failed Init shows as a failed download.
    rSock.Init(rSettings.aUpdateHost, rSettings.nPort, &rWindow);
    rSock.SetTransferDeadline(rSettings.nDownloadDeadlineMs);
    rSock.SetMaxBodySize(rSettings.nDownloadSizeLimit);
    bool bFetched = FetchCodeList(rSettings, rSock);
    bool bDiffer = false;
    if (bFetched)
    {
        try
        {
            bDiffer = CheckUpdateList(rSettings);
        }
        catch (const CFileException&)
        {
            // An unreadable list is one not found, which the status line then says.
            bFetched = false;
        }
    }
    if (!bFetched)
    {
        rWindow.SetDlgItemText(IDC_STATUS_TEXT, LIST_NOT_FOUND_TEXT);
        return UpdateCheckOutcome::ListNotFound;
    }
    if (bDiffer)
    {
        rWindow.SetIconById(IDI_UPDATE);
        rWindow.ShowBalloon(IDS_NEW_VERSION, NEW_VERSION_TITLE, BALLOON_TIMEOUT, BALLOON_FLAGS);
        return UpdateCheckOutcome::UpdateOffered;
    }
    rWindow.FinishAndExit();
    return UpdateCheckOutcome::NoUpdate;
}

sal_uInt32 UpdateCheckThread(const UpdateCheckSettings& rSettings, HTTPSock& rSock,
                             UpdateCheckWindow& rWindow, UpdateCheckOutcome* pOutcome)
{
    // On Linux the nice value of a thread id is that thread's own priority.
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
    UpdateCheckOutcome eOutcome = RunUpdateCheck(rSettings, rSock, rWindow);
    if (pOutcome)
        *pOutcome = eOutcome;
    return 0;
}
