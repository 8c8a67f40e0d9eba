#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

// The shell's texts that are keys ("menu_Save page", "msgbox_confirm_import_project")
// must reach the user as English sentences: every key in the sources has a
// translation in the English catalogue.
class TestShellCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyIsTranslated();
};

namespace {

// The translation context of a source file's texts.
QString contextOf(const QString &file)
{
    const QString base = QFileInfo(file).completeBaseName();
    if (base == QLatin1String("MainWindowForm"))
        return QStringLiteral("MainWindowClass");
    if (base.startsWith(QLatin1String("MainWindow")) || base == QLatin1String("main"))
        return QStringLiteral("MainWindow");
    return base;
}

} // namespace

void TestShellCatalogue::everyKeyIsTranslated()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    const QString sources = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../src/app");
    // A key: a lower-case word, an underscore, then anything (no blank before the underscore).
    const QRegularExpression call(QStringLiteral(R"re(\btr(?:anslate\("MainWindow"\s*,\s*|\()"([a-z]+_[^"]*)")re"));
    QStringList missing;
    int keys = 0;
    QDirIterator it(sources, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : call.globalMatch(text)) {
            const QString key = m.captured(1);
            ++keys;
            const QString context = contextOf(path);
            const QString translated = english.translate(context.toUtf8().constData(), key.toUtf8().constData());
            if (translated.isEmpty() || translated == key)
                missing << context + ": " + key;
        }
    }
    QVERIFY2(keys > 40, "the sources' keys are found");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

QTEST_GUILESS_MAIN(TestShellCatalogue)
#include "test_shell_catalogue.moc"
