/*
 * Drives the image picker with two small pictures in a temporary folder. ImagePickerServices is
 * given callbacks for the images folder and the file chooser, so a click on the image button takes
 * its answer from m_choices and not from a dialog. Images load asynchronously, hence the polling
 * checks. The tests separate values set by the program, which are not reported, from a user's
 * choice, reported once its image has loaded, and from a removal, reported at once.
 */
#include "core/image/AsyncImage.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "widgets/imagepicker/InternalImageButton.h"
#include "widgets/imagepicker/PickerImageWidget.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestImagePicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void newPickerPulses();
    void layout();
    void programValuesAreQuiet();
    void noCommonValue();
    void userChoiceIsReportedOnceLoaded();
    void removalIsReportedAtOnce();
    void forbiddenRemoval();
    void laterResultOfAnEarlierChoiceIsDropped();
    void choiceWithoutOpenSite();

private:
    // Gives the XML text of a reference to the named image, under the root name "dump" that
    // fromXml() is given when reading reports.
    QString dumpOf(const QString &key)
    {
        ImageReference ref(key);
        return ref.toXml("dump", true);
    }
    // One flat colour per picture, so a single pixel tells which image the picker shows. The 40 x
    // 30 size is checked later as the source size.
    void makeImage(const QString &name, const QColor &color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        QVERIFY(image.save(m_dir.filePath(name)));
    }
    // Holds the test images; the folder is removed together with this object.
    QTemporaryDir m_dir;
    // Answers for the coming chooser calls, used from the front. An empty string, or an empty
    // list, acts as a cancelled chooser.
    QStringList m_choices;
};

void TestImagePicker::initTestCase()
{
    makeImage("red.png", Qt::red);
    makeImage("blue.png", Qt::blue);
    ImagePickerServices::setImagesFolder([this](const QWidget *) { return m_dir.path() + "/"; });
    // The callbacks stay in place for the whole run, so they are installed once before the tests.
    ImagePickerServices::setImageChooser([this](QWidget *, const QString &title, const QString &, const QString &) {
        Q_ASSERT(title.isEmpty());
        return m_choices.isEmpty() ? QString() : m_choices.takeFirst();
    });
}

void TestImagePicker::cleanup()
{
    // noCommonValue() leaves an answer unused on purpose; kept, it would be given to the next test
    // that clicks.
    m_choices.clear();
    // A load still running could otherwise finish in the middle of the next test.
    QTRY_COMPARE(AsyncImage::runningLoads(), 0);
}

void TestImagePicker::newPickerPulses()
{
    PickerImageWidget picker;
    QVERIFY(picker.removeButton()->isHidden());
    QVERIFY(picker.pixmap().isNull());
    InternalImageButton *button = picker.imageButton();
    QList<int> levels;
    for (int i = 0; i < 18; ++i) {
        // Steps the pulse by hand through the meta-object system, so the test need not wait for
        // it.
        QMetaObject::invokeMethod(button, "blinkElement");
        levels << button->level();
    }
    // The level climbs to 8, falls back to 0 and climbs again. One period takes 16 steps, so 18
    // calls also show the turn at the bottom.
    QCOMPARE(levels, QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2 }));
    picker.resize(120, 90);
    const QImage face = picker.imageButton()->grab().toImage();
    // The explorer icon, half the inner rectangle, is drawn centred.
    const QImage icon(":/images/image_explorer.png");
    QVERIFY(!icon.isNull());
    // In a 120 x 90 picker the image button measures 118 x 88, so 59, 44 is its middle, where the
    // icon lies.
    QCOMPARE(face.pixelColor(59, 44).rgb(), QColor(170, 210, 250).rgb());
}

void TestImagePicker::layout()
{
    PickerImageWidget picker;
    picker.resize(120, 90);
    // A hidden widget receives its resize event when it is shown, so the geometry is read after
    // this.
    picker.show();
    // The bottom right corner: 100 + 20 = 120 and 70 + 20 = 90.
    QCOMPARE(picker.removeButton()->geometry(), QRect(100, 70, 20, 20));
    QCOMPARE(picker.imageButton()->size(), QSize(118, 88));
}

void TestImagePicker::programValuesAreQuiet()
{
    PickerImageWidget picker;
    picker.resize(80, 60);
    QSignalSpy value(&picker, &PickerImageWidget::valueXmlChanged);
    QSignalSpy loaded(&picker, &PickerImageWidget::new_image_has_been_loaded);
    picker.setXmlValue(dumpOf("red.png"));
    QTRY_VERIFY(!picker.pixmap().isNull());
    QVERIFY(!picker.removeButton()->isHidden());
    QCOMPARE(picker.reference()->ref(), QString("red.png"));
    QCOMPARE(picker.sourceSize(), QSize(40, 30));

    ImageReference field("blue.png");
    field.setSynchroModification("keep");
    picker.bindValue(&field);
    QTRY_COMPARE(picker.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // A value set by the program keeps its own synchronisation mark, while a user's choice or
    // removal leaves a mark that is not empty.
    QCOMPARE(field.synchroModification(), QString("keep"));
    // Read after both images have arrived, so reports made at the end of loading would be counted
    // too.
    QCOMPARE(value.count(), 0);
    QCOMPARE(loaded.count(), 0);
}

void TestImagePicker::noCommonValue()
{
    PickerImageWidget picker;
    picker.setXmlValue(dumpOf("red.png"));
    // Empty text puts the picker in the state without a common value. It shows no remove button
    // and ignores clicks until a real value is set.
    picker.setXmlValue(QString());
    QVERIFY(picker.hasNoCommonValue());
    QVERIFY(picker.removeButton()->isHidden());
    m_choices << "blue.png";
    picker.imageButton()->click();
    QCOMPARE(m_choices.size(), 1);   // the chooser was not asked
    picker.setXmlValue(dumpOf("blue.png"));
    QVERIFY(!picker.hasNoCommonValue());
}

void TestImagePicker::userChoiceIsReportedOnceLoaded()
{
    PickerImageWidget picker;
    picker.resize(80, 60);
    QStringList order;
    connect(&picker, &PickerImageWidget::valueXmlChanged, this, [&] { order << "xml"; });
    connect(&picker, &PickerImageWidget::valueChanged, this, [&] { order << "value"; });
    connect(&picker, &PickerImageWidget::new_image_has_been_loaded, this, [&] { order << "loaded"; });
    QSignalSpy value(&picker, &PickerImageWidget::valueXmlChanged);
    m_choices << "red.png";
    picker.imageButton()->click();
    // The reference changes with the click itself; just the report waits for the image.
    QCOMPARE(picker.reference()->ref(), QString("red.png"));
    QVERIFY(!picker.reference()->synchroModification().isEmpty());
    QTRY_COMPARE(value.count(), 1);
    // The XML signal comes first and the loaded signal last, and each is sent once.
    QCOMPARE(order, QStringList({ "xml", "value", "loaded" }));
    ImageReference reported;
    QVERIFY(reported.fromXml(value.last().at(0).toString(), "dump"));
    QCOMPARE(reported.ref(), QString("red.png"));
    QCOMPARE(picker.pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

    m_choices << QString();   // a cancelled chooser changes nothing
    picker.imageButton()->click();
    QCOMPARE(picker.reference()->ref(), QString("red.png"));
}

void TestImagePicker::removalIsReportedAtOnce()
{
    PickerImageWidget picker;
    picker.setXmlValue(dumpOf("red.png"));
    QTRY_VERIFY(!picker.pixmap().isNull());
    QSignalSpy value(&picker, &PickerImageWidget::valueXmlChanged);
    QSignalSpy loaded(&picker, &PickerImageWidget::new_image_has_been_loaded);
    picker.removeButton()->click();
    // There is no image to load after a removal, so the report is expected without polling.
    QCOMPARE(value.count(), 1);
    QCOMPARE(loaded.count(), 1);
    ImageReference reported;
    QVERIFY(reported.fromXml(value.last().at(0).toString(), "dump"));
    QVERIFY(reported.ref().isEmpty());
    // The reference is empty now, but the removal still carries a mark, as a choice does.
    QVERIFY(!reported.synchroModification().isEmpty());
    QVERIFY(picker.pixmap().isNull());
    QVERIFY(picker.removeButton()->isHidden());
}

void TestImagePicker::forbiddenRemoval()
{
    PickerImageWidget picker;
    picker.setXmlValue(dumpOf("red.png"));
    // The button appears as soon as the value is set, without waiting for the image.
    QVERIFY(!picker.removeButton()->isHidden());
    picker.forbidRemoval();
    QVERIFY(!picker.removeButton()->isHidden());   // stays until the next value
    picker.setXmlValue(dumpOf("blue.png"));
    QVERIFY(picker.removeButton()->isHidden());
}

// A slow load of an earlier choice that ends after a newer choice has loaded
// must not put the older image back, nor report it.
void TestImagePicker::laterResultOfAnEarlierChoiceIsDropped()
{
    PickerImageWidget picker;
    picker.resize(80, 60);
    QSignalSpy value(&picker, &PickerImageWidget::valueXmlChanged);
    m_choices << "blue.png";
    picker.imageButton()->click();
    QTRY_COMPARE(value.count(), 1);

    // Imitates the slow load: it starts after the blue image is in place and signals the button's
    // own handler, but it is not the load that the button is working with.
    auto *late = new AsyncImage(picker.imageButton());
    // The button's handler is not public: reach it the way a load started by
    // the button itself does.
    QObject::connect(late, SIGNAL(loaded()), picker.imageButton(), SLOT(updateImage()));
    // Loads a different colour, so an image wrongly put back would show as red.
    late->load(ImageLoadRequest(m_dir.filePath("red.png")), nullptr, {}, false);
    QCoreApplication::processEvents();
    QCOMPARE(picker.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(value.count(), 1);
    QCOMPARE(picker.reference()->ref(), QString("blue.png"));
}

// Without an images folder a choice still changes the reference, but no image loads, and so no
// report follows.
void TestImagePicker::choiceWithoutOpenSite()
{
    ImagePickerServices::setImagesFolder([](const QWidget *) { return QString(); });
    PickerImageWidget picker;
    QSignalSpy value(&picker, &PickerImageWidget::valueXmlChanged);
    m_choices << "red.png";
    picker.imageButton()->click();
    QCOMPARE(picker.reference()->ref(), QString("red.png"));
    // That nothing happens cannot be polled for; the pause gives an unwanted report time to arrive
    // before the count is read.
    QTest::qWait(50);
    QCOMPARE(value.count(), 0);
    QVERIFY(picker.pixmap().isNull());
    // The folder callback is shared by the tests, so the temporary folder is put back for whatever
    // runs next.
    ImagePickerServices::setImagesFolder([this](const QWidget *) { return m_dir.path() + "/"; });
}

QTEST_MAIN(TestImagePicker)
#include "test_imagepicker.moc"
