/*
 * Builds the geometry form in its constructor and afterwards acts as a go-between for its boxes
 * and one working copy. A refresh stores the copy with its module and binds the fields; from then
 * on an edit of width or height goes through its slot, which looks the copy up again, writes the
 * size, fits the other side when the ratio is kept, and then notifies the manager. Values
 * travelling the other way, from a component to the boxes, are set with signals blocked so that
 * they don't come back as edits. The quarter-turn buttons only set the rotation wheel and leave
 * the rest to its binding.
 */
#include "wysiwyg/sheets/WysiwygInspectorGeometry.h"

#include "core/locale/Translators.h"
#include "model/component/WysiwygComponentData.h"
#include "widgets/misc/Wheel.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTransform>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct GeometrySheetTexts
{
    // Gives the struct a static tr() that looks texts up under this context string. Changing the
    // string would leave the existing translations unfound.
    Q_DECLARE_TR_FUNCTIONS(inspect_geometryClass)
};

const QString geometrySheetSmallFont = QStringLiteral("*{font-size:11px;font-weight:normal}");

// A value outside 0 to maximum is cut to the nearer limit by the box, so a position of -5 shows as
// 0.
QSpinBox *makeGeometrySpinBox(QWidget *parent, const char *name, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    box->setSuffix(QStringLiteral(" px"));
    // Without this, typing 120 would report 1, 12 and 120 in turn, and each would be written to
    // the component and rescale the other side. Now the value is reported once, on Enter or when
    // the box loses focus; the arrows still report at each step.
    box->setKeyboardTracking(false);
    box->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    return box;
}

QLabel *makeGeometryLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    return label;
}

QGroupBox *makeGeometryGroup(QWidget *parent, const char *name, const QString &title, bool titleLeft)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setFlat(true);
    if (titleLeft)
        group->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWidgetFont(group, 11, true);
    return group;
}

} // namespace

// The groups are stacked from top to bottom in one layout. Only the size boxes and the turn
// buttons are connected here, since the other fields get their link to the data at each refresh.
WysiwygInspectorGeometry::WysiwygInspectorGeometry(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_geometryClass"));
    resize(220, 322);
    setAutoFillBackground(false);
    setStyleSheet(QString());
    setWindowTitle(GeometrySheetTexts::tr("inspect_geometryClass"));

    // Laid out rather than placed: the texts follow the user's font and
    // take the room they need.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    QGroupBox *position = makeGeometryGroup(this, "groupBox", GeometrySheetTexts::tr("Position"), false);
    auto *positionGrid = new QGridLayout(position);
    positionGrid->setContentsMargins(10, 8, 6, 6);
    positionGrid->addWidget(makeGeometryLabel(position, "label_3", GeometrySheetTexts::tr("X:")), 0, 0);
    m_posX = makeGeometrySpinBox(position, "geo_posx", 30000);
    positionGrid->addWidget(m_posX, 0, 1);
    positionGrid->addWidget(makeGeometryLabel(position, "label_4", GeometrySheetTexts::tr("Y:")), 0, 2);
    m_posY = makeGeometrySpinBox(position, "geo_posy", 30000);
    positionGrid->addWidget(m_posY, 0, 3);
    // Spare width goes to the two boxes, while the labels keep the width of their text.
    positionGrid->setColumnStretch(1, 1);
    positionGrid->setColumnStretch(3, 1);
    layout->addWidget(position);

    QGroupBox *size = makeGeometryGroup(this, "groupBox_2", GeometrySheetTexts::tr("Size"), true);
    auto *sizeGrid = new QGridLayout(size);
    sizeGrid->setContentsMargins(10, 8, 6, 6);
    m_widthLabel = makeGeometryLabel(size, "label_width", GeometrySheetTexts::tr("W:"));
    sizeGrid->addWidget(m_widthLabel, 0, 0);
    m_width = makeGeometrySpinBox(size, "geo_width", 3000);
    sizeGrid->addWidget(m_width, 0, 1);
    sizeGrid->addWidget(makeGeometryLabel(size, "label_height", GeometrySheetTexts::tr("H:")), 0, 2);
    m_height = makeGeometrySpinBox(size, "geo_height", 3000);
    sizeGrid->addWidget(m_height, 0, 3);
    sizeGrid->setColumnStretch(1, 1);
    sizeGrid->setColumnStretch(3, 1);
    m_keepRatio = new QCheckBox(GeometrySheetTexts::tr("Keep proportion"), size);
    m_keepRatio->setObjectName(QStringLiteral("geo_cb_keep_size_ratio"));
    m_keepRatio->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    sizeGrid->addWidget(m_keepRatio, 1, 0, 1, 4);
    // The button sits in a container of its own because the two are shown separately: refresh()
    // hands the container to the manager as a single-selection widget, while the button has its
    // own hidden state.
    m_originalSizeContainer = new QWidget(size);
    m_originalSizeContainer->setObjectName(QStringLiteral("widget_bt_original_size"));
    auto *originalRow = new QHBoxLayout(m_originalSizeContainer);
    originalRow->setContentsMargins(0, 0, 0, 0);
    m_originalSizeButton = new QPushButton(GeometrySheetTexts::tr("Set original size"), m_originalSizeContainer);
    m_originalSizeButton->setObjectName(QStringLiteral("bt_original_redim"));
    m_originalSizeButton->setMinimumHeight(31);
    m_originalSizeButton->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    originalRow->addWidget(m_originalSizeButton);
    sizeGrid->addWidget(m_originalSizeContainer, 2, 0, 1, 4);
    layout->addWidget(size);

    m_rotationGroup = makeGeometryGroup(this, "groupbox_rotation", GeometrySheetTexts::tr("Rotation"), true);
    auto *rotationRow = new QHBoxLayout(m_rotationGroup);
    rotationRow->setContentsMargins(0, 8, 6, 6);
    m_rotation = new WheelSpinBox(m_rotationGroup);
    m_rotation->setObjectName(QStringLiteral("geo_rotation"));
    m_rotation->setMinimumSize(110, 60);
    m_rotation->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    rotationRow->addWidget(m_rotation, 1);
    m_turnButtons = new StylizedGroupButton(m_rotationGroup, Qt::Horizontal);
    m_turnButtons->setObjectName(QStringLiteral("gb_button_rotation"));
    // Only a least width: its height is its buttons', which grow with the
    // user's font (a set height would cut them).
    m_turnButtons->setMinimumWidth(40);
    m_turnButtons->setStyleSheet(followSystemFont(geometrySheetSmallFont));
    rotationRow->addWidget(m_turnButtons, 0, Qt::AlignVCenter);
    layout->addWidget(m_rotationGroup);
    // Takes the height left over, so the groups stay together at the top, also when the rotation
    // group is hidden.
    layout->addStretch(1);

    for (QSpinBox *box : { m_posX, m_posY, m_width, m_height })
        makeCompact(box);
    // The wheel gets just the small-size attribute, not makeCompact(), so its font comes from the
    // style sheet set above.
    m_rotation->setAttribute(Qt::WA_MacSmallSize);

    // One picture serves both buttons; the anticlockwise one shows it mirrored.
    const QString turn = QStringLiteral(":/mini_icones/mini_rotation.png");
    m_anticlockwise = new StylizedButton(m_turnButtons);
    m_anticlockwise->setObjectName(QStringLiteral("bt_rotate_anticlockwise"));
    m_anticlockwise->setPicture(turn, StylizedButton::Mirrored);
    m_turnButtons->addButton(m_anticlockwise);
    m_clockwise = new StylizedButton(m_turnButtons);
    m_clockwise->setObjectName(QStringLiteral("bt_rotate_clockwise"));
    m_clockwise->setPicture(turn);
    m_turnButtons->addButton(m_clockwise);
    connect(m_clockwise, &QToolButton::clicked, this, &WysiwygInspectorGeometry::onRotateClockwise);
    connect(m_anticlockwise, &QToolButton::clicked, this, &WysiwygInspectorGeometry::onRotateAnticlockwise);

    // Hidden explicitly, so showing the container or the sheet doesn't bring the button back; it
    // needs its own show(), reached through originalSizeButton().
    m_originalSizeButton->hide();
    connect(m_width, &QSpinBox::valueChanged, this, &WysiwygInspectorGeometry::onWidthChanged);
    connect(m_height, &QSpinBox::valueChanged, this, &WysiwygInspectorGeometry::onHeightChanged);
}

WysiwygInspectorGeometry::~WysiwygInspectorGeometry() = default;

QString WysiwygInspectorGeometry::iconFileName() const
{
    return QStringLiteral("geometry.png");
}

int WysiwygInspectorGeometry::preferredHeight() const
{
    return 300;
}

// The stored copy is a plain pointer and may be stale, so it is only compared here and never
// followed until the checks have passed. The slots call this at each edit instead of using m_copy
// directly.
WysiwygComponentData *WysiwygInspectorGeometry::currentCopy() const
{
    // The copy belongs to its module: it is used only while that module
    // lives and is still bound (the inspector clears the bindings on every
    // selection change and when a module dies).
    if (!m_copy || !m_copyModule || !manager()->modules().contains(m_copyModule.data()))
        return nullptr;
    // A module that has since switched to another working copy no longer vouches for this one.
    if (m_copyModule->workingCopy() != m_copy)
        return nullptr;
    return m_copy;
}

// Each call replaces the remembered copy, so after several modules the last one refreshed is kept.
// A null copy is remembered too, which makes the size slots do nothing.
void WysiwygInspectorGeometry::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    m_copy = workingCopy;
    m_copyModule = module;
    if (!workingCopy)
        return;
    WysiwygGeometry &geometry = workingCopy->geometry();
    WysiwygPropertiesManager *m = manager();
    // The manager is given the addresses of the coordinates inside the copy, so these bindings
    // must not outlive it.
    m->bindInt(m_posX, &geometry.pos.rx());
    m->bindInt(m_posY, &geometry.pos.ry());
    // The size boxes show the size of a component selected alone (several
    // leave them empty): written once, not at each of a whole page's
    // components.
    if (m->moduleCount() <= 1) {
        // Unblocked, setting the width would run onWidthChanged(), which would write to the copy
        // just being shown, perhaps refit its height, and notify a change nobody made.
        const QSignalBlocker widthBlocker(m_width);
        const QSignalBlocker heightBlocker(m_height);
        m_width->setValue(geometry.size.width());
        m_height->setValue(geometry.size.height());
    }
    m->bindCheckBox(m_keepRatio, &geometry.kp_ratio);
    m->addSingleSelectionWidget(m_originalSizeContainer);
    m->bindInt(m_rotation, &geometry.rot);
    // Decided again at each refresh; without a module the group is hidden.
    setRotationVisible(module && module->canRotate());
}

// Disabling empties the boxes, and enabling puts no number back, so the values have to be set
// again afterwards.
void WysiwygInspectorGeometry::setSingleSelection(bool single)
{
    for (QSpinBox *box : { m_posX, m_posY, m_width, m_height })
        enableSpinBox(box, single);
    m_keepRatio->setEnabled(single);
}

void WysiwygInspectorGeometry::showGeometry(const QRect &rect, int rotation)
{
    changeSpinBoxValue(m_posX, rect.left());
    changeSpinBoxValue(m_posY, rect.top());
    // QRect's right edge is the last pixel inside, hence the 1: left 10 and right 109 give a width
    // of 100.
    changeSpinBoxValue(m_width, rect.right() - rect.left() + 1);
    changeSpinBoxValue(m_height, rect.bottom() - rect.top() + 1);
    // Blocked by hand, as changeSpinBoxValue() does for the other boxes, so showing an angle
    // doesn't count as an edit.
    const QSignalBlocker blocker(m_rotation);
    m_rotation->setValue(rotation);
}

void WysiwygInspectorGeometry::setRotationVisible(bool visible)
{
    m_rotationGroup->setVisible(visible);
}

int WysiwygInspectorGeometry::keptHeightForWidth(const QSize &reference, int width)
{
    // 64-bit sides keep the products below from overflowing an int.
    const qint64 refW = reference.width();
    const qint64 refH = reference.height();
    if (refW <= 0 || refH <= 0)
        return -1;
    // Tests whether the reference, scaled to a height of 10000, still fits in the width; if so,
    // the height stops at that limit. A reference of 1 x 1000 and a width of 20 give 10, which
    // fits, so the result is 10000.
    if (10000 * refW / refH <= width)
        return 10000;
    // Multiplied before dividing, or the fraction would be lost: for 200 x 100 and a width of 50,
    // 50 * 100 / 200 is 25, while 50 / 200 alone would be 0.
    return int(qint64(width) * refH / refW);
}

int WysiwygInspectorGeometry::keptWidthForHeight(const QSize &reference, int height)
{
    const qint64 refW = reference.width();
    const qint64 refH = reference.height();
    if (refW <= 0 || refH <= 0)
        return -1;
    // Rounded down, then capped: 200 x 100 with a height of 30 gives 60, and 4000 x 1 with a
    // height of 3 gives 12000, cut to 10000.
    const qint64 width = qint64(height) * refW / refH;
    return width <= 10000 ? int(width) : 10000;
}

void WysiwygInspectorGeometry::onWidthChanged(int width)
{
    WysiwygComponentData *copy = currentCopy();
    if (!copy)
        return;
    WysiwygGeometry &geometry = copy->geometry();
    geometry.size.setWidth(width);
    // The ratio comes from the stored reference, not from the current size, so rounding doesn't
    // add up over repeated edits.
    if (geometry.kp_ratio) {
        // A reference with a side of zero keeps no ratio: only the typed side changes.
        if (const int height = keptHeightForWidth(geometry.size_kp_ratio, width); height >= 0) {
            geometry.size.setHeight(height);
            // Must not signal: with a reference of 200 x 100, a typed width of 51 gives a height
            // of 25, and onHeightChanged(25) would then turn the width into 50.
            changeSpinBoxValue(m_height, height);
        }
    }
    // Told once, after both sides are written, so the manager finds the finished size.
    manager()->notifyPropertyChanged();
}

// Mirror of onWidthChanged(): the typed height leads and the width follows.
void WysiwygInspectorGeometry::onHeightChanged(int height)
{
    WysiwygComponentData *copy = currentCopy();
    if (!copy)
        return;
    WysiwygGeometry &geometry = copy->geometry();
    geometry.size.setHeight(height);
    if (geometry.kp_ratio) {
        if (const int width = keptWidthForHeight(geometry.size_kp_ratio, height); width >= 0) {
            geometry.size.setWidth(width);
            changeSpinBoxValue(m_width, width);
        }
    }
    manager()->notifyPropertyChanged();
}

void WysiwygInspectorGeometry::rotateByQuarter(int direction)
{
    // Rounds to the nearest quarter first, so a turn always lands on a multiple of 90. From 50
    // degrees, 50 / 90 + 0.5 is about 1.06, floored to 1: clockwise gives 180, anticlockwise 0.
    // From 44 it rounds to 0, and clockwise gives 90.
    const int quarters = int(std::floor(m_rotation->value() / 90.0 + 0.5));
    // Signals stay on here, unlike in showGeometry(), because this is an edit that the wheel's
    // binding has to see.
    m_rotation->setValue(90 * quarters + 90 * direction);
}

void WysiwygInspectorGeometry::onRotateClockwise()
{
    rotateByQuarter(1);
}

void WysiwygInspectorGeometry::onRotateAnticlockwise()
{
    rotateByQuarter(-1);
}

#include "moc_WysiwygInspectorGeometry.cpp"
