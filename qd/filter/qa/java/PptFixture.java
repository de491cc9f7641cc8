import org.apache.poi.hpsf.CustomProperties;
import org.apache.poi.hpsf.CustomProperty;
import org.apache.poi.hpsf.DocumentSummaryInformation;
import org.apache.poi.hpsf.Property;
import org.apache.poi.hpsf.SummaryInformation;
import org.apache.poi.hpsf.Variant;
import org.apache.poi.hslf.model.textproperties.CharFlagsTextProp;
import org.apache.poi.hslf.model.textproperties.TextProp;
import org.apache.poi.hslf.model.textproperties.TextPropCollection;
import org.apache.poi.hslf.record.ExHyperlink;
import org.apache.poi.hslf.record.Record;
import org.apache.poi.hslf.record.SSSlideInfoAtom;
import org.apache.poi.hslf.record.TxMasterStyleAtom;
import org.apache.poi.hslf.record.UserEditAtom;
import org.apache.poi.hslf.usermodel.HSLFAutoShape;
import org.apache.poi.hslf.usermodel.HSLFBackground;
import org.apache.poi.hslf.usermodel.HSLFFill;
import org.apache.poi.hslf.usermodel.HSLFHyperlink;
import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSimpleShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideMaster;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextBox;
import org.apache.poi.hslf.usermodel.HSLFTextParagraph;
import org.apache.poi.hslf.usermodel.HSLFTextRun;
import org.apache.poi.hslf.usermodel.HSLFTextShape;
import org.apache.poi.sl.usermodel.Placeholder;
import org.apache.poi.sl.usermodel.ShapeType;

import java.awt.geom.Rectangle2D;
import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.List;

/**
 * Binary presentations for the import's tests, written and read back by Apache POI:
 *   PptFixture write OUT.ppt [SLIDES]   slides with titles, outlines in runs, text boxes, shapes
 *   PptFixture dump IN.ppt              what POI reads: one line per slide, title, paragraph
 *   PptFixture summary OUT.ppt          five titled slides with hyperlinks, and the document
 *                                       summary's slide titles and hyperlink list
 *   PptFixture links IN.ppt             what POI reads of the hyperlinks and the summary
 *   PptFixture styles OUT.ppt           a master whose title and body text styles are changed
 *   PptFixture masterstyles IN.ppt      what POI reads of the masters' character styles
 *   PptFixture background OUT.ppt       a master with a solid background colour
 *   PptFixture backgrounds IN.ppt       what POI reads of the masters' background fills
 *   PptFixture gradient OUT.ppt         a master whose background shades from one colour to
 *                                       another at an angle
 *   PptFixture transitions OUT.ppt      four slides with show settings: effects, timing, hiding
 *   PptFixture showinfo IN.ppt          what POI reads of each slide's show settings
 *   PptFixture actions OUT.ppt          shapes whose clicks jump, open a URL or go to a slide
 *   PptFixture clicks IN.ppt            what POI reads of each shape's click
 *   PptFixture effects OUT.ppt          shapes with effects of the older kind (animation
 *                                       information records)
 *   PptFixture effectinfo IN.ppt        what POI reads of each shape's animation information
 *   PptFixture footers OUT.ppt          slides and notes with a date, footer and slide number
 *   PptFixture footerinfo IN.ppt        what POI reads of each slide's headers and footers
 *   PptFixture placeholders OUT.ppt    a master whose placeholders are moved, with a rectangle of
 *                                       its own; a slide with an empty body placeholder and a
 *                                       footer placeholder of its own; dates in format 5
 *   PptFixture placeholderinfo IN.ppt  what POI reads of the masters' and slides' placeholders
 *   PptFixture shades OUT.ppt          slides with backgrounds of their own: shaded about the
 *                                       middle, along the shape, and solid
 *   PptFixture pictures OUT.ppt        a slide with a picture background, one with the picture as a
 *                                       texture, one with a pattern, and a master whose picture is
 *                                       a JPEG
 *   PptFixture shapepictures OUT.ppt   a slide with picture frames of a PNG and of a bitmap (POI
 *                                       keeps it without its file header), rectangles filled with
 *                                       the PNG as a picture, a texture and a pattern, text boxes with
 *                                       the default and with their own text distances; a header
 *                                       placeholder on the master
 *   PptFixture shapeinfo IN.ppt        what POI reads of each shape's picture, fill and insets
 *   PptFixture movies OUT.ppt PATH     movie shapes whose clicks play their media: one of the file
 *                                       PATH that loops, one of a Windows path; a movie shape
 *                                       whose click does something else; and shapes with
 *                                       actions for the mouse passing over them
 *   PptFixture movieinfo IN.ppt        what POI reads of the movies and the shapes' references
 *   PptFixture sounds OUT.ppt WAV       a sound collection (POI writes none, so it is made here
 *                                       record by record and put into the document through POI):
 *                                       "chime.wav" (id 1, the bytes of WAV), "applause.wav" (id 2)
 *                                       and "silent.wav" (id 3, without data); slides whose show
 *                                       settings play and loop 1, play 2, stop the sound and play 3;
 *                                       shapes whose clicks play 1, play 2 and go on, play 2 as
 *                                       media; a text box whose older effect plays 1
 *   PptFixture soundinfo IN.ppt        what POI reads of the sounds, the slides' and the shapes'
 *   PptFixture metafiles OUT.ppt WMF EMF PICT  a slide with a picture frame of each file
 *   PptFixture metafileinfo IN.ppt     what POI reads of each picture: its type and its bytes
 *   PptFixture oleobjects OUT.ppt      a slide with two embedded objects, each a compound file
 *                                      with a stream "Contents" ("object 1", "object 2"), shown
 *                                      by the PNG picture
 *   PptFixture oleinfo IN.ppt DIR      what POI reads of each object shape: its object id, program
 *                                      id and anchor; the object's compound file into DIR/ID.ole
 *   PptFixture macros OUT.ppt FLAG     a slide and a macro project (a compound file with its storage
 *                                      "VBA" and stream "PROJECT") that the document's macro record
 *                                      names, saying it has macros when FLAG is 1
 *   PptFixture macroinfo IN.ppt DIR    what POI reads of the macro record: the persist id and flag;
 *                                      the project's compound file into DIR/macros.ole
 *   PptFixture timenodes OUT.ppt        a slide whose programmable tag of the newer extension
 *                                       holds an animation tree; POI keeps records it does not
 *                                       know as their bytes, so the tree is made here record
 *                                       by record and placed in the slide through POI
 *   PptFixture lastview OUT.ppt TYPE    one slide, last shown in the view TYPE (the user edit's
 *                                       last view type); its notes pages 8 by 10 inches
 *   PptFixture lastviewinfo IN.ppt      what POI reads of it: the last view type, the slide and
 *                                       notes sizes in points
 *   PptFixture timedetails OUT.ppt      as timenodes, one effect that ends with all its
 *                                       children: a move along values with a formula, paced
 *                                       by a time filter, and a colour change
 */
public final class PptFixture {
    private PptFixture() {}

    public static void main(String[] args) throws Exception {
        if (args[0].equals("write")) {
            write(args[1], args.length > 2 ? Integer.parseInt(args[2]) : 3);
        } else if (args[0].equals("summary")) {
            summary(args[1]);
        } else if (args[0].equals("links")) {
            links(args[1]);
        } else if (args[0].equals("styles")) {
            styles(args[1]);
        } else if (args[0].equals("masterstyles")) {
            masterStyles(args[1]);
        } else if (args[0].equals("actions")) {
            actions(args[1]);
        } else if (args[0].equals("clicks")) {
            clicks(args[1]);
        } else if (args[0].equals("transitions")) {
            transitions(args[1]);
        } else if (args[0].equals("showinfo")) {
            showInfo(args[1]);
        } else if (args[0].equals("background")) {
            background(args[1]);
        } else if (args[0].equals("effects")) {
            effects(args[1]);
        } else if (args[0].equals("effectinfo")) {
            effectInfo(args[1]);
        } else if (args[0].equals("footers")) {
            footers(args[1]);
        } else if (args[0].equals("footerinfo")) {
            footerInfo(args[1]);
        } else if (args[0].equals("timenodes")) {
            timeNodes(args[1]);
        } else if (args[0].equals("lastview")) {
            lastView(args[1], Short.parseShort(args[2]));
        } else if (args[0].equals("lastviewinfo")) {
            lastViewInfo(args[1]);
        } else if (args[0].equals("timedetails")) {
            timeDetails(args[1]);
        } else if (args[0].equals("gradient")) {
            gradient(args[1]);
        } else if (args[0].equals("placeholders")) {
            placeholders(args[1]);
        } else if (args[0].equals("placeholderinfo")) {
            placeholderInfo(args[1]);
        } else if (args[0].equals("pictures")) {
            pictures(args[1]);
        } else if (args[0].equals("shades")) {
            shades(args[1]);
        } else if (args[0].equals("backgrounds")) {
            backgrounds(args[1]);
        } else if (args[0].equals("shapepictures")) {
            shapePictures(args[1]);
        } else if (args[0].equals("shapeinfo")) {
            shapeInfo(args[1]);
        } else if (args[0].equals("movies")) {
            movies(args[1], args[2]);
        } else if (args[0].equals("movieinfo")) {
            movieInfo(args[1]);
        } else if (args[0].equals("sounds")) {
            sounds(args[1], args[2]);
        } else if (args[0].equals("soundinfo")) {
            soundInfo(args[1]);
        } else if (args[0].equals("metafiles")) {
            metafiles(args[1], args[2], args[3], args[4]);
        } else if (args[0].equals("metafileinfo")) {
            metafileInfo(args[1]);
        } else if (args[0].equals("oleobjects")) {
            oleObjects(args[1]);
        } else if (args[0].equals("oleinfo")) {
            oleInfo(args[1], args[2]);
        } else if (args[0].equals("macros")) {
            macros(args[1], args[2].equals("1"));
        } else if (args[0].equals("macroinfo")) {
            macroInfo(args[1], args[2]);
        } else {
            dump(args[1]);
        }
    }

    private static void write(String path, int slides) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            for (int i = 0; i < slides; ++i) {
                HSLFSlide slide = show.createSlide();
                switch (i % 3) {
                    case 0: {
                        slide.addTitle().setText("Quarterly <report> & plan " + (i + 1));
                        HSLFTextBox body = new HSLFTextBox();
                        body.setPlaceholder(Placeholder.BODY);
                        body.setAnchor(new Rectangle2D.Double(36, 126, 648, 360));
                        body.setText("First point");
                        HSLFTextRun detail = body.appendText("Detail", true);
                        detail.getTextParagraph().setIndentLevel(1);
                        body.appendText("Second ", true).getTextParagraph().setIndentLevel(0);
                        body.appendText("strong", false).setBold(true);
                        body.appendText(" end", false).setBold(false);
                        slide.addShape(body);
                        break;
                    }
                    case 1:
                        slide.addTitle().setText("Only a title");
                        break;
                    default: {
                        HSLFTextBox box = new HSLFTextBox();
                        box.setAnchor(new Rectangle2D.Double(72, 72, 300, 50));
                        box.setText("Free ");
                        box.appendText("slanted", false).setItalic(true);
                        box.appendText(" and ", false).setItalic(false);
                        box.appendText("under", false).setUnderlined(true);
                        slide.addShape(box);
                        HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
                        rect.setAnchor(new Rectangle2D.Double(100, 200, 200, 100));
                        slide.addShape(rect);
                    }
                }
            }
            show.write(out);
        }
    }

    // Little-endian values of the property set format, written as POI stores unknown types: raw.
    private static final class Values {
        private final ByteArrayOutputStream bytes = new ByteArrayOutputStream();

        Values u32(int v) {
            bytes.writeBytes(ByteBuffer.allocate(4).order(ByteOrder.LITTLE_ENDIAN).putInt(v).array());
            return this;
        }

        Values number(int v) {
            return u32(Variant.VT_I4).u32(v);
        }

        // An 8-bit string without padding, as vectors hold them; the length counts the 0.
        Values ansi(String s, boolean typed) {
            if (typed) {
                u32(Variant.VT_LPSTR);
            }
            byte[] b = s.getBytes(StandardCharsets.ISO_8859_1);
            u32(b.length + 1);
            bytes.writeBytes(b);
            bytes.write(0);
            return this;
        }

        // A 16-bit string padded to four bytes, as the hyperlink list holds them.
        Values wide(String s) {
            u32(Variant.VT_LPWSTR).u32(s.length() + 1);
            bytes.writeBytes((s + "\0").getBytes(StandardCharsets.UTF_16LE));
            if ((s.length() + 1) % 2 != 0) {
                bytes.writeBytes(new byte[2]);
            }
            return this;
        }

        byte[] get() {
            return bytes.toByteArray();
        }
    }

    private static void summary(String path) throws Exception {
        String[] titles = {"Welcome", "Plan", "Plan", "", ""};
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide first = null;
            HSLFHyperlink[] links = new HSLFHyperlink[2];
            for (int i = 0; i < titles.length; ++i) {
                HSLFSlide slide = show.createSlide();
                if (first == null) {
                    first = slide;
                }
                if (titles[i].isEmpty()) {
                    continue;
                }
                HSLFTextBox title = slide.addTitle();
                title.setText(titles[i]);
                if (i < 2) {
                    links[i] = title.getTextParagraphs().get(0).getTextRuns().get(0).createHyperlink();
                }
            }
            links[0].linkToUrl("https://example.org/a?b=1&c=2");
            links[1].linkToSlide(first);

            SummaryInformation si = show.getSlideShowImpl().getSummaryInformation();
            si.setTitle("Quarterly plan");
            si.setSubject("Planning");
            si.setAuthor("Ann Example");
            si.setKeywords("plan, budget");
            si.setComments("For the board");
            si.setLastAuthor("Bo Example");
            si.setCreateDateTime(java.util.Date.from(java.time.Instant.parse("2021-03-04T05:06:07Z")));

            DocumentSummaryInformation dsi = show.getSlideShowImpl().getDocumentSummaryInformation();
            dsi.setSlideCount(titles.length);
            // Headings: fonts, design, slide titles; the parts list their names in that order.
            dsi.getFirstSection().setProperty(new Property(12, Variant.VT_VECTOR | Variant.VT_VARIANT,
                new Values().u32(6).ansi("Fonts Used", true).number(1).ansi("Design Template", true)
                    .number(1).ansi("Slide Titles", true).number(5).get()));
            Values parts = new Values().u32(7).ansi("Arial", false).ansi("Default Design", false);
            for (String t : new String[] {"Welcome", "Plan", "Plan", "Slide 4", "No Slide Title"}) {
                parts.ansi(t, false);
            }
            dsi.getFirstSection().setProperty(new Property(13, Variant.VT_VECTOR | Variant.VT_LPSTR, parts.get()));
            // Then one without a record: a slide by number.
            writeHyperlinkList(show, java.util.Set.of(links[1].getId()), true);
            show.write(out);
        }
    }

    // The summary's hyperlink list: the main stream's hyperlinks in the order of their
    // records; links to slides have no target, only a sub-address.
    private static void writeHyperlinkList(HSLFSlideShow show, java.util.Set<Integer> toSlides, boolean extra) {
        ExHyperlink[] records = show.getDocumentRecord().getExObjList(false).getExHyperlinks();
        Values hlinks = new Values().u32(0).u32(6 * (records.length + (extra ? 1 : 0)));
        for (ExHyperlink record : records) {
            String address = record.getLinkURL();
            boolean toSlide = toSlides.contains(record.getExHyperlinkAtom().getNumber());
            hlinks.number(1).number(0).number(0).number(5).wide(toSlide ? "" : address).wide(toSlide ? address : "");
        }
        if (extra) {
            hlinks.number(1).number(0).number(0).number(5).wide("").wide("3");
        }
        byte[] blob = hlinks.get();
        ByteBuffer.wrap(blob).order(ByteOrder.LITTLE_ENDIAN).putInt(0, blob.length - 4);
        CustomProperties custom = new CustomProperties();
        custom.put("_PID_HLINKS", new CustomProperty(new Property(2, Variant.VT_BLOB, blob), "_PID_HLINKS"));
        show.getSlideShowImpl().getDocumentSummaryInformation().setCustomProperties(custom);
    }

    private static void actions(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide first = show.createSlide();
            HSLFSlide second = show.createSlide();
            // The target slide shows none of its master's objects.
            second.setFollowMasterObjects(false);
            second.addTitle().setText("Target");
            HSLFHyperlink[] links = new HSLFHyperlink[4];
            for (int i = 0; i < links.length; ++i) {
                HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
                rect.setAnchor(new Rectangle2D.Double(50 + 150 * i, 100, 100, 50));
                first.addShape(rect);
                links[i] = rect.createHyperlink();
            }
            links[0].linkToNextSlide();
            links[1].linkToUrl("https://example.org/clicked");
            links[2].linkToLastSlide();
            links[3].linkToSlide(second);
            writeHyperlinkList(show, java.util.Set.of(links[3].getId()), false);
            show.write(out);
        }
    }

    private static void clicks(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlide slide : show.getSlides()) {
                System.out.println("slide follows master objects " + slide.getFollowMasterObjects());
                for (HSLFShape shape : slide.getShapes()) {
                    if (shape instanceof HSLFSimpleShape && ((HSLFSimpleShape) shape).getHyperlink() != null) {
                        HSLFHyperlink link = ((HSLFSimpleShape) shape).getHyperlink();
                        System.out.println("click " + link.getTypeEnum() + " " + link.getAddress());
                    }
                }
            }
        }
    }

    private static void links(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            DocumentSummaryInformation dsi = show.getSlideShowImpl().getDocumentSummaryInformation();
            System.out.println("slides " + dsi.getSlideCount());
            for (Object name : dsi.getCustomProperties().nameSet()) {
                System.out.println("custom " + name);
            }
            for (ExHyperlink record : show.getDocumentRecord().getExObjList(false).getExHyperlinks()) {
                System.out.println("record " + record.getExHyperlinkAtom().getNumber() + " " + record.getLinkURL());
            }
        }
    }

    // A record of the format: version and instance, type, length, body.
    private static byte[] rec(int verInst, int type, byte[]... parts) {
        ByteArrayOutputStream body = new ByteArrayOutputStream();
        for (byte[] p : parts) {
            body.writeBytes(p);
        }
        ByteBuffer b = ByteBuffer.allocate(8 + body.size()).order(ByteOrder.LITTLE_ENDIAN);
        b.putShort((short) verInst).putShort((short) type).putInt(body.size()).put(body.toByteArray());
        return b.array();
    }

    private static byte[] ints(int... values) {
        ByteBuffer b = ByteBuffer.allocate(4 * values.length).order(ByteOrder.LITTLE_ENDIAN);
        for (int v : values) {
            b.putInt(v);
        }
        return b.array();
    }

    private static byte[] floats(int flags, float... values) {
        ByteBuffer b = ByteBuffer.allocate(4 + 4 * values.length).order(ByteOrder.LITTLE_ENDIAN);
        b.putInt(flags);
        for (float v : values) {
            b.putFloat(v);
        }
        return b.array();
    }

    private static byte[] bytes(int... values) {
        byte[] b = new byte[values.length];
        for (int i = 0; i < values.length; ++i) {
            b[i] = (byte) values[i];
        }
        return b;
    }

    private static void addToClientData(HSLFShape shape, byte[] record) throws Exception {
        java.lang.reflect.Method m = HSLFShape.class.getDeclaredMethod("getClientData", boolean.class);
        m.setAccessible(true);
        org.apache.poi.hslf.record.HSLFEscherClientDataRecord data =
            (org.apache.poi.hslf.record.HSLFEscherClientDataRecord) m.invoke(shape, true);
        data.addChild(Record.buildRecordAtOffset(record, 0));
    }

    // The animation information atom: dim colour, flags, sound, delay, order, slide count,
    // build type, fly method, fly direction, after effect, sub effect, OLE verb, two unused.
    private static byte[] animationInfo(int dim, int flags, int delay, int order, int build, int method,
                                        int direction, int after, int sub) {
        ByteBuffer b = ByteBuffer.allocate(28).order(ByteOrder.LITTLE_ENDIAN);
        b.putInt(dim).putInt(flags).putInt(0).putInt(delay).putShort((short) order).putShort((short) 1);
        b.put((byte) build).put((byte) method).put((byte) direction).put((byte) after).put((byte) sub);
        return rec(0xF, 0x1014, rec(0x1, 0x0FF1, b.array()));
    }

    private static void effects(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            // build, method, direction, after effect, sub effect; order; flags; delay
            int[][] boxes = {
                {1, 12, 2, 0, 0, 2, 0x0004, 1500},       // fly in from the right, after the previous
                {1, 14, 1, 1, 0, 1, 0x0000, 0x7FFFFFFF}, // flash once, dimmed red afterwards
                {0, 0, 0, 0, 0, 3, 0x0000, 0},           // no effect
                {1, 12, 29, 0, 0, 4, 0x0000, 0},         // a direction the method has not
                {1, 10, 2, 2, 2, 5, 0x0000, 250},        // wipe from the left, by letter, hidden
            };
            for (int i = 0; i < boxes.length; ++i) {
                HSLFTextBox box = new HSLFTextBox();
                box.setAnchor(new Rectangle2D.Double(40, 40 + 80 * i, 300, 60));
                box.setText("Box " + (i + 1));
                slide.addShape(box);
                int[] e = boxes[i];
                addToClientData(box, animationInfo(0xFE0000FF, e[6], e[7], e[5], e[0], e[1], e[2], e[3], e[4]));
            }
            show.write(out);
        }
    }

    private static void effectInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlide slide : show.getSlides()) {
                for (HSLFShape shape : slide.getShapes()) {
                    org.apache.poi.hslf.record.AnimationInfo info =
                        shape.getClientDataRecord((int) org.apache.poi.hslf.record.RecordTypes.AnimationInfo.typeID);
                    if (info == null) {
                        continue;
                    }
                    org.apache.poi.hslf.record.AnimationInfoAtom a = info.getAnimationInfoAtom();
                    // POI reads the order and the slide count after it as one value.
                    System.out.println(((HSLFTextShape) shape).getText() + " order " + (a.getOrderID() & 0xFFFF) + " delay "
                        + a.getDelayTime() + " automatic " + a.getFlag(org.apache.poi.hslf.record.AnimationInfoAtom.Automatic)
                        + " dim " + Integer.toHexString(a.getDimColor()));
                }
            }
        }
    }

    private static void footers(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("One");
            show.createSlide().addTitle().setText("Two");
            org.apache.poi.hslf.model.HeadersFooters slides = show.getSlideHeadersFooters();
            slides.setFootersText("Quarterly & <plan>");
            slides.setFooterVisible(true);
            slides.setSlideNumberVisible(true);
            slides.setDateTimeVisible(true);
            slides.setUserDateVisible(true);
            slides.setDateTimeText("17 December");
            org.apache.poi.hslf.model.HeadersFooters notes = show.getNotesHeadersFooters();
            notes.setHeaderText("Speaker notes");
            notes.setHeaderVisible(true);
            show.write(out);
        }
    }

    private static void footerInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (org.apache.poi.hslf.model.HeadersFooters h :
                     new org.apache.poi.hslf.model.HeadersFooters[] {show.getSlideHeadersFooters(), show.getNotesHeadersFooters()}) {
                System.out.println("date " + h.isDateTimeVisible() + " fixed " + h.isUserDateVisible() + " "
                    + h.getDateTimeText() + " | header " + h.isHeaderVisible() + " " + h.getHeaderText() + " | footer "
                    + h.isFooterVisible() + " " + h.getFooterText() + " | number " + h.isSlideNumberVisible());
            }
        }
    }

    // A time node container: its atom (restart, group type, fill, duration, node type), its
    // properties and its other records.
    private static byte[] timeNode(int group, int fill, int duration, int nodeType, byte[] props, byte[]... rest) {
        byte[][] parts = new byte[rest.length + 2][];
        parts[0] = rec(0, 0xF127, ints(0, 0, group, fill, 0, 0, duration, nodeType));
        parts[1] = props;
        System.arraycopy(rest, 0, parts, 2, rest.length);
        return rec(0xF, 0xF144, parts);
    }

    private static byte[] intVariant(int instance, int value) {
        return rec(instance << 4, 0xF142, bytes(1), ints(value));
    }

    private static byte[] floatVariant(int instance, float value) {
        ByteBuffer b = ByteBuffer.allocate(5).order(ByteOrder.LITTLE_ENDIAN);
        b.put((byte) 2).putFloat(value);
        return rec(instance << 4, 0xF142, b.array());
    }

    private static byte[] stringVariant(int instance, String value) {
        return rec(instance << 4, 0xF142, bytes(3), (value + "\0").getBytes(StandardCharsets.UTF_16LE));
    }

    private static byte[] props(byte[]... variants) {
        return rec(0xF, 0xF13D, variants);
    }

    private static byte[] begin(int trigger, int delay) {
        return rec(0x1F, 0xF125, rec(0, 0xF128, ints(0, trigger, 0, delay)));
    }

    private static byte[] target(int shapeId, int type, int start, int end) {
        return rec(0xF, 0xF13C, rec(0, 0x2AFB, ints(type, 1, shapeId, start, end)));
    }

    private static byte[] behaviour(byte[] target, String attribute) {
        return rec(0xF, 0xF12A, rec(0, 0xF133, ints(0, 0, 0, 0)), target,
            attribute == null ? new byte[0] : rec(0xF, 0xF13E, stringVariant(0, attribute)));
    }

    // One effect: a parallel node with the preset's class, id, sub type and start.
    private static byte[] effect(int presetClass, int presetId, int subType, int nodeType, byte[]... behaviours) {
        return timeNode(0, 1, 0, 0, props(intVariant(9, presetId), intVariant(10, subType),
            intVariant(11, presetClass), intVariant(20, nodeType)), behaviours);
    }

    private static byte[] clickGroup(byte[] effect) {
        byte[] timing = timeNode(0, 1, 0, 0, props(), begin(0, 0), effect);
        return timeNode(0, 1, 0, 0, props(), begin(0, -1), timing);
    }

    // The tree in the slide's programmable tag of the newer extension.
    private static void placeTree(HSLFSlide slide, byte[] root) {
        byte[] tag = rec(0xF, 0x1388, rec(0xF, 0x138A, rec(0, 0x0FBA, "___PPT10".getBytes(StandardCharsets.UTF_16LE)),
            rec(0xF, 0x138B, root)));
        slide.getSlideRecord().appendChildRecord(Record.buildRecordAtOffset(tag, 0));
    }

    private static void timeNodes(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            HSLFTextBox box = new HSLFTextBox();
            box.setAnchor(new Rectangle2D.Double(40, 40, 400, 120));
            box.setText("First line");
            box.appendText("Second line", true);
            slide.addShape(box);
            HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
            rect.setAnchor(new Rectangle2D.Double(100, 250, 200, 100));
            slide.addShape(rect);
            int text = box.getShapeId(), shape = rect.getShapeId();

            // Fade in: the box becomes visible, and its second paragraph rises into place.
            byte[] show1 = timeNode(3, 0, 1, 25, props(),
                rec(0xF, 0xF131, behaviour(target(text, 0, -1, -1), "style.visibility"),
                    rec(0, 0xF13A, ints(0, 0)), stringVariant(0, "visible")));
            byte[] values = rec(0xF, 0xF13F, rec(0, 0xF143, ints(0)), stringVariant(0, "#ppt_y+0.1"),
                rec(0, 0xF143, ints(1000)), stringVariant(0, "#ppt_y"));
            byte[] rise = timeNode(3, 0, 500, 24, props(),
                rec(0xF, 0xF12B, behaviour(target(text, 2, 11, 22), "ppt_y"), rec(0, 0xF134, ints(1, 8, 0)), values));
            // Spin by a full turn; then out like a checkerboard, across.
            byte[] spin = timeNode(3, 0, 2000, 24, props(),
                rec(0xF, 0xF12F, behaviour(target(shape, 0, -1, -1), null), rec(0, 0xF138, floats(1, 360f, 0f, 0f, 0f))));
            byte[] out1 = timeNode(3, 0, 500, 24, props(),
                rec(0xF, 0xF12D, behaviour(target(shape, 0, -1, -1), null), rec(0, 0xF136, ints(3, 1)),
                    stringVariant(1, "checkerboard(across)")));
            byte[] sequence = timeNode(1, 0, -1, 0, props(intVariant(20, 4)),
                clickGroup(effect(1, 10, 0, 1, show1, rise)),
                clickGroup(effect(3, 8, 2, 1, spin)),
                clickGroup(effect(2, 5, 10, 1, out1)));
            byte[] root = timeNode(0, 0, -1, 0, props(intVariant(20, 9)), sequence);
            placeTree(slide, root);
            show.write(out);
        }
    }

    private static void timeDetails(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
            rect.setAnchor(new Rectangle2D.Double(100, 250, 200, 100));
            slide.addShape(rect);
            int shape = rect.getShapeId();

            // Linear, numbers: 0.25 with its formula at the start, 0.75 after a second.
            byte[] path1 = rec(0xF, 0xF13F, rec(0, 0xF143, ints(0)), floatVariant(0, 0.25f),
                stringVariant(0, "#ppt_x+ppt_w*0.5"), rec(0, 0xF143, ints(1000)), floatVariant(0, 0.75f));
            byte[] move = timeNode(3, 0, 1000, 24, props(stringVariant(16, "0,0;0.5,0.8;1")),
                rec(0xF, 0xF12B, behaviour(target(shape, 0, -1, -1), "ppt_x"),
                    rec(0, 0xF134, ints(1, 8 | 0x10, 1)), path1));
            // Colours, discrete.
            byte[] colours = rec(0xF, 0xF13F, rec(0, 0xF143, ints(0)), stringVariant(0, "#000000"),
                rec(0, 0xF143, ints(1000)), stringVariant(0, "rgb(255,128,0)"));
            byte[] paint = timeNode(3, 0, 1000, 24, props(),
                rec(0xF, 0xF12B, behaviour(target(shape, 0, -1, -1), "fillcolor"),
                    rec(0, 0xF134, ints(0, 0x20, 2)), colours));
            // The effect's actions: the third value 1 makes it end with all its children.
            byte[] effect = timeNode(0, 1, 0, 0, props(intVariant(9, 10), intVariant(10, 0),
                intVariant(11, 1), intVariant(20, 1)), rec(0, 0xF141, ints(0, 0, 1, 0, 0)), move, paint);
            byte[] sequence = timeNode(1, 0, -1, 0, props(intVariant(20, 4)), clickGroup(effect));
            byte[] root = timeNode(0, 0, -1, 0, props(intVariant(20, 9)), sequence);
            placeTree(slide, root);
            show.write(out);
        }
    }

    private static UserEditAtom lastEditOf(HSLFSlideShow show) {
        UserEditAtom last = null;
        for (Record r : show.getSlideShowImpl().getRecords()) {
            if (r instanceof UserEditAtom) {
                last = (UserEditAtom) r;
            }
        }
        return last;
    }

    private static void lastView(String path, short type) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("Last seen");
            lastEditOf(show).setLastViewType(type);
            // Notes pages of 8 by 10 inches, in master units.
            show.getDocumentRecord().getDocumentAtom().setNotesSizeX(4608);
            show.getDocumentRecord().getDocumentAtom().setNotesSizeY(5760);
            show.write(out);
        }
    }

    private static void lastViewInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            org.apache.poi.hslf.record.DocumentAtom doc = show.getDocumentRecord().getDocumentAtom();
            System.out.println("view " + lastEditOf(show).getLastViewType() + " slide "
                + doc.getSlideSizeX() / 8 + "x" + doc.getSlideSizeY() / 8 + " notes "
                + doc.getNotesSizeX() / 8 + "x" + doc.getNotesSizeY() / 8);
        }
    }

    private static void styles(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("Styled");
            // Typefaces by their index in the document's font list.
            int courier = show.addFont(new org.apache.poi.hslf.usermodel.HSLFFontInfo("Courier New")).getIndex();
            int times = show.addFont(new org.apache.poi.hslf.usermodel.HSLFFontInfo("Times New Roman")).getIndex();
            for (TxMasterStyleAtom atom : show.getSlideMasters().get(0).getTxMasterStyleAtoms()) {
                if (atom == null) {
                    continue;
                }
                List<TextPropCollection> levels = atom.getCharacterStyles();
                List<TextPropCollection> paragraphs = atom.getParagraphStyles();
                if (atom.getTextType() == 0) {
                    // Centred; lines 1.5 apart.
                    paragraphs.get(0).addWithName("alignment").setValue(1);
                    paragraphs.get(0).addWithName("linespacing").setValue(150);
                    levels.get(0).addWithName("font.size").setValue(40);
                    levels.get(0).addWithName("font.index").setValue(courier);
                    levels.get(0).<CharFlagsTextProp>addWithName(CharFlagsTextProp.NAME)
                        .setSubValue(true, CharFlagsTextProp.BOLD_IDX);
                } else if (atom.getTextType() == 1) {
                    levels.get(0).addWithName("font.size").setValue(30);
                    levels.get(0).<CharFlagsTextProp>addWithName(CharFlagsTextProp.NAME)
                        .setSubValue(true, CharFlagsTextProp.ITALIC_IDX);
                    // Red 0x12, green 0x34, blue 0x56, and the mark of a colour given as RGB.
                    levels.get(1).addWithName("font.color").setValue(0xFE563412);
                    levels.get(2).<CharFlagsTextProp>addWithName(CharFlagsTextProp.NAME)
                        .setSubValue(true, CharFlagsTextProp.UNDERLINE_IDX);
                    // Justified, 36 master units (a half inch) before, half a line after, lines a
                    // quarter inch high.
                    paragraphs.get(1).addWithName("alignment").setValue(3);
                    paragraphs.get(1).addWithName("spacebefore").setValue(-36);
                    paragraphs.get(1).addWithName("spaceafter").setValue(50);
                    paragraphs.get(1).addWithName("linespacing").setValue(-144);
                } else if (atom.getTextType() == 2) {
                    // The notes: 14 points, bold.
                    levels.get(0).addWithName("font.size").setValue(14);
                    levels.get(0).addWithName("font.index").setValue(times);
                    levels.get(0).<CharFlagsTextProp>addWithName(CharFlagsTextProp.NAME)
                        .setSubValue(true, CharFlagsTextProp.BOLD_IDX);
                } else {
                    continue;
                }
                atom.updateStyles();
            }
            show.write(out);
        }
    }

    // One line per master, text type and level: size, bold, italic, underline and colour, "-"
    // for what the level does not set.
    private static void masterStyles(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlideMaster master : show.getSlideMasters()) {
                for (TxMasterStyleAtom atom : master.getTxMasterStyleAtoms()) {
                    if (atom == null) {
                        continue;
                    }
                    List<TextPropCollection> levels = atom.getCharacterStyles();
                    for (int i = 0; i < levels.size(); ++i) {
                        TextProp size = levels.get(i).findByName("font.size");
                        TextProp color = levels.get(i).findByName("font.color");
                        CharFlagsTextProp flags = levels.get(i).findByName(CharFlagsTextProp.NAME);
                        String marks = "-";
                        if (flags != null) {
                            marks = (flags.getSubValue(CharFlagsTextProp.BOLD_IDX) ? "b" : "")
                                + (flags.getSubValue(CharFlagsTextProp.ITALIC_IDX) ? "i" : "")
                                + (flags.getSubValue(CharFlagsTextProp.UNDERLINE_IDX) ? "u" : "");
                        }
                        TextProp font = levels.get(i).findByName("font.index");
                        if (font != null) {
                            System.out.println("typeface " + atom.getTextType() + " " + i + " "
                                + show.getFont(font.getValue()).getTypeface());
                        }
                        TextPropCollection para = atom.getParagraphStyles().get(i);
                        System.out.println("para " + atom.getTextType() + " " + i + " " + valueOf(para, "alignment")
                            + " " + valueOf(para, "linespacing") + " " + valueOf(para, "spacebefore") + " "
                            + valueOf(para, "spaceafter"));
                        System.out.println("style " + atom.getTextType() + " " + i
                            + " " + (size == null ? "-" : Integer.toString(size.getValue()))
                            + " " + (marks.isEmpty() ? "none" : marks)
                            + " " + (color == null ? "-" : Integer.toHexString(color.getValue())));
                    }
                }
            }
        }
    }

    private static String valueOf(TextPropCollection props, String name) {
        TextProp p = props.findByName(name);
        return p == null ? "-" : Integer.toString(p.getValue());
    }

    private static SSSlideInfoAtom showInfoOf(HSLFSlide slide) {
        for (Record r : slide.getSlideRecord().getChildRecords()) {
            if (r instanceof SSSlideInfoAtom) {
                return (SSSlideInfoAtom) r;
            }
        }
        return null;
    }

    // Effect, direction, speed, flags and slide time per slide; the last slide has none.
    private static final int[][] SHOW_SETTINGS = {
        {10, 2, 1, 0, 0},
        {17, 0, 2, SSSlideInfoAtom.AUTO_ADVANCE_BIT, 2500},
        {26, 4, 0, SSSlideInfoAtom.HIDDEN_BIT, 0},
    };

    private static void transitions(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            for (int i = 0; i <= SHOW_SETTINGS.length; ++i) {
                HSLFSlide slide = show.createSlide();
                slide.addTitle().setText("Slide with settings " + (i + 1));
                if (i == SHOW_SETTINGS.length) {
                    continue;
                }
                // Hiding the slide makes its show settings record.
                slide.setHidden(true);
                SSSlideInfoAtom info = showInfoOf(slide);
                int[] s = SHOW_SETTINGS[i];
                info.setEffectType((short) s[0]);
                info.setEffectDirection((short) s[1]);
                info.setSpeed((short) s[2]);
                info.setEffectTransitionFlags((short) s[3]);
                info.setSlideTime(s[4]);
            }
            show.write(out);
        }
    }

    private static void showInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlide slide : show.getSlides()) {
                SSSlideInfoAtom info = showInfoOf(slide);
                System.out.println(info == null ? "none"
                    : "effect " + info.getEffectType() + " " + info.getEffectDirection() + " speed "
                        + info.getSpeed() + " time " + info.getSlideTime() + " hidden " + slide.isHidden()
                        + " timed " + info.getEffectTransitionFlagByBit(SSSlideInfoAtom.AUTO_ADVANCE_BIT));
            }
        }
    }

    private static void background(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("On a coloured master");
            HSLFFill fill = show.getSlideMasters().get(0).getBackground().getFill();
            fill.setFillType(HSLFFill.FILL_SOLID);
            fill.setForegroundColor(new java.awt.Color(0x20, 0x40, 0x60));
            show.write(out);
        }
    }

    private static void gradient(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("On a shaded master");
            org.apache.poi.hslf.usermodel.HSLFBackground background = show.getSlideMasters().get(0).getBackground();
            HSLFFill fill = background.getFill();
            fill.setFillType(HSLFFill.FILL_SHADE);
            fill.setForegroundColor(new java.awt.Color(0xC0, 0x10, 0x20));
            fill.setBackgroundColor(new java.awt.Color(0x10, 0x20, 0xC0));
            // 45 degrees as a 16.16 fixed number.
            background.setEscherProperty((short) 0x018B, 45 << 16);
            show.write(out);
        }
    }

    private static void placeholders(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlideMaster master = show.getSlideMasters().get(0);
            for (HSLFShape shape : master.getShapes()) {
                if (!(shape instanceof HSLFSimpleShape)) {
                    continue;
                }
                Placeholder ph = ((HSLFSimpleShape) shape).getPlaceholder();
                if (ph == Placeholder.TITLE) {
                    shape.setAnchor(new Rectangle2D.Double(72, 36, 576, 72));
                } else if (ph == Placeholder.FOOTER) {
                    shape.setAnchor(new Rectangle2D.Double(216, 486, 288, 36));
                }
            }
            HSLFAutoShape band = new HSLFAutoShape(ShapeType.RECT);
            band.setAnchor(new Rectangle2D.Double(0, 522, 720, 18));
            master.addShape(band);
            HSLFSlide slide = show.createSlide();
            slide.addTitle().setText("With an empty body");
            HSLFTextBox body = new HSLFTextBox();
            body.setPlaceholder(Placeholder.BODY);
            body.setAnchor(new Rectangle2D.Double(36, 126, 648, 356));
            slide.addShape(body);
            HSLFTextBox footer = new HSLFTextBox();
            footer.setPlaceholder(Placeholder.FOOTER);
            footer.setAnchor(new Rectangle2D.Double(36, 500, 200, 30));
            footer.setText("Own footer");
            slide.addShape(footer);
            org.apache.poi.hslf.model.HeadersFooters slides = show.getSlideHeadersFooters();
            slides.setFooterVisible(true);
            slides.setSlideNumberVisible(true);
            slides.setDateTimeVisible(true);
            slides.setDateTimeFormat(5);
            show.write(out);
        }
    }

    private static String placeholderLine(String where, HSLFShape shape) {
        Placeholder ph = shape instanceof HSLFSimpleShape ? ((HSLFSimpleShape) shape).getPlaceholder() : null;
        Rectangle2D a = shape.getAnchor();
        String text = shape instanceof HSLFTextShape ? ((HSLFTextShape) shape).getText() : "";
        return where + " " + (ph == null ? "-" : ph.name()) + " " + (int) a.getX() + " " + (int) a.getY() + " "
            + (int) a.getWidth() + " " + (int) a.getHeight() + (text.isEmpty() ? "" : " " + text.split("\n")[0]);
    }

    private static void placeholderInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlideMaster master : show.getSlideMasters()) {
                for (HSLFShape shape : master.getShapes()) {
                    System.out.println(placeholderLine("master", shape));
                }
            }
            for (HSLFSlide slide : show.getSlides()) {
                for (HSLFShape shape : slide.getShapes()) {
                    System.out.println(placeholderLine("slide", shape));
                }
            }
            System.out.println("date format " + show.getSlideHeadersFooters().getDateTimeFormat());
        }
    }

    private static void shades(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            int[] types = {HSLFFill.FILL_SHADE_CENTER, HSLFFill.FILL_SHADE_SHAPE, HSLFFill.FILL_SOLID};
            for (int type : types) {
                HSLFSlide slide = show.createSlide();
                slide.addTitle().setText("Background " + type);
                slide.setFollowMasterBackground(false);
                HSLFBackground background = slide.getBackground();
                HSLFFill fill = background.getFill();
                fill.setFillType(type);
                fill.setForegroundColor(new java.awt.Color(0xF0, 0xE0, 0x20));
                fill.setBackgroundColor(new java.awt.Color(0x20, 0x30, 0x90));
                // The focus in the middle: left, top, right and bottom at a half.
                for (short id = 0x018D; id <= 0x0190; ++id) {
                    background.setEscherProperty(id, 0x8000);
                }
            }
            show.write(out);
        }
    }

    // A picture of four by two pixels: red on the left, blue on the right.
    private static byte[] picture(String format) throws Exception {
        java.awt.image.BufferedImage image = new java.awt.image.BufferedImage(4, 2, java.awt.image.BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                image.setRGB(x, y, x < 2 ? 0xFF0000 : 0x0000FF);
            }
        }
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        javax.imageio.ImageIO.write(image, format, bytes);
        return bytes.toByteArray();
    }

    // A PNG of two by two pixels, black on the diagonal and white off it.
    private static byte[] checks() throws Exception {
        java.awt.image.BufferedImage checks = new java.awt.image.BufferedImage(2, 2, java.awt.image.BufferedImage.TYPE_INT_RGB);
        for (int i = 0; i < 4; ++i) {
            checks.setRGB(i % 2, i / 2, i % 2 == i / 2 ? 0x000000 : 0xFFFFFF);
        }
        ByteArrayOutputStream pattern = new ByteArrayOutputStream();
        javax.imageio.ImageIO.write(checks, "png", pattern);
        return pattern.toByteArray();
    }

    private static void pictures(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            org.apache.poi.hslf.usermodel.HSLFPictureData png =
                show.addPicture(picture("png"), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG);
            for (int type : new int[] {HSLFFill.FILL_PICTURE, HSLFFill.FILL_TEXTURE}) {
                HSLFSlide slide = show.createSlide();
                slide.setFollowMasterBackground(false);
                HSLFFill fill = slide.getBackground().getFill();
                fill.setFillType(type);
                fill.setPictureData(png);
            }
            // A pattern of two by two pixels, black on the diagonal: green on yellow.
            HSLFSlide patterned = show.createSlide();
            patterned.setFollowMasterBackground(false);
            HSLFFill fill = patterned.getBackground().getFill();
            fill.setFillType(HSLFFill.FILL_PATTERN);
            fill.setPictureData(show.addPicture(checks(), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG));
            fill.setForegroundColor(new java.awt.Color(0x10, 0x80, 0x10));
            fill.setBackgroundColor(new java.awt.Color(0xFF, 0xE0, 0x00));
            HSLFFill master = show.getSlideMasters().get(0).getBackground().getFill();
            master.setFillType(HSLFFill.FILL_PICTURE);
            master.setPictureData(show.addPicture(picture("jpg"), org.apache.poi.sl.usermodel.PictureData.PictureType.JPEG));
            show.write(out);
        }
    }

    private static void shapePictures(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            org.apache.poi.hslf.usermodel.HSLFPictureData png =
                show.addPicture(picture("png"), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG);
            org.apache.poi.hslf.usermodel.HSLFPictureData dib =
                show.addPicture(picture("bmp"), org.apache.poi.sl.usermodel.PictureData.PictureType.DIB);
            slide.createPicture(png).setAnchor(new Rectangle2D.Double(36, 36, 288, 144));
            slide.createPicture(dib).setAnchor(new Rectangle2D.Double(396, 36, 288, 144));
            int[] types = {HSLFFill.FILL_PICTURE, HSLFFill.FILL_TEXTURE, HSLFFill.FILL_PATTERN};
            for (int i = 0; i < types.length; ++i) {
                HSLFAutoShape rect = slide.createAutoShape();
                rect.setShapeType(ShapeType.RECT);
                rect.setAnchor(new Rectangle2D.Double(36 + 240 * i, 216, 192, 144));
                rect.getFill().setFillType(types[i]);
                rect.getFill().setPictureData(png);
                if (types[i] == HSLFFill.FILL_PATTERN) {
                    // the checks' dark pixels in green, the others in yellow
                    rect.getFill().setPictureData(show.addPicture(checks(), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG));
                    rect.getFill().setForegroundColor(new java.awt.Color(0x10, 0x80, 0x10));
                    rect.getFill().setBackgroundColor(new java.awt.Color(0xFF, 0xE0, 0x00));
                }
            }
            HSLFTextBox plain = slide.createTextBox();
            plain.setText("Default distances");
            plain.setAnchor(new Rectangle2D.Double(36, 396, 288, 72));
            HSLFTextBox inset = slide.createTextBox();
            inset.setText("Own distances");
            inset.setAnchor(new Rectangle2D.Double(396, 396, 288, 72));
            inset.setLeftInset(18);
            inset.setTopInset(9);
            inset.setRightInset(36);
            inset.setBottomInset(0);
            // A header placeholder on the master.
            HSLFTextBox header = new HSLFTextBox();
            header.setPlaceholder(Placeholder.HEADER);
            header.setAnchor(new Rectangle2D.Double(72, 9, 360, 27));
            show.getSlideMasters().get(0).addShape(header);
            show.write(out);
        }
    }

    // The interactive information of a jump: instance 0 the click, 1 the mouse passing over.
    private static byte[] jump(int instance, int where) {
        byte[] atom = new byte[16];
        atom[8] = 3;
        atom[10] = (byte) where;
        return rec(0xF | instance << 4, 0x0FF2, rec(0, 0x0FF3, atom));
    }

    private static void movies(String path, String media) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            org.apache.poi.hslf.usermodel.HSLFPictureData poster =
                show.addPicture(picture("png"), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG);
            String[] paths = {media, "C:\\clips\\intro.avi", media};
            int first = 0;
            for (int i = 0; i < paths.length; ++i) {
                int id = show.addMovie(paths[i], org.apache.poi.hslf.model.MovieShape.MOVIE_MPEG);
                first = i == 0 ? id : first;
                org.apache.poi.hslf.model.MovieShape movie = new org.apache.poi.hslf.model.MovieShape(id, poster);
                movie.setAnchor(new Rectangle2D.Double(36 + 216 * i, 72, 180, 135));
                slide.addShape(movie);
                // POI's movie shapes play their movie when clicked; the third jumps instead.
                if (i == 2) {
                    java.lang.reflect.Method m = HSLFShape.class.getDeclaredMethod("getClientData", boolean.class);
                    m.setAccessible(true);
                    org.apache.poi.hslf.record.HSLFEscherClientDataRecord data =
                        (org.apache.poi.hslf.record.HSLFEscherClientDataRecord) m.invoke(movie, true);
                    data.removeChild(org.apache.poi.hslf.record.InteractiveInfo.class);
                    addToClientData(movie, jump(0, 1));
                }
            }
            // A shape whose only action is the mouse passing over it (to the next slide), and
            // one whose click goes to the last slide while the mouse passing goes to the first.
            for (int i = 0; i < 2; ++i) {
                HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
                rect.setAnchor(new Rectangle2D.Double(36 + 216 * i, 288, 180, 72));
                slide.addShape(rect);
                if (i == 1) {
                    addToClientData(rect, jump(0, 4));
                }
                addToClientData(rect, jump(1, i == 0 ? 1 : 3));
            }
            // The first movie loops.
            for (Record r : show.getDocumentRecord().getChildRecords()) {
                if (r instanceof org.apache.poi.hslf.record.ExObjList) {
                    for (Record c : ((org.apache.poi.hslf.record.ExObjList) r).getChildRecords()) {
                        org.apache.poi.hslf.record.ExMediaAtom atom = c instanceof org.apache.poi.hslf.record.ExMCIMovie
                            ? ((org.apache.poi.hslf.record.ExMCIMovie) c).getExVideo().getExMediaAtom() : null;
                        if (atom != null && atom.getObjectId() == first) {
                            atom.setFlag(org.apache.poi.hslf.record.ExMediaAtom.fLoop, true);
                        }
                    }
                }
            }
            show.write(out);
        }
    }

    private static byte[] cstring(int instance, String value) {
        return rec(instance << 4, 0x0FBA, value.getBytes(StandardCharsets.UTF_16LE));
    }

    // A sound container: its name, its type, its id as decimal text, then its data if any.
    private static byte[] sound(String name, int id, byte[] data) {
        return rec(0xF, 0x07E6, cstring(0, name), cstring(1, ".WAV"), cstring(2, Integer.toString(id)),
                   data == null ? new byte[0] : rec(0, 0x07E7, data));
    }

    // The interactive information of a click: sound, action, jump.
    private static byte[] click(int soundRef, int action, int jump) {
        ByteBuffer b = ByteBuffer.allocate(16).order(ByteOrder.LITTLE_ENDIAN);
        b.putInt(soundRef).putInt(0).put((byte) action).put((byte) 0).put((byte) jump);
        return rec(0xF, 0x0FF2, rec(0, 0x0FF3, b.array()));
    }

    private static void sounds(String path, String wav) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            byte[] collection = rec(0xF, 0x07E4, rec(0, 0x07E5, ints(3)),
                sound("chime.wav", 1, java.nio.file.Files.readAllBytes(java.nio.file.Path.of(wav))),
                sound("applause.wav", 2, new byte[] {'R', 'I', 'F', 'F'}), sound("silent.wav", 3, null));
            org.apache.poi.hslf.record.Document document = show.getDocumentRecord();
            document.addChildAfter(Record.buildRecordAtOffset(collection, 0), document.getDocumentAtom());
            // sound, flags per slide
            int[][] slides = {
                {1, SSSlideInfoAtom.SOUND_BIT | SSSlideInfoAtom.LOOP_SOUND_BIT},
                {2, SSSlideInfoAtom.SOUND_BIT},
                {0, SSSlideInfoAtom.STOP_SOUND_BIT},
                {3, SSSlideInfoAtom.SOUND_BIT},
            };
            for (int[] settings : slides) {
                HSLFSlide slide = show.createSlide();
                // Hiding the slide makes its show settings record.
                slide.setHidden(true);
                SSSlideInfoAtom info = showInfoOf(slide);
                info.setEffectTransitionFlags((short) settings[1]);
                info.setSoundIdRef(settings[0]);
            }
            HSLFSlide first = show.getSlides().get(0);
            byte[][] clicks = {
                click(1, 0, 0),
                click(2, 3, 1),
                rec(0xF, 0x0FF2, rec(0, 0x0FF3, ByteBuffer.allocate(16).order(ByteOrder.LITTLE_ENDIAN)
                    .putInt(0).putInt(0).put((byte) 6).array())),
            };
            for (int i = 0; i < clicks.length; ++i) {
                HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
                rect.setAnchor(new Rectangle2D.Double(36 + 216 * i, 72, 180, 72));
                first.addShape(rect);
                if (i == 2) {
                    // A media click whose object is the sound 2.
                    addToClientData(rect, rec(0, 0x0BC1, ints(2)));
                }
                addToClientData(rect, clicks[i]);
            }
            HSLFTextBox box = new HSLFTextBox();
            box.setAnchor(new Rectangle2D.Double(36, 288, 300, 60));
            box.setText("Ringing");
            first.addShape(box);
            byte[] effect = animationInfo(0, 0x0010, 0, 1, 1, 12, 2, 0, 0);
            // The sound reference follows the dim colour and the flags.
            ByteBuffer.wrap(effect).order(ByteOrder.LITTLE_ENDIAN).putInt(16 + 8, 1);
            addToClientData(box, effect);
            show.write(out);
        }
    }

    private static String hexOf(byte[] data) {
        StringBuilder b = new StringBuilder();
        for (byte v : data) {
            b.append(String.format("%02x", v & 0xFF));
        }
        return b.toString();
    }

    private static void soundInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (org.apache.poi.hslf.usermodel.HSLFSoundData s : show.getSoundData()) {
                System.out.println("sound " + s.getSoundName() + " " + s.getSoundType() + " "
                    + (s.getData() == null ? "-" : hexOf(s.getData())));
            }
            for (HSLFSlide slide : show.getSlides()) {
                SSSlideInfoAtom info = showInfoOf(slide);
                System.out.println("slide " + info.getSoundIdRef()
                    + " sound " + info.getEffectTransitionFlagByBit(SSSlideInfoAtom.SOUND_BIT)
                    + " loop " + info.getEffectTransitionFlagByBit(SSSlideInfoAtom.LOOP_SOUND_BIT)
                    + " stop " + info.getEffectTransitionFlagByBit(SSSlideInfoAtom.STOP_SOUND_BIT));
            }
            for (HSLFShape shape : show.getSlides().get(0).getShapes()) {
                org.apache.poi.hslf.record.InteractiveInfo click =
                    shape.getClientDataRecord((int) org.apache.poi.hslf.record.RecordTypes.InteractiveInfo.typeID);
                if (click != null) {
                    org.apache.poi.hslf.record.InteractiveInfoAtom a = click.getInteractiveInfoAtom();
                    System.out.println("click " + a.getSoundRef() + " action " + a.getAction() + " jump " + a.getJump());
                }
            }
        }
    }

    private static void metafiles(String path, String wmf, String emf, String pict) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            Object[][] files = {
                {wmf, org.apache.poi.sl.usermodel.PictureData.PictureType.WMF},
                {emf, org.apache.poi.sl.usermodel.PictureData.PictureType.EMF},
                {pict, org.apache.poi.sl.usermodel.PictureData.PictureType.PICT},
            };
            for (int i = 0; i < files.length; ++i) {
                org.apache.poi.hslf.usermodel.HSLFPictureData data = show.addPicture(
                    java.nio.file.Files.readAllBytes(java.nio.file.Path.of((String) files[i][0])),
                    (org.apache.poi.sl.usermodel.PictureData.PictureType) files[i][1]);
                org.apache.poi.hslf.usermodel.HSLFPictureShape frame = new org.apache.poi.hslf.usermodel.HSLFPictureShape(data);
                frame.setAnchor(new Rectangle2D.Double(36 + 216 * i, 72, 180, 135));
                slide.addShape(frame);
            }
            show.write(out);
        }
    }

    private static void metafileInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFShape shape : show.getSlides().get(0).getShapes()) {
                if (shape instanceof org.apache.poi.hslf.usermodel.HSLFPictureShape) {
                    org.apache.poi.hslf.usermodel.HSLFPictureData data =
                        ((org.apache.poi.hslf.usermodel.HSLFPictureShape) shape).getPictureData();
                    System.out.println("picture " + data.getType() + " " + hexOf(data.getData()));
                }
            }
        }
    }

    private static void oleObjects(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            org.apache.poi.hslf.usermodel.HSLFPictureData preview =
                show.addPicture(picture("png"), org.apache.poi.sl.usermodel.PictureData.PictureType.PNG);
            String[] progIds = {"Excel.Sheet.8", "Package"};
            // POI embeds only compound files of classes it knows.
            org.apache.poi.hpsf.ClassIDPredefined[] classes = {
                org.apache.poi.hpsf.ClassIDPredefined.EXCEL_V8, org.apache.poi.hpsf.ClassIDPredefined.OLE_V1_PACKAGE};
            for (int i = 0; i < progIds.length; ++i) {
                org.apache.poi.poifs.filesystem.POIFSFileSystem data = new org.apache.poi.poifs.filesystem.POIFSFileSystem();
                data.createDocument(new java.io.ByteArrayInputStream(
                    ("object " + (i + 1)).getBytes(StandardCharsets.US_ASCII)), "Contents");
                data.getRoot().setStorageClsid(classes[i].getClassID());
                int id = show.addEmbed(data);
                org.apache.poi.hslf.usermodel.HSLFObjectShape shape = new org.apache.poi.hslf.usermodel.HSLFObjectShape(preview);
                shape.setObjectID(id);
                shape.setAnchor(new Rectangle2D.Double(72 + 288 * i, 108, 216, 162));
                slide.addShape(shape);
                shape.setProgId(progIds[i]);
            }
            show.write(out);
        }
    }

    private static void oleInfo(String path, String dir) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFShape shape : show.getSlides().get(0).getShapes()) {
                if (!(shape instanceof org.apache.poi.hslf.usermodel.HSLFObjectShape)) {
                    continue;
                }
                org.apache.poi.hslf.usermodel.HSLFObjectShape object = (org.apache.poi.hslf.usermodel.HSLFObjectShape) shape;
                Rectangle2D a = object.getAnchor();
                System.out.println("object " + object.getObjectID() + " " + object.getProgId() + " "
                    + (int) a.getX() + "," + (int) a.getY() + " " + (int) a.getWidth() + "x" + (int) a.getHeight());
                try (java.io.InputStream in = object.getObjectData().getInputStream();
                     FileOutputStream file = new FileOutputStream(dir + "/" + object.getObjectID() + ".ole")) {
                    in.transferTo(file);
                }
            }
        }
    }

    private static void macros(String path, boolean hasMacros) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            show.createSlide().addTitle().setText("With macros");
            org.apache.poi.poifs.filesystem.POIFSFileSystem project = new org.apache.poi.poifs.filesystem.POIFSFileSystem();
            // POI embeds only compound files of classes it knows.
            project.getRoot().setStorageClsid(org.apache.poi.hpsf.ClassIDPredefined.OLE_V1_PACKAGE.getClassID());
            project.getRoot().createDirectory("VBA").createDocument("dir",
                new java.io.ByteArrayInputStream(new byte[] {1, 2, 3, 4}));
            project.createDocument(new java.io.ByteArrayInputStream(
                "ID=\"{00000000-0000-0000-0000-000000000000}\"\r\nModule=Module1\r\n".getBytes(StandardCharsets.US_ASCII)), "PROJECT");
            int id = show.addEmbed(project);
            int persist = 0;
            for (Record r : show.getDocumentRecord().getExObjList(false).getChildRecords()) {
                if (r instanceof org.apache.poi.hslf.record.ExEmbed
                    && ((org.apache.poi.hslf.record.ExEmbed) r).getExOleObjAtom().getObjID() == id) {
                    persist = ((org.apache.poi.hslf.record.ExEmbed) r).getExOleObjAtom().getObjStgDataRef();
                }
            }
            // The macro atom of POI's document names the project's storage record by its persist id.
            for (Record r : show.getDocumentRecord().getChildRecords()) {
                if (r instanceof org.apache.poi.hslf.record.DocInfoListContainer) {
                    for (Record c : r.getChildRecords()) {
                        if (c instanceof org.apache.poi.hslf.record.VBAInfoContainer) {
                            org.apache.poi.hslf.record.VBAInfoAtom atom = (org.apache.poi.hslf.record.VBAInfoAtom) c.getChildRecords()[0];
                            atom.setPersistIdRef(persist);
                            atom.setHasMacros(hasMacros);
                        }
                    }
                }
            }
            show.write(out);
        }
    }

    private static void macroInfo(String path, String dir) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (Record r : show.getDocumentRecord().getChildRecords()) {
                if (!(r instanceof org.apache.poi.hslf.record.DocInfoListContainer)) {
                    continue;
                }
                for (Record c : r.getChildRecords()) {
                    if (!(c instanceof org.apache.poi.hslf.record.VBAInfoContainer)) {
                        continue;
                    }
                    org.apache.poi.hslf.record.VBAInfoAtom atom = (org.apache.poi.hslf.record.VBAInfoAtom) c.getChildRecords()[0];
                    System.out.println("macros " + atom.getPersistIdRef() + " " + atom.isHasMacros());
                    for (org.apache.poi.hslf.usermodel.HSLFObjectData data : show.getEmbeddedObjects()) {
                        if (data.getExOleObjStg().getPersistId() == atom.getPersistIdRef()) {
                            try (java.io.InputStream in = data.getInputStream();
                                 FileOutputStream file = new FileOutputStream(dir + "/macros.ole")) {
                                in.transferTo(file);
                            }
                        }
                    }
                }
            }
        }
    }

    private static void movieInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (Record r : show.getDocumentRecord().getChildRecords()) {
                if (r instanceof org.apache.poi.hslf.record.ExObjList) {
                    for (Record c : ((org.apache.poi.hslf.record.ExObjList) r).getChildRecords()) {
                        if (c instanceof org.apache.poi.hslf.record.ExMCIMovie) {
                            org.apache.poi.hslf.record.ExVideoContainer v = ((org.apache.poi.hslf.record.ExMCIMovie) c).getExVideo();
                            System.out.println("movie " + v.getExMediaAtom().getObjectId() + " loop "
                                + v.getExMediaAtom().getFlag(org.apache.poi.hslf.record.ExMediaAtom.fLoop)
                                + " " + v.getPathAtom().getText());
                        }
                    }
                }
            }
            for (HSLFShape shape : show.getSlides().get(0).getShapes()) {
                if (shape instanceof org.apache.poi.hslf.model.MovieShape) {
                    org.apache.poi.hslf.model.MovieShape movie = (org.apache.poi.hslf.model.MovieShape) shape;
                    System.out.println("shape " + movie.getPath());
                }
            }
        }
    }

    private static void shapeInfo(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFShape shape : show.getSlideMasters().get(0).getShapes()) {
                if (shape instanceof HSLFTextShape && ((HSLFTextShape) shape).getPlaceholder() == Placeholder.HEADER) {
                    System.out.println("master header " + shape.getAnchor().getBounds());
                }
            }
            for (HSLFShape shape : show.getSlides().get(0).getShapes()) {
                if (shape instanceof org.apache.poi.hslf.usermodel.HSLFPictureShape) {
                    org.apache.poi.hslf.usermodel.HSLFPictureData data =
                        ((org.apache.poi.hslf.usermodel.HSLFPictureShape) shape).getPictureData();
                    java.awt.image.BufferedImage image =
                        javax.imageio.ImageIO.read(new java.io.ByteArrayInputStream(data.getData()));
                    System.out.println("picture " + data.getType() + " " + image.getWidth() + "x" + image.getHeight()
                        + String.format(" %06x %06x", image.getRGB(0, 0) & 0xFFFFFF, image.getRGB(3, 1) & 0xFFFFFF));
                } else if (shape instanceof HSLFTextBox) {
                    HSLFTextBox box = (HSLFTextBox) shape;
                    System.out.println("insets " + box.getLeftInset() + " " + box.getTopInset() + " "
                        + box.getRightInset() + " " + box.getBottomInset());
                } else if (shape instanceof HSLFAutoShape) {
                    HSLFFill fill = ((HSLFAutoShape) shape).getFill();
                    System.out.println("fill " + fill.getFillType() + " "
                        + (fill.getPictureData() == null ? "-" : fill.getPictureData().getType()));
                }
            }
        }
    }

    private static void backgrounds(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            java.util.List<org.apache.poi.hslf.usermodel.HSLFSheet> sheets = new java.util.ArrayList<>(show.getSlideMasters());
            for (HSLFSlide slide : show.getSlides()) {
                if (!slide.getFollowMasterBackground()) {
                    sheets.add(slide);
                }
            }
            for (org.apache.poi.hslf.usermodel.HSLFSheet master : sheets) {
                HSLFFill fill = master.getBackground().getFill();
                if (fill.getPictureData() != null) {
                    System.out.println("picture " + fill.getFillType() + " " + fill.getPictureData().getType());
                    continue;
                }
                java.awt.Color c = fill.getForegroundColor();
                System.out.println("background " + fill.getFillType() + " "
                    + (c == null ? "-" : String.format("%02x%02x%02x", c.getRed(), c.getGreen(), c.getBlue())));
                org.apache.poi.sl.usermodel.PaintStyle paint = fill.getFillStyle().getPaint();
                if (paint instanceof org.apache.poi.sl.usermodel.PaintStyle.GradientPaint) {
                    org.apache.poi.sl.usermodel.PaintStyle.GradientPaint g =
                        (org.apache.poi.sl.usermodel.PaintStyle.GradientPaint) paint;
                    StringBuilder colors = new StringBuilder();
                    for (org.apache.poi.sl.usermodel.ColorStyle cs : g.getGradientColors()) {
                        java.awt.Color k = cs.getColor();
                        colors.append(String.format(" %02x%02x%02x", k.getRed(), k.getGreen(), k.getBlue()));
                    }
                    System.out.println("gradient " + g.getGradientType() + " angle " + (int) g.getGradientAngle() + colors);
                }
            }
        }
    }

    private static String runs(HSLFTextParagraph p) {
        StringBuilder s = new StringBuilder();
        for (HSLFTextRun r : p.getTextRuns()) {
            String t = r.getRawText().replace("\r", "").replace("\u000b", "\n");
            if (t.isEmpty()) {
                continue;
            }
            String marks = (r.isBold() ? "b" : "") + (r.isItalic() ? "i" : "") + (r.isUnderlined() ? "u" : "");
            s.append(marks.isEmpty() ? t : "[" + marks + "]" + t + "[/" + marks + "]");
        }
        return s.toString();
    }

    private static void dump(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            System.out.println("size " + (int) show.getPageSize().getWidth() + "x" + (int) show.getPageSize().getHeight());
            for (HSLFSlide slide : show.getSlides()) {
                System.out.println("slide");
                for (HSLFShape shape : slide.getShapes()) {
                    if (!(shape instanceof HSLFTextShape) || ((HSLFTextShape) shape).getText().isEmpty()) {
                        System.out.println("shape");
                        continue;
                    }
                    HSLFTextShape text = (HSLFTextShape) shape;
                    Placeholder ph = text.getPlaceholder();
                    String kind = ph == Placeholder.TITLE || ph == Placeholder.CENTERED_TITLE ? "title"
                        : ph == Placeholder.BODY ? "body" : "text";
                    List<HSLFTextParagraph> paras = text.getTextParagraphs();
                    for (HSLFTextParagraph p : paras) {
                        System.out.println(kind + " " + (kind.equals("body") ? p.getIndentLevel() : 0) + " " + runs(p));
                    }
                }
            }
        }
    }
}
