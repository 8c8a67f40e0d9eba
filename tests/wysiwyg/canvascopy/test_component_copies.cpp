// A component's copy in memory (the inspector's working copy, a duplicate, an
// undo step's state) holds exactly what reading its stored form back would
// give, for every kind, without going through that stored form; and it is a
// copy of its own: editing it leaves the component alone.

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "StoredForm.h"

#include "components/button/TmsrlDataButton.h"
#include "components/form/TmsrlDataForm.h"
#include "components/video/TmsrlDataVideo.h"
#include "model/component/TmsrlDataGeneric.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QtTest>

class TestComponentCopies : public QObject
{
    Q_OBJECT

private slots:
    void copyInMemoryMatchesTheStoredForm_data();
    void copyInMemoryMatchesTheStoredForm();
    void copyTakesWhatReadingAdds_data();
    void copyTakesWhatReadingAdds();
};

namespace {

const QString dumpTag = QStringLiteral("dump");

QString dumpOf(const WysiwygComponentData &data)
{
    return const_cast<WysiwygComponentData &>(data).toXml(dumpTag, true);
}

// What the copy must equal: a new object of the kind reading data's dump.
std::unique_ptr<WysiwygComponentData> readBack(const WysiwygComponentData &data)
{
    std::unique_ptr<WysiwygComponentData> read = XmlMapping::createInstanceOf<WysiwygComponentData>(data.className());
    if (read)
        read->fromXml(dumpOf(data), dumpTag);
    return read;
}

// The value a row of copyTakesWhatReadingAdds changes, as memory holds it
// (some are written alike either way).
QString valueInMemory(WysiwygComponentData *data, const QString &change)
{
    if (change == QLatin1String("align"))
        return QString::number(static_cast<TmsrlDataButton *>(data)->style().textStyle().align());
    if (change == QLatin1String("colour")) {
        const QColor colour = static_cast<TmsrlDataButton *>(data)
                                  ->style().state(ButtonProperties::NormalState).background().color().toQColor();
        return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("none");
    }
    if (change == QLatin1String("file"))
        return QString::number(static_cast<TmsrlDataVideo *>(data)->settings().type);
    if (change == QLatin1String("bold"))
        return QString::number(static_cast<TmsrlDataForm *>(data)->fieldEditTextStyle.bold());
    return QString();
}

} // namespace

void TestComponentCopies::copyInMemoryMatchesTheStoredForm_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : EveryKindComponents::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestComponentCopies::copyInMemoryMatchesTheStoredForm()
{
    QFETCH(QString, kind);
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(1, {kind}));
    EveryKindCanvas::settle();
    const WysiwygComponentData *original = site.items(true).first()->componentData();
    const QString stored = dumpOf(*original);
    const std::unique_ptr<WysiwygComponentData> expected = readBack(*original);
    QVERIFY(expected);

    // The kind copies in memory, all but the text (whose stored form scales
    // its markup sizes) and the image: they go through their stored form.
    std::unique_ptr<WysiwygComponentData> fresh = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
    const bool inMemory = kind != QLatin1String("TmsrlDataText") && kind != QLatin1String("TmsrlDataImage");
    QCOMPARE(fresh->assignStoredFields(*original), inMemory);
    if (inMemory)
        COMPARE_STORED(dumpOf(*fresh), dumpOf(*expected));

    const std::unique_ptr<WysiwygComponentData> clone = original->cloneAs<WysiwygComponentData>();
    QVERIFY(clone);
    COMPARE_STORED(dumpOf(*clone), dumpOf(*expected));

    // Over an object that held something else: nothing of that is left.
    std::unique_ptr<WysiwygComponentData> target = original->cloneAs<WysiwygComponentData>();
    auto *generic = dynamic_cast<TmsrlDataGeneric *>(target.get());
    QVERIFY(generic);
    generic->geometry().pos += QPoint(40, 7);
    generic->setHiddenLanguages({QStringLiteral("fr")});
    generic->renewUnid();
    if (!target->languageDataList().list().isEmpty())
        target->languageData(QStringLiteral("de"), true, target->languageDataList().list().first()->className());
    QVERIFY(dumpOf(*target) != stored);
    target->copyFrom(static_cast<const WysiwygComponentData *>(original));
    COMPARE_STORED(dumpOf(*target), dumpOf(*expected));

    // The copy's entries are its own.
    clone->geometry().pos += QPoint(5, 5);
    for (WysiwygLanguageData *entry : clone->languageDataList().list())
        entry->setLang(entry->lang() + QStringLiteral("x"));
    COMPARE_STORED(dumpOf(*original), stored);
}

// Reading a stored form settles a few values that memory may hold otherwise
// (set by code, or by pages of an earlier format): the copy settles them the
// same way.
void TestComponentCopies::copyTakesWhatReadingAdds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::newRow("button label alignment unset") << QStringLiteral("TmsrlDataButton") << QStringLiteral("align");
    QTest::newRow("button normal state without colour") << QStringLiteral("TmsrlDataButton") << QStringLiteral("colour");
    QTest::newRow("video file without online code") << QStringLiteral("TmsrlDataVideo") << QStringLiteral("file");
    QTest::newRow("form edit style in bold") << QStringLiteral("TmsrlDataForm") << QStringLiteral("bold");
}

void TestComponentCopies::copyTakesWhatReadingAdds()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(1, {kind}));
    EveryKindCanvas::settle();
    std::unique_ptr<WysiwygComponentData> source = site.items(true).first()->componentData()->cloneAs<WysiwygComponentData>();
    QVERIFY(source);

    if (change == QLatin1String("align")) {
        static_cast<TmsrlDataButton *>(source.get())->style().textStyle().setAlign(-1);
    } else if (change == QLatin1String("colour")) {
        static_cast<TmsrlDataButton *>(source.get())->style().state(ButtonProperties::NormalState).background().color().setColor(QColor());
    } else if (change == QLatin1String("file")) {
        VideoSettings &settings = static_cast<TmsrlDataVideo *>(source.get())->settings();
        settings.type = VideoSettings::OnlineVideo;
        settings.online_code.clear();
        settings.file.setType(HyperLink::FileLink);
        settings.file.setUrl(QStringLiteral("clip.mp4"));
    } else if (change == QLatin1String("bold")) {
        static_cast<TmsrlDataForm *>(source.get())->fieldEditTextStyle.setBold(true);
    }

    const std::unique_ptr<WysiwygComponentData> expected = readBack(*source);
    const std::unique_ptr<WysiwygComponentData> copy = source->cloneAs<WysiwygComponentData>();
    QVERIFY(copy);
    QCOMPARE(valueInMemory(copy.get(), change), valueInMemory(expected.get(), change));
    COMPARE_STORED(dumpOf(*copy), dumpOf(*expected));
}

QTEST_MAIN(TestComponentCopies)
#include "test_component_copies.moc"
