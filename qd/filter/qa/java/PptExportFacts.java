import org.apache.poi.ddf.EscherArrayProperty;
import org.apache.poi.ddf.EscherContainerRecord;
import org.apache.poi.ddf.EscherProperties;
import org.apache.poi.ddf.EscherProperty;
import org.apache.poi.ddf.EscherRecord;
import org.apache.poi.hslf.usermodel.HSLFConnectorShape;
import org.apache.poi.hslf.usermodel.HSLFFreeformShape;
import org.apache.poi.hslf.usermodel.HSLFGroupShape;
import org.apache.poi.hslf.usermodel.HSLFPictureData;
import org.apache.poi.hslf.usermodel.HSLFPictureShape;
import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSimpleShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.util.LittleEndian;

import java.awt.geom.Rectangle2D;
import java.io.FileInputStream;
import java.security.MessageDigest;

/**
 * What Apache POI reads of the shapes the binary export wrote, a line per shape (a group's
 * members after it, indented by two blanks a level):
 *   KIND TYPE X Y W H turn DEGREES [flipH] [flipV] ...
 * KIND is POI's class (auto, line, freeform, picture, group, connector), TYPE the shape type's
 * number in the file, the anchor in whole points and the turn in whole degrees as POI gives them; a
 * shaded fill's "fill-type N FILL BACK shade ANGLE COLOUR@PERCENT..." (POI's gradient), a click's
 * "click ACTION JUMP [PROGRAM]" (the interaction's numbers); then for
 * a freeform "vertices N path X Y W H" (the drawn path's bound in whole points), for a picture
 * "picture SHA-256 BYTES", and for each connector rule of the slide a line
 *   rule CONNECTOR_ID START_ID START_SITE END_ID END_SITE
 * Each shape line also says its id ("id N"). A slide's notes page gives a line "notes TEXT" per
 * text shape, its paragraphs joined by "|"; its show settings a line "transition EFFECT DIRECTION
 * SPEED FLAGS TIME [sound REF]" as the file holds them, and after the slides a line "sound NAME TYPE
 * BYTES SHA-256" per sound of the sound collection. With DIR, each picture's data is written there as
 * picture-N.EXT, N counting the pictures shown from 1, EXT the type POI gives it. A notes page
 * gives "notes-placeholder PLACEHOLDER X Y W H" per placeholder. With "masters", a line
 * "master PLACEHOLDER X Y W H" per shape of each main master ("-" for a shape of its own).
 * With "slides", a line "slide NUMBER NAME layout GEOMETRY" per slide (POI's name and its name of
 * the layout record's geometry), then "  PLACEHOLDER TEXT-TYPE KIND" per shape ("-" where none).
 *   PptExportFacts IN.ppt [DIR]
 *   PptExportFacts masters IN.ppt
 *   PptExportFacts slides IN.ppt
 */
public final class PptExportFacts {
    private PptExportFacts() {}

    // A colour as the file keeps it (red in the low byte) as red, green, blue.
    private static String hexColour(int bgr) {
        return String.format("%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }

    private static long r(double d) {
        return Math.round(d);
    }

    private static String hex(byte[] data) throws Exception {
        StringBuilder s = new StringBuilder();
        for (byte b : MessageDigest.getInstance("SHA-256").digest(data)) {
            s.append(String.format("%02x", b & 0xFF));
        }
        return s.toString();
    }

    private static String kind(HSLFShape shape) {
        if (shape instanceof HSLFGroupShape) {
            return "group";
        }
        if (shape instanceof HSLFPictureShape) {
            return "picture";
        }
        if (shape instanceof HSLFFreeformShape) {
            return "freeform";
        }
        if (shape instanceof HSLFConnectorShape) {
            return "connector";
        }
        if (shape instanceof org.apache.poi.hslf.usermodel.HSLFLine) {
            return "line";
        }
        return "auto";
    }

    private static String dir;
    private static int pictures;

    private static void print(HSLFShape shape, String indent) throws Exception {
        Rectangle2D a = shape.getAnchor();
        // The type as the file holds it: POI maps some (the picture frame) to others.
        // A group's is in the first container of its group container.
        EscherContainerRecord holder = shape.getSpContainer();
        if (shape instanceof HSLFGroupShape && !holder.getChildContainers().isEmpty()) {
            holder = holder.getChildContainers().get(0);
        }
        org.apache.poi.ddf.EscherSpRecord sp = holder.getChildById(
            org.apache.poi.ddf.EscherSpRecord.RECORD_ID);
        StringBuilder s = new StringBuilder(indent);
        s.append(kind(shape)).append(' ')
            .append(sp == null ? -1 : sp.getShapeType()).append(' ')
            .append(r(a.getX())).append(' ').append(r(a.getY())).append(' ')
            .append(r(a.getWidth())).append(' ').append(r(a.getHeight()))
            .append(" id ").append(shape.getShapeId());
        if (shape instanceof HSLFSimpleShape) {
            HSLFSimpleShape simple = (HSLFSimpleShape) shape;
            s.append(" turn ").append(r(simple.getRotation()));
            s.append(simple.getFlipHorizontal() ? " flipH" : "").append(simple.getFlipVertical() ? " flipV" : "");
            // Only where they are not the defaults: the fill's type and its colours, the dash
            // style and the ends' heads (the numbers the file holds).
            int fillType = simple.getFill().getFillType();
            if (fillType != 0) {
                s.append(" fill-type ").append(fillType).append(' ')
                    .append(hexColour(simple.getEscherProperty(EscherProperties.FILL__FILLCOLOR, 0))).append(' ')
                    .append(hexColour(simple.getEscherProperty(EscherProperties.FILL__FILLBACKCOLOR, 0)));
                // A shade as POI paints it: its angle and its colours at their places.
                org.apache.poi.sl.usermodel.PaintStyle paint = simple.getFillStyle().getPaint();
                if (paint instanceof org.apache.poi.sl.usermodel.PaintStyle.GradientPaint) {
                    org.apache.poi.sl.usermodel.PaintStyle.GradientPaint g =
                        (org.apache.poi.sl.usermodel.PaintStyle.GradientPaint) paint;
                    s.append(" shade ").append(r(g.getGradientAngle()));
                    for (int i = 0; i < g.getGradientColors().length; ++i) {
                        java.awt.Color c = g.getGradientColors()[i].getColor();
                        s.append(' ').append(String.format("%02x%02x%02x", c.getRed(), c.getGreen(), c.getBlue()))
                            .append('@').append(r(g.getGradientFractions()[i] * 100));
                    }
                }
            }
            org.apache.poi.hslf.record.Record click = shape.getClientDataRecord(0x0FF2);
            if (click instanceof org.apache.poi.hslf.record.InteractiveInfo) {
                org.apache.poi.hslf.record.InteractiveInfoAtom info =
                    ((org.apache.poi.hslf.record.InteractiveInfo) click).getInteractiveInfoAtom();
                s.append(" click ").append(info.getAction()).append(' ').append(info.getJump());
                for (org.apache.poi.hslf.record.Record c : click.getChildRecords()) {
                    if (c instanceof org.apache.poi.hslf.record.CString) {
                        s.append(' ').append(((org.apache.poi.hslf.record.CString) c).getText());
                    }
                }
            }
            int dash = simple.getEscherProperty(EscherProperties.LINESTYLE__LINEDASHING, 0);
            if (dash != 0) {
                s.append(" dash ").append(dash);
            }
            int head = simple.getEscherProperty(EscherProperties.LINESTYLE__LINESTARTARROWHEAD, 0);
            int tail = simple.getEscherProperty(EscherProperties.LINESTYLE__LINEENDARROWHEAD, 0);
            if (head != 0 || tail != 0) {
                s.append(" arrows ").append(head).append(' ').append(tail);
            }
        }
        if (shape instanceof HSLFFreeformShape) {
            EscherProperty p = ((HSLFFreeformShape) shape).getEscherOptRecord()
                .lookup(EscherProperties.GEOMETRY__VERTICES);
            int n = p instanceof EscherArrayProperty ? ((EscherArrayProperty) p).getNumberOfElementsInArray() : 0;
            Rectangle2D b = ((HSLFFreeformShape) shape).getPath().getBounds2D();
            s.append(" vertices ").append(n).append(" path ").append(r(b.getX())).append(' ')
                .append(r(b.getY())).append(' ').append(r(b.getWidth())).append(' ').append(r(b.getHeight()));
        }
        if (shape instanceof HSLFPictureShape) {
            HSLFPictureData data = ((HSLFPictureShape) shape).getPictureData();
            s.append(" picture ").append(data == null ? "none" : hex(data.getData()) + " " + data.getData().length);
            if (data != null && dir != null) {
                java.nio.file.Files.write(java.nio.file.Paths.get(dir, "picture-" + (++pictures) + "."
                    + data.getType().extension.replace(".", "")), data.getData());
            }
        }
        System.out.println(s);
        if (shape instanceof HSLFGroupShape) {
            for (HSLFShape child : ((HSLFGroupShape) shape).getShapes()) {
                print(child, indent + "  ");
            }
        }
    }

    // The connector rules of the slide's solver container.
    private static void rules(HSLFSlide slide) {
        EscherContainerRecord dg = slide.getPPDrawing().getDgContainer();
        for (EscherRecord child : dg.getChildRecords()) {
            if (child.getRecordId() != (short) 0xF005) {
                continue;
            }
            for (EscherRecord rule : ((EscherContainerRecord) child).getChildRecords()) {
                byte[] b = rule.serialize();
                if (rule.getRecordId() != (short) 0xF012 || b.length < 32) {
                    continue;
                }
                // After the header: the rule's id, the start, end and connector shapes' ids,
                // the start's and the end's sites.
                System.out.println("rule " + LittleEndian.getInt(b, 20) + " " + LittleEndian.getInt(b, 12)
                    + " " + LittleEndian.getInt(b, 24) + " " + LittleEndian.getInt(b, 16) + " "
                    + LittleEndian.getInt(b, 28));
            }
        }
    }

    private static String anchorOf(HSLFShape shape) {
        Rectangle2D a = shape.getAnchor();
        return r(a.getX()) + " " + r(a.getY()) + " " + r(a.getWidth()) + " " + r(a.getHeight());
    }

    // The main masters' shapes: "master PLACEHOLDER X Y W H", "-" for a shape of its own.
    private static void masters(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (org.apache.poi.hslf.usermodel.HSLFSlideMaster master : show.getSlideMasters()) {
                for (HSLFShape shape : master.getShapes()) {
                    org.apache.poi.sl.usermodel.Placeholder placeholder =
                        shape instanceof HSLFSimpleShape ? ((HSLFSimpleShape) shape).getPlaceholder() : null;
                    System.out.println("master " + (placeholder == null ? "-" : placeholder.toString()) + " "
                        + anchorOf(shape));
                }
            }
        }
    }

    // The slides' names and layouts, their shapes' placeholders and text types.
    private static void slides(String path) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(path))) {
            for (HSLFSlide slide : show.getSlides()) {
                System.out.println("slide " + slide.getSlideNumber() + " " + slide.getSlideName() + " layout "
                    + slide.getSlideRecord().getSlideAtom().getSSlideLayoutAtom().getGeometryType());
                for (HSLFShape shape : slide.getShapes()) {
                    org.apache.poi.sl.usermodel.Placeholder placeholder =
                        shape instanceof HSLFSimpleShape ? ((HSLFSimpleShape) shape).getPlaceholder() : null;
                    String type = shape instanceof org.apache.poi.hslf.usermodel.HSLFTextShape
                        ? String.valueOf(((org.apache.poi.hslf.usermodel.HSLFTextShape) shape).getRunType()) : "-";
                    System.out.println("  " + (placeholder == null ? "-" : placeholder.toString()) + " " + type
                        + " " + kind(shape));
                }
            }
        }
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("masters")) {
            masters(args[1]);
            return;
        }
        if (args[0].equals("slides")) {
            slides(args[1]);
            return;
        }
        dir = args.length > 1 ? args[1] : null;
        try (HSLFSlideShow show = new HSLFSlideShow(new FileInputStream(args[0]))) {
            for (HSLFSlide slide : show.getSlides()) {
                System.out.println("slide " + slide.getSlideNumber());
                for (HSLFShape shape : slide.getShapes()) {
                    print(shape, "");
                }
                rules(slide);
                for (org.apache.poi.hslf.record.Record record : slide.getSlideRecord().getChildRecords()) {
                    if (record instanceof org.apache.poi.hslf.record.SSSlideInfoAtom) {
                        org.apache.poi.hslf.record.SSSlideInfoAtom info = (org.apache.poi.hslf.record.SSSlideInfoAtom) record;
                        System.out.println("transition " + info.getEffectType() + " " + info.getEffectDirection()
                            + " " + info.getSpeed() + " " + info.getEffectTransitionFlags() + " " + info.getSlideTime()
                            + (info.getSoundIdRef() != 0 ? " sound " + info.getSoundIdRef() : ""));
                    }
                }
                if (slide.getNotes() != null) {
                    for (HSLFShape shape : slide.getNotes().getShapes()) {
                        org.apache.poi.sl.usermodel.Placeholder placeholder =
                            shape instanceof HSLFSimpleShape ? ((HSLFSimpleShape) shape).getPlaceholder() : null;
                        if (placeholder != null) {
                            System.out.println("notes-placeholder " + placeholder + " " + anchorOf(shape));
                        }
                        if (placeholder == org.apache.poi.sl.usermodel.Placeholder.SLIDE_IMAGE) {
                            continue;
                        }
                        if (shape instanceof org.apache.poi.hslf.usermodel.HSLFTextShape) {
                            System.out.println("notes " + ((org.apache.poi.hslf.usermodel.HSLFTextShape) shape)
                                .getText().replace('\r', '|').replace('\n', '|'));
                        }
                    }
                }
            }
            // The sound collection: "sound NAME TYPE BYTES SHA-256" per sound.
            for (org.apache.poi.hslf.usermodel.HSLFSoundData sound
                     : org.apache.poi.hslf.usermodel.HSLFSoundData.find(show.getDocumentRecord())) {
                System.out.println("sound " + sound.getSoundName() + " " + sound.getSoundType() + " "
                    + sound.getData().length + " " + hex(sound.getData()));
            }
        }
    }
}
