package com.tav.quor.bridge.jni;

/** A component exception in Java: the name of its exception type, its message and context. */
public class OrvException extends RuntimeException {
    private static final long serialVersionUID = 1L;
    private final String typeName;
    private final transient Object context;

    public OrvException(String typeName, String message, Object context) {
        super(message);
        this.typeName = typeName;
        this.context = context;
    }

    public String getTypeName() {
        return typeName;
    }

    public Object getContext() {
        return context;
    }
}
