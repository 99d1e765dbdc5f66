// The collection file's lock as other programs meet it, through the file
// layer's seams: readers share it, a writer is not starved by readers that
// keep coming, the wait is the one set and the time told is the time
// waited, a file replaced while this one waited is opened again, the
// folder is flushed after a replacement, and what is not a regular file is
// never opened.
#include "collection/fileaccess.h"
#include "collection/recordappend.h"
#include "filefixture.h"
#include "lists/listimport.h"
#include "recordingmessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace sorabel;
using namespace sorabel::fixture;

class TestFileLocks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readersShareTheLock();
    void writerIsNotStarvedByReaders();
    void waitIsThirtySecondsAndToldAsWaited();
    void importWaitsOnce();
    void fileReplacedWhileWaitingIsOpenedAgain();
    void folderIsFlushedAfterAReplacement();
    void whatIsNoFileIsNeverOpened();

private:
    QTemporaryDir m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestFileLocks::init()
{
    m_file = m_folder.filePath(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    writeFile(m_file, sampleRecords(2));
    m_messages.shown.clear();
}

void TestFileLocks::cleanup()
{
    fileLayerSeams() = FileLayerSeams();
}

void TestFileLocks::readersShareTheLock()
{
    QFile first;
    QFile second;
    QString reason;
    QVERIFY(openCollectionFile(first, m_file, FileNeed::Read, reason));
    // A second reader gets in at once; a writer does not.
    QVERIFY2(openCollectionFile(second, m_file, FileNeed::Read, reason, 0), qPrintable(reason));
    QFile writer;
    QVERIFY(!openCollectionFile(writer, m_file, FileNeed::Update, reason, 0));
}

void TestFileLocks::writerIsNotStarvedByReaders()
{
    // Two readers that take turns so that one of them always holds the
    // lock, as two --export loops do.
    std::atomic<bool> stop{false};
    auto reader = [&](int start) {
        QThread::msleep(start);
        while (!stop) {
            QFile file;
            QString reason;
            if (openCollectionFile(file, m_file, FileNeed::Read, reason))
                QThread::msleep(40);
        }
    };
    std::thread one(reader, 0);
    std::thread two(reader, 20);
    QThread::msleep(100);
    QFile writer;
    QString reason;
    QElapsedTimer timer;
    timer.start();
    const bool locked = openCollectionFile(writer, m_file, FileNeed::Update, reason, 3000);
    const qint64 waited = timer.elapsed();
    writer.close();
    stop = true;
    one.join();
    two.join();
    QVERIFY2(locked, qPrintable(reason));
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
}

void TestFileLocks::waitIsThirtySecondsAndToldAsWaited()
{
    QCOMPARE(FileLayerSeams().lockWaitMs, 30 * 1000);
    QFile holder;
    QString reason;
    QVERIFY(openCollectionFile(holder, m_file, FileNeed::Update, reason));
    fileLayerSeams().lockWaitMs = 1400;
    QFile other;
    QVERIFY(!openCollectionFile(other, m_file, FileNeed::Read, reason));
    QCOMPARE(reason, QStringLiteral("ほかのプログラムがこのファイルを使っています"
                                    "（1秒待ちましたが、終わりませんでした）。"));
}

void TestFileLocks::importWaitsOnce()
{
    // Another program holds the file: the import waits once, the time set.
    QFile holder;
    QString reason;
    QVERIFY(openCollectionFile(holder, m_file, FileNeed::Update, reason));
    fileLayerSeams().lockWaitMs = 1000;
    const QString list = m_folder.filePath(QStringLiteral("list.txt"));
    writeFile(list, QByteArray(81, '1') + "\n");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!ImportListFile(list, m_file, m_messages));
    const qint64 waited = timer.elapsed();
    QVERIFY2(waited >= 1000 && waited < 1900, qPrintable(QString::number(waited)));
    expectOneMessage(m_messages, {"（1秒待ちましたが、終わりませんでした）"});
}

void TestFileLocks::fileReplacedWhileWaitingIsOpenedAgain()
{
    // Between taking the lock and checking the path, another program puts a
    // new version of the file in its place: the import adds to that one.
    const QString newer = m_folder.filePath(QStringLiteral("newer.dat"));
    writeFile(newer, sampleRecords(4));
    int locks = 0;
    fileLayerSeams().afterLock = [&](const QString &) {
        if (locks++ == 0)
            QFile::rename(newer, m_file) || (QFile::remove(m_file) && QFile::rename(newer, m_file));
    };
    QCOMPARE(AppendRecords(m_file, sampleRecord(1), m_messages), std::optional<int>(5));
    const QByteArray now = readFile(m_file);
    QCOMPARE(now.size(), 5 * 255);
    QCOMPARE(now.left(4 * 255), sampleRecords(4));
}

void TestFileLocks::folderIsFlushedAfterAReplacement()
{
    QStringList flushes;
    fileLayerSeams().flushed = [&](const char *what) { flushes << QString::fromLatin1(what); };
    QCOMPARE(AppendRecords(m_file, sampleRecord(1), m_messages), std::optional<int>(3));
    // The new version, then the folder that holds its new name.
    QCOMPARE(flushes, (QStringList{"file", "folder"}));
}

void TestFileLocks::whatIsNoFileIsNeverOpened()
{
    const QString fifo = m_folder.filePath(QStringLiteral("fifo.dat"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QStringList opened;
    fileLayerSeams().opening = [&](const QString &path) { opened << path; };
    QFile file;
    QString reason;
    QVERIFY(!openCollectionFile(file, fifo, FileNeed::Read, reason));
    QCOMPARE(reason, QStringLiteral("名前付きパイプ（FIFO）で、ファイルではありません。"));
    QVERIFY(opened.isEmpty());
}

QTEST_GUILESS_MAIN(TestFileLocks)
#include "test_filelocks.moc"
