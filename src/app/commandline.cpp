#include "commandline.h"
#include "console.h"

#include "printpdf.h"

#include "collection/recordappend.h"
#include "lists/listexport.h"
#include "lists/listimport.h"
#include "seams.h"
#include "sorabel_version.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace sorabel {

namespace {

// Each option once: the parser takes it and the help text lists it.
struct OptionText
{
    QStringList names;
    QString valueName;  // empty for a switch
    QString shownValue; // the arguments after it in the help text
    QString description;
};

const QList<OptionText> &optionTexts()
{
    static const QList<OptionText> options{
        {{QStringLiteral("h"), QStringLiteral("help")},
         {},
         {},
         QStringLiteral("この使い方を表示して終わります。")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         {},
         QStringLiteral("名前と版を表示して終わります。")},
        {{QStringLiteral("export")},
         QStringLiteral("FILE"),
         QStringLiteral("FILE"),
         QStringLiteral("問題集ファイル FILE のすべての問題を一問一行で標準出力に書き出します"
                        "（81マス、タブ、問題番号、タブ、難易度、タブ、説明。UTF-8）。")},
        {{QStringLiteral("import")},
         QStringLiteral("LIST"),
         QStringLiteral("LIST FILE"),
         QStringLiteral("テキストファイル LIST のすべての問題を、問題集ファイル FILE の次の"
                        "追加問題番号から新しい問題として書き込みます。読めない問題が一つでも"
                        "あれば何も書き込みません。LIST に - を指定すると標準入力から"
                        "読みます。")},
        {{QStringLiteral("print-pdf")},
         QStringLiteral("FILE"),
         QStringLiteral("FILE RANGE OUT"),
         QStringLiteral("問題集ファイル FILE の範囲 RANGE（7、3-10、1- のように）の問題を、"
                        "図の盤面で PDF ファイル OUT に印刷します（A4、問題の数字だけ）。"
                        "問題のない番号は飛ばして標準エラーに書きます。")},
        {{QStringLiteral("per-page")},
         QStringLiteral("N"),
         QStringLiteral("N"),
         QStringLiteral("--print-pdf で 1 ページに印刷する問題の数（1、2、4、6。既定は 4）。")},
    };
    return options;
}

QString helpText()
{
    QString text = QStringLiteral("使い方: sorabel [FILE]\n"
                                  "        sorabel --export FILE\n"
                                  "        sorabel --import LIST FILE\n"
                                  "        sorabel --print-pdf FILE RANGE OUT [--per-page N]\n"
                                  "\n"
                                  "%1：ナンバープレースの解答をお手伝いします。\n"
                                  "\n"
                                  "引数:\n")
                       .arg(AppTitle);
    auto entry = [&text](const QString &left, const QString &description) {
        text += QStringLiteral("  %1  %2\n").arg(left, -20).arg(description);
    };
    entry(
        QStringLiteral("FILE"),
        QStringLiteral("問題集ファイル。ウィンドウを開き、問題集の画面でこのファイルを"
                       "「問題集ファイルの選択」で選んだ状態にします（ないファイルは作ります）。"));
    text += QStringLiteral("\nオプション:\n");
    for (const OptionText &option : optionTexts()) {
        QStringList names;
        for (const QString &name : option.names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.shownValue.isEmpty())
            left += QLatin1Char(' ') + option.shownValue;
        entry(left, option.description);
    }
    text += QStringLiteral(
        "\n--export、--import と --print-pdf はウィンドウを開かず、画面のない端末でも"
        "動きます。\n");
    return text;
}

// What standard error is told.
class StandardError : public MessageSink
{
public:
    void showMessage(const QString &text) override
    {
        writeText(stderr, (text + QLatin1Char('\n')).toUtf8());
    }
};

bool writeOut(const QByteArray &bytes)
{
    return writeText(stdout, bytes);
}

// Whether the option named as typed ("--export", "-h") takes a value.
bool takesValue(const QString &typed)
{
    QString name = typed;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    for (const OptionText &option : optionTexts()) {
        if (option.names.contains(name))
            return !option.valueName.isEmpty();
    }
    return false;
}

CommandLine wrong(const QString &why)
{
    CommandLine command;
    command.action = CommandLine::Action::Error;
    command.error = QStringLiteral("sorabel: %1使い方は sorabel --help で表示します。").arg(why);
    return command;
}

// --print-pdf FILE RANGE OUT [--per-page N], alone.
CommandLine printPdfCommand(const QCommandLineParser &parser)
{
    const QStringList rest = parser.positionalArguments();
    if (!parser.isSet(QStringLiteral("print-pdf")) || parser.isSet(QStringLiteral("export")) ||
        parser.isSet(QStringLiteral("import")) ||
        parser.values(QStringLiteral("print-pdf")).size() != 1 || rest.size() != 2 ||
        parser.values(QStringLiteral("per-page")).size() > 1)
        return wrong(QStringLiteral("--print-pdf には問題集ファイル、範囲、PDF ファイルを一つずつ"
                                    "指定します（sorabel --print-pdf FILE RANGE OUT "
                                    "[--per-page N]）。"));
    CommandLine command;
    command.action = CommandLine::Action::PrintPdf;
    command.file = parser.value(QStringLiteral("print-pdf"));
    command.range = rest.at(0);
    command.out = rest.at(1);
    command.perPage = DefaultSheetsPerPage;
    if (parser.isSet(QStringLiteral("per-page"))) {
        const QString value = parser.value(QStringLiteral("per-page"));
        static const QStringList allowed{QStringLiteral("1"), QStringLiteral("2"),
                                         QStringLiteral("4"), QStringLiteral("6")};
        if (!allowed.contains(value))
            return wrong(QStringLiteral("--per-page には 1、2、4、6 のどれかを指定します。"));
        command.perPage = value.toInt();
    }
    return command;
}

} // namespace

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    for (const OptionText &option : optionTexts())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            return wrong(
                QStringLiteral("「%1%2」というオプションはありません。")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // The parser's other complaints name one option: one given without
        // its value, or a switch given one ("--help=x").
        static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        const QString name = quoted.match(parser.errorText()).captured(1);
        if (!takesValue(name))
            return wrong(QStringLiteral("オプション「%1」には値を付けられません。").arg(name));
        if (name == QLatin1String("--per-page"))
            return wrong(QStringLiteral("オプション「%1」の後に数がありません。").arg(name));
        return wrong(QStringLiteral("オプション「%1」の後にファイル名がありません。").arg(name));
    }
    CommandLine command;
    const QStringList files = parser.positionalArguments();
    // --help and --version stand alone: anything else given with them is
    // a command that does not fit, not something to leave unread.
    const bool alone = files.isEmpty() && parser.optionNames().size() == 1;
    // An empty name ("--export=", "") names no file at all.
    for (const QStringList &names :
         {files, parser.values(QStringLiteral("export")), parser.values(QStringLiteral("import")),
          parser.values(QStringLiteral("print-pdf"))}) {
        if (names.contains(QString()))
            return wrong(QStringLiteral("空のファイル名は指定できません。"));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        if (!alone)
            return wrong(QStringLiteral("--help はほかの引数と一緒に使えません。"));
        command.action = CommandLine::Action::Help;
    } else if (parser.isSet(QStringLiteral("version"))) {
        if (!alone)
            return wrong(QStringLiteral("--version はほかの引数と一緒に使えません。"));
        command.action = CommandLine::Action::Version;
    } else if (parser.isSet(QStringLiteral("print-pdf")) ||
               parser.isSet(QStringLiteral("per-page"))) {
        return printPdfCommand(parser);
    } else if (parser.isSet(QStringLiteral("export")) && parser.isSet(QStringLiteral("import"))) {
        return wrong(QStringLiteral("--export と --import は一緒に使えません。"));
    } else if (parser.isSet(QStringLiteral("export"))) {
        if (!files.isEmpty() || parser.values(QStringLiteral("export")).size() != 1)
            return wrong(QStringLiteral("--export には問題集ファイルを一つだけ指定します。"));
        command.action = CommandLine::Action::Export;
        command.file = parser.value(QStringLiteral("export"));
    } else if (parser.isSet(QStringLiteral("import"))) {
        if (files.size() != 1 || parser.values(QStringLiteral("import")).size() != 1)
            return wrong(QStringLiteral("--import にはリストファイル一つと問題集ファイル一つを"
                                        "指定します（sorabel --import LIST FILE）。"));
        command.action = CommandLine::Action::Import;
        command.list = parser.value(QStringLiteral("import"));
        command.file = files.first();
    } else if (files.size() > 1) {
        return wrong(QStringLiteral("問題集ファイルは一つだけ指定できます。"));
    } else if (!files.isEmpty()) {
        // The dialog gives a whole path; so does this.
        command.file = QFileInfo(files.first()).absoluteFilePath();
    }
    return command;
}

int runWithoutWindow(const CommandLine &command)
{
    StandardError messages;
    switch (command.action) {
    case CommandLine::Action::Window:
        return 2;
    case CommandLine::Action::Error:
        messages.showMessage(command.error);
        return 2;
    case CommandLine::Action::Help:
        return writeOut(helpText().toUtf8()) ? 0 : 1;
    case CommandLine::Action::Version:
        return writeOut(QStringLiteral("%1 %2\n")
                            .arg(AppTitle, QStringLiteral(SORABEL_VERSION))
                            .toUtf8())
                   ? 0
                   : 1;
    case CommandLine::Action::Export: {
        const std::optional<QByteArray> lines = ExportCollection(command.file, messages);
        if (!lines)
            return 1;
        if (!writeOut(*lines)) {
            messages.showMessage(QStringLiteral("標準出力に書き出せませんでした。"));
            return 1;
        }
        return 0;
    }
    case CommandLine::Action::PrintPdf:
        return PrintCollectionPdf(command.file, command.range, command.out, command.perPage,
                                  messages);
    case CommandLine::Action::Import: {
        return ImportListFile(command.list, command.file, messages) ? 0 : 1;
    }
    }
    return 2;
}

} // namespace sorabel
