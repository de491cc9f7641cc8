import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import java.io.FileOutputStream;

/** Writes a binary presentation of one slide with Apache POI: PptWriter out.ppt */
public final class PptWriter {
    private PptWriter() {}

    public static void main(String[] args) throws Exception {
        try (HSLFSlideShow show = new HSLFSlideShow();
             FileOutputStream out = new FileOutputStream(args[0])) {
            show.createSlide();
            show.write(out);
        }
    }
}
