package com.tav.quor.comp.loader;

import com.tav.quor.bridge.jni.NativeObject;
import com.tav.quor.bridge.jni.OrvException;
import com.tav.quor.bridge.jni.OrvObject;

import java.io.File;
import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.net.URI;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.HashMap;
import java.util.Map;
import java.util.jar.JarFile;
import java.util.jar.Manifest;

/** The Java side of the Java component loader. A Java component is a jar whose manifest names
 *  its registration class ("RegistrationClassName"); that class answers
 *  {@code public static Object[][] getImplementations()}, rows of (class, implementation name,
 *  service names as String[]). An instance is made by a public constructor taking the
 *  component context, else by the constructor without arguments. */
public final class JavaCompload implements OrvObject {
    private static final String ACTIVATE = "com.tav.quor.loader.CannotActivateFactoryException";
    private static final String REGISTER =
            "com.tav.quor.registry.CannotRegisterImplementationException";

    private final Map<String, Object[][]> components = new HashMap<>();
    private Object serviceManager;

    @Override
    public String[] getOrvTypes() {
        return new String[] {"com.tav.quor.loader.XImplementationLoader",
                             "com.tav.quor.lang.XInitialization"};
    }

    public void initialize(Object[] arguments) {
        if (arguments.length != 1 || !(arguments[0] instanceof NativeObject))
            throw new OrvException("com.tav.quor.lang.IllegalArgumentException",
                    "the Java loader is initialised with the service manager", this);
        serviceManager = arguments[0];
    }

    public Object activate(String implementationName, String loaderUrl, String locationUrl,
                           Object key) {
        Object[][] rows = implementationsOf(locationUrl, ACTIVATE);
        for (Object[] row : rows) {
            if (implementationName.equals(row[1]))
                return new Factory((Class<?>) row[0], (String) row[1], (String[]) row[2]);
        }
        throw new OrvException(ACTIVATE, "java-loader: " + locationUrl
                + " has no implementation " + implementationName, this);
    }

    public boolean writeRegistryInfo(Object key, String loaderUrl, String locationUrl) {
        Object[][] rows = implementationsOf(locationUrl, REGISTER);
        try {
            for (Object[] row : rows) {
                NativeObject implKey = (NativeObject) ((NativeObject) key)
                        .invoke("createKey", "/" + row[1] + "/ORV/SERVICES");
                for (String service : (String[]) row[2])
                    implKey.invoke("createKey", service);
            }
        } catch (OrvException e) {
            throw new OrvException(REGISTER, "java-loader: cannot register " + locationUrl
                    + ": " + e.getMessage(), this);
        }
        return true;
    }

    Object getServiceManager() {
        return serviceManager;
    }

    private synchronized Object[][] implementationsOf(String locationUrl, String failure) {
        Object[][] rows = components.get(locationUrl);
        if (rows != null)
            return rows;
        try {
            if (!locationUrl.startsWith("file:"))
                throw new IllegalArgumentException("a Java component is a local jar file");
            File file = new File(new URI(locationUrl));
            String className;
            try (JarFile jar = new JarFile(file)) {
                Manifest manifest = jar.getManifest();
                className = manifest == null ? null
                        : manifest.getMainAttributes().getValue("RegistrationClassName");
            }
            if (className == null)
                throw new IllegalArgumentException("the jar's manifest names no RegistrationClassName");
            ClassLoader loader = new URLClassLoader(new URL[] {file.toURI().toURL()},
                                                    JavaCompload.class.getClassLoader());
            Class<?> registration = Class.forName(className, true, loader);
            Method list = registration.getMethod("getImplementations");
            rows = (Object[][]) list.invoke(null);
            for (Object[] row : rows) {
                if (row.length != 3 || !(row[0] instanceof Class) || !(row[1] instanceof String)
                        || !(row[2] instanceof String[]))
                    throw new IllegalArgumentException(className
                            + ".getImplementations() gives a row that is not (class, name, services)");
            }
        } catch (Throwable e) {
            Throwable cause = e instanceof java.lang.reflect.InvocationTargetException ? e.getCause() : e;
            throw new OrvException(failure, "java-loader: cannot load " + locationUrl + ": "
                    + cause.getClass().getName() + ": " + cause.getMessage(), this);
        }
        components.put(locationUrl, rows);
        return rows;
    }

    /** Makes instances of one implementation of a Java component. */
    public static final class Factory implements OrvObject {
        private final Class<?> implementation;
        private final String name;
        private final String[] services;

        Factory(Class<?> implementation, String name, String[] services) {
            this.implementation = implementation;
            this.name = name;
            this.services = services.clone();
        }

        @Override
        public String[] getOrvTypes() {
            return new String[] {"com.tav.quor.lang.XSingleComponentFactory",
                                 "com.tav.quor.lang.XServiceInfo"};
        }

        public Object createInstanceWithContext(Object context) {
            try {
                for (Constructor<?> c : implementation.getConstructors()) {
                    if (c.getParameterCount() == 1)
                        return c.newInstance(context);
                }
                return implementation.getConstructor().newInstance();
            } catch (java.lang.reflect.InvocationTargetException e) {
                Throwable cause = e.getCause();
                if (cause instanceof OrvException)
                    throw (OrvException) cause;
                throw new OrvException("com.tav.quor.orv.Exception", "cannot create " + name
                        + ": " + cause, this);
            } catch (ReflectiveOperationException e) {
                throw new OrvException("com.tav.quor.orv.Exception", "cannot create " + name
                        + ": " + e, this);
            }
        }

        public Object createInstanceWithArgumentsAndContext(Object[] arguments, Object context) {
            Object instance = createInstanceWithContext(context);
            if (arguments.length > 0 && instance instanceof OrvObject) {
                try {
                    instance.getClass().getMethod("initialize", Object[].class)
                            .invoke(instance, (Object) arguments);
                } catch (NoSuchMethodException e) {
                    // not initialisable: the arguments have no use
                } catch (java.lang.reflect.InvocationTargetException e) {
                    Throwable cause = e.getCause();
                    if (cause instanceof OrvException)
                        throw (OrvException) cause;
                    throw new OrvException("com.tav.quor.orv.Exception", String.valueOf(cause), this);
                } catch (IllegalAccessException e) {
                    throw new OrvException("com.tav.quor.orv.Exception", e.toString(), this);
                }
            }
            return instance;
        }

        public String getImplementationName() {
            return name;
        }

        public boolean supportsService(String service) {
            for (String s : services) {
                if (s.equals(service))
                    return true;
            }
            return false;
        }

        public String[] getSupportedServiceNames() {
            return services.clone();
        }
    }
}
