#pragma once
// Where the results database is: an SQLite file ("sqlite:/path/history.sqlite" or a plain
// path) or a PostgreSQL server ("postgresql://user:password@host:port/dbname", a socket folder
// as "?host=/run/postgresql"). The password is kept for connecting only: Redacted() is the
// form for logs and messages.
#include <QString>

class QSqlDatabase;

namespace ostrel::history {

class DatabaseUrl {
public:
    enum class Kind { SQLite, PostgreSQL };

    // Fails with a HistoryError naming what is wrong (never the password).
    static DatabaseUrl Parse(const QString& text);
    static DatabaseUrl SQLiteFile(const QString& path);

    Kind kind() const { return m_kind; }
    bool IsPostgreSQL() const { return m_kind == Kind::PostgreSQL; }
    QString FilePath() const { return m_path; } // SQLite only
    QString Redacted() const;

    // A connection of that name set up for this database, not yet open.
    QSqlDatabase AddConnection(const QString& connectionName) const;

    // Seconds a connection attempt to a server may take before the database counts as away.
    static constexpr int kConnectTimeoutS = 3;
    // Longest a statement may wait (for a lock held by another bench, say).
    static constexpr int kStatementTimeoutMs = 15000;

private:
    Kind m_kind = Kind::SQLite;
    QString m_path;
    QString m_user;
    QString m_password;
    QString m_host;
    int m_port = -1;
    QString m_database;
    QString m_options; // libpq "key=value;..." options from the query
};

} // namespace ostrel::history
