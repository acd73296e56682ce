// The service history in the window: a run started from the window lands in the results
// database, "Device history" lists the device's runs and draws a measurement's trend with the
// limits as a band, and the settings page never shows a stored password.
#include "TestDatabases.h"

#include "app/ostrel/AutoOperator.h"
#include "app/ostrel/DeviceHistoryView.h"
#include "app/ostrel/MainWindow.h"
#include "app/ostrel/PlugInHost.h"
#include "app/ostrel/ResultsDatabase.h"
#include "app/ostrel/ResultsDatabasePage.h"
#include "host/core/AppUtil.h"
#include "host/core/ComError.h"
#include "host/history/HistoryError.h"
#include "host/history/ResultsHistory.h"
#include "host/history/SqlResultsStore.h"
#include "tests/support/RegistryGuard.h"
#include "tests/support/app/LoadedPlugIn.h"

#include <QAreaSeries>
#include <QFile>
#include <QTemporaryDir>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace ostrel::testing;

namespace {

// $name=value for the test's time.
struct EnvGuard {
    EnvGuard(const char* name, const QByteArray& value) : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvGuard() { had ? qputenv(name, old) : qunsetenv(name); }
    const char* name;
    QByteArray old;
    bool had;
};

TEST(HistoryWindow, RunsFromTheWindowLandInTheStoreAndTrendWithTheirLimits)
{
    const auto host = ostrel::testing::loadedPlugIn();
    ASSERT_TRUE(host);
    FreshDatabase database(Backend::SQLite);
    EnvGuard db("OSTREL_DB", database.Text().toUtf8());
    EnvGuard speed("OSTREL_SIM_SPEED", "400");
    // The window saves after every element: a copy, so the shipped sample keeps no results.
    QTemporaryDir dir;
    const QString sequence = dir.filePath(QStringLiteral("nibp-check.xml"));
    ASSERT_TRUE(QFile::copy(AppPath() + QStringLiteral("samples/nibp-check.xml"), sequence));
    MainWindow window(host);
    ASSERT_TRUE(window.OpenFile(sequence));
    auto* serial = window.findChild<QLineEdit*>(QStringLiteral("txtSerialNumber"));
    ASSERT_NE(serial, nullptr);
    serial->clear();
    QTest::keyClicks(serial, QStringLiteral("WIN-42"));
    QTest::keyClick(serial, Qt::Key_Return);
    ASSERT_EQ(window.Document().Dut().serialNumber, QStringLiteral("WIN-42"));

    for (int run = 0; run < 2; ++run) {
        AutoOperator automatic;
        automatic.Start();
        window.RunFrom(0);
        automatic.Stop();
    }
    history::SqlResultsStore store(database.Url());
    const auto runs = store.DeviceHistory(QStringLiteral("WIN-42"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(static_cast<int>(runs[1].elements.size()), window.Document().Count());
    EXPECT_EQ(runs[1].run.verdict, QStringLiteral("PASSED"));

    DeviceHistoryView* view = window.OpenDeviceHistory();
    EXPECT_EQ(view->Runs()->rowCount(), 2);
    // A measurement with absolute limits: its trend has two points inside a band.
    QString banded;
    for (const auto& element : runs[1].elements)
        for (const auto& m : element.measurements)
            if (banded.isEmpty() && m.value && (m.limitLow || m.limitHigh))
                banded = element.name + QStringLiteral(" / ") + m.key;
    ASSERT_FALSE(banded.isEmpty());
    ASSERT_TRUE(view->Measurements().contains(banded)) << banded.toStdString();
    view->ShowTrend(banded);
    int bands = 0;
    int points = 0;
    for (QAbstractSeries* series : view->Chart()->chart()->series()) {
        if (qobject_cast<QAreaSeries*>(series))
            ++bands;
        else if (auto* line = qobject_cast<QLineSeries*>(series))
            points += static_cast<int>(line->count());
    }
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(points, 2);
    view->close();
}

TEST(HistoryWindow, TheDeviceHistorySaysWhenTheDatabaseCannotBeRead)
{
    DeviceHistoryView view([](const QString&) -> std::vector<history::HistoryRun> { throw history::HistoryError(QStringLiteral("away")); },
                           QStringLiteral("SN 1"));
    EXPECT_EQ(view.Runs()->rowCount(), 0);
    EXPECT_TRUE(view.Measurements().isEmpty());
}

TEST(HistoryWindow, TheSettingsPageNeverShowsAStoredPassword)
{
    RegistryGuard registry;
    ResultsDatabase::SetSetting(QStringLiteral("postgresql://bench:TopSecret99@db.example/workshop"));
    {
        ResultsDatabasePage page;
        EXPECT_EQ(page.Field()->text(), QStringLiteral("postgresql://bench:***@db.example/workshop"));
        EXPECT_FALSE(page.Changed());
        page.Apply(); // unchanged: the stored address, password and all, stays
    }
    EXPECT_EQ(ResultsDatabase::Setting(), QStringLiteral("postgresql://bench:TopSecret99@db.example/workshop"));

    ResultsDatabasePage page;
    page.Field()->setText(QStringLiteral("mysql://db/x"));
    EXPECT_THROW(page.Apply(), history::HistoryError);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
    page.Field()->setText(QStringLiteral("sqlite:") + file);
    page.Check();
    EXPECT_TRUE(page.CheckText().contains(QStringLiteral("Connected"))) << page.CheckText().toStdString();
    page.Apply();
    EXPECT_EQ(ResultsDatabase::Resolve().Redacted(), QStringLiteral("sqlite:") + file);
}

} // namespace
