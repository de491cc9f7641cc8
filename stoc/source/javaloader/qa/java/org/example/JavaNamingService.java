package org.example;

import com.tav.quor.bridge.jni.NativeObject;
import com.tav.quor.bridge.jni.OrvException;
import com.tav.quor.bridge.jni.OrvObject;

import java.util.HashMap;
import java.util.Map;

/** A component written in Java: a naming service that keeps its objects in a map. */
public final class JavaNamingService implements OrvObject {
    public static final String IMPLEMENTATION_NAME = "org.example.comp.JavaNamingService";
    public static final String SERVICE_NAME = "org.example.NamingService";

    private final NativeObject context;
    private final Map<String, Object> objects = new HashMap<>();

    public JavaNamingService(Object context) {
        this.context = (NativeObject) context;
    }

    @Override
    public String[] getOrvTypes() {
        return new String[] {"com.tav.quor.orv.XNamingService", "com.tav.quor.lang.XServiceInfo"};
    }

    public synchronized Object findObject(String name) {
        if (name.equals("ServiceManager")) // reached back through the bridge
            return context.invoke("getServiceManager");
        if (name.equals("Created")) // a service of the C++ side, created from Java
            return ((NativeObject) context.invoke("getServiceManager"))
                    .invoke("createInstanceWithContext", "com.tav.quor.orv.NamingService", context);
        Object o = objects.get(name);
        if (o == null)
            throw new OrvException("com.tav.quor.container.NoSuchElementException",
                    "no object named " + name, this);
        return o;
    }

    public synchronized void storeObject(String name, Object value) {
        objects.put(name, value);
    }

    public synchronized void dropObject(String name) {
        objects.remove(name);
    }

    public String getImplementationName() {
        return IMPLEMENTATION_NAME;
    }

    public boolean supportsService(String name) {
        return name.equals(SERVICE_NAME);
    }

    public String[] getSupportedServiceNames() {
        return new String[] {SERVICE_NAME};
    }
}
