// Printing where the system has no printer at all: the user is told that
// there is none, never that the print was cancelled.
#include "ui/platform/systemprinter.h"

#include <QPrinterInfo>
#include <QtTest>

class TestNoPrinter : public QObject
{
    Q_OBJECT

private slots:
    void thePageSaysThereIsNoPrinter();
};

void TestNoPrinter::thePageSaysThereIsNoPrinter()
{
#ifndef Q_OS_WIN
    QSKIP("Only Windows' print dialog refuses to open without a printer");
#endif
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("This system has a printer");
    sorabel::SystemPrinter printer;
    QVERIFY(printer.choosePrinter()); // no dialog, so no cancel
    QCOMPARE(printer.printPage({QStringLiteral("line")}),
             std::optional<QString>(QStringLiteral("プリンターが見つかりません。")));
}

QTEST_MAIN(TestNoPrinter)
#include "test_noprinter.moc"
