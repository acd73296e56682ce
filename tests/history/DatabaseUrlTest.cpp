// Database addresses: the forms a user types, and the password kept out of every text that
// reaches a log or a message.
#include "TestDatabases.h"

#include "host/history/HistoryError.h"
#include "host/history/SqlSession.h"

#include <gtest/gtest.h>

using namespace ostrel::history;
using namespace ostrel::testing;

namespace {

TEST(DatabaseUrl, TheFormsAUserTypes)
{
    struct Case {
        const char* text;
        DatabaseUrl::Kind kind;
        const char* redacted;
    };
    for (const Case& c : {Case{"/var/lib/h.sqlite", DatabaseUrl::Kind::SQLite, "sqlite:/var/lib/h.sqlite"},
                          Case{"sqlite:///var/lib/h.sqlite", DatabaseUrl::Kind::SQLite, "sqlite:/var/lib/h.sqlite"},
                          Case{"sqlite:h.sqlite", DatabaseUrl::Kind::SQLite, "sqlite:h.sqlite"},
                          Case{"postgresql://bench:s3cr%40t@db.example:5433/workshop", DatabaseUrl::Kind::PostgreSQL,
                               "postgresql://bench:***@db.example:5433/workshop"},
                          Case{"postgres://bench@/workshop?host=/run/postgresql", DatabaseUrl::Kind::PostgreSQL,
                               "postgresql://bench@/workshop?host=/run/postgresql"},
                          Case{"postgresql://db/workshop?password=s3cr@t&user=bench", DatabaseUrl::Kind::PostgreSQL,
                               "postgresql://bench:***@db/workshop"}}) {
        const DatabaseUrl url = DatabaseUrl::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(url.kind(), c.kind) << c.text;
        EXPECT_EQ(url.Redacted(), QString::fromLatin1(c.redacted)) << c.text;
    }
    for (const char* bad : {"", "mysql://db/x", "postgresql://db", "sqlite:"})
        EXPECT_THROW(DatabaseUrl::Parse(QString::fromLatin1(bad)), HistoryError) << bad;
}

TEST(DatabaseUrl, AFailedConnectionDoesNotTellThePassword)
{
    // Nothing listens in an empty folder: the connection fails at once.
    QTemporaryDir dir;
    const QString text = QStringLiteral("postgresql://bench:TopSecret99@/workshop?host=") + dir.path();
    try {
        SqlSession session(DatabaseUrl::Parse(text));
        FAIL() << "connected to nothing";
    } catch (const HistoryError& error) {
        EXPECT_FALSE(error.Text().contains(QStringLiteral("TopSecret99"))) << error.Text().toStdString();
        EXPECT_TRUE(error.Text().contains(QStringLiteral("bench:***@"))) << error.Text().toStdString();
    }
}

} // namespace
