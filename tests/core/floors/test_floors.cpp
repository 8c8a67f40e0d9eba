// A program that links pavoline_lib loads every floor's library, even one it
// calls nothing in: the classes that higher floors register by name (read
// from stored files by that name) must be found from any program.
#include "core/xml/XmlMapping.h"

#include <QtTest>

#include <memory>

class TestFloors : public QObject
{
    Q_OBJECT

private slots:
    void classesRegisteredByHigherFloorsAreFound_data();
    void classesRegisteredByHigherFloorsAreFound();
};

void TestFloors::classesRegisteredByHigherFloorsAreFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("page texts") << QStringLiteral("LanguageDependantDataPage");
    QTest::newRow("site texts") << QStringLiteral("LanguageDependantDataProject");
}

void TestFloors::classesRegisteredByHigherFloorsAreFound()
{
    QFETCH(QString, name);
    // Only core is named here: the class comes from a library this test does
    // not otherwise use.
    const std::unique_ptr<XmlMapping> object(XmlMapping::createInstance(name));
    QVERIFY(object);
    QCOMPARE(object->className(), name);
}

QTEST_MAIN(TestFloors)
#include "test_floors.moc"
