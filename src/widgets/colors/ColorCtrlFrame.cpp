/*
 * Turns a click on the matrix image, a sample of the screen, a colour dialog or the transparent
 * button into a colour that goes out through colorChanged. The mouse position becomes a cell
 * index, the index a colour, and the colour is kept in m_color. The opacity is not kept here but
 * in the picker's m_alphaPercent, which is written before the signal so that a slot reading it
 * gets the new value. However the frame is hidden, hideEvent ends any screen picking and schedules
 * the deletion. The picker is held weakly and tested before it is written to.
 */
#include "widgets/colors/ColorCtrlFrame.h"

#include "core/modal/ModalSeam.h"
#include "widgets/colors/ColorControlPicker.h"
#include "model/color/ColorPalette.h"
#include "core/general/ColorText.h"
#include "widgets/colors/ThemeColorDialog.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/events/QvEventFilter.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char *const formContext = "color_frameClass";
const QString smallFont = QStringLiteral("*{font-size:11px;}");
} // namespace

// The order of the steps matters: the matrix image must be loaded and its cells counted before
// findCell can search it, and the frame shape must be set before layOut reads the border. A null
// picker is accepted: the frame then has no parent, and the slider and the theme button are
// hidden.
ColorCtrlFrame::ColorCtrlFrame(ColorControlPicker *picker, const QColor &start,
                               bool transparentChoice, bool alphaChoice)
    : QFrame(picker ? picker->window() : nullptr, Qt::Popup),
      m_transparentChoice(transparentChoice), m_alphaChoice(alphaChoice), m_picker(picker)
{
    // The form.
    setObjectName(QStringLiteral("color_frameClass"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 0, 391, 91);
    m_label->setPixmap(QPixmap(QStringLiteral(":/images/img_matrice_colors.png")));
    // The label covers the cells, so it needs mouse tracking as well as the frame: without it,
    // moves with no button held would not reach mouseMoveEvent.
    m_label->setMouseTracking(true);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setStyleSheet(followSystemFont(smallFont));

    m_sliderOpacity = new PickerTransparencySliderWidget(this);
    m_sliderOpacity->setObjectName(QStringLiteral("slider_opacity"));
    m_sliderOpacity->setFixedSize(220, 45);
    m_sliderOpacity->setMouseTracking(true);

    m_editRgb = new QLineEdit(this);
    m_editRgb->setObjectName(QStringLiteral("edit_rgb"));
    m_editRgb->setStyleSheet(followSystemFont(smallFont));
    // Nobody can type here, yet the code can still be selected, copied and dragged to another
    // widget.
    m_editRgb->setReadOnly(true);
    m_editRgb->setDragEnabled(true);

    m_butTransparent = new QPushButton(this);
    m_butTransparent->setObjectName(QStringLiteral("butTransparent"));
    m_butTransparent->setStyleSheet(followSystemFont(smallFont));
    m_butTransparent->setText(QCoreApplication::translate("color_frameClass", "make_transparency"));
    m_butTransparent->setToolTip(QCoreApplication::translate("color_frameClass", "tooltip_make_transparency"));

    m_butGrabColor = new QToolButton(this);
    m_butGrabColor->setObjectName(QStringLiteral("butGrabColor"));
    m_butGrabColor->setFixedSize(26, 26);
    m_butGrabColor->setIcon(QIcon(QStringLiteral(":/images/img_icon_color_pipette.png")));
    m_butGrabColor->setToolTip(QCoreApplication::translate("color_frameClass", "tooltip_grab_color"));

    m_butCustom = new QToolButton(this);
    m_butCustom->setObjectName(QStringLiteral("butCustom"));
    m_butCustom->setFixedSize(26, 26);
    m_butCustom->setIcon(QIcon(QStringLiteral(":/images/img_icon_color_chooser.png")));

    m_colorPreview = new QFrame(this);
    m_colorPreview->setObjectName(QStringLiteral("color_preview"));
    m_colorPreview->setFixedSize(41, 26);
    m_colorPreview->setAutoFillBackground(true);
    m_colorPreview->setFrameShape(QFrame::StyledPanel);
    m_colorPreview->setFrameShadow(QFrame::Sunken);

    m_btTheme = new QPushButton(this);
    m_btTheme->setObjectName(QStringLiteral("bt_theme"));
    m_btTheme->setStyleSheet(followSystemFont(smallFont));
    m_btTheme->setText(QCoreApplication::translate("color_frameClass", "Dynamic colors"));

    QvEventFilter::instance()->registerStandardEditCommands(this);
    setMouseTracking(true);
    setLineWidth(1);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::NoFocus);

    // The image's pixel (8, 23) is the hot spot, the point whose position the mouse events report.
    m_pickCursor = QCursor(QPixmap(QStringLiteral(":/images/img_color_cursor.png")), 8, 23);
    m_matrix = QImage(QStringLiteral(":/images/img_matrice_colors.png"));
    // Only whole cells count: an image 391 pixels wide gives 391 / 10 = 39 columns. An image that
    // cannot be loaded has width 0, which gives no columns, and the lookups then find no cell.
    m_columns = m_matrix.width() / m_cellSize;
    m_rows = m_matrix.height() / m_cellSize;

    QFont font = m_editRgb->font();
    font.setPointSizeF(pointsBesideSystemFont(11));
    m_editRgb->setFont(font);
    // The text comes from the translations of Qt's own colour dialog. The ampersand marks a
    // shortcut letter there and would be plain clutter in a tool tip.
    m_butCustom->setToolTip(QCoreApplication::translate("QColorDialog", "&Custom colors")
                                .remove(QLatin1Char('&')));

    connect(m_butCustom, &QToolButton::clicked, this, &ColorCtrlFrame::getCustomColor);
    connect(m_butGrabColor, &QToolButton::clicked, this, &ColorCtrlFrame::beginGrabbingColorWithMouse);
    connect(m_buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this,
            &ColorCtrlFrame::closeColorFrame);
    connect(m_btTheme, &QPushButton::clicked, this, &ColorCtrlFrame::onChooseTheme);
    connect(&m_timer, &QTimer::timeout, this, &ColorCtrlFrame::onTimerMouseGrabbing);

    if (m_alphaChoice && m_picker) {
        // The picker owns the alpha field, so it is the binding's receiver: the
        // field is left alone once the picker is gone. The slider is our child,
        // so the notice never outlives this frame.
        m_sliderOpacity->bindValue(&m_picker->m_alphaPercent, m_picker, [this] { alphaChanged(); });
        m_sliderOpacity->setAttribute(Qt::WA_MacSmallSize, true);
    } else {
        m_sliderOpacity->hide();
    }
    if (m_transparentChoice)
        connect(m_butTransparent, &QPushButton::clicked, this, &ColorCtrlFrame::makeTransparent);
    else
        m_butTransparent->hide();

    m_color = start;
    // Until the mouse moves, the start colour's cell counts as hovered too, so updateCode shows it
    // at once. Both are -1 when no cell has that colour.
    m_selectedCell = m_hoveredCell = findCell(m_color);
    m_btTheme->setVisible(m_picker && m_picker->m_dynamicManagement);
    updateCode();
    layOut();
}

void ColorCtrlFrame::layOut()
{
    // The matrix stays at the frame's top left, where the mouse picks its
    // cells; the rows below it are laid out, so that the buttons take the
    // room their texts need in the user's font and stay inside the border.
    auto *rows = new QVBoxLayout(this);
    // The frame is held at the size its content asks for: longer texts widen it, and hidden
    // widgets take no room.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    // The label is not in the layout, so the top margin reserves its height: 91 + 4 = 95 pixels.
    rows->setContentsMargins(6, m_label->height() + 4, 6, 6);
    rows->setSpacing(4);
    // As wide as the matrix at least (the frame's border lies inside it).
    const QMargins border = contentsMargins();
    // An empty item that only sets a least width. With a border of 1 pixel on either side it is
    // 391 - 2 - 12 = 377, so border, margins and item add up to 391 again.
    rows->addSpacerItem(new QSpacerItem(m_label->width() - border.left() - border.right()
                                            - rows->contentsMargins().left() - rows->contentsMargins().right(),
                                        0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(m_sliderOpacity);
    opacityRow->addStretch(1);
    opacityRow->addWidget(m_butTransparent);
    rows->addLayout(opacityRow);
    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(5);
    codeRow->addWidget(m_colorPreview);
    codeRow->addWidget(m_editRgb);
    codeRow->addWidget(m_butCustom);
    codeRow->addWidget(m_butGrabColor);
    codeRow->addWidget(m_btTheme);
    codeRow->addStretch(1);
    codeRow->addWidget(m_buttonBox);
    rows->addLayout(codeRow);
    // Settles the size now rather than at the first show, so that it is known when the pop-up is
    // placed.
    rows->activate();
}

// The window set by the caller comes first, then the picker, and null if both are missing. The
// frame itself is no candidate, since it deletes itself once hidden.
QWidget *ColorCtrlFrame::dialogParent() const
{
    return m_parentWindow ? m_parentWindow : static_cast<QWidget *>(m_picker.data());
}

// Cells are numbered row by row from the top left. With 39 columns and 9 rows, index 40 is column
// 1, row 1, with its origin at (10, 10); 350 is the last cell, and 351 fails as row 9. Origin may
// be null when only the check is wanted, and is left untouched on failure.
bool ColorCtrlFrame::cellOrigin(int index, QPoint *origin) const
{
    // Without an image the column count is 0, and the division below would crash.
    if (m_columns <= 0)
        return false;
    const int column = index % m_columns;
    const int row = index / m_columns;
    if (index < 0 || column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return false;
    if (origin)
        *origin = QPoint(column * m_cellSize, row * m_cellSize);
    return true;
}

// The reverse of cellOrigin: with 39 columns the point (25, 13) gives 2 + 39 * 1 = 41. The right
// and bottom limits are exclusive, so x = 390 is already outside.
int ColorCtrlFrame::cellAt(const QPoint &p) const
{
    if (p.x() >= 0 && p.x() < m_columns * m_cellSize && p.y() >= 0 && p.y() < m_rows * m_cellSize)
        return p.x() / m_cellSize + m_columns * (p.y() / m_cellSize);
    return -1;
}

QColor ColorCtrlFrame::cellColor(int index) const
{
    QPoint origin;
    if (!cellOrigin(index, &origin))
        return QColor();
    // Reads a pixel inside the cell, two to the right and two down from its corner. findCell must
    // read the same pixel, or a colour taken from a cell would not be found again.
    QColor c = m_matrix.pixelColor(origin + QPoint(2, 2));
    c.setAlpha(255);
    return c;
}

int ColorCtrlFrame::findCell(const QColor &color) const
{
    if (!color.isValid())
        return -1;
    // The alpha is masked off, so a half-transparent colour still finds its cell. If several cells
    // share a colour, the first one wins.
    const QRgb wanted = color.rgb() & 0xffffff;
    for (int index = 0; index < m_columns * m_rows; ++index) {
        QPoint origin;
        cellOrigin(index, &origin);
        if ((m_matrix.pixel(origin + QPoint(2, 2)) & 0xffffff) == wanted)
            return index;
    }
    return -1;
}

void ColorCtrlFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPoint origin;
    if (m_selectedCell != -1 && cellOrigin(m_selectedCell, &origin)) {
        QPainter painter(this);
        painter.setPen(QColor(255, 0, 0));
        painter.drawRect(QRect(origin, QSize(10, 10)));
    }
}

void ColorCtrlFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grabbing)
        return;
    const QPoint p = event->position().toPoint();
    const int cell = cellAt(p);
    // Moves within one cell change nothing. Off the matrix the cell becomes -1, and updateCode
    // falls back to the current colour.
    if (cell != m_hoveredCell) {
        m_hoveredCell = cell;
        updateCode();
    }
    if (p.x() > m_columns * m_cellSize || p.y() > m_rows * m_cellSize)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(m_pickCursor);
}

// While picking from the screen, the left button takes the sampled colour on the press, and other
// buttons do nothing more. In normal use a press chooses nothing: the cell is taken on release.
void ColorCtrlFrame::mousePressEvent(QMouseEvent *event)
{
    if (m_grabbing) {
        QFrame::mousePressEvent(event);
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            grabCurrentColor();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ColorCtrlFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_grabbing) {
        if (event->button() == Qt::LeftButton)
            grabCurrentColor();
        return;
    }
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0) {
        const QColor chosen = cellColor(cell);
        QColor current = m_color;
        current.setAlpha(255);
        // Alpha is left out of the comparison: clicking the cell of the colour already held keeps
        // the opacity percent, while a different colour starts again at 100.
        if (chosen != current && m_picker)
            m_picker->m_alphaPercent = 100;
        m_color = chosen;
        emit colorChanged(m_color);
    }
    // A release that reaches the frame outside the matrix also closes it, but without sending a
    // colour.
    closeColorFrame();
}

void ColorCtrlFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The base class closes a pop-up on Escape. That leads to hideEvent, not to
        // grabCurrentColor, so no colour is sent.
        QFrame::keyPressEvent(event);
        return;
    }
    if (m_grabbing)
        grabCurrentColor();
    else
        event->ignore();
}

void ColorCtrlFrame::hideEvent(QHideEvent *event)
{
    // A mouse grab left behind by a hidden widget would keep the mouse from the rest of the
    // application, so it is released here too, for closings that bypass closeColorFrame.
    stopGrabbing();
    QFrame::hideEvent(event);
    // Made anew at every opening: nothing refers to a hidden pop-up.
    m_closed = true;
    deleteLater();
}

// Three sources in rising priority: the frame's own colour, the picker's theme colour, the hovered
// cell. The preview is painted opaque whatever the alpha, and the code field is hidden when there
// is no valid colour.
void ColorCtrlFrame::updateCode()
{
    QColor shown = m_color;
    if (m_picker && m_picker->hasDynamicColor())
        shown = m_picker->displayedColor();
    if (m_hoveredCell != -1)
        shown = cellColor(m_hoveredCell);
    QColor opaque = shown;
    if (opaque.isValid())
        opaque.setAlpha(255);
    QPalette palette = m_colorPreview->palette();
    palette.setBrush(QPalette::All, QPalette::Window, opaque);
    m_colorPreview->setPalette(palette);
    if (shown.isValid()) {
        m_editRgb->setText(QLatin1Char('#') + colorToString(shown, false));
        m_editRgb->show();
    } else {
        m_editRgb->hide();
    }
}

void ColorCtrlFrame::stopGrabbing()
{
    if (!m_grabbing)
        return;
    setCursor(Qt::ArrowCursor);
    m_grabbing = false;
    m_timer.stop();
    releaseMouse();
}

// May be called more than once, as when a handler closes a frame that is already hidden. The flag
// is set before close() because that call runs hideEvent.
void ColorCtrlFrame::closeColorFrame()
{
    if (m_closed)
        return;
    stopGrabbing();
    m_closed = true;
    close();
}

// Sends the last sample. If the pointer has not moved since picking began, that is still the
// colour held before.
void ColorCtrlFrame::grabCurrentColor()
{
    if (m_color.isValid())
        emit colorChanged(m_color);
    closeColorFrame();
}

// Only the alpha is cleared, in the picker and here; the red, green and blue parts stay.
void ColorCtrlFrame::makeTransparent()
{
    if (m_picker) {
        m_picker->m_alphaPercent = 0;
        m_picker->m_color.setAlpha(0);
    }
    m_color.setAlpha(0);
    emit colorChanged(m_color);
    closeColorFrame();
}

// Runs when the slider has changed the picker's percent. A theme colour is chosen again with the
// same index and role but the new percent; a plain colour is sent unchanged, since its opacity is
// in the picker. The frame stays open.
void ColorCtrlFrame::alphaChanged()
{
    if (!m_picker)
        return;
    if (m_picker->hasDynamicColor()) {
        m_picker->chooseThemeColor(m_picker->m_paletteIndex, m_picker->m_paletteRole,
                                   m_picker->m_alphaPercent);
        m_picker->update();
    } else {
        emit colorChanged(m_color);
    }
}

void ColorCtrlFrame::getCustomColor()
{
    // Closing comes first so that the pop-up is not in the way of the dialog. The frame is still
    // usable below, because Qt holds a deferred deletion back until control returns to the event
    // loop it was posted from.
    closeColorFrame();
    // The picker may be destroyed while the dialog is open, so it is tested again before each
    // write.
    QPointer<ColorControlPicker> picker = m_picker;
    const QColor start = (picker && picker->m_noColor) ? QColor(Qt::white) : m_color;
    const QString title = QCoreApplication::translate("QColorDialog", "Select Color");
    if (m_transparentChoice) {
        const QColor chosen = ModalSeam::color(dialogParent(), start, title, true,
                                               QStringLiteral("ColorCtrlFrame"));
        if (!chosen.isValid())
            return;
        // The dialog's alpha becomes a rounded percent: 128 gives 50.2 and so 50. The colour
        // itself is then sent opaque, so that the opacity is not carried twice.
        if (picker)
            picker->m_alphaPercent = int(std::floor(chosen.alpha() * 100.0 / 255.0 + 0.5));
        QColor opaque = chosen;
        opaque.setAlpha(255);
        emit colorChanged(opaque);
    } else {
        const QColor chosen = ModalSeam::color(dialogParent(), start, title, false,
                                               QStringLiteral("ColorCtrlFrame"));
        if (!chosen.isValid())
            return;
        if (picker)
            picker->m_alphaPercent = 100;
        emit colorChanged(chosen);
    }
}

void ColorCtrlFrame::beginGrabbingColorWithMouse()
{
    if (m_grabbing)
        return;
    setCursor(m_pickCursor);
    grabMouse(m_pickCursor);
    // The start position counts as seen, so nothing is sampled until the pointer moves.
    m_lastCursorPos = QCursor::pos();
    m_timer.start(20);
    m_grabbing = true;
}

// Polls the pointer every 20 ms and reads the pixel under it, wherever on the screens it is.
void ColorCtrlFrame::onTimerMouseGrabbing()
{
    if (!m_grabbing)
        return;
    const QPoint pos = QCursor::pos();
    if (pos == m_lastCursorPos)
        return;
    // Stored before the checks below: a failed sample is not tried again until the pointer moves
    // on.
    m_lastCursorPos = pos;
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        return;
    // The position is global but grabWindow counts from the screen's corner: on a screen starting
    // at (1920, 0), the point (2000, 50) becomes (80, 50).
    const QPoint local = pos - screen->geometry().topLeft();
    const QImage sample = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (sample.isNull() || sample.width() < 1 || sample.height() < 1)
        return;
    // Going through rgb() drops any alpha of the sample, so the colour is opaque, in step with the
    // 100 percent set below.
    m_color = QColor(sample.pixelColor(0, 0).rgb());
    if (m_picker)
        m_picker->m_alphaPercent = 100;
    QToolTip::showText(pos, grabToolTip(m_color, pos), this);
    updateCode();
}

QString ColorCtrlFrame::grabToolTip(const QColor &color, const QPoint &globalPos)
{
    QString prompt = QCoreApplication::translate("ColorCtrlFrame", "Press a key to select a Color");
    prompt.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    // The arg calls bind to the last literal that holds %1 to %3, not to the whole text, so a
    // percent sign in the translated prompt cannot be taken for a place marker.
    return QStringLiteral("<span style=\"background-color:") + color.name()
        + QStringLiteral(";\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;<span>")
        + QStringLiteral("<b>") + prompt
        + QStringLiteral("</b><br>%1 (x:%2 y:%3)").arg(color.name()).arg(globalPos.x()).arg(globalPos.y())
        + QStringLiteral("</span>");
}

void ColorCtrlFrame::onChooseTheme()
{
    auto *dialog = new ThemeColorDialog(dialogParent(), m_picker);
    // If closing deleted the dialog, the deleteLater below would touch a dead object.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    ModalSeam::exec(dialog, QStringLiteral("ThemeColorDialog"));
    dialog->deleteLater();
}

#include "moc_ColorCtrlFrame.cpp"
