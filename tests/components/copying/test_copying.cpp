// Copies of stored objects hold everything the original stores: a clone of
// every registered class (component data, per-language data, records, the
// previous format's classes) writes exactly the original's stored form, and
// copy, paste and duplicate on the canvas keep every field of every kind but
// the new component's id (and the place a paste moves it to).
#include "EveryKindComponents.h"
#include "EveryKindSite.h"
#include "PageViewFixture.h"
#include "StoredForm.h"

#include "model/component/TmsrlDataGeneric.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QColor>
#include <QDomDocument>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString dumpTag = QStringLiteral("dump");
const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};

// Another value of the same form as an attribute's: the other truth value,
// another number, colour or date, a longer text.
QString otherValue(const QString &value)
{
    static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?\\d*\\.\\d+$"));
    static const QRegularExpression colour(QStringLiteral("^#?([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    static const QRegularExpression hexLetterOrLeadingZero(QStringLiteral("[a-fA-F]|^#|^0"));
    if (colour.match(value).hasMatch() && hexLetterOrLeadingZero.match(value).hasMatch()) {
        // Every hex digit turned round: another colour of the same form.
        QString other = value;
        for (QChar &c : other) {
            const int digit = QString(c).toInt(nullptr, 16);
            if (c != QLatin1Char('#'))
                c = QString::number(15 - digit, 16).at(0);
        }
        return other;
    }
    if (value == QLatin1String("true"))
        return QStringLiteral("false");
    if (value == QLatin1String("false"))
        return QStringLiteral("true");
    if (integer.match(value).hasMatch())
        return QString::number(value.toLongLong() + 3);
    if (decimal.match(value).hasMatch())
        return QString::number(value.toDouble() + 0.25);
    const QDateTime date = QDateTime::fromString(value, Qt::ISODate);
    if (date.isValid())
        return date.addDays(1).toString(Qt::ISODate);
    return value.isEmpty() ? QStringLiteral("filled") : value + QStringLiteral("x");
}

void changeEveryValue(QDomElement element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        QDomAttr attribute = attributes.item(i).toAttr();
        if (attribute.name() != QLatin1String("type"))
            attribute.setValue(otherValue(attribute.value()));
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        changeEveryValue(child);
}

// An object of the class with every value its stored form shows changed, as
// far as reading takes the changed values.
std::unique_ptr<XmlMapping> filledInstance(const QString &className)
{
    std::unique_ptr<XmlMapping> object = XmlMapping::createInstance(className);
    if (!object)
        return nullptr;
    QDomDocument document;
    if (!document.setContent(object->toXml(dumpTag)))
        return nullptr;
    changeEveryValue(document.documentElement());
    object->fromXml(document.toString(), dumpTag);
    return object;
}

// The stored form with the component's id (and what is made from it: the
// id of a pasted text's blog, the names of a form's script, an album's and a
// shop's folders, made from the page and the id) written as one mark, without
// the publication's stamps (a paste makes the publication send the pasted
// pictures, links and scripts again).
QString withoutUnid(TmsrlDataGeneric *data)
{
    static const QRegularExpression stamp(QStringLiteral("\n *<synchro_(modification|publication) val=\"[^\"]*\"/>"));
    static const QRegularExpression pageAndId(QStringLiteral("tmsrl_(form_post|pa|market)_[^\"]*UNID"));
    return data->toXml(dumpTag, true)
        .replace(data->unid(), QStringLiteral("UNID"))
        .remove(stamp)
        .replace(pageAndId, QStringLiteral("tmsrl_\\1_UNID"));
}


} // namespace

class TestCopying : public QObject
{
    Q_OBJECT
private slots:
    void everyKindIsRegistered();
    void cloneWritesTheStoredForm_data();
    void cloneWritesTheStoredForm();
    void filledKindsCloneWhole_data();
    void filledKindsCloneWhole();
    void canvasCopiesKeepAllButTheUnid_data();
    void canvasCopiesKeepAllButTheUnid();
};

void TestCopying::everyKindIsRegistered()
{
    for (const QString &kind : EveryKindComponents::kinds())
        QVERIFY2(XmlMapping::classRegistry().contains(kind), qPrintable(kind));
}

void TestCopying::cloneWritesTheStoredForm_data()
{
    QTest::addColumn<QString>("className");
    const QStringList names = XmlMapping::classRegistry().keys();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every class that can be created by its name, with values other than a new
// object's wherever its stored form has a value.
void TestCopying::cloneWritesTheStoredForm()
{
    QFETCH(QString, className);
    std::unique_ptr<XmlMapping> original = filledInstance(className);
    if (!original)
        QSKIP("the class makes no object of its own name");
    std::unique_ptr<XmlMapping> blank = XmlMapping::createInstance(className);
    const QString stored = original->toXml(dumpTag);
    if (stored.count(QLatin1Char('\n')) > 2) // a class with fields
        QVERIFY2(stored != blank->toXml(dumpTag), qPrintable(stored));

    const std::unique_ptr<XmlMapping> copy = original->clone();
    QVERIFY(copy);
    QCOMPARE(copy->className(), className);
    COMPARE_STORED(copy->toXml(dumpTag), stored);
    // Copying into an object that held something else leaves nothing of it.
    QVERIFY(blank->copyFrom(original.get()) == blank.get());
    COMPARE_STORED(blank->toXml(dumpTag), stored);
}

void TestCopying::filledKindsCloneWhole_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : EveryKindComponents::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Each kind as a user fills it (texts in two languages, links, products,
// pictures): its clone, as saving and the clipboard make it, stores the
// same, its id included, and belongs to the same page.
void TestCopying::filledKindsCloneWhole()
{
    QFETCH(QString, kind);
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    WebPageData page(&site.project, QStringLiteral("kinds.wpml"));
    EveryKindComponents::addTo(&page, 1, QStringLiteral("harbour photo.jpg"),
                               QString::fromLatin1(EveryKindSite::homePage), languages, {kind});
    QCOMPARE(page.components().size(), 1);
    TmsrlDataGeneric *original = page.components().first();
    original->setPage(&page);

    // What the page file gives back: reading settles a few values the
    // fixture sets in memory only (an image's shadow becomes its effect, a
    // text's blog takes its id).
    std::unique_ptr<XmlMapping> reopened = XmlMapping::createInstance(kind);
    QVERIFY(reopened->fromXml(original->toXml(dumpTag, true), dumpTag));
    const QString stored = reopened->toXml(dumpTag, true);

    const std::unique_ptr<TmsrlDataGeneric> copy = original->cloneAs<TmsrlDataGeneric>();
    QVERIFY(copy);
    COMPARE_STORED(copy->toXml(dumpTag, true), stored);
    QCOMPARE(copy->unid(), original->unid());
    QCOMPARE(copy->pageId(), page.id());
    // The per-language entries are the copy's own.
    QCOMPARE(copy->languageDataList().languages(), original->languageDataList().languages());
    for (int i = 0; i < copy->languageDataList().list().size(); ++i)
        QVERIFY(copy->languageDataList().list().at(i) != original->languageDataList().list().at(i));
}

void TestCopying::canvasCopiesKeepAllButTheUnid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("route");
    for (const QString &kind : EveryKindComponents::kinds()) {
        for (const char *route : {"copy and paste", "duplicate", "paste on another page"})
            QTest::newRow(qPrintable(kind + QStringLiteral(", ") + QLatin1String(route))) << kind << QString::fromLatin1(route);
    }
}

// Through the canvas's own commands, as the user gives them.
void TestCopying::canvasCopiesKeepAllButTheUnid()
{
    QFETCH(QString, kind);
    QFETCH(QString, route);
    PageViewFixture site;
    site.setLanguages(languages);
    site.language = languages.first();
    QVERIFY(QDir().mkpath(site.project().context().imagesFolder()));
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QVERIFY(picture.save(site.project().context().imagesFolder() + QStringLiteral("harbour photo.jpg")));
    QVERIFY(site.writePage(QStringLiteral("2.wpml"), {}, QString(), true));
    {
        WebPageData page(&site.project(), QStringLiteral("1.wpml"));
        page.multilanguageSupport().setEnabled(true);
        EveryKindComponents::addTo(&page, 1, QStringLiteral("harbour photo.jpg"), QStringLiteral("2.wpml"), languages,
                                   {kind});
        QVERIFY(page.save());
    }
    QVERIFY(site.project().openPage(QStringLiteral("1.wpml"), false));
    QCOMPARE(site.items(true).size(), 1);
    WysiwygComponent *item = site.items(true).first();
    auto *original = dynamic_cast<TmsrlDataGeneric *>(item->componentData());
    QVERIFY(original);
    QCOMPARE(original->className(), kind);
    const QString unid = original->unid();
    const WysiwygGeometry placed = original->geometry();
    // The original as a pasted copy is sent again: the same records, the
    // sizes of its pictures read.
    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    republish.setProject(&site.project());
    original->visit(&republish);
    const QString expected = withoutUnid(original);

    WysiwygTmsrlScene *scene = site.scene();
    scene->action_selectAllComponents();
    if (route == QLatin1String("duplicate")) {
        scene->editAction(QStringLiteral("duplicate"))->trigger();
    } else {
        scene->editAction(QStringLiteral("copy"))->trigger();
        // A selected picture would take the paste as its new picture.
        scene->editAction(QStringLiteral("unselect"))->trigger();
        if (route == QLatin1String("paste on another page")) {
            QVERIFY(site.project().openPage(QStringLiteral("2.wpml"), false));
            QCOMPARE(site.items(true).size(), 0);
        }
        site.scene()->editAction(QStringLiteral("paste"))->trigger();
    }

    TmsrlDataGeneric *pasted = nullptr;
    for (WysiwygComponent *candidate : site.items(true)) {
        auto *data = dynamic_cast<TmsrlDataGeneric *>(candidate->componentData());
        if (data && data->unid() != unid)
            pasted = data;
    }
    QVERIFY2(pasted, "nothing was pasted");
    QCOMPARE(pasted->className(), kind);
    QVERIFY(TmsrlDataGeneric::isSafeUnid(pasted->unid()));
    QCOMPARE(pasted->geometry().size, placed.size);
    QCOMPARE(pasted->geometry().rot, placed.rot);
    // Where it landed and its stacking are the paste's; everything else is the original's.
    pasted->geometry().pos = placed.pos;
    pasted->geometry().z = placed.z;
    COMPARE_STORED(withoutUnid(pasted), expected);
}

QTEST_MAIN(TestCopying)
#include "test_copying.moc"
