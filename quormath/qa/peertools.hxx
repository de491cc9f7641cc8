#pragma once

// Peer tools of the formula tests: running a command, and a python3-odf script that writes a
// formula document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>

// A peer tool's exit status and output; a tool that is not installed fails the test.
inline std::pair<int, std::string> run(const std::string& rCommand)
{
    std::string aOut;
    FILE* p = popen((rCommand + " 2>&1").c_str(), "r");
    if (!p)
    {
        ADD_FAILURE() << "cannot start: " << rCommand;
        return {-1, aOut};
    }
    char aBuf[4096];
    size_t n;
    while ((n = fread(aBuf, 1, sizeof aBuf, p)) > 0)
        aOut.append(aBuf, n);
    const int nWait = pclose(p);
    const int nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    if (nStatus == 127)
        ADD_FAILURE() << "peer not installed (see tools/packages.txt): " << rCommand << "\n"
                      << aOut;
    return {nStatus, aOut};
}

// A script for Debian's python3 that writes the formula package argv[1] with python3-odf; its
// math element holds the element the Python expression rMathChild makes with el(name, text,
// kids).
inline std::string odfpyFormulaScript(const std::string& rMathChild)
{
    return "import sys\n"
           "from odf.opendocument import OpenDocument\n"
           "from odf.element import Element\n"
           "from odf.namespaces import MATHNS, OFFICENS\n"
           "doc = OpenDocument('application/vnd.oasis.opendocument.formula')\n"
           "f = Element(qname=(OFFICENS, 'formula'), check_grammar=False)\n"
           "doc.body.addElement(f, check_grammar=False)\n"
           "def el(name, text=None, kids=()):\n"
           "    e = Element(qname=(MATHNS, name), check_grammar=False)\n"
           "    if text: e.addText(text, check_grammar=False)\n"
           "    for k in kids: e.addElement(k, check_grammar=False)\n"
           "    return e\n"
           "f.addElement(el('math', kids=[" +
           rMathChild +
           "]), check_grammar=False)\n"
           "doc.save(sys.argv[1])\n";
}
