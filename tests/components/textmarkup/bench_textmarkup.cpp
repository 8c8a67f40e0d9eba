// Growth of the markup conversions with the size of the text: leaving the
// editor (load, then write twice) and each reader, on 1, 10, 100 KB and 1 MB.
#include "components/text/TextCompDocument.h"
#include "components/text/TextMarkupGlyphCollector.h"
#include "components/text/TextMarkupLinkVisitor.h"
#include "components/text/TextMarkupToHtmlVersion.h"
#include "components/text/TextMarkupToPlainText.h"
#include "components/text/TextMarkupToPlayerText.h"
#include "components/text/TextMarkupToQtHtml.h"
#include "components/text/TextMarkupToSiteHtml.h"
#include "model/collect/GlyphCollector.h"
#include "model/visitor/ProjectVisitor.h"

#include <QtTest>

namespace {

// Repeats one line with two styled runs, character references and a link until the text has at
// least the requested length. The last line is added whole, so the result can run over by less
// than one line. The content is plain ASCII, so characters and bytes count the same.
QString markupOfSize(int bytes)
{
    const QString line = QStringLiteral(
        "<a=left f=DejaVu%20Sans s=12 c=#102030 y=0 b=1 i=0 u=0 >Some bold words &#233;t&#233; "
        "<a=left f=DejaVu%20Sans s=10 c=#000000 y=0 b=0 i=0 u=0 lnk=http://example.org/| >a link&#10;");
    QString markup = QStringLiteral("<tmsrl_text_02>");
    while (markup.size() < bytes)
        markup += line;
    return markup;
}

// Each row is ten times the one before, so a linear conversion takes about ten times as long per
// step and a quadratic one about a hundred times.
void sizes()
{
    QTest::addColumn<int>("bytes");
    for (int kb : {1, 10, 100, 1000})
        QTest::addRow("%d KB", kb) << kb * 1000;
}

} // namespace

class BenchTextMarkup : public QObject
{
    Q_OBJECT
private slots:
    void leaveEditor_data() { sizes(); }
    void leaveEditor()
    {
        QFETCH(int, bytes);
        const QString markup = markupOfSize(bytes);
        // The body may run many times per measurement, so the document is created inside it and
        // each pass starts empty. The input is built outside and is not timed.
        QBENCHMARK {
            TextCompDocument document;
            TextCompDocument::setMarkup(&document, markup);
            document.setPageSize(QSizeF(400, 100000));
            const QString once = TextCompDocument::toMarkup(&document);
            TextCompDocument::setMarkup(&document, once);
            QVERIFY(!TextCompDocument::toMarkup(&document).isEmpty());
        }
    }
    void readers_data() { sizes(); }
    void readers()
    {
        QFETCH(int, bytes);
        const QString markup = markupOfSize(bytes);
        // The readers run one after another on the same markup, so the figure is their sum. The
        // visitor and the glyph collector are declared before the readers that take their
        // addresses, and so outlive them.
        QBENCHMARK {
            QTextDocument document;
            TextMarkupToQtHtml qt(&document, markup);
            qt.parse();
            TextMarkupToPlayerText player(nullptr, markup);
            player.parse();
            TextMarkupToHtmlVersion version(nullptr, markup);
            version.parse();
            TextMarkupToSiteHtml site(nullptr, nullptr, markup);
            site.parse();
            TextMarkupToPlainText plain(markup);
            plain.parse();
            ProjectVisitor visitor(ProjectVisitor::ClearForeignLinks);
            TextMarkupLinkVisitor links(&visitor, markup);
            links.parse();
            GlyphCollector collector;
            TextMarkupGlyphCollector glyphs(markup, &collector);
            glyphs.parse();
        }
    }
};

QTEST_MAIN(BenchTextMarkup)
#include "bench_textmarkup.moc"
