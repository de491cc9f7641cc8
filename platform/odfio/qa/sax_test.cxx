// The SAX parser and writer: events with resolved namespaces, refused and broken input with its
// position, escaping that survives a round trip.

#include <odfio/sax.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{

// Records events as "<{ns}name a=v>", "text", "</name>".
struct Recorder : odfio::SaxDocumentHandler
{
    // Grows over the whole parse and is not cleared in between, so a recorder serves a single
    // document.
    std::string aLog;
    // The namespace is logged resolved, not as the prefix that was written. An attribute without a
    // prefix belongs to no namespace, even inside a prefixed element: x="1" on a:r is logged as "
    // {}x=1".
    void startElement(std::string_view aNs, std::string_view aLocal,
                      const odfio::SaxAttributes& a) override
    {
        aLog += "<{" + std::string(aNs) + "}" + std::string(aLocal);
        // The expected logs hold no xmlns entries, so namespace declarations must not turn up
        // among the items.
        for (const auto& r : a.items())
            aLog += " {" + r.aNamespace + "}" + r.aLocalName + "=" + r.aValue;
        aLog += ">";
    }
    // The end tag leaves out the namespace: a:r opens as "<{urn:a}r" and closes as "</r>".
    void endElement(std::string_view, std::string_view aLocal) override
    {
        aLog += "</" + std::string(aLocal) + ">";
    }
    // Appends without a separator, so text handed over in several pieces, say around a reference
    // or a CDATA section, gives the same log as one piece.
    void characters(std::string_view a) override { aLog += std::string(a); }
};

// Hands over the whole text in a single call. A parse exception passes through to the caller, and
// the log gathered until then is lost.
std::string parse(const std::string& rXml, const odfio::SaxLimits& rLimits = {})
{
    Recorder aRec;
    odfio::SaxParser aParser(rLimits);
    aParser.setDocumentHandler(&aRec);
    aParser.parseStream(rXml.data(), rXml.size(), "test.xml");
    return aRec.aLog;
}

TEST(SaxParser, DeliversResolvedNamesAttributesAndText)
{
    // The character reference becomes A and the CDATA section stays text, so "<z>" in the log is
    // characters; an element z would show as "<{}z>".
    EXPECT_EQ(parse("<?xml version=\"1.0\"?><a:r xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" x=\"1\" "
                    "b:y=\"&lt;2&amp;\"><b:c>t&#x41;<![CDATA[<z>]]></b:c></a:r>"),
              "<{urn:a}r {}x=1 {urn:b}y=<2&><{urn:b}c>tA<z></c></r>");
}

TEST(SaxParser, RefusesBrokenAndDangerousInputWithItsPosition)
{
    struct Case
    {
        const char* pName;
        std::string aXml;
        const char* pMessagePart;
        // The line where the parser notices the error, not where its cause began; 0 turns the
        // check off.
        int nLine;
    };
    const std::string aLaughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<r>&b;</r>";
    const Case CASES[] = {
        {"unclosed element", "<r>\n<a>\n</r>", "", 3},
        {"text after the root", "<r/>junk", "", 1},
        {"undeclared prefix", "<p:r/>", "", 1},
        {"empty input", "", "", 0},
        {"entity expansion", aLaughs, "document type declarations", 2},
        {"external entity", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
         "document type declarations", 1},
        {"undefined entity", "<r>&nope;</r>", "", 1},
        {"nesting too deep", std::string(300, 'x'), "nested too deeply", 1},
    };
    for (const Case& c : CASES)
    {
        std::string aXml = c.aXml;
        // The case is found by its name, so this text and the one in the table must stay equal.
        // Its 300 letters are only a filler that is replaced here.
        if (std::string(c.pName) == "nesting too deep")
        {
            aXml.clear();
            // The elements are never closed; the depth limit has to stop the parser before it can
            // complain about the missing end tags.
            for (int i = 0; i < 300; ++i)
                aXml += "<a>";
        }
        try
        {
            // Reaching the next line means the input was accepted. An exception of another type is
            // not caught here and ends the test with the remaining cases unrun.
            parse(aXml);
            ADD_FAILURE() << c.pName << ": accepted";
        }
        catch (const odfio::SaxParseException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.pMessagePart), std::string::npos)
                << c.pName << ": " << e.what();
            if (c.nLine > 0)
            {
                EXPECT_EQ(e.GetLineNumber(), c.nLine) << c.pName << ": " << e.what();
            }
            EXPECT_FALSE(std::string(e.what()).empty()) << c.pName;
        }
    }
}

TEST(SaxParser, HandlerFailureIsNoFormatError)
{
    // Throws from inside a callback, while the parser is still at work, so the exception has to
    // find its way out through parseStream.
    struct Failing : Recorder
    {
        void characters(std::string_view) override { throw odfio::SaxException("no room"); }
    } aHandler;
    odfio::SaxParser aParser;
    aParser.setDocumentHandler(&aHandler);
    const std::string aXml = "<r>text</r>";
    EXPECT_THROW(aParser.parseStream(aXml.data(), aXml.size(), ""), odfio::SaxException);
}

TEST(SaxWriter, EscapesAndDropsWhatXmlCannotHoldAndReadsBack)
{
    odfio::SaxWriter w;
    w.startDocument();
    w.startElement("a:r");
    w.attribute("xmlns:a", "urn:a");
    // Tab and line feed must go out as references, because an XML parser turns the plain
    // characters into spaces within an attribute value.
    w.attribute("a:v", "\"q\" <&>\t\n");
    w.startElement("a:e");
    w.endElement();
    // The carriage return is written as &#13; since a parser reads a plain CR LF pair as one line
    // feed. The control character \x01 has no form in XML 1.0 and is dropped.
    w.characters("x < y & z > \x01w\r\n");
    w.endElement();
    w.endDocument();
    EXPECT_EQ(w.GetOutput(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a:r xmlns:a=\"urn:a\" "
                             "a:v=\"&quot;q&quot; &lt;&amp;&gt;&#9;&#10;\"><a:e/>x &lt; y &amp; "
                             "z &gt; w&#13;\n</a:r>");
    // Reading back gives the text that went in, less the control character; the short form of a:e
    // again yields a start and an end.
    EXPECT_EQ(parse(w.GetOutput()),
              "<{urn:a}r {urn:a}v=\"q\" <&>\t\n><{urn:a}e></e>x < y & z > w\r\n</r>");
}

TEST(SaxWriter, EscapesTextAndAttributesEachTheirWay)
{
    // Text keeps quotes, tabs and line feeds that an attribute writes as references; control
    // characters go from both, wherever they stand.
    const struct
    {
        const char* pIn;
        const char* pText;
        // In the third case the tab stays plain in text but becomes &#9; here, while the carriage
        // return is a reference in both.
        const char* pAttribute;
    } aCases[] = {
        {"plain words", "plain words", "plain words"},
        {"\x01", "", ""},
        {"a\x1f\"b\"\tc\nd\re&", "a\"b\"\tc\nd&#13;e&amp;", "a&quot;b&quot;&#9;c&#10;d&#13;e&amp;"},
        {"<<>>", "&lt;&lt;&gt;&gt;", "&lt;&lt;&gt;&gt;"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pIn);
        // Without startDocument there is no XML declaration, so the expected output starts at the
        // root.
        odfio::SaxWriter w;
        w.startElement("r");
        w.attribute("v", c.pIn);
        w.characters(c.pIn);
        w.endElement();
        EXPECT_EQ(w.GetOutput(), std::string("<r v=\"") + c.pAttribute + "\">" + c.pText + "</r>");
    }
}

TEST(SaxWriter, PrettyPrintingLeavesParagraphTextAlone)
{
    odfio::SaxWriter w(true);
    w.startDocument();
    w.startElement("r");
    w.startElement("text:p");
    w.startElement("text:span");
    w.characters("a");
    w.endElement();
    w.startElement("text:s");
    w.endElement();
    w.endElement();
    w.endElement();
    w.endDocument();
    // The paragraph is indented by one space for its depth, but nothing is put between span and
    // text:s: white space added there would become part of the paragraph's text.
    EXPECT_EQ(w.GetOutput(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n <text:p><text:span>a</text:span>"
              "<text:s/></text:p>\n</r>\n");
}

} // namespace
