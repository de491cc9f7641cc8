// A plain JDBC client: what the bridge reads from a database, read by Java alone.

import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.SQLException;
import java.sql.Statement;
import java.sql.Types;

public final class JdbcPeer {
    private JdbcPeer() {}

    /** An exception whose only text is its localized message. */
    public static final class LocalizedOnly extends Exception {
        public LocalizedOnly() { super((String) null); }
        @Override public String getLocalizedMessage() { return "localized text"; }
    }

    private static Connection open(String driver, String url) throws Exception {
        Class.forName(driver);
        return DriverManager.getConnection(url, "sa", "");
    }

    static String hex(byte[] b) {
        StringBuilder s = new StringBuilder();
        for (byte x : b) s.append(String.format("%02x", x & 0xff));
        return s.toString();
    }

    /** The result of a query, one line per row and a header line of labels and types; each value
        read with the getter of its column type and written in a fixed form. */
    public static String dump(String driver, String url, String sql) throws Exception {
        try (Connection c = open(driver, url); Statement s = c.createStatement();
             ResultSet r = s.executeQuery(sql)) {
            return dumpResult(r);
        }
    }

    /** The tables and the columns of tables matching the pattern, as the database's metadata
        gives them, followed by scalar answers. */
    public static String metadata(String driver, String url, String pattern) throws Exception {
        try (Connection c = open(driver, url)) {
            java.sql.DatabaseMetaData m = c.getMetaData();
            StringBuilder out = new StringBuilder();
            try (ResultSet r = m.getTables(null, null, pattern, new String[] {"TABLE"})) {
                out.append(dumpResult(r));
            }
            try (ResultSet r = m.getColumns(null, null, pattern, "%")) {
                out.append(dumpResult(r));
            }
            try (ResultSet r = m.getPrimaryKeys(null, null, pattern)) {
                out.append(dumpResult(r));
            }
            out.append(m.getDatabaseProductName()).append('|').append(m.getIdentifierQuoteString())
                .append('|').append(m.supportsTransactions()).append('|')
                .append(m.getMaxColumnNameLength()).append('|')
                .append(m.supportsResultSetType(ResultSet.TYPE_FORWARD_ONLY)).append('|')
                .append(m.supportsConvert(Types.INTEGER, Types.VARCHAR)).append('\n');
            return out.toString();
        }
    }

    /** getTables with the schema pattern as given ("<null>" for null) and all table types. */
    public static String tables(String driver, String url, String schema, String pattern)
        throws Exception {
        try (Connection c = open(driver, url);
             ResultSet r = c.getMetaData().getTables(null, schema.equals("<null>") ? null : schema,
                                                     pattern, null)) {
            return dumpResult(r);
        }
    }

    static String dumpResult(ResultSet r) throws Exception {
        StringBuilder out = new StringBuilder();
        {
            ResultSetMetaData m = r.getMetaData();
            int n = m.getColumnCount();
            for (int i = 1; i <= n; ++i)
                out.append(i > 1 ? "|" : "").append(m.getColumnLabel(i)).append(':')
                    .append(m.getColumnType(i));
            out.append('\n');
            while (r.next()) {
                for (int i = 1; i <= n; ++i) {
                    out.append(i > 1 ? "|" : "");
                    String v;
                    switch (m.getColumnType(i)) {
                    case Types.INTEGER: case Types.SMALLINT: case Types.TINYINT:
                        v = Integer.toString(r.getInt(i)); break;
                    case Types.BIGINT: v = Long.toString(r.getLong(i)); break;
                    case Types.DOUBLE: case Types.FLOAT: case Types.REAL:
                        v = Long.toHexString(Double.doubleToLongBits(r.getDouble(i))); break;
                    case Types.BOOLEAN: case Types.BIT: v = Boolean.toString(r.getBoolean(i)); break;
                    case Types.DATE: {
                        java.sql.Date d = r.getDate(i);
                        v = d == null ? "" : d.toString();
                        break;
                    }
                    case Types.TIME: {
                        java.sql.Time t = r.getTime(i);
                        v = t == null ? "" : t.toString();
                        break;
                    }
                    case Types.TIMESTAMP: {
                        java.sql.Timestamp t = r.getTimestamp(i);
                        v = t == null ? "" : String.format("%s.%02d", t.toString().substring(0, 19),
                                                           t.getNanos() / 10000000);
                        break;
                    }
                    case Types.BINARY: case Types.VARBINARY: case Types.LONGVARBINARY: {
                        byte[] b = r.getBytes(i);
                        v = b == null ? "" : hex(b);
                        break;
                    }
                    default: v = r.getString(i);
                    }
                    out.append(r.wasNull() ? "NULL" : v);
                }
                out.append('\n');
            }
        }
        return out.toString();
    }

    /** "state|code|message" of the error the statement gives, or "none". */
    public static String error(String driver, String url, String sql) throws Exception {
        try (Connection c = open(driver, url); Statement s = c.createStatement()) {
            s.execute(sql);
            return "none";
        } catch (SQLException e) {
            return e.getSQLState() + "|" + e.getErrorCode() + "|" + e.getMessage();
        }
    }

    /** The properties a new instance of the driver class describes for the URL (user "sa",
        empty password given), one line each: name|description|required|value|choices. */
    public static String properties(String driver, String url, String unused) throws Exception {
        java.sql.Driver d =
            (java.sql.Driver) Class.forName(driver).getDeclaredConstructor().newInstance();
        java.util.Properties p = new java.util.Properties();
        p.setProperty("user", "sa");
        p.setProperty("password", "");
        StringBuilder out = new StringBuilder();
        for (java.sql.DriverPropertyInfo i : d.getPropertyInfo(url, p))
            out.append(i.name).append('|').append(i.description == null ? "" : i.description)
                .append('|').append(i.required).append('|').append(i.value == null ? "" : i.value)
                .append('|').append(i.choices == null ? "" : String.join(",", i.choices))
                .append('\n');
        return out.toString();
    }

    /** Every value of the query read with getBigDecimal and written in plain digits, "|"
        between the columns, one line a row. */
    public static String decimals(String driver, String url, String sql) throws Exception {
        try (Connection c = open(driver, url); Statement s = c.createStatement();
             ResultSet r = s.executeQuery(sql)) {
            StringBuilder out = new StringBuilder();
            int n = r.getMetaData().getColumnCount();
            while (r.next()) {
                for (int i = 1; i <= n; ++i) {
                    java.math.BigDecimal v = r.getBigDecimal(i);
                    out.append(i > 1 ? "|" : "").append(v == null ? "NULL" : v.toPlainString());
                }
                out.append('\n');
            }
            return out.toString();
        }
    }

    /** Runs statements (for filling a database without the bridge). */
    public static String run(String driver, String url, String sql) throws Exception {
        try (Connection c = open(driver, url); Statement s = c.createStatement()) {
            for (String one : sql.split(";\n"))
                s.execute(one);
        }
        return "ok";
    }

    /** Fills T(ID INTEGER, NAME VARCHAR, AMOUNT DOUBLE) with n rows. */
    public static String fill(String driver, String url, String count) throws Exception {
        int n = Integer.parseInt(count);
        try (Connection c = open(driver, url)) {
            try (Statement s = c.createStatement()) {
                s.execute("CREATE TABLE T (ID INTEGER, NAME VARCHAR(40), AMOUNT DOUBLE)");
            }
            c.setAutoCommit(false);
            try (java.sql.PreparedStatement p = c.prepareStatement("INSERT INTO T VALUES (?, ?, ?)")) {
                for (int i = 0; i < n; ++i) {
                    p.setInt(1, i);
                    p.setString(2, "name " + i);
                    p.setDouble(3, i * 0.5);
                    p.addBatch();
                    if (i % 10000 == 9999) p.executeBatch();
                }
                p.executeBatch();
            }
            c.commit();
        }
        return "ok";
    }

    /** Reads every row of the query as the bench's bridge loop does (getInt, getString,
        getDouble); returns "checksum nanoseconds". */
    public static String scan(String driver, String url, String sql) throws Exception {
        return scanAs(driver, url, sql, Integer.toString(ResultSet.TYPE_FORWARD_ONLY));
    }

    /** The same on a result of that type (ResultSet.TYPE_...), read only. */
    public static String scanAs(String driver, String url, String sql, String type)
            throws Exception {
        try (Connection c = open(driver, url);
             Statement s = c.createStatement(Integer.parseInt(type), ResultSet.CONCUR_READ_ONLY)) {
            long t0 = System.nanoTime();
            long sum = 0;
            try (ResultSet r = s.executeQuery(sql)) {
                while (r.next()) {
                    sum += r.getInt(1);
                    sum += r.getString(2).length();
                    sum += (long) r.getDouble(3);
                }
            }
            return sum + " " + (System.nanoTime() - t0);
        }
    }
}
