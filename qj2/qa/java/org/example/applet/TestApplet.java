package org.example.applet;

import java.net.URL;
import java.util.Map;
import java.util.TreeMap;

/** An applet of the tests: it writes each step of its life into the system property
 *  "org.example.applet.log", and refuses to initialise when its parameter "fail" is "init". */
public final class TestApplet extends java.awt.Container {
    private static final long serialVersionUID = 1L;
    private final Map<String, String> parameters;

    /** A green square, the applet's child. */
    private static final class Square extends java.awt.Component {
        private static final long serialVersionUID = 1L;

        @Override
        public void paint(java.awt.Graphics g) {
            g.setColor(java.awt.Color.GREEN);
            g.fillRect(0, 0, getWidth(), getHeight());
        }
    }

    public TestApplet(URL documentBase, Map<String, String> parameters) {
        this.parameters = parameters;
        Square square = new Square();
        square.setBounds(30, 10, 20, 20);
        add(square);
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

    /** The applet's colour (parameter "color", hexadecimal RGB), a black square at the top
     *  left and a child component of 20x20 at (30, 10) painted green. */
    @Override
    public void paint(java.awt.Graphics g) {
        String color = parameters.get("color");
        g.setColor(new java.awt.Color(color == null ? 0x336699 : Integer.parseInt(color, 16)));
        g.fillRect(0, 0, getWidth(), getHeight());
        g.setColor(java.awt.Color.BLACK);
        g.fillRect(0, 0, 10, 10);
    }

    @Override
    public void setSize(int width, int height) {
        super.setSize(width, height);
        log("size " + width + "x" + height);
    }
}
