#include "board/newpuzzle.h"

#include "board/boardmodel.h"
#include "lists/puzzletext.h"
#include "seams.h"

#include <QStandardPaths>

namespace sorabel {

namespace {

// The first line of what the generator wrote to its standard error, as shown.
QString firstErrorLine(const QByteArray &errors)
{
    const QString text = QString::fromLocal8Bit(errors).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).left(200).trimmed();
}

QString failureMessage(const GeneratorResult &result)
{
    using Outcome = GeneratorResult::Outcome;
    switch (result.outcome) {
    case Outcome::Missing:
        return QStringLiteral(
            "新しい問題を作るプログラム qqwing が見つかりません。\n"
            "Debian パッケージ qqwing をインストールしてください"
            "（sudo apt install qqwing）。\n"
            "Windows では qqwing.exe をこのプログラムと同じフォルダーに置いてください。");
    case Outcome::NotStarted:
        return QStringLiteral("qqwing を起動できませんでした。\n") + result.reason;
    case Outcome::TimedOut:
        return QStringLiteral("qqwing が %1 秒たっても問題を作り終えなかったため、中止しました。\n"
                              "もう一度お試しください。")
            .arg(GeneratorTimeoutMs / 1000);
    case Outcome::Crashed:
        return QStringLiteral("qqwing が異常終了しました。");
    case Outcome::TooMuchOutput:
        return QStringLiteral("qqwing の出力が多すぎるため、中止しました。");
    case Outcome::Finished:
        break;
    }
    QString message =
        QStringLiteral("qqwing が問題を作れませんでした（終了コード %1）。").arg(result.exitCode);
    const QString detail = firstErrorLine(result.errors);
    if (!detail.isEmpty())
        message += QLatin1Char('\n') + detail;
    return message;
}

} // namespace

LevelInfo levelInfo(PuzzleLevel level)
{
    switch (level) {
    case PuzzleLevel::Simple:
        return {QStringLiteral("やさしい(&1)"), QStringLiteral("やさしい"),
                QStringLiteral("simple"), QStringLiteral("1")};
    case PuzzleLevel::Easy:
        return {QStringLiteral("ふつう(&2)"), QStringLiteral("ふつう"), QStringLiteral("easy"),
                QStringLiteral("2")};
    case PuzzleLevel::Intermediate:
        return {QStringLiteral("むずかしい(&3)"), QStringLiteral("むずかしい"),
                QStringLiteral("intermediate"), QStringLiteral("3")};
    case PuzzleLevel::Expert:
        break;
    }
    return {QStringLiteral("とてもむずかしい(&4)"), QStringLiteral("とてもむずかしい"),
            QStringLiteral("expert"), QStringLiteral("4")};
}

QString findGenerator(const QString &besideDir)
{
    const QString onPath = QStandardPaths::findExecutable(GeneratorName);
    if (!onPath.isEmpty() || besideDir.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(GeneratorName, {besideDir});
}

QStringList generatorArguments(PuzzleLevel level)
{
    return {QStringLiteral("--generate"), QStringLiteral("1"), QStringLiteral("--difficulty"),
            levelInfo(level).qqwingName, QStringLiteral("--one-line")};
}

QString newPuzzleDescription(PuzzleLevel level)
{
    return QStringLiteral("新しい問題（") + levelInfo(level).name + QStringLiteral("）");
}

bool PlaceNewPuzzle(BoardModel &model, PuzzleLevel level, const GeneratorResult &result,
                    MessageSink &messages)
{
    if (result.outcome != GeneratorResult::Outcome::Finished || result.exitCode != 0) {
        messages.showMessage(failureMessage(result));
        return false;
    }
    const PuzzleReading reading = readPuzzleText(QString::fromLatin1(result.output));
    if (!reading.digits) {
        messages.showMessage(QStringLiteral("qqwing の出力を問題として読めませんでした。\n") +
                             reading.message);
        return false;
    }
    UpdateScope scope(model);
    applyPuzzle(model, *reading.digits);
    model.setText(Field::txtMondaiMemo, newPuzzleDescription(level));
    model.setText(Field::TB_NUN, levelInfo(level).difficulty);
    model.setText(Field::lblMondaiNum, QStringLiteral("　"));
    model.setDiagonalMode(false);
    return true;
}

} // namespace sorabel
