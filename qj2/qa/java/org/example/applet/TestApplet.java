package org.example.applet;

import java.net.URL;
import java.util.Map;
import java.util.TreeMap;

/** An applet of the tests: it writes each step of its life into the system property
 *  "org.example.applet.log", refuses to initialise when its parameter "fail" is "init", and
 *  paints its whole area in the colour of its parameter "colour" (hexadecimal RGB). */
public final class TestApplet extends java.awt.Component {
    private static final long serialVersionUID = 1L;
    private final Map<String, String> parameters;

    public TestApplet(URL documentBase, Map<String, String> parameters) {
        this.parameters = parameters;
        log("new " + documentBase + " " + new TreeMap<>(parameters));
    }

    private static synchronized void log(String step) {
        String before = System.getProperty("org.example.applet.log", "");
        System.setProperty("org.example.applet.log", before + step + ";");
    }

    public void init() {
        log("init");
        if ("init".equals(parameters.get("fail")))
            throw new IllegalStateException("the applet refuses to initialise");
    }

    public void start() {
        log("start");
    }

    public void stop() {
        log("stop");
    }

    public void destroy() {
        log("destroy");
    }

    @Override
    public void paint(java.awt.Graphics g) {
        String colour = parameters.get("colour");
        if (colour == null)
            return;
        g.setColor(new java.awt.Color(Integer.parseInt(colour, 16)));
        g.fillRect(0, 0, getWidth(), getHeight());
    }

    @Override
    public void setSize(int width, int height) {
        super.setSize(width, height);
        log("size " + width + "x" + height);
    }
}
