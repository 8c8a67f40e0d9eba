/*
 * Builds compiled message catalogues for the locale tests and supports checks that shown text went
 * through translation. One function turns a list of entries into Qt's TS XML, hands it to lrelease
 * and renames the result over the target. Another reads the program's English TS files back into
 * such entries with each text put between marks, so its result can go straight to the first. The
 * last strips marked stretches from a text and reports whether letters remain. The functions share
 * no state beyond the files on disk.
 */
#include "CatalogueMaker.h"

#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>

// Returns true only once the new catalogue stands at qmPath. If the TS file can't be opened,
// lrelease fails or the rename fails, the result is false and a catalogue already at qmPath stays
// as it was.
bool makeCatalogue(const QString &qmPath, const QString &language, const QList<CatalogueEntry> &entries)
{
    const QString tsPath = qmPath + QStringLiteral(".building.ts");
    const QString tmpQm = qmPath + QStringLiteral(".building");
    {
        // The inner scope closes the file, and so flushes it, before lrelease reads it.
        QFile ts(tsPath);
        if (!ts.open(QIODevice::WriteOnly))
            return false;
        QXmlStreamWriter w(&ts);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
        w.writeStartElement(QStringLiteral("TS"));
        w.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
        w.writeAttribute(QStringLiteral("language"), language);
        // Grouping gives each context a single element even when its entries are scattered through
        // the list. Contexts come out sorted by name, while entries keep their given order within
        // each one.
        QMap<QString, QList<CatalogueEntry>> byContext;
        for (const CatalogueEntry &e : entries)
            byContext[e.context].append(e);
        for (auto it = byContext.cbegin(); it != byContext.cend(); ++it) {
            w.writeStartElement(QStringLiteral("context"));
            w.writeTextElement(QStringLiteral("name"), it.key());
            for (const CatalogueEntry &e : it.value()) {
                w.writeStartElement(QStringLiteral("message"));
                // Non-empty forms are what make a message plural: it is then flagged here and its
                // forms replace the single translation text below.
                if (!e.forms.isEmpty())
                    w.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
                w.writeTextElement(QStringLiteral("source"), e.source);
                if (e.forms.isEmpty()) {
                    w.writeTextElement(QStringLiteral("translation"), e.translation);
                } else {
                    w.writeStartElement(QStringLiteral("translation"));
                    for (const QString &form : e.forms)
                        w.writeTextElement(QStringLiteral("numerusform"), form);
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndDocument();
    }
    const TestTools::RunResult r =
        TestTools::run(QStringLiteral(LRELEASE_PROGRAM), {QStringLiteral("-silent"), tsPath,
                                                          QStringLiteral("-qm"), tmpQm});
    QFile::remove(tsPath);
    if (r.exitCode != 0 || !QFileInfo::exists(tmpQm))
        return false;
    // rename() replaces the target atomically; QFile::rename refuses to.
    return std::rename(QFile::encodeName(tmpQm).constData(), QFile::encodeName(qmPath).constData()) == 0;
}

QList<CatalogueEntry> wrappedCatalogue(const QString &languagesFolder)
{
    const QDir languages(languagesFolder);
    // The main file comes first, then the parts sorted by name, so the order of the entries does
    // not depend on the file system.
    QStringList files{languages.filePath(QStringLiteral("app_en.ts"))};
    const QDir parts(languages.filePath(QStringLiteral("app_en.d")));
    for (const QString &name : parts.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
        files << parts.filePath(name);
    QList<CatalogueEntry> entries;
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        // A file that can't be opened adds no entries and raises no error.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        const auto wrapped = [](const QString &english) {
            return QString::fromUtf8("⟦") + english + QString::fromUtf8("⟧");
        };
        // These carry over from one element to the next: a context's name serves all messages
        // after it, and the source and plural flag are read before the translation that uses them.
        QString context;
        QString source;
        bool numerus = false;
        // atEnd() also turns true on malformed XML, so the entries read up to that point are kept.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation") && !numerus) {
                entries.append({context, source, wrapped(xml.readElementText())});
            } else if (xml.name() == QLatin1String("translation")) {
                CatalogueEntry entry{context, source, QString()};
                // Each readElementText() consumes one form up to its closing tag, and the loop
                // ends at the closing tag of the translation.
                while (xml.readNextStartElement())
                    entry.forms << wrapped(xml.readElementText());
                entries.append(entry);
            }
        }
    }
    return entries;
}

bool holdsUnwrappedWords(const QString &text)
{
    // A translation may hold others ("⟦Translation from ⟦English⟧…⟧"): the
    // innermost go first.
    static const QRegularExpression wrapped(QString::fromUtf8("⟦[^⟦⟧]*⟧"));
    QString rest = text;
    // Starting from -1 forces a first pass, and a pass that removes nothing ends the loop. "⟦a ⟦b⟧
    // c⟧ d" loses "⟦b⟧", then the outer pair, leaving " d", whose letter makes the result true.
    for (qsizetype before = -1; before != rest.size();) {
        before = rest.size();
        rest.remove(wrapped);
    }
    // Digits, spaces and punctuation left outside the marks do not count.
    return std::any_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isLetter(); });
}
