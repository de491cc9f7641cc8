// The ODBC configuration of a test program: the drivers (odbcinst.ini) and data sources
// (odbc.ini) that unixODBC reads, in a folder named to it through ODBCSYSINI and ODBCINI.
#pragma once

#include "tempdir.hxx"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace odbctest
{

/** A data source's settings in their order: name and value. */
using OdbcSettings = std::vector<std::pair<std::string, std::string>>;

/** Drivers and data sources of a test program, for the ODBC configuration of its process. */
struct OdbcConfig
{
    /** The process's folder, once written. */
    std::string dir;
    std::string drivers;
    std::string sources;

    void addDriver(const std::string& name, const std::string& library)
    {
        drivers += "[" + name + "]\nDriver=" + library + "\nThreading=0\n\n";
    }
    void addSource(const std::string& name, const std::string& driver, const OdbcSettings& settings)
    {
        sources += "[" + name + "]\nDriver=" + driver + "\n";
        for (const auto& s : settings)
            sources += s.first + "=" + s.second + "\n";
        sources += "\n";
    }

    /** unixODBC takes where its settings are (ODBCSYSINI, ODBCINI) once a process, at its
        first use, so the suites of a program that runs as one process share one folder, made
        with the first suite and kept to the program's end: this adds the drivers and sources
        to it (a section of the same name is replaced), names it to the driver manager, makes
        it forget the settings it has read and sets dir to it. */
    void writeForProcess()
    {
        addSections(drivers, processSections().first);
        addSections(sources, processSections().second);
        writeProcessFiles();
    }
    /** Takes the sources of this configuration out of the process's folder again, for a test
        that lists every source. */
    void removeSourcesFromProcess()
    {
        std::map<std::string, std::string> aMine;
        addSections(sources, aMine);
        for (const auto& rEntry : aMine)
            processSections().second.erase(rEntry.first);
        writeProcessFiles();
    }

private:
    /** The process's drivers and sources by section line. */
    static std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>&
    processSections()
    {
        static std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>
            s_aSections;
        return s_aSections;
    }
    void writeProcessFiles()
    {
        static const quortest::TempDir s_aDir("odbc-process");
        std::string aDrivers, aSources;
        for (const auto& rEntry : processSections().first)
            aDrivers += rEntry.second;
        for (const auto& rEntry : processSections().second)
            aSources += rEntry.second;
        dir = s_aDir.path().string();
        quortest::writeFile(dir + "/odbcinst.ini", aDrivers);
        quortest::writeFile(dir + "/odbc.ini", aSources);
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
        forgetReadSettings(dir);
    }

    /** unixODBC answers settings it read in the last 20 seconds from memory, so a data source
        of the same name on a new server would reach the old one; any write through it makes
        it read the files again. A library not loaded yet has read nothing. */
    static void forgetReadSettings(const std::string& rDir)
    {
        void* pLib = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (!pLib)
            return;
        using WriteFn = int (*)(const char*, const char*, const char*, const char*);
        if (auto pWrite = reinterpret_cast<WriteFn>(::dlsym(pLib, "SQLWritePrivateProfileString")))
            pWrite("forget", nullptr, nullptr, (rDir + "/forget.ini").c_str());
        ::dlclose(pLib);
    }

    static void addSections(const std::string& rText, std::map<std::string, std::string>& rTo)
    {
        std::istringstream in(rText);
        std::string aName;
        for (std::string aLine; std::getline(in, aLine);)
        {
            if (aLine.size() > 2 && aLine.front() == '[' && aLine.back() == ']')
            {
                aName = aLine;
                rTo[aName].clear();
            }
            if (!aName.empty())
                rTo[aName] += aLine + "\n";
        }
    }
};

inline const char* odbcDriverDir()
{
    return "/usr/lib/x86_64-linux-gnu/odbc";
}

} // namespace odbctest
