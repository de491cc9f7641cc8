package com.tav.quor.bridge.jni;

/** A Java object that may cross into the component world: it names the interface types it
 *  implements (their members are its public methods of the same names). */
public interface OrvObject {
    String[] getOrvTypes();
}
