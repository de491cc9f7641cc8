// Stock HSQLDB 1.8 on plain files: the same inserts and query the embedded bench runs.

import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.Statement;

public final class HsqldbFileBench {
    private HsqldbFileBench() {}

    /** "insert seconds|query seconds|checksum" for n rows at the location. */
    public static String run(String location, String count) throws Exception {
        int n = Integer.parseInt(count);
        Class.forName("org.hsqldb.jdbcDriver");
        try (Connection c = DriverManager.getConnection("jdbc:hsqldb:file:" + location, "sa", "");
             Statement s = c.createStatement()) {
            s.execute("CREATE CACHED TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), V DOUBLE)");
            long t0 = System.nanoTime();
            c.setAutoCommit(false);
            try (PreparedStatement p = c.prepareStatement("INSERT INTO T VALUES (?, ?, ?)")) {
                for (int i = 0; i < n; ++i) {
                    p.setInt(1, i);
                    p.setString(2, "name " + i);
                    p.setDouble(3, i * 0.5);
                    p.executeUpdate();
                }
            }
            c.commit();
            c.setAutoCommit(true);
            s.execute("CHECKPOINT");
            long t1 = System.nanoTime();
            long sum = 0;
            try (ResultSet r = s.executeQuery("SELECT ID, NAME, V FROM T")) {
                while (r.next())
                    sum += r.getInt(1) + r.getString(2).length() + (long) r.getDouble(3);
            }
            long t2 = System.nanoTime();
            s.execute("SHUTDOWN");
            return (t1 - t0) / 1e9 + "|" + (t2 - t1) / 1e9 + "|" + sum;
        }
    }
}
