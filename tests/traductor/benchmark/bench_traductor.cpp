// Speed of the translation editor's catalogues and guesses: load, save and
// release from 1,000 to 20,000 messages (the larger sizes with
// PAVOLINE_FULL_BENCHMARKS set), guesses over 5,000 translated messages.
#include "BenchmarkSizes.h"
#include "traductor/catalog/MessageCatalog.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/SimilarityMatcher.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

CatalogEntry entry(const QByteArray &context, const QByteArray &source, const QStringList &translations)
{
    return CatalogEntry(context, source, QByteArray(), QString(), -1, translations, false, CatalogEntry::Finished);
}

} // namespace

// The parent owns the model, so the caller must not delete it. A translation that starts with '!'
// marks its entry unfinished; the rest count as finished.
static MessageModel *guessModel(const QList<QPair<QString, QString>> &messages, QObject *parent)
{
    auto *model = new MessageModel(parent);
    ContextNode *c = model->createContext("c", QString());
    for (const auto &[source, translation] : messages)
        model->createMessage(CatalogEntry("c", source.toLatin1(), "", QString(), -1, {translation}, false,
                                          translation.startsWith('!') ? CatalogEntry::Unfinished : CatalogEntry::Finished),
                             source, QString(), c);
    return model;
}

class BenchTraductor : public QObject
{
    Q_OBJECT
private slots:
    void benchmarkCatalogues_data();
    void benchmarkCatalogues();
    void benchmarkGuesses();
};

void BenchTraductor::benchmarkCatalogues_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("operation");
    const bool full = fullBenchmarks();
    for (int n : {1000, 5000, 20000}) {
        // The size of 1000 runs in each case; 5000 and 20000 need the full benchmarks. Each size
        // gives three rows, named like "load 1000".
        if (n > 1000 && !full)
            continue;
        for (const char *op : {"load", "save", "release"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(op).arg(n))) << n << QString::fromLatin1(op);
    }
}

void BenchTraductor::benchmarkCatalogues()
{
    QFETCH(int, messages);
    QFETCH(QString, operation);
    QTemporaryDir dir;
    MessageCatalog catalog;
    catalog.setLanguageCode(QStringLiteral("fr"));
    // Integer division puts twenty messages in each context, so 1000 messages make 50 contexts.
    for (int i = 0; i < messages; ++i)
        catalog.insert(entry("Context" + QByteArray::number(i / 20), "Source text number " + QByteArray::number(i),
                             {QStringLiteral("Texte source numéro %1").arg(i)}));
    const QString path = dir.filePath("bench.ts");
    // Saved once outside the timing: the load rows need the file.
    QVERIFY(catalog.save(path));
    if (operation == QLatin1String("load")) {
        // A new catalogue for each round keeps every load starting from empty; its construction
        // and destruction are part of the time.
        QBENCHMARK {
            MessageCatalog loaded;
            loaded.load(path);
        }
    } else if (operation == QLatin1String("save")) {
        QBENCHMARK {
            catalog.save(path);
        }
    } else {
        // Writing to a fresh memory buffer leaves the disk out of the measurement.
        QBENCHMARK {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            catalog.release(&buffer, false, false, ReleaseMode::Stripped);
        }
    }
}

void BenchTraductor::benchmarkGuesses()
{
    QObject owner;
    QList<QPair<QString, QString>> messages;
    for (int i = 0; i < 5000; ++i)
        messages.append({QStringLiteral("Message number %1 about %2 things").arg(i).arg(i * 7 % 113),
                         QStringLiteral("Traduction %1").arg(i)});
    MessageModel *model = guessModel(messages, &owner);
    // For message 42 the second number is 42 * 7 % 113 = 294 % 113 = 68, the same formula as in
    // the loop above, so the text equals one source exactly.
    const QString text = QStringLiteral("Message number 42 about %1 things").arg(42 * 7 % 113);
    // Confirms before timing that the exact match comes first, with a score of 1024. If either
    // formula changes alone, this fails rather than letting the benchmark time a different search.
    QCOMPARE(findTranslationGuesses(*model, text).first().score, 1024);
    QBENCHMARK {
        findTranslationGuesses(*model, text);
    }
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(BenchTraductor)
#include "bench_traductor.moc"
