// Every stored number, whatever class holds it, is read within the range its
// field description gives: a file edited by hand, damaged, or written by
// another version can hold any text where a number goes. The fields are found
// by writing each stored class (every registered class, and every component
// kind as a user fills it) and noting the number fields its description
// writes, so a field added later is covered without a change here. Each
// field is then given the extremes a file may hold and read back: one
// warning naming the field when the value is out of its range or no number,
// none otherwise, and the value saved again is the one clamped to the range
// (a kind, type or mode: its default, as the nearest end is another choice).
// A whole page of every kind given the extremes at once is opened on the
// canvas, painted, built and saved.
#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "PublicationBuild.h"
#include "StoredNumbers.h"

#include "components/form/FormFieldProperties.h"
#include "components/image/TmsrlDataImage.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/video/VideoSettings.h"
#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRangedFields.h"
#include "generation/build/SiteBuild.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/link/HyperLink.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using StoredNumbers::NumberField;
using StoredNumbers::Subject;
using StoredNumbers::substituted;
using StoredNumbers::valueAt;
using StoredNumbers::written;

// The n-th field of that name and attribute (fields of one object keep their
// order whatever their values).
const NumberField *sameField(const QList<NumberField> &fields, const NumberField &field, int occurrence)
{
    int seen = 0;
    for (const NumberField &other : fields) {
        if (other.name == field.name && other.attribute == field.attribute && seen++ == occurrence)
            return &other;
    }
    return nullptr;
}

int occurrenceOf(const QList<NumberField> &fields, int index)
{
    int n = 0;
    for (int i = 0; i < index; ++i)
        n += fields.at(i).name == fields.at(index).name && fields.at(i).attribute == fields.at(index).attribute;
    return n;
}

// The value a field holds after its text is read and the object saved again
// (NaN when it is not saved).
double roundTrip(const Subject &subject, int index, const QString &stored)
{
    std::unique_ptr<XmlMapping> object = XmlMapping::createInstance(subject.className);
    object->fromXml(substituted(subject.text, subject.fields.at(index), stored), subject.tag);
    const Subject again = written(*object, subject.label, subject.tag);
    const NumberField *after = sameField(again.fields, subject.fields.at(index), occurrenceOf(subject.fields, index));
    return after ? valueAt(again.text, *after).toDouble() : std::nan("");
}

// The range warnings Qt's message handler sees while a recorder lives.
class RangeWarnings
{
public:
    RangeWarnings()
    {
        const QMutexLocker lock(&s_mutex);
        s_messages.clear();
        m_previous = qInstallMessageHandler(&RangeWarnings::handle);
    }
    ~RangeWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList messages()
    {
        const QMutexLocker lock(&s_mutex);
        return s_messages;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Pages are read by the loader's thread too.
        if (type == QtWarningMsg && message.contains(QLatin1String("outside the range it may take"))) {
            const QMutexLocker lock(&s_mutex);
            s_messages << message;
        }
    }
    static inline QMutex s_mutex;
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// The extremes a stored number is given: fixed texts, or the field's range's
// ends and their neighbours.
enum class Extreme { Text, Min, Max, BelowMin, AboveMax };

struct ExtremeCase
{
    Extreme kind;
    QString text;
};

QString extremeText(const ExtremeCase &c, const NumberField &field)
{
    const auto number = [&field](double v) {
        return field.integral ? QString::number(qint64(v)) : QString::number(v, 'g', 17);
    };
    switch (c.kind) {
    case Extreme::Min: return number(field.min);
    case Extreme::Max: return number(field.max);
    case Extreme::BelowMin: return field.integral ? QString::number(qint64(field.min) - 1)
                                                  : QString::number(field.min - std::abs(field.min) - 1, 'g', 17);
    case Extreme::AboveMax: return field.integral ? QString::number(qint64(field.max) + 1)
                                                  : QString::number(field.max + std::abs(field.max) + 1, 'g', 17);
    case Extreme::Text: break;
    }
    return c.text;
}

} // namespace

class TestStoredValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyNumberFieldHasARange();
    void extremesAreClampedWithOneWarning_data();
    void extremesAreClampedWithOneWarning();
    void pageOfExtremesOpensPaintsBuildsAndSaves_data();
    void pageOfExtremesOpensPaintsBuildsAndSaves();
    void unknownChoiceIsReadAsItsDefault_data();
    void unknownChoiceIsReadAsItsDefault();
    void textOfHugeSizesOpensAndPaints_data();
    void textOfHugeSizesOpensAndPaints();

private:
    QList<Subject> m_subjects;
    std::unique_ptr<EveryKindCanvas> m_canvas;
    int m_pages = 0;
};

void TestStoredValues::initTestCase()
{
    installSiteBuild();   // as the program does at start-up
    m_canvas = std::make_unique<EveryKindCanvas>();
    // Every registered class as it is made...
    const QMap<QString, XmlMapping::Creator> &registry = XmlMapping::classRegistry();
    for (auto it = registry.constBegin(); it != registry.constEnd(); ++it) {
        std::unique_ptr<XmlMapping> object = XmlMapping::createInstance(it.key());
        if (object)
            m_subjects << written(*object, it.key(), QStringLiteral("dump"));
    }
    // ...and every component kind as a user fills it (lists and records a
    // new object leaves empty hold numbers too).
    WebPageData page(&m_canvas->project(), QStringLiteral("kinds.wpml"));
    page.multilanguageSupport().setEnabled(true);
    EveryKindComponents::addTo(&page, int(EveryKindComponents::kinds().size()),
                               QLatin1String(EveryKindCanvas::photo), QLatin1String(EveryKindCanvas::secondPage),
                               {QStringLiteral("en"), QStringLiteral("fr")});
    for (TmsrlDataGeneric *component : page.components())
        m_subjects << written(*component, component->className() + QStringLiteral(" (filled)"),
                              QStringLiteral("dump"));
    int fields = 0;
    for (const Subject &subject : std::as_const(m_subjects))
        fields += int(subject.fields.size());
    QVERIFY(fields > 100);
}

void TestStoredValues::everyNumberFieldHasARange()
{
    QStringList unranged;
    for (const Subject &subject : std::as_const(m_subjects)) {
        for (const NumberField &field : subject.fields) {
            if (!field.ranged)
                unranged << subject.label + QLatin1Char('/') + field.name + QLatin1Char('.') + field.attribute;
        }
    }
    unranged.removeDuplicates();
    QVERIFY2(unranged.isEmpty(), qPrintable(unranged.join(QLatin1String(", "))));
}

void TestStoredValues::extremesAreClampedWithOneWarning_data()
{
    QTest::addColumn<ExtremeCase>("extreme");
    QTest::newRow("-2^31") << ExtremeCase{Extreme::Text, QStringLiteral("-2147483648")};
    QTest::newRow("-1") << ExtremeCase{Extreme::Text, QStringLiteral("-1")};
    QTest::newRow("0") << ExtremeCase{Extreme::Text, QStringLiteral("0")};
    QTest::newRow("range's low end") << ExtremeCase{Extreme::Min, QString()};
    QTest::newRow("below the range") << ExtremeCase{Extreme::BelowMin, QString()};
    QTest::newRow("range's high end") << ExtremeCase{Extreme::Max, QString()};
    QTest::newRow("above the range") << ExtremeCase{Extreme::AboveMax, QString()};
    QTest::newRow("2^31 - 1") << ExtremeCase{Extreme::Text, QStringLiteral("2147483647")};
    QTest::newRow("2^63") << ExtremeCase{Extreme::Text, QStringLiteral("9223372036854775808")};
    QTest::newRow("1e308 * 10") << ExtremeCase{Extreme::Text, QStringLiteral("1e309")};
    QTest::newRow("word") << ExtremeCase{Extreme::Text, QStringLiteral("many")};
    QTest::newRow("nothing") << ExtremeCase{Extreme::Text, QString()};
    QTest::newRow("not a number") << ExtremeCase{Extreme::Text, QStringLiteral("nan")};
}

void TestStoredValues::extremesAreClampedWithOneWarning()
{
    QFETCH(ExtremeCase, extreme);
    QStringList faults;
    for (const Subject &subject : std::as_const(m_subjects)) {
        for (int i = 0; i < subject.fields.size(); ++i) {
            const NumberField &field = subject.fields.at(i);
            if (!field.ranged)
                continue;   // reported by everyNumberFieldHasARange
            const QString stored = extremeText(extreme, field);
            const QString where = subject.label + QLatin1Char('/') + field.name + QLatin1Char('.') + field.attribute
                                  + QStringLiteral(" = \"") + stored + QLatin1Char('"');
            bool isNumber = false;
            const double value = field.integral ? double(stored.trimmed().toLongLong(&isNumber))
                                                : stored.trimmed().toDouble(&isNumber);
            isNumber = isNumber && std::isfinite(value);
            const bool inRange = isNumber && value >= field.min && value <= field.max;

            std::unique_ptr<XmlMapping> object = XmlMapping::createInstance(subject.className);
            QStringList warnings;
            {
                RangeWarnings recorder;
                object->fromXml(substituted(subject.text, field, stored), subject.tag);
                warnings = RangeWarnings::messages();
            }
            const int expected = inRange ? 0 : 1;
            if (warnings.size() != expected) {
                faults << where + QStringLiteral(": %1 warnings, %2 expected (%3)")
                                      .arg(warnings.size()).arg(expected).arg(warnings.join(QLatin1String(" | ")));
                continue;
            }
            if (expected == 1 && !warnings.first().contains(field.name)) {
                faults << where + QStringLiteral(": the warning names another field: ") + warnings.first();
                continue;
            }
            // Saved again: within the range, and the stored value itself when
            // it was in the range (some fields are left out when they hold
            // their default).
            const Subject again = written(*object, subject.label, subject.tag);
            const NumberField *after = sameField(again.fields, field, occurrenceOf(subject.fields, i));
            if (!after)
                continue;
            const QString saved = valueAt(again.text, *after);
            bool savedIsNumber = false;
            const double savedValue = saved.toDouble(&savedIsNumber);
            if (!savedIsNumber || savedValue < field.min || savedValue > field.max)
                faults << where + QStringLiteral(": saved as \"%1\"").arg(saved);
            else if (isNumber || field.fallback) {
                // A choice reads a value it does not know as its default.
                const double clamped = field.fallback && !inRange ? *field.fallback
                                                                  : qBound(field.min, value, field.max);
                const auto close = [](double a, double b) { return std::abs(a - b) <= 1e-5 * qMax(1.0, std::abs(b)); };
                // Some fields are worked out again when read (a file's
                // version, the kind of a reference): those that do not keep
                // even the clamped value itself are not compared.
                if (!close(savedValue, clamped)
                    && close(roundTrip(subject, i, QString::number(clamped, 'g', 17)), clamped))
                    faults << where + QStringLiteral(": saved as %1, %2 expected").arg(saved).arg(clamped);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults:\n")
                                          + faults.mid(0, 40).join(QLatin1Char('\n'))));
}

void TestStoredValues::pageOfExtremesOpensPaintsBuildsAndSaves_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("-2^31") << QStringLiteral("-2147483648");
    QTest::newRow("-1") << QStringLiteral("-1");
    QTest::newRow("2^31 - 1") << QStringLiteral("2147483647");
    QTest::newRow("word") << QStringLiteral("many");
}

void TestStoredValues::pageOfExtremesOpensPaintsBuildsAndSaves()
{
    QFETCH(QString, stored);
    EveryKindCanvas &canvas = *m_canvas;
    WebProject &project = canvas.project();
    // A page of its own per row, beside the site's.
    const QString id = QStringLiteral("extremes%1.wpml").arg(++m_pages);
    const StoredNumbers::ExtremePage page = StoredNumbers::writePageOfExtremes(project, id, stored);
    const QString &path = page.path;
    QVERIFY(!path.isEmpty());
    const int outOfRange = page.outOfRange;
    QVERIFY(outOfRange > 0);

    QStringList warnings;
    {
        RangeWarnings recorder;
        QVERIFY(project.openPage(id, false));
        EveryKindCanvas::settle(&canvas.project());
        warnings = RangeWarnings::messages();
    }
    QVERIFY2(warnings.size() >= outOfRange, qPrintable(QStringLiteral("%1 warnings for %2 values out of range")
                                                           .arg(warnings.size()).arg(outOfRange)));
    QStringList unnamed;
    for (const QString &warning : std::as_const(warnings)) {
        if (!warning.contains(QFileInfo(path).fileName()))
            unnamed << warning;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.value(0)));

    // Painted on the canvas as the view shows it.
    QImage picture(1000, 700, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        canvas.scene()->render(&painter);
    }

    // Built.
    QTemporaryDir output;
    QVERIFY(PublicationBuild::run(project, output.path() + QLatin1Char('/')).has_value());

    // Saved: every number within its range, read again without a warning.
    WebPageData *opened = project.page(id, true);
    QVERIFY(opened);
    opened->setModified();
    QVERIFY(project.savePage(id));
    WebPageData reread(&project, id);
    {
        RangeWarnings recorder;
        QVERIFY(reread.load(path));
        QVERIFY2(RangeWarnings::messages().isEmpty(), qPrintable(RangeWarnings::messages().join(QLatin1Char('\n'))));
    }
    const Subject saved = written(reread, QStringLiteral("page"), reread.rootTag());
    for (const NumberField &field : saved.fields) {
        bool ok = false;
        const double value = valueAt(saved.text, field).toDouble(&ok);
        QVERIFY2(ok && value >= field.min && value <= field.max,
                 qPrintable(field.name + QLatin1Char('.') + field.attribute + QStringLiteral(" = ")
                            + valueAt(saved.text, field)));
    }
}

namespace {

// A new object of a stored class, registered or a record held by others.
std::unique_ptr<XmlMapping> madeOf(const QString &className)
{
    if (className == QLatin1String("FormFieldProperties"))
        return std::make_unique<FormFieldProperties>();
    if (className == QLatin1String("HyperLink"))
        return std::make_unique<HyperLink>();
    if (className == QLatin1String("VideoSettings"))
        return std::make_unique<VideoSettings>();
    return XmlMapping::createInstance(className);
}

} // namespace

void TestStoredValues::unknownChoiceIsReadAsItsDefault_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("warnings");
    // The nearest end would be another choice: a text area, a link opening in
    // a new window, a reflection.
    QTest::newRow("form field type above") << "FormFieldProperties" << "type" << "7" << int(FormFieldProperties::EditText) << 1;
    QTest::newRow("form field type below") << "FormFieldProperties" << "type" << "-5" << int(FormFieldProperties::EditText) << 1;
    QTest::newRow("form field type known") << "FormFieldProperties" << "type" << "2" << int(FormFieldProperties::List) << 0;
    QTest::newRow("link opening") << "HyperLink" << "opening" << "5" << -1 << 1;
    QTest::newRow("link opening no number") << "HyperLink" << "opening" << "new" << -1 << 1;
    QTest::newRow("image effect") << "TmsrlDataImage" << "type_effect" << "40" << int(TmsrlDataImage::NoEffect) << 1;
    // Kinds a later version may add are kept as they were stored.
    QTest::newRow("video kind of a later version") << "VideoSettings" << "type" << "7" << 7 << 0;
}

void TestStoredValues::unknownChoiceIsReadAsItsDefault()
{
    QFETCH(QString, className);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(int, warnings);
    std::unique_ptr<XmlMapping> object = madeOf(className);
    QVERIFY(object);
    // The field is found in what the class writes, and given the stored text.
    const Subject subject = written(*object, className, QStringLiteral("dump"));
    const NumberField *found = nullptr;
    int index = 0;
    for (; index < subject.fields.size(); ++index) {
        if (subject.fields.at(index).name == field) {
            found = &subject.fields.at(index);
            break;
        }
    }
    QVERIFY2(found, qPrintable(field));
    std::unique_ptr<XmlMapping> read = madeOf(className);
    QStringList seen;
    {
        RangeWarnings recorder;
        read->fromXml(substituted(subject.text, *found, stored), subject.tag);
        seen = RangeWarnings::messages();
    }
    QCOMPARE(seen.size(), warnings);
    const Subject again = written(*read, className, QStringLiteral("dump"));
    const NumberField *after = sameField(again.fields, *found, occurrenceOf(subject.fields, index));
    QVERIFY(after);
    QCOMPARE(valueAt(again.text, *after), QString::number(expected));
}

// A text whose stored sizes are far beyond what the sheet sets (96 points)
// is read within the range the canvas can lay out: the page opens and is
// painted, its words kept, whatever form the size came in.
void TestStoredValues::textOfHugeSizesOpensAndPaints_data()
{
    QTest::addColumn<QString>("stored");
    const QString words = QStringLiteral("x ").repeated(1000);
    QTest::newRow("current format, 10000") << QStringLiteral("<tmsrl_text_02><s=10000 >") + words;
    QTest::newRow("previous format, 20 digits")
        << QStringLiteral("<tmsrl_text_01><s=99999999999999999999 >") + words;
    QTest::newRow("size without its blank") << QStringLiteral("<tmsrl_text_02><s=10000>") + words;
    QTest::newRow("sizes of every line")
        << QStringLiteral("<tmsrl_text_02><s=5000 >x x&#10;").repeated(300);
    QTest::newRow("older page's HTML in pixels")
        << QStringLiteral("<html><body><p><span style=\"font-size:100000px;\">%1</span></p><p>%1</p></body></html>")
               .arg(words);
    QTest::newRow("older page's HTML in points")
        << QStringLiteral("<html><body><p><span style=\"font-size:99999pt;\">%1</span></p><p>%1</p></body></html>")
               .arg(words);
}

void TestStoredValues::textOfHugeSizesOpensAndPaints()
{
    QFETCH(QString, stored);
    EveryKindCanvas &canvas = *m_canvas;
    WebProject &project = canvas.project();
    const QString id = QStringLiteral("hugetext%1.wpml").arg(++m_pages);
    const QString marker = QStringLiteral("HUGE-TEXT-MARKER");
    QString path;
    {
        WebPageData made(&project, id);
        EveryKindComponents::addTo(&made, 1, QLatin1String(EveryKindCanvas::photo),
                                   QLatin1String(EveryKindCanvas::secondPage), {QStringLiteral("en")},
                                   {QStringLiteral("TmsrlDataText")});
        QCOMPARE(made.components().size(), qsizetype(1));
        auto *text = dynamic_cast<TmsrlDataText *>(made.components().constFirst());
        QVERIFY(text);
        for (WysiwygLanguageData *entry : text->languageDataList().list()) {
            if (auto *language = dynamic_cast<TmsrlLanguageDataText *>(entry))
                language->setText(marker);
        }
        QVERIFY(made.save());
        path = made.filePath();
    }
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        QVERIFY(xml.contains(marker));
        xml.replace(marker, stored.toHtmlEscaped());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(xml.toUtf8()) > 0);
    }

    QVERIFY(project.openPage(id, false));
    EveryKindCanvas::settle(&canvas.project());
    QImage picture(1000, 700, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        canvas.scene()->render(&painter);
    }

    WebPageData *opened = project.page(id, true);
    QVERIFY(opened);
    QCOMPARE(opened->components().size(), qsizetype(1));
    auto *text = dynamic_cast<TmsrlDataText *>(opened->components().constFirst());
    QVERIFY(text);
    bool seen = false;
    // The sizes read as sizes (a size without its blank is bounded where
    // the text is laid out).
    static const QRegularExpression size(QStringLiteral("[< ]s=(\\d+\\.?\\d*) "));
    for (WysiwygLanguageData *entry : text->languageDataList().list()) {
        const auto *language = dynamic_cast<TmsrlLanguageDataText *>(entry);
        if (!language || language->text().isEmpty())
            continue;
        seen = true;
        const QString markup = language->text();
        QVERIFY2(markup.contains(QStringLiteral("x x")), qPrintable(markup.left(200)));
        QRegularExpressionMatchIterator it = size.globalMatch(markup);
        while (it.hasNext()) {
            const double points = it.next().captured(1).toDouble();
            QVERIFY2(points <= 200, qPrintable(QString::number(points)));
        }
    }
    QVERIFY(seen);
}

QTEST_MAIN(TestStoredValues)
#include "test_stored_values.moc"
