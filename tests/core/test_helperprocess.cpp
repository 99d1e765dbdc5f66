// Helper programs start without a console window of their own on Windows,
// and start and end as before everywhere.
#include "about/helperprocess.h"

#include <QProcess>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

class TestHelperProcess : public QObject
{
    Q_OBJECT

private slots:
    void noConsoleWindow();
    void helperRunsToItsEnd();
};

void TestHelperProcess::noConsoleWindow()
{
#ifdef Q_OS_WIN
    QProcess process;
    sorabel::startWithoutConsoleWindow(process);
    const auto modifier = process.createProcessArgumentsModifier();
    QVERIFY(modifier);
    QProcess::CreateProcessArguments arguments{};
    arguments.flags = CREATE_UNICODE_ENVIRONMENT;
    modifier(&arguments);
    QCOMPARE(arguments.flags, DWORD(CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW));
#else
    QSKIP("Only Windows gives a console program a window of its own");
#endif
}

// A console program started so: it runs, its output is read, its exit status
// comes back.
void TestHelperProcess::helperRunsToItsEnd()
{
    QProcess process;
#ifdef Q_OS_WIN
    process.setProgram(QStringLiteral("cmd.exe"));
    process.setArguments({QStringLiteral("/c"), QStringLiteral("echo 123& exit 3")});
#else
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), QStringLiteral("echo 123; exit 3")});
#endif
    sorabel::startWithoutConsoleWindow(process);
    process.start();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(process.readAllStandardOutput().trimmed(), QByteArray("123"));
}

QTEST_GUILESS_MAIN(TestHelperProcess)
#include "test_helperprocess.moc"
