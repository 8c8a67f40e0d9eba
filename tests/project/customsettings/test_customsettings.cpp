/*
 * Checks that the default link and email texts of CustomSettings stay the same whether its file is
 * missing, malformed or filled with other values.
 */
#include "project/settings/CustomSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCustomSettings : public QObject
{
    Q_OBJECT

private slots:
    void fileNeverChangesTheTexts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("malformed") << QByteArray("<custom_settings><default");
        QTest::newRow("with values")
            << QByteArray("<?xml version=\"1.0\"?><custom_settings>"
                          "<default_web_link val=\"http://evil.test\"/>"
                          "<default_email val=\"x@evil.test\"/></custom_settings>");
    }
    void fileNeverChangesTheTexts()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // A relative file name then resolves inside the temporary folder.
        QVERIFY(QDir::setCurrent(dir.path()));
        if (!content.isEmpty()) {
            QFile file(CustomSettings::fileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // One instance serves all rows, so its texts are noted before the load and compared
        // afterwards.
        CustomSettings &settings = CustomSettings::instance();
        const QString web = settings.defaultWebLink();
        const QString fileLink = settings.defaultFileLink();
        const QString email = settings.defaultEmail();
        // Loading reports success even for a missing or malformed file.
        QVERIFY(settings.load());
        // Restored before the comparisons, because a failing one returns from the test at once.
        QDir::setCurrent(previous);
        QCOMPARE(settings.defaultWebLink(), web);
        QCOMPARE(settings.defaultFileLink(), fileLink);
        QCOMPARE(settings.defaultEmail(), email);
        QVERIFY(email.contains('@'));
        QVERIFY(web.startsWith("http"));
    }
};

QTEST_GUILESS_MAIN(TestCustomSettings)
#include "test_customsettings.moc"
