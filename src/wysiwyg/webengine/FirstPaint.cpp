/*
 * Decides whether a picture taken of a web page can be trusted to show that page. The script is
 * run in the page, readProbe() turns its answer into facts, and showsPage() weighs the picture
 * against them. The script keeps its frame count in the page between runs, so it has to be run
 * more than once before it can report the page as painted.
 */
#include "wysiwyg/webengine/FirstPaint.h"

namespace FirstPaint {

// The first run sets up the count and answers before an animation frame can come, so "painted" is
// false then. "draws" is worked out afresh on each run: the root and body backgrounds first, then
// up to 5000 nodes, stopping at the first that shows. Skipping a node, say one of zero size, does
// not skip its children. A page whose first visible node lies beyond the limit counts as drawing
// nothing.
QString probeScript()
{
    // Kept in the isolated world's own global, which a new document replaces.
    return QStringLiteral(R"JS((function () {
  var probe = window.__pavolinePaintProbe;
  if (!probe) {
    probe = window.__pavolinePaintProbe = { frames: 0 };
    requestAnimationFrame(function () {
      probe.frames++;
      requestAnimationFrame(function () { probe.frames++; });
    });
  }
  var painted = probe.frames >= 2 && document.readyState === 'complete';
  function coloured(style) {
    var c = style.backgroundColor;
    return style.backgroundImage !== 'none'
      || !(c === 'transparent' || c === 'rgb(255, 255, 255)' || /^rgba\(.*, 0\)$/.test(c));
  }
  function draws() {
  var root = document.documentElement;
  if (!root)
    return false;
  if (coloured(getComputedStyle(root)) || (document.body && coloured(getComputedStyle(document.body))))
    return true;
  var walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  var replaced = /^(IMG|CANVAS|SVG|VIDEO|IFRAME|OBJECT|EMBED|INPUT|BUTTON|SELECT|TEXTAREA|HR)$/i;
  for (var n = 0, node = walker.nextNode(); node && n < 5000; node = walker.nextNode(), n++) {
    if (node.nodeType === Node.TEXT_NODE) {
      var parent = node.parentElement;
      if (/\S/.test(node.data) && parent && !/^(SCRIPT|STYLE|TITLE|NOSCRIPT|TEMPLATE)$/i.test(parent.tagName)) {
        var range = document.createRange();
        range.selectNodeContents(node);
        var box = range.getBoundingClientRect();
        if (box.width > 0 && box.height > 0 && getComputedStyle(parent).visibility !== 'hidden')
          return true;
      }
      continue;
    }
    var rect = node.getBoundingClientRect();
    if (rect.width <= 0 || rect.height <= 0)
      continue;
    var style = getComputedStyle(node);
    if (style.visibility === 'hidden' || style.opacity === '0')
      continue;
    if (replaced.test(node.tagName) || coloured(style) || parseFloat(style.borderTopWidth) > 0
        || parseFloat(style.borderLeftWidth) > 0 || style.boxShadow !== 'none')
      return true;
  }
  return false;
  }
  return { painted: painted, draws: draws() };
})())JS");
}

PageFacts readProbe(const QVariant &answer)
{
    // An answer that is not an object gives an empty map, so both facts are false and showsPage()
    // refuses the picture.
    const QVariantMap map = answer.toMap();
    PageFacts facts;
    facts.painted = map.value(QStringLiteral("painted")).toBool();
    facts.draws = map.value(QStringLiteral("draws")).toBool();
    return facts;
}

bool isUniform(const QImage &picture, QRgb *colour)
{
    if (picture.isNull())
        return false;
    // One known format lets each row be read as QRgb values and compared with the first pixel,
    // alpha included.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    // Written only when the picture is uniform; otherwise the caller's value stays untouched.
    if (colour)
        *colour = first;
    return true;
}

bool showsPage(const QImage &picture, const PageFacts &facts, const QColor &background, const QImage &previous,
               bool sameContentAsPrevious)
{
    if (picture.isNull() || !facts.painted)
        return false;
    // A picture equal to the previous one is taken for the old page still on view, unless both
    // requests drew the same content.
    if (!sameContentAsPrevious && !previous.isNull() && picture == previous)
        return false;
    QRgb colour = 0;
    // A blank frame is the view's background colour (colours a little off it
    // come from the view's scaling) or nothing at all.
    if (facts.draws && isUniform(picture, &colour)) {
        // With a background of 240, 240, 240, a uniform 238, 241, 240 is blank, as no channel is
        // off by more than 2, while 237, 240, 240 passes. A fully transparent picture is blank
        // whatever its colour. When the page draws nothing, a uniform picture is accepted.
        const QRgb blank = background.rgba();
        const bool isBlank = qAlpha(colour) == 0
                             || (qAbs(qRed(colour) - qRed(blank)) <= 2 && qAbs(qGreen(colour) - qGreen(blank)) <= 2
                                 && qAbs(qBlue(colour) - qBlue(blank)) <= 2);
        if (isBlank)
            return false;
    }
    return true;
}

} // namespace FirstPaint
