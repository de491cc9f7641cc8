package com.tav.quor.qdbcx.comp.hsqldb;

import java.lang.reflect.Field;
import java.lang.reflect.Method;

/** Writes the engine's log out before the document's storage is committed and before the driver
    tells whether the database changed, called by the driver as the routine
    "com.tav.quor.qdbcx.comp.hsqldb.EngineLog.flushed" (the engine hands a routine the calling
    session's connection).

    The log is written out as "SET WRITE_DELAY" writes it, without that statement's change of the
    timer's period: HSQLDB 1.8 changes a period holding the task's lock and then takes the timer
    queue's, while the timer thread holds the queue's lock and takes the task's, so a save and the
    timer's own round deadlock now and then. */
public final class EngineLog {
    private EngineLog() {}

    public static void flush(java.sql.Connection connection) throws Exception {
        Object session = field(org.hsqldb.jdbc.jdbcConnection.class, "sessionProxy", connection);
        org.hsqldb.Database database =
            (org.hsqldb.Database) field(org.hsqldb.Session.class, "database", session);
        // The log itself: the logger's own synchLog writes only while the write delay is 0.
        Object log = field(org.hsqldb.persist.Logger.class, "log", database.logger);
        if (log == null)
            return;
        Method synch = log.getClass().getDeclaredMethod("synchLog");
        synch.setAccessible(true);
        synch.invoke(log);
    }

    /** flush for a SELECT: the engine logs every CALL (a routine may change data), so a CALL
        that writes the log out leaves itself in it, and the log would never show the database
        unchanged. A SELECT is not logged. */
    public static int flushed(java.sql.Connection connection) throws Exception {
        flush(connection);
        return 0;
    }

    // The engine keeps these links package-private.
    private static Object field(Class<?> owner, String name, Object of) throws Exception {
        Field f = owner.getDeclaredField(name);
        f.setAccessible(true);
        return f.get(of);
    }
}
