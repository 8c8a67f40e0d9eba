// A component's copy in memory (the inspector's working copy, a duplicate, an
// undo step's state) holds exactly what reading its stored form back would
// give, for every kind, without going through that stored form; and it is a
// copy of its own: editing it leaves the component alone.

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "StoredForm.h"

#include "components/button/TmsrlDataButton.h"
#include "components/form/TmsrlDataForm.h"
#include "components/image/TmsrlDataImage.h"
#include "components/text/TmsrlLanguageDataText.h"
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

// What memory holds beyond the stored form's bytes: each language's text as
// the program edits it, and whether a picture counts as changed since it was
// published.
QString heldInMemory(const WysiwygComponentData &data)
{
    QStringList held;
    for (const WysiwygLanguageData *entry : data.languageDataList().list()) {
        if (const auto *text = dynamic_cast<const TmsrlLanguageDataText *>(entry))
            held << text->lang() + QLatin1Char(':') + text->text();
    }
    if (const auto *image = dynamic_cast<const TmsrlDataImage *>(&data)) {
        held << QStringLiteral("picture changed: %1 %2")
                    .arg(image->roll_over.img.isModified())
                    .arg(image->roll_over.img_over.isModified());
    }
    return held.join(QLatin1Char('\n'));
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
    return heldInMemory(*data);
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
    EveryKindCanvas::settle(&site.project());
    const WysiwygComponentData *original = site.items(true).first()->componentData();
    const QString stored = dumpOf(*original);
    const std::unique_ptr<WysiwygComponentData> expected = readBack(*original);
    QVERIFY(expected);

    // The kind copies in memory.
    std::unique_ptr<WysiwygComponentData> fresh = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
    QVERIFY(fresh->assignStoredFields(*original));
    COMPARE_STORED(dumpOf(*fresh), dumpOf(*expected));
    QCOMPARE(heldInMemory(*fresh), heldInMemory(*expected));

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
    // Sizes in points that are no whole number of pixels come back rounded.
    QTest::newRow("text sizes between whole pixels")
        << QStringLiteral("TmsrlDataText") << QStringLiteral("<tmsrl_text_02><s=10.5 >Ten and a half<s=7 > and seven");
    QTest::newRow("text sizes beyond any font")
        << QStringLiteral("TmsrlDataText") << QStringLiteral("<tmsrl_text_02><s=99999 >Huge");
    QTest::newRow("text still in HTML")
        << QStringLiteral("TmsrlDataText") << QStringLiteral("<p style='font-size:12pt;'>Old <b>page</b></p>");
    // A text read from its stored form is copied without a look at its
    // sizes: what reading gave must be what reading it again gives.
    QTest::newRow("text read, sizes between whole pixels")
        << QStringLiteral("TmsrlDataText")
        << QStringLiteral("read:<tmsrl_text_02><s=10.5 >Ten and a half<s=7.4 > seven<s=1 >one<s=0 >none");
    QTest::newRow("text read, sizes beyond any font")
        << QStringLiteral("TmsrlDataText") << QStringLiteral("read:<tmsrl_text_02><s=99999 >Huge<s=7499.9 >big");
    QTest::newRow("text read, previous markup")
        << QStringLiteral("TmsrlDataText") << QStringLiteral("read:<tmsrl_text_01><s=13 >Old<s=9.5 >er");
    QTest::newRow("image picture changed since published") << QStringLiteral("TmsrlDataImage") << QStringLiteral("picture");
}

void TestComponentCopies::copyTakesWhatReadingAdds()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(1, {kind}));
    EveryKindCanvas::settle(&site.project());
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
    } else if (change == QLatin1String("picture")) {
        static_cast<TmsrlDataImage *>(source.get())->roll_over.img.setModified(true);
    } else {
        const QString read = QStringLiteral("read:");
        for (WysiwygLanguageData *entry : source->languageDataList().list())
            static_cast<TmsrlLanguageDataText *>(entry)->setText(change.startsWith(read) ? change.mid(read.size())
                                                                                         : change);
        if (change.startsWith(read))
            source = readBack(*source);
    }

    const std::unique_ptr<WysiwygComponentData> expected = readBack(*source);
    const std::unique_ptr<WysiwygComponentData> copy = source->cloneAs<WysiwygComponentData>();
    QVERIFY(copy);
    QCOMPARE(valueInMemory(copy.get(), change), valueInMemory(expected.get(), change));
    COMPARE_STORED(dumpOf(*copy), dumpOf(*expected));
}

QTEST_MAIN(TestComponentCopies)
#include "test_component_copies.moc"
