import org.apache.poi.hslf.usermodel.HSLFAutoShape;
import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextBox;
import org.apache.poi.hslf.usermodel.HSLFTextParagraph;
import org.apache.poi.hslf.usermodel.HSLFTextRun;
import org.apache.poi.hslf.usermodel.HSLFTextShape;
import org.apache.poi.sl.usermodel.Placeholder;
import org.apache.poi.sl.usermodel.ShapeType;

import java.awt.geom.Rectangle2D;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.util.List;

/**
 * Binary presentations for the import's tests, written and read back by Apache POI:
 *   PptFixture write OUT.ppt [SLIDES]   slides with titles, outlines in runs, text boxes, shapes
 *   PptFixture dump IN.ppt              what POI reads: one line per slide, title, paragraph
 */
public final class PptFixture {
    private PptFixture() {}

    public static void main(String[] args) throws Exception {
        if (args[0].equals("write")) {
            write(args[1], args.length > 2 ? Integer.parseInt(args[2]) : 3);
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
