#include "CatalogueMaker.h"

#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamWriter>

#include <cstdio>

bool makeCatalogue(const QString &qmPath, const QString &language, const QList<CatalogueEntry> &entries)
{
    const QString tsPath = qmPath + QStringLiteral(".building.ts");
    const QString tmpQm = qmPath + QStringLiteral(".building");
    {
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
        QMap<QString, QList<CatalogueEntry>> byContext;
        for (const CatalogueEntry &e : entries)
            byContext[e.context].append(e);
        for (auto it = byContext.cbegin(); it != byContext.cend(); ++it) {
            w.writeStartElement(QStringLiteral("context"));
            w.writeTextElement(QStringLiteral("name"), it.key());
            for (const CatalogueEntry &e : it.value()) {
                w.writeStartElement(QStringLiteral("message"));
                w.writeTextElement(QStringLiteral("source"), e.source);
                w.writeTextElement(QStringLiteral("translation"), e.translation);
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
