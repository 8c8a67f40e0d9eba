// The raster image of a button state, as the canvas and the previews show it.

#include "components/buttonstyle/ButtonProperties.h"

#include "core/general/GeometryFunctions.h"
#include "core/painting/ImageTones.h"
#include "core/painting/RoundedPaths.h"
#include "core/painting/StackBlur.h"
#include "model/color/ColorPalette.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

// Each side is raised to at least 1, so a zero-sized request still gives an image a painter can
// open on. The fill matters because a new QImage holds uninitialised pixels.
QImage transparentButtonImage(int width, int height)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Fills one outline twice, colour first and picture second, so the colour shows through where the
// picture is transparent. backgroundStateOf() picks the state here and in paintEffects(), which
// keeps the fill and the glow from the same state.
void ButtonProperties::paintBackground(QPainter &painter, int index, const QSize &size,
                                       const QImage &backgroundPicture, const ColorPalette &palette) const
{
    const QPainterPath outline = outlinePath(QSizeF(size));
    const ButtonStateStyle &shown = backgroundStateOf(index);
    painter.save();
    painter.setPen(Qt::NoPen);
    const QColor color = shown.background().color().toQColor(palette);
    // An invalid colour paints nothing and leaves the outline transparent under the picture.
    if (color.isValid())
        painter.fillPath(outline, color);
    if (!backgroundPicture.isNull() && !size.isEmpty()) {
        const QImage stretched = backgroundPicture.scaled(size, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation);
        // The picture is a texture brush tiled from this origin. It was stretched to the button's
        // own size, so one tile spans the whole button and no seam appears.
        painter.setBrushOrigin(0, 0);
        painter.fillPath(outline, QBrush(stretched));
    }
    painter.restore();
}

// Draws the glow, then the highlight over it, each prepared on its own transparent image. It has
// to run after paintBackground(), whose fill would otherwise cover both.
void ButtonProperties::paintEffects(QPainter &painter, int index, const QSize &size,
                                    const ColorPalette &palette) const
{
    const EffectGeometry effect = effectGeometry(QSizeF(size));
    const bool oval = effectiveShape(QSizeF(size)) == Circle;
    const ButtonStateStyle &shown = backgroundStateOf(index);

    // The glow is blurred on an image of its own box (plus room for the
    // blur), never on the whole button.
    const QColor glow = shown.glowColor().toQColor(palette);
    // A missing glow colour or an empty glow box skips only the glow; the highlight below is still
    // drawn.
    if (glow.isValid() && effect.glow.width() > 0 && effect.glow.height() > 0) {
        // The extra 10 pixels leave 5 on each side: a glow of 80 x 30 gets a 90 x 40 image with
        // its box at (5, 5), and the image is later drawn 5 pixels further left and up to make up
        // for it.
        QImage image = transparentButtonImage(effect.glow.width() + 10, effect.glow.height() + 10);
        {
            // The inner block ends this painter before blurImage() works on the pixels.
            QPainter glowPainter(&image);
            glowPainter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient gradient(0, 5, 0, effect.glow.height() + 5);
            // Both stops share one colour, so only the opacity changes. With a glow 50 high the
            // gradient runs from y = 5 to 55: clear down to y = 15, then rising to the full glow
            // colour at the bottom edge.
            QColor clear = glow;
            clear.setAlpha(0);
            gradient.setColorAt(0.2, clear);
            gradient.setColorAt(1, glow);
            glowPainter.setPen(Qt::NoPen);
            glowPainter.setBrush(gradient);
            const QRect box(5, 5, effect.glow.width(), effect.glow.height());
            if (oval)
                drawEllipsePath(glowPainter, box);
            else
                drawRoundedRect(glowPainter, box, effect.glowRadius);
        }
        blurImage(image, 4);
        painter.drawImage(QPoint(effect.glow.left() - 5, effect.glow.top() - 5), image);
    }

    // Truncation turns a highlight thinner than one pixel into 0, and the test below then leaves
    // it out.
    const int highlightWidth = int(effect.highlight.width());
    const int highlightHeight = int(effect.highlight.height());
    if (highlightWidth <= 0 || highlightHeight <= 0)
        return;
    QImage image = transparentButtonImage(size.width() + 20, size.height() + 20);
    {
        QPainter lightPainter(&image);
        lightPainter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 10, 0, int(effect.highlight.height() + 10));
        gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.7f));
        gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        lightPainter.setPen(Qt::NoPen);
        lightPainter.setBrush(gradient);
        // The 10-pixel offset is taken off again when the image is drawn. On a button 100 wide
        // with a highlight 90 wide, the image goes to x = 5 - 10 = -5, so the highlight itself
        // starts at x = 5.
        const QRect box(10, 10, highlightWidth, highlightHeight);
        if (oval)
            drawEllipsePath(lightPainter, box);
        else
            drawRoundedRect(lightPainter, box, effect.highlightRadius);
    }
    // The highlight's top edge lies one pixel below the button's top.
    painter.drawImage(QPoint(roundHalfUpToInt((size.width() - highlightWidth) / 2.0) - 10, 1 - 10),
                      image);
}

// Paints from back to front: background, 3D effects if switched on, pictogram, label shadow,
// label. Pictogram and label look each fall back to the normal state on their own when this state
// has none. An empty size gives a null image.
QImage ButtonProperties::stateImage(int index, const QSize &size, const QString &label,
                                    const QImage &backgroundPicture, const QImage &pictogram,
                                    const ColorPalette &palette) const
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return QImage();
    const ButtonStateStyle &own = state(index);
    const ButtonStateStyle &pictogramState = own.ownPictogram() ? own : m_states[NormalState];
    const ButtonStateStyle &textState = own.ownText() ? own : m_states[NormalState];

    QImage image = transparentButtonImage(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);

    QImage picto;
    if (!pictogram.isNull()) {
        const int percent = pictogramState.pictogramSize();
        // The box is a share of the button, and the pictogram is fitted inside it with its ratio
        // kept. At 30 percent a 200 x 50 button gives a 60 x 15 box, so a square pictogram becomes
        // 15 x 15.
        const QSize box(roundHalfUpToInt(w * percent / 100.0), roundHalfUpToInt(h * percent / 100.0));
        if (!box.isEmpty())
            picto = pictogram.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    paintBackground(painter, index, size, backgroundPicture, palette);
    if (m_has3dEffect)
        paintEffects(painter, index, size, palette);

    // The leading space is the gap between pictogram and label, and it is measured with the text.
    // The test uses the scaled pictogram, so one whose box came out empty adds no gap.
    const QString text = picto.isNull() ? label : QLatin1Char(' ') + label;
    // Weight, slant, family and size are shared by the states; underline, colour and shadow come
    // from textState.
    QFont font = painter.font();
    font.setWeight(m_textStyle.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(m_textStyle.italic());
    font.setUnderline(textState.fontUnderline());
    font.setFamily(m_textStyle.family());
    // QFont does not accept a pixel size of 0 or less, hence the lower limit of 1.
    font.setPixelSize(std::max(1, int(m_textStyle.size())));
    painter.setFont(font);
    // Text is neither measured nor drawn with an empty pen.
    painter.setPen(textState.fontColor().toQColor(palette));

    // The margin is a percentage of the shorter side: 10 on a 200 x 50 button gives 5 pixels.
    const int margin = int(std::min(w, h) * double(m_textMargin) / 100.0);
    // The width depends on the font set above, so this must stay after setFont().
    const int labelWidth = painter.boundingRect(QRect(0, 0, w, h), Qt::AlignLeft, text).width();
    const int contentWidth = labelWidth + (picto.isNull() ? 0 : picto.width());
    // An unset alignment (-1) has every flag: it is centred here.
    const int align = m_textStyle.align();
    // With w = 200, content 80 and margin 5, x is 5 on the left, 60 centred and 115 on the right.
    // Centring ignores the margin, and content wider than the button then overflows on both sides;
    // right alignment stops at x = 0.
    int x = margin;
    if (align & 4)
        x = (w - contentWidth) / 2;
    else if (align & 2)
        x = std::max(w - contentWidth - margin, 0);

    int labelStart = x;
    if (!picto.isNull()) {
        painter.drawImage(QPoint(x, (h - picto.height()) / 2), picto);
        labelStart = x + picto.width();
    }
    const QRect labelBox(labelStart, 0, labelWidth, h);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // The shadow goes first so that the label covers it, and the pen is set back to the font
    // colour afterwards.
    if (textState.fontShadow()) {
        painter.setPen(QColor(Qt::lightGray));
        painter.drawText(labelBox.translated(2, 2), flags, text);
    }
    painter.setPen(textState.fontColor().toQColor(palette));
    painter.drawText(labelBox, flags, text);
    painter.end();
    return image;
}

// Null pixmaps convert to null images, which stateImage() treats as no picture.
QPixmap ButtonProperties::statePixmap(int index, const QSize &size, const QString &label,
                                      const QPixmap &backgroundPicture, const QPixmap &pictogram,
                                      const ColorPalette &palette) const
{
    const QImage image = stateImage(index, size, label, backgroundPicture.toImage(), pictogram.toImage(),
                                    palette);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}
