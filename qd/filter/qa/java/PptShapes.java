import org.apache.poi.hslf.model.HeadersFooters;
import org.apache.poi.hslf.usermodel.HSLFAutoShape;
import org.apache.poi.hslf.usermodel.HSLFConnectorShape;
import org.apache.poi.hslf.usermodel.HSLFFill;
import org.apache.poi.hslf.usermodel.HSLFFreeformShape;
import org.apache.poi.hslf.usermodel.HSLFGroupShape;
import org.apache.poi.hslf.usermodel.HSLFLine;
import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSimpleShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextBox;
import org.apache.poi.hslf.usermodel.HSLFTextParagraph;
import org.apache.poi.hslf.usermodel.HSLFTextRun;
import org.apache.poi.hslf.usermodel.HSLFTextShape;
import org.apache.poi.sl.usermodel.LineDecoration;
import org.apache.poi.sl.usermodel.ShapeType;
import org.apache.poi.sl.usermodel.StrokeStyle;

import java.awt.Color;
import java.awt.geom.Rectangle2D;
import java.io.FileInputStream;
import java.io.FileOutputStream;

/**
 * AutoShapes, fills, lines, text runs and header/footer placeholders for the binary import's and
 * export's tests, written and read by Apache POI:
 *   PptShapes write OUT.ppt [LAST] a slide per 50 shape types: one AutoShape of every type the
 *                                 format defines up to LAST (200) (not lines, connectors,
 *                                 picture frames, host controls or text boxes), each filled in a colour of its own,
 *                                 outlined, every fifth with text; then a slide of fills, lines
 *                                 (horizontal, vertical, flipped, dashed), no fill, no line,
 *                                 and a text box of runs in sizes and colours; the slides show
 *                                 the footer "Quor footer" and their numbers, not the date
 *   PptShapes deck OUT.ppt SLIDES SHAPES  SLIDES slides of SHAPES AutoShapes each, their types
 *                                 in turn, filled and outlined, every third with a text of two
 *                                 runs in their sizes and colours (the benchmark's deck)
 *   PptShapes groups OUT.ppt      one slide: a group of two inches by one (its own
 *                                 coordinates 100 by 50) holding a red rectangle and a blue
 *                                 ellipse, a green bar turned by 30 degrees, an orange
 *                                 rectangle turned by 90, a purple freeform triangle and a
 *                                 teal freeform closed by a curve
 *   PptShapes composed OUT.ppt    four slides: groups in groups (a group turned by 20 degrees
 *                                 holding a red rectangle and a group mirrored left to right
 *                                 holding a blue ellipse over a green bar and an orange right
 *                                 triangle; a group turned by 90
 *                                 degrees and mirrored top to bottom holding an orange and a
 *                                 purple square); lines, a freeform and a connector with arrow
 *                                 heads of every kind and size; shades (two colours at 0 and 90
 *                                 degrees, a list of three mirrored and of three colours, a focus
 *                                 in the middle and at the end, about the middle); text runs in
 *                                 Courier New, DejaVu Serif and a font index beyond the list,
 *                                 and connectors glued by the solver's rules to two rectangles
 *                                 and an ellipse, one of them to shapes the slide has not;
 *                                 connectors from four squares' sides to an ellipse's sites
 *                                 between its sides (1, 3, 5 and 7)
 *   PptShapes outlines OUT.ppt    one slide: a rectangle, a round rectangle, a diamond and an
 *                                 ellipse (120 by 90 points from 36, 72 a row, 160 apart)
 *                                 filled light yellow with the outline POI gives them, then
 *                                 the same row at 252 outlined in 003399, half a point wide
 *   PptShapes png IN.ppt N OUT.png  POI's own drawing of slide N at a pixel a point
 *   PptShapes read IN.ppt         what POI reads: per slide "slide N footer TEXT|- number B date
 *                                 B", then a line per shape: its type's number, its anchor in
 *                                 points, fill colour or "none", line colour or "none" with its
 *                                 width in points and dash style (the number the file holds), flips, and
 *                                 for text each run as [size colour text]
 */
public final class PptShapes {
    private PptShapes() {}

    private static final int[] SKIPPED = {0, 20, 32, 33, 34, 35, 36, 37, 38, 39, 40, 75, 201, 202};

    private static boolean skipped(int id) {
        for (int s : SKIPPED) {
            if (s == id) {
                return true;
            }
        }
        return false;
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("deck")) {
            deck(args[1], Integer.parseInt(args[2]), Integer.parseInt(args[3]));
        } else if (args[0].equals("png")) {
            png(args[1], Integer.parseInt(args[2]), args[3]);
        } else if (args[0].equals("groups")) {
            groups(args[1]);
        } else if (args[0].equals("composed")) {
            composed(args[1]);
        } else if (args[0].equals("outlines")) {
            outlines(args[1]);
        } else if (args[0].equals("write")) {
            write(args[1], args.length > 2 ? Integer.parseInt(args[2]) : 200);
        } else {
            read(args[1]);
        }
    }

    private static void write(String path, int lastType) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = null;
            int n = 0;
            for (int id = 1; id <= lastType; ++id) {
                if (skipped(id)) {
                    continue;
                }
                if (n % 50 == 0) {
                    slide = show.createSlide();
                }
                int cell = n % 50;
                HSLFAutoShape shape = new HSLFAutoShape(ShapeType.forId(id, false));
                shape.setAnchor(new Rectangle2D.Double(10 + 70 * (cell % 10), 20 + 100 * (cell / 10), 60, 60));
                shape.setFillColor(new Color((id * 37) % 256, (id * 71) % 256, (id * 113) % 256));
                shape.setLineColor(new Color(0x10, 0x20, id % 256));
                shape.setLineWidth(1 + id % 4);
                if (id % 5 == 0) {
                    shape.setText("T" + id);
                }
                slide.addShape(shape);
                ++n;
            }
            slide = show.createSlide();
            HSLFAutoShape rect = new HSLFAutoShape(ShapeType.RECT);
            rect.setAnchor(new Rectangle2D.Double(36, 36, 144, 72));
            rect.setFillColor(new Color(0xCC, 0x33, 0x00));
            rect.setLineColor(new Color(0x00, 0x33, 0x66));
            rect.setLineWidth(3);
            slide.addShape(rect);
            HSLFAutoShape ring = new HSLFAutoShape(ShapeType.ELLIPSE);
            ring.setAnchor(new Rectangle2D.Double(216, 36, 144, 72));
            ring.setFillColor(null);
            ring.setLineColor(new Color(0x00, 0x80, 0x00));
            ring.setLineDash(StrokeStyle.LineDash.DASH);
            slide.addShape(ring);
            HSLFAutoShape plain = new HSLFAutoShape(ShapeType.ROUND_RECT);
            plain.setAnchor(new Rectangle2D.Double(396, 36, 144, 72));
            plain.setFillColor(new Color(0xFF, 0xCC, 0x00));
            plain.setLineColor(null);
            slide.addShape(plain);
            Object[][] lines = {
                {new Rectangle2D.Double(36, 180, 432, 0), false, new Color(0x00, 0xAA, 0x00), StrokeStyle.LineDash.DOT},
                {new Rectangle2D.Double(540, 144, 0, 216), false, new Color(0xAA, 0x00, 0xAA), StrokeStyle.LineDash.SOLID},
                {new Rectangle2D.Double(36, 216, 144, 108), true, new Color(0x33, 0x33, 0x33), StrokeStyle.LineDash.LG_DASH_DOT},
            };
            for (Object[] l : lines) {
                HSLFLine line = new HSLFLine();
                line.setAnchor((Rectangle2D) l[0]);
                line.setFlipHorizontal((Boolean) l[1]);
                line.setLineColor((Color) l[2]);
                line.setLineWidth(2);
                line.setLineDash((StrokeStyle.LineDash) l[3]);
                slide.addShape(line);
            }
            HSLFTextBox box = new HSLFTextBox();
            box.setAnchor(new Rectangle2D.Double(216, 252, 432, 144));
            box.setText("Big");
            HSLFTextRun big = box.getTextParagraphs().get(0).getTextRuns().get(0);
            big.setFontSize(40.0);
            big.setFontColor(new Color(0xFF, 0x00, 0x00));
            HSLFTextRun small = box.appendText(" small", false);
            small.setFontSize(12.0);
            small.setFontColor(new Color(0x00, 0x00, 0xFF));
            HSLFTextRun next = box.appendText("next", true);
            next.setFontSize(24.0);
            next.setFontColor(new Color(0x00, 0x80, 0x80));
            slide.addShape(box);
            HeadersFooters hf = show.getSlideHeadersFooters();
            hf.setFootersText("Quor footer");
            hf.setFooterVisible(true);
            hf.setSlideNumberVisible(true);
            hf.setDateTimeVisible(false);
            show.write(out);
        }
    }

    private static void outlines(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            ShapeType[] types = {ShapeType.RECT, ShapeType.ROUND_RECT, ShapeType.DIAMOND, ShapeType.ELLIPSE};
            for (int row = 0; row < 2; ++row) {
                for (int i = 0; i < types.length; ++i) {
                    HSLFAutoShape shape = new HSLFAutoShape(types[i]);
                    shape.setAnchor(new Rectangle2D.Double(36 + 160 * i, 72 + 180 * row, 120, 90));
                    shape.setFillColor(new Color(0xFF, 0xFF, 0xCC));
                    if (row == 1) {
                        shape.setLineColor(new Color(0x00, 0x33, 0x99));
                        shape.setLineWidth(0.5);
                    }
                    slide.addShape(shape);
                }
            }
            show.write(out);
        }
    }

    private static HSLFAutoShape filled(ShapeType type, Rectangle2D anchor, Color fill) {
        HSLFAutoShape shape = new HSLFAutoShape(type);
        shape.setAnchor(anchor);
        shape.setFillColor(fill);
        shape.setLineColor(null);
        return shape;
    }

    private static void groups(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            HSLFSlide slide = show.createSlide();
            HSLFGroupShape group = slide.createGroup();
            group.setAnchor(new Rectangle2D.Double(36, 36, 288, 144));
            group.setInteriorAnchor(new Rectangle2D.Double(0, 0, 100, 50));
            group.addShape(filled(ShapeType.RECT, new Rectangle2D.Double(0, 0, 40, 50), new Color(0xFF, 0, 0)));
            group.addShape(filled(ShapeType.ELLIPSE, new Rectangle2D.Double(60, 0, 40, 50), new Color(0, 0, 0xFF)));
            HSLFAutoShape bar = filled(ShapeType.RECT, new Rectangle2D.Double(432, 300, 216, 36), new Color(0, 0x99, 0));
            bar.setRotation(30);
            slide.addShape(bar);
            HSLFAutoShape upright = filled(ShapeType.RECT, new Rectangle2D.Double(468, 420, 144, 72), new Color(0xFF, 0x99, 0));
            upright.setRotation(90);
            slide.addShape(upright);
            java.awt.geom.Path2D.Double triangle = new java.awt.geom.Path2D.Double();
            triangle.moveTo(72, 250);
            triangle.lineTo(288, 250);
            triangle.lineTo(180, 380);
            triangle.closePath();
            java.awt.geom.Path2D.Double bowl = new java.awt.geom.Path2D.Double();
            bowl.moveTo(72, 420);
            bowl.curveTo(72, 520, 288, 520, 288, 420);
            bowl.closePath();
            Object[][] freeforms = {{triangle, new Color(0x80, 0, 0x80)}, {bowl, new Color(0, 0x80, 0x80)}};
            for (Object[] f : freeforms) {
                HSLFFreeformShape shape = new HSLFFreeformShape();
                shape.setPath((java.awt.geom.Path2D.Double) f[0]);
                shape.setFillColor((Color) f[1]);
                shape.setLineColor(null);
                slide.addShape(shape);
            }
            show.write(out);
        }
    }

    private static void composed(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            composedGroups(show.createSlide());
            composedLines(show.createSlide());
            composedShades(show.createSlide());
            composedTextAndConnectors(show.createSlide());
            composedEllipseSites(show.createSlide());
            show.write(out);
        }
    }

    // POI's groups have no properties record of their own to hold a turn.
    private static void turn(HSLFGroupShape group, double degrees) {
        org.apache.poi.ddf.EscherOptRecord opt = new org.apache.poi.ddf.EscherOptRecord();
        opt.setRecordId(org.apache.poi.ddf.EscherOptRecord.RECORD_ID);
        group.getSpContainer().getChildContainers().get(0).addChildRecord(opt);
        group.setRotation(degrees);
    }

    private static void composedGroups(HSLFSlide slide) {
        HSLFGroupShape outer = slide.createGroup();
        outer.setAnchor(new Rectangle2D.Double(72, 72, 288, 216));
        outer.setInteriorAnchor(new Rectangle2D.Double(0, 0, 100, 75));
        turn(outer, 20);
        outer.addShape(filled(ShapeType.RECT, new Rectangle2D.Double(0, 0, 40, 75), new Color(0xFF, 0, 0)));
        HSLFGroupShape inner = outer.createGroup();
        inner.setAnchor(new Rectangle2D.Double(50, 0, 50, 75));
        inner.setInteriorAnchor(new Rectangle2D.Double(0, 0, 10, 10));
        inner.setFlipHorizontal(true);
        inner.addShape(filled(ShapeType.ELLIPSE, new Rectangle2D.Double(0, 0, 5, 5), new Color(0, 0, 0xFF)));
        inner.addShape(filled(ShapeType.RECT, new Rectangle2D.Double(0, 6, 10, 4), new Color(0, 0x99, 0)));
        inner.addShape(filled(ShapeType.RT_TRIANGLE, new Rectangle2D.Double(5, 0, 5, 5), new Color(0xFF, 0x99, 0)));
        HSLFGroupShape upright = slide.createGroup();
        upright.setAnchor(new Rectangle2D.Double(432, 288, 216, 108));
        upright.setInteriorAnchor(new Rectangle2D.Double(0, 0, 100, 50));
        turn(upright, 90);
        upright.setFlipVertical(true);
        upright.addShape(filled(ShapeType.RECT, new Rectangle2D.Double(0, 0, 50, 50), new Color(0xFF, 0x99, 0)));
        upright.addShape(filled(ShapeType.RECT, new Rectangle2D.Double(50, 0, 50, 50), new Color(0x80, 0, 0x80)));
    }

    private static void arrows(HSLFSimpleShape shape, LineDecoration.DecorationShape head,
                               LineDecoration.DecorationSize headSize, LineDecoration.DecorationShape tail,
                               LineDecoration.DecorationSize tailSize) {
        shape.setLineColor(new Color(0, 0, 0x80));
        shape.setLineWidth(4);
        shape.setLineHeadDecoration(head);
        shape.setLineHeadWidth(headSize);
        shape.setLineHeadLength(headSize);
        shape.setLineTailDecoration(tail);
        shape.setLineTailWidth(tailSize);
        shape.setLineTailLength(tailSize);
    }

    private static void composedLines(HSLFSlide slide) {
        Object[][] lines = {
            {new Rectangle2D.Double(72, 72, 432, 0), LineDecoration.DecorationShape.TRIANGLE,
             LineDecoration.DecorationSize.LARGE, LineDecoration.DecorationShape.OVAL, LineDecoration.DecorationSize.MEDIUM},
            {new Rectangle2D.Double(72, 180, 432, 0), LineDecoration.DecorationShape.DIAMOND,
             LineDecoration.DecorationSize.MEDIUM, LineDecoration.DecorationShape.STEALTH, LineDecoration.DecorationSize.LARGE},
        };
        for (Object[] l : lines) {
            HSLFLine line = new HSLFLine();
            line.setAnchor((Rectangle2D) l[0]);
            arrows(line, (LineDecoration.DecorationShape) l[1], (LineDecoration.DecorationSize) l[2],
                   (LineDecoration.DecorationShape) l[3], (LineDecoration.DecorationSize) l[4]);
            slide.addShape(line);
        }
        java.awt.geom.Path2D.Double zigzag = new java.awt.geom.Path2D.Double();
        zigzag.moveTo(72, 300);
        zigzag.lineTo(216, 380);
        zigzag.lineTo(360, 300);
        HSLFFreeformShape freeform = new HSLFFreeformShape();
        freeform.setPath(zigzag);
        freeform.setFillColor(null);
        arrows(freeform, LineDecoration.DecorationShape.NONE, LineDecoration.DecorationSize.MEDIUM,
               LineDecoration.DecorationShape.ARROW, LineDecoration.DecorationSize.SMALL);
        slide.addShape(freeform);
        HSLFConnectorShape connector = slide.createConnector();
        connector.setShapeType(ShapeType.STRAIGHT_CONNECTOR_1);
        connector.setAnchor(new Rectangle2D.Double(432, 300, 216, 0));
        arrows(connector, LineDecoration.DecorationShape.NONE, LineDecoration.DecorationSize.MEDIUM,
               LineDecoration.DecorationShape.TRIANGLE, LineDecoration.DecorationSize.MEDIUM);
    }

    // A shade's colours along it: each colour with its place as a 16.16 fraction.
    private static void shadeColours(HSLFSimpleShape shape, Color[] colours, double[] places) {
        byte[] data = new byte[6 + 8 * colours.length];
        org.apache.poi.util.LittleEndian.putShort(data, 0, (short) colours.length);
        org.apache.poi.util.LittleEndian.putShort(data, 2, (short) colours.length);
        org.apache.poi.util.LittleEndian.putShort(data, 4, (short) 8);
        for (int i = 0; i < colours.length; ++i) {
            Color c = colours[i];
            org.apache.poi.util.LittleEndian.putInt(data, 6 + 8 * i, c.getRed() | c.getGreen() << 8 | c.getBlue() << 16);
            org.apache.poi.util.LittleEndian.putInt(data, 10 + 8 * i, (int) Math.round(places[i] * 65536));
        }
        org.apache.poi.ddf.EscherArrayProperty p = new org.apache.poi.ddf.EscherArrayProperty(
            org.apache.poi.ddf.EscherProperties.FILL__SHADECOLORS, false, data);
        shape.getEscherOptRecord().addEscherProperty(p);
    }

    private static HSLFAutoShape shaded(HSLFSlide slide, int x, int y, int type, int angle, Color fill, Color back) {
        HSLFAutoShape shape = new HSLFAutoShape(ShapeType.RECT);
        shape.setAnchor(new Rectangle2D.Double(x, y, 144, 144));
        shape.setLineColor(null);
        shape.getFill().setFillType(type);
        shape.getFill().setForegroundColor(fill);
        shape.getFill().setBackgroundColor(back);
        shape.setEscherProperty(org.apache.poi.ddf.EscherProperties.FILL__ANGLE, angle << 16);
        slide.addShape(shape);
        return shape;
    }

    private static void composedShades(HSLFSlide slide) {
        Color red = new Color(0xFF, 0, 0), blue = new Color(0, 0, 0xFF), white = Color.WHITE, green = new Color(0, 0xAA, 0);
        shaded(slide, 36, 36, HSLFFill.FILL_SHADE, 0, red, blue);
        shaded(slide, 216, 36, HSLFFill.FILL_SHADE, 90, red, blue);
        shadeColours(shaded(slide, 396, 36, HSLFFill.FILL_SHADE, 0, red, blue),
                     new Color[] {red, white, red}, new double[] {0, 0.5, 1});
        shadeColours(shaded(slide, 576, 36, HSLFFill.FILL_SHADE, 0, red, blue),
                     new Color[] {red, green, blue}, new double[] {0, 0.5, 1});
        shaded(slide, 36, 252, HSLFFill.FILL_SHADE, 0, red, blue)
            .setEscherProperty(org.apache.poi.ddf.EscherProperties.FILL__FOCUS, 50);
        shaded(slide, 216, 252, HSLFFill.FILL_SHADE, 0, red, blue)
            .setEscherProperty(org.apache.poi.ddf.EscherProperties.FILL__FOCUS, 100);
        HSLFAutoShape centre = shaded(slide, 396, 252, HSLFFill.FILL_SHADE_CENTER, 0, red, blue);
        for (short p : new short[] {org.apache.poi.ddf.EscherProperties.FILL__TOLEFT, org.apache.poi.ddf.EscherProperties.FILL__TOTOP,
                                    org.apache.poi.ddf.EscherProperties.FILL__TORIGHT, org.apache.poi.ddf.EscherProperties.FILL__TOBOTTOM}) {
            centre.setEscherProperty(p, 0x8000);
        }
    }

    // A connector rule of the solver: the connector's id, its shapes' and their sites.
    private static byte[] rule(int id, int start, int end, int connector, int startSite, int endSite) {
        byte[] r = new byte[8 + 24];
        org.apache.poi.util.LittleEndian.putShort(r, 0, (short) 0x0001);
        org.apache.poi.util.LittleEndian.putShort(r, 2, (short) 0xF012);
        org.apache.poi.util.LittleEndian.putInt(r, 4, 24);
        int[] v = {id, start, end, connector, startSite, endSite};
        for (int i = 0; i < v.length; ++i) {
            org.apache.poi.util.LittleEndian.putInt(r, 8 + 4 * i, v[i]);
        }
        return r;
    }

    private static HSLFConnectorShape connector(HSLFSlide slide, ShapeType type, Rectangle2D anchor) {
        HSLFConnectorShape c = slide.createConnector();
        c.setShapeType(type);
        c.setAnchor(anchor);
        c.setLineColor(new Color(0, 0, 0));
        c.setLineWidth(3);
        return c;
    }

    private static void composedTextAndConnectors(HSLFSlide slide) throws Exception {
        HSLFTextBox box = new HSLFTextBox();
        box.setAnchor(new Rectangle2D.Double(36, 36, 648, 72));
        box.setText("Mono");
        box.getTextParagraphs().get(0).getTextRuns().get(0).setFontFamily("Courier New");
        box.appendText(" serif", false).setFontFamily("DejaVu Serif");
        box.appendText(" beyond", false).setFontIndex(99);
        slide.addShape(box);
        HSLFAutoShape a = filled(ShapeType.RECT, new Rectangle2D.Double(72, 216, 144, 72), new Color(0xFF, 0, 0));
        HSLFAutoShape b = filled(ShapeType.RECT, new Rectangle2D.Double(432, 216, 144, 72), new Color(0, 0, 0xFF));
        HSLFAutoShape e = filled(ShapeType.ELLIPSE, new Rectangle2D.Double(288, 396, 144, 72), new Color(0, 0x99, 0));
        slide.addShape(a);
        slide.addShape(b);
        slide.addShape(e);
        // From the first rectangle's right to the second's left; from its bottom to the
        // ellipse's left; one whose rule names shapes the slide has not.
        HSLFConnectorShape straight = connector(slide, ShapeType.STRAIGHT_CONNECTOR_1, new Rectangle2D.Double(216, 252, 216, 0));
        HSLFConnectorShape bent = connector(slide, ShapeType.BENT_CONNECTOR_2, new Rectangle2D.Double(144, 288, 144, 144));
        HSLFConnectorShape lost = connector(slide, ShapeType.STRAIGHT_CONNECTOR_1, new Rectangle2D.Double(72, 500, 576, 0));
        org.apache.poi.ddf.EscherContainerRecord solver = new org.apache.poi.ddf.EscherContainerRecord();
        solver.setRecordId((short) 0xF005);
        solver.setOptions((short) 0x000F);
        for (byte[] r : new byte[][] {rule(1, a.getShapeId(), b.getShapeId(), straight.getShapeId(), 3, 1),
                                      rule(2, a.getShapeId(), e.getShapeId(), bent.getShapeId(), 2, 2),
                                      rule(3, 9998, 9999, lost.getShapeId(), 0, 0)}) {
            org.apache.poi.ddf.UnknownEscherRecord record = new org.apache.poi.ddf.UnknownEscherRecord();
            record.fillFields(r, 0, new org.apache.poi.ddf.DefaultEscherRecordFactory());
            solver.addChildRecord(record);
        }
        slide.getPPDrawing().getDgContainer().addChildRecord(solver);
    }

    // An ellipse at 288,216 of 144 by 108 points and four squares beyond its corners, each
    // glued from its side nearer the ellipse to the ellipse's site between two sides.
    private static void composedEllipseSites(HSLFSlide slide) throws Exception {
        HSLFAutoShape e = filled(ShapeType.ELLIPSE, new Rectangle2D.Double(288, 216, 144, 108), new Color(0, 0x99, 0));
        slide.addShape(e);
        double[][] squares = {{144, 72}, {144, 432}, {540, 432}, {540, 72}};
        int[] squareSites = {2, 0, 0, 2};
        org.apache.poi.ddf.EscherContainerRecord solver = new org.apache.poi.ddf.EscherContainerRecord();
        solver.setRecordId((short) 0xF005);
        solver.setOptions((short) 0x000F);
        for (int i = 0; i < 4; ++i) {
            HSLFAutoShape square = filled(ShapeType.RECT, new Rectangle2D.Double(squares[i][0], squares[i][1], 36, 36), new Color(0, 0, 0xFF));
            slide.addShape(square);
            HSLFConnectorShape c = connector(slide, ShapeType.STRAIGHT_CONNECTOR_1, new Rectangle2D.Double(162, 108, 144, 144));
            org.apache.poi.ddf.UnknownEscherRecord record = new org.apache.poi.ddf.UnknownEscherRecord();
            record.fillFields(rule(i + 1, square.getShapeId(), e.getShapeId(), c.getShapeId(), squareSites[i], 2 * i + 1), 0,
                new org.apache.poi.ddf.DefaultEscherRecordFactory());
            solver.addChildRecord(record);
        }
        slide.getPPDrawing().getDgContainer().addChildRecord(solver);
    }

    private static void png(String path, int slideNumber, String out) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            java.awt.Dimension size = show.getPageSize();
            java.awt.image.BufferedImage image = new java.awt.image.BufferedImage(
                size.width, size.height, java.awt.image.BufferedImage.TYPE_INT_RGB);
            java.awt.Graphics2D g = image.createGraphics();
            g.setPaint(Color.WHITE);
            g.fillRect(0, 0, size.width, size.height);
            show.getSlides().get(slideNumber - 1).draw(g);
            g.dispose();
            javax.imageio.ImageIO.write(image, "png", new java.io.File(out));
        }
    }

    private static void deck(String path, int slides, int shapes) throws Exception {
        java.util.List<Integer> types = new java.util.ArrayList<>();
        for (int id = 1; id <= 200; ++id) {
            if (!skipped(id)) {
                types.add(id);
            }
        }
        try (HSLFSlideShow show = new HSLFSlideShow(); FileOutputStream out = new FileOutputStream(path)) {
            int n = 0;
            for (int i = 0; i < slides; ++i) {
                HSLFSlide slide = show.createSlide();
                for (int k = 0; k < shapes; ++k, ++n) {
                    HSLFAutoShape shape = new HSLFAutoShape(ShapeType.forId(types.get(n % types.size()), false));
                    shape.setAnchor(new Rectangle2D.Double(10 + 7 * (k % 100), 20 + 5 * (k / 100 % 100), 60, 40));
                    shape.setFillColor(new Color((n * 37) % 256, (n * 71) % 256, (n * 113) % 256));
                    shape.setLineColor(new Color(0x10, 0x20, n % 256));
                    if (k % 3 == 0) {
                        shape.setText("Shape ");
                        HSLFTextRun first = shape.getTextParagraphs().get(0).getTextRuns().get(0);
                        first.setFontSize(20.0);
                        first.setFontColor(new Color(0xCC, 0x00, 0x00));
                        HSLFTextRun second = shape.appendText(Integer.toString(n), false);
                        second.setFontSize(12.0);
                        second.setFontColor(new Color(0x00, 0x00, 0xCC));
                    }
                    slide.addShape(shape);
                }
            }
            show.write(out);
        }
    }

    private static String colour(Color c) {
        return c == null ? "none" : String.format("%06x", c.getRGB() & 0xFFFFFF);
    }

    private static String number(double d) {
        return d == Math.rint(d) ? Long.toString(Math.round(d)) : String.format("%.2f", d);
    }

    static String facts(HSLFShape shape) {
        Rectangle2D a = shape.getAnchor();
        StringBuilder s = new StringBuilder();
        s.append(shape.getShapeType() == null ? -1 : shape.getShapeType().nativeId).append(' ')
            .append(Math.round(a.getX())).append(' ').append(Math.round(a.getY())).append(' ')
            .append(Math.round(a.getWidth())).append(' ').append(Math.round(a.getHeight()));
        if (shape instanceof HSLFSimpleShape) {
            HSLFSimpleShape simple = (HSLFSimpleShape) shape;
            s.append(" fill ").append(colour(simple.getFillColor()));
            Color line = simple.getLineColor();
            s.append(" line ").append(colour(line));
            if (line != null) {
                // The file's dash style as it stands: POI numbers its dash styles one above the
                // format's and writes its own numbers.
                s.append(" width ").append(number(simple.getLineWidth())).append(" dash ")
                    .append(simple.getEscherProperty(org.apache.poi.ddf.EscherProperties.LINESTYLE__LINEDASHING, 0));
            }
            s.append(simple.getFlipHorizontal() ? " flipH" : "").append(simple.getFlipVertical() ? " flipV" : "");
        }
        if (shape instanceof HSLFTextShape && !((HSLFTextShape) shape).getText().isEmpty()) {
            for (HSLFTextParagraph p : ((HSLFTextShape) shape).getTextParagraphs()) {
                for (HSLFTextRun r : p.getTextRuns()) {
                    String t = r.getRawText().replace("\r", "").replace("\u000b", "");
                    if (t.isEmpty()) {
                        continue;
                    }
                    Double size = r.getFontSize();
                    Color c = r.getFontColor() == null ? null : r.getFontColor().getSolidColor().getColor();
                    s.append(" [").append(size == null ? "-" : number(size)).append(' ').append(colour(c))
                        .append(' ').append(t).append(']');
                }
            }
        }
        return s.toString();
    }

    private static void read(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlide slide : show.getSlides()) {
                HeadersFooters hf = slide.getHeadersFooters();
                System.out.println("slide " + slide.getSlideNumber() + " footer "
                    + (hf.isFooterVisible() && hf.getFooterText() != null ? hf.getFooterText() : "-")
                    + " number " + hf.isSlideNumberVisible() + " date " + hf.isDateTimeVisible());
                for (HSLFShape shape : slide.getShapes()) {
                    System.out.println(facts(shape));
                }
            }
        }
    }
}
